// How the fuzz targets turn their input into text: the first byte holds flags, the rest is the
// text, read as UTF-16 code units (little-endian) when the lowest flag is set, else as Latin-1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexo/rtl/types.h"

struct FuzzText {
  uint8_t Flags = 0;
  vexo::String Text;
};

// False for an empty input.
inline bool FuzzTextFrom(const uint8_t* Data, size_t Size, FuzzText& Out) {
  if (Size < 1) return false;
  Out.Flags = Data[0];
  ++Data;
  --Size;
  if (Out.Flags & 1) {
    Out.Text.resize(Size / 2);
    for (size_t i = 0; i < Out.Text.size(); ++i)
      Out.Text[i] = static_cast<char16_t>(Data[2 * i] | (Data[2 * i + 1] << 8));
  } else {
    Out.Text.assign(Data, Data + Size);
  }
  return true;
}
