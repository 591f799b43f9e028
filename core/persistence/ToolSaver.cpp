#include "core/persistence/ToolSaver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"
#include "platform/nrbf/NrbfRecords.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace Plovex::Common {

namespace {

// Removes a file; one that does not exist is no error.
void RemoveFile(const std::string& file) {
  if (::unlink(file.c_str()) != 0 && errno != ENOENT)
    throw Platform::IoError("cannot delete " + file + ": " + std::strerror(errno));
}

// No record has thousands of fields: an object with more keys is not a save, and refusing it
// early keeps the ordered parser (which looks keys up linearly) from crawling.
constexpr size_t kMaxKeysPerObject = 10000;

}  // namespace

ToolSaver::ToolSaver() : logger("ToolSaver", true) {}

std::string ToolSaver::PathFor(const std::string& path, const Engine::TypeInfo& type) {
  return Platform::DataFolder::PersistentDataPath() + path + "_" + type.shortName;
}

std::string ToolSaver::JsonPathFor(const std::string& path, const Engine::TypeInfo& type) {
  return PathFor(path, type) + ".json";
}

std::string ToolSaver::EncodeJson(const Engine::TypeInfo& type, const void* record) {
  Engine::Json j;
  Engine::WriteContext ctx;
  ctx.writeObjectRefs = false;
  type.WriteFields(record, j, ctx);
  // Compact UTF-8; a string holding invalid UTF-8 is written with U+FFFD rather than
  // failing the save.
  return j.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void ToolSaver::DecodeJson(std::string_view text, const Engine::TypeInfo& type, void* record,
                           const std::string& source) {
  std::vector<size_t> keys;
  auto limit = [&keys, &source](int, Engine::Json::parse_event_t event, Engine::Json&) {
    using E = Engine::Json::parse_event_t;
    if (event == E::object_start)
      keys.push_back(0);
    else if (event == E::object_end && !keys.empty())
      keys.pop_back();
    else if (event == E::key && !keys.empty() && ++keys.back() > kMaxKeysPerObject)
      throw Engine::DataError(source + ": an object with more than " + std::to_string(kMaxKeysPerObject) +
                              " keys");
    return true;
  };
  Engine::Json j = Engine::Json::parse(text.begin(), text.end(), limit);
  Engine::ReadContext ctx;
  ctx.file = source;
  ctx.strictUnknownFields = false;  // saved records skip keys they do not know
  type.ReadFields(record, j, ctx);
}

std::string ToolSaver::EncodeBinary(const Engine::TypeInfo& type, const void* record) {
  return Platform::Nrbf::WriteRecord(type, record);
}

void ToolSaver::DecodeBinary(std::string_view bytes, const Engine::TypeInfo& type, void* record) {
  Platform::Nrbf::ReadRecord(bytes, type, record);
}

void ToolSaver::WriteBinary(const std::string& path, const Engine::TypeInfo& type, const void* record) {
  Platform::AtomicFile::Write(PathFor(path, type), EncodeBinary(type, record));
}

void ToolSaver::WriteJson(const std::string& path, const Engine::TypeInfo& type, const void* record) {
  std::string text = EncodeJson(type, record);
  Platform::AtomicFile::Write(JsonPathFor(path, type), text);
  // Only now that the new save is on disk does the older binary version go.
  RemoveFile(PathFor(path, type));
}

void ToolSaver::Delete(const std::string& path, const Engine::TypeInfo& type) {
  RemoveFile(PathFor(path, type));
  RemoveFile(JsonPathFor(path, type));
}

bool ToolSaver::ReadFile(const std::string& file, std::string& out) {
  try {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
      logger.LogDebug("File '", file, "' is too large to be a save (", st.st_size, " bytes)");
      return false;
    }
    if (!Platform::AtomicFile::Read(file, out)) {
      logger.LogDebug("Could not find file '", file, "'");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    logger.LogDebug(e.what());
    return false;
  }
}

bool ToolSaver::ReadBinary(const std::string& path, const Engine::TypeInfo& type, void* record) {
  std::string file;
  try {
    file = PathFor(path, type);
  } catch (const std::exception& e) {
    logger.LogDebug(e.what());
    return false;
  }
  std::string bytes;
  if (!ReadFile(file, bytes)) return false;
  try {
    DecodeBinary(bytes, type, record);
    return true;
  } catch (const std::exception& e) {
    logger.LogDebug(e.what());
    return false;
  }
}

bool ToolSaver::ReadJson(const std::string& path, const Engine::TypeInfo& type, void* record) {
  std::string file;
  try {
    file = JsonPathFor(path, type);
  } catch (const std::exception& e) {
    logger.LogDebug(e.what());
    return false;
  }
  std::string text;
  if (!ReadFile(file, text)) return false;
  try {
    DecodeJson(text, type, record, file);
    return true;
  } catch (const std::exception& e) {
    logger.LogDebug(e.what());
    return false;
  }
}

}  // namespace Plovex::Common
