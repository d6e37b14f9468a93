// The combo boxes whose drop-down is an HTML document, by name only.
#pragma once

namespace vexo {

class THtComboBox;
class THtColorCombo;

}  // namespace vexo
