#include "core/persistence/ToolSaver.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"
#include "platform/nrbf/NrbfRecords.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/FileOps.h"

namespace Plovex::Common {

namespace {

// Checked on the bytes before a record's JSON is parsed, in one pass that builds nothing: no
// record nests this deep or has this many fields, and refusing early keeps the ordered parser
// (which looks keys up linearly) from crawling on a huge object.
constexpr size_t kMaxDepth = 64;
constexpr size_t kMaxKeysPerObject = 10000;

class JsonBounds {
 public:
  using string_t = Engine::Json::string_t;
  std::string refused;

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Engine::Json::number_integer_t) { return true; }
  bool number_unsigned(Engine::Json::number_unsigned_t) { return true; }
  bool number_float(Engine::Json::number_float_t, const string_t&) { return true; }
  bool string(string_t&) { return true; }
  bool binary(Engine::Json::binary_t&) { return true; }
  bool start_object(size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(); }
  bool end_array() { return Close(); }
  bool key(string_t&) {
    if (++keys.back() <= kMaxKeysPerObject) return true;
    refused = "an object with more than " + std::to_string(kMaxKeysPerObject) + " keys";
    return false;
  }
  template <class Exception>
  bool parse_error(size_t, const std::string&, const Exception& e) {
    throw e;  // the parser's own message, as a plain parse would give it
  }

 private:
  bool Open() {
    if (keys.size() >= kMaxDepth) {
      refused = "values nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    keys.push_back(0);
    return true;
  }
  bool Close() {
    keys.pop_back();
    return true;
  }
  std::vector<size_t> keys;  // per open object or array: keys seen so far
};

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
  // Two linear passes: the bounds, then the document. (The parser's callback form would do
  // both at once but scans the enclosing array at every object's end: quadratic.)
  JsonBounds bounds;
  if (!Engine::Json::sax_parse(text.begin(), text.end(), &bounds))
    throw Engine::DataError(source + ": " + (bounds.refused.empty() ? "not JSON" : bounds.refused));
  Engine::Json j = Engine::Json::parse(text.begin(), text.end());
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
  Platform::DiskWriter::Write(PathFor(path, type), EncodeBinary(type, record));
}

void ToolSaver::WriteJson(const std::string& path, const Engine::TypeInfo& type, const void* record) {
  std::string text = EncodeJson(type, record);
  std::string json = JsonPathFor(path, type);
  Platform::DiskWriter::Write(json, std::move(text));
  // The older binary version goes only once the new save is on disk.
  Platform::DiskWriter::Remove(PathFor(path, type), json);
}

void ToolSaver::Delete(const std::string& path, const Engine::TypeInfo& type) {
  Platform::DiskWriter::Remove(PathFor(path, type));
  Platform::DiskWriter::Remove(JsonPathFor(path, type));
}

void ToolSaver::Flush() {
  std::vector<std::string> failures = Platform::DiskWriter::Flush();
  if (failures.empty()) return;
  std::string message = failures.front();
  if (failures.size() > 1) message += " (and " + std::to_string(failures.size() - 1) + " more)";
  throw Platform::IoError(message);
}

bool ToolSaver::ReadFile(const std::string& file, std::string& out) {
  try {
    if (!Platform::DiskWriter::Read(file, out, kMaxFileBytes)) {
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
