// The dues of a row of the multiple-deposit window, its cheque check and its posting.
#include <rd/deposit.h>
#include <rd/deposit_run.h>
#include <rd/multi_deposit.h>
#include <rd/pending.h>
#include <rd/rules_rd.h>

#include "rd/multi_deposit_grid.h"

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/row_reads.h>

#include <QString>

#include <algorithm>

namespace kd::schemes::rd {

using namespace multi_grid;

namespace {

dao::Date mdFirstOfMonth(dao::Date d) { return dao::Date::fromYmd(d.year(), d.month(), 1); }

// The dues of the row after `column` changed, worked out in its cells.
std::optional<std::string> mdCalcDues(MdGridRow& g, const std::string& column, const RDAgencyRules& agency)
{
    const auto total = [&g] { g.total = curOf(g.depoAmt) + curOf(g.panelty) - curOf(g.rebate); };
    const QString col = QString::fromStdString(column);
    if (col.compare("Tran_Date", Qt::CaseInsensitive) == 0) {
        if (!mdIsDate(g.tranDate)) return "Invalid Deposit Date";
        const dao::Date dep = dateOf(g.tranDate);
        if (data::StartsAfterToday(dep)) return kDepoDateAhead;
        const int m = posting::monthsBetween(g.fupDate, dep);
        if (m < 0) return "Invalid Deposit Date";
        if (m >= 6) return "Account Discontinued On Date..";
        const RDPendingDue due = RDPendingFigures(g.deno, g.fupDate, dep, agency);
        g.mnth = static_cast<std::int32_t>(due.months);
        g.rebate = dao::Variant(dao::Null);
        g.panelty = mdBlankZero(due.penalty);
        g.depoAmt = g.deno * due.months;
        total();
        return std::nullopt;
    }
    if (col.compare("Mnth", Qt::CaseInsensitive) == 0) {
        const long months = data::longOf(g.mnth);
        if (months < 1) return "Invalid Months of Deposit";
        const int n = posting::monthsBetween(g.fupDate, g.matDate);
        if (months > n) return "Invalid no of months!! Can't exceed " + std::to_string(n);
        const dao::Date dep = dateOf(g.tranDate);
        g.depoAmt = g.deno * months;
        std::uint8_t late = static_cast<std::uint8_t>(std::min<long>(months, 255));
        const dao::Currency pnlt = GetRDPenalty(g.deno, g.fupDate, dep, late, agency.dueDateRule, agency.roundPenalty);
        g.panelty = mdBlankZero(pnlt);
        // The rebate is worked out per instalment for the months paid ahead.
        const dao::Currency rebate =
            GetRDRebateRate(dep, g.deno, static_cast<std::int16_t>(months - std::min<long>(late, months)));
        g.rebate = mdBlankZero(rebate);
        total();
        return std::nullopt;
    }
    const bool penalty = col.compare("Panelty", Qt::CaseInsensitive) == 0;
    if (penalty || col.compare("Rebate", Qt::CaseInsensitive) == 0) {
        const dao::Variant& v = penalty ? g.panelty : g.rebate;
        if (!(v.isNull() || v.isEmpty()) && curOf(v) < dao::Currency()) return penalty ? "Invalid Penalty" : "Invalid Rebate";
        total();
        return std::nullopt;
    }
    if (col.compare("Due_Collection", Qt::CaseInsensitive) == 0) {
        if (curOf(g.total) >= curOf(g.dueCollection)) return std::nullopt;
        g.dueCollection = curOf(g.total);
        return "Invalid Collection Due";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RDMultiCalcRow(dao::RowValues& row, const std::string& column, const RDAgencyRules& agency)
{
    MdGridRow g = MdGridRow::of(row);
    const std::optional<std::string> refusal = mdCalcDues(g, column, agency);
    // A refused change has left the cells as they were, but for a collection due put back.
    mdPut(row, MdGridRow::dueCells(), g);
    mdPut(row, MdGridRow::collectionCell(), g);
    return refusal;
}

std::optional<std::string> RDMultiChequeFault(const dao::RowValues& row)
{
    const MdGridRow g = MdGridRow::of(row);
    if (g.depoBy == 2 || g.depoBy == 6) return std::nullopt;  // cash, agent
    if (QString::fromStdString(g.chkNo).trimmed().isEmpty()) return "Invalid cheque No";
    if (!mdIsDate(g.chkDate)) return "Invalid cheque date";
    if (QString::fromStdString(g.bank).trimmed().isEmpty()) return "Invalid Bank Name";
    return std::nullopt;
}

// A sum over every account's deposits by one cheque, its number matched
// without regard to case, on the cheque's day.
dao::Currency RDPostedChequeAmount(const std::string& chequeNo, dao::Date chequeDate)
{
    return curOf(data::firstValue(
        kd::gdbPos,
        "SELECT SUM(Tran_Amt) FROM RD_Tran WHERE LOWER(Chk_No) = LOWER(?) AND Chk_Date >= ? AND Chk_Date < ?"
        " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
        {chequeNo, chequeDate, chequeDate.addDays(1)}));
}

namespace {
// The account's cheques neither deposited nor returned that fall due before
// `before` (and from `from`, unless it is the zero date), by due date.
std::vector<RDPendingCheque> mdPendingCheques(std::int32_t rdId, dao::Date from, dao::Date before)
{
    std::vector<RDPendingCheque> out;
    for (const RDAdvanceCheque& c : RDAdvanceCheque::ofAccount(kd::gdbPos, rdId, "Due_Date, Chq_No"))
        if (!c.deposited && !c.returned && c.dueDate < before && (from.isZero() || c.dueDate >= from))
            out.push_back({c.chqNo, c.chequeDate, c.dueDate, c.bank, c.amount});
    return out;
}
}  // namespace

std::vector<RDPendingCheque> RDMonthCheques(std::int32_t rdId, int year, int month)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12) return {};
    const dao::Date first = dao::Date::fromYmd(year, month, 1);
    return mdPendingCheques(rdId, first, dao::dateAdd("m", 1, first));
}

std::vector<RDPendingCheque> RDPendingChequesUpto(std::int32_t rdId, dao::Date upto)
{
    return mdPendingCheques(rdId, dao::Date(), upto.addDays(1));
}

std::int32_t RDMultiPostRow(clsRDDeposit& depo, const RDMultiPosting& p, RDDepositRun* run)
{
    const MdGridRow row = MdGridRow::of(p.row);
    const long mode = row.depoBy;
    RDDepositArgs a;
    a.depoDate = p.depoDate;
    a.depoBy = static_cast<std::uint8_t>(mode);
    a.defaultOption = 0;
    a.dueCollection = curOf(row.dueCollection);
    a.bank = row.bank;
    a.chequeNo = row.chkNo;
    if (mode > 2 && mdIsDate(row.chkDate)) {
        a.chequeDate = dateOf(row.chkDate);
        a.postDated = a.chequeDate > dao::Date::today();
    }
    const dao::Currency chqTotal = row.totalChqAmt.value_or(dao::Currency());
    if (chqTotal > dao::Currency()) a.totalChequeAmount = chqTotal;
    int months = 1;
    if (p.mode == RDMultiMode::UptoDate) {
        a.dueDate = row.fupDate;
        a.amount = curOf(row.depoAmt);
        a.penalty = curOf(row.panelty);
        a.rebate = curOf(row.rebate);
        months = static_cast<int>(data::longOf(row.mnth));
    }
    a.months = static_cast<std::uint8_t>(std::clamp(months, 1, 255));

    std::int32_t tranId = 0;
    // The deposit and the cheques it paid are rows of the scheme file alone.
    dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos, depo.database()}, [&] {
        // The account as stored now, read under the transaction's lock:
        // another window may have posted since the list was read. An
        // account gone leaves both empty, and the deposit is refused. Its
        // deposits' totals come in the same statement: the posting adds its
        // own row to them instead of summing the rows again. Without a run
        // a row of the list due up to a date is read by the posting itself.
        dao::Database db = depo.database();
        RDAccount acc;
        RDDepositSums sums;
        const bool regular = p.mode == RDMultiMode::Regular;
        const bool found = run ? run->depositAccount(depo.rdId(), acc, sums)
                               : regular && RDAccountWithDeposits(db, depo.rdId(), acc, sums);
        if (found && regular) {
            a.dueDate = acc.fupDate.dateOnly();
            a.amount = acc.deno;
        }
        if (found && run) depo.RDDeposit(a, acc, sums, *run);  // read just now under this lock: not read again
        else if (found) depo.RDDeposit(a, acc, sums);
        else depo.RDDeposit(a);
        tranId = depo.tranId();
        if (mode != 3) return;  // only a cheque pays advance cheques
        // The advance cheques of the months this deposit paid, marked only
        // while still free, by a statement: their record knows no key finer
        // than the account.
        const dao::Date from = mdFirstOfMonth(a.dueDate);
        const dao::Date to = dao::dateAdd("m", months, from);
        if (p.mode == RDMultiMode::UptoDate) {
            kd::gdbPos.execute(
                "UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ?"
                " AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)"
                " AND Due_Date >= ? AND Due_Date < ?",
                dao::opt::FailOnError, {p.chequeMarkDate, tranId, depo.rdId(), from, to});
        } else {
            // One cheque of the month: the one the user named, else the month's first.
            if (p.advanceCheque == 0) return;
            dao::Variant chqNo(static_cast<long long>(p.advanceCheque));
            if (p.advanceCheque < 0) {
                const std::vector<RDPendingCheque> month = RDMonthCheques(depo.rdId(), from.year(), from.month());
                if (month.empty()) return;
                chqNo = dao::Variant(static_cast<long long>(month.front().chqNo));
            }
            kd::gdbPos.execute("UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ?"
                               " AND Chq_No = ? AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0)",
                               dao::opt::FailOnError, {p.chequeMarkDate, tranId, depo.rdId(), chqNo});
        }
    });
    return tranId;
}

}  // namespace kd::schemes::rd
