/*
 * Holds the single TimeState that Time's accessors share, created on first use.
 */
#include "engine/time/Time.h"

namespace Engine {

TimeState& Time::state() {
  static TimeState s;
  return s;
}

}  // namespace Engine
