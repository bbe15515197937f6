#include "lot_lists.h"

#include <kd/data/db_helpers.h>
#include <shell/agency_state.h>
#include <ui/entrygrid.h>
#include <ui/grid_numbers.h>

namespace kd::schemes::rd::lotlists {

namespace {

constexpr const char* kLlAcnt = "A/c No";
constexpr const char* kLlCard = "Card No";
constexpr const char* kLlAmount = "Depo. Amt";
constexpr const char* kLlPenalty = "Penalty";
constexpr const char* kLlRebate = "Rebate";

}  // namespace

void setLotColumns(ui::EntryGrid* lots, const LotListLook& look)
{
    using ui::EntryKind;
    lots->setColumns({
        {.name = kPrint, .caption = "Print", .kind = EntryKind::Tick, .width = 5},
        {.name = look.labelColumn, .caption = "Group", .width = look.labelWidth, .readOnly = true},
        {.name = look.totalColumn, .caption = look.totalCaption, .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kDate, .caption = "Date", .kind = EntryKind::Date, .width = 10},
        {.name = kTds, .caption = "TDS Rate", .kind = EntryKind::Money, .width = 8},
        {.name = kGrp, .caption = "Grp", .kind = EntryKind::Integer, .readOnly = true},
    });
    lots->setColumnHidden(lots->entryModel()->columnOf(kGrp), true);
}

void setLotLineColumns(ui::EntryGrid* lines, const LotListLook& look)
{
    using ui::EntryColumn;
    using ui::EntryKind;
    lines->setColumns({
        EntryColumn::shown(kLlAcnt, "A/c No", EntryKind::Text, look.acntWidth),
        EntryColumn::shown(kLlCard, "Card No", EntryKind::Text, look.cardWidth),
        EntryColumn::shown(kLlAmount, "Depo. Amt", EntryKind::Money, 10),
        EntryColumn::shown(kLlPenalty, "Penalty", EntryKind::Money, 8),
        EntryColumn::shown(kLlRebate, "Rebate", EntryKind::Money, 8),
    });
}

namespace {

// The lot list's map: its label and total under the window's own names.
dao::RowMap<LotListRow> lotListMap(const char* labelColumn, const char* totalColumn)
{
    using L = LotListRow;
    return dao::RowMap<L>()
        .add(kPrint, &L::print)
        .add(labelColumn, &L::label)
        .add(totalColumn, &L::total)
        .add(kDate, &L::date)
        .add(ui::gridNumberColumn(kTds, &L::tds))
        .add(ui::gridNumberColumn(kGrp, &L::grp));
}

const dao::RowMap<LotBook::LotLine>& lotLineMap()
{
    using L = LotBook::LotLine;
    static const dao::RowMap<L> map = dao::RowMap<L>()
                                          .add(kLlAcnt, &L::acntNo)
                                          .add(kLlCard, &L::cardNo)
                                          .add(kLlAmount, &L::amount)
                                          .add(kLlPenalty, &L::penalty)
                                          .add(kLlRebate, &L::rebate);
    return map;
}

}  // namespace

std::vector<dao::RowValues> lotRows(const std::vector<LotEntry>& lots, const LotListLook& look,
                                    const std::set<std::int32_t>& ticked)
{
    const dao::RowMap<LotListRow> map = lotListMap(look.labelColumn, look.totalColumn);
    std::vector<dao::RowValues> rows;
    for (const LotEntry& l : lots)
        rows.push_back(map.toValues({.print = ticked.count(l.formGrp) > 0,
                                     .label = LotBook::lotLabel(l.formGrp, l.depoDate, gbAslassMonthWise),
                                     .total = l.total,
                                     .date = l.depoDate,
                                     .tds = l.tdsRate,
                                     .grp = l.formGrp}));
    return rows;
}

std::vector<dao::RowValues> lotLineRows(const std::vector<LotBook::LotLine>& lines)
{
    std::vector<dao::RowValues> rows;
    for (const LotBook::LotLine& l : lines) rows.push_back(lotLineMap().toValues(l));
    return rows;
}

LotListRow lotListRow(const dao::RowValues& v)
{
    // The label and total are shown, never read back.
    LotListRow l;
    lotListMap("", "").fromValues(v, l);
    return l;
}

std::int32_t lotOfRow(const ui::EntryGrid* lots, int row)
{
    const ui::EntryGridModel* m = lots->entryModel();
    return row >= 0 && row < m->rowCount() ? lotListRow(m->rowValues(row)).grp : 0;
}

}  // namespace kd::schemes::rd::lotlists
