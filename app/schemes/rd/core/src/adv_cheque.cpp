#include <rd/adv_cheque.h>

#include <rd/deposit.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>
#include <rd/rules_rd.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/format.h>

#include <cmath>

namespace kd::schemes::rd {

namespace {

// The account's due day in the month of `periodFrom` (the month's last day when it is shorter).
dao::Date advChqDueDate(dao::Date fup, dao::Date periodFrom)
{
    return dao::dateAdd("m", data::rules::MonthsBetween(fup, periodFrom), fup);
}

}  // namespace

std::optional<AdvChqAccount> LoadAdvChqAccount(dao::Database& db, std::int32_t rdId)
{
    RDAccount acc;
    if (!RDAccount::find(db, rdId, acc)) return std::nullopt;
    AdvChqAccount a;
    a.rdId = rdId;
    a.brncSno = acc.brncSno;
    a.acntNo = acc.acntNo;
    a.deno = acc.deno;
    a.fup = acc.fupDate;
    a.open = acc.openDate;
    a.extnYrs = acc.extnYrs;
    a.denoCnt = acc.denoCnt;
    a.status = acc.status;
    return a;
}

std::string AdvChqAccountRefusal(const AdvChqAccount& account)
{
    if (!posting::takesNoInstalment(account.status)) return {};
    return posting::notLiveRefusal(account.status, "Advance cheque entry");
}

std::vector<dao::Currency> AdvChqAmountChoices(const AdvChqAccount& account, int count, int allowed)
{
    if (count <= 0) return {account.deno};
    std::vector<dao::Currency> items;
    for (int k = 1; k * count <= allowed; ++k) {
        const dao::Currency rebate =
            GetRDRebateRate(account.open, account.deno, static_cast<std::int16_t>(k));
        items.push_back(dao::Currency::fromUnits(account.deno.units() * k) - rebate);
    }
    return items;
}

std::string AdvChqRunRefusal(const AdvChqRun& run)
{
    if (run.bank.find_first_not_of(' ') == std::string::npos) return "Enter Name Of The Bank";
    if (run.count <= 0) return "Enter No. Of Cheques";
    if (run.monthsPerCheque <= 0) return "Enter Amount Of Cheque";
    if (run.firstNo == 0) return "Enter The Cheque Number";
    return {};
}

AdvChqRunOutcome SaveAdvChqRun(dao::Database& db, const AdvChqAccount& account, const AdvChqRun& run)
{
    AdvChqRunOutcome out;
    if (!AdvChqRunRefusal(run).empty()) return out;

    struct Planned {
        std::int32_t no;
        dao::Date from, due, chequeDate;
        bool last;
    };
    std::vector<Planned> plan;
    const std::vector<RDAdvanceCheque> own = RDAdvanceCheque::ofAccount(db, account.rdId);
    dao::Date from = run.periodFrom;
    for (int i = 1; i <= run.count; ++i) {
        // Months are added one step after the other: a day lost at a short
        // month is not regained.
        if (i > 1) from = dao::dateAdd("m", run.monthsPerCheque, from);
        const dao::Date due = advChqDueDate(account.fup, from);
        const std::int32_t no = run.firstNo + i - 1;
        // A number is taken by any account's cheque of the bank; a due date by the account's own.
        const bool numberTaken =
            !data::firstColumn(db, "SELECT Chq_No FROM RDAdvChq WHERE Chq_No = ? AND Bank_name = ?", {no, run.bank})
                 .empty();
        if (numberTaken) {
            out.skipped.push_back("Cheque No. " + std::to_string(no) + " of " + run.bank + " for A/c No." +
                                  account.acntNo + " already Exists");
            continue;
        }
        const bool dueTaken = std::any_of(own.begin(), own.end(), [&due](const RDAdvanceCheque& c) {
            return !(c.dueDate < due) && c.dueDate < due.addDays(1);
        });
        if (dueTaken) {
            out.skipped.push_back(" Cheque For Due Date " + due.toDmy() + " Already Exists ");
            continue;
        }
        plan.push_back({no, from, due, dao::dateAdd("m", static_cast<double>(run.monthsPerCheque) * (i - 1),
                                                    run.firstChequeDate),
                        i == run.count});
    }
    if (plan.empty()) return out;

    dao::inTransaction(db.workspace(), [&] {
        // Closed at another desk since it was chosen: its cheques would pay nothing.
        if (const std::optional<AdvChqAccount> now = LoadAdvChqAccount(db, account.rdId))
            if (const std::string why = AdvChqAccountRefusal(*now); !why.empty()) throw RDPostingRefused(why);
        // The account's earlier runs end before this one: their last cheques are not its last now.
        db.execute("UPDATE RDAdvChq SET Exhaust = 0 WHERE RD_IdNo = ? AND Exhaust <> 0", dao::opt::None,
                   {account.rdId});
        for (const Planned& p : plan) {
            RDAdvanceCheque c;
            c.rdId = account.rdId;
            c.brncSno = account.brncSno;
            c.acntNo = account.acntNo;
            c.received = run.received;
            c.bank = run.bank;
            c.noOfChq = static_cast<std::int16_t>(run.count);
            c.amount = run.amount;
            c.chqNo = p.no;
            c.periodFrom = p.from;
            c.periodTo = dao::dateAdd("m", run.monthsPerCheque, p.from).addDays(-1);
            c.dueDate = p.due;
            c.chequeDate = p.chequeDate;
            c.noOfMonths = static_cast<std::uint8_t>(run.monthsPerCheque);
            c.exhaust = p.last;
            RDAdvanceCheque::record().insert(db, c);
        }
    });
    for (const Planned& p : plan) out.saved.push_back(p.no);
    return out;
}

std::string UpdateAdvCheque(dao::Database& db, std::int32_t rdId, std::int32_t chequeNo, const AdvChqChange& c)
{
    // The cheque by its number: the account's cheques are keyed by nothing finer.
    const std::vector<dao::Variant> deposit = data::firstColumn(
        db, "SELECT Deposit FROM RDAdvChq WHERE RD_IdNo = ? AND Chq_No = ?", {rdId, chequeNo});
    if (deposit.empty()) return "Please select the Cheque to update";
    const dao::Variant& used = deposit.front();
    if (!used.isNull() && used.toBool()) return "You Can't Update Deposit Cheque";
    dao::inTransaction(db.workspace(), [&] {
        // Only what the register edits; the deposit marks stay as the postings left them.
        db.execute("UPDATE RDAdvChq SET DateOfChqRec = ?, Bank_name = ?, Amnt = ?, Chq_No = ?, Periodfrom = ?, "
                   "PeriodTo = ?, Cheque_Date = ?, [Return] = ?, Return_Date = ? WHERE RD_IdNo = ? AND Chq_No = ?",
                   dao::opt::None,
                   {c.received, c.bank, c.amount, c.chequeNo, c.periodFrom, c.periodTo, c.chequeDate, c.returned,
                    c.returned && !c.returnDate.isZero() ? dao::Variant(c.returnDate) : dao::Variant(dao::Null), rdId,
                    chequeNo});
    });
    return {};
}

std::string DeleteAdvCheques(dao::Database& db, std::int32_t rdId, std::int32_t firstNo, int count)
{
    if (firstNo == 0 || count <= 0) return "Please select the Cheque to delete";
    const std::int32_t lastNo = firstNo + count - 1;
    // A cheque that paid a deposit is the deposit's record of how it was
    // paid; removing it would let the same cheque be taken again.
    for (const RDAdvanceCheque& c : RDAdvanceCheque::ofAccount(db, rdId, "Chq_No"))
        if (c.deposited && c.chqNo >= firstNo && c.chqNo <= lastNo)
            return "Cheque No. " + std::to_string(c.chqNo) + " has paid a deposit and can't be deleted";
    dao::inTransaction(db.workspace(), [&] {
        // A run of numbers at once: the account's rows have no key of their own to remove by.
        db.execute("DELETE FROM RDAdvChq WHERE RD_IdNo = ? AND Chq_No >= ? AND Chq_No <= ?", dao::opt::None,
                   {rdId, firstNo, lastNo});
    });
    return {};
}

}  // namespace kd::schemes::rd
