/*
 * Keeps one process-wide consent flow, which callers reach through Current, and the events shared
 * by whichever flow is in place.
 */
#include "state/consent/ConsentFlow.h"

namespace GDPR {

namespace {
ConsentFlow* installed = nullptr;
}  // namespace

Plovex::Common::Event<>& ConsentFlow::PrivacyPolicyAccepted() {
  static Plovex::Common::Event<> e;
  return e;
}

Plovex::Common::Event<bool>& ConsentFlow::ShareAdvertisementDataValueSet() {
  static Plovex::Common::Event<bool> e;
  return e;
}

Plovex::Common::Event<bool>& ConsentFlow::ShareAnalyticsDataValueSet() {
  static Plovex::Common::Event<bool> e;
  return e;
}

ConsentFlow& ConsentFlow::Current() {
  // Answers until a flow is installed, and again after Install(nullptr), so callers always get a
  // usable reference.
  static NoConsentNeeded standIn;
  return installed ? *installed : standIn;
}

// Only the pointer is stored and nothing here deletes it, so the flow must outlive its use or be
// replaced first.
void ConsentFlow::Install(ConsentFlow* flow) { installed = flow; }

Engine::Task<bool> NoConsentNeeded::CheckGdpr() { co_return false; }

}  // namespace GDPR
