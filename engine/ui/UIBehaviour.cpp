/*
 * Marks the interface structure as changed before running the derived class's own enable or
 * disable hook.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/UISystem.h"

namespace Engine::UI {

void UIBehaviour::OnEnable() {
  if (UISystem* ui = UISystem::Current()) ui->MarkStructureChanged();
  OnUIEnable();
}

void UIBehaviour::OnDisable() {
  if (UISystem* ui = UISystem::Current()) ui->MarkStructureChanged();
  OnUIDisable();
}

}  // namespace Engine::UI
