/*
 * Describes just EnemiesParent; the other session values start from their in-class defaults.
 */
#include "state/controllers/SessionData.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::Controllers {

void SessionData::Describe(Engine::TypeBuilder<SessionData>& t) { t.Field("EnemiesParent", &SessionData::EnemiesParent); }

}  // namespace Corvans::Controllers
