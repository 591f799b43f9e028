/*
 * Rebuilds every building place from the saved list of owned improvement indexes. Enabling and the
 * upgrade signal both lead to UpdateBase, which reads the configuration and the save afresh,
 * reports unknown indexes, then empties each place and fills it with one building. No result is
 * kept between calls, so it can be run again at any time.
 */
#include "battle/components/CorvansBase.h"

#include <string>

#include "battle/components/CorvansBasePointType.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Instantiate.h"
#include "state/configs/ConfigBaseImprovements.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Components {

using Plovex::Common::ToolBox;

void CorvansBasePointType::Describe(Engine::TypeBuilder<CorvansBasePointType>& t) { t.Field("Type", &CorvansBasePointType::Type); }

void CorvansBase::Describe(Engine::TypeBuilder<CorvansBase>& t) {
  t.Base<SignalReceiver>().Field("BasePoints", &CorvansBase::BasePoints);
}

void CorvansBase::OnEnabled() { UpdateBase(); }

void CorvansBase::HandleSignal(const SignalUpgradeCorvansBase&) { UpdateBase(); }

void CorvansBase::UpdateBase() {
  auto* config = ToolBox::Get<Configs::ConfigBaseImprovements>();
  auto* data = ToolBox::Get<Controllers::DataHelper>();
  // Leaving here, before anything is cleared, keeps the buildings that already stand.
  if (config == nullptr || data == nullptr) return;
  const auto& improvements = config->Improvements;
  const auto known = [&](int index) {
    // The range tests must stay ahead of the lookup, which is unchecked; the last test rejects an
    // empty entry in the list.
    return index >= 0 && index < static_cast<int>(improvements.size()) && improvements[static_cast<size_t>(index)];
  };
  for (int index : data->GameState().BaseImprovementsIndexes)
    if (!known(index))
      logger.LogError("the save owns base improvement " + std::to_string(index) + ", which the configuration does not list");
  for (const auto& pointRef : BasePoints) {
    CorvansBasePointType* point = pointRef.Get();
    if (point == nullptr) continue;
    // Clearing comes before the choice, so a place whose type is not owned ends up empty.
    Plovex::Common::Tools::DestroyChildren(point->Owner());
    int best = -1;
    // The highest index of the matching type wins, so the configuration must list each type's
    // levels in ascending order. If indexes 0, 3 and 1 of this type are owned, best ends at 3.
    for (int index : data->GameState().BaseImprovementsIndexes)
      if (known(index) && improvements[static_cast<size_t>(index)]->ImprovementType == point->Type && index > best) best = index;
    if (best < 0) continue;
    const auto& building = *improvements[static_cast<size_t>(best)];
    if (!building.TemplateGO) continue;
    const Engine::Transform& at = point->GetTransform();
    // The position is the place's, but the rotation is the template's own; the place's object
    // becomes the parent, which lets the next rebuild find and clear the building.
    Engine::Instantiate(*building.TemplateGO, at.Position(), building.TemplateGO->Prototype().GetTransform().LocalRotation(),
                        &point->Owner());
  }
}

}  // namespace Corvans::Components
