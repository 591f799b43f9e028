#pragma once
// Plain HTTP(S) GET and POST for platform services. Blocking: call them from a worker thread
// (see WebRequest for the polled form). Only http and https URLs are accepted, redirects stay
// on those schemes, and the answer's size and the wait are bounded.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace Platform {

struct HttpOptions {
  long timeoutMs = 10000;
  size_t maxBytes = 1 << 20;
  // When set and it turns true, the request is abandoned within a fraction of a second.
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
  long status = 0;     // HTTP status, 0 when no answer arrived
  std::string body;
  std::string error;   // empty on success
  bool tooLarge = false;  // the answer passed maxBytes: reading stopped, the body is empty
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
  static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                           const HttpOptions& options = {});
};

// A GET running on its own thread, polled from the main thread each frame.
class WebRequest {
 public:
  WebRequest(std::string url, HttpOptions options = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsDone() const;
  // Valid once IsDone().
  const HttpResponse& Response() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Platform
