// The one way a document reads a local file that its text names: style sheets, imports, scripts,
// frames, fonts and images all resolve their URL here.
//
// A name is percent-decoded and its backslashes become "/". A "file:" URL stands for its path;
// every other scheme (a drive letter reads as one) and every "//" name are refused: remote URLs
// are the host's business (OnGetUrl, OnGetImage). The root is the document's LocalFileRoot when the
// host set one, else the folder of a local CurrentFile (a path or a "file:" URL); a document
// without either (parsed from a string or a stream, or loaded from a remote URL) reads no local
// file. A framed document (ParentDocument set) has its parent's root, so a frame never reaches
// further than the page around it. A relative name joins the folder of a local CurrentFile, else the root.
// The result must be, with links, "." and ".." resolved, an existing regular file inside the root of at most
// HtMaxLocalFileSize bytes.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

inline constexpr int64_t HtMaxLocalFileSize = int64_t{64} << 20;

// The path Url names, unconfined: percent-decoded, backslashes as "/", a "file:" URL's path; "" for
// another scheme, a "//" name or an empty one.
VEXO_VIEW_API String HtLocalPath(const String& Url);
// The canonical file name Url stands for; "" when it is refused.
VEXO_VIEW_API String HtLocalFileName(const THtDocument& Document, const String& Url);
// The same rule for an origin given by its parts, as a document without a parent has it.
VEXO_VIEW_API String HtLocalFileName(const String& CurrentFile, const String& LocalFileRoot,
                                     const String& Url);
// The text of that file (a byte-order mark names its encoding; without one, a sheet's leading
// '@charset "name";' does when the name is known, then the single-byte page a meta charset made the
// document read in, then bytes that are UTF-8 throughout are read as UTF-8, others as TextFromBytes
// reads them); "" when the name is refused or the file cannot be read.
VEXO_VIEW_API String HtReadLocalUrl(const THtDocument& Document, const String& Url);
VEXO_VIEW_API String HtReadLocalUrl(const String& CurrentFile, const String& LocalFileRoot,
                                    const String& Url);
// The bytes of that file, unchanged (images); empty when the name is refused or unreadable.
VEXO_VIEW_API rtl::TBytes HtReadLocalBytes(const THtDocument& Document, const String& Url);
// The bytes of the regular file FileName, at most HtMaxLocalFileSize of them; empty when it is no
// such file or cannot be read. For names the host gave or HtLocalFileName answered.
VEXO_VIEW_API rtl::TBytes HtReadFileBytes(const String& FileName);

}  // namespace vexo
