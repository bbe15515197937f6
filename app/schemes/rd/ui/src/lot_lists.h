#pragma once
// The lot lists the lot deposit window and the ASLAAS-6 window share: the
// lots (a Print tick, the lot's label and total, the date and TDS rate the
// user may change, the lot's number carried hidden) and the deposits of the
// lot under the cursor.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#include <rd/lot_book.h>
#endif

#include <cstdint>
#include <set>
#include <vector>

namespace kd::ui {
class EntryGrid;
}

namespace kd::schemes::rd::lotlists {

inline constexpr const char* kPrint = "Print";
inline constexpr const char* kDate = "Date";
inline constexpr const char* kTds = "TDS Rate";
inline constexpr const char* kGrp = "Grp";

// What differs between the two windows' lists: the names and captions of the
// label and total columns, and the widths of the text columns.
struct LotListLook {
    const char* labelColumn;
    const char* totalColumn;
    const char* totalCaption;
    int labelWidth;
    int acntWidth;
    int cardWidth;
};

// The lot list's columns (the number hidden) and the lot lines'.
void setLotColumns(ui::EntryGrid* lots, const LotListLook& look);
void setLotLineColumns(ui::EntryGrid* lines, const LotListLook& look);

// The lots as rows, labelled as the agency numbers its lots; those in `ticked` stay ticked.
std::vector<dao::RowValues> lotRows(const std::vector<LotEntry>& lots, const LotListLook& look,
                                    const std::set<std::int32_t>& ticked = {});
std::vector<dao::RowValues> lotLineRows(const std::vector<LotBook::LotLine>& lines);

// A cell's number or amount; 0 for a blank, or for text typed that is no number.
std::int32_t lotCellNumber(const dao::Variant& v);
dao::Currency lotCellAmount(const dao::Variant& v);

// The lot number of a row of the list.
std::int32_t lotOfRow(const ui::EntryGrid* lots, int row);

}  // namespace kd::schemes::rd::lotlists
