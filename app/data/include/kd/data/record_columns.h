#pragma once
// Row-map columns for value kinds the plain member rule reads differently:
// a stored date carries a time the ledgers never use, and a Single column
// holds money that must come back to the paisa.

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/tabledesc.h>
#include <dao/text.h>

#include <optional>
#include <string>

namespace kd::data {

// A date column read without its time; zero written as Null when asked.
template <class Rec>
typename dao::RowMap<Rec>::Column recDate(const char* name, dao::Date Rec::*member, bool zeroAsNull = false)
{
    return {name,
            [member](Rec& r, const dao::Variant& v) {
                r.*member = v.isNull() || v.isEmpty() ? dao::Date() : v.toDate().dateOnly();
            },
            [member, zeroAsNull](const Rec& r) -> std::optional<dao::Variant> {
                if (zeroAsNull && (r.*member).isZero()) return dao::Variant(dao::Null);
                return dao::Variant(r.*member);
            }};
}

// A Single column holding money: read to the paisa, written as a Single.
template <class Rec>
typename dao::RowMap<Rec>::Column recSingle(const char* name, dao::Currency Rec::*member)
{
    return {name,
            [member](Rec& r, const dao::Variant& v) {
                r.*member = v.isNull() || v.isEmpty() ? dao::Currency()
                                                      : dao::Currency::fromDouble(v.toDouble()).roundedBankers(2);
            },
            [member](const Rec& r) -> std::optional<dao::Variant> {
                return dao::Variant(static_cast<float>((r.*member).toDouble()));
            }};
}

// A text column's rule cut to the column's width as `table` describes it,
// so a widened column needs no second edit in the record; `flags` as
// dao::col (Trim ...).
inline dao::ColumnRule<std::string> recText(const dao::TableDesc& table, const char* column, int flags = 0)
{
    int width = 0;
    for (const dao::FieldDesc& f : table.fields)
        if (dao::iequals(f.name, column)) width = f.size;
    return {.flags = flags, .maxChars = width};
}

}  // namespace kd::data
