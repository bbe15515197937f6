/*
 * Passes an account, undoes its passing, or deletes it with its ledger. Passing settles the
 * account's dates and status, moves the first deposit to the pass date and leaves one financial
 * year holding that deposit; undoing puts the deposit back on the opening date and removes the
 * years. Each operation runs in one transaction, and a refusal is thrown as PPFPassRefused before
 * anything is written. The object remembers one account id between calls.
 */
#include <ppf/pass_update.h>

#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/account_links.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <QString>

namespace kd::schemes::ppf {

namespace {

namespace rules = data::rules;

PPFAccount passAccountOnFile(dao::Database& db, std::int32_t ppfId)
{
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a)) throw PPFPassRefused(kPPFPassNoAccount);
    return a;
}

std::string passCapitals(const std::string& s)
{
    return QString::fromStdString(s).trimmed().toUpper().toStdString();
}

// The first deposit on `on` (nothing without one); its amount.
dao::Currency passRedateFirstDeposit(dao::Database& db, std::int32_t ppfId, dao::Date on)
{
    PPFTransaction was;
    // PPFFirstDepositId gives 0 when the account has no deposit; no row is then found and the
    // amount returned is zero.
    if (!PPFTransaction::find(db, PPFFirstDepositId(db, ppfId), was)) return {};
    PPFTransaction t = was;
    t.tranDate = on;
    PPFTransaction::record().update(db, t, was);
    return t.tranAmt;
}

// The first year's row: the pass date's year holding the first deposit alone.
void passWriteFirstYear(dao::Database& db, std::int32_t ppfId, dao::Date pass, dao::Currency deposit)
{
    PPFYear was;
    const bool stored = PPFYear::find(db, ppfId, FinYearStart(pass), was);
    // Is_ForzenCB and Forzen_LoanBal stay: a new row's defaults, an edited row's own.
    PPFYear y;
    // The row is built anew instead of edited, so withdrawals, loan figures and interest from an
    // earlier passing do not survive.
    y.ppfId = ppfId;
    y.finYearB = FinYearStart(pass);
    y.finYearE = FinYearEnd(pass);
    y.depoCnt = 1;
    y.depoAmt = deposit;
    y.isForzenCB = was.isForzenCB;
    y.forzenLoanBal = was.forzenLoanBal;
    if (stored)
        PPFYear::record().update(db, y);  // every figure written, a Null included
    else
        PPFYear::record().insert(db, y);
}

}  // namespace

int PPFYearsReplacedByPass(dao::Database& db, std::int32_t ppfId, dao::Date passDate)
{
    // A count, asked before the question; the years themselves are never read here.
    return data::longOf(data::firstValue(db, "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB <> ?",
                                         {ppfId, FinYearStart(passDate.dateOnly())}));
}

// Takes the first deposit in the order countedOfAccount returns the rows, skipping other types; 0
// means there is none.
std::int32_t PPFFirstDepositId(dao::Database& db, std::int32_t ppfId)
{
    for (const PPFTransaction& t : PPFTransaction::countedOfAccount(db, ppfId))
        if (t.tranType == int(rules::PPFTranType::Deposit)) return t.tranId;
    return 0;
}

clsPPFPassUpdt::clsPPFPassUpdt(dao::Database db) : db_(std::move(db)) {}

void clsPPFPassUpdt::init(std::int32_t ppfId) { ppfId_ = ppfId; }

void clsPPFPassUpdt::PPFPassUpdt(dao::Date passDate, const std::string& acntNo, const std::string& ledgFoNo,
                                 std::int32_t ppfId, bool replaceYears)
{
    // An id already set wins and the argument is then ignored; PPFDeletePass does the reverse. The
    // id taken here stays for a later PPFUndoPass.
    if (ppfId_ == 0) init(ppfId);
    const std::int32_t id = ppfId_;
    const dao::Date pass = passDate.dateOnly();
    dao::inTransaction(db_.workspace(), [&] {
        const PPFAccount acc = passAccountOnFile(db_, id);
        const auto status = static_cast<std::int16_t>(acc.acntStatus);
        // An account already passed may be passed again, which is how its pass date is changed.
        if (status != rules::AcntStatus::NotPassed && status != rules::AcntStatus::Normal)
            throw PPFPassRefused("A/c is " + rules::GetStatusName(status) + "...Not allowed to pass");
        if (pass.isZero() || pass < acc.openDate) throw PPFPassRefused("Pass Date is not valid");
        // Counted inside the transaction, so the answer in replaceYears is checked against the
        // years present at this moment, not when the user was asked.
        const int others = PPFYearsReplacedByPass(db_, id, pass);
        if (others > 0) {
            if (!replaceYears)
                throw PPFPassRefused("The account's ledger has " + std::to_string(others) +
                                     " other financial year(s); passing it on this date replaces them.");
            // The replaced years' closing rows go with them: the ledger starts afresh.
            db_.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB <> ?", dao::opt::FailOnError,
                        {id, FinYearStart(pass)});
            // Machine-made rows go whatever their year, but only when other years are replaced;
            // rows entered by hand stay.
            db_.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = ? AND Mach_Gen <> 0", dao::opt::FailOnError, {id});
        }
        // Edited as a copy, since the update is also given the row as it was read.
        PPFAccount passed = acc;
        passed.acntNo = passCapitals(acntNo);
        passed.ledgerFolio = passCapitals(ledgFoNo);
        passed.passDate = pass;
        passed.matDate = rules::PPFFirstMaturity(pass);
        passed.acntStatus = rules::AcntStatus::Normal;
        passed.noOfUse = 1;
        PPFAccount::record().update(db_, passed, acc);
        // The inner call runs first: it moves the deposit to the pass date and hands its amount to
        // the year row.
        passWriteFirstYear(db_, id, pass, passRedateFirstDeposit(db_, id, pass));
    });
}

// Works on the remembered id alone, so init or PPFPassUpdt must have run before.
void clsPPFPassUpdt::PPFUndoPass()
{
    const std::int32_t id = ppfId_;
    dao::inTransaction(db_.workspace(), [&] {
        const PPFAccount acc = passAccountOnFile(db_, id);
        const auto status = static_cast<std::int16_t>(acc.acntStatus);
        if (status != rules::AcntStatus::Normal)
            throw PPFPassRefused("A/c is " + rules::GetStatusName(status) + "...Not allowed to undo its passing");
        // One counted row is the opening deposit; a second means the ledger has been used, and
        // deleting the years below would lose its figures.
        if (PPFTransaction::countedOfAccount(db_, id).size() > 1)
            throw PPFPassRefused(
                "The passing of this account cannot be undone: it has transactions after its opening deposit.");
        PPFAccount unpassed = acc;
        unpassed.passDate = dao::Date();
        // Maturity is counted from the opening date again, as there is no pass date to count from.
        unpassed.matDate = rules::PPFFirstMaturity(acc.openDate);
        unpassed.acntStatus = rules::AcntStatus::NotPassed;
        unpassed.noOfUse = 0;
        PPFAccount::record().update(db_, unpassed, acc);
        passRedateFirstDeposit(db_, id, acc.openDate);
        db_.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno = ?", dao::opt::FailOnError, {id});
    });
}

// Deletes the account at whatever status. The argument wins over the remembered id, and with
// neither set nothing happens.
void clsPPFPassUpdt::PPFDeletePass(std::int32_t ppfId)
{
    const std::int32_t id = ppfId != 0 ? ppfId : ppfId_;
    if (id == 0) return;
    dao::inTransaction(db_.workspace(), [&] {
        for (const char* table : {"PPF_Main", "PPF_Tran", "PPF_TranBackUp", "PPF_FinYr"}) {
            // The backup exists only once the scheme data has been rewritten.
            if (!data::ComnConvZenw::TableExists(db_, table)) continue;
            db_.execute(std::string("DELETE FROM ") + table + " WHERE PPF_Idno = ?", dao::opt::FailOnError, {id});
        }
        // Links go in the same transaction as the rows, so none is left pointing at a deleted
        // account.
        data::RemoveAccountLinks(db_, rules::SchemeCode::PPF, id);
    });
}

}  // namespace kd::schemes::ppf
