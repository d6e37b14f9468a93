// The standard controls whose texts are HTML, by name only.
#pragma once

namespace vexo {

class THtLabel;
class THtListBox;
class THtButton;
class THtCheckBox;
class THtRadioButton;

}  // namespace vexo
