/*
 * Tests the WAV reader and writer on files built byte by byte in memory. Small builders stack up
 * from integers to chunks to a whole file, so a case states only the format fields in which it
 * differs from 16-bit mono at 8000 Hz. One table pairs valid layouts with the samples they decode
 * to, another pairs broken files with part of the expected error, and a round trip joins the
 * encoder to the decoder.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using Engine::PcmData;
using Engine::WavFile;
using Bytes = std::vector<uint8_t>;

namespace {
// Writes the lowest byte first whatever the host's byte order: 8000 in 4 bytes becomes 40 1F 00 00
// in hex. The width may be at most 4, since a 32-bit value cannot be shifted by 32 or more.
void Put(Bytes& b, uint32_t v, int width) {
  for (int i = 0; i < width; ++i)
    b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The size field leaves out the padding byte: a body of 5 bytes is stored with size 5 but takes up
// 6.
void Chunk(Bytes& b, const char* tag, const Bytes& body) {
  b.insert(b.end(), tag, tag + 4);
  Put(b, static_cast<uint32_t>(body.size()), 4);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

// Nothing here is validated, so the refusal tests can ask for impossible formats through the same
// builder.
struct Fmt {
  uint16_t code = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  bool extensible = false;
  int blockAlign = -1;  // -1: the right one
};

Bytes FmtBody(const Fmt& f) {
  Bytes b;
  Put(b, f.extensible ? 0xFFFE : f.code, 2);
  Put(b, f.channels, 2);
  Put(b, f.rate, 4);
  Put(b, f.rate * f.channels * f.bits / 8, 4);
  // A block is one sample for every channel, so 16-bit stereo gives 4. A value given in the struct
  // is written as it stands, which makes a mismatch possible.
  Put(b, f.blockAlign >= 0 ? static_cast<uint32_t>(f.blockAlign) : f.channels * f.bits / 8u, 2);
  Put(b, f.bits, 2);
  if (f.extensible) {
    // The 22 bytes that follow are 2 for the valid bits, 4 for the channel mask and 16 for the
    // GUID.
    Put(b, 22, 2);
    Put(b, f.bits, 2);
    Put(b, 0, 4);
    Put(b, f.code, 2);  // the sub-format GUID starts with the format code
    // The rest of the GUID is zero, so such a file decodes only if the reader goes by the leading
    // format code.
    for (int i = 0; i < 14; ++i)
      b.push_back(0);
  }
  return b;
}

Bytes Wav(const Fmt& f, const Bytes& data, bool listChunkFirst = false) {
  Bytes body{'W', 'A', 'V', 'E'};
  Chunk(body, "fmt ", FmtBody(f));
  if (listChunkFirst) Chunk(body, "LIST", {'I', 'N', 'F', 'O', 'x'});  // odd size: padded
  Chunk(body, "data", data);
  Bytes file{'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after itself, including the WAVE tag that the body starts
  // with.
  Put(file, static_cast<uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes Floats32(std::vector<float> v) {
  Bytes b;
  for (float f : v) {
    uint32_t u;
    // Copies the bit pattern, so a NaN reaches the file as it is.
    std::memcpy(&u, &f, 4);
    Put(b, u, 4);
  }
  return b;
}
}  // namespace

TEST(WavFile, DecodesIntegerAndFloatLayoutsToUnitSamples) {
  double half = -0.5;
  uint64_t h;
  std::memcpy(&h, &half, 8);
  Bytes f64;
  // Put takes 32 bits at a time, so the 64-bit value goes in as its low half and then its high
  // half.
  Put(f64, static_cast<uint32_t>(h), 4);
  Put(f64, static_cast<uint32_t>(h >> 32), 4);
  struct Case {
    const char* name;
    Bytes file;
    int channels;
    std::vector<float> samples;
  };
  // Integers are divided by half their range: 0x4000 is 16384 / 32768 = 0.5. 8-bit samples are
  // unsigned around 128, so 255 gives 127 / 128 = 0.9921875. Floats are limited to the unit range,
  // and a NaN becomes 0. In the last case 6 bytes hold one whole 4-byte frame, so two samples come
  // out.
  std::vector<Case> cases{
      {"16-bit mono", Wav({}, {0, 0, 0x00, 0x40, 0x00, 0x80}), 1, {0, 0.5f, -1}},
      {"8-bit stereo", Wav({.channels = 2, .bits = 8}, {128, 255, 0, 192}), 2, {0, 0.9921875f, -1, 0.5f}},
      {"24-bit", Wav({.bits = 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}), 1, {0.5f, -1}},
      {"32-bit integer", Wav({.bits = 32}, {0, 0, 0, 0x40}), 1, {0.5f}},
      {"32-bit float, out of range and not a number",
       Wav({.code = 3, .bits = 32}, Floats32({0.25f, 2.0f, std::numeric_limits<float>::quiet_NaN()})),
       1,
       {0.25f, 1, 0}},
      {"64-bit float", Wav({.code = 3, .bits = 64}, f64), 1, {-0.5f}},
      {"extensible 16-bit, other chunks first", Wav({.extensible = true}, {0x00, 0xC0}, true), 1, {-0.5f}},
      {"partial last frame dropped", Wav({.channels = 2}, {0, 0x40, 0, 0x40, 0, 0x40}), 2, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(c.file, pcm, error)) << c.name << ": " << error;
    EXPECT_EQ(pcm.channels, c.channels) << c.name;
    EXPECT_EQ(pcm.frequency, 8000) << c.name;
    ASSERT_EQ(pcm.samples.size(), c.samples.size()) << c.name;
    for (size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_NEAR(pcm.samples[i], c.samples[i], 1e-6f) << c.name;
  }
}

TEST(WavFile, EncodedFilesReadBackToTheSameSound) {
  PcmData in;
  in.channels = 2;
  in.frequency = 22050;
  // The last two samples lie outside the unit range, and the encoder must limit them to 1 and -1.
  in.samples = {0, 0.5f, -0.5f, 1, -1, 0.25f, 3.0f, -3.0f};
  PcmData out;
  std::string error;
  ASSERT_TRUE(WavFile::Decode(WavFile::Encode16(in), out, error)) << error;
  EXPECT_EQ(out.channels, 2);
  EXPECT_EQ(out.frequency, 22050);
  ASSERT_EQ(out.samples.size(), in.samples.size());
  // The tolerance is two 16-bit steps, which leaves room for rounding and for scaling by 32767 or
  // 32768.
  for (size_t i = 0; i < in.samples.size(); ++i)
    EXPECT_NEAR(out.samples[i], std::fmax(-1.0f, std::fmin(1.0f, in.samples[i])), 1.0f / 16384);
}

TEST(WavFile, RefusesBrokenFilesWithTheReason) {
  Bytes good = Wav({}, {0, 0});
  // One byte is missing, so the data chunk claims 2 bytes where only 1 is left.
  Bytes truncated(good.begin(), good.end() - 1);
  // The files built by hand leave the RIFF size at 0, yet the expected reasons concern their
  // chunks.
  Bytes dataFirst{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  Chunk(dataFirst, "data", {0, 0});
  Bytes fmtOnly{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  Chunk(fmtOnly, "fmt ", FmtBody({}));
  Bytes shortFmt{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  Chunk(shortFmt, "fmt ", {1, 0, 1, 0});
  // The file ends right after the largest possible size field, so adding that size to an offset in
  // 32 bits would wrap round and seem to fit.
  Bytes hugeChunk{'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W',  'A',
                  'V', 'E', 'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF};
  struct Case {
    const char* name;
    Bytes file;
    const char* reason;
  };
  std::vector<Case> cases{
      {"empty", {}, "not a RIFF/WAVE file"},
      {"other container", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
      {"truncated data", truncated, "chunk 'data' runs past the end of the file"},
      {"size field past the end", hugeChunk, "runs past the end"},
      {"data before format", dataFirst, "the data chunk comes before the format chunk"},
      {"no data", fmtOnly, "no data chunk"},
      {"short format", shortFmt, "the format chunk is too short"},
      {"ADPCM", Wav({.code = 2, .bits = 4}, {0}), "format 2 is not supported"},
      {"12-bit", Wav({.bits = 12}, {0, 0}), "12-bit samples are not supported"},
      {"16-bit float", Wav({.code = 3, .bits = 16}, {0, 0}), "16-bit samples are not supported"},
      {"no channels", Wav({.channels = 0}, {0, 0}), "0 channels"},
      {"nine channels", Wav({.channels = 9}, {0, 0}), "9 channels"},
      {"no sample rate", Wav({.rate = 0}, {0, 0}), "a sample rate of 0 is out of range"},
      {"wrong block size", Wav({.blockAlign = 3}, {0, 0}), "the block size does not match"},
  };
  for (const Case& c : cases) {
    PcmData pcm;
    std::string error;
    EXPECT_FALSE(WavFile::Decode(c.file, pcm, error)) << c.name;
    // Only part of the message is matched, so the wording around the reason is free to change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}
