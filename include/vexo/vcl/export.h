// Marks what the library exports; everything else stays hidden.
#pragma once

#define VEXO_VCL_API __attribute__((visibility("default")))
