/*
 * Names the entry's kind, template and copy count for the type builder, the one place that ties
 * them to data.
 */
#include "battle/pool/PoolTemplate.h"

#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::Pool {

void PoolTemplate::Describe(Engine::TypeBuilder<PoolTemplate>& t) {
  t.Field("Type", &PoolTemplate::Type).Field("Template", &PoolTemplate::Template).Field("Count", &PoolTemplate::Count);
}

}  // namespace Corvans::Pool
