#pragma once
// A grid's number cells as a form reads them. A cell the user cleared is
// blank, and a numeric column keeps text typed that is no number (for its
// row check to refuse), so a record read of such a cell would fail: these
// read both as 0.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowmap.h>
#endif

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace kd::ui {

inline bool cellHasNoNumber(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() || (v.isText() && !v.isNumeric());
}
inline std::int32_t cellNumber(const dao::Variant& v) { return cellHasNoNumber(v) ? 0 : v.toLong(); }
inline dao::Currency cellAmount(const dao::Variant& v) { return cellHasNoNumber(v) ? dao::Currency() : v.toCurrency(); }

// A number (or amount) column of a grid row's record, read as cellNumber
// (cellAmount) reads the cell and written as the member is, by `rule`.
template <class Rec, class M>
typename dao::RowMap<Rec>::Column gridNumberColumn(std::string name, M Rec::*member, dao::ColumnRule<M> rule = {})
{
    typename dao::RowMap<Rec>::Column c = dao::RowMap<Rec>().add(std::move(name), member, rule).columns().front();
    c.read = [member](Rec& r, const dao::Variant& v) {
        if constexpr (std::is_same_v<M, dao::Currency>)
            r.*member = cellAmount(v);
        else
            r.*member = static_cast<M>(cellNumber(v));
    };
    return c;
}

}  // namespace kd::ui
