/*
 * Serves canned replies to a client under test. One thread accepts connections and starts a
 * further thread for each, which reads a request, records it, looks up the reply by target and
 * sends it in the way its mode asks. fLock guards the replies, requests, open sockets and the stop
 * flag, and is not held while data is sent or received. The destructor wakes all these threads and
 * joins them before the members go away.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace vexo::nettest {
namespace {

// Upper limit for a stalled connection; the destructor ends the wait sooner.
constexpr auto kServerStallLimit = std::chrono::seconds(3);

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first because a string_view need not end in a null, so strncasecmp could
  // read past it.
  return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Text after the last CR LF is dropped, so the head passed in must keep the CR LF of its final
// line.
std::vector<std::string> SplitHeadLines(const std::string& head) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = head.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(head.substr(start, end - start));
  }
  return lines;
}

size_t RequestContentLength(const std::string& head) {
  for (const std::string& line : SplitHeadLines(head)) {
    // 15 is the length of "content-length:"; stoul skips the blank that usually follows. A request
    // without the header counts as having no body.
    if (StartsWithNoCase(line, "content-length:")) return std::stoul(line.substr(15));
  }
  return 0;
}

// For "GET /a?b HTTP/1.1" the blanks are at 3 and 8, so the result is the 4 characters from
// position 4, "/a?b".
std::string RequestTarget(const std::string& head) {
  size_t first = head.find(' ');
  size_t second = head.find(' ', first + 1);
  return head.substr(first + 1, second - first - 1);
}

bool ReadMore(int socket, std::string& buffer) {
  char chunk[4096];
  ssize_t received = recv(socket, chunk, sizeof chunk, 0);
  // Zero means the peer closed or the socket was shut down, a negative value an error; both end
  // the connection's loop.
  if (received <= 0) return false;
  buffer.append(chunk, static_cast<size_t>(received));
  return true;
}

void SendAll(int socket, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL keeps a client that has hung up from ending the process with SIGPIPE. send may
    // take part of the data, hence the loop.
    ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    data.remove_prefix(static_cast<size_t>(sent));
  }
}

void DripAll(int socket, std::string_view data) {
  constexpr size_t kPieces = 12;
  // Rounded up so that twelve pieces suffice: 100 bytes give eleven pieces of 9 and one of 1.
  // Fewer than twelve bytes go out one at a time.
  size_t pieceSize = (data.size() + kPieces - 1) / kPieces;
  while (!data.empty()) {
    size_t size = std::min(pieceSize, data.size());
    SendAll(socket, data.substr(0, size));
    data.remove_prefix(size);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

std::string RecordedRequest::Verb() const {
  return Head.substr(0, Head.find(' '));
}

std::vector<std::string> RecordedRequest::Lines() const {
  return SplitHeadLines(Head);
}

bool RecordedRequest::HasHeader(std::string_view name) const {
  std::string prefix = std::string(name) + ":";
  for (const std::string& line : Lines()) {
    if (StartsWithNoCase(line, prefix)) return true;
  }
  return false;
}

// Each line in headers must bring its own CR LF, because Content-Length is appended right behind
// them.
std::string HttpResponse(int status, std::string_view headers, std::string_view body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n" + std::string(headers) +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

std::string RedirectResponse(int status, std::string_view location) {
  return HttpResponse(status, "Location: " + std::string(location) + "\r\n", "");
}

LoopbackHttpServer::LoopbackHttpServer() {
  fListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port in the zeroed address is 0, so the system picks a free one, and getsockname reads it
  // back for Url.
  if (fListener < 0 || bind(fListener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(fListener, 16) != 0 ||
      getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  fPort = ntohs(address.sin_port);
  // Started last, since the thread uses the listener at once and a throw above must not leave a
  // running thread behind.
  fAcceptThread = std::thread(&LoopbackHttpServer::AcceptConnections, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard lock(fLock);
    fStopping = true;
    // Sockets are shut down, not closed: that wakes a blocked recv or send, while the connection's
    // thread still owns the descriptor and closes it.
    for (int socket : fOpenSockets)
      shutdown(socket, SHUT_RDWR);
  }
  fStopped.notify_all();
  shutdown(fListener, SHUT_RDWR);
  // The accepting thread must be joined first, as it adds to fConnectionThreads, which the loop
  // below walks without the lock.
  fAcceptThread.join();
  for (std::thread& thread : fConnectionThreads)
    thread.join();
  close(fListener);
}

void LoopbackHttpServer::Answer(const std::string& target, std::string rawResponse, ReplyMode mode) {
  std::lock_guard lock(fLock);
  fReplies[target] = Reply{std::move(rawResponse), mode};
}

std::string LoopbackHttpServer::Url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(fPort) + std::string(target);
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(fLock);
  return fRequests;
}

int32_t LoopbackHttpServer::AcceptedConnections() const {
  std::lock_guard lock(fLock);
  return fAcceptedConnections;
}

void LoopbackHttpServer::AcceptConnections() {
  for (;;) {
    int socket = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;
    std::lock_guard lock(fLock);
    // A connection accepted after the destructor went through fOpenSockets would not be shut down
    // there, so it is turned away here.
    if (fStopping) {
      close(socket);
      return;
    }
    ++fAcceptedConnections;
    fOpenSockets.push_back(socket);
    fConnectionThreads.emplace_back(&LoopbackHttpServer::ServeConnection, this, socket);
  }
}

// Returns a copy, so the reply can be sent without the lock even if Answer replaces the entry
// meanwhile.
LoopbackHttpServer::Reply LoopbackHttpServer::ReplyFor(const std::string& target) const {
  std::lock_guard lock(fLock);
  auto found = fReplies.find(target);
  if (found != fReplies.end()) return found->second;
  return Reply{HttpResponse(404, "", "not found")};
}

void LoopbackHttpServer::WaitForStallEnd() {
  std::unique_lock lock(fLock);
  // The wait releases the lock, and the predicate covers both a stop set before the wait and a
  // spurious wakeup.
  fStopped.wait_for(lock, kServerStallLimit, [this] { return fStopping; });
}

void LoopbackHttpServer::ServeConnection(int socket) {
  // Lives across requests, since one read may bring the start of the next request along.
  std::string buffer;
  for (bool open = true; open;) {
    size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos && (open = ReadMore(socket, buffer))) {
    }
    if (!open) break;
    RecordedRequest request;
    // Two bytes past headEnd keep the last header's CR LF; the erase takes four, dropping the
    // blank line too.
    request.Head = buffer.substr(0, headEnd + 2);
    buffer.erase(0, headEnd + 4);
    size_t length = RequestContentLength(request.Head);
    while (buffer.size() < length && (open = ReadMore(socket, buffer))) {
    }
    if (!open) break;
    request.Body = buffer.substr(0, length);
    buffer.erase(0, length);
    std::string target = RequestTarget(request.Head);
    {
      // Recorded before the reply goes out, so a client that has its answer finds the request in
      // Requests().
      std::lock_guard lock(fLock);
      fRequests.push_back(std::move(request));
    }
    Reply reply = ReplyFor(target);
    if (reply.Mode == ReplyMode::Drip) {
      DripAll(socket, reply.Raw);
    } else {
      SendAll(socket, reply.Raw);
    }
    if (reply.Mode == ReplyMode::Stall) WaitForStallEnd();
    open = reply.Mode == ReplyMode::KeepOpen;
  }
  std::lock_guard lock(fLock);
  // Leaves the list before the close, under the lock; otherwise the destructor could shut down a
  // descriptor number already in use elsewhere.
  fOpenSockets.erase(std::find(fOpenSockets.begin(), fOpenSockets.end(), socket));
  shutdown(socket, SHUT_WR);
  close(socket);
}

}  // namespace vexo::nettest
