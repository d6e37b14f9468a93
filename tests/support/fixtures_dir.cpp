/*
 * Serves the path in VEXO_FIXTURES_DIR as one string, built on first use.
 */
#include "fixtures_dir.h"

namespace vexo::tests {

const std::string& FixturesDir() {
  static const std::string dir = VEXO_FIXTURES_DIR;
  return dir;
}

}  // namespace vexo::tests
