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

// The pixel record and the blur kernel belong to the graphics layer (vexo/gfx/rgba.h, vexo/gfx/blur.h).
namespace gfx {
struct TKernel;
struct TRGBA;
}  // namespace gfx
using gfx::TKernel;
using gfx::TRGBA;

}  // namespace vexo
