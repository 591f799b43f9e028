#pragma once
// An optional HTTP collector of analytics events: what is pushed is posted in batches, as
//
//   {"events": [{"time": ..., "session": ... or null, "service": "...", "name": "...",
//                "parameters": {...}}, ...]}
//
// with Content-Type application/json, from a worker thread. Push only queues: the queue is
// bounded and drops its oldest events when full, so the game never waits for the network.
// An answer with a 2xx status delivers the batch (its body is not needed and reading stops at
// MaxAnswerBytes); no answer, a time-out, 408, 429 and 5xx are retried with a back-off that
// doubles from RetryFirstMs up to RetryMaxMs; any other status refuses the batch, which is
// dropped. Delivery is at least once: a batch whose answer was lost may arrive twice. Events
// still queued when the collector stops are not delivered (the local store keeps them).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/analytics/EventSink.h"

namespace Platform {

struct CollectorOptions {
  std::string Url;
  long TimeoutMs = 5000;
  size_t MaxAnswerBytes = 64 * 1024;
  size_t BatchSize = 100;
  size_t QueueCapacity = 5000;
  int FlushIntervalMs = 1000;
  int RetryFirstMs = 500;
  int RetryMaxMs = 60000;
};

class HttpCollector final : public EventSink {
 public:
  // Null, with the reason in `error`, when the URL is not an http or https address.
  static std::unique_ptr<HttpCollector> Create(CollectorOptions options, std::string& error);
  // Stops at once: a request under way is abandoned.
  ~HttpCollector() override;
  HttpCollector(const HttpCollector&) = delete;
  HttpCollector& operator=(const HttpCollector&) = delete;

  void Push(const EventRecord& record) override;
  // Waits until everything pushed before the call is delivered or dropped, at most `timeout`.
  // True when nothing is left.
  bool Flush(std::chrono::milliseconds timeout);

  uint64_t Delivered() const;
  // Dropped from a full queue or refused by the collector.
  uint64_t Dropped() const;
  // The scheme, host and port of the URL: what logs may show of it.
  static std::string Origin(const std::string& url);

 private:
  explicit HttpCollector(CollectorOptions options);
  struct Worker;
  std::unique_ptr<Worker> worker;
};

}  // namespace Platform
