/*
 * Sets up, fills and reads back a pair of linked grids: the lots, and the deposits of the lot
 * under the cursor. One column description per grid ties cell names to record members, so setting
 * up, filling and reading go through the same map. The lot's number travels in a hidden column,
 * and ticks and detail rows are found by it, not by row position. setUpLotLists comes first, and
 * fillLots must then be given the same look.
 */
#include "lot_lists.h"

#include <kd/data/db_helpers.h>
#include <shell/agency_state.h>
#include <ui/entrygrid.h>
#include <ui/grid_links.h>
#include <ui/grid_record.h>

#include <algorithm>

namespace kd::schemes::rd::lotlists {

namespace {

constexpr const char* kLlAcnt = "A/c No";
constexpr const char* kLlCard = "Card No";
constexpr const char* kLlAmount = "Depo. Amt";
constexpr const char* kLlPenalty = "Penalty";
constexpr const char* kLlRebate = "Rebate";

// The label and total columns take their names from the look, so a grid set up with one look and
// filled with another would not find those two cells.
ui::GridRecord<LotListRow> llLotGrid(const LotListLook& look)
{
    using L = LotListRow;
    using ui::EntryKind;
    return ui::GridRecord<L>()
        .add({.name = kPrint, .caption = "Print", .kind = EntryKind::Tick, .width = 5}, &L::print)
        .add(ui::EntryColumn::shown(look.labelColumn, "Group", EntryKind::Text, look.labelWidth), &L::label)
        .add(ui::EntryColumn::shown(look.totalColumn, look.totalCaption, EntryKind::Money, 10), &L::total)
        .add({.name = kDate, .caption = "Date", .kind = EntryKind::Date, .width = 10}, &L::date)
        .add({.name = kTds, .caption = "TDS Rate", .kind = EntryKind::Money, .width = 8}, &L::tds)
        .hidden(ui::EntryColumn::shown(kGrp, "Grp", EntryKind::Integer), &L::grp);
}

ui::GridRecord<LotBook::LotLine> llLineGrid(const LotListLook& look)
{
    using L = LotBook::LotLine;
    using ui::EntryColumn;
    using ui::EntryKind;
    return ui::GridRecord<L>()
        .add(EntryColumn::shown(kLlAcnt, "A/c No", EntryKind::Text, look.acntWidth), &L::acntNo)
        .add(EntryColumn::shown(kLlCard, "Card No", EntryKind::Text, look.cardWidth), &L::cardNo)
        .add(EntryColumn::shown(kLlAmount, "Depo. Amt", EntryKind::Money, 10), &L::amount)
        .add(EntryColumn::shown(kLlPenalty, "Penalty", EntryKind::Money, 8), &L::penalty)
        .add(EntryColumn::shown(kLlRebate, "Rebate", EntryKind::Money, 8), &L::rebate);
}

// The label and total are shown, never read back: a map with no names for them.
constexpr LotListLook kLlUnread{.labelColumn = "", .totalColumn = "", .totalCaption = "", .labelWidth = 0,
                                .acntWidth = 0, .cardWidth = 0};

}  // namespace

void setUpLotLists(ui::EntryGrid* lots, ui::EntryGrid* lines, const LotListLook& look,
                   std::function<std::vector<LotBook::LotLine>(std::int32_t lot)> linesOf)
{
    llLotGrid(look).setUp(lots);
    // This record is gone when the function returns, so the callback below keeps its own copy of
    // the row map. It keeps linesOf too, so whatever linesOf refers to must live as long as the
    // grids.
    const ui::GridRecord<LotBook::LotLine> lineGrid = llLineGrid(look);
    lineGrid.setUp(lines);
    ui::showDetailOf(lots, lines, [lots, map = lineGrid.rowMap(), linesOf = std::move(linesOf)](int row) {
        std::vector<dao::RowValues> rows;
        for (const LotBook::LotLine& l : linesOf(lotOfRow(lots, row))) rows.push_back(map.toValues(l));
        return rows;
    });
}

void fillLots(ui::EntryGrid* lots, const std::vector<LotEntry>& entries, const LotListLook& look, bool keepTicks)
{
    // Read before setRecords replaces the rows that hold the ticks. With lots 4 and 7 ticked and
    // entries 7 and 8 coming in, 7 is ticked again, 8 is not, and 4 is forgotten.
    const std::vector<std::int32_t> ticked = keepTicks ? tickedLots(lots) : std::vector<std::int32_t>();
    const ui::GridRecord<LotListRow> grid = llLotGrid(look);
    std::vector<LotListRow> rows;
    for (const LotEntry& l : entries)
        rows.push_back({.print = std::find(ticked.begin(), ticked.end(), l.formGrp) != ticked.end(),
                        .label = LotBook::lotLabel(l.formGrp, l.depoDate, gbAslassMonthWise),
                        .total = l.total,
                        .date = l.depoDate,
                        .tds = l.tdsRate,
                        .grp = l.formGrp});
    lots->entryModel()->setRecords(rows, grid.rowMap());
}

std::vector<std::int32_t> tickedLots(const ui::EntryGrid* lots)
{
    // Built once for both windows, which works because the column names read here do not depend on
    // a look.
    static const ui::GridRecord<LotListRow> unread = llLotGrid(kLlUnread);
    std::vector<std::int32_t> out;
    for (const LotListRow& l : ui::tickedRecords(*lots->entryModel(), kPrint, unread.rowMap()))
        out.push_back(l.grp);
    return out;
}

LotListRow lotListRow(const dao::RowValues& v)
{
    static const ui::GridRecord<LotListRow> unread = llLotGrid(kLlUnread);
    LotListRow l;
    unread.rowMap().fromValues(v, l);
    return l;
}

std::int32_t lotOfRow(const ui::EntryGrid* lots, int row)
{
    const ui::EntryGridModel* m = lots->entryModel();
    // A row outside the list gives 0: with five rows, -1 and 5 give 0, while 4 gives the last
    // lot's number. The detail callback then asks linesOf for lot 0.
    return row >= 0 && row < m->rowCount() ? lotListRow(m->rowValues(row)).grp : 0;
}

}  // namespace kd::schemes::rd::lotlists
