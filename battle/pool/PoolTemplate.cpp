#include "battle/pool/PoolTemplate.h"

#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"

namespace Corvans::Pool {

void PoolTemplate::Describe(Engine::TypeBuilder<PoolTemplate>& t) {
  t.Field("Type", &PoolTemplate::Type).Field("Template", &PoolTemplate::Template).Field("Count", &PoolTemplate::Count);
}

}  // namespace Corvans::Pool
