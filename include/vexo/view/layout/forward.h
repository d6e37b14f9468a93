// The layout classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class THtLineBlock;
class THtLineBlocks;
class TFlow;
struct TLineInfo;
using PLineInfo = TLineInfo*;
class TOverflowData;

}  // namespace vexo
