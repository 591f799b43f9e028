#pragma once
// The scenes of the build, in index order, from assets/build.json:
// {"scenes": [{"name": "Startup", "file": "scenes/Startup.json"}, ...]}
#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;

struct BuildEntry {
  int index = -1;
  std::string name;
  std::string file;
};

class BuildList {
 public:
  BuildList() = default;
  static BuildList Load(AssetDatabase& assets, const std::string& path);

  const BuildEntry* ByIndex(int index) const;
  const BuildEntry* ByName(const std::string& name) const;
  // A build index, or a scene name when `text` is not a number.
  const BuildEntry* ByIndexOrName(const std::string& text) const;
  size_t Count() const { return entries_.size(); }
  void Add(std::string name, std::string file);

 private:
  std::vector<BuildEntry> entries_;
};

}  // namespace Engine
