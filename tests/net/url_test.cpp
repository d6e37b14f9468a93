/*
 * Checks how URLs are split, which hosts count as loopback and when two URLs share an origin. Each
 * test walks a table and labels failures with the URL or host at fault; the origin test compares
 * parts that CrackUrl produced.
 */
#include <gtest/gtest.h>

#include "vexo/core.h"

namespace vexo::net {
namespace {

TEST(NetUrlTest, CrackUrlSplitsAndDropsCredentialsAndFragment) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
    int32_t port;
    const char* pathAndQuery;
    const char* requestUrl;
  } cases[] = {
      {"HTTP://example.com/a/b?q=1#part", "http", "example.com", 80, "/a/b?q=1",
       "http://example.com/a/b?q=1"},
      {"https://127.0.0.1", "https", "127.0.0.1", 443, "/", "https://127.0.0.1/"},
      {"http://user:secret@[::1]:8080/x", "http", "[::1]", 8080, "/x", "http://[::1]:8080/x"},
  };
  // A missing port comes from the scheme, 80 or 443, and a missing path becomes "/". The request
  // URL leaves out the default port but keeps 8080.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    TUrlComponents parts = CrackUrl(c.url);
    EXPECT_EQ(parts.Scheme, c.scheme);
    EXPECT_EQ(parts.Host, c.host);
    EXPECT_EQ(parts.Port, c.port);
    EXPECT_EQ(parts.PathAndQuery, c.pathAndQuery);
    EXPECT_EQ(parts.RequestURL, c.requestUrl);
  }
}

TEST(NetUrlTest, OnlyLoopbackHostsCountAsLoopback) {
  for (const char* host :
       {"localhost", "LocalHost", "127.0.0.1", "127.8.9.10", "[::1]", "::1", "[::ffff:127.0.0.1]"}) {
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  }
  // The name or address must match as a whole: "127.0.0.1.example" only starts like a loopback
  // address.
  for (const char* host : {"128.0.0.1", "10.0.0.1", "localhost.example", "127.0.0.1.example", "[::2]", ""}) {
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
  }
}

TEST(NetUrlTest, OriginsDifferBySchemeHostOrPort) {
  TUrlComponents base = CrackUrl("http://example.com/a");
  // Equal despite the host's case, the path and the explicit 80, which is http's default.
  EXPECT_TRUE(SameOrigin(base, CrackUrl("http://EXAMPLE.com:80/b?c")));
  for (const char* other : {"https://example.com/a", "http://example.org/a", "http://example.com:8080/a"}) {
    EXPECT_FALSE(SameOrigin(base, CrackUrl(other))) << other;
  }
}

}  // namespace
}  // namespace vexo::net
