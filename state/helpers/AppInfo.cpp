/*
 * Keeps a stored record of the device, build, region and advertising identifier. LoadAndUpdate and
 * SetRegion both start from the stored copy, or a new one when there is none, change it and save
 * it. UpdateInfo fills the device fields at once but gets the identifier through a callback, which
 * writes to the file by itself. The file is therefore the meeting point of separate updates, and a
 * writer should load it afresh before saving.
 */
#include "state/helpers/AppInfo.h"

#include <charconv>

#include "core/persistence/ToolSaver.h"
#include "engine/data/TypeBuilder.h"
#include "engine/time/Application.h"
#include "platform/device/DeviceInfo.h"

namespace Corvans::Helpers {

void AppInfo::Describe(Engine::TypeBuilder<AppInfo>& t) {
  t.Field("Device", &AppInfo::Device)
      .Field("Os", &AppInfo::Os)
      .Field("OsVersion", &AppInfo::OsVersion)
      .Field("AppVersion", &AppInfo::AppVersion)
      .Field("Region", &AppInfo::Region)
      .Field("idfa", &AppInfo::idfa)
      .Field("adid", &AppInfo::adid);
}

std::shared_ptr<AppInfo> AppInfo::Load() { return Plovex::Common::ToolSaver::Instance().Load<AppInfo>(kPathPrefix); }

void AppInfo::Save() const { Plovex::Common::ToolSaver::Instance().Save(kPathPrefix, *this); }

// Needs a non-null record and does not save the fields it sets directly; both callers here save
// afterwards.
void AppInfo::UpdateInfo(const std::shared_ptr<AppInfo>& info) {
  info->Device = Platform::DeviceInfo::DeviceModel();
  // The record names the platform this build really runs on.
  info->Os = Engine::Application::Platform();
  info->OsVersion = Platform::DeviceInfo::OperatingSystem();
  info->AppVersion = Platform::DeviceInfo::AppVersion();
  // Capturing the shared pointer by value keeps the record alive until the answer comes, even if
  // the caller has dropped it.
  Platform::DeviceInfo::RequestAdvertisingIdAsync([info](const std::string& id, const std::string& error) {
    // On an error the stored record, with the identifiers it already has, is left as it is.
    if (!error.empty()) return;
    if (info->Os == ANDROID) info->adid = id;
    else info->idfa = id;
    // The identifier goes into what is stored now: a region set since must not be lost.
    std::shared_ptr<AppInfo> stored = Load();
    // With nothing stored, the captured record itself is written, device fields included.
    if (!stored) stored = info;
    stored->adid = info->adid;
    stored->idfa = info->idfa;
    stored->Save();
  });
}

std::shared_ptr<AppInfo> AppInfo::LoadAndUpdate() {
  std::shared_ptr<AppInfo> info = Load();
  if (!info) info = std::make_shared<AppInfo>();
  UpdateInfo(info);
  info->Save();
  return info;
}

void AppInfo::SetRegion(const std::string& country) {
  std::shared_ptr<AppInfo> info = Load();
  if (!info) {
    info = std::make_shared<AppInfo>();
    // A new record gets its device fields here, so the file does not end up with a region alone.
    UpdateInfo(info);
  }
  info->Region = country;
  info->Save();
}

int AppInfo::AppVersionLastNumber() const {
  size_t dot = AppVersion.find('.');
  if (AppVersion.empty() || dot == std::string::npos) return -1;
  size_t end = AppVersion.find('.', dot + 1);
  // For 2.7.1 the dots are at 1 and 3, so one character from index 2 is taken: 7. For 1.30 there
  // is no second dot and the rest, 30, is taken.
  std::string part = AppVersion.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
  int value = 0;
  auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The whole part must be a number: 1.3b stops at the b and gives -1, as do an empty part (1..2)
  // and a number too large for int.
  if (part.empty() || ec != std::errc() || p != part.data() + part.size()) return -1;
  return value;
}

}  // namespace Corvans::Helpers
