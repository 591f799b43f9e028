#pragma once
// The master volume of everything the game plays: process-wide, kept across scenes, and
// applied to the installed audio backend at once.

namespace Engine {

class AudioListener {
 public:
  static float MasterVolume();
  // Clamped to [0, 1]; a value that is not a number is refused (logged).
  static void SetMasterVolume(float volume);
};

}  // namespace Engine
