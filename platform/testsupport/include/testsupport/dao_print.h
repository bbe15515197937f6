#pragma once
// How tests print money and dates in a failure: as figures and as dates,
// not as their bytes.

#include <dao/dao.h>

#include <ostream>

namespace dao {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString(); }
inline void PrintTo(const Date& d, std::ostream* os) { *os << d.toIso(); }
}  // namespace dao
