#pragma once
// Null (and Empty) read as 0 / False / "" where the row format allows it.
#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace quillon {

inline std::int32_t nz(const dao::Variant& v) { return (v.isNull() || v.isEmpty()) ? 0 : v.toLong(); }
inline bool nzBool(const dao::Variant& v) { return (v.isNull() || v.isEmpty()) ? false : v.toBool(); }
inline std::string nzText(const dao::Variant& v) { return (v.isNull() || v.isEmpty()) ? std::string() : v.toString(); }

}  // namespace quillon
