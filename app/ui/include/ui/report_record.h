#pragma once
// The row a described report stands on, read into a record through its row
// map: a report's figures then name no column of their own, and a renamed
// column is mended in the map alone.
//
//     const PPFYear y = ui::reportRecord(r, PPFYear::rowMap().only({"Open_Bal", "Close_Bal"}));

#include <quillon/rpt_described.h>

#include <dao/rowmap.h>

namespace kd::ui {

// The columns of `map` from the current row of `r`, each read as its rule
// says (a Null as the rule's value for none). With no row to stand on
// (before the first, after the last) every column reads as a Null.
template <class Rec>
Rec reportRecord(const quillon::clsRptDescribed& r, const dao::RowMap<Rec>& map) {
    Rec rec{};
    for (const auto& c : map.columns())
        if (c.read) c.read(rec, r.Value(c.name));
    return rec;
}

}  // namespace kd::ui
