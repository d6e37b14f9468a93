// A short tour of the core's utility routines.
#include <cstdio>

#include <vexo/core.h>

namespace {

void PrintLine(const vexo::String& text) {
  std::printf("%s\n", vexo::rtl::UTF8Encode(text).c_str());
}

// Pads to eight digits, so values line up and a zero alpha stays visible: 255 gives 0x000000FF.
vexo::String Hex(uint32_t value) {
  return u"0x" + vexo::rtl::IntToHex(value, 8);
}

}  // namespace

int main() {
  using namespace vexo;

  PrintLine(u"Resolving links against https://example.org/docs/guide.html?page=2");
  const String base = u"https://example.org/docs/guide.html?page=2";
  // Four kinds of reference: a file beside the base page, a path from the root, another host under
  // the same scheme, and a bare fragment.
  for (const String relative :
       {u"intro.html", u"/images/logo.png", u"//cdn.example.net/app.js", u"#contents"}) {
    PrintLine(u"  " + relative + u" → " + CombineUrl(base, relative));
  }

  PrintLine(u"\nCRC-32 values (start 0xFFFFFFFF, no final inversion)");
  for (const String text : {u"", u"abc", u"Grüße aus Köln"}) {
    PrintLine(u"  \"" + text + u"\" → " + Hex(CalcStrCRC32(text)));
  }

  PrintLine(u"\nColour helpers on 0xFF3366CC");
  // Alpha is the top byte: FF, then red 33, green 66, blue CC.
  const uint32_t color = 0xFF3366CC;
  PrintLine(u"  20% lighter: " + Hex(Lighter(color, 20)) + u", 20% darker: " + Hex(Darker(color, 20)));
  // By the usual formulas this is hue 220, saturation 75 and brightness 80. Rounding is for
  // display only; the way back below uses the unrounded values.
  const THSBColor hsb = RGBToHSB(color);
  PrintLine(u"  hue " + rtl::IntToStr(MathRound(hsb.Hue)) + u"°, saturation " +
            rtl::IntToStr(MathRound(hsb.Saturnation)) + u"%, brightness " +
            rtl::IntToStr(MathRound(hsb.Brightness)) + u"%");
  PrintLine(u"  and back: " + Hex(HSBtoRGBColor(hsb.Hue, hsb.Saturnation, hsb.Brightness)) + u" (alpha 0)");
  return 0;
}
