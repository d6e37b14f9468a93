// Marks what the library exports; everything else stays hidden.
#pragma once

#define VEXO_GDIPLUS_API __attribute__((visibility("default")))
