/*
 * Keeps four words of generator state per object, so draws from one stream leave the others alone.
 * Seed spreads a 64-bit seed over the state, and Value and both Range overloads each take one
 * NextUInt, so the order of calls decides the results.
 */
#include "engine/core/RandomStream.h"

namespace Engine {

namespace {
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMixStep(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void RandomStream::Seed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMixStep(x), b = SplitMixStep(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would yield zero forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

// xoshiro128**, as the engine's shared source.
uint32_t RandomStream::NextUInt() {
  const uint32_t result = RotateLeft(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = RotateLeft(s_[3], 11);
  return result;
}

float RandomStream::Value() { return static_cast<float>(NextUInt() >> 8) / 16777215.0f; }

float RandomStream::Range(float a, float b) {
  const float v = a + (b - a) * Value();
  // Rounding can carry `v` just past an end; the second return serves reversed bounds.
  if (a <= b) return v < a ? a : (v > b ? b : v);
  return v > a ? a : (v < b ? b : v);
}

int RandomStream::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Scales the draw by multiplying, not by modulo: for [1, 7) the span is 6, and a draw of
  // 0x80000000 picks 3, giving 4.
  const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(a + static_cast<int64_t>(pick));
}

}  // namespace Engine
