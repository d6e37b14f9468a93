// Marks what the library exports; everything else stays hidden.
#pragma once

#define VEXO_GDI_API __attribute__((visibility("default")))
