// Fuzzes reading a remote-configuration answer (a JSON object of key -> value turned into
// text values). Any input must give the values or a runtime_error; an object or array value
// must come back as JSON text that parses to the same value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/remoteconfig/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> values;
  try {
    values = Platform::RemoteConfigService::ParseValues(text);
  } catch (const std::runtime_error&) {
    return 0;  // a refused answer: the fetch completes faulted
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_structured()) continue;
    nlohmann::json again = nlohmann::json::parse(values.at(it.key()), nullptr, false);
    if (again != it.value()) {
      std::fprintf(stderr, "fuzz_remote_values: the value of '%s' did not come back as itself\n", it.key().c_str());
      std::abort();
    }
  }
  return 0;
}
