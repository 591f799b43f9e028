/*
 * Turns a run into lines of text, gathered in one buffer and written to a file descriptor. Begin
 * puts down the header and closes it with "start"; device events, frame times and checks follow as
 * lines that open with their frame number, and End adds the last line. Nothing here checks that
 * order, so the caller must keep it. The first failure, of the open or of a write, stays in
 * error_, and from then on buffered text is dropped.
 */
#include "engine/replay/ReplayWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/input/KeyCode.h"
#include "engine/replay/ReplayFormat.h"

namespace Engine {

namespace F = ReplayFormat;

namespace {
constexpr size_t kBufferBytes = 64 * 1024;
}  // namespace

ReplayWriter::ReplayWriter(const std::string& path) : path_(path) {
  buffer_.reserve(kBufferBytes);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) error_ = "cannot write '" + path + "': " + std::strerror(errno);
}

ReplayWriter::~ReplayWriter() {
  // Text still buffered goes out before the descriptor closes. The result is lost here, so an
  // owner that must know of a failure calls Flush itself first.
  Flush();
  if (fd_ >= 0) ::close(fd_);
}

void ReplayWriter::Begin(const ReplayHeader& h) {
  buffer_ += F::kMagic;
  buffer_ += ' ';
  F::AppendInt(buffer_, F::kFormat);
  buffer_ += "\nversion " + h.version + "\nseed " + std::to_string(h.seed) + "\n";
  if (!h.scene.empty()) buffer_ += "scene " + h.scene + "\n";
  buffer_ += "screen " + std::to_string(h.screenWidth) + " " + std::to_string(h.screenHeight) + "\n";
  if (h.clock == ReplayClockKind::Fixed)
    buffer_ += "clock fixed " + std::to_string(h.framesPerSecond) + "\n";
  else
    buffer_ += "clock recorded\n";
  buffer_ += "wall " + std::to_string(h.wallStartMicros) + " " + std::to_string(h.utcOffsetSeconds) + "\n";
  // The size on the "file" line counts the bytes before encoding, not the base64 text. That text
  // is cut into lines marked "+ ", and the last may be shorter because append stops at the end of
  // the string.
  for (const ReplayDataFile& file : h.files) {
    buffer_ += "file " + file.name + " " + std::to_string(file.bytes.size()) + "\n";
    std::string encoded;
    F::AppendBase64(encoded, file.bytes);
    for (size_t at = 0; at < encoded.size(); at += F::kBase64Line) {
      buffer_ += "+ ";
      buffer_.append(encoded, at, F::kBase64Line);
      buffer_ += '\n';
    }
  }
  buffer_ += "start\n";
  Flush();
}

void ReplayWriter::Line(long long frame, const char* word) {
  F::AppendInt(buffer_, frame);
  buffer_ += ' ';
  buffer_ += word;
}

void ReplayWriter::EndLine() {
  buffer_ += '\n';
  // Flushing only between lines keeps each batch whole. The threshold is half of the 65536 bytes
  // reserved, so the next line can grow into the other half without a reallocation.
  if (buffer_.size() > kBufferBytes / 2) Flush();
}

void ReplayWriter::OnDeviceEvent(long long frame, const DeviceEvent& e) {
  Line(frame, F::EventWord(e));
  auto number = [this](float v) {
    buffer_ += ' ';
    F::AppendFloat(buffer_, v);
  };
  auto integer = [this](long long v) {
    buffer_ += ' ';
    F::AppendInt(buffer_, v);
  };
  switch (e.type) {
    case DeviceEventType::ScreenSize:
      integer(e.width);
      integer(e.height);
      break;
    case DeviceEventType::Focus:
    case DeviceEventType::Pause:
      integer(e.on ? 1 : 0);
      break;
    case DeviceEventType::Quit:
      break;
    case DeviceEventType::Input:
      switch (e.input.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
          buffer_ += ' ';
          buffer_ += KeyName(e.input.key);
          break;
        case InputEventType::Axes:
          number(e.input.value.x);
          number(e.input.value.y);
          break;
        case InputEventType::Scroll:
          integer(e.input.pointerId);
          number(e.input.value.x);
          number(e.input.value.y);
          number(e.input.scroll.x);
          number(e.input.scroll.y);
          break;
        default:  // pointers
          integer(e.input.pointerId);
          number(e.input.value.x);
          number(e.input.value.y);
          break;
      }
      break;
  }
  EndLine();
}

void ReplayWriter::FrameTime(long long frame, int64_t micros) {
  Line(frame, "time ");
  F::AppendInt(buffer_, micros);
  EndLine();
}

void ReplayWriter::Check(long long frame, uint64_t hash) {
  Line(frame, "check ");
  F::AppendHash(buffer_, hash);
  EndLine();
}

void ReplayWriter::End(long long frames, uint64_t hash) {
  buffer_ += "end ";
  F::AppendInt(buffer_, frames);
  buffer_ += ' ';
  F::AppendHash(buffer_, hash);
  buffer_ += '\n';
}

bool ReplayWriter::Flush() {
  if (fd_ < 0) {
    buffer_.clear();
    return false;
  }
  size_t at = 0;
  // A write may take only part: if 600 of 1000 bytes are accepted, the next turn offers the 400
  // from offset 600. An interrupted call is retried; any other failure sets error_, which ends
  // this loop and keeps later ones from starting.
  while (at < buffer_.size() && error_.empty()) {
    const ssize_t n = ::write(fd_, buffer_.data() + at, buffer_.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error_ = "cannot write '" + path_ + "': " + std::strerror(errno);
    else
      at += static_cast<size_t>(n);
  }
  buffer_.clear();
  return error_.empty();
}

}  // namespace Engine
