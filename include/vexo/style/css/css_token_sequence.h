// The cursor through which every CSS value is decoded, and colours read from it.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/style/css/css_token.h"

namespace vexo {

// Takes a colour by reference and may change it (a document's colour filter); null when absent.
using THtColorConversionProc = void (*)(uint32_t&);

struct VEXO_CORE_API TCSSTokenSequence {
  int32_t Index = 0;
  const TCSSTokens* fPTokens = nullptr;
  int32_t Count = 0;
  const TCSSToken* T = nullptr;  // none whenever Index is outside 0..Count-1
  bool Eof = true;
  THtColorConversionProc Conversion = nullptr;

  void Init(const TCSSTokens& Tokens, THtColorConversionProc AConversion = nullptr);
  // Moves Step tokens on; false at the end.
  bool Next(int32_t Step = 1);
  // The colour at T into Color, which changes only when a colour is read; the answer tells
  // whether the token was taken as a colour. A colour function leaves the cursor on its ")".
  // Conversion, when set, runs on Color in every case. Reads the tokens, never writes them.
  bool ReadColor(uint32_t& Color);

 private:
  void Place(int32_t AIndex);
  bool ReadColorFunction(uint32_t& Color);
};

}  // namespace vexo
