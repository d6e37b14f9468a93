/*
 * Sends HTTP requests through a libcurl easy handle and follows redirects itself, one blocking
 * transfer per hop. For each hop Perform sets up the handle and clears the hop's state, then the
 * callbacks fill the response and record why they stopped a transfer. Perform turns those records
 * into an outcome or an exception, and Send decides whether another hop follows. Each hop starts a
 * new response, so Response shows the last one. The handle outlives a send, which lets the next
 * one reuse the connection; its state has no lock, so sends on one object must not overlap.
 */
#include "vexo/net/http_request.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <exception>

#include "curl_errors.h"
#include "tls_client_auth.h"
#include "vexo/net/session.h"
#include "vexo/net/url.h"

namespace vexo::net {
namespace {

constexpr int kMaxRedirects = 10;
using RequestClock = std::chrono::steady_clock;

struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// The size test keeps the read of the colon in bounds. The colon must follow the name directly, so
// "Content-Type: a" is named Content-Type and "Content-Type-X: a" is not.
bool IsHeaderNamed(std::string_view line, std::string_view name) {
  return line.size() > name.size() && line[name.size()] == ':' &&
         strncasecmp(line.data(), name.data(), name.size()) == 0;
}

bool IsRedirectStatus(int32_t status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Appending to a list that has a head returns that same head, so ownership is taken for the first
// line only. A failed append returns null and leaves the lines so far to their owner.
void AppendHeader(HeaderList& list, const std::string& line) {
  curl_slist* head = curl_slist_append(list.get(), line.c_str());
  if (head == nullptr) detail::RaiseCurlError(CURLE_OUT_OF_MEMORY);
  if (!list) list.reset(head);
}

// One step of a redirect chain.
struct RequestHop {
  TUrlComponents Url;
  std::string Verb;
  bool WithBody = true;

  bool SendsBody() const { return WithBody && Verb != "GET"; }
};

}  // namespace

// A nested class takes the exported class's visibility; the implementation stays inside the library.
class __attribute__((visibility("hidden"))) THttpRequest::TImpl {
 public:
  TImpl();
  ~TImpl() { curl_easy_cleanup(fEasy); }
  // The handle holds pointers to this object and its error buffer, so the object must stay where
  // it is.
  TImpl(const TImpl&) = delete;
  TImpl& operator=(const TImpl&) = delete;

  THttpOutcome Send(const THttpRequestOptions& options);
  const THttpResponse& Response() const { return fResponse; }

 private:
  // curl_easy_setopt is variadic and converts nothing, so callers must pass the exact type the
  // option reads, hence the 1L and the casts to long and curl_off_t.
  template <class T>
  void SetOption(CURLoption option, T value) {
    CURLcode code = curl_easy_setopt(fEasy, option, value);
    if (code != CURLE_OK) detail::RaiseCurlError(code);
  }

  void ConfigureHandle();
  void KeepConnectionOnlyTo(const TUrlComponents& url);
  void SetVerb(const RequestHop& hop, std::string_view body);
  HeaderList BuildHeaderList(const THttpRequestOptions& options, const RequestHop& hop, bool toOrigin) const;
  void SetTrustedRoots();
  THttpOutcome Perform(const THttpRequestOptions& options, const RequestHop& hop, bool toOrigin);
  void ReadResponseInfo();
  std::optional<std::string> RedirectTarget() const;

  static size_t ReceiveBody(char* data, size_t size, size_t count, void* self);
  static size_t ReceiveHeader(char* data, size_t size, size_t count, void* self);
  static int OnConnected(void* self, char* remoteIp, char* localIp, int remotePort, int localPort);
  static int OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded);
  static CURLcode OnSslContext(CURL* easy, void* context, void* self);

  CURL* fEasy = nullptr;
  // Where the handle's kept-alive connection goes; none before the first transfer.
  std::optional<TUrlComponents> fConnectedOrigin;
  char fErrorBuffer[CURL_ERROR_SIZE] = {};
  std::string fSystemCABundle;
  std::string fSystemCAPath;
  THttpResponse fResponse;
  // The TLS callback gets the address of this member. Send sets its provider, and Perform sets the
  // host and clears the flag on each hop.
  detail::TClientAuthState fClientAuth;

  // The state of the hop in progress, read by the callbacks.
  TTimeouts fTimeouts;
  uint64_t fMaxResponseSize = 0;
  bool fConnected = false;
  RequestClock::time_point fLastActivity;
  curl_off_t fDownloaded = 0;
  curl_off_t fUploaded = 0;
  bool fIdleExpired = false;
  bool fTooLarge = false;
  // An exception must not unwind through libcurl's C frames, so a callback stores it here and
  // Perform rethrows it.
  std::exception_ptr fCallbackFailure;
};

THttpRequest::TImpl::TImpl() {
  OpenSession();
  fEasy = curl_easy_init();
  if (fEasy == nullptr) detail::RaiseCurlError(CURLE_FAILED_INIT);
  ConfigureHandle();
}

// Sets the options that stay the same for every hop. It runs again for each handle that
// KeepConnectionOnlyTo creates, since a new handle starts with libcurl's defaults.
void THttpRequest::TImpl::ConfigureHandle() {
  // The built-in roots, restored when the host clears its own CA bundle.
  char* path = nullptr;
  if (curl_easy_getinfo(fEasy, CURLINFO_CAINFO, &path) == CURLE_OK && path != nullptr) fSystemCABundle = path;
  path = nullptr;
  if (curl_easy_getinfo(fEasy, CURLINFO_CAPATH, &path) == CURLE_OK && path != nullptr) fSystemCAPath = path;

  SetOption(CURLOPT_ERRORBUFFER, fErrorBuffer);
  // Keeps libcurl from using signals for its time-outs, which does not go well with several
  // threads.
  SetOption(CURLOPT_NOSIGNAL, 1L);
  SetOption(CURLOPT_PROTOCOLS_STR, "http,https");
  SetOption(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  SetOption(CURLOPT_FOLLOWLOCATION, 0L);  // redirects are followed hop by hop in Send
  SetOption(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  SetOption(CURLOPT_MAXCONNECTS, 1L);  // one kept-alive connection per request channel
  SetOption(CURLOPT_SSL_VERIFYPEER, 1L);
  SetOption(CURLOPT_SSL_VERIFYHOST, 2L);
  SetOption(CURLOPT_WRITEFUNCTION, &TImpl::ReceiveBody);
  SetOption(CURLOPT_WRITEDATA, this);
  SetOption(CURLOPT_HEADERFUNCTION, &TImpl::ReceiveHeader);
  SetOption(CURLOPT_HEADERDATA, this);
  SetOption(CURLOPT_PREREQFUNCTION, &TImpl::OnConnected);
  SetOption(CURLOPT_PREREQDATA, this);
  SetOption(CURLOPT_XFERINFOFUNCTION, &TImpl::OnProgress);
  SetOption(CURLOPT_XFERINFODATA, this);
  // Progress calls are off by default, and the idle time-out depends on them.
  SetOption(CURLOPT_NOPROGRESS, 0L);
  SetOption(CURLOPT_SSL_CTX_FUNCTION, &TImpl::OnSslContext);
  SetOption(CURLOPT_SSL_CTX_DATA, this);
}

// The library's cache evicts by idle time in whole milliseconds, so after a quick switch of origin it
// may close the new connection and keep the old one; a fresh handle drops the old one for sure.
void THttpRequest::TImpl::KeepConnectionOnlyTo(const TUrlComponents& url) {
  if (fConnectedOrigin && !SameOrigin(*fConnectedOrigin, url)) {
    // The new handle is created before the old one is freed, so a failure here leaves the object
    // with a working handle.
    CURL* fresh = curl_easy_init();
    if (fresh == nullptr) detail::RaiseCurlError(CURLE_FAILED_INIT);
    curl_easy_cleanup(fEasy);
    fEasy = fresh;
    ConfigureHandle();
  }
  fConnectedOrigin = url;
}

THttpOutcome THttpRequest::TImpl::Send(const THttpRequestOptions& options) {
  fClientAuth.Provider = options.ClientCertificates;
  RequestHop hop{CrackUrl(options.URL), options.Verb};
  const TUrlComponents origin = hop.Url;
  for (int redirects = 0;; ++redirects) {
    // The comparison is with the first URL, not the previous hop: in a chain from A to B and back
    // to A, the Authorization header is left out for B and sent again to A.
    THttpOutcome outcome = Perform(options, hop, SameOrigin(hop.Url, origin));
    if (outcome != THttpOutcome::Completed) return outcome;
    std::optional<std::string> location = RedirectTarget();
    if (!location) return outcome;
    TUrlComponents target = CrackUrl(*location);
    // A redirect from https down to http is not followed; the caller gets the redirect response
    // itself.
    if (hop.Url.Scheme == "https" && target.Scheme == "http") return outcome;
    // The counter holds the redirects already followed, so with a limit of 10 the eleventh
    // transfer still runs, and only another redirect in its response raises.
    if (redirects == kMaxRedirects) {
      detail::RaiseCurlError(CURLE_TOO_MANY_REDIRECTS,
                             "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed");
    }
    int32_t status = fResponse.StatusCode;
    // A POST answered with 302 goes on as a GET without its body, while a PUT answered with 302 or
    // a POST answered with 307 is repeated as it was. The body stays dropped for the rest of the
    // chain.
    if (status == 303 || ((status == 301 || status == 302) && hop.Verb == "POST")) {
      hop.Verb = "GET";
      hop.WithBody = false;
    }
    hop.Url = std::move(target);
  }
}

// A POST stays a POST even with an empty body. Another verb with a body is set up as a POST and
// one without as a GET, and the custom request name then puts the real verb on the request line.
void THttpRequest::TImpl::SetVerb(const RequestHop& hop, std::string_view body) {
  const bool isPost = hop.Verb == "POST";
  if (hop.SendsBody() && (isPost || !body.empty())) {
    // Never a null pointer: that would make the library read the body from stdin.
    SetOption(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl keeps this pointer instead of copying the bytes, so the body must live until the
    // transfer ends. The size set before it lets the body contain zero bytes.
    SetOption(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
  } else {
    SetOption(CURLOPT_HTTPGET, 1L);
  }
  // Null also clears the verb that an earlier hop or send left on the handle.
  SetOption(CURLOPT_CUSTOMREQUEST, hop.Verb == "GET" || isPost ? nullptr : hop.Verb.c_str());
}

HeaderList THttpRequest::TImpl::BuildHeaderList(const THttpRequestOptions& options, const RequestHop& hop,
                                                bool toOrigin) const {
  HeaderList list;
  bool hasContentType = false;
  for (const std::string& line : options.Headers) {
    if (!toOrigin && IsHeaderNamed(line, "Authorization")) continue;
    // Once a redirect has dropped the body, the caller's length would announce bytes that never
    // come.
    if (!hop.SendsBody() && IsHeaderNamed(line, "Content-Length")) continue;
    hasContentType = hasContentType || IsHeaderNamed(line, "Content-Type");
    AppendHeader(list, line);
  }
  // An empty value removes a header the library would add by itself.
  if (!hasContentType) AppendHeader(list, "Content-Type:");
  AppendHeader(list, "Accept:");
  // Without this line libcurl may hold back a larger body while it waits for a 100 Continue reply.
  AppendHeader(list, "Expect:");
  return list;
}

// Runs on each hop, so a bundle the host sets or clears takes effect with the next transfer.
// libcurl copies string options, so the local path may go out of scope.
void THttpRequest::TImpl::SetTrustedRoots() {
  std::string bundle = CABundleFile();
  if (!bundle.empty()) {
    SetOption(CURLOPT_CAINFO, bundle.c_str());
    // The host's bundle replaces the built-in roots; with the directory left set, certificates
    // found there would be accepted as well.
    SetOption(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    return;
  }
  SetOption(CURLOPT_CAINFO, fSystemCABundle.empty() ? nullptr : fSystemCABundle.c_str());
  SetOption(CURLOPT_CAPATH, fSystemCAPath.empty() ? nullptr : fSystemCAPath.c_str());
}

THttpOutcome THttpRequest::TImpl::Perform(const THttpRequestOptions& options, const RequestHop& hop,
                                          bool toOrigin) {
  KeepConnectionOnlyTo(hop.Url);
  SetOption(CURLOPT_URL, hop.Url.RequestURL.c_str());
  SetVerb(hop, options.Body);
  HeaderList headers = BuildHeaderList(options, hop, toOrigin);
  SetOption(CURLOPT_HTTPHEADER, headers.get());
  // An empty proxy goes direct; none lets the proxy environment variables decide.
  SetOption(CURLOPT_PROXY, IsLoopbackHost(hop.Url.Host) ? "" : nullptr);
  SetTrustedRoots();
  fTimeouts = options.Timeouts.value_or(DefaultTimeouts());
  // A negative time-out counts as 0, which means no limit for the total time but libcurl's own
  // default for connecting.
  SetOption(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(fTimeouts.ConnectMs, 0)));
  SetOption(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(fTimeouts.TotalMs, 0)));

  // The callbacks build on these values, so they are reset before the transfer; a flag left from
  // an earlier hop would give a later failure the wrong cause. The time of last activity needs no
  // reset, as it is read only after OnConnected has set it.
  fResponse = THttpResponse{};
  fMaxResponseSize = options.MaxResponseSize;
  fClientAuth.Host = hop.Url.Host;
  fClientAuth.CertificateMissing = false;
  fConnected = fIdleExpired = fTooLarge = false;
  fDownloaded = fUploaded = 0;
  fCallbackFailure = nullptr;
  fErrorBuffer[0] = '\0';

  CURLcode code = curl_easy_perform(fEasy);
  // The handle keeps only a pointer to the header list, which is freed when this method returns.
  SetOption(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));

  // When a callback stops the transfer, libcurl reports just a general code, so the causes the
  // callbacks recorded are looked at before that code.
  if (fCallbackFailure) std::rethrow_exception(fCallbackFailure);
  if (code != CURLE_OK) {
    if (fTooLarge) return THttpOutcome::ResponseTooLarge;
    if (fClientAuth.CertificateMissing) return THttpOutcome::ClientCertificateMissing;
    if (fIdleExpired) {
      detail::RaiseCurlError(CURLE_OPERATION_TIMEDOUT, "Operation timed out after " +
                                                           std::to_string(fTimeouts.IdleMs) +
                                                           " milliseconds without data moving");
    }
    detail::RaiseCurlError(code, fErrorBuffer);
  }
  ReadResponseInfo();
  return THttpOutcome::Completed;
}

void THttpRequest::TImpl::ReadResponseInfo() {
  long status = 0;
  curl_easy_getinfo(fEasy, CURLINFO_RESPONSE_CODE, &status);
  fResponse.StatusCode = static_cast<int32_t>(status);
  char* contentType = nullptr;
  if (curl_easy_getinfo(fEasy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr) {
    fResponse.ContentType = contentType;
  }
}

// libcurl works out the absolute URL from the Location header even though it does not follow it.
// The string belongs to the handle, which the next hop may replace, so it is copied.
std::optional<std::string> THttpRequest::TImpl::RedirectTarget() const {
  if (!IsRedirectStatus(fResponse.StatusCode)) return std::nullopt;
  char* location = nullptr;
  if (curl_easy_getinfo(fEasy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
    return std::nullopt;
  }
  return std::string(location);
}

size_t THttpRequest::TImpl::ReceiveBody(char* data, size_t size, size_t count, void* self) {
  auto* impl = static_cast<TImpl*>(self);
  size_t length = size * count;
  // The body grows as it arrives: a declared length is never trusted for an allocation.
  if (length > impl->fMaxResponseSize - impl->fResponse.Body.size()) {
    // Returning less than the length received makes libcurl end the transfer. The body never grows
    // past the limit, so the subtraction cannot wrap: with a limit of 100 and 90 bytes held, 10
    // more are kept, while 11 end the transfer.
    impl->fTooLarge = true;
    return 0;
  }
  try {
    impl->fResponse.Body.append(data, length);
  } catch (...) {
    impl->fCallbackFailure = std::current_exception();
    return 0;
  }
  return length;
}

// Counts an arriving header line as activity, even when the counters OnProgress compares have not
// moved.
size_t THttpRequest::TImpl::ReceiveHeader(char* /*data*/, size_t size, size_t count, void* self) {
  static_cast<TImpl*>(self)->fLastActivity = RequestClock::now();
  return size * count;
}

// Called once a connection is ready and before the request is sent, so time spent connecting does
// not count as idle.
int THttpRequest::TImpl::OnConnected(void* self, char*, char*, int, int) {
  auto* impl = static_cast<TImpl*>(self);
  impl->fConnected = true;
  impl->fLastActivity = RequestClock::now();
  return CURL_PREREQFUNC_OK;
}

// Called while the transfer runs (about once a second when idle): ends it once nothing moved for
// the idle time-out. Connecting has its own limit, so the clock starts when the connection is up.
int THttpRequest::TImpl::OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t,
                                    curl_off_t uploaded) {
  auto* impl = static_cast<TImpl*>(self);
  if (!impl->fConnected || impl->fTimeouts.IdleMs <= 0) return 0;
  RequestClock::time_point now = RequestClock::now();
  if (downloaded != impl->fDownloaded || uploaded != impl->fUploaded) {
    impl->fDownloaded = downloaded;
    impl->fUploaded = uploaded;
    impl->fLastActivity = now;
    return 0;
  }
  // With an idle limit of 30000 and the last activity at 10 s, a call at 39 s lets the transfer go
  // on and one at 40 s ends it. The check happens only when libcurl calls, so the end can come
  // somewhat later.
  if (now - impl->fLastActivity < std::chrono::milliseconds(impl->fTimeouts.IdleMs)) return 0;
  impl->fIdleExpired = true;
  // A nonzero result makes libcurl abort; the flag lets Perform report that as a time-out.
  return 1;
}

// Perform sets the host before it starts the transfer, so the state handed over here already
// describes the current hop.
CURLcode THttpRequest::TImpl::OnSslContext(CURL* /*easy*/, void* context, void* self) {
  detail::InstallClientCertificateCallback(static_cast<SSL_CTX*>(context),
                                           &static_cast<TImpl*>(self)->fClientAuth);
  return CURLE_OK;
}

THttpRequest::THttpRequest() : fImpl(std::make_unique<TImpl>()) {}
THttpRequest::~THttpRequest() = default;

THttpOutcome THttpRequest::Send(const THttpRequestOptions& options) {
  return fImpl->Send(options);
}

const THttpResponse& THttpRequest::Response() const {
  return fImpl->Response();
}

}  // namespace vexo::net
