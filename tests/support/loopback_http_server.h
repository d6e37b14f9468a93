// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for the client's tests.
//
// It answers raw responses from a table (by request target), keeps connections alive unless told
// otherwise, and records every request and accepted connection.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vexo::nettest {

enum class ReplyMode {
  KeepOpen,
  // Close the connection after the reply (a close-delimited body).
  Close,
  // Send the reply (possibly partial or empty), then send nothing more for a few seconds and close.
  Stall,
  // Send the reply in twelve pieces, one every 100 ms, then close.
  Drip,
};

struct RecordedRequest {
  std::string Head;  // request line and header lines, each ending in CR LF, without the blank line
  std::string Body;

  std::string Verb() const;
  std::vector<std::string> Lines() const;
  bool HasHeader(std::string_view name) const;
};

// A complete response with Content-Length.
std::string HttpResponse(int status, std::string_view headers, std::string_view body);
// A redirect with an empty body.
std::string RedirectResponse(int status, std::string_view location);

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Answers requests for `target` (path and query, or the absolute URL a proxy sees); anything
  // else gets a 404.
  void Answer(const std::string& target, std::string rawResponse, ReplyMode mode = ReplyMode::KeepOpen);

  uint16_t Port() const { return fPort; }
  std::string Url(std::string_view target) const;
  std::vector<RecordedRequest> Requests() const;
  int32_t AcceptedConnections() const;

 private:
  struct Reply {
    std::string Raw;
    ReplyMode Mode = ReplyMode::KeepOpen;
  };

  void AcceptConnections();
  void ServeConnection(int socket);
  Reply ReplyFor(const std::string& target) const;
  void WaitForStallEnd();

  int fListener = -1;
  uint16_t fPort = 0;
  mutable std::mutex fLock;
  std::condition_variable fStopped;
  bool fStopping = false;
  std::map<std::string, Reply> fReplies;
  std::vector<RecordedRequest> fRequests;
  std::vector<int> fOpenSockets;
  std::vector<std::thread> fConnectionThreads;
  int32_t fAcceptedConnections = 0;
  std::thread fAcceptThread;
};

}  // namespace vexo::nettest
