#pragma once
// What a field of a numeric type can hold, for the checks that refuse a
// value before the engine would.

#include <dao/value.h>

#include <cstdint>
#include <optional>

namespace dao {

// The largest whole number a field of `type` holds; nullopt for a type that
// holds no whole numbers only.
constexpr std::optional<std::int64_t> largestWhole(DataType type)
{
    switch (type) {
    case DataType::Byte: return 255;
    case DataType::Integer: return 32767;
    case DataType::Long: return 2147483647;
    default: return std::nullopt;
    }
}

}  // namespace dao
