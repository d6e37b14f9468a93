// A generated page shared by the HTML benchmarks, so that they measure the same input.
#pragma once

#include <string>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/unicode.h"

// A news page of about 4 MB: head with style and script, then articles with links, attributes,
// references, comments, lists and some non-ASCII text.
inline vexo::String GeneratedNewsPage() {
  vexo::String page =
      u"<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>News &amp; views</title>\n"
      u"<style>\nbody { font: 14px sans-serif; } .post h2 a { color: #036; }\n</style>\n"
      u"<script type=\"text/javascript\">\nfunction show(id) { if (id < 10 && id > 0) return id; }\n"
      u"</script></head>\n<body><div id=\"main\">\n";
  for (int32_t i = 0; i < 6000; ++i) {
    const vexo::String n = vexo::rtl::IntToStr(i);
    page += u"<div class=\"post\" id=\"p" + n + u"\" data-rank='" + n + u"'>\n<h2><a href=\"/posts/" + n +
            u"?ref=home&amp;page=2\" title=\"Post " + n + u"\" target=_blank>Story " + n +
            u" &mdash; caf\u00E9 news</a></h2>\n"
            u"<p class=lead>Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit &copy; 2024. "
            u"Prices rose 5&nbsp;% <i>or so</i> they say.<br/>"
            u"\u4E2D\u6587\u6587\u672C and more text to fill the paragraph.</p>\n"
            u"<!-- post " +
            n +
            u" -->\n<ul><li>one</li><li>two</li><li><img src=x.png alt=\"\" width=10 height=12></li>"
            u"</ul><input type=checkbox checked disabled name=\"c" +
            n + u"\"></div>\n";
  }
  page += u"</div></body></html>\n";
  return page;
}

inline const vexo::String& GeneratedNewsPageText() {
  static const vexo::String page = GeneratedNewsPage();
  return page;
}

inline const std::string& GeneratedNewsPageBytes() {
  static const std::string bytes = vexo::rtl::UTF8Encode(GeneratedNewsPageText());
  return bytes;
}
