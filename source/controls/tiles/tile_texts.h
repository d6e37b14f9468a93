// The fixed texts of the tile panel: its style sheet, the tile markup and the tile palette.
#pragma once

#include <array>
#include <cstdint>

#include "vexo/rtl/types.h"

namespace vexo::detail {

// RGB colours, by image index mod 11, of tiles that bring none.
inline constexpr std::array<uint32_t, 11> kTilePalette = {0xA4A400, 0x779510, 0x1BA1E2, 0xE51400,
                                                          0xAA00FF, 0x00ABA9, 0x76608A, 0x7FC800,
                                                          0x008A00, 0x647687, 0xB81B6C};

// The panel's initial Styles, one line.
extern const char16_t* const kTileStyleSheet;

struct TTileFields {
  String EncodedId;
  uint32_t Color;
  int32_t Width;
  int32_t Height;
  String Info;
  int32_t ImageIndex;
  String Caption;
  String Description;
};

// One tile's anchor. The tile's fields fill fixed places; no field is read as a format.
String TileMarkup(const TTileFields& Tile);

}  // namespace vexo::detail
