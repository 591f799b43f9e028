/*
 * Converts between RIFF/WAVE bytes and interleaved float samples. Decode walks the chunks in file
 * order, has ReadFormat check the format chunk, and at the first data chunk turns each sample into
 * a float through Sample and stops. Sample relies on a checked Format, so a data chunk that comes
 * first is an error. Encode16 goes the other way, writing a 44-byte header and then 16-bit
 * samples. Numbers are assembled and split byte by byte, lowest first, so the host's byte order
 * does not matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 768000;

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
bool Tag(const uint8_t* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

struct Format {
  uint16_t code = 0;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  int blockAlign = 0;
};

// Fills `f` and checks it as a whole. Once this returns true, channels and bits are nonzero and
// blockAlign is their product in bytes, which Decode needs for its division and its stepping.
bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return false;
  }
  f.code = U16(p);
  f.channels = U16(p + 2);
  // The rate is capped one above the limit before the cast, so a huge unsigned value cannot turn
  // negative as an int and still fails the range check below. The error text reads the raw value
  // again.
  f.frequency = static_cast<int>(std::min<uint32_t>(U32(p + 4), kMaxFrequency + 1));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.code == kFormatExtensible) {
    if (size < 40) {
      error = "the extensible format chunk is too short";
      return false;
    }
    f.code = U16(p + 24);  // the first bytes of the sub-format GUID
  }
  if (f.code != kFormatPcm && f.code != kFormatFloat) {
    error = "format " + std::to_string(f.code) + " is not supported (only integer PCM and float)";
    return false;
  }
  bool bitsOk = f.code == kFormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                     : (f.bits == 32 || f.bits == 64);
  if (!bitsOk) {
    error = std::to_string(f.bits) + "-bit samples are not supported for this format";
    return false;
  }
  if (f.channels < 1 || f.channels > kMaxChannels) {
    error = std::to_string(f.channels) + " channels (1 to 8 are supported)";
    return false;
  }
  if (f.frequency < 1 || f.frequency > kMaxFrequency) {
    error = "a sample rate of " + std::to_string(U32(p + 4)) + " is out of range";
    return false;
  }
  // Samples must be packed without padding, because Decode steps by sample width alone: 2 channels
  // of 24 bits need a block of 6 bytes.
  if (f.blockAlign != f.channels * f.bits / 8) {
    error = "the block size does not match the channels and sample size";
    return false;
  }
  return true;
}

float Sample(const uint8_t* p, const Format& f) {
  if (f.code == kFormatFloat) {
    if (f.bits == 32) {
      uint32_t u = U32(p);
      float v;
      std::memcpy(&v, &u, 4);
      // NaN and infinity become silence; clamping alone would let NaN through.
      return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    uint64_t u = static_cast<uint64_t>(U32(p)) | static_cast<uint64_t>(U32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &u, 8);
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1.0, 1.0)) : 0.0f;
  }
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // 127/128.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that their sign bit lands in bit 31; the
      // shift back by 8 then extends the sign. Bytes 00 00 80 become 0x80000000, then -8388608,
      // then -1.0.
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 24);
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default:
      // A double holds every 32-bit integer exactly, so rounding happens once, in the cast to
      // float.
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
  }
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

bool WavFile::Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  const uint8_t* b = bytes.data();
  const size_t n = bytes.size();
  if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  Format f;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= n) {
    const uint8_t* chunk = b + pos;
    uint32_t size = U32(chunk + 4);
    // Compared against the bytes left after the 8-byte chunk header; the loop condition guarantees
    // that this subtraction cannot wrap. `out` is not touched before a data chunk has passed this
    // check.
    if (size > n - pos - 8) {
      error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
              "' runs past the end of the file";
      return false;
    }
    if (Tag(chunk, "fmt ")) {
      if (!ReadFormat(chunk + 8, size, f, error)) return false;
      haveFormat = true;
    } else if (Tag(chunk, "data")) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      // A trailing partial frame is dropped: 10 bytes of 16-bit stereo (4 bytes a frame) give 2
      // frames, so 4 samples.
      size_t frames = size / static_cast<size_t>(f.blockAlign);
      size_t width = static_cast<size_t>(f.bits / 8);
      out.channels = f.channels;
      out.frequency = f.frequency;
      out.samples.resize(frames * static_cast<size_t>(f.channels));
      const uint8_t* s = chunk + 8;
      for (size_t i = 0; i < out.samples.size(); ++i, s += width)
        out.samples[i] = Sample(s, f);
      return true;
    }
    // Chunks with other tags are skipped this way too. An odd size of 5 advances 8 + 5 + 1 = 14
    // bytes.
    pos += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

std::vector<uint8_t> WavFile::Encode16(const PcmData& pcm) {
  const uint32_t dataSize = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format chunk
  // and 8 for the data header make 36. With 100 samples the data is 200 bytes, this field 236 and
  // the file 244.
  Put32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<uint16_t>(pcm.channels));
  Put32(out, static_cast<uint32_t>(pcm.frequency));
  Put32(out, static_cast<uint32_t>(pcm.frequency * pcm.channels * 2));
  Put16(out, static_cast<uint16_t>(pcm.channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataSize);
  for (float s : pcm.samples) {
    float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps +1 inside int16_t, and -1 becomes -32767. Decode divides by 32768, so
    // a full-scale 1.0 comes back as 32767/32768.
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  if (dataSize & 1) out.push_back(0);
  return out;
}

}  // namespace Engine
