// The encoding a document's text was read in, as the loader gave it and as the charset rules of
// the HTML parser change it.
#pragma once

namespace vexo {

enum THtmlEncoding {
  heDefault,  // read through the system ANSI code page; a meta charset may still re-decode it
  heUTF8,
  heUTF16,
  heANSI,  // re-decoded in a legacy code page named by the document
};

}  // namespace vexo
