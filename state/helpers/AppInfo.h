#pragma once
// The install record: the device and the build of the last launch, the region found by the
// privacy flow and the advertising identifier. Kept as a binary record file ("/data").
#include <memory>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Helpers {

struct AppInfo {
  static constexpr const char* ANDROID = "Android";
  static constexpr const char* IOS = "iOs";
  static constexpr const char* kPathPrefix = "/data";

  std::string Device;
  std::string Os;
  std::string OsVersion;
  std::string AppVersion;
  std::string Region;
  std::string idfa;
  std::string adid;

  static void Describe(Engine::TypeBuilder<AppInfo>& t);

  // The stored record, or null.
  static std::shared_ptr<AppInfo> Load();
  void Save() const;
  // Device, OS and version from the platform; the advertising identifier arrives later (on
  // the main thread) and the record is saved again then.
  static void UpdateInfo(const std::shared_ptr<AppInfo>& info);
  static std::shared_ptr<AppInfo> LoadAndUpdate();
  static void SetRegion(const std::string& country);
  // The second dot-separated number of AppVersion (1.30 gives 30, 2.7.1 gives 7), else -1.
  int AppVersionLastNumber() const;
};

}  // namespace Corvans::Helpers
