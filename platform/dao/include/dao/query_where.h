#pragma once
// The optional filters of a list, each a condition with the value of its
// one parameter.

#include <dao/querydesc.h>

#include <string>

namespace dao {

// Adds `condition` to the conditions `where` (after " AND " unless `where` is
// empty) and binds every :Name it uses to `value`, so a list's optional
// filters each write their parameter's name once. std::invalid_argument when
// the condition names no parameter.
//
//     if (f.branch > 0) dao::andWhere(where, params, "Brnc_Sno = :Brnc", f.branch);
void andWhere(std::string& where, QueryParams& params, const std::string& condition, const Variant& value);

}  // namespace dao
