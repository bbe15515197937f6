#pragma once
// The lot lists the lot deposit window and the ASLAAS-6 window share: the
// lots (a Print tick, the lot's label and total, the date and TDS rate the
// user may change, the lot's number carried hidden) and the deposits of the
// lot under the cursor.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/rowvalues.h>
#include <rd/lot_book.h>
#endif

#include <cstdint>
#include <functional>
#include <string>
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

// A lot as a row of the list. The date is the cell as typed (a date or not).
struct LotListRow {
    bool print = false;
    std::string label;
    dao::Currency total;
    dao::Variant date = dao::Variant(dao::Null);
    dao::Currency tds;
    std::int32_t grp = 0;
};

// The lot list's columns (the number hidden) and the lot lines', the lines
// following the lot under the cursor as `linesOf` gives them.
void setUpLotLists(ui::EntryGrid* lots, ui::EntryGrid* lines, const LotListLook& look,
                   std::function<std::vector<LotBook::LotLine>(std::int32_t lot)> linesOf);

// The lots as the list's rows, labelled as the agency numbers its lots; with
// `keepTicks` the lots ticked before stay ticked.
void fillLots(ui::EntryGrid* lots, const std::vector<LotEntry>& entries, const LotListLook& look,
              bool keepTicks = false);
// The lots ticked to print, top to bottom.
std::vector<std::int32_t> tickedLots(const ui::EntryGrid* lots);
// A row of the lot list read as its record.
LotListRow lotListRow(const dao::RowValues& v);

// The lot number of a row of the list.
std::int32_t lotOfRow(const ui::EntryGrid* lots, int row);

}  // namespace kd::schemes::rd::lotlists
