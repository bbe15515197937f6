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

// Deposit grid columns.
inline constexpr const char* kLfSrNo = "Sr No";
inline constexpr const char* kLfName = "Individual";
inline constexpr const char* kLfAcntNo = "A/c No";
inline constexpr const char* kLfCardNo = "Card No";
inline constexpr const char* kLfMonths = "Depo. Mnth";
inline constexpr const char* kLfGroup = "Group";
inline constexpr const char* kLfGap = "Gap";
inline constexpr const char* kLfDue = "Collection Due";
inline constexpr const char* kLfDeno = "Deno. Amt.";
inline constexpr const char* kLfBad = "BAD";
inline constexpr const char* kLfDueDate = "Due. Date";
inline constexpr const char* kLfPenalty = "Penalty";
inline constexpr const char* kLfRebate = "Rebate";
inline constexpr const char* kLfNet = "Net. Depo";
inline constexpr const char* kLfDepoBy = "IntDepoBy";
inline constexpr const char* kLfBank = "Bank";
inline constexpr const char* kLfChqNo = "Chk. No.";
inline constexpr const char* kLfRdId = "RDIdno";
inline constexpr const char* kLfDepoCnt = "Depo_Cnt";
inline constexpr const char* kLfTranId = "Tran_Id";
inline constexpr const char* kLfMatDate = "Mat.Date";
inline constexpr const char* kLfAdvCount = "AdvChqCount";
inline constexpr const char* kLfSisId = "SisIdNo";
inline constexpr const char* kLfIndvSno = "IndvSno";
inline constexpr const char* kLfChqList = "AdvChqNos";  // the advance cheques the row pays, "n,n"
// Advance-cheque list columns.
inline constexpr const char* kLfChqTick = "Deposit";
inline constexpr const char* kLfChqSno = "S.No.";
inline constexpr const char* kLfChqChq = "Chq_No";
inline constexpr const char* kLfChqDate = "Cheque_date";
inline constexpr const char* kLfChqBank = "Bank_name";
inline constexpr const char* kLfChqAmnt = "Amnt";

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
    std::string chqList;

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
dao::RowValues lfEmptyRow(int serial);
// A row never posted that names neither an account nor a client.
bool lfEmptyNewRow(const LotGridRow& g);
// The rows' records, the stored values' when `stored`.
LotGridRow lfRow(const ui::EntryGridModel* m, int row, bool stored = false);

}  // namespace kd::schemes::rd::lotrows
