// Sequential small GETs over one kept-alive loopback connection: THtInetClient against a bare
// libcurl easy-handle loop with the same headers, so the difference is the cost of our layers.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vexo/core.h"

namespace {

// Fixes the iteration count of both benchmarks, so the two are compared over the same number of
// requests.
constexpr int kBenchRequests = 1000;
// The length of 13 must match the body "Hello, world!": the connection stays open, so the client
// finds the end of a response by this number alone.
constexpr char kBenchResponse[] =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 13\r\n\r\nHello, world!";

// Answers every request with kBenchResponse and keeps connections open.
class BenchHttpServer {
 public:
  BenchHttpServer() {
    fListener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port is left at 0, so the system picks a free one; getsockname reads it back for the
    // URL. Listening starts before the thread does, so an early client waits in the queue.
    bind(fListener, reinterpret_cast<sockaddr*>(&address), size);
    listen(fListener, 8);
    getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &size);
    fUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/hello";
    fAcceptThread = std::thread([this] { AcceptConnections(); });
  }

  ~BenchHttpServer() {
    {
      // The accept thread may be adding to fSockets. The lock must be released before the join
      // below, or that thread could wait for it forever.
      std::lock_guard lock(fLock);
      for (int socket : fSockets)
        shutdown(socket, SHUT_RDWR);
    }
    // Wakes the blocked accept with an error, which ends its loop. Once that thread is joined
    // nothing else changes the two lists, so they are walked without the lock. Descriptors are
    // closed last, after the threads using them have ended.
    shutdown(fListener, SHUT_RDWR);
    fAcceptThread.join();
    for (std::thread& thread : fThreads)
      thread.join();
    for (int socket : fSockets)
      close(socket);
    close(fListener);
  }

  const std::string& Url() const { return fUrl; }
  int Connections() const { return fConnections; }

 private:
  void AcceptConnections() {
    for (int socket; (socket = accept(fListener, nullptr, nullptr)) >= 0;) {
      std::lock_guard lock(fLock);
      ++fConnections;
      fSockets.push_back(socket);
      fThreads.emplace_back([socket] { Serve(socket); });
    }
  }

  static void Serve(int socket) {
    // Kept between reads, since a request may arrive in pieces or several in one read. A blank
    // line ends each request; this fits GETs, which carry no body.
    std::string pending;
    char chunk[4096];
    for (ssize_t received; (received = recv(socket, chunk, sizeof chunk, 0)) > 0;) {
      pending.append(chunk, static_cast<size_t>(received));
      for (size_t end; (end = pending.find("\r\n\r\n")) != std::string::npos;) {
        pending.erase(0, end + 4);
        // The - 1 leaves out the literal's closing zero byte. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a signal that would end the process.
        send(socket, kBenchResponse, sizeof kBenchResponse - 1, MSG_NOSIGNAL);
      }
    }
  }

  int fListener = -1;
  std::string fUrl;
  std::mutex fLock;
  std::vector<int> fSockets;
  std::vector<std::thread> fThreads;
  // Atomic because the benchmark thread reads it while the accept thread may still be counting.
  std::atomic<int> fConnections = 0;
  std::thread fAcceptThread;
};

void BM_InetClientGet(benchmark::State& state) {
  BenchHttpServer server;
  // One client serves all iterations, so its connection can be reused; a "connections" value of 1
  // shows that it was.
  vexo::THtInetClient client;
  const vexo::String url = vexo::rtl::UTF8Decode(server.Url());
  for (auto _ : state)
    benchmark::DoNotOptimize(client.Get(url));
  state.counters["connections"] = server.Connections();
}
BENCHMARK(BM_InetClientGet)->Iterations(kBenchRequests)->Unit(benchmark::kMicrosecond);

size_t BenchCollectBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  // libcurl takes any other return value as a write error and aborts the transfer.
  return size * count;
}

void BM_BareCurlGet(benchmark::State& state) {
  BenchHttpServer server;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  // "Accept:" with no value removes the header that libcurl would otherwise add.
  for (const char* line : {"User-Agent: Mozilla/5.0", "Connection: keep-alive", "Accept:"}) {
    headers = curl_slist_append(headers, line);
  }
  std::string body;
  curl_easy_setopt(easy, CURLOPT_URL, server.Url().c_str());
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, BenchCollectBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  for (auto _ : state) {
    // Without this the bodies of all the requests would pile up in one string.
    body.clear();
    if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("transfer failed");
    benchmark::DoNotOptimize(body);
  }
  state.counters["connections"] = server.Connections();
  // libcurl does not copy the header list, so it is freed only after the handle that refers to it.
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  curl_global_cleanup();
}
BENCHMARK(BM_BareCurlGet)->Iterations(kBenchRequests)->Unit(benchmark::kMicrosecond);

}  // namespace
