// The folder of the test fixtures (tests/fixtures in the checkout). Only the support object that
// defines it holds the checkout's path, so test objects compile alike in every checkout.
#pragma once

#include <string>

namespace vexo::tests {

const std::string& FixturesDir();

}  // namespace vexo::tests
