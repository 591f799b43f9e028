// Fuzzes the MS-NRBF reader, the writer on what the reader accepted, and the record mapper.
// Any input must give a document or an NrbfError; a document must write, read back and
// write again to the same bytes; mapping it onto the game's record shapes must give a record
// or an error. Anything else (a crash, a sanitizer report, a hang, a huge allocation) is a bug.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/DataError.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfRecords.h"
#include "platform/nrbf/NrbfWriter.h"
#include "engine/data/TypeOf.h"
#include "state/data/LegacyGameStates.h"
#include "state/data/RemoteConfigs.h"
#include "state/helpers/AppInfo.h"

using namespace Platform::Nrbf;

namespace {

[[noreturn]] void Bug(const char* what, const std::exception* e) {
  std::fprintf(stderr, "fuzz_nrbf: %s%s%s\n", what, e ? ": " : "", e ? e->what() : "");
  std::abort();
}

template <class T>
void Map(const Document& doc) {
  T record;
  try {
    MapRecord(doc, Engine::TypeOf<T>(), &record);
  } catch (const NrbfError&) {
  } catch (const Engine::DataError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Document doc;
  try {
    doc = Read(bytes);
  } catch (const NrbfError&) {
    return 0;
  }
  std::string written;
  try {
    written = Write(doc);
  } catch (const std::exception& e) {
    Bug("the writer refused a document the reader accepted", &e);
  }
  try {
    if (Write(Read(written)) != written) Bug("writing what was read changed the bytes", nullptr);
  } catch (const std::exception& e) {
    Bug("the reader refused what the writer wrote", &e);
  }
  Map<Corvans::Data::DataGameState2>(doc);
  Map<Corvans::Data::DataGameState>(doc);
  Map<Corvans::Data::RemoteConfigs>(doc);
  Map<Corvans::Helpers::AppInfo>(doc);
  return 0;
}
