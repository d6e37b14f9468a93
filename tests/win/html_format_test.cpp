/*
 * Checks that HtmlFormatFragment cuts the fragment out of an HTML clipboard block by the byte
 * offsets in its header, and gives nullopt when they are absent or unusable.
 */
#include "win/html_format.h"

#include "vexo/win/clipboard.h"

#include <gtest/gtest.h>

namespace vexo::win {
namespace {

TEST(HtmlFormatFragment, ReadsTheOffsetsOfTheHeader) {
  struct Case {
    const char* name;
    std::string block;
    // An empty string is a fragment of no length; nullopt means that none was found.
    std::optional<std::string> fragment;
  };
  // In the foreign block, offsets 137 to 142 span five bytes, the tag and its line break, and the
  // expected fragment is the tag alone.
  const Case cases[] = {
      {"own block", HtmlFormatBlock("<b>x</b>"), "<b>x</b>"},
      {"own block, empty fragment", HtmlFormatBlock(""), ""},
      {"own block, seven digits", HtmlFormatBlock(std::string(999895, 'a')), std::string(999895, 'a')},
      // Another program's block: offsets right around the fragment, a full page around it.
      {"foreign block",
       "Version:1.0\r\nStartHTML:0000000105\r\nEndHTML:0000000174\r\nStartFragment:0000000137\r\n"
       "EndFragment:0000000142\r\n<html><body><!--StartFragment--><i>\r\n<!--EndFragment--></body></html>",
       "<i>"},
      {"no EndFragment", "Version:0.9\r\nStartFragment:000010\r\n<p>", std::nullopt},
      {"offset beyond the block", "StartFragment:000001\r\nEndFragment:000999\r\n<p>", std::nullopt},
      {"start after end", "StartFragment:000030\r\nEndFragment:000020\r\n<p>0123456789abcdef", std::nullopt},
      {"key only in the HTML", "<p>StartFragment:1 EndFragment:2</p>", std::nullopt},
      {"not a number", "StartFragment:-1\r\nEndFragment:000004\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlFormatFragment(c.block), c.fragment) << c.name;
  }
}

}  // namespace
}  // namespace vexo::win
