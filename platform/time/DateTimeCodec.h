#pragma once
// How a Platform::DateTime field of a described record is read and written. JSON holds the
// round-trip text ("2021-03-04T15:16:17.0000000", "Z" for UTC, the device's offset for local
// time); a number is also read, as the raw 64 bits .NET stores. MS-NRBF stores the raw bits
// as a DateTime primitive (platform/nrbf). Include this in the source that holds the
// Describe() of a record with a date-time field.
#include <cstdint>
#include <string>

#include "engine/data/TypeBuilder.h"
#include "platform/time/DateTime.h"

namespace Platform {

class DateTimeCodec final : public Engine::ValueCodec {
 public:
  Engine::ValueKind Kind() const override { return Engine::ValueKind::DateTime; }
  void Read(void* f, const Engine::Json& j, Engine::ReadContext& ctx) const override {
    auto& out = *static_cast<DateTime*>(f);
    if (j.is_string()) {
      if (!DateTime::TryParseRoundTrip(j.get_ref<const std::string&>(), out))
        ctx.Fail("expected a date and time like \"2021-03-04T15:16:17.0000000\", got " + j.dump());
    } else if (j.is_number_integer()) {
      uint64_t raw = j.is_number_unsigned() ? j.get<uint64_t>() : static_cast<uint64_t>(j.get<int64_t>());
      if (!DateTime::FromRaw(raw, out)) ctx.Fail("date and time " + j.dump() + " is out of range");
    } else if (j.is_null() && !ctx.strictUnknownFields) {
      out = DateTime{};
    } else {
      ctx.Fail(std::string("expected a date and time, got ") + Engine::codec::JsonKind(j));
    }
  }
  void Write(const void* f, Engine::Json& out, Engine::WriteContext&) const override {
    out = static_cast<const DateTime*>(f)->ToRoundTripString();
  }
  void Copy(void* d, const void* s, Engine::CopyContext&) const override {
    *static_cast<DateTime*>(d) = *static_cast<const DateTime*>(s);
  }
};

}  // namespace Platform

template <>
struct Engine::codec::CodecOf<Platform::DateTime> {
  static const ValueCodec& Get() {
    static const Platform::DateTimeCodec c;
    return c;
  }
};
