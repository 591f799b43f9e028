// Fuzzes loading a saved record from JSON as ToolSaver::LoadJson does (compact JSON keyed by
// field names, unknown keys skipped, missing keys kept at their defaults). Any input must
// give a record or an error; a record must save, load back and save again to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/persistence/ToolSaver.h"
#include "engine/data/TypeOf.h"
#include "state/data/DataGameState3.h"
#include "state/data/LegacyGameStates.h"
#include "state/helpers/AppInfo.h"

using Plovex::Common::ToolSaver;

namespace {

template <class T>
void Load(std::string_view text) {
  const Engine::TypeInfo& type = Engine::TypeOf<T>();
  T record;
  try {
    ToolSaver::DecodeJson(text, type, &record);
  } catch (const std::exception&) {
    return;  // a load that fails is logged and yields nothing
  }
  try {
    std::string saved = ToolSaver::EncodeJson(type, &record);
    T again;
    ToolSaver::DecodeJson(saved, type, &again);
    if (ToolSaver::EncodeJson(type, &again) != saved) {
      std::fprintf(stderr, "fuzz_json_record: a save did not load back as saved\n");
      std::abort();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_json_record: a loaded record did not save and load: %s\n", e.what());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Load<Corvans::Data::DataGameState3>(text);
  Load<Corvans::Data::DataGameState2>(text);
  Load<Corvans::Data::DataGameState>(text);
  Load<Corvans::Helpers::AppInfo>(text);
  return 0;
}
