#pragma once
// Grids that follow one another: a list whose current row picks what a
// second list shows, a box that ticks a whole column, and the records of the
// rows ticked.

#include <ui/entrygrid.h>

#ifndef Q_MOC_RUN
#include <dao/rowmap.h>
#include <dao/rowvalues.h>
#endif

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QCheckBox;

namespace kd::ui {

// The records of the rows of `model` ticked in column `tick`, top to bottom.
template <class Rec>
std::vector<Rec> tickedRecords(const EntryGridModel& model, const std::string& tick,
                               const dao::RowMap<Rec>& map)
{
    std::vector<Rec> out;
    for (int r : model.tickedRows(tick)) out.push_back(model.record(r, map));
    return out;
}

// The ids that the rows ticked in column `tick` stand for: each ticked row's
// `columns` in order, top to bottom, leaving out those holding no id (0 or
// blank).
std::vector<std::int32_t> tickedIds(const EntryGridModel& model, const std::string& tick,
                                    const std::vector<std::string>& columns);

// `detail` shows `rowsOf(row)` whenever `master`'s current row moves; none
// when it moves off every row.
void showDetailOf(EntryGrid* master, EntryGrid* detail,
                  std::function<std::vector<dao::RowValues>(int row)> rowsOf);

// `box` shows whether every, some (grey) or no row of `grid` is ticked in
// column `tick`, whatever ticks them; a click on it ticks or clears them all,
// then `changed` runs.
void bindTickAllBox(QCheckBox* box, EntryGrid* grid, const std::string& tick,
                    std::function<void()> changed = {});

// A code-list column whose cells name every code `list` fills, while its
// editor offers only the codes `offered` gives as it opens: a row keeps
// showing a code that is no longer offered.
void offerOnly(EntryColumn& column, std::function<void(widgets::QDBCombo*)> list,
               std::function<std::set<std::int32_t>()> offered);

}  // namespace kd::ui
