// The resource classes by name only, for headers that hold pointers to them.
#pragma once

namespace vexo {

class IHtGlobal;
class THtGlobal;
class THtScriptAdapter;
class THtVirtualImageSource;
class THtImageLoader;
struct THtImageLoads;
class TAnimationThread;

}  // namespace vexo
