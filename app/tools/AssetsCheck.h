#pragma once
// The content check behind `corvans assets check`: every authored file of the assets folder
// loads (each broken reference reported with its file, object path and field), both level
// orders name scenes of the build, layouts their scenes hold and texts that exist, the boss
// series sits on levels whose last base has a boss, every base site has its respawn point and
// a barrier with its carved obstacle; then each layout a level plays is run as the game runs it
// and every base is walked to on its navigation mesh (AssetsNavigationCheck).
// A night or helicopter level's layout is the child of its scene's "[SCENE]" that the level
// indexes among those named "Level...", with the parts its mission controller looks up.
#include <filesystem>

#include "app/tools/AssetsReport.h"

namespace Corvans::App {

// Checks the assets folder; the game's types must be registered. Runs the mission scenes on
// a runtime of its own with a temporary data folder (the player's is never touched).
AssetsReport CheckAssets(const std::filesystem::path& assetsRoot);

}  // namespace Corvans::App
