#pragma once
// The file store for whole records: one file per record type under a path prefix in
// the persistent data folder, in MS-NRBF (`Save`, `Load`) or compact JSON (`SaveToJson`,
// `LoadJson`). Records are described once through the type registry (a static Describe) and
// written field by field in declaration order.
//
// Loads never raise: a missing, unreadable or foreign file is logged at information level
// with the error's message and gives an empty result (null).
//
// Saves and deletes are encoded on the calling (main) thread and handed to the disk worker
// (Platform::DiskWriter), which makes them in order, each write atomic (temporary file, fsync,
// rename), so no frame waits for the disk. What cannot be encoded raises at once
// (Platform::Nrbf::NrbfError); what the disk refuses is logged as an error when it happens and
// raised by the next Flush (Platform::IoError). Loads see saves still queued.
//
// SaveToJson replaces the JSON file first and removes the binary file of the same type only
// after it: deleting first, as the older store did, lost the save to a crash or a full disk in
// between.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/registry/Singleton.h"
#include "core/tools/PlovexLogger.h"
#include "engine/core/Assert.h"
#include "engine/data/TypeOf.h"

namespace Plovex::Common {

class ToolSaver : public Singleton<ToolSaver> {
 public:
  ToolSaver();

  // When true every saved record is also kept in memory (by type alone) and loads are
  // answered from it. Nothing in the game sets it.
  bool IsUseCash = false;

  template <class T>
  void Save(const std::string& path, const std::shared_ptr<T>& data) {
    CORVANS_ASSERT(data != nullptr, "ToolSaver::Save of a null record");
    WriteBinary(path, Engine::TypeOf<T>(), data.get());
    Remember<T>(data);
  }
  template <class T>
  void Save(const std::string& path, const T& data) {
    WriteBinary(path, Engine::TypeOf<T>(), &data);
    RememberValue<T>(data);
  }

  template <class T>
  void SaveToJson(const std::string& path, const std::shared_ptr<T>& data) {
    CORVANS_ASSERT(data != nullptr, "ToolSaver::SaveToJson of a null record");
    WriteJson(path, Engine::TypeOf<T>(), data.get());
    Remember<T>(data);
  }
  template <class T>
  void SaveToJson(const std::string& path, const T& data) {
    WriteJson(path, Engine::TypeOf<T>(), &data);
    RememberValue<T>(data);
  }

  // The record saved in the binary file of T under `path`, or null (the reason is logged).
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    if (auto cached = Cached<T>()) return cached;
    auto record = std::make_shared<T>();
    if (!ReadBinary(path, Engine::TypeOf<T>(), record.get())) return nullptr;
    return record;
  }

  // The record saved in the JSON file of T under `path`, or null (the reason is logged). Keys
  // the file lacks keep the record's constructor defaults; unknown keys are skipped.
  template <class T>
  std::shared_ptr<T> LoadJson(const std::string& path) {
    if (auto cached = Cached<T>()) return cached;
    auto record = std::make_shared<T>();
    if (!ReadJson(path, Engine::TypeOf<T>(), record.get())) return nullptr;
    return record;
  }

  // Waits until every save and delete handed over is on disk. Throws Platform::IoError naming
  // what failed since the last flush.
  static void Flush();

  // Removes the binary and the JSON file of T under `path`; a missing file is no error. The
  // cache is not touched.
  template <class T>
  void Delete(const std::string& path) {
    Delete(path, Engine::TypeOf<T>());
  }
  void Delete(const std::string& path, const Engine::TypeInfo& type);

  // Persistent data folder + path + "_" + the type's short name (no extension) ...
  static std::string PathFor(const std::string& path, const Engine::TypeInfo& type);
  // ... and the same followed by ".json".
  static std::string JsonPathFor(const std::string& path, const Engine::TypeInfo& type);
  template <class T>
  static std::string PathFor(const std::string& path) {
    return PathFor(path, Engine::TypeOf<T>());
  }
  template <class T>
  static std::string JsonPathFor(const std::string& path) {
    return JsonPathFor(path, Engine::TypeOf<T>());
  }

  // The two encodings without files (tools, tests and fuzzing use them). Decoders raise on
  // any failure; `source` names the input in error messages.
  static std::string EncodeJson(const Engine::TypeInfo& type, const void* record);
  static void DecodeJson(std::string_view text, const Engine::TypeInfo& type, void* record,
                         const std::string& source = "<json>");
  static std::string EncodeBinary(const Engine::TypeInfo& type, const void* record);
  static void DecodeBinary(std::string_view bytes, const Engine::TypeInfo& type, void* record);

  // Files larger than this are refused when loading (a save is a few kilobytes; this is
  // millions of array elements, still loaded in linear time).
  static constexpr size_t kMaxFileBytes = 64u << 20;

 private:
  template <class T>
  void Remember(const std::shared_ptr<T>& data) {
    if (IsUseCash) cash[std::type_index(typeid(T))] = data;
  }
  // The cached object stays the one the caller saved: saving the cached record itself (a
  // record's own Save() passing *this) keeps that object; any other value is cached as a
  // copy, since the store never points at a record it does not own.
  template <class T>
  void RememberValue(const T& data) {
    if (!IsUseCash) return;
    if (auto cached = Cached<T>(); cached && cached.get() == &data) return;
    Remember<T>(std::make_shared<T>(data));
  }
  template <class T>
  std::shared_ptr<T> Cached() const {
    if (!IsUseCash) return nullptr;
    auto it = cash.find(std::type_index(typeid(T)));
    return it == cash.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

  void WriteBinary(const std::string& path, const Engine::TypeInfo& type, const void* record);
  void WriteJson(const std::string& path, const Engine::TypeInfo& type, const void* record);
  bool ReadBinary(const std::string& path, const Engine::TypeInfo& type, void* record);
  bool ReadJson(const std::string& path, const Engine::TypeInfo& type, void* record);
  // The file's bytes, or false with the reason logged.
  bool ReadFile(const std::string& file, std::string& out);

  std::unordered_map<std::type_index, std::shared_ptr<void>> cash;
  PlovexLogger logger;
};

}  // namespace Plovex::Common
