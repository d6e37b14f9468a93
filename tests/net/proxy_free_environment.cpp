// The machine's proxy settings must not reroute the tests' loopback traffic.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ProxyFreeEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      unsetenv(name);
    }
  }
};

[[maybe_unused]] testing::Environment* const gProxyFreeEnvironment =
    testing::AddGlobalTestEnvironment(new ProxyFreeEnvironment);

}  // namespace
