// Enumerations of the style engine that are read from CSS text.
//
// Ordinals are the codes stored in pre-decoded tokens and in computed styles: keep members and order.
// Keywords map to members through the name tables below: hyphens dropped, the member's prefix put
// in front, case ignored ("inline-block" gives dsInlineBlock), see IsEnum2.
#pragma once

#include <cstdint>

#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/set.h"

namespace vexo {

enum TMeasureUnit : uint8_t {
  muPX,
  muPercent,
  muIN,
  muMM,
  muPt,
  muCM,
  muEM,
  muEX,
  muPC,
  muMS,
  muS,
  muREM,
  muVW,
  muVH,
  muDeg,
  muNone  // no unit given
};

// Box geometry reads dsTable..dsFlex and dsTableRow..dsFlex as ranges: keep the order.
enum TDisplayStyle : uint8_t {
  dsInline,
  dsBlock,
  dsInlineBlock,
  dsNone,
  dsTable,
  dsTableRow,
  dsTableRowGroup,
  dsTableCell,
  dsListItem,
  dsFlex,
  dsInlineFlex,
  dsInlineTable,
  // The table parts below are shown as a block, a row group or nothing (element_display_fixups);
  // the table finds them by TStyleLayout::TablePart.
  dsTableCaption,
  dsTableHeaderGroup,
  dsTableFooterGroup,
  dsTableColumn,
  dsTableColumnGroup
};
enum TElementPosition : uint8_t { epStatic, epRelative, epAbsolute, epFixed, epInherit, epRunning };
enum TFloat : uint8_t { fNone, fLeft, fRight, fInherit };
enum TElementClearItem : uint8_t { ecLeft, ecRight };
using TElementClear = rtl::TSet<TElementClearItem, 2>;
enum THAlign : uint8_t {
  thInherit,
  thStart,
  thEnd,
  thLeftJustify,
  thRightJustify,
  thCenter,
  thJustify,
  thXCenter
};
enum TVAlign : uint8_t { vaBaseLine, vaTop, vaBottom, vaMiddle, vaSub, vaSuper, vaTextTop, vaTextBottom };
enum TElementOverflow : uint8_t { eoVisible, eoHidden, eoScroll, eoAuto, eoInherit };
enum TBorderCollapse : uint8_t { bcSeparate, bcCollapse, bcInherit };
// Where a list item's marker stands: left of its lines, or first on its first line.
enum TListStylePosition : uint8_t { lspOutside, lspInside };
enum TListStyleType : uint8_t {
  lstCircle,
  lstNone,
  lstDisk,
  lstSquare,
  lstDecimal,
  lstLowerAlpha,
  lstUpperAlpha,
  lstLowerLatin,
  lstUpperLatin,
  lstLowerRoman,
  lstUpperRoman,
  lstLowerGreek,
  lstArmenian,
  lstUpperArmenian,
  lstLowerArmenian,
  lstGeorgian
};
enum TWhiteSpace : uint8_t { wsNormal, wsNowrap, wsPre, wsPreLine, wsPreWrap, wsInherit };
enum TCSSWordWrap : uint8_t { wwNormal, wwBreakWord };
enum TCSSTextTransform : uint8_t { cttNone, cttLowerCase, cttUpperCase, cttCapitalize, cttInherit };
enum TFlexDirection : uint8_t { fdRow, fdRowReverse, fdColumn, fdColumnReverse };
enum TFlexWrap : uint8_t { fwNowrap, fwWrap, fwWrapReverse };
// The block flow direction: lines stack downwards, or leftwards or rightwards with vertical lines.
enum TWritingMode : uint8_t { wmHorizontalTb, wmVerticalRl, wmVerticalLr };
// The keywords justify-content, align-content, align-items and align-self share.
enum TFlexAlign : uint8_t {
  faAuto,
  faNormal,
  faFlexStart,
  faFlexEnd,
  faCenter,
  faBaseline,
  faStretch,
  faSpaceBetween,
  faSpaceAround,
  faSpaceEvenly,
  faStart,
  faEnd,
  faSelfStart,
  faSelfEnd,
  faLeft,
  faRight,
  faLastBaseline
};
enum TBoxSizing : uint8_t { bsContentbox, bsBorderbox, bsPaddingbox, bsInherit };
enum TElementCursor : uint8_t { ecAuto, ecCrossHair, ecDefault, ecPointer, ecText };
enum TElementResize : uint8_t { erNone, erBoth, erHorizontal, erVertical };
enum TCSSPageBreak : uint8_t { pbAuto, pbAlways, pbAvoid, pbLeft, pbRight, pbInherit };
enum TCSSDraggable : uint8_t { dgFalse, dgTrue, dgAuto };
enum TCSSTextOverflow : uint8_t { toClip, toEllipsis };
enum TCSSTableLayout : uint8_t { tlAuto, tlFixed };
enum TCSSCaptionSide : uint8_t { csTop, csBottom };
// Whether a cell without content draws its borders and background (separated borders only).
enum TCSSEmptyCells : uint8_t { ecsShow, ecsHide };
// cvCollapse hides as cvHidden does; a table's rows and columns that collapse take no room.
enum TCSSVisibility : uint8_t { cvVisible, cvHidden, cvCollapse };
enum TCSSAppearance : uint8_t { caNone, caButton, caCheckbox, caRadio };
enum TCSSDirection : uint8_t { cdLTR, cdRTL, cdInherit };
// How an inline element takes part in the bidirectional ordering of its paragraph.
enum TCSSUnicodeBidi : uint8_t {
  ubNormal,
  ubEmbed,
  ubIsolate,
  ubBidiOverride,
  ubIsolateOverride,
  ubPlaintext
};
enum TCSSPointerEvents : uint8_t { peAuto, peNone };
enum TCSSTiming : uint8_t { tmEase, tmEaseIn, tmEaseOut, tmEaseInOut, tmLinear };

// The media a rule applies to; cmUnknown marks rules that match no real medium.
enum TCSSMedia : uint8_t {
  cmAll,
  cmAural,
  cmBraille,
  cmHandheld,
  cmPrint,
  cmProjection,
  cmScreen,
  cmTV,
  cmUnknown
};
using TCSSMedias = rtl::TSet<TCSSMedia, 9>;

// Pseudo-classes and pseudo-elements a selector can ask for.
enum TCSSPseudoClass : uint8_t {
  pcNone,
  pcLink,
  pcHover,
  pcActive,
  pcVisited,
  pcFocus,
  pcBefore,
  pcAfter,
  pcFirstLetter,
  pcFirstChild,
  pcLastChild,
  pcOnlyChild,
  pcNthChild,
  pcFirstOfType,
  pcChecked,
  pcEmpty,
  pcTarget,
  pcValid,
  pcInvalid,
  pcFirstLine,
  pcRoot
};
using TCSSPseudo = rtl::TSet<TCSSPseudoClass, 32>;
// The states a selector names that style an element's generated boxes rather than the element.
inline const TCSSPseudo kCSSPseudoElements{pcBefore, pcAfter, pcFirstLetter, pcFirstLine};

// The combinator between a compound selector and the compound on its left.
enum TSelectorPosition : uint8_t { spDescendant, spChild, spSibling, spAllSiblings };

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TMeasureUnit, u"muPX", u"muPercent", u"muIN", u"muMM", u"muPt", u"muCM", u"muEM",
               u"muEX", u"muPC", u"muMS", u"muS", u"muREM", u"muVW", u"muVH", u"muDeg", u"muNone")
VEXO_ENUM_INFO(vexo::TDisplayStyle, u"dsInline", u"dsBlock", u"dsInlineBlock", u"dsNone", u"dsTable",
               u"dsTableRow", u"dsTableRowGroup", u"dsTableCell", u"dsListItem", u"dsFlex", u"dsInlineFlex",
               u"dsInlineTable", u"dsTableCaption", u"dsTableHeaderGroup", u"dsTableFooterGroup",
               u"dsTableColumn", u"dsTableColumnGroup")
VEXO_ENUM_INFO(vexo::TElementPosition, u"epStatic", u"epRelative", u"epAbsolute", u"epFixed", u"epInherit",
               u"epRunning")
VEXO_ENUM_INFO(vexo::TFloat, u"fNone", u"fLeft", u"fRight", u"fInherit")
VEXO_ENUM_INFO(vexo::TElementClearItem, u"ecLeft", u"ecRight")
VEXO_ENUM_INFO(vexo::THAlign, u"thInherit", u"thStart", u"thEnd", u"thLeftJustify", u"thRightJustify",
               u"thCenter", u"thJustify", u"thXCenter")
VEXO_ENUM_INFO(vexo::TVAlign, u"vaBaseLine", u"vaTop", u"vaBottom", u"vaMiddle", u"vaSub", u"vaSuper",
               u"vaTextTop", u"vaTextBottom")
VEXO_ENUM_INFO(vexo::TElementOverflow, u"eoVisible", u"eoHidden", u"eoScroll", u"eoAuto", u"eoInherit")
VEXO_ENUM_INFO(vexo::TBorderCollapse, u"bcSeparate", u"bcCollapse", u"bcInherit")
VEXO_ENUM_INFO(vexo::TListStylePosition, u"lspOutside", u"lspInside")
VEXO_ENUM_INFO(vexo::TListStyleType, u"lstCircle", u"lstNone", u"lstDisk", u"lstSquare", u"lstDecimal",
               u"lstLowerAlpha", u"lstUpperAlpha", u"lstLowerLatin", u"lstUpperLatin", u"lstLowerRoman",
               u"lstUpperRoman", u"lstLowerGreek", u"lstArmenian", u"lstUpperArmenian", u"lstLowerArmenian",
               u"lstGeorgian")
VEXO_ENUM_INFO(vexo::TWhiteSpace, u"wsNormal", u"wsNowrap", u"wsPre", u"wsPreLine", u"wsPreWrap",
               u"wsInherit")
VEXO_ENUM_INFO(vexo::TCSSWordWrap, u"wwNormal", u"wwBreakWord")
VEXO_ENUM_INFO(vexo::TCSSTextTransform, u"cttNone", u"cttLowerCase", u"cttUpperCase", u"cttCapitalize",
               u"cttInherit")
VEXO_ENUM_INFO(vexo::TFlexDirection, u"fdRow", u"fdRowReverse", u"fdColumn", u"fdColumnReverse")
VEXO_ENUM_INFO(vexo::TFlexWrap, u"fwNowrap", u"fwWrap", u"fwWrapReverse")
VEXO_ENUM_INFO(vexo::TWritingMode, u"wmHorizontalTb", u"wmVerticalRl", u"wmVerticalLr")
VEXO_ENUM_INFO(vexo::TFlexAlign, u"faAuto", u"faNormal", u"faFlexStart", u"faFlexEnd", u"faCenter",
               u"faBaseline", u"faStretch", u"faSpaceBetween", u"faSpaceAround", u"faSpaceEvenly", u"faStart",
               u"faEnd", u"faSelfStart", u"faSelfEnd", u"faLeft", u"faRight", u"faLastBaseline")
VEXO_ENUM_INFO(vexo::TBoxSizing, u"bsContentbox", u"bsBorderbox", u"bsPaddingbox", u"bsInherit")
VEXO_ENUM_INFO(vexo::TElementCursor, u"ecAuto", u"ecCrossHair", u"ecDefault", u"ecPointer", u"ecText")
VEXO_ENUM_INFO(vexo::TElementResize, u"erNone", u"erBoth", u"erHorizontal", u"erVertical")
VEXO_ENUM_INFO(vexo::TCSSPageBreak, u"pbAuto", u"pbAlways", u"pbAvoid", u"pbLeft", u"pbRight", u"pbInherit")
VEXO_ENUM_INFO(vexo::TCSSDraggable, u"dgFalse", u"dgTrue", u"dgAuto")
VEXO_ENUM_INFO(vexo::TCSSTextOverflow, u"toClip", u"toEllipsis")
VEXO_ENUM_INFO(vexo::TCSSTableLayout, u"tlAuto", u"tlFixed")
VEXO_ENUM_INFO(vexo::TCSSCaptionSide, u"csTop", u"csBottom")
VEXO_ENUM_INFO(vexo::TCSSEmptyCells, u"ecsShow", u"ecsHide")
VEXO_ENUM_INFO(vexo::TCSSVisibility, u"cvVisible", u"cvHidden", u"cvCollapse")
VEXO_ENUM_INFO(vexo::TCSSAppearance, u"caNone", u"caButton", u"caCheckbox", u"caRadio")
VEXO_ENUM_INFO(vexo::TCSSDirection, u"cdLTR", u"cdRTL", u"cdInherit")
VEXO_ENUM_INFO(vexo::TCSSUnicodeBidi, u"ubNormal", u"ubEmbed", u"ubIsolate", u"ubBidiOverride",
               u"ubIsolateOverride", u"ubPlaintext")
VEXO_ENUM_INFO(vexo::TCSSPointerEvents, u"peAuto", u"peNone")
VEXO_ENUM_INFO(vexo::TCSSTiming, u"tmEase", u"tmEaseIn", u"tmEaseOut", u"tmEaseInOut", u"tmLinear")
VEXO_ENUM_INFO(vexo::TCSSMedia, u"cmAll", u"cmAural", u"cmBraille", u"cmHandheld", u"cmPrint",
               u"cmProjection", u"cmScreen", u"cmTV", u"cmUnknown")
VEXO_ENUM_INFO(vexo::TCSSPseudoClass, u"pcNone", u"pcLink", u"pcHover", u"pcActive", u"pcVisited", u"pcFocus",
               u"pcBefore", u"pcAfter", u"pcFirstLetter", u"pcFirstChild", u"pcLastChild", u"pcOnlyChild",
               u"pcNthChild", u"pcFirstOfType", u"pcChecked", u"pcEmpty", u"pcTarget", u"pcValid",
               u"pcInvalid", u"pcFirstLine", u"pcRoot")
VEXO_ENUM_INFO(vexo::TSelectorPosition, u"spDescendant", u"spChild", u"spSibling", u"spAllSiblings")
