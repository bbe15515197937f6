#pragma once
// A row of the multiple-deposit window's grid as a record, and the reading
// of cells the due lists, the row postings and the window's grid share.

#include <rd/multi_deposit.h>
#include <rd/rd_posting_util.h>

#include <kd/data/db_helpers.h>
#include <kd/data/record_columns.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/rowvalues.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::rd::multi_grid {

using data::dateOf;
using posting::curOf;
using posting::textOf;
inline bool mdIsDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return false;
    try {
        return !v.toDate().isZero();
    } catch (...) {
        return false;
    }
}
// A cell's date; none when it is blank, no date or the zero date.
inline std::optional<dao::Date> mdDateOf(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    try {
        const dao::Date d = v.toDate().dateOnly();
        return d.isZero() ? std::nullopt : std::optional<dao::Date>(d);
    } catch (...) {
        return std::nullopt;
    }
}
// A row's cell by name; Null when the row has no such column.
inline const dao::Variant& mdCell(const dao::RowValues& r, const std::string& c)
{
    static const dao::Variant none;
    const auto it = r.find(c);
    return it == r.end() ? none : it->second;
}
// Two cells alike as the grid shows them: both blank, or the same text.
inline bool mdSame(const dao::Variant& a, const dao::Variant& b)
{
    if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty())
        return (a.isNull() || a.isEmpty()) == (b.isNull() || b.isEmpty());
    return a.toString() == b.toString();
}
// An amount cell left empty when it is 0.
inline dao::Variant mdBlankZero(dao::Currency c) { return c == dao::Currency() ? dao::Variant(dao::Null) : dao::Variant(c); }

// Row values into `row`: each column of `map` set from `rec`, the others left.
template <class Rec>
void mdPut(dao::RowValues& row, const dao::RowMap<Rec>& map, const Rec& rec)
{
    for (auto& [name, value] : map.toValues(rec)) row[name] = std::move(value);
}

// A row of the due list as the grid holds it, by the grid's column names.
// The cells the user types in are kept as the grid has them: their checks
// say what a blank or a bad value means.
struct MdGridRow {
    // The account, as listed.
    std::int32_t rdId = 0;
    std::string acntNo, cardNo, name;
    std::optional<dao::Date> passDate;  // Null stays Null on the list
    std::int32_t denoCnt = 0;
    dao::Currency regularBal, deno;
    dao::Date fupDate, matDate;
    std::optional<dao::Currency> wdrlBalance;  // blank when nothing is owed
    std::string wdrlRepay;
    bool recv = false;
    // The dues an up-to-date list works out, and the collection due.
    dao::Variant tranDate, mnth, depoAmt, panelty, rebate, total;
    dao::Variant dueCollection = dao::Variant(dao::Null);
    // How it is paid.
    std::int32_t depoBy = 0;
    std::string chkNo, bank;
    dao::Variant chkDate;
    std::int32_t advChqCount = 0;
    std::optional<dao::Currency> totalChqAmt;  // blank when none
    // Read from the account, never shown.
    std::int32_t indvSno = 0;
    double wdrlBal = 0, wdIntBal = 0;  // Single columns, summed before they are rounded

    // The due account as RD_Main holds it: the listed columns carry its names.
    static const dao::RowMap<MdGridRow>& fromMain()
    {
        using G = MdGridRow;
        static const dao::RowMap<G> map =
            accountColumns()
                .only({"RD_IdNo", "Acnt_No", "Card_No", "Deno_Amt", "Deno_Cnt", "Regular_Bal", "FUP_Date", "Mat_Date"})
                .add({"Pass_Date",
                      [](G& g, const dao::Variant& v) {
                          if (v.isNull()) g.passDate.reset();
                          else g.passDate = dateOf(v);
                      },
                      {}})
                .add("Indv_Sno", &G::indvSno)
                .add("Wdrl_Bal", &G::wdrlBal)
                .add("WdInt_Bal", &G::wdIntBal);
        return map;
    }

    static const dao::RowMap<MdGridRow>& accountColumns()
    {
        using G = MdGridRow;
        static const dao::RowMap<G> map = dao::RowMap<G>()
                                              .add("Acnt_No", &G::acntNo)
                                              .add("Card_No", &G::cardNo)
                                              .add("Pass_Date", &G::passDate)
                                              .add("Deno_Cnt", &G::denoCnt)
                                              .add("Regular_Bal", &G::regularBal)
                                              .add("Deno_Amt", &G::deno)
                                              .add(data::recDate("FUP_Date", &G::fupDate))
                                              .add("Wdrl_Balance", &G::wdrlBalance)
                                              .add("Wdrl_Repay", &G::wdrlRepay)
                                              .add("Recv", &G::recv)
                                              .add("RD_IdNo", &G::rdId)
                                              .add(data::recDate("Mat_Date", &G::matDate))
                                              .add("Indv_Name", &G::name);
        return map;
    }
    // The cells the dues of a row are worked out in.
    static const dao::RowMap<MdGridRow>& dueCells()
    {
        using G = MdGridRow;
        static const dao::RowMap<G> map = dao::RowMap<G>()
                                              .add("Tran_Date", &G::tranDate)
                                              .add("Mnth", &G::mnth)
                                              .add("Depo_Amt", &G::depoAmt)
                                              .add("Panelty", &G::panelty)
                                              .add("Rebate", &G::rebate)
                                              .add("Total", &G::total);
        return map;
    }
    static const dao::RowMap<MdGridRow>& collectionCell()
    {
        static const dao::RowMap<MdGridRow> map =
            dao::RowMap<MdGridRow>().add("Due_Collection", &MdGridRow::dueCollection);
        return map;
    }
    static const dao::RowMap<MdGridRow>& paymentCells()
    {
        using G = MdGridRow;
        static const dao::RowMap<G> map = dao::RowMap<G>()
                                              .add("Depo_By", &G::depoBy)
                                              .add("Chk_No", &G::chkNo)
                                              .add("Chk_Date", &G::chkDate)
                                              .add("Bank_Name", &G::bank)
                                              .add("AdvChqCount", &G::advChqCount);
        return map;
    }
    static const dao::RowMap<MdGridRow>& chequeTotalCell()
    {
        static const dao::RowMap<MdGridRow> map =
            dao::RowMap<MdGridRow>().add("TotalChqAmt", &MdGridRow::totalChqAmt);
        return map;
    }

    // Every column the grid holds, in one map: the window reads its rows by it.
    static const dao::RowMap<MdGridRow>& gridColumns()
    {
        static const dao::RowMap<MdGridRow> map = [] {
            dao::RowMap<MdGridRow> all;
            for (const dao::RowMap<MdGridRow>* m :
                 {&accountColumns(), &dueCells(), &collectionCell(), &paymentCells(), &chequeTotalCell()})
                for (const auto& c : m->columns()) all.add(c);
            return all;
        }();
        return map;
    }

    // Every column the row has, as the grid gave them.
    static MdGridRow of(const dao::RowValues& values)
    {
        MdGridRow g;
        gridColumns().fromValues(values, g);
        return g;
    }
};

}  // namespace kd::schemes::rd::multi_grid
