#pragma once
// Frame times of a run, for `--stats`: the median and the 99th percentile from a fixed
// histogram (10 µs steps up to 100 ms, 1 ms steps up to 10 s), so recording a frame never
// allocates however long the game runs.
#include <cstdint>
#include <string>
#include <vector>

namespace Corvans::App {

class FrameStats {
 public:
  FrameStats();

  void Add(double milliseconds);
  // The wall-clock time the frames took, pauses between them included (frames per second).
  void SetElapsed(double seconds) { elapsed_ = seconds; }

  long long Count() const { return count_; }
  double Percentile(double q) const;  // q in [0, 1]; 0 without frames
  double Max() const { return max_; }
  double FramesPerSecond() const { return elapsed_ > 0 ? static_cast<double>(count_) / elapsed_ : 0.0; }
  // "stats: frames N, F fps, frame time median M ms, p99 P ms, max X ms"
  std::string Line() const;

 private:
  static constexpr int kFineBuckets = 10000;   // 10 µs each
  static constexpr int kCoarseBuckets = 9900;  // 1 ms each, from 100 ms
  static int Bucket(double ms);
  static double BucketMiddle(int bucket);

  std::vector<uint32_t> buckets_;
  long long count_ = 0;
  double max_ = 0;
  double elapsed_ = 0;
};

}  // namespace Corvans::App
