#pragma once
// A loopback HTTP server whose one route answers only once released, to catch a request in
// flight. Requests wait in the server's own threads; the destructor releases them.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

class HeldHttpServer {
 public:
  explicit HeldHttpServer(std::string answer = R"({"balance_variant": "variant_b"})") {
    server_.Get("/held", [this, answer](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++arrivals_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
      res.set_content(answer, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~HeldHttpServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  HeldHttpServer(const HeldHttpServer&) = delete;
  HeldHttpServer& operator=(const HeldHttpServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/held"; }
  int Arrivals() {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrivals_;
  }
  // Waits (up to five seconds) until `count` requests have arrived.
  bool WaitForArrivals(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return arrivals_ >= count; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrivals_ = 0;
  bool released_ = false;
};

}  // namespace TestSupport
