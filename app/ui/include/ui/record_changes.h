#pragma once
// A grid row's record changed and put back: only the columns the change
// altered are written, so a cell it left alone keeps what it holds (a cell
// cleared stays blank, text typed stays text) where writing the whole record
// would put the record's reading of it in its place.

#include <ui/entrygrid.h>

#ifndef Q_MOC_RUN
#include <dao/rowmap.h>
#include <dao/rowvalues.h>
#endif

#include <utility>

namespace kd::ui {

// The columns `now` gives otherwise than `was` (as `map` writes them) into `values`.
template <class Rec>
void putChangedColumns(dao::RowValues& values, const dao::RowMap<Rec>& map, const Rec& was, const Rec& now)
{
    const dao::RowValues before = map.toValues(was);
    for (auto& [name, value] : map.toValues(now)) {
        const auto it = before.find(name);
        if (it == before.end() || !(it->second == value)) values[name] = std::move(value);
    }
}

// Row `row` of `model` read into its record, `change(record)` made, and the
// row's values with the columns the change altered.
template <class Rec, class Change>
dao::RowValues changedRowValues(const EntryGridModel& model, int row, const dao::RowMap<Rec>& map, Change&& change)
{
    const Rec was = model.record(row, map);
    Rec now = was;
    change(now);
    dao::RowValues values = model.rowValues(row);
    putChangedColumns(values, map, was, now);
    return values;
}

}  // namespace kd::ui
