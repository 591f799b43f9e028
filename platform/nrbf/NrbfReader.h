#pragma once
// Reads an MS-NRBF stream into a Document. Every count is bounded by the bytes left in the
// input, inline nesting by a depth limit, and every reference must resolve; anything
// malformed, truncated or unknown raises NrbfError (never a crash, a hang or an allocation
// larger than a small multiple of the input).
#include <string_view>

#include "platform/nrbf/NrbfDocument.h"

namespace Platform::Nrbf {

struct ReadLimits {
  int maxDepth = 64;  // records nested inline inside other records
};

Document Read(std::string_view bytes, const ReadLimits& limits = {});

}  // namespace Platform::Nrbf
