/*
 * Builds the record of an interned name, hashing its text once.
 */
#include "vexo/core/interned_name.h"

#include "vexo/core/string_hashes.h"

namespace vexo {

THtStringRec::THtStringRec(const String& AValue) : Value(AValue), Hash(RSHash(AValue)) {}

}  // namespace vexo
