// The tile panel's classes, by name only.
#pragma once

namespace vexo {

class THtMetroItem;
class THtMetroList;
class THtMetroPanel;

}  // namespace vexo
