#pragma once
// The optional filters of a list, each a condition with the value of its
// one parameter.

#include <dao/querydesc.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dao {

// Adds `condition` to the conditions `where` (after " AND " unless `where` is
// empty) and binds every :Name it uses to `value`, so a list's optional
// filters each write their parameter's name once. std::invalid_argument when
// the condition names no parameter.
//
//     if (f.branch > 0) dao::andWhere(where, params, "Brnc_Sno = :Brnc", f.branch);
void andWhere(std::string& where, QueryParams& params, const std::string& condition, const Variant& value);

// The same for a statement bound by position: " AND " and `condition`, which
// holds one "?" for each of `values`, join `sql`, the values join `params`.
// std::invalid_argument when the marks and the values differ in number.
//
//     if (agency.groupMode) dao::andBound(sql, params, "m.Agnt_Sno = ?", {agency.agntSno});
void andBound(std::string& sql, std::vector<Variant>& params, const std::string& condition,
              std::initializer_list<Variant> values);

// The marks of an "IN (...)" list: "?, ?, ?", one for each of `values`, which
// join `params` in their order.
//
//     sql += " AND RD_IdNo IN (" + dao::inMarks(ids, params) + ")";
template <class Values>
std::string inMarks(const Values& values, std::vector<Variant>& params)
{
    std::string marks;
    for (const auto& v : values) {
        marks += marks.empty() ? "?" : ", ?";
        params.emplace_back(v);
    }
    return marks;
}

}  // namespace dao
