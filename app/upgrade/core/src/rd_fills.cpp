/*
 * Derives stored columns of the RD tables from the transactions: the last deposit date of each
 * account and the total of each cheque. Both fills test for what they need or pick out the rows to
 * fill by query, and write through the database handle they are given.
 */
#include "rd_fills.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace kd::upgrade::rdfills {

namespace {

constexpr int kRdfDeposit = 1;  // RD_Tran.Tran_Type of a deposit

// A cheque: its number and its date's serial (Null dates together).
using RdfCheque = std::pair<std::string, std::optional<double>>;

// No number, or an empty one, means no cheque. The date is part of the key, so number 123 on two
// dates is two cheques.
std::optional<RdfCheque> rdfChequeOf(const dao::Recordset& rs) {
    const dao::Variant no = rs["Chk_No"];
    if (no.isNull() || no.toString().empty()) return std::nullopt;
    const dao::Variant date = rs["Chk_Date"];
    return RdfCheque{no.toString(),
                     date.isNull() ? std::nullopt : std::optional(date.toDate().serialValue())};
}

}  // namespace

void fillLastDepositDates(dao::Database& pos) {
    dao::TableDef main = pos.tableDef("RD_Main");
    // Accounts without deposits do not appear in the grouped query, so their DLT_Calc stays as it
    // was.
    if (main.hasField("DLT_Calc") && pos.hasTable("RD_Tran")) {
        dao::Recordset rs = pos.openRecordset(
            "SELECT RD_Idno, Max(Tran_Date) AS LastDepo FROM RD_Tran WHERE Tran_Type = ? AND RD_Idno IS NOT "
            "NULL "
            "GROUP BY RD_Idno",
            dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(kRdfDeposit)});
        for (; !rs.eof(); rs.moveNext())
            pos.execute("UPDATE RD_Main SET DLT_Calc = ? WHERE RD_IdNo = ?", dao::opt::FailOnError,
                        {rs["LastDepo"], rs["RD_Idno"]});
    }
    if (main.hasField("DLT_ByUser"))
        pos.execute("UPDATE RD_Main SET DLT_ByUser = ? WHERE DLT_ByUser IS NULL", dao::opt::FailOnError,
                    {dao::Variant(dao::Date{})});
}

// Two passes: the first sums every cheque row, those with a total included, and the second fills
// the gaps. If 500 and 300 share a cheque and only one row lacks its total, that row gets 800.
void fillChequeTotals(dao::Database& pos) {
    const std::string rows = "SELECT * FROM RD_Tran WHERE Chk_No IS NOT NULL AND Chk_No <> ''";
    std::map<RdfCheque, dao::Currency> totals;
    {
        // The inner block closes this snapshot before the editable set is opened.
        dao::Recordset rs = pos.openRecordset(rows, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const auto cheque = rdfChequeOf(rs);
            const dao::Variant amt = rs["Tran_Amt"];
            if (cheque && !amt.isNull()) totals[*cheque] += amt.toCurrency();
        }
    }
    // Rows that hold a total keep it; the total of a cheque is the same for all its rows.
    dao::Recordset rs =
        pos.openRecordset(rows + " AND TotalChequeAmount IS NULL", dao::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        const auto cheque = rdfChequeOf(rs);
        if (!cheque) continue;
        // A cheque whose amounts are all Null has no entry, and its rows are given Null, not zero.
        const auto it = totals.find(*cheque);
        rs.edit();
        rs.setValue("TotalChequeAmount",
                    it == totals.end() ? dao::Variant(dao::Null) : dao::Variant(it->second));
        rs.update();
    }
}

}  // namespace kd::upgrade::rdfills
