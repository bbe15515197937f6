/*
 * Records, replaces or removes the receipt of one quarter's incentive in Incv_Recv and carries the
 * result into the summary table the caller names. The summary is read for a proposed date and
 * amount; the edit that comes back must pass the date test, then the amount test.
 * commitIncvReceipt repeats both tests inside its transaction, then writes the receipt and the
 * summary row there. A refusal is returned as text, with neither table touched.
 */
#include <commission/incentive_receipt.h>

#include <commission/comm_maintenance.h>

#include <kd/data/rules_ids.h>

#include <vector>

namespace kd::commission {

namespace {

// The quarter's receipts of this agency: in a group each agency has its own;
// alone, every receipt of the file is the agency's.
struct ReceiptScope {
    std::string where;
    // One value for each mark in `where`, in the same order; a statement that adds marks after
    // `where` must append their values after these.
    std::vector<dao::Variant> params;
};
// For agency 7 in group mode the clause has four marks, filled by scheme, year, quarter and 7;
// alone it has the first three.
ReceiptScope scopeOf(const IncvKey& k, AgencyRules agency)
{
    ReceiptScope s{" WHERE Scheme = ? AND [Year] = ? AND Quarter = ?", {k.scheme, k.year, k.quarter}};
    if (agency.groupMode) {
        // A receipt of no known agency (an upgraded file) is every agency's
        // until one of them records over it.
        s.where += " AND (Agnt_Sno = ? OR Agnt_Sno = 0 OR Agnt_Sno IS NULL)";
        s.params.emplace_back(static_cast<std::int32_t>(agency.agntSno));
    }
    return s;
}

}  // namespace

std::int32_t GetNewIncvId(dao::Database& pos)
{
    return data::rules::nextByTableMaximum(pos, "Incv_Recv", "Incv_Idno", "GetNewIncvId");
}

std::optional<IncvProposal> proposedIncvReceipt(dao::Database& pos, const std::string& summary, const IncvKey& key)
{
    dao::Recordset rs = pos.openRecordset("SELECT Incv_Idno, Incv_DueAmt, Recv_Date, Recv_Amt FROM " +
                                              dao::bracketName(summary) +
                                              " WHERE Scheme = ? AND [Year] = ? AND Quarter = ?",
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly,
                                          {key.scheme, key.year, key.quarter});
    // Stays empty only when the summary has no row for the quarter; a row without a receipt still
    // yields a proposal.
    std::optional<IncvProposal> out;
    if (!rs.eof()) {
        const dao::Variant id = rs.value("Incv_Idno");
        const auto money = [&](const char* f) {
            const dao::Variant v = rs.value(f);
            return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
        };
        if (!id.isNull() && !id.isEmpty() && id.toLong() > 0) {
            out = IncvProposal{receiptDateOf(rs.value("Recv_Date")), money("Recv_Amt")};
        } else {
            // The quarter still running is proposed as received today, a day that can be stored.
            const dao::Date last = quarterLastDay(key.year, key.quarter);
            const dao::Date today = dao::Date::today().dateOnly();
            // Quarter 2 of 2024 ends on 30 June: on 10 May the proposal is 10 May, on 5 August it
            // is 30 June.
            out = IncvProposal{last.dateOnly() > today ? today : last, money("Incv_DueAmt")};
        }
    }
    rs.close();
    return out;
}

std::optional<std::string> incvRecvDateProblem(const dao::Variant& recvDate)
{
    const std::optional<dao::Date> d = receiptDateOf(recvDate);
    if (!d) return recvDateProblem(std::nullopt, recvDate);
    if (receivedAfterToday(*d))
        return std::string("Invalid Incentive Receiving Date: the Recv. Date is after today.");
    return std::nullopt;
}

std::optional<std::string> incvRecvAmountProblem(const dao::Variant& recvAmt)
{
    const std::optional<dao::Currency> a = plainAmount(recvAmt);
    // Zero is refused too: a receipt is removed by an edit with `received` false, not by an amount
    // of nothing.
    if (!a || *a <= dao::Currency()) return std::string("Invalid Incentive Receiving Amount");
    return std::nullopt;
}

std::optional<std::string> incvReceiptProblem(const IncvReceiptEdit& e)
{
    // A removal passes whatever its date and amount hold, as neither is used.
    if (!e.received) return std::nullopt;
    if (std::optional<std::string> p = incvRecvDateProblem(e.recvDate)) return p;
    return incvRecvAmountProblem(e.recvAmt);
}

std::optional<std::string> commitIncvReceipt(dao::Database& pos, const std::string& summary, const IncvReceiptEdit& e,
                                             AgencyRules agency)
{
    const ReceiptScope scope = scopeOf(e.key, agency);
    const std::string work = dao::bracketName(summary);
    const std::string summaryKey = " WHERE Scheme = ? AND [Year] = ? AND Quarter = ?";
    const std::vector<dao::Variant> key{e.key.scheme, e.key.year, e.key.quarter};
    // Declared outside the lambda, whose return ends only the work within, so that the message
    // reaches the caller.
    std::optional<std::string> refused;
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        // Checked here, before anything is written, whoever calls: today is the write's day.
        if ((refused = incvReceiptProblem(e))) return;
        if (!e.received) {
            // In group mode this also removes receipts of no known agency; one left behind would
            // be put back into the summary by mergeIncvReceipts.
            pos.execute("DELETE FROM Incv_Recv" + scope.where, dao::opt::FailOnError, scope.params);
            std::vector<dao::Variant> p{dao::Null};
            p.insert(p.end(), key.begin(), key.end());
            pos.execute("UPDATE " + work + " SET Incv_Idno = 0, Recv_Date = ?, Recv_Amt = 0" + summaryKey,
                        dao::opt::FailOnError, p);
            return;
        }
        const dao::Date date = *receiptDateOf(e.recvDate);
        const dao::Currency amount = *plainAmount(e.recvAmt);
        std::int32_t id = 0;
        {
            // Of several, the one the summary shows: the agency's own, else the last recorded.
            std::vector<dao::Variant> p = scope.params;
            p.emplace_back(static_cast<std::int32_t>(agency.agntSno));
            // In group mode, with receipt 12 of this agency and 15 of none, 12 is taken;
            // mergeIncvReceipts writes 15 first and 12 over it, so both agree.
            dao::Recordset rs = pos.openRecordset("SELECT Incv_Idno FROM Incv_Recv" + scope.where +
                                                      " ORDER BY (Agnt_Sno = ?) DESC, Incv_Idno DESC",
                                                  dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, p);
            if (!rs.eof()) id = rs.value("Incv_Idno").toLong();
            rs.close();
        }
        if (id == 0) {
            id = GetNewIncvId(pos);
            pos.execute("INSERT INTO Incv_Recv (Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt, Agnt_Sno) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)",
                        dao::opt::FailOnError,
                        {id, e.key.scheme, e.key.year, e.key.quarter, date, amount,
                         static_cast<std::int32_t>(agency.agntSno)});
        } else {
            // Recorded over, a receipt of no known agency becomes this one's.
            std::vector<dao::Variant> p{date, amount};
            // The agency's mark stands between the amount and the id, and only in group mode, so
            // its value is added here under the same test.
            if (agency.groupMode) p.emplace_back(static_cast<std::int32_t>(agency.agntSno));
            p.emplace_back(id);
            pos.execute(std::string("UPDATE Incv_Recv SET Recv_Date = ?, Recv_Amt = ?") +
                            (agency.groupMode ? ", Agnt_Sno = ?" : "") + " WHERE Incv_Idno = ?",
                        dao::opt::FailOnError, p);
        }
        // The summary row takes the same id, date and amount, so proposedIncvReceipt finds the
        // receipt without another merge.
        std::vector<dao::Variant> p{id, date, amount};
        p.insert(p.end(), key.begin(), key.end());
        pos.execute("UPDATE " + work + " SET Incv_Idno = ?, Recv_Date = ?, Recv_Amt = ?" + summaryKey,
                    dao::opt::FailOnError, p);
    });
    return refused;
}

}  // namespace kd::commission
