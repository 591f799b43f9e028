#pragma once
// RIFF/WAVE sound files: the format the game's sounds are stored in.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Interleaved samples in [-1, 1].
struct PcmData {
  std::vector<float> samples;
  int channels = 0;
  int frequency = 0;  // sample frames per second
};

class WavFile {
 public:
  // Integer PCM of 8, 16, 24 or 32 bits, or float of 32 or 64 bits, in a plain or an
  // extensible format chunk. False, with the reason in `error`, for anything else.
  static bool Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error);
  // 16-bit integer PCM.
  static std::vector<uint8_t> Encode16(const PcmData& pcm);
};

}  // namespace Engine
