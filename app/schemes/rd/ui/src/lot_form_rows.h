#pragma once
// The lot window's deposit grid: its columns, and the rows both halves of
// the window make and read (an empty row, the advance cheques a row pays).

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/rowvalues.h>
#endif

#include <ui/grid_record.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd::lotrows {

// The deposit grid's columns its rules name.
inline constexpr const char* kLfName = "Individual";
inline constexpr const char* kLfAcntNo = "A/c No";
inline constexpr const char* kLfCardNo = "Card No";
inline constexpr const char* kLfMonths = "Depo. Mnth";
inline constexpr const char* kLfGroup = "Group";
inline constexpr const char* kLfGap = "Gap";
inline constexpr const char* kLfDue = "Collection Due";
inline constexpr const char* kLfDepoBy = "IntDepoBy";
inline constexpr const char* kLfBank = "Bank";
inline constexpr const char* kLfChqNo = "Chk. No.";
// The advance-cheque list's tick.
inline constexpr const char* kLfChqTick = "Deposit";

// A deposit row as the grid holds it. The client and account cells hold a
// code (the combos show its name) or Null on a row not yet filled in.
struct LotGridRow {
    std::int32_t serial = 0;
    dao::Variant name = dao::Variant(dao::Null), acnt = dao::Variant(dao::Null), card = dao::Variant(dao::Null);
    std::int32_t months = 0;
    bool group = false, gap = false;
    dao::Currency due, deno, bad;
    dao::Variant dueDate = dao::Variant(dao::Null);
    dao::Currency penalty, rebate, net;
    std::int32_t depoBy = 2;
    std::string bank, chqNo;
    std::int32_t rdId = 0, depoCnt = 0, tranId = 0;
    dao::Variant matDate = dao::Variant(dao::Null);
    std::int32_t advCount = 0, sisId = 0, indvSno = -1;
    std::string chqList;  // the advance cheques the row pays, "n,n"

    static const dao::RowMap<LotGridRow>& rowMap();
};

// An advance cheque as the list of cheques shows it.
struct LotChequeRow {
    std::int32_t serial = 0;
    bool ticked = false;
    std::string chequeNo;
    dao::Date date;
    std::string bank;
    dao::Currency amount;

    static const dao::RowMap<LotChequeRow>& rowMap();
};

// The deposit grid's columns with the members they hold: the client,
// account, card and mode columns as the window makes them.
struct LotChosenColumns {
    ui::EntryColumn name, acnt, card, mode;
};
ui::GridRecord<LotGridRow> lfDepositGrid(LotChosenColumns chosen);
// The advance cheques' list.
const ui::GridRecord<LotChequeRow>& lfChequeGrid();

std::vector<std::int64_t> lfChequeList(const std::string& s);
std::string lfChequeText(const std::vector<std::int64_t>& nos);
// A row never posted that names neither an account nor a client.
bool lfEmptyNewRow(const LotGridRow& g);
// What an account's figures and a saved deposit both give a row. The
// account cells hold the account's RD_IdNo (the combos show its number);
// the client cell its Indv_Sno when rows are chosen by name, else the name.
template <class Figures>
void lfPutAccount(LotGridRow& g, const Figures& f, bool byName)
{
    g.rdId = f.rdId;
    g.indvSno = f.indvSno;
    g.name = byName ? dao::Variant(f.indvSno) : dao::Variant(f.name);
    g.acnt = g.card = f.rdId;
    g.months = f.months;
    g.deno = f.deno;
    g.bad = f.balanceAfter;
    g.penalty = f.penalty;
    g.rebate = f.rebate;
    g.net = f.net;
    g.depoCnt = f.instalmentsBefore;
}
// The rows' records, the stored values' when `stored`.
LotGridRow lfRow(const ui::EntryGridModel* m, int row, bool stored = false);

}  // namespace kd::schemes::rd::lotrows
