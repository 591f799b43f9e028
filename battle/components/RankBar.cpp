/*
 * Shows a rank by switching the leading entries of Straps on and the others off.
 */
#include "battle/components/RankBar.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::Components {

void RankBar::Describe(Engine::TypeBuilder<RankBar>& t) { t.Field("Straps", &RankBar::Straps); }

void RankBar::SetRank(int rank) {
  // With 3 stripes, rank 5 shows 3 and rank -1 shows none.
  const int shown = std::clamp(rank, 0, static_cast<int>(Straps.size()));
  for (int i = 0; i < static_cast<int>(Straps.size()); ++i)
    if (Engine::SceneObject* strap = Straps[static_cast<size_t>(i)].Get()) strap->SetActive(i < shown);
}

}  // namespace Corvans::Components
