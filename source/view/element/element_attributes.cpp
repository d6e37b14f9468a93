// Attributes at parse time: style elements go into the document's sheet through the process-wide
// cache, scripts to the script adapter, linked sheets into the document's sheet (unless their file
// is plainly another kind of text), and a nested body's attributes to the document.
#include <string_view>
#include <utility>

#include "vexo/core/base/conversions.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_value_text.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/self_styles.h"
#include "vexo/view/resources/script_adapter.h"

namespace vexo {
namespace {

// A style element's text: trimmed, without a comment or CDATA wrapper (its opening and the last
// three characters).
String StyleElementText(const String& Content) {
  String text = rtl::Trim(Content);
  for (const std::u16string_view opening :
       {std::u16string_view(u"<!--"), std::u16string_view(u"<![CDATA[")}) {
    if (!text.starts_with(opening)) continue;
    const size_t wrapper = opening.size() + 3;
    return text.size() > wrapper ? text.substr(opening.size(), text.size() - wrapper) : String();
  }
  return text;
}

bool IsStyleSheetType(const TElement& E) {
  return !E.HasAttribute(u"type") || rtl::SameText(E.GetAttribute(u"type"), u"text/css");
}

// What Assign cannot carry into another sheet: @keyframes and @import.
bool HasKeyFramesOrImports(const TCSSStyleSheet& Sheet) {
  return Sheet.KeyFrames || Sheet.Imports().Count() > 0;
}

// The cached sheet of a style element's text, parsed and cached when new; null when the cache has
// no room for it.
const TCSSStyleSheet* CachedStyleElementSheet(const String& Text) {
  TSelfStyles& cache = HtStyleElementSheets();
  TCSSStyleSheet* sheet = nullptr;
  if (cache.FindSS(Text, sheet)) return sheet;
  if (!cache.HasRoomFor(Text)) return nullptr;
  auto parsed = std::make_unique<TCSSStyleSheet>();
  parsed->Parse(Text);
  return cache.AddSS(Text, parsed);
}

// A link whose "media" names another known medium than the document's.
bool IsLinkForOtherMedium(const TElement& Link, TCSSMedia DocumentMedia) {
  if (!Link.HasAttribute(u"media")) return false;
  const String media = Link.GetAttribute(u"media");
  TCSSMedia medium;
  return !rtl::SameText(media, u"all") && IsEnum2(u"cm", media, medium) && medium != DocumentMedia;
}

// A file whose name says it holds text of another kind than a style sheet: served as such, a
// document in standards mode does not read it as one.
bool NamesOtherTextFile(const String& Href) {
  const std::u16string_view path = std::u16string_view(Href).substr(0, Href.find_first_of(u"?#"));
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos || path.find(u'/', dot) != std::u16string_view::npos) return false;
  const String extension(path.substr(dot + 1));
  for (const char16_t* other : {u"txt", u"htm", u"html", u"xml", u"js", u"json"})
    if (rtl::SameText(extension, other)) return true;
  return false;
}

}  // namespace

void TElement::ParseAttributes(THtmlParser& HP) {
  if (Document && Document != this && (Tag() == u"xbody" || IsNestedBody()) && Container != this) {
    Document->ParseAttributes(HP);
    return;
  }
  TStyledHTMLNode::ParseAttributes(HP);
  if (Document) {
    if (Tag() == u"style") {
      if (IsStyleSheetType(*this)) ParseStyleElement();
    } else if (Tag() == u"script") {
      ParseScriptElement();
    } else if (Tag() == u"link") {
      if (Attributes() && Attributes()->Count() > 0) ParseLinkElement();
    }
  }
  // By index: a handler may add attributes.
  for (int32_t i = 0; Attributes() && i < Attributes()->Count(); ++i) {
    const THtAttribute attribute = Attributes()->GetItem(i);
    ParseAttribute(attribute.Name, attribute.Value);
  }
}

void TElement::ParseAttribute(const String& Param, const String& Value) {
  TStyledHTMLNode::ParseAttribute(Param, Value);
  // The value goes into CSS text: one that could end the declaration would add rules of its own.
  if (Param == u"link" && Document && (Tag() == u"body" || Document == this) && CSSValueIsPlain(Value))
    Document->Styles->Parse(u"a {color: " + Value + u";}");
}

void TElement::ParseStyleElement() {
  const String text = StyleElementText(Content());
  TCSSStyleSheet& styles = *Document->Styles;
  const TCSSStyleSheet* cached = CachedStyleElementSheet(text);
  if (cached && !HasKeyFramesOrImports(*cached)) {
    styles.Assign(*cached);
    return;
  }
  // Parsed here as the cache would: imports stay relative to the document.
  Document->ParseStyles(text, String());
}

void TElement::ParseScriptElement() {
  THtScriptAdapter* adapter = ScriptAdapter();
  if (!adapter) return;
  const String type = GetAttribute(u"type");
  if (!HasAttribute(u"src")) {
    adapter->AddScript(Content(), type);
    return;
  }
  const String script = Document->GetURL(GetAttribute(u"src"), this);
  if (!script.empty()) adapter->AddScript(script, type);
}

void TElement::ParseLinkElement() {
  const String rel = GetAttribute(u"rel");
  if (GetAttribute(u"type") != u"text/css" && rel != u"stylesheet") return;
  if (IsLinkForOtherMedium(*this, Document->Media())) return;
  const String href = GetAttribute(u"href");
  if (href.empty() || rel.starts_with(u"alternate")) return;
  if (!QuirksMode() && NamesOtherTextFile(href)) return;
  if (!Document->ClaimSheetFetch(href)) return;
  const String text = Document->GetURL(href, this);
  if (!text.empty()) Document->ParseStyles(text, href);
}

}  // namespace vexo
