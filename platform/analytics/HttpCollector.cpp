/*
 * Push queues records; one worker thread turns up to BatchSize of them into a JSON body, posts it
 * and decides by the status what becomes of the batch. A batch stays in flight until it is
 * delivered or refused, so a retry sends the same events while newer ones wait in the queue. The
 * counters are atomics, and Flush compares their sum with the number pushed before it. Destruction
 * sets stop, which is also the cancel flag of a request and cuts a back-off pause short.
 */
#include "platform/analytics/HttpCollector.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/analytics/EventJson.h"
#include "platform/analytics/EventQueue.h"
#include "platform/net/HttpClient.h"

namespace Platform {

namespace {
enum class Outcome { DELIVERED, RETRY, REFUSED };

Outcome Classify(const HttpResponse& r) {
  if (r.status >= 200 && r.status < 300) return Outcome::DELIVERED;
  // Status 0, no answer, is retried like an overload or a server fault; anything else outside 2xx,
  // such as 404 or a redirect's 302, gives up the batch.
  if (r.status == 0 || r.status == 408 || r.status == 429 || r.status >= 500) return Outcome::RETRY;
  return Outcome::REFUSED;
}

bool IsHttpUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }
}  // namespace

struct HttpCollector::Worker {
  CollectorOptions options;
  std::string origin;
  EventQueue queue;
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> pushed{0};
  std::atomic<uint64_t> delivered{0};
  std::atomic<uint64_t> refused{0};
  std::mutex mutex;  // guards the waits below
  std::condition_variable changed;
  std::vector<QueuedEvent> batch;
  size_t inFlight = 0;
  std::string body;
  std::thread thread;

  explicit Worker(CollectorOptions o)
      : options(std::move(o)),
        origin(Origin(options.Url)),
        queue(options.QueueCapacity, options.BatchSize),
        batch(std::max<size_t>(options.BatchSize, 1)) {
    thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Set under the mutex so that Pause cannot test it, see false and then miss the notification
      // just before it falls asleep.
      stop = true;
    }
    changed.notify_all();
    queue.Wake();
    thread.join();
    // Read after the join, when no other thread can be changing inFlight.
    const uint64_t left = inFlight + queue.Size();
    if (left > 0) Engine::Log::Warning("HttpCollector : " + std::to_string(left) + " events not delivered to " + origin);
  }

  uint64_t Settled() const { return delivered + refused + queue.Dropped(); }

  void Notify() {
    { std::lock_guard<std::mutex> lock(mutex); }
    changed.notify_all();
  }

  void Run() {
    const auto interval = std::chrono::milliseconds(std::max(options.FlushIntervalMs, 1));
    int backoffMs = std::max(options.RetryFirstMs, 1);
    bool failing = false;
    while (!stop) {
      if (inFlight == 0) {
        inFlight = queue.TakeInto(batch, batch.size());
        if (inFlight == 0) {
          queue.WaitForWork(std::chrono::steady_clock::now() + interval);
          continue;
        }
      }
      HttpResponse r = Send();
      // During shutdown no answer is judged: the batch stays in inFlight, Pause returns at once,
      // and the destructor counts it as not delivered.
      Outcome o = stop ? Outcome::RETRY : Classify(r);
      if (o == Outcome::RETRY) {
        if (!failing)
          Engine::Log::Warning("HttpCollector : cannot deliver " + std::to_string(inFlight) + " events to " + origin + ": " +
                               (r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error) + "; retrying");
        failing = true;
        Pause(backoffMs);
        // With the defaults the pauses run 500, 1000, 2000 and on to 32000, then stay at 60000 ms
        // until a batch is settled.
        backoffMs = std::min(backoffMs * 2, std::max(options.RetryMaxMs, 1));
        continue;
      }
      if (o == Outcome::REFUSED) {
        Engine::Log::Error("HttpCollector : " + origin + " refused " + std::to_string(inFlight) + " events (HTTP status " +
                           std::to_string(r.status) + "); they are dropped");
        refused += inFlight;
      } else {
        if (failing)
          Engine::Log::Line(Engine::LogLevel::Info, "HttpCollector : delivering to ", origin, " again");
        delivered += inFlight;
      }
      failing = false;
      backoffMs = std::max(options.RetryFirstMs, 1);
      inFlight = 0;
      Notify();
    }
  }

  HttpResponse Send() {
    body.assign("{\"events\":[");
    for (size_t i = 0; i < inFlight; ++i) {
      const QueuedEvent& e = batch[i];
      if (i > 0) body.push_back(',');
      body.append("{\"time\":").append(std::to_string(e.TimeMs)).append(",\"session\":");
      body.append(e.HasSession ? std::to_string(e.Session) : "null");
      body.append(",\"service\":");
      EventJson::AppendString(body, e.Service);
      body.append(",\"name\":");
      EventJson::AppendString(body, e.Name);
      // Parameters goes in as it is, unescaped, so it must already be JSON; the service and name
      // pass through AppendString.
      body.append(",\"parameters\":").append(e.Parameters).append("}");
    }
    body.append("]}");
    HttpOptions http;
    http.timeoutMs = options.TimeoutMs;
    http.maxBytes = options.MaxAnswerBytes;
    http.cancel = &stop;
    return HttpClient::Post(options.Url, body, "application/json", http);
  }

  void Pause(int ms) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop.load(); });
  }
};

std::unique_ptr<HttpCollector> HttpCollector::Create(CollectorOptions options, std::string& error) {
  if (!IsHttpUrl(options.Url)) {
    error = "the collector's address must start with http:// or https://";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<HttpCollector>(new HttpCollector(std::move(options)));
}

HttpCollector::HttpCollector(CollectorOptions options) : worker(std::make_unique<Worker>(std::move(options))) {}

HttpCollector::~HttpCollector() = default;

void HttpCollector::Push(const EventRecord& record) {
  ++worker->pushed;
  worker->queue.Push(record);
}

bool HttpCollector::Flush(std::chrono::milliseconds timeout) {
  const uint64_t target = worker->pushed;
  worker->queue.Wake();
  std::unique_lock<std::mutex> lock(worker->mutex);
  // On a time-out this gives the condition's value at that moment, so false means the total was
  // still short.
  return worker->changed.wait_for(lock, timeout, [&] { return worker->Settled() >= target; });
}

uint64_t HttpCollector::Delivered() const { return worker->delivered; }
uint64_t HttpCollector::Dropped() const { return worker->refused + worker->queue.Dropped(); }

std::string HttpCollector::Origin(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "(not an address)";
  // Cut here first, so an @ in the path or query is not taken for one before the host; with none
  // of these characters, npos keeps the whole text.
  size_t end = url.find_first_of("/?#", scheme + 3);
  std::string origin = url.substr(0, end);
  // Credentials before the host are not shown.
  if (size_t at = origin.find('@', scheme + 3); at != std::string::npos) origin.erase(scheme + 3, at - scheme - 2);
  return origin;
}

}  // namespace Platform
