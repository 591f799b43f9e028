#pragma once
// The synthesizer behind sound recipes: each layer is rendered in turn and added into one
// mono buffer, then the echo, the gain and the peak level are applied and the last few
// milliseconds fade out so the sound never ends in a click. Noise comes from the recipe's
// own seed, never from the game's random source, so rendering repeats exactly and does not
// disturb the game's random sequence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class SoundRecipe;

class SoundSynth {
 public:
  static constexpr double kMaxSeconds = 10;
  static constexpr size_t kMaxLayers = 64;

  // Replaces `out` with the recipe's samples in [-1, 1]. False, with the reason (the layer
  // and field at fault), for a recipe that cannot be rendered; `out` is then empty.
  static bool Render(const SoundRecipe& recipe, std::vector<float>& out, std::string& error);
  // Seconds of sound a valid recipe renders to.
  static double Length(const SoundRecipe& recipe);
  // The number of samples Render gives, without rendering; false, with the reason, when the
  // recipe cannot be rendered.
  static bool FrameCount(const SoundRecipe& recipe, size_t& frames, std::string& error);
  // Recipes rendered in this process so far (any thread).
  static uint64_t RenderCount();
};

}  // namespace Engine
