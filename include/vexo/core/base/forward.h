// The foundation's classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo {

template <class Unit, class Self>
class TChunkedBuilder;
class TFastString;
class TFastRawString;
class TFastStringList;
class TIDList;
class THtObjectList;
class THtPointerList;
class THtIdObjectDictionary;
class THtIdPointerDictionary;
class THtObjectDictionary;
class THtPointerDictionary;
class THtStringList;
class THtSingleList;
class THtStringTrie;
class IStringParser;
class TStringParser;
struct TKernel;

// The pixel record belongs to the graphics layer (vexo/gfx/rgba.h).
namespace gfx {
struct TRGBA;
}
using gfx::TRGBA;

}  // namespace vexo
