#pragma once
// A grid's columns and the record of its rows described once: each column
// beside the member it holds, so the headings and the row map cannot drift
// apart and a window names no column outside its description.
//
//     static const ui::GridRecord<Lot> g = ui::GridRecord<Lot>()
//         .add({.name = "Print", .caption = "Print", .kind = ui::EntryKind::Tick, .width = 5}, &Lot::print)
//         .add(ui::EntryColumn::shown("Total", "Group Total", ui::EntryKind::Money, 10), &Lot::total)
//         .hidden({.name = "Grp", .kind = ui::EntryKind::Integer, .readOnly = true}, &Lot::grp);
//     g.setUp(grid);                                   // the columns, the hidden ones out of view
//     grid->entryModel()->setRecords(lots, g.rowMap());

#include <ui/entrygrid.h>
#include <ui/grid_numbers.h>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowmap.h>
#endif

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kd::ui {

template <class Rec>
class GridRecord {
public:
    // A shown column. A number or amount member reads its cell as
    // cellNumber / cellAmount do (a cleared cell or typed text as 0); the
    // rule says how the member is written (a 0 as a blank cell, say).
    template <class M>
    GridRecord& add(EntryColumn column, M Rec::*member, dao::ColumnRule<M> rule = {})
    {
        if constexpr (std::is_same_v<M, dao::Currency> || (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>))
            map_.add(gridNumberColumn(column.name, member, rule));
        else
            map_.add(column.name, member, rule);
        columns_.push_back(std::move(column));
        return *this;
    }
    // A column whose reading and writing are made apart (a date read
    // without its time, say).
    GridRecord& add(EntryColumn column, typename dao::RowMap<Rec>::Column made)
    {
        map_.add(std::move(made));
        columns_.push_back(std::move(column));
        return *this;
    }
    // The columns of `more` after these.
    GridRecord& add(const GridRecord& more)
    {
        for (const auto& c : more.map_.columns()) map_.add(c);
        columns_.insert(columns_.end(), more.columns_.begin(), more.columns_.end());
        hidden_.insert(hidden_.end(), more.hidden_.begin(), more.hidden_.end());
        return *this;
    }
    // A column carried in the rows, never shown.
    template <class M>
    GridRecord& hidden(EntryColumn column, M Rec::*member)
    {
        hidden_.push_back(column.name);
        return add(std::move(column), member);
    }

    // These columns over the member `member` of a larger row record.
    template <class Outer>
    GridRecord<Outer> inside(Rec Outer::*member) const
    {
        GridRecord<Outer> out;
        out.map_ = map_.inside(member);
        out.columns_ = columns_;
        out.hidden_ = hidden_;
        return out;
    }

    const std::vector<EntryColumn>& columns() const { return columns_; }
    const std::vector<std::string>& hiddenColumns() const { return hidden_; }
    const dao::RowMap<Rec>& rowMap() const { return map_; }

    // The grid takes the columns, the hidden ones out of view.
    void setUp(EntryGrid* grid) const
    {
        grid->setColumns(columns_);
        for (const std::string& name : hidden_) grid->setColumnHidden(grid->entryModel()->columnOf(name), true);
    }

private:
    template <class>
    friend class GridRecord;
    std::vector<EntryColumn> columns_;
    std::vector<std::string> hidden_;
    dao::RowMap<Rec> map_;
};

}  // namespace kd::ui
