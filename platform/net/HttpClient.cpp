/*
 * Runs blocking HTTP requests with libcurl and offers a polled GET on a worker thread. Get and
 * Post both go through Perform, which sets up a curl handle, collects the answer through OnData
 * and turns each kind of failure into an error text in the response. WebRequest calls Get on a
 * detached thread and shares a State with it; the atomic `done` flag hands the finished response
 * to the polling thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace Platform {

namespace {
// Perform can run on several worker threads at once, so the process-wide curl setup must happen
// exactly once before any handle is made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string* body;
  size_t maxBytes;
  bool tooLarge = false;
};

// Appends a chunk only if the whole of it fits: with a limit of 1000 and 900 bytes held, a chunk
// of 100 is kept and one of 101 stops the transfer.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  if (sink->body->size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body->append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel->load() ? 1 : 0;  // non-zero aborts the transfer
}

bool HasHttpScheme(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The body to send with a POST; none for a GET.
struct Upload {
  const std::string* body = nullptr;
  const std::string* contentType = nullptr;
};

HttpResponse Perform(const std::string& url, const HttpOptions& options, Upload upload) {
  HttpResponse r;
  if (!HasHttpScheme(url)) {
    r.error = "only http and https addresses are supported";
    return r;
  }
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    r.error = "cannot start an HTTP request";
    return r;
  }
  Sink sink{&r.body, options.maxBytes};
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
  // Keeps curl from using signals for time-outs, which would affect the whole process when
  // requests run on worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Corvans");
  if (options.cancel != nullptr) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, options.cancel);
    // Curl calls the progress function only when this is switched to 0; without it the cancel flag
    // would go unread.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }
  curl_slist* headers = nullptr;
  if (upload.body != nullptr) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying, so the body must live until the transfer ends. The
    // explicit size lets it contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, upload.body->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.body->size()));
    headers = curl_slist_append(headers, ("Content-Type: " + *upload.contentType).c_str());
    // No "Expect: 100-continue" round trip before the body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  }
  CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  // The handle refers to this list, so it is freed only after the transfer and the handle are
  // finished.
  curl_slist_free_all(headers);
  // Tested before `rc`, because stopping in OnData also makes curl report a write error, which
  // would hide the real reason.
  if (sink.tooLarge) {
    r.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    r.tooLarge = true;
    r.body.clear();
  } else if (rc != CURLE_OK) {
    r.error = errorText[0] ? errorText : curl_easy_strerror(rc);
  } else if (r.status < 200 || r.status >= 300) {
    // The body is kept here, so a caller can still read what the server sent with the error
    // status.
    r.error = "HTTP status " + std::to_string(r.status);
  }
  return r;
}
}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) { return Perform(url, options, {}); }

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                              const HttpOptions& options) {
  return Perform(url, options, {&body, &contentType});
}

struct WebRequest::State {
  std::atomic<bool> done{false};
  HttpResponse response;
};

// The options are copied, but `cancel` is a pointer: the flag must outlive the worker, which may
// run on after this object is gone.
WebRequest::WebRequest(std::string url, HttpOptions options) : state_(std::make_shared<State>()) {
  // The worker keeps a share of the state, so dropping the request early is safe.
  std::thread([state = state_, url = std::move(url), options] {
    state->response = HttpClient::Get(url, options);
    // Set last: a thread that sees `done` true also sees the complete response.
    state->done = true;
  }).detach();
}

WebRequest::~WebRequest() = default;

bool WebRequest::IsDone() const { return state_->done; }

const HttpResponse& WebRequest::Response() const { return state_->response; }

}  // namespace Platform
