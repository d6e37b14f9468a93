// The "HTML Format" clipboard block: a header of byte offsets around a UTF-8 fragment.
//
//   Version:0.9 CR LF  StartHTML:-1 CR LF  EndHTML:-1 CR LF  StartFragment:000103 CR LF
//   EndFragment:nnnnnn CR LF  <!--StartFragment--> CR LF  fragment CR LF  <!--EndFragment-->
//
// StartFragment is the offset of the fragment, EndFragment that of "<!--EndFragment-->". The
// EndFragment value takes six digits, more when it needs them; both values count the header as
// written, so they stay true offsets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo::win {

// HtmlFormatBlock, which builds the block, is public: vexo/win/clipboard.h.

// The fragment as given to HtmlFormatBlock: the bytes from StartFragment to EndFragment, less the
// CR LF that ends them. The offsets are read from the header lines before the first "<". Empty
// when either offset is missing or outside the block.
std::optional<std::string> HtmlFormatFragment(std::string_view block);

}  // namespace vexo::win
