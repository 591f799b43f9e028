#include <gtest/gtest.h>

#include "app/FrameStats.h"

using Corvans::App::FrameStats;

// Percentiles as a sorted list of the frame times gives them (to the histogram's 10 µs), for
// short frames and for the long ones of a stall; nothing recorded reads as zero.
TEST(FrameStats, MedianAndTailOfTheFrameTimes) {
  FrameStats empty;
  EXPECT_EQ(empty.Percentile(0.5), 0);
  EXPECT_EQ(empty.FramesPerSecond(), 0);

  FrameStats s;
  for (int i = 1; i <= 100; ++i)
    s.Add(i * 0.5);  // 0.5 .. 50 ms
  EXPECT_NEAR(s.Percentile(0.5), 25, 0.01);
  EXPECT_NEAR(s.Percentile(0.99), 49.5, 0.01);
  EXPECT_NEAR(s.Percentile(1), 50, 0.01);
  EXPECT_NEAR(s.Percentile(0), 0.5, 0.01);

  FrameStats stall;
  for (int i = 0; i < 98; ++i)
    stall.Add(16.25);
  stall.Add(420.2);
  stall.Add(20000);  // beyond the histogram: counted in its last step, the maximum exact
  EXPECT_NEAR(stall.Percentile(0.5), 16.25, 0.01);
  EXPECT_NEAR(stall.Percentile(0.99), 420.5, 0.5) << "long frames in 1 ms steps";
  EXPECT_EQ(stall.Max(), 20000);
  stall.SetElapsed(2.0);
  EXPECT_EQ(stall.FramesPerSecond(), 50);
  EXPECT_EQ(stall.Line(),
            "stats: frames 100, 50.0 fps, frame time median 16.255 ms, p99 420.500 ms, max 20000.000 ms");
}
