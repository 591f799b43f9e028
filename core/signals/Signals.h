#pragma once
// Every signal of the game, one family per header.
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsLevel.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsModes.h"
#include "core/signals/SignalsMoney.h"
#include "core/signals/SignalsTrigger.h"
