/*
 * Parses a recording's text into a Replay and refuses it at the first thing that does not fit.
 * Lines takes the stream apart into checked lines, Words splits one into words, and Reader goes
 * through identity, header and body in that order before it compares the parts with each other.
 * Every refusal is thrown as a Refusal from wherever it is found and caught in ReadReplay, which
 * empties the result and turns the refusal into a status and a message. The parsing code therefore
 * has no error returns to pass along.
 */
#include "engine/replay/ReplayReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/replay/ReplayFormat.h"

namespace Engine {

namespace F = ReplayFormat;
using L = ReplayLimits;

namespace {
using Status = ReplayReadResult::Status;

// Thrown, not returned. A line number is given only when the fault belongs to a line already
// passed, such as the 'end' line in CheckWhole.
struct Refusal {
  Status status;
  std::string message;
  size_t line = 0;  // 0: the line being read
};

[[noreturn]] void Refuse(const std::string& message, size_t line = 0) {
  throw Refusal{Status::Malformed, message, line};
}

// Whole lines of printable text, at most kLineLength bytes each; a "\r\n" ending is taken as
// "\n". The last line needs no newline.
class Lines {
 public:
  // Reads from the stream's buffer directly, so the stream's own state flags are neither consulted
  // nor set.
  explicit Lines(std::istream& in) : buf_(in.rdbuf()) { line_.reserve(L::kLineLength); }

  // At the end, the number moves on once more: what is missing is missing from the next line.
  bool Next() {
    line_.clear();
    ++number_;
    // Tested before any character is taken: a newline at the very end of the file does not produce
    // one more, empty line.
    if (buf_ == nullptr || buf_->sgetc() == std::char_traits<char>::eof()) return false;
    for (int c; (c = buf_->sbumpc()) != std::char_traits<char>::eof();) {
      if (c == '\n') break;
      // Only a '\r' directly before '\n' is dropped; a lone one falls to the next test and is
      // refused as unprintable.
      if (c == '\r' && buf_->sgetc() == '\n') continue;
      if (c < 0x20 || c > 0x7e) Refuse("a byte that is not printable text");
      // Tested before the character is added, so a line of exactly 256 characters passes and the
      // 257th is refused. This also bounds the memory a file without newlines can take.
      if (line_.size() == L::kLineLength) Refuse("longer than " + std::to_string(L::kLineLength) + " characters");
      line_.push_back(static_cast<char>(c));
    }
    return true;
  }
  const std::string& Text() const { return line_; }
  size_t Number() const { return number_; }

 private:
  std::streambuf* buf_;
  std::string line_;
  size_t number_ = 0;
};

// The words of a line, split at single spaces.
struct Words {
  // The longest entry, 'wheel', has 7 words. Version and scene lines are split here as well, so
  // their names can have at most 7 words.
  static constexpr size_t kMax = 8;
  // Views into the line given to the constructor. They end with the next Lines::Next, which
  // overwrites that text, so words needed later must be copied or converted first.
  std::array<std::string_view, kMax> at;
  size_t count = 0;

  explicit Words(std::string_view line) {
    if (line.empty()) Refuse("an empty line");
    size_t start = 0;
    while (true) {
      const size_t space = line.find(' ', start);
      const std::string_view word = line.substr(start, space == std::string_view::npos ? space : space - start);
      // A space at the start, at the end or after another space leaves an empty word between two
      // cuts, so this one test finds all three.
      if (word.empty()) Refuse("two spaces in a row, or a space at an end of the line");
      if (count == kMax) Refuse("too many words");
      at[count++] = word;
      if (space == std::string_view::npos) break;
      start = space + 1;
    }
  }
  void Expect(size_t n, const char* shape) const {
    if (count != n) Refuse(std::string("expected '") + shape + "'");
  }
};

// from_chars takes no leading space and no '+', and stops at the first character that does not
// belong. Comparing `end` with the end of the text is what refuses "12x". A value too large for
// long long comes back as an error in `ec`.
long long Integer(std::string_view text, long long lo, long long hi, const char* what) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    Refuse(std::string(what) + " is not a whole number: '" + std::string(text) + "'");
  if (v < lo || v > hi)
    Refuse(std::string(what) + " " + std::to_string(v) + " is out of range (" + std::to_string(lo) + " to " +
           std::to_string(hi) + ")");
  return v;
}

// Kept apart from Integer because a seed may use all 64 bits, beyond what long long holds. For an
// unsigned type from_chars does not accept a minus sign, so "-1" is refused rather than wrapped
// round.
uint64_t Unsigned(std::string_view text, const char* what) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    Refuse(std::string(what) + " is not a whole number from 0 to 2^64 - 1: '" + std::string(text) + "'");
  return v;
}

// from_chars also reads "inf" and "nan". The finite test is needed for the latter above all: a NaN
// compares false with everything and would slip past the limit below.
float Number(std::string_view text, float limit, const char* what) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    Refuse(std::string(what) + " is not a number: '" + std::string(text) + "'");
  if (std::fabs(v) > limit) Refuse(std::string(what) + " " + std::string(text) + " is out of range");
  return v;
}

// The length is tested first because from_chars would accept fewer digits. Capital digits are read
// too, though AppendHash writes small ones.
uint64_t Hash(std::string_view text) {
  if (text.size() != 16) Refuse("a state hash is sixteen hexadecimal digits");
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  if (ec != std::errc() || end != text.data() + text.size()) Refuse("a state hash is sixteen hexadecimal digits");
  return v;
}

bool Flag(std::string_view text) { return Integer(text, 0, 1, "the flag") == 1; }

// The rest of a line after its first word: a name of 1 to kTextField characters.
std::string Rest(const std::string& line, const char* what) {
  // Cuts at the first space only, so a name may contain spaces: "scene Level 2" gives "Level 2".
  const size_t space = line.find(' ');
  const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  if (rest.empty() || rest.size() > L::kTextField || rest.front() == ' ' || rest.back() == ' ')
    Refuse(std::string(what) + " needs a name of 1 to " + std::to_string(L::kTextField) + " characters");
  return rest;
}

// Serves one recording. It fills `out_` as it goes, so after a refusal the Replay is half filled
// until ReadReplay clears it.
class Reader {
 public:
  Reader(std::istream& in, const std::string& version, Replay& out) : lines_(in), version_(version), out_(out) {}

  // The order matters: ReadBody needs the clock kind from the header to judge 'time' lines, and
  // CheckWhole needs the end frame from the body.
  void Read() {
    ReadIdentity();
    ReadHeader();
    ReadBody();
    CheckWhole();
  }
  size_t LineNumber() const { return lines_.Number(); }

 private:
  bool NextLine() { return lines_.Next(); }
  void NeedLine(const char* what) {
    if (!NextLine()) Refuse(std::string("the recording ends before ") + what);
  }

  void ReadIdentity() {
    if (!NextLine()) Refuse("empty: not a Corvans replay");
    const Words magic(lines_.Text());
    if (magic.count != 2 || magic.at[0] != F::kMagic) Refuse("not a Corvans replay");
    const long long format = Integer(magic.at[1], 0, 1'000'000, "the format");
    // The format is compared before anything further is read, since the lines after it could mean
    // something else in another format. This is thrown directly, as Refuse would report it as
    // Malformed.
    if (format != F::kFormat)
      throw Refusal{Status::OtherVersion, "a replay of format " + std::to_string(format) + "; this build reads format " +
                                              std::to_string(F::kFormat)};
    NeedLine("its version");
    if (Words(lines_.Text()).at[0] != "version") Refuse("expected 'version V'");
    out_.header.version = Rest(lines_.Text(), "version");
    // An empty `version_` accepts a recording of any version.
    if (!version_.empty() && out_.header.version != version_)
      throw Refusal{Status::OtherVersion,
                    "recorded by Corvans " + out_.header.version + "; this is Corvans " + version_ + ", which cannot replay it"};
  }

  void ReadHeader() {
    ReplayHeader& h = out_.header;
    // One flag for each line that may appear once. 'file' has none, as it may repeat; 'scene' has
    // one but is not required at the end, because an empty scene has a meaning of its own.
    bool seed = false, screen = false, clock = false, wall = false, scene = false;
    auto once = [](bool& seen, const char* key) {
      if (seen) Refuse(std::string("a second '") + key + "' line");
      seen = true;
    };
    // Header lines may come in any order up to 'start'.
    while (true) {
      NeedLine("'start'");
      const Words w(lines_.Text());
      const std::string_view key = w.at[0];
      if (key == "start") {
        w.Expect(1, "start");
        break;
      }
      if (key == "seed") {
        w.Expect(2, "seed N");
        once(seed, "seed");
        h.seed = Unsigned(w.at[1], "the seed");
      } else if (key == "scene") {
        once(scene, "scene");
        h.scene = Rest(lines_.Text(), "scene");
      } else if (key == "screen") {
        w.Expect(3, "screen WIDTH HEIGHT");
        once(screen, "screen");
        h.screenWidth = static_cast<int>(Integer(w.at[1], 1, L::kScreen, "the width"));
        h.screenHeight = static_cast<int>(Integer(w.at[2], 1, L::kScreen, "the height"));
      } else if (key == "clock") {
        once(clock, "clock");
        ReadClock(w);
      } else if (key == "wall") {
        w.Expect(3, "wall MICROSECONDS OFFSET");
        once(wall, "wall");
        h.wallStartMicros = Integer(w.at[1], 0, 253'402'300'799'000'000LL, "the wall clock");
        h.utcOffsetSeconds = Integer(w.at[2], -L::kUtcOffsetSeconds, L::kUtcOffsetSeconds, "the offset from UTC");
      } else if (key == "file") {
        ReadFile(w);
      } else {
        Refuse("unknown header line '" + std::string(key) + "'");
      }
    }
    if (!seed || !screen || !clock || !wall) Refuse("the header needs its seed, screen, clock and wall lines");
  }

  // With a recorded clock framesPerSecond keeps its default and has no meaning; each frame's time
  // comes from the 'time' lines instead.
  void ReadClock(const Words& w) {
    ReplayHeader& h = out_.header;
    if (w.count == 2 && w.at[1] == "recorded") {
      h.clock = ReplayClockKind::Recorded;
      return;
    }
    if (w.count != 3 || w.at[1] != "fixed") Refuse("expected 'clock fixed FPS' or 'clock recorded'");
    h.clock = ReplayClockKind::Fixed;
    h.framesPerSecond = static_cast<int>(Integer(w.at[2], 1, 1000, "the frame rate"));
  }

  // The 'file' line gives a name and a size, and '+' lines with the bytes in base64 follow until
  // that size is reached. A size of 0 has no '+' lines at all.
  void ReadFile(const Words& w) {
    w.Expect(3, "file NAME BYTES");
    std::vector<ReplayDataFile>& files = out_.header.files;
    if (files.size() == L::kFiles) Refuse("more than " + std::to_string(L::kFiles) + " data files");
    ReplayDataFile file;
    file.name = std::string(w.at[1]);
    if (!F::IsPlainFileName(file.name)) Refuse("'" + file.name + "' is not a plain file name");
    for (const ReplayDataFile& other : files)
      if (other.name == file.name) Refuse("a second data file '" + file.name + "'");
    // Converted before the loop below reads further lines, which would invalidate the words in
    // `w`.
    const auto size = static_cast<size_t>(Integer(w.at[2], 0, L::kFileBytes, "the file's size"));
    allFileBytes_ += size;
    // Both limits are tested before memory is reserved for the size the line claims. Eight files
    // of 1 MiB just fit; a ninth may only be empty.
    if (allFileBytes_ > L::kAllFileBytes) Refuse("the data files are larger than the limit together");
    file.bytes.reserve(size);
    while (file.bytes.size() < size) {
      NeedLine("the end of a data file");
      const std::string& text = lines_.Text();
      if (text.size() < 3 || text.compare(0, 2, "+ ") != 0 || text.size() - 2 > F::kBase64Line)
        Refuse("expected '+ BASE64' (at most " + std::to_string(F::kBase64Line) + " characters) in data file '" +
               file.name + "'");
      // Only the last line of a file may be short or padded, which gives each file's bytes one way
      // to be split. A full line of 76 characters holds 57 bytes, so a file of 100 bytes is one
      // full line and one of 60 characters for the other 43. Had the short line come first, the
      // next one would be refused here.
      const bool wasShort = lastShort_;
      if (wasShort || !F::DecodeBase64(std::string_view(text).substr(2), file.bytes))
        Refuse("bad base64 in data file '" + file.name + "'");
      lastShort_ = text.back() == '=' || text.size() - 2 < F::kBase64Line;
    }
    // The loop stops at or past the size: a file declared as 56 bytes whose line decodes to 57 is
    // caught here.
    if (file.bytes.size() != size) Refuse("data file '" + file.name + "' is longer than it says");
    // The flag is shared by all files, so it is cleared or the next file's first line would be
    // refused.
    lastShort_ = false;
    files.push_back(std::move(file));
  }

  // Running out of lines without an 'end' is not an error: endFrame stays -1, which marks a
  // recording that was cut short.
  void ReadBody() {
    while (NextLine()) {
      const Words w(lines_.Text());
      if (w.at[0] == "end") {
        // Kept because looking for a following line moves the line number on, while CheckWhole
        // reports its faults at 'end'.
        endLine_ = lines_.Number();
        w.Expect(3, "end FRAMES HASH");
        out_.endFrame = Integer(w.at[1], 0, L::kFrames, "the end frame");
        out_.endHash = Hash(w.at[2]);
        if (NextLine()) Refuse("lines after 'end'");
        return;
      }
      // ReadEntry looks at the second word without testing the count.
      if (w.count < 2) Refuse("expected 'FRAME EVENT ...'");
      const long long frame = Integer(w.at[0], 1, L::kFrames, "the frame");
      ReadEntry(frame, w);
    }
  }

  void ReadEntry(long long frame, const Words& w) {
    const std::string_view word = w.at[1];
    if (word == "check") {
      w.Expect(3, "FRAME check HASH");
      // Checks keep an order of their own and do not touch lastFrame_, so a check of frame 5 may
      // stand after events of frame 6. Two checks of the same frame are refused.
      if (!out_.checks.empty() && frame <= out_.checks.back().frame) Refuse("checks must go forward");
      out_.checks.push_back({frame, Hash(w.at[2])});
      return;
    }
    // Equal frames are fine, as one frame can have several events. InputPlayer relies on this
    // order: it stops at the first event of a later frame.
    if (frame < lastFrame_) Refuse("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame_));
    lastFrame_ = frame;
    if (word == "time") {
      ReadTime(frame, w);
      return;
    }
    if (out_.events.size() == L::kEvents) Refuse("more than " + std::to_string(L::kEvents) + " events");
    out_.events.push_back({frame, ReadEvent(w)});
  }

  void ReadTime(long long frame, const Words& w) {
    w.Expect(3, "FRAME time MICROSECONDS");
    std::vector<int64_t>& times = out_.frameMicros;
    if (out_.header.clock != ReplayClockKind::Recorded) Refuse("a clock reading in a fixed-clock recording");
    // Readings must come without a gap or a repeat, because frameMicros stores no frame numbers:
    // index k stands for frame k + 1. With two readings held, only frame 3 is accepted.
    if (frame != static_cast<long long>(times.size()) + 1)
      Refuse("the clock of frame " + std::to_string(frame) + " where frame " + std::to_string(times.size() + 1) +
             "'s was due");
    const int64_t micros = Integer(w.at[2], 0, L::kClockMicros, "the clock");
    // Equal readings pass, since two frames may round to the same microsecond.
    if (!times.empty() && micros < times.back()) Refuse("the clock goes back");
    times.push_back(micros);
  }

  // Turns the words after the frame number into one event. The three lambdas cover words that
  // share a shape; each checks the word count before it touches the arguments.
  static DeviceEvent ReadEvent(const Words& w) {
    const std::string_view word = w.at[1];
    auto pointer = [&](InputEventType type) {
      w.Expect(5, "FRAME down|move|up ID X Y");
      InputEvent e{type, static_cast<int>(Integer(w.at[2], -1, L::kPointerId, "the pointer"))};
      e.value = {Number(w.at[3], L::kPosition, "x"), Number(w.at[4], L::kPosition, "y")};
      return DeviceEvent::Of(e);
    };
    auto key = [&](InputEventType type) {
      w.Expect(3, "FRAME key-down|key-up KEY");
      const KeyCode k = KeyFromName(w.at[2]);
      if (k == KeyCode::None) Refuse("no key '" + std::string(w.at[2]) + "'");
      return DeviceEvent::Of({type, 0, k});
    };
    // The event passed in only brings its type; its `on` value is replaced by the one read.
    auto flag = [&](DeviceEvent e) {
      w.Expect(3, "FRAME focus|pause 0|1");
      e.on = Flag(w.at[2]);
      return e;
    };
    if (word == "down") return pointer(InputEventType::PointerDown);
    if (word == "move") return pointer(InputEventType::PointerMove);
    if (word == "up") return pointer(InputEventType::PointerUp);
    if (word == "key-down") return key(InputEventType::KeyDown);
    if (word == "key-up") return key(InputEventType::KeyUp);
    if (word == "axes") {
      w.Expect(4, "FRAME axes X Y");
      InputEvent e{InputEventType::Axes};
      e.value = {Number(w.at[2], L::kPosition, "x"), Number(w.at[3], L::kPosition, "y")};
      return DeviceEvent::Of(e);
    }
    if (word == "wheel") {
      // Position and notches have separate limits, and the pointer may be -1 for the mouse.
      w.Expect(7, "FRAME wheel ID X Y NOTCHES_X NOTCHES_Y");
      InputEvent e{InputEventType::Scroll, static_cast<int>(Integer(w.at[2], -1, L::kPointerId, "the pointer"))};
      e.value = {Number(w.at[3], L::kPosition, "x"), Number(w.at[4], L::kPosition, "y")};
      e.scroll = {Number(w.at[5], L::kScroll, "the notches"), Number(w.at[6], L::kScroll, "the notches")};
      return DeviceEvent::Of(e);
    }
    if (word == "screen") {
      w.Expect(4, "FRAME screen WIDTH HEIGHT");
      return DeviceEvent::ScreenSize(static_cast<int>(Integer(w.at[2], 1, L::kScreen, "the width")),
                                     static_cast<int>(Integer(w.at[3], 1, L::kScreen, "the height")));
    }
    if (word == "focus") return flag(DeviceEvent::Focus(false));
    if (word == "pause") return flag(DeviceEvent::Pause(false));
    if (word == "quit") {
      w.Expect(2, "FRAME quit");
      return DeviceEvent::Quit();
    }
    // Refuse does not return, so no event has to be made up for an unknown word.
    Refuse("unknown event '" + std::string(word) + "'");
  }

  // What only the whole recording can show.
  void CheckWhole() {
    // Without an end there is nothing to compare the counts and frames with.
    if (!out_.Ended()) return;
    const long long end = out_.endFrame;
    // Each frame that ran needs its reading, so 99 readings for an end at frame 100 are refused.
    // One reading too many passes here; the test on lastFrame_ below, which counts 'time' lines
    // too, stops anything past end + 1.
    if (out_.header.clock == ReplayClockKind::Recorded && static_cast<long long>(out_.frameMicros.size()) < end)
      Refuse("it ran " + std::to_string(end) + " frames but kept the clock of " +
                 std::to_string(out_.frameMicros.size()) + " only",
             endLine_);
    // An event may belong to the frame after the last: it came in while the last one ran.
    if (lastFrame_ > end + 1) Refuse("events after the end frame " + std::to_string(end), endLine_);
    // A check is taken after its frame has run, so unlike events it gets no extra frame. It needs
    // its own test because lastFrame_ leaves checks out.
    if (!out_.checks.empty() && out_.checks.back().frame > end) Refuse("a check after the end frame", endLine_);
  }

  Lines lines_;
  // A reference to the caller's string, which must outlive the reader; ReadReplay keeps both
  // within one call.
  const std::string& version_;
  Replay& out_;
  // The frame of the latest event or 'time' line.
  long long lastFrame_ = 0;
  size_t allFileBytes_ = 0;
  size_t endLine_ = 0;
  bool lastShort_ = false;
};
}  // namespace

// Events and checks are both in frame order, so the last of each is its highest. With a fixed
// clock, events up to frame 40 and a check at frame 60 give 60; a recording cut short with none of
// either gives 0.
long long Replay::Frames() const {
  if (Ended()) return endFrame;
  if (header.clock == ReplayClockKind::Recorded) return static_cast<long long>(frameMicros.size());
  long long last = events.empty() ? 0 : events.back().frame;
  if (!checks.empty()) last = std::max(last, checks.back().frame);
  return last;
}

// `out` is emptied before reading and again after a refusal, so the caller gets a whole recording
// or an empty one, with nothing left from an earlier use. Only Refusal is caught; other
// exceptions, such as a failed allocation, pass through to the caller.
ReplayReadResult ReadReplay(std::istream& in, const std::string& version, Replay& out) {
  out = Replay{};
  Reader reader(in, version, out);
  try {
    reader.Read();
  } catch (const Refusal& r) {
    out = Replay{};
    // The line number is left out here: the file is not at fault at a certain place, it belongs to
    // another build.
    if (r.status == Status::OtherVersion) return {r.status, r.message};
    return {r.status, "line " + std::to_string(r.line != 0 ? r.line : reader.LineNumber()) + ": " + r.message};
  }
  return {};
}

ReplayReadResult ReadReplayFile(const std::string& path, const std::string& version, Replay& out) {
  // Binary mode keeps the bytes as they are on every platform, so "\r\n" is handled in Lines
  // alone.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {Status::CannotOpen, "cannot open '" + path + "'"};
  return ReadReplay(in, version, out);
}

}  // namespace Engine
