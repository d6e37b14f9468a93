#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "loopback_http_server.h"
#include "tls_test_support.h"
#include "vexo/core.h"

namespace vexo {
namespace {

using nettest::LoopbackHttpServer;
using nettest::SslServer;
using nettest::TestCertificates;
using testing::HasSubstr;

constexpr int32_t kPeerVerificationFailed = 60;

class InetClientTlsTest : public testing::Test {
 protected:
  void TearDown() override {
    net::SetCABundleFile("");
    net::ClearClientCertificates();
  }

  static const TestCertificates& Pki() { return TestCertificates::Get(); }
  static void TrustTestCA() { net::SetCABundleFile(Pki().Path("ca.crt")); }

  // s_server answering GET / with a status page; `extra` adds arguments.
  static std::unique_ptr<SslServer> StatusPageServer(const std::string& certificate,
                                                     std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"-cert", Pki().Path(certificate + ".crt"), "-key",
                                          Pki().Path(certificate + ".key"), "-www"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return std::make_unique<SslServer>(arguments);
  }

  static std::unique_ptr<SslServer> ClientCertificateServer() {
    return StatusPageServer("server", {"-Verify", "1", "-CAfile", Pki().Path("ca.crt")});
  }

  static void ConfigureClientCertificate(const std::string& name, const std::string& host,
                                         const std::string& password = {}) {
    net::AddClientCertificate({Pki().Path(name + ".crt"), Pki().Path(name + ".key"), password, {host}});
  }

  static String Utf16(const std::string& s) { return rtl::UTF8Decode(s); }

  THtInetClient client;
};

TEST_F(InetClientTlsTest, TrustedServerAnswers) {
  TrustTestCA();
  auto server = StatusPageServer("server");
  EXPECT_THAT(rtl::UTF8Encode(client.Get(Utf16(server->Url("/")))), HasSubstr("s_server"));
  EXPECT_EQ(client.ResponseCode, 200);
}

TEST_F(InetClientTlsTest, UntrustedOrMismatchedCertificatesFail) {
  struct Case {
    const char* certificate;
    bool trustTestCA;
  } cases[] = {{"untrusted", true}, {"wrong-host", true}, {"server", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.certificate << (c.trustTestCA ? " with" : " without")
                                    << " the test CA");
    net::SetCABundleFile(c.trustTestCA ? Pki().Path("ca.crt") : "");
    auto server = StatusPageServer(c.certificate);
    try {
      client.Get(Utf16(server->Url("/")));
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), kPeerVerificationFailed);
      EXPECT_FALSE(e.Message().empty());
    }
  }
}

// Serves files holding whole HTTP responses, as s_server -HTTP does.
class ResponseFolder {
 public:
  ResponseFolder() : fPath(TestCertificates::Get().Path("responses")) {
    std::filesystem::create_directories(fPath);
  }
  ~ResponseFolder() { std::filesystem::remove_all(fPath); }
  void Add(const std::string& name, const std::string& response) const {
    std::ofstream(fPath + "/" + name, std::ios::binary) << response;
  }
  const std::string& Path() const { return fPath; }

 private:
  std::string fPath;
};

TEST_F(InetClientTlsTest, RedirectsMayUpgradeToHttpsButNeverDowngrade) {
  TrustTestCA();
  LoopbackHttpServer plain;
  ResponseFolder responses;
  responses.Add("page.txt", nettest::HttpResponse(200, "Content-Type: text/plain\r\n", "secure page"));
  responses.Add("down.txt", nettest::RedirectResponse(302, plain.Url("/landing")));
  SslServer secure({"-cert", Pki().Path("server.crt"), "-key", Pki().Path("server.key"), "-HTTP"},
                   responses.Path());
  plain.Answer("/up", nettest::RedirectResponse(302, secure.Url("/page.txt")));

  EXPECT_EQ(client.Get(Utf16(plain.Url("/up"))), u"secure page");
  EXPECT_EQ(client.ResponseCode, 200);

  size_t plainRequests = plain.Requests().size();
  EXPECT_EQ(client.Get(Utf16(secure.Url("/down.txt"))), u"");
  EXPECT_EQ(client.ResponseCode, 302);
  EXPECT_EQ(plain.Requests().size(), plainRequests);
}

TEST_F(InetClientTlsTest, ClientCertificateIsOfferedOnlyWhereConfigured) {
  TrustTestCA();
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> configured;  // certificate, host
    bool accepted;
  } cases[] = {
      {"none configured", {}, false},
      {"configured for another host", {{"client", "other.example"}}, false},
      {"configured for this host", {{"client", "127.0.0.1"}}, true},
      {"first one from an issuer the server does not accept",
       {{"stranger", "127.0.0.1"}, {"client", "127.0.0.1"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net::ClearClientCertificates();
    for (const auto& [certificate, host] : c.configured) {
      ConfigureClientCertificate(certificate, host,
                                 certificate == "client" ? nettest::kClientKeyPassword : "");
    }
    auto server = ClientCertificateServer();
    THtInetClient fresh;
    if (c.accepted) {
      // The status page shows the certificate the client offered.
      std::string page = rtl::UTF8Encode(fresh.Get(Utf16(server->Url("/"))));
      EXPECT_NE(page.find("Subject: CN=Tarnwick Test Client"), std::string::npos);
      continue;
    }
    try {
      fresh.Get(Utf16(server->Url("/")));
      ADD_FAILURE() << "no exception";
    } catch (const EHtInetException& e) {
      EXPECT_EQ(e.Message(), u"No SSL certificates found");
    }
  }
}

TEST_F(InetClientTlsTest, UnusableClientCertificateFilesAreRefusedWhenConfigured) {
  struct Case {
    const char* name;
    std::string certificate;
    std::string key;
    std::string password;
  } cases[] = {
      {"wrong password", "client.crt", "client.key", "not-the-password"},
      {"missing password", "client.crt", "client.key", ""},
      {"key of another certificate", "client.crt", "stranger.key", ""},
      {"missing file", "absent.crt", "client.key", nettest::kClientKeyPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(
        net::AddClientCertificate({Pki().Path(c.certificate), Pki().Path(c.key), c.password, {"127.0.0.1"}}),
        rtl::EOSError);
  }
  EXPECT_TRUE(net::ClientCertificatesFor("127.0.0.1").empty());
}

}  // namespace
}  // namespace vexo
