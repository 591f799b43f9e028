#include "engine/render/gl/GlStream.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gl/GlHeaders.h"

namespace Engine::Gl {

namespace {
constexpr size_t kBlock = 64;

// The first byte where a and b differ within n, or n; compared a block at a time.
size_t FirstDifference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock) == 0)
    i += kBlock;
  while (i < n && a[i] == b[i])
    ++i;
  return i;
}

// One past the last byte where a and b differ within [from, n), or `from`.
size_t LastDifference(const uint8_t* a, const uint8_t* b, size_t from, size_t n) {
  size_t end = n;
  while (end >= from + kBlock && std::memcmp(a + end - kBlock, b + end - kBlock, kBlock) == 0)
    end -= kBlock;
  while (end > from && a[end - 1] == b[end - 1])
    --end;
  return end;
}
}  // namespace

GlStream::GlStream(unsigned target) : target_(target) {
  glGenBuffers(1, &buffer_);
}

GlStream::~GlStream() {
  glDeleteBuffers(1, &buffer_);
}

void GlStream::Update(const void* data, size_t bytes) {
  glBindBuffer(target_, buffer_);
  const auto* in = static_cast<const uint8_t*>(data);
  if (bytes > capacity_) {
    // A new store holds nothing yet: the whole span goes up.
    capacity_ = std::max({bytes, capacity_ * 2, size_t{4096}});
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    shadow_.clear();
  }
  const size_t known = std::min(shadow_.size(), bytes);
  const size_t first = FirstDifference(in, shadow_.data(), known);
  // Bytes past what the GPU holds always go up; before that, an unchanged tail does not.
  const size_t end = bytes > known ? bytes : LastDifference(in, shadow_.data(), first, bytes);
  if (end > first) {
    glBufferSubData(target_, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(end - first), in + first);
    uploaded_ += end - first;
  }
  if (shadow_.capacity() < capacity_) shadow_.reserve(capacity_);
  shadow_.assign(in, in + bytes);
}

}  // namespace Engine::Gl
