#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "loopback_http_server.h"
#include "vexo/core.h"

namespace vexo {
namespace {

using nettest::HttpResponse;
using nettest::LoopbackHttpServer;
using nettest::RedirectResponse;
using nettest::ReplyMode;
using testing::ElementsAre;
using testing::HasSubstr;

// Transfer-library codes the client passes on in rtl::EOSError.
constexpr int32_t kUnsupportedProtocol = 1;
constexpr int32_t kMalformedUrl = 3;
constexpr int32_t kCouldNotConnect = 7;
constexpr int32_t kPartialBody = 18;
constexpr int32_t kTimedOut = 28;
constexpr int32_t kTooManyRedirects = 47;

String Utf16(std::string_view utf8) {
  return rtl::UTF8Decode(utf8);
}

class InetClientTest : public testing::Test {
 protected:
  String Url(std::string_view target) const { return Utf16(server.Url(target)); }
  std::string Text(const rtl::TBytes& bytes) const { return std::string(bytes.begin(), bytes.end()); }

  LoopbackHttpServer server;
  THtInetClient client;
};

TEST_F(InetClientTest, DecodesTheBodyByTheCharsetOfItsContentType) {
  const std::string longType = "text/html; x-padding=" + std::string(64, 'a') + "; charset=utf-8";
  ASSERT_EQ(longType.size(), 100u);
  struct Case {
    const char* name;
    std::string contentType;  // empty: no header
    std::string body;
    String text;
  } cases[] = {
      {"utf-8", "text/html; charset=UTF-8", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
      {"quoted charset", "text/plain; charset=\"utf-8\"", "\xC3\xA9", u"\u00E9"},
      {"invalid utf-8", "text/plain; charset=utf-8",
       "a\xFF"
       "b",
       u"a\uFFFDb"},
      {"other charset is ansi", "text/html; charset=iso-8859-1", "\x80\xE9", u"\u20AC\u00E9"},
      {"no content type is ansi", "", "\x80", u"\u20AC"},
      {"100-character content type", longType, "\xE2\x82\xAC", u"\u20AC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string headers = c.contentType.empty() ? "" : "Content-Type: " + c.contentType + "\r\n";
    server.Answer("/doc", HttpResponse(200, headers, c.body));
    EXPECT_EQ(client.Get(Url("/doc")), c.text);
    EXPECT_EQ(client.ResponseContentType, Utf16(c.contentType));
    EXPECT_EQ(client.ResponseCode, 200);
  }
}

TEST(InetClientCharsetTest, TakesTheLowerCasedTrimmedUnquotedCharset) {
  struct Case {
    String contentType;
    String charset;
  } cases[] = {
      {u"Text/HTML; Charset= UTF-8 ; q=1", u"utf-8"},
      {u"text/html;charset=\"ISO-8859-1\"", u"iso-8859-1"},
      {u"text/plain", u""},
      {u"text/plain; charset=", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(THtInetClient::GetCharset(c.contentType), c.charset) << rtl::UTF8Encode(c.contentType);
}

TEST_F(InetClientTest, ReadsEveryBodyFramingToItsEnd) {
  std::string body;
  for (int byte = 0; byte < 256; ++byte)
    body += static_cast<char>(byte);
  server.Answer("/length", HttpResponse(200, "", body));
  server.Answer("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n80\r\n" +
                                body.substr(0, 128) + "\r\n80\r\n" + body.substr(128) + "\r\n0\r\n\r\n");
  server.Answer("/close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, ReplyMode::Close);
  for (const char* target : {"/length", "/chunked", "/close"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(Text(client.GetBytes(Url(target))), body);
  }
}

TEST_F(InetClientTest, Answer401RaisesFromTextCallsWithTheBody) {
  server.Answer("/private", HttpResponse(401, "Content-Type: text/plain; charset=utf-8\r\n", "login first"));
  const std::function<void()> calls[] = {
      [&] { client.Get(Url("/private")); },
      [&] { client.Post(Url("/private"), "x", u""); },
      [&] { client.Delete(Url("/private"), "", u""); },
  };
  for (const auto& call : calls) {
    client.ResponseCode = 0;
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const EHtInetException& e) {
      EXPECT_EQ(e.Message(), u"401: login first");
    }
    EXPECT_EQ(client.ResponseCode, 401);
  }
}

TEST_F(InetClientTest, OtherStatusesReturnTheirBodyAndGetBytesReportsThem) {
  EXPECT_EQ(client.Get(Url("/missing")), u"not found");
  EXPECT_EQ(client.ResponseCode, 404);

  server.Answer("/private", HttpResponse(401, "Content-Type: text/plain\r\n", "login first"));
  EXPECT_EQ(Text(client.GetBytes(Url("/private"))), "login first");
  EXPECT_EQ(client.ResponseCode, 401);
  EXPECT_EQ(client.ResponseContentType, u"text/plain");
}

TEST_F(InetClientTest, SendsExactlyTheClientHeadersInOrder) {
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port());
  const std::string auth = "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==";
  client.User = u"Aladdin";
  client.Password = u"open sesame";
  client.Referer = u"http://referrer.example/page";
  client.Post(Url("/form"), "a=1&b", u"");
  client.Get(Url("/page"));
  client.Password.clear();
  client.Delete(Url("/item"), "{}", u"application/json");

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_THAT(requests[0].Lines(),
              ElementsAre("POST /form HTTP/1.1", host, auth, "Referer: http://referrer.example/page",
                          "Content-Type: text/html; charset=utf-8", "Content-Length: 5",
                          "User-Agent: Mozilla/5.0", "Connection: keep-alive"));
  EXPECT_EQ(requests[0].Body, "a=1&b");
  // The content type of the last Post stays set for the client's later requests.
  EXPECT_THAT(requests[1].Lines(),
              ElementsAre("GET /page HTTP/1.1", host, auth, "Referer: http://referrer.example/page",
                          "Content-Type: text/html; charset=utf-8", "User-Agent: Mozilla/5.0",
                          "Connection: keep-alive"));
  EXPECT_THAT(requests[2].Lines(),
              ElementsAre("DELETE /item HTTP/1.1", host, "Referer: http://referrer.example/page",
                          "Content-Type: application/json", "Content-Length: 2", "User-Agent: Mozilla/5.0",
                          "Connection: keep-alive"));
  EXPECT_EQ(requests[2].Body, "{}");
}

TEST_F(InetClientTest, LongCredentialsStayOnOneHeaderLine) {
  client.User = u"us\u00E9r";
  client.Password = String(100, u'p');
  client.Get(Url("/page"));

  auto lines = server.Requests().at(0).Lines();
  ASSERT_EQ(lines.size(), 5u);  // request line, Host, Authorization, User-Agent, Connection
  const std::string prefix = "Authorization: Basic ";
  ASSERT_EQ(lines[2].substr(0, prefix.size()), prefix);
  EXPECT_EQ(rtl::Base64Decode(std::string_view(lines[2]).substr(prefix.size())),
            "us\xC3\xA9r:" + std::string(100, 'p'));
}

TEST_F(InetClientTest, EveryCallSendsItsOwnVerbAndBodyToTheSameUrl) {
  client.Get(Url("/same"));
  client.Post(Url("/same"), "x=1", u"");
  client.Get(Url("/same"));

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].Verb(), "GET");
  EXPECT_EQ(requests[1].Verb(), "POST");
  EXPECT_EQ(requests[1].Body, "x=1");
  EXPECT_EQ(requests[2].Verb(), "GET");
  EXPECT_FALSE(requests[2].HasHeader("Content-Length"));
}

TEST_F(InetClientTest, KeepsOneConnectionReusedPerOrigin) {
  client.Get(Url("/a"));
  client.Get(Url("/b?x=1"));
  EXPECT_EQ(server.AcceptedConnections(), 1);
  EXPECT_EQ(client.LastHost, u"127.0.0.1");
  EXPECT_EQ(client.LastPath, u"/b?x=1");
  EXPECT_EQ(client.LastURL, Url("/b?x=1"));

  // Same host, other port: another origin, another connection, which replaces the first.
  LoopbackHttpServer other;
  client.Get(Utf16(other.Url("/c")));
  EXPECT_EQ(other.AcceptedConnections(), 1);
  EXPECT_EQ(client.LastPath, u"/c");
  client.Get(Url("/a"));
  EXPECT_EQ(server.AcceptedConnections(), 2);
}

TEST_F(InetClientTest, GetBytesSendsNothingForUrlsOver4096Characters) {
  String base = Url("/");
  String longest = base + String(4096 - base.size(), u'a');
  EXPECT_TRUE(client.GetBytes(longest + u"a").empty());
  EXPECT_EQ(server.AcceptedConnections(), 0);
  EXPECT_EQ(Text(client.GetBytes(longest)), "not found");
}

TEST_F(InetClientTest, RedirectsKeepOrDropVerbAndBodyByStatus) {
  server.Answer("/to", HttpResponse(200, "Content-Type: text/plain\r\n", "arrived"));
  struct Case {
    int status;
    String verb;
    std::string forwardedVerb;
    bool keepsBody;
  } cases[] = {
      {302, u"GET", "GET", false},      {303, u"POST", "GET", false},   {301, u"POST", "GET", false},
      {302, u"POST", "GET", false},     {307, u"POST", "POST", true},   {308, u"DELETE", "DELETE", true},
      {302, u"DELETE", "DELETE", true}, {303, u"DELETE", "GET", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " after " << rtl::UTF8Encode(c.verb));
    server.Answer("/from", RedirectResponse(c.status, "/to"));
    String text = c.verb == u"GET"    ? client.Get(Url("/from"))
                  : c.verb == u"POST" ? client.Post(Url("/from"), "payload", u"")
                                      : client.Delete(Url("/from"), "payload", u"");
    EXPECT_EQ(text, u"arrived");
    EXPECT_EQ(client.ResponseCode, 200);
    const auto forwarded = server.Requests().back();
    EXPECT_EQ(forwarded.Verb(), c.forwardedVerb);
    EXPECT_EQ(forwarded.Body, c.keepsBody ? "payload" : "");
    EXPECT_EQ(forwarded.HasHeader("Content-Length"), c.keepsBody);
  }
}

TEST_F(InetClientTest, CredentialsGoOnlyToTheAskedOrigin) {
  LoopbackHttpServer other;
  server.Answer("/same", RedirectResponse(302, "/landing"));
  server.Answer("/away", RedirectResponse(302, other.Url("/landing")));
  client.User = u"user";
  client.Password = u"secret";

  client.Get(Url("/same"));
  EXPECT_TRUE(server.Requests().back().HasHeader("Authorization"));
  client.Get(Url("/away"));
  EXPECT_FALSE(other.Requests().back().HasHeader("Authorization"));

  // A user name and password inside a URL are never sent.
  client.Password.clear();
  client.Get(Utf16("http://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/landing"));
  EXPECT_FALSE(server.Requests().back().HasHeader("Authorization"));
}

TEST_F(InetClientTest, FollowsAtMostTenRedirects) {
  for (int i = 0; i < 11; ++i) {
    server.Answer("/hop" + std::to_string(i), RedirectResponse(302, "/hop" + std::to_string(i + 1)));
  }
  server.Answer("/hop11", HttpResponse(200, "", "end"));
  EXPECT_EQ(client.Get(Url("/hop1")), u"end");
  try {
    client.Get(Url("/hop0"));
    ADD_FAILURE() << "no exception";
  } catch (const rtl::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), kTooManyRedirects);
  }
}

TEST_F(InetClientTest, TransferFailuresRaiseOSErrorWithTheLibraryCode) {
  server.Answer("/to-file", RedirectResponse(302, "file:///etc/passwd"));
  int closedPort;
  {
    LoopbackHttpServer closed;
    closedPort = closed.Port();
  }
  struct Case {
    std::string url;
    int32_t code;
  } cases[] = {
      {"file:///etc/passwd", kUnsupportedProtocol},
      {"ftp://127.0.0.1/file", kUnsupportedProtocol},
      {server.Url("/to-file"), kUnsupportedProtocol},
      {"http//no-scheme", kMalformedUrl},
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", kCouldNotConnect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    try {
      client.Get(Utf16(c.url));
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_FALSE(e.Message().empty());
    }
  }
}

TEST_F(InetClientTest, BodiesPastMaxResponseSizeRaise) {
  client.MaxResponseSize = 1000;
  server.Answer("/exact", HttpResponse(200, "", std::string(1000, 'x')));
  server.Answer("/over", HttpResponse(200, "", std::string(1001, 'x')));
  server.Answer("/over-chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e9\r\n" +
                                     std::string(1001, 'x') + "\r\n0\r\n\r\n");
  EXPECT_EQ(client.GetBytes(Url("/exact")).size(), 1000u);
  for (const char* target : {"/over", "/over-chunked"}) {
    SCOPED_TRACE(target);
    try {
      client.Get(Url(target));
      ADD_FAILURE() << "no exception";
    } catch (const EHtInetException& e) {
      EXPECT_EQ(e.Message(), u"Response too large");
    }
    EXPECT_THROW(client.GetBytes(Url(target)), EHtInetException);
  }
}

TEST_F(InetClientTest, HugeDeclaredLengthIsNeverAllocatedUpFront) {
  server.Answer("/huge", "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\nshort", ReplyMode::Close);
  for (bool asBytes : {false, true}) {
    try {
      asBytes ? static_cast<void>(client.GetBytes(Url("/huge")))
              : static_cast<void>(client.Get(Url("/huge")));
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), kPartialBody);
    }
  }
}

// Restores the network layer's default time-outs after a test shortened them.
class DefaultTimeoutsGuard {
 public:
  explicit DefaultTimeoutsGuard(net::TTimeouts timeouts) : fSaved(net::DefaultTimeouts()) {
    net::SetDefaultTimeouts(timeouts);
  }
  ~DefaultTimeoutsGuard() { net::SetDefaultTimeouts(fSaved); }

 private:
  net::TTimeouts fSaved;
};

// A stalled server closes after a few seconds, so a missing time-out shows as another error code.
TEST_F(InetClientTest, StalledTransfersTimeOut) {
  server.Answer("/silent", "", ReplyMode::Stall);
  server.Answer("/halfway", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial", ReplyMode::Stall);
  struct Case {
    const char* target;
    int32_t timeOut;
  } cases[] = {{"/silent", 200}, {"/halfway", 200}, {"/silent", 0}};
  DefaultTimeoutsGuard shortDefault({60000, 200});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " with TimeOut " << c.timeOut);
    client.TimeOut = c.timeOut;
    try {
      client.Get(Url(c.target));
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), kTimedOut);
    }
  }
}

TEST_F(InetClientTest, TimeOutLimitsIdlenessNotTheWholeTransfer) {
  server.Answer("/slow", HttpResponse(200, "", std::string(1200, 'x')), ReplyMode::Drip);
  client.TimeOut = 500;  // the whole body takes over a second
  EXPECT_EQ(client.GetBytes(Url("/slow")).size(), 1200u);
}

// Bytes keep moving, yet the whole transfer takes longer than allowed: by the client's limit or,
// without one, by the default's.
TEST_F(InetClientTest, TotalTimeOutLimitsTheWholeTransfer) {
  server.Answer("/slow", HttpResponse(200, "", std::string(1200, 'x')), ReplyMode::Drip);
  for (const bool ownLimit : {true, false}) {
    SCOPED_TRACE(ownLimit ? "the client's limit" : "the default limit");
    DefaultTimeoutsGuard defaults({60000, 30000, ownLimit ? 0 : 400});
    client.TimeOut = ownLimit ? 5000 : 0;
    client.TotalTimeOut = ownLimit ? 400 : 0;
    try {
      client.GetBytes(Url("/slow"));
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), kTimedOut);
    }
  }
}

// Sets a proxy environment variable for one test.
class ProxyVariableGuard {
 public:
  ProxyVariableGuard(const char* name, const std::string& value) : fName(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ProxyVariableGuard() { unsetenv(fName); }

 private:
  const char* fName;
};

TEST_F(InetClientTest, ProxyVariablesApplyExceptToLoopbackHosts) {
  LoopbackHttpServer proxy;
  proxy.Answer("http://origin.invalid/doc", HttpResponse(200, "", "via proxy"));
  ProxyVariableGuard variable("http_proxy", proxy.Url(""));

  client.Get(Url("/direct"));
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(client.Get(u"http://origin.invalid/doc"), u"via proxy");
  auto proxied = proxy.Requests();
  ASSERT_EQ(proxied.size(), 1u);
  EXPECT_THAT(proxied[0].Lines().at(0), HasSubstr("GET http://origin.invalid/doc "));
}

}  // namespace
}  // namespace vexo
