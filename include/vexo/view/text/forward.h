// The text classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo {

class TDocSelection;
class TTextElement;
struct THtWord;

}  // namespace vexo
