// Everything of the core library: #include <vexo/core.h> and link vexocore.
#pragma once

// Run-time layer
#include "vexo/rtl/base64.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/unicode.h"
#include "vexo/rtl/zlib.h"

// Window system layer
#include "vexo/win/system.h"

// Core
#include "vexo/core/initialization.h"
