#pragma once
// What the start-up scene needs of the privacy-consent flow: three process-wide events (the
// policy accepted, then the two sharing choices, raised in that order within one call) and a
// check that completes with true when consent dialogs are being shown and false when no
// consent is needed. Until the consent module installs itself, a stand-in answers that no
// consent is needed.
#include <memory>

#include "core/tools/Event.h"
#include "engine/routines/Task.h"

namespace GDPR {

class ConsentFlow {
 public:
  virtual ~ConsentFlow() = default;
  virtual Engine::Task<bool> CheckGdpr() = 0;

  static Plovex::Common::Event<>& PrivacyPolicyAccepted();
  static Plovex::Common::Event<bool>& ShareAdvertisementDataValueSet();
  static Plovex::Common::Event<bool>& ShareAnalyticsDataValueSet();

  // The installed flow, or the stand-in. Install null to go back to the stand-in.
  static ConsentFlow& Current();
  static void Install(ConsentFlow* flow);
};

// Answers at once that no consent is needed.
class NoConsentNeeded final : public ConsentFlow {
 public:
  Engine::Task<bool> CheckGdpr() override;
};

}  // namespace GDPR
