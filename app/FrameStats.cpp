/*
 * Sorts frame times into a histogram of fixed size and finds percentiles by counting up from the
 * shortest. Percentiles are therefore bucket middles, while the maximum is exact. The frame rate
 * stays 0 until SetElapsed is called.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Corvans::App {

FrameStats::FrameStats() : buckets_(kFineBuckets + kCoarseBuckets, 0) {}

int FrameStats::Bucket(double ms) {
  // Written this way round so that NaN also lands in bucket 0.
  if (!(ms > 0)) return 0;
  if (ms < 100) return static_cast<int>(ms * 100);
  // 250.7 ms goes to bucket 10000 + 150, whose middle is 250.5; longer times than the range share
  // the last bucket.
  return std::min(kFineBuckets + static_cast<int>(ms - 100), kFineBuckets + kCoarseBuckets - 1);
}

double FrameStats::BucketMiddle(int b) {
  if (b < kFineBuckets) return (b + 0.5) / 100.0;
  return 100 + (b - kFineBuckets) + 0.5;
}

void FrameStats::Add(double ms) {
  ++buckets_[static_cast<size_t>(Bucket(ms))];
  ++count_;
  max_ = std::max(max_, ms);
}

double FrameStats::Percentile(double q) const {
  if (count_ == 0) return 0;
  // The rank of the sample, as a sorted list would have it at index q * (n - 1).
  const long long rank =
      static_cast<long long>(std::floor(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_ - 1)));
  long long seen = 0;
  for (size_t b = 0; b < buckets_.size(); ++b) {
    seen += buckets_[b];
    // The cap keeps a middle from exceeding the longest frame: a single 5.001 ms sample has the
    // middle 5.005.
    if (seen > rank) return std::min(BucketMiddle(static_cast<int>(b)), max_);
  }
  return max_;
}

std::string FrameStats::Line() const {
  char line[200];
  std::snprintf(line, sizeof line,
                "stats: frames %lld, %.1f fps, frame time median %.3f ms, p99 %.3f ms, max %.3f ms", count_,
                FramesPerSecond(), Percentile(0.5), Percentile(0.99), max_);
  return line;
}

}  // namespace Corvans::App
