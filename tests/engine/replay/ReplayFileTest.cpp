/*
 * Pins the replay format from both sides: one recording is written to disk and read back, and
 * hand-written texts are given straight to the reader. The round trip goes through ReplayWriter
 * and ReadReplayFile, the bad and foreign texts through Read, which parses a string in memory.
 * Most body cases are appended to kHead, whose seven lines put the first body line at 8. Error
 * texts are compared as well as statuses, so a change of wording or of line counting in the reader
 * shows up here.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {
// The default version equals the one in kHead and in the headers of the malformed cases, so a
// version mismatch cannot hide the error a case is about.
ReplayReadResult Read(const std::string& text, Replay& out, const std::string& version = "1.31.0") {
  std::istringstream in(text);
  return ReadReplay(in, version, out);
}

// A header every body case below is added to.
const char* kHead =
    "corvans-replay 1\nversion 1.31.0\nseed 7\nscreen 1280 720\nclock recorded\nwall 1798165167047000 3600\nstart\n";

// The initialiser stops at the position, so the scroll keeps its default; a wheel event has to be
// built by hand, as the round trip does.
InputEvent PointerEvent(InputEventType type, int id, float x, float y) { return {type, id, KeyCode::None, {x, y}}; }
}  // namespace

// What the writer writes, the reader reads back exactly: the header with data files of any
// bytes and size, every kind of event with floats that need all their digits, each frame's
// clock, the checkpoints and the end.
TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
  TestSupport::TempDir dir;
  const std::string path = (dir.Path() / "run.replay").string();
  ReplayHeader h;
  h.version = "1.31.0";
  // The largest 64-bit value, 2^64 - 1: reading it through a signed or floating-point type would
  // change it.
  h.seed = 18446744073709551615ull;
  h.scene = "Campaign 01";
  h.screenWidth = 540;
  h.screenHeight = 1170;
  h.clock = ReplayClockKind::Recorded;
  // The last three digits are not zero, so a start time rounded to milliseconds would not come
  // back equal.
  h.wallStartMicros = 1798165167047123;
  h.utcOffsetSeconds = -5 * 3600;
  std::string allBytes;
  // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
  // The bytes include zero, line feed and values above 127, none of which could stand in a text
  // line unencoded.
  for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
  // The sizes 2, 0, 1 and 512 cover the ways base64 can end: 2 bytes need one padding sign, 1 byte
  // needs two, and an empty file has no data at all. The 512 bytes become 684 characters, more
  // than the 256 that the long-line case below allows.
  h.files = {{"prefs.json", "{}"}, {"empty", ""}, {"one", "x"}, {"binary.bin", allBytes + allBytes}};

  InputEvent wheel{InputEventType::Scroll, -1, KeyCode::None, {10.5f, 700.25f}, {0, -2}};
  // Frames never decrease along the list, because the reader refuses a frame that comes after a
  // later one. A third as a float needs nine significant digits to survive as decimal text.
  const std::vector<ReplayEvent> events = {
      {1, DeviceEvent::ScreenSize(540, 1170)},
      {1, DeviceEvent::Of(PointerEvent(InputEventType::PointerDown, -1, 0.1f, 1.0f / 3.0f))},
      {2, DeviceEvent::Of(PointerEvent(InputEventType::PointerMove, 3, -12.75f, 1e5f))},
      {2, DeviceEvent::Of(PointerEvent(InputEventType::PointerUp, 3, 640.5f, 359.5f))},
      {2, DeviceEvent::Of({InputEventType::KeyDown, 0, KeyCode::Escape})},
      {3, DeviceEvent::Of({InputEventType::KeyUp, 0, KeyCode::Alpha7})},
      {3, DeviceEvent::Of({InputEventType::Axes, 0, KeyCode::None, {0.70710677f, -0.70710677f}})},
      {3, DeviceEvent::Of(wheel)},
      {3, DeviceEvent::Focus(false)},
      {3, DeviceEvent::Pause(true)},
      {4, DeviceEvent::Quit()},
  };
  {
    // The writer lives in its own block, so it is gone before the file is opened for reading.
    ReplayWriter w(path);
    ASSERT_FALSE(w.Failed()) << w.Error();
    w.Begin(h);
    // Calls follow the order of the lines in the file: clocks are due frame by frame from 1, and
    // events may not fall behind a frame already reached.
    w.FrameTime(1, 0);
    for (size_t i = 0; i < 2; ++i) w.OnDeviceEvent(events[i].frame, events[i].event);
    w.FrameTime(2, 16667);
    for (size_t i = 2; i < 5; ++i) w.OnDeviceEvent(events[i].frame, events[i].event);
    // This hash starts with a zero digit, so it must be written padded: the reader takes sixteen
    // hexadecimal digits and nothing shorter.
    w.Check(2, 0x0123456789abcdefull);
    w.FrameTime(3, 16667);
    // The last of these, the quit, carries frame 4 although the recording ends at frame 3. An
    // event for the frame right after the end is accepted; the malformed cases show frame 5
    // refused after an end at 1.
    for (size_t i = 5; i < events.size(); ++i) w.OnDeviceEvent(events[i].frame, events[i].event);
    w.End(3, 0xfedcba9876543210ull);
    ASSERT_TRUE(w.Flush());
  }
  Replay r;
  ReplayReadResult result = ReadReplayFile(path, "1.31.0", r);
  ASSERT_TRUE(result.Ok()) << result.error << "\n" << dir.Read("run.replay");
  EXPECT_EQ(r.header.version, h.version);
  EXPECT_EQ(r.header.seed, h.seed);
  EXPECT_EQ(r.header.scene, h.scene);
  EXPECT_EQ(r.header.screenWidth, 540);
  EXPECT_EQ(r.header.screenHeight, 1170);
  EXPECT_EQ(r.header.clock, ReplayClockKind::Recorded);
  EXPECT_EQ(r.header.wallStartMicros, h.wallStartMicros);
  EXPECT_EQ(r.header.utcOffsetSeconds, h.utcOffsetSeconds);
  // The count is asserted, not just expected, because the loop below indexes the read files by the
  // number of written ones.
  ASSERT_EQ(r.header.files.size(), h.files.size());
  for (size_t i = 0; i < h.files.size(); ++i) {
    EXPECT_EQ(r.header.files[i].name, h.files[i].name);
    EXPECT_EQ(r.header.files[i].bytes, h.files[i].bytes) << h.files[i].name;
  }
  ASSERT_EQ(r.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const DeviceEvent &a = r.events[i].event, &b = events[i].event;
    EXPECT_EQ(r.events[i].frame, events[i].frame) << i;
    EXPECT_EQ(a.type, b.type) << i;
    EXPECT_EQ(a.input.type, b.input.type) << i;
    EXPECT_EQ(a.input.pointerId, b.input.pointerId) << i;
    EXPECT_EQ(a.input.key, b.input.key) << i;
    EXPECT_EQ(a.input.value, b.input.value) << i << ": every bit of the floats";
    EXPECT_EQ(a.input.scroll, b.input.scroll) << i;
    EXPECT_EQ(a.width, b.width) << i;
    EXPECT_EQ(a.height, b.height) << i;
    EXPECT_EQ(a.on, b.on) << i;
  }
  EXPECT_EQ(r.frameMicros, (std::vector<int64_t>{0, 16667, 16667}));
  ASSERT_EQ(r.checks.size(), 1u);
  EXPECT_EQ(r.checks[0].hash, 0x0123456789abcdefull);
  EXPECT_EQ(r.endFrame, 3);
  EXPECT_EQ(r.endHash, 0xfedcba9876543210ull);
  EXPECT_EQ(r.Frames(), 3);
}

// A recording is outside input: anything but what the format allows is refused with the line
// it is on, and nothing of it is kept.
TEST(ReplayFile, MalformedRecordingsAreRefusedWithTheirLine) {
  const std::string head = kHead;
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "line 1: empty: not a Corvans replay"},
      {"PK\x03\x04 zip", "line 1: a byte that is not printable text"},
      {"hello world\n", "line 1: not a Corvans replay"},
      {"corvans-replay 1\nseed 7\n", "line 2: expected 'version V'"},
      {"corvans-replay 1\nversion 1.31.0\nseed 7\n", "line 4: the recording ends before 'start'"},
      {"corvans-replay 1\nversion 1.31.0\nseed 7\nseed 8\n", "line 4: a second 'seed' line"},
      {"corvans-replay 1\nversion 1.31.0\nseed -1\n", "line 3: the seed is not a whole number"},
      {"corvans-replay 1\nversion 1.31.0\nscreen 0 720\n", "line 3: the width 0 is out of range"},
      {"corvans-replay 1\nversion 1.31.0\nclock sometimes\n", "line 3: expected 'clock fixed FPS' or 'clock recorded'"},
      {"corvans-replay 1\nversion 1.31.0\nmood happy\n", "line 3: unknown header line 'mood'"},
      {"corvans-replay 1\nversion 1.31.0\nseed 1\nstart\n", "line 4: the header needs its seed, screen, clock and wall"},
      {"corvans-replay 1\nversion 1.31.0\nfile ../save.json 2\n+ e30=\n", "line 3: '../save.json' is not a plain file name"},
      {"corvans-replay 1\nversion 1.31.0\nfile a 9999999\n", "line 3: the file's size 9999999 is out of range"},
      {"corvans-replay 1\nversion 1.31.0\nfile a 2\n+ e3*=\n", "line 4: bad base64 in data file 'a'"},
      {"corvans-replay 1\nversion 1.31.0\nfile a 2\n+ e30AAA==\n", "line 4: data file 'a' is longer than it says"},
      {"corvans-replay 1\nversion 1.31.0\nfile a 2\nfile a 2\n", "line 4: expected '+ BASE64'"},
      {head + std::string(300, '1') + "\n", "line 8: longer than 256 characters"},
      {head + "1 time 0\n1  down -1 2 3\n", "line 9: two spaces in a row"},
      {head + "1 time 0\n0 down -1 2 3\n", "line 9: the frame 0 is out of range"},
      {head + "1 time 0\n1 down -1 2\n", "line 9: expected 'FRAME down|move|up ID X Y'"},
      {head + "1 time 0\n1 down -1 nan 3\n", "line 9: x is not a number: 'nan'"},
      {head + "1 time 0\n1 down -1 inf 3\n", "line 9: x is not a number: 'inf'"},
      {head + "1 time 0\n1 down -1 1e30 3\n", "line 9: x 1e30 is out of range"},
      {head + "1 time 0\n1 down 99999 1 3\n", "line 9: the pointer 99999 is out of range"},
      {head + "1 time 0\n1 key-down Hyper\n", "line 9: no key 'Hyper'"},
      {head + "1 time 0\n1 focus 2\n", "line 9: the flag 2 is out of range"},
      {head + "1 time 0\n1 teleport 5 5\n", "line 9: unknown event 'teleport'"},
      {head + "1 time 0\n2 time 5\n2 down -1 1 1\n1 up -1 1 1\n", "line 11: frame 1 comes after frame 2"},
      {head + "2 time 0\n", "line 8: the clock of frame 2 where frame 1's was due"},
      {head + "1 time 50\n2 time 40\n", "line 9: the clock goes back"},
      {head + "1 time 0\n1 check 12ab\n", "line 9: a state hash is sixteen hexadecimal digits"},
      {head + "1 time 0\nend 1 0123456789abcdef\n1 up -1 1 1\n", "line 10: lines after 'end'"},
      {head + "1 time 0\nend 2 0123456789abcdef\n", "line 9: it ran 2 frames but kept the clock of 1 only"},
      {head + "1 time 0\n5 down -1 1 1\nend 1 0123456789abcdef\n", "line 10: events after the end frame 1"},
      {"corvans-replay 1\nversion 1.31.0\nseed 7\nscreen 1 1\nclock fixed 60\nwall 0 0\nstart\n1 time 0\n",
       "line 8: a clock reading in a fixed-clock recording"},
  };
  for (const Case& c : cases) {
    Replay r;
    // A marker the reader has to overwrite: finding -1 afterwards proves that a refused text
    // resets the caller's replay rather than leaving it as it was.
    r.endFrame = 99;
    ReplayReadResult result = Read(c.text, r);
    EXPECT_EQ(result.status, ReplayReadResult::Status::Malformed) << c.error;
    // rfind with position 0 can match only at the very start, so this is a prefix test: a message
    // may go on after the expected words.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << "got: " << result.error << "\nwanted: " << c.error;
    EXPECT_EQ(r.endFrame, -1) << "nothing kept: " << c.error;
  }
}

// Another version, or another format, is said as such before anything else of the file is
// read; a recording cut short (its run crashed) is still a recording, up to where it stops.
TEST(ReplayFile, OtherVersionsAreToldApartAndACutShortRecordingEndsWhereItStops) {
  Replay r;
  ReplayReadResult other = Read("corvans-replay 1\nversion 1.30.2\nthis is not read\n", r);
  EXPECT_EQ(other.status, ReplayReadResult::Status::OtherVersion);
  EXPECT_EQ(other.error, "recorded by Corvans 1.30.2; this is Corvans 1.31.0, which cannot replay it");
  ReplayReadResult format = Read("corvans-replay 2\nanything\n", r);
  EXPECT_EQ(format.status, ReplayReadResult::Status::OtherVersion);
  EXPECT_EQ(format.error, "a replay of format 2; this build reads format 1");

  // Two tolerances are packed in: one line ends in a carriage return and line feed, and the last
  // has no line end at all. Both events, the one on the unfinished last line included, are counted
  // below.
  ReplayReadResult cut = Read(std::string(kHead) + "1 time 0\n2 time 17000\r\n2 down -1 5 5\n3 time 34000\n3 up -1 5 5", r);
  ASSERT_TRUE(cut.Ok()) << cut.error;
  // Without an 'end' line there is no end frame to report, so the frame count has to come from the
  // three clock readings.
  EXPECT_FALSE(r.Ended());
  EXPECT_EQ(r.Frames(), 3) << "the last frame whose clock it kept";
  EXPECT_EQ(r.events.size(), 2u);
  EXPECT_EQ(ReadReplayFile("/nonexistent/run.replay", "", r).status, ReplayReadResult::Status::CannotOpen);
}
