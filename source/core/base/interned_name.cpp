/*
 * Hashes the name at construction; later changes to Value leave Hash as it was.
 */
#include "core/base/interned_name.h"

#include "core/base/string_hashes.h"

namespace vexo {

THtStringRec::THtStringRec(const String& AValue) : Value(AValue), Hash(RSHash(AValue)) {}

}  // namespace vexo
