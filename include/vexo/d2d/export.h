// Marks what the library exports; everything else stays hidden.
#pragma once

#define VEXO_D2D_API __attribute__((visibility("default")))
