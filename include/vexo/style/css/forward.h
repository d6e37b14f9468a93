// The CSS language classes by name only, for headers that need no more of them.
#pragma once

namespace vexo {

class TCSSAncestorFilter;
class TCSSKeyFrameList;
class TCSSKeyFrameMap;
class TCSSSection;
class TCSSSelector;
class TCSSSelectors;
class TCSSStyleMap;
class TCSSStyleSheet;
class TCSSWeightList;
struct TCSSImport;
struct TCSSTokenSequence;

}  // namespace vexo
