#pragma once
// The platform's tracking-permission request. This platform has none, so the answer is
// "not determined", at once.
#include <memory>

#include "core/tools/AsyncResult.h"
#include "core/tools/PlovexLogger.h"

namespace Corvans::Helpers {

enum class AuthorizationTrackingStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

class AppTrackingTransparencyHelper {
 public:
  void OnCreate() {}
  std::shared_ptr<Plovex::Helpers::AsyncResult<AuthorizationTrackingStatus>> RequestTrackingAuthorization();
  // Where a platform answers later.
  void OnAuthorizationRequestDone(AuthorizationTrackingStatus status);

 private:
  std::shared_ptr<Plovex::Helpers::AsyncResult<AuthorizationTrackingStatus>> pending;
  Plovex::Common::PlovexLogger logger{"AppTrackingTransparencyHelper", true};
};

}  // namespace Corvans::Helpers
