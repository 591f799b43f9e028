#include "ui/common/UIPauseGame.h"

#include "core/tools/TimeHelper.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::UI {

void UIPauseGame::Describe(Engine::TypeBuilder<UIPauseGame>&) {}
void UIPauseGame::OnEnable() {
  Helpers::TimeHelper::SetPause(true);
}
// Also when the scene is left with the dialog up: the next scene must not start paused.
void UIPauseGame::OnDisable() {
  Helpers::TimeHelper::SetPause(false);
}

}  // namespace Corvans::UI
