/*
 * Constant tables of page sizes by name, width before height in millimetres, and of Roman
 * numerals.
 */
#include "vexo/style/css/css_tables.h"

namespace vexo {

const std::array<TPageSize, 13> PageSizes{{
    {u"A5", 148, 210},
    {u"A4", 210, 297},
    {u"A3", 297, 420},
    {u"A2", 420, 594},
    {u"B5", 176, 250},
    {u"B4", 250, 353},
    {u"letter", 216, 279},
    {u"legal", 216, 356},
    {u"ledger", 279, 432},
    {u"9x11", 229, 279},
    {u"10x11", 254, 279},
    {u"folio", 216, 330},
    {u"executive", 184, 267},
}};

// Ascending, with the subtractive pairs included, so taking the largest fitting entry from the end
// spells 14 as X, IV.
const std::array<TRomanNumeral, 13> RomanNumerals{{
    {1, u"I"},
    {4, u"IV"},
    {5, u"V"},
    {9, u"IX"},
    {10, u"X"},
    {40, u"XL"},
    {50, u"L"},
    {90, u"XC"},
    {100, u"C"},
    {400, u"CD"},
    {500, u"D"},
    {900, u"CM"},
    {1000, u"M"},
}};

}  // namespace vexo
