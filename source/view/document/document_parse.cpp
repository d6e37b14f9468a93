// Parsing a document: the tree from the text, the declarations before it, the sheets it imports
// and the fonts it declares.
#include <utility>

#include "vexo/core/base/string_utils.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"

namespace vexo {
namespace {

void PassBlankText(THtmlParser& HP, bool& Read) {
  if (Read && HP.TagType == htString && BlankString(HP.Value)) Read = HP.NextItem();
}

// Comments and processing instructions before the declarations are passed over, each with a
// blank text after it: an XHTML page opens with an XML declaration, and its doctype and "html"
// element must still be read as the first things of the page.
void PassLeadingNotes(THtmlParser& HP, bool& Read) {
  while (Read && (HP.TagType == htComment || HP.TagType == htDirective)) {
    Read = HP.NextItem();
    PassBlankText(HP, Read);
  }
}

}  // namespace

void THtDocument::Parse(const String& HTML, THtmlEncoding AEncoding, int32_t ACodePage) {
  ApplyDefaultFont();
  ResetForParse();
  BuildTree(HTML, AEncoding, ACodePage);
  FindBodyElement();
  ReadImports();
  RegisterCustomFonts();
  // Rules limited by width match the width being laid out: a page that has such rules and no
  // width yet is styled once, by its first layout, not here and again there.
  if (ClientWidth != 0 || !Styles || !Styles->HasMediaSizeQueries)
    CalcStyle(Styles.get());
  else
    SetChanged(true);
  CheckSelfFlow().Reset();
  if (fScriptAdapter) fScriptAdapter->Compile();
  ClientWidth = 0;
  GetOrientation();
}

// 16 px gives 12 pt; halves round to even.
void THtDocument::ApplyDefaultFont() {
  TBaseElementStyle& root = *BaseStyle();
  if (!DefaultFontName.empty()) root.FontName = DefaultFontName;
  if (DefaultFontSize != 0) {
    root.FontSize.SetValue(static_cast<float>(rtl::SaturatedRound(DefaultFontSize * 72.0 / 96.0)));
    root.FontSize.SetMUnit(muPt);
  }
}

// Nothing of the previous content stays: its tag, attributes, body, title, declarations and
// quirks would otherwise describe the new text.
void THtDocument::ResetForParse() {
  Selection->Clear();
  FreeDescendants();
  DestCanvas = nullptr;
  fIndexCounter = 1;
  Index = 0;
  fLargestKey = 0;
  SetNeedRecalc(true);
  fTag.clear();
  fAttributes.reset();
  BodyElement = this;
  fTitle.clear();
  fProcessingInstructins.reset();
  fQuirks = true;
  fSheetFetches.clear();
}

void THtDocument::BuildTree(const String& HTML, THtmlEncoding AEncoding, int32_t ACodePage) {
  THtmlParser parser(TTextInPlace{HTML}, false, AEncoding);
  parser.Codepage = static_cast<uint32_t>(ACodePage);
  parser.Root = this;
  parser.GlobalRoot = this;
  Painting = true;
  const rtl::TScopeExit painted([this] { Painting = false; });
  // Style sheets read while the tree grows take the page's encoding.
  Encoding = AEncoding;
  Codepage = ACodePage;
  bool read = parser.NextItem();
  PassLeadingNotes(parser, read);
  ReadDeclarations(parser, read);
  if (read) {
    parser.RepeatCurrent = true;
    InternalParse(parser);
  }
  Encoding = parser.Encoding;
  Codepage = static_cast<int32_t>(parser.Codepage);
}

// Each declaration is kept as written; an upper-case "DOCTYPE" ends quirks mode. A blank text
// after a declaration is passed over.
void THtDocument::ReadDeclarations(THtmlParser& HP, bool& Read) {
  while (Read && HP.TagType == htCustom) {
    if (!fProcessingInstructins) fProcessingInstructins = std::make_unique<rtl::TStringList>();
    fProcessingInstructins->Add(u"<!" + HP.Value + u">");
    if (HP.Value.starts_with(u"DOCTYPE")) fQuirks = false;
    Read = HP.NextItem();
    PassBlankText(HP, Read);
  }
}

void THtDocument::ParseStyles(const String& Text, const String& BaseURL) {
  const rtl::TScopeExit restore(
      [this, saved = std::exchange(Styles->URL, BaseURL)]() mutable { Styles->URL = std::move(saved); });
  Styles->Parse(Text, kCSSWeightBySpecificity, false, [this](const String& Url) { ImportSheet(Url); });
}

// An imported sheet is read where its @import stands, so the importing sheet's later rules win.
void THtDocument::ImportSheet(const String& Url) {
  if (fImportDepth >= kMaxImportDepth || !ClaimSheetFetch(Url)) return;
  ++fImportDepth;
  const rtl::TScopeExit leave([this] { --fImportDepth; });
  const String text = GetURL(Url, this);
  if (!text.empty()) ParseStyles(text, Url);
}

bool THtDocument::ClaimSheetFetch(const String& Url) {
  if (static_cast<int32_t>(fSheetFetches.size()) >= kMaxSheetsPerParse) return false;
  return fSheetFetches.insert(Url).second;
}

// Imports that sheets parsed into Styles directly (not through ParseStyles) left in its list; the
// entries of earlier parses are not fetched again.
void THtDocument::ReadImports() {
  const rtl::TStringList& imports = Styles->Imports();
  for (int32_t i = fImportsHandled; i < imports.Count(); ++i)
    ImportSheet(String(imports[i]));
  fImportsHandled = imports.Count();
}

// Fonts come through the local-file resolver: a document names no file outside its root.
void THtDocument::RegisterCustomFonts() {
  const TCSSCustomFonts& fonts = Styles->CustomFonts;
  for (size_t i = fFontsRegistered; i < fonts.size(); ++i) {
    const String file = HtLocalFileName(*this, fonts[i].URL);
    if (!file.empty()) Surface->RegisterCustomFont(fonts[i].Name, file);
  }
  fFontsRegistered = fonts.size();
}

}  // namespace vexo
