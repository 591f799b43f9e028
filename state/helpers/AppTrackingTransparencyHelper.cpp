/*
 * Answers the tracking request with a result completed before it is returned, so callers use the
 * same asynchronous type whether or not a platform has to ask. OnAuthorizationRequestDone
 * completes a waiting result, if there is one, and then lets go of it.
 */
#include "state/helpers/AppTrackingTransparencyHelper.h"

#include <string>

namespace Corvans::Helpers {

std::shared_ptr<Plovex::Helpers::AsyncResult<AuthorizationTrackingStatus>>
AppTrackingTransparencyHelper::RequestTrackingAuthorization() {
  auto result = std::make_shared<Plovex::Helpers::AsyncResult<AuthorizationTrackingStatus>>();
  result->Complete(AuthorizationTrackingStatus::NOT_DETERMINED);
  return result;
}

void AppTrackingTransparencyHelper::OnAuthorizationRequestDone(AuthorizationTrackingStatus status) {
  logger.LogDebug("OnAuthorizationRequestDone: ", static_cast<int>(status));
  if (pending) pending->Complete(status);
  pending.reset();
}

}  // namespace Corvans::Helpers
