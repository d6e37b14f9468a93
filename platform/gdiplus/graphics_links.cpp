// Links and named destinations on pages that keep them, as Cairo's tags.
#include <cairo.h>

#include <charconv>
#include <string>

#include "vexo/gdiplus/graphics.h"
#include "vexo/rtl/unicode.h"

namespace vexo::gdip {
namespace {

// A tag attribute's string value: quoted, its quotes and backslashes escaped.
std::string Quoted(std::u16string_view Value) {
  std::string quoted = "'";
  for (const char c : rtl::UTF8Encode(String(Value))) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// Locale-free, as Cairo reads them.
std::string Number(float Value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  return std::string(buffer, result.ptr);
}

// One tag with no content, its attributes in device space.
void EmptyTag(cairo_t* Cr, const char* Name, const std::string& Attributes) {
  cairo_save(Cr);
  cairo_identity_matrix(Cr);
  cairo_tag_begin(Cr, Name, Attributes.c_str());
  cairo_tag_end(Cr, Name);
  cairo_restore(Cr);
}

}  // namespace

void TGraphics::AddLink(const rtl::TRectF& rect, std::u16string_view uri) {
  if (HasPixels() || uri.empty()) return;
  const rtl::TRectF r = fState.Transform.TransformBounds(rect);
  std::string attributes = "rect=[" + Number(r.Left) + " " + Number(r.Top) + " " + Number(r.Right - r.Left) +
                           " " + Number(r.Bottom - r.Top) + "] ";
  attributes += uri.front() == u'#' ? "dest=" + Quoted(uri.substr(1)) : "uri=" + Quoted(uri);
  EmptyTag(fCr, CAIRO_TAG_LINK, attributes);
}

void TGraphics::AddDestination(const rtl::TRectF& rect, std::u16string_view name) {
  if (HasPixels() || name.empty()) return;
  const rtl::TRectF r = fState.Transform.TransformBounds(rect);
  EmptyTag(fCr, CAIRO_TAG_DEST, "name=" + Quoted(name) + " x=" + Number(r.Left) + " y=" + Number(r.Top));
}

}  // namespace vexo::gdip
