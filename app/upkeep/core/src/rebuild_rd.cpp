/*
 * Rebuilds the stored figures of RD accounts from their deposits and terms. Each account first
 * gets its blank months texts filled, then its figures are derived and compared with the stored
 * ones, and the account row is written only on a difference. One transaction spans all the
 * accounts, so a failure in one undoes the others too.
 */
#include <upkeep/rebuilds.h>

#include <rd/derived.h>
#include <rd/extensions.h>
#include <rd/records.h>

#include <kd/data/rules_listcodes.h>

#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::upkeep {

namespace {

// The numbers are collected and the recordset closed before the rebuild writes anything. Outside
// group mode the accounts of every agent are taken.
std::vector<std::int32_t> rbdAccounts(dao::Database& db, const AgencyRules& agency)
{
    std::string sql = "SELECT RD_IdNo FROM RD_Main";
    std::vector<dao::Variant> params;
    if (agency.groupMode) {
        sql += " WHERE Agnt_Sno = ?";
        params.emplace_back(static_cast<int>(agency.agntSno));
    }
    sql += " ORDER BY RD_IdNo";
    std::vector<std::int32_t> out;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !r.eof(); r.moveNext()) out.push_back(static_cast<std::int32_t>(r.value("RD_IdNo").toLong()));
    r.close();
    return out;
}

struct RbdDeposit {
    std::int32_t tranId = 0;
    dao::Date date;
    dao::Currency amount;
    int gap = 0;
    std::string forMnth;
};

// The order matters: rbdFillMonths counts instalments forward from one deposit to the next.
// Dishonoured deposits are left out, as they would push the due month on without having paid for
// it.
std::vector<RbdDeposit> rbdDeposits(dao::Database& db, std::int32_t rdId)
{
    std::vector<RbdDeposit> out;
    dao::Recordset r = db.openRecordset(
        "SELECT Tran_Idno, Tran_Date, Tran_Amt, Gap_Mnth, For_Mnth FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1"
        " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0) ORDER BY Tran_Idno, Tran_Date",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {rdId});
    for (; !r.eof(); r.moveNext()) {
        RbdDeposit d;
        d.tranId = static_cast<std::int32_t>(r.value("Tran_Idno").toLong());
        d.date = r.value("Tran_Date").isNull() ? dao::Date() : r.value("Tran_Date").toDate();
        d.amount = r.value("Tran_Amt").isNull() ? dao::Currency() : r.value("Tran_Amt").toCurrency();
        d.gap = r.value("Gap_Mnth").isNull() ? 0 : static_cast<int>(r.value("Gap_Mnth").toLong());
        d.forMnth = r.value("For_Mnth").isNull() ? std::string() : r.value("For_Mnth").toString();
        out.push_back(std::move(d));
    }
    r.close();
    return out;
}

// True for an empty text as well as for one of spaces alone.
bool rbdBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The instalments a deposit pays, as its months text counts them: to the
// nearest whole one, a half to the even.
std::int64_t rbdInstalments(dao::Currency amount, std::int64_t deno)
{
    // Both sides are brought to the currency's scaled units; deno must be above zero. With a deno
    // of 100, 260 gives 3, 250 is a half and stays at the even 2, and 350 goes up to 4.
    const std::int64_t a = amount.units(), b = deno * dao::Currency::Scale;
    std::int64_t q = a / b;
    const std::int64_t r = a % b;
    if (2 * r > b || (2 * r == b && q % 2 != 0)) ++q;
    return q;
}

// Fills the empty months texts of the deposits dated in the month their
// instalments were due from; returns how many.
long rbdFillMonths(dao::Database& db, const schemes::rd::RDAccount& acc, std::int64_t deno, RebuildReport& report)
{
    // Also keeps a zero deno from reaching the division in rbdInstalments.
    if (deno <= 0) return 0;
    long filled = 0;
    dao::Date due = acc.passDate;
    for (const RbdDeposit& d : rbdDeposits(db, acc.rdId)) {
        // One deposit moves due by at most 255 + 255 = 510 months, under 43 years, so a due year
        // up to 9900 stays within four digits.
        if (due.year() > 9900) break;
        const std::int64_t n = rbdInstalments(d.amount, deno);
        // The gap has to fit the eight bits it is cast to below. The loop ends here because the
        // due month of later deposits hangs on this one's count; texts filled before it stay and
        // are counted.
        if (n < 0 || n > 255 || d.gap < 0 || d.gap > 255) {
            report.notes.push_back("RD account " + std::to_string(acc.rdId) + ": deposit " + std::to_string(d.tranId) +
                                   " of " + d.amount.toString() + " is not a count of instalments; its months and the "
                                   "later deposits' are left as they are.");
            break;
        }
        if (rbdBlank(d.forMnth) && d.date.year() == due.year() && d.date.month() == due.month()) {
            const std::string text =
                data::rules::GetRDForMnth(due, dao::Currency::fromWhole(deno), d.amount, static_cast<std::uint8_t>(d.gap));
            db.execute("UPDATE RD_Tran SET For_Mnth = ? WHERE Tran_Idno = ? AND RD_Idno = ?", dao::opt::FailOnError,
                       {text, d.tranId, acc.rdId});
            ++filled;
        }
        // Moves on for every deposit, whether its text was filled, already there or left blank.
        // From April, 3 instalments and a gap of 1 lead to August.
        due = schemes::rd::RDAddMonths(due, static_cast<int>(n) + d.gap);
    }
    return filled;
}

}  // namespace

RebuildReport RebuildRDBalances(dao::Database& db, const RebuildProgress& progress, const AgencyRules& agency)
{
    RebuildReport report;
    report.step = "RD Balances";
    dao::inTransaction(db.workspace(), {db}, [&] {
        // Started afresh inside the transaction's body, so counts would not pile up if the body
        // ran again.
        report = RebuildReport{report.step};
        const std::vector<std::int32_t> accounts = rbdAccounts(db, agency);
        int done = 0;
        for (const std::int32_t id : accounts) {
            // Told before the account is worked on: the first of three shows 0 of 3, the last 2 of
            // 3.
            if (progress) progress({id, done, static_cast<int>(accounts.size())});
            ++done;
            schemes::rd::RDAccount was;
            if (!schemes::rd::RDAccount::find(db, id, was)) continue;
            // Whole units only; a fraction is cut off, and a deno below one becomes 0, which fills
            // no texts.
            const std::int64_t deno = was.deno.units() / dao::Currency::Scale;
            const long filled = rbdFillMonths(db, was, deno, report);
            report.textsFilled += filled;

            const schemes::rd::RDDerived d = schemes::rd::DeriveRDAccount(db, id);
            // A copy, so the fields not derived here keep their values and was remains the row to
            // compare and update against.
            schemes::rd::RDAccount acc = was;
            acc.regularBal = d.regularBal;
            acc.irregularBal = d.irregularBal;
            acc.denoCnt = d.denoCnt;
            acc.fupDate = d.fupDate;
            acc.matAmt = schemes::rd::RDExtendedMaturityAmount(schemes::rd::RDTermStart(was.passDate, was.openDate), deno,
                                                      schemes::rd::ParseRDExtensions(was.extnType));
            const bool differs = acc.regularBal != was.regularBal || acc.irregularBal != was.irregularBal ||
                                 acc.denoCnt != was.denoCnt || acc.fupDate != was.fupDate || acc.matAmt != was.matAmt;
            if (differs) schemes::rd::RDAccount::record().update(db, acc, was);
            // An account whose texts alone were filled counts as changed, though its own row is
            // not written.
            if (differs || filled > 0) ++report.changed;
            ++report.accounts;
        }
    });
    return report;
}

}  // namespace kd::upkeep
