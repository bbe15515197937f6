#include "ledger_walk.h"

#include <ppf/ledger_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/error.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace kd::schemes::ppf {

namespace {

namespace RT = data::rules::PPFTranType;

kit::ServiceSlot<EditedInterestChoice> gEditedInterestChoice{"ppf::editedInterestChoice"};

// The provided window as a choice; empty when none is provided.
EditedCreditChoice installedCreditChoice()
{
    EditedInterestChoice* window = gEditedInterestChoice.get();
    if (!window) return {};
    return [window](const EditedCredit& q) { return window->choose(q); };
}

dao::Date recalcNextYear(dao::Date yearStart) { return FinYearEnd(yearStart).addDays(1); }

// A made-good missed year records the minimum as its deposits.
bool recalcMadeGood(const PPFYear& y) { return y.pnltAmt != 0; }

// The first honoured interest credit of each year end, as it stood before
// the walk re-made them.
std::map<dao::Date, PPFTransaction> creditsBefore(const std::vector<PPFTransaction>& trans)
{
    std::map<dao::Date, PPFTransaction> out;
    for (const PPFTransaction& t : trans) {
        if (t.tranType != RT::IntCredit || t.isDisHonoured) continue;
        const auto it = out.find(t.tranDate.dateOnly());
        if (it == out.end() || t.tranId < it->second.tranId) out[t.tranDate.dateOnly()] = t;
    }
    return out;
}

// The user's marks back on the credit the close re-made (the old one is
// gone; the new one may have drawn its number again).
void keepCreditMarks(dao::Database& db, std::int32_t ppfId, dao::Date yearEnd, const PPFTransaction& old,
                     bool keepEdit)
{
    for (const PPFTransaction& t : PPFTransaction::ofAccount(db, ppfId)) {
        if (t.tranType != RT::IntCredit || t.tranDate.dateOnly() != yearEnd) continue;
        PPFTransaction marked = t;
        if (keepEdit) marked.editAmt = old.editAmt;
        marked.reCalInt = old.reCalInt;
        marked.narration = old.narration;
        PPFTransaction::record().update(db, marked, t);
        return;
    }
}

void writeLoanBook(dao::Database& db, std::int32_t ppfId, const LoanBook& loan)
{
    PPFAccount was;
    if (!PPFAccount::find(db, ppfId, was)) return;
    PPFAccount a = was;
    SetLoanBook(a, loan);
    walk_detail::writeLedgerAccount(db, a, was);
}

// Whether the account holds an interest credit edited by hand with its
// Recalculate switch on: only such a credit is ever asked about.
bool mayAskEditedCredit(dao::Database& db, std::int32_t ppfId)
{
    // A prepared read: asked once an account, where opening a recordset costs more than the count.
    dao::Statement st = db.prepare("SELECT Count(*) FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Type = ? AND "
                                   "Edit_Amt <> 0 AND ReCal_Int <> 0");
    st.run({ppfId, RT::IntCredit});
    const bool any = !st.eof() && data::longOf(st.at(0)) > 0;
    st.reset();
    return any;
}

}  // namespace

namespace walk_detail {

dao::Currency depositsInLimit(const std::vector<PPFTransaction>& trans, const std::vector<PPFYear>& years,
                              const PPFYear& year, std::int16_t& count)
{
    const dao::Date from = year.finYearB.dateOnly();
    const dao::Date to = FinYearEnd(from);
    dao::Currency sum;
    count = 0;
    for (const PPFTransaction& t : trans) {  // by date, then number
        const dao::Date d = t.tranDate.dateOnly();
        if (t.tranType != RT::Deposit || t.isDisHonoured || d < from || d > to) continue;
        // The back payment a deposit carried went to the years it made good.
        const dao::Currency amount = t.tranAmt - backPaymentOf(t, trans, years);
        const dao::Currency ceiling = MaxYearDeposit(d);
        if (amount <= dao::Currency() || sum >= ceiling) continue;
        sum += std::min(amount, ceiling - sum);
        ++count;
    }
    return sum;
}

dao::Currency backPaymentOf(const PPFTransaction& deposit, const std::vector<PPFTransaction>& trans,
                            const std::vector<PPFYear>& years)
{
    dao::Currency back;
    if (deposit.tranType != RT::Deposit || deposit.tranId == 0 || deposit.pnltAmt <= dao::Currency()) return back;
    for (const PPFYear& y : years)
        if (y.tranId == deposit.tranId && recalcMadeGood(y)) {
            std::int16_t ownCount = 0;
            const dao::Currency own = depositsInLimit(trans, years, y, ownCount);
            if (y.depoAmt > own) back += y.depoAmt - own;
        }
    return back;
}

bool paidBack(const PPFYear& year, const std::vector<PPFTransaction>& trans)
{
    if (!recalcMadeGood(year) || year.tranId == 0) return false;
    for (const PPFTransaction& t : trans)
        if (t.tranId == year.tranId)
            return t.tranType == RT::Deposit && !t.isDisHonoured && t.pnltAmt > dao::Currency();
    return false;
}

namespace {

// The loan taken again from its start, its repayments and interest
// payments counted year by year as the walk reaches them.
struct RecalcLoanReplay {
    bool on = false;
    LoanBook loan;
    double percent = 1.0;
    std::vector<PPFTransaction> events;  // by date
    std::size_t next = 0;

    // Whether year `y` is within the loan's years.
    bool covers(dao::Date y) const { return on && y >= FinYearStart(loan.state.loanStart); }
};

RecalcLoanReplay recalcLoanReplay(LedgerRows& ledger, dao::Database& rates, const PPFAccount& account,
                                  const WalkOptions& options)
{
    RecalcLoanReplay r;
    r.on = options.replayLoan && !account.loanStDate.isZero();
    if (!r.on) return r;
    r.loan = LoanOnTaking(account.loanStDate, account.loanAmt);
    r.percent = PPFLoanPercent(account.loanStDate, rates);
    for (const PPFTransaction& t : ledger.held(account.ppfId))
        if ((t.tranType == RT::LoanRepay || t.tranType == RT::LoanIntPay) && !t.isDisHonoured &&
            t.tranDate.dateOnly() >= account.loanStDate.dateOnly())
            r.events.push_back(t);
    return r;
}

// The loan's events up to `yearEnd` counted, the loan fields written.
void recalcReplayLoanTo(dao::Database& db, LedgerRows& ledger, std::int32_t id, dao::Date yearEnd,
                        RecalcLoanReplay& r)
{
    for (; r.next < r.events.size() && r.events[r.next].tranDate.dateOnly() <= yearEnd; ++r.next) {
        const PPFTransaction& t = r.events[r.next];
        if (t.tranType == RT::LoanRepay) CountRepayment(r.loan, t.tranDate, t.tranAmt, r.percent);
        else CountLoanIntPayment(r.loan, t.tranAmt);
    }
    writeLoanBook(db, id, r.loan);
    ledger.forgetAccount();
}

// The close settles a year's charge in the account (before the loan's
// year the account still holds its final loan state).
void recalcTakeLoanCharge(dao::Database& db, std::int32_t id, RecalcLoanReplay& r)
{
    PPFAccount charged;
    if (PPFAccount::find(db, id, charged)) {
        r.loan.state.intDudDate = charged.intDudDate;
        r.loan.state.intBal = charged.intBal;
    }
}

// A matured or prematured account's closing day.
std::optional<dao::Date> recalcClosedOn(const PPFAccount& account)
{
    if ((account.acntStatus == data::rules::AcntStatus::Matured ||
         account.acntStatus == data::rules::AcntStatus::Prematured) &&
        !account.matDate.isZero())
        return account.matDate.dateOnly();
    return std::nullopt;
}

// The year starting `y` into `row`, added when it is missing and the walk
// adds such years (while a posting comes after it); false where the walk ends.
bool recalcYearRow(dao::Database& db, LedgerRows& ledger, std::int32_t id, dao::Date y, const WalkOptions& options,
                   PPFYear& row)
{
    if (ledger.year(id, y, row)) return true;
    if (!options.addMissingYears || !ledger.hasTranFrom(id, y)) return false;
    row = PPFYear{};
    row.ppfId = id;
    row.finYearB = y;
    row.finYearE = FinYearEnd(y);
    PPFYear::record().insert(db, row);
    return true;
}

// A closed account earns nothing after its closing day: the year its
// closure added stays open on the balance brought into it.
void recalcLeaveOpen(dao::Database& db, dao::Currency running, PPFYear& row, const PPFYear& was)
{
    row.openBal = running;
    row.depoInt = dao::Currency();
    row.intDed = dao::Currency();
    if (!row.isForzenCB) row.closeBal = dao::Currency();
    PPFYear::record().update(db, row, was);
}

// Whether `row` writes nothing `was` does not: the columns the record's
// update compares, compared as it compares them.
bool sameYearRow(const PPFYear& row, const PPFYear& was)
{
    for (const auto& c : PPFYear::rowMap().columns()) {
        if (!c.written || !c.value) continue;
        const std::optional<dao::Variant> v = c.value(row);
        if (!v) continue;
        const std::optional<dao::Variant> before = c.value(was);
        if (!((before ? *before : dao::Variant(dao::Null)) == *v)) return false;
    }
    return true;
}

// The year's opening balance and deposits counted again from the ledger,
// stored for the interest walk, which reads them from the row. A made-good
// year keeps its minimum: in its closing balance when its deposit paid what
// it lacked, else recorded after the close, as the posting that made it
// good did; its minimum is returned.
std::optional<dao::Currency> recalcRestateYear(dao::Database& db, LedgerRows& ledger, std::int32_t id,
                                               dao::Currency running, PPFYear& row, const PPFYear& was)
{
    if (row.loanRepay < dao::Currency()) row.loanRepay = dao::Currency();
    row.openBal = running;
    if (row.wdrlAmt < dao::Currency()) row.wdrlAmt = -row.wdrlAmt;
    const bool madeGood = recalcMadeGood(row);
    const dao::Currency minimum = row.depoAmt;
    const std::vector<PPFTransaction>& trans = ledger.held(id);  // nothing below reads the held rows again
    const bool closesOnMinimum = paidBack(row, trans);
    // The years are looked at only for a deposit that paid a fee.
    const bool backPaid = std::any_of(trans.begin(), trans.end(), [](const PPFTransaction& t) {
        return t.tranType == RT::Deposit && t.tranId != 0 && t.pnltAmt > dao::Currency();
    });
    std::int16_t count = 0;
    row.depoAmt = depositsInLimit(trans, backPaid ? ledger.years(id) : std::vector<PPFYear>{}, row, count);
    if (closesOnMinimum) row.depoAmt = minimum;
    row.depoCnt = count;
    // Restated as it stood, the row is left as it is.
    if (!sameYearRow(row, was)) PPFYear::record().update(db, row, was);
    return madeGood ? std::optional(minimum) : std::nullopt;
}

// The year closed; an interest credit edited by hand that the close would
// change is kept when Recalculate is off, or as the user answered.
YearClose recalcCloseYear(dao::Database& db, dao::Database& rates, LedgerRows& ledger, std::int32_t id, PPFYear& row,
                          bool ended, const std::map<dao::Date, PPFTransaction>& credits, const WalkOptions& options)
{
    const dao::Date yearEnd = row.finYearE.dateOnly();
    YearClose c = closeYear(db, id, row, rates, std::nullopt, ended, &ledger);
    const auto old = credits.find(yearEnd);
    if (old == credits.end() || old->second.editAmt == dao::Currency()) return c;
    const PPFTransaction& edited = old->second;
    bool keepEdit = true;
    if (edited.tranAmt != c.interest) {
        // Recalculate switched off: the edited amount stays, unasked.
        if (edited.reCalInt) {
            const auto a = options.answers ? options.answers->find(yearEnd) : EditedCreditAnswers::const_iterator{};
            const bool answered = options.answers && a != options.answers->end();
            if (!answered && options.unanswered)
                options.unanswered->push_back({yearEnd, c.interest, edited.tranAmt, id});
            keepEdit = answered && a->second;
        }
        if (keepEdit) c = closeYear(db, id, row, rates, edited.tranAmt, ended, &ledger);
    }
    keepCreditMarks(db, id, yearEnd, edited, keepEdit);
    ledger.forget();
    return c;
}

}  // namespace

bool walkLedger(std::int32_t id, dao::Date startYear, const WalkOptions& options, dao::Database& db,
                dao::Database& rates)
{
    LedgerRows ledger(db);
    return walkLedger(id, startYear, options, db, rates, ledger);
}

bool walkLedger(std::int32_t id, dao::Date startYear, const WalkOptions& options, dao::Database& db,
                dao::Database& rates, LedgerRows& ledger)
{
    PPFYear row;
    if (!ledger.year(id, startYear.dateOnly(), row)) return false;
    dao::Currency running = row.openBal;
    // The rows as the walk starts; the first year's restatement reads them again from the held copy.
    const std::map<dao::Date, PPFTransaction> credits = creditsBefore(ledger.held(id));

    const PPFAccount* onFile = ledger.accountIfAny(id);
    if (!onFile) return false;
    const PPFAccount account = *onFile;
    RecalcLoanReplay replay = recalcLoanReplay(ledger, rates, account, options);
    const std::optional<dao::Date> closedOn = recalcClosedOn(account);

    dao::Currency total;
    bool walked = false;
    // The year's row as read last (the start's above, then each next year's
    // at the close before it): nothing in between writes it.
    std::optional<PPFYear> carried = row;
    for (dao::Date y = startYear.dateOnly();
         carried ? (row = *carried, true) : recalcYearRow(db, ledger, id, y, options, row); y = recalcNextYear(y)) {
        carried.reset();
        const PPFYear was = row;
        if (closedOn && y > *closedOn) {
            recalcLeaveOpen(db, running, row, was);
            break;
        }
        const std::optional<dao::Currency> minimum = recalcRestateYear(db, ledger, id, running, row, was);
        if (replay.covers(y)) recalcReplayLoanTo(db, ledger, id, row.finYearE.dateOnly(), replay);

        // The last year walked is still open: its loan charge stays unsettled.
        PPFYear following;
        const dao::Date nextYear = recalcNextYear(y);
        const bool hasFollowing = ledger.year(id, nextYear, following);
        const bool ended = hasFollowing || (options.addMissingYears && ledger.hasTranFrom(id, nextYear));
        const YearClose c = recalcCloseYear(db, rates, ledger, id, row, ended, credits, options);
        if (replay.covers(y)) recalcTakeLoanCharge(db, id, replay);
        if (minimum) {
            row.depoAmt = *minimum;
            PPFYear::record().update(db, row);
        }
        running = c.closing;
        total = c.closing;
        walked = true;
        if (hasFollowing) carried = following;
    }

    // Every write of the account in the walk told the ledger: its held row is the file's.
    if (const PPFAccount* now = walked ? ledger.accountIfAny(id) : nullptr) {
        const PPFAccount was = *now;
        PPFAccount updated = was;
        updated.totAmt = total;
        // The row was read in this transaction: a total that stands writes
        // nothing, and finding the row again only to say so costs a seek.
        if (updated.totAmt != was.totAmt) walk_detail::writeLedgerAccount(db, updated, was);
        else walk_detail::zeroNullAmounts(db, id);
        ledger.forgetAccount();
    }
    return true;
}

void replayForEditedDeduction(dao::Database& db, const PPFAccount& account, WalkOptions& options, dao::Date& start,
                              LedgerRows* ledger)
{
    if (account.loanStDate.isZero()) return;
    bool edited = false;
    const std::vector<PPFTransaction> own =
        ledger ? std::vector<PPFTransaction>{} : PPFTransaction::ofAccount(db, account.ppfId);
    for (const PPFTransaction& t : ledger ? ledger->held(account.ppfId) : own)
        edited = edited || (t.tranType == RT::LoanIntDeduction && !t.isDisHonoured && t.editAmt != dao::Currency() &&
                            t.tranDate.dateOnly() >= start.dateOnly());
    const dao::Date loanYear = FinYearStart(account.loanStDate);
    if (!edited || !PPFYear::record().exists(db, {account.ppfId, loanYear})) return;
    options.replayLoan = true;
    start = std::min(start, loanYear);
}

void rolledBack(dao::Database& db, const std::function<void()>& run)
{
    dao::Workspace ws = db.workspace();
    ws.beginTrans({db});
    try {
        run();
    } catch (...) {
        ws.rollback();
        throw;
    }
    ws.rollback();
}

std::vector<EditedCredit> dryRunQuestions(dao::Database& db, const EditedCreditAnswers& answers,
                                          const std::function<void(const WalkOptions&)>& write)
{
    std::vector<EditedCredit> asked;
    WalkOptions dry;
    dry.answers = &answers;
    dry.unanswered = &asked;
    rolledBack(db, [&] { write(dry); });
    return asked;
}

EditedCreditAnswers askedAnswers(dao::Database& db, const EditedCreditChoice& keep,
                                 const std::function<void(const WalkOptions&)>& write)
{
    EditedCreditAnswers answers;
    if (dao::anyTransactionOpen()) return answers;
    const EditedCreditChoice choice = keep ? keep : installedCreditChoice();
    for (;;) {
        const std::vector<EditedCredit> asked = dryRunQuestions(db, answers, write);
        if (asked.empty()) return answers;
        for (const EditedCredit& q : asked) answers[q.yearEnd] = ChoiceKeepsEdited(choice, q);
    }
}

void writeAnswered(dao::Database& db, const EditedCreditAnswers& answers,
                   const std::function<void(const WalkOptions&)>& write)
{
    WalkOptions options;
    options.answers = &answers;
    dao::inTransaction(db.workspace(), {db}, [&] { write(options); });
}

void withEditedCreditAnswers(dao::Database& db, const EditedCreditChoice& keep,
                             const std::function<void(const WalkOptions&)>& write)
{
    writeAnswered(db, askedAnswers(db, keep, write), write);
}

}  // namespace walk_detail

bool HasTranAfter(std::int32_t ppfId, dao::Date date, dao::Database& db)
{
    // A count, not the rows: asked for each year the recalculation may add.
    return data::longOf(
               data::firstValue(db, "SELECT Count(*) FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Date >= ?",
                                {ppfId, date.dateOnly()})) > 0;
}

dao::Currency SumDepoInLimit(std::int32_t ppfId, const PPFYear& year, std::int16_t& count, dao::Database& db)
{
    const dao::Currency sum = walk_detail::depositsInLimit(PPFTransaction::ofAccount(db, ppfId),
                                                           PPFYear::ofAccount(db, ppfId), year, count);
    return recalcMadeGood(year) ? year.depoAmt : sum;
}

dao::Currency SumDepoInLimit(std::int32_t ppfId, const PPFYear& year, dao::Database& db)
{
    std::int16_t count = 0;
    return SumDepoInLimit(ppfId, year, count, db);
}

kit::ServiceSlot<EditedInterestChoice>& editedInterestChoice() { return gEditedInterestChoice; }

bool ChoiceKeepsEdited(const EditedCreditChoice& choice, const EditedCredit& question)
{
    return choice && choice(question) == question.stored;
}

bool KeepEditedCredit(const EditedCredit& question) { return ChoiceKeepsEdited(installedCreditChoice(), question); }

void walk_detail::recalcAccount(std::int32_t ppfId, dao::Date fromYearB, const WalkOptions& options,
                                dao::Database& db, dao::Database& rates)
{
    LedgerRows ledger(db);
    const PPFAccount account = ledger.account(ppfId);
    // An account whose first year opens with a balance is walked from it.
    dao::Date start = fromYearB.dateOnly();
    PPFYear first;
    const dao::Date firstYear = FinYearStart(account.passDate);
    if (!account.passDate.isZero() && ledger.year(ppfId, firstYear, first) && first.openBal != dao::Currency())
        start = firstYear;
    WalkOptions walk = options;
    replayForEditedDeduction(db, account, walk, start, &ledger);
    walkLedger(ppfId, start, walk, db, rates, ledger);
}

std::vector<EditedCredit> EditedCreditQuestions(std::int32_t ppfId, dao::Date fromYearB,
                                                const EditedCreditAnswers& answers, dao::Database& db,
                                                dao::Database& rates)
{
    return walk_detail::dryRunQuestions(db, answers, [&](const walk_detail::WalkOptions& options) {
        walk_detail::recalcAccount(ppfId, fromYearB, options, db, rates);
    });
}

void ReCalcPPFAcntAnswered(std::int32_t ppfId, dao::Date fromYearB, const EditedCreditAnswers& answers,
                           dao::Database& db, dao::Database& rates)
{
    walk_detail::writeAnswered(db, answers, [&](const walk_detail::WalkOptions& options) {
        walk_detail::recalcAccount(ppfId, fromYearB, options, db, rates);
    });
}

EditedCreditAnswers AskEditedCredits(std::int32_t ppfId, dao::Date fromYearB, const std::function<void()>& before,
                                     dao::Database& db, dao::Database& rates)
{
    return walk_detail::askedAnswers(db, {}, [&](const walk_detail::WalkOptions& options) {
        if (before) before();
        walk_detail::recalcAccount(ppfId, fromYearB, options, db, rates);
    });
}

void ReCalcAfterWrite(std::int32_t ppfId, dao::Date fromYearB, const std::function<void()>& write,
                      dao::Database& db, dao::Database& rates)
{
    walk_detail::withEditedCreditAnswers(db, {}, [&](const walk_detail::WalkOptions& options) {
        if (write) write();
        walk_detail::recalcAccount(ppfId, fromYearB, options, db, rates);
    });
}

void ReCalcPPFAcnt(std::int32_t ppfId, dao::Date fromYearB, dao::Database& db, dao::Database& rates,
                   const EditedCreditChoice& keep)
{
    const auto write = [&](const walk_detail::WalkOptions& options) {
        walk_detail::recalcAccount(ppfId, fromYearB, options, db, rates);
    };
    // Without a credit edited under Recalculate the dry run could find no
    // question: the walk is written once instead of walked twice.
    if (!mayAskEditedCredit(db, ppfId)) {
        walk_detail::writeAnswered(db, {}, write);
        return;
    }
    walk_detail::withEditedCreditAnswers(db, keep, write);
}

void ReCalcPPFRatesFrom(dao::Date from, dao::Database& db, dao::Database& rates)
{
    if (from.isZero() || !db || !db.isOpen() || !db.hasTable("PPF_Main") || !db.hasTable("PPF_FinYr")) return;
    namespace st = data::rules::AcntStatus;
    // Each account's first year from the change on: its own first when it began later.
    std::vector<std::pair<std::int32_t, dao::Date>> accounts;
    {
        dao::Recordset rs = db.openRecordset(
            "SELECT f.PPF_Idno, Min(f.FinYearB) AS FromB FROM PPF_FinYr f INNER JOIN PPF_Main m ON m.PPF_Idno = "
            "f.PPF_Idno WHERE f.FinYearB >= ? AND m.Acnt_Status IN (?, ?, ?) GROUP BY f.PPF_Idno ORDER BY f.PPF_Idno",
            dao::RecordsetType::Snapshot, dao::opt::None,
            {FinYearStart(from.dateOnly()), std::int32_t{st::Normal}, std::int32_t{st::Expired},
             std::int32_t{st::Extended}});
        for (; !rs.eof(); rs.moveNext())
            accounts.emplace_back(data::longOf(rs.value("PPF_Idno")), rs.value("FromB").toDate().dateOnly());
        rs.close();
    }
    if (accounts.empty()) return;
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const auto& [id, yearB] : accounts) ReCalcPPFAcnt(id, yearB, db, rates);
    });
}

}  // namespace kd::schemes::ppf
