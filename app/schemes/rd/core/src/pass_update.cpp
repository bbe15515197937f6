#include <rd/pass_update.h>

#include <rd/rd_posting_util.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_lookups.h>

#include <dao/text.h>

#include <cmath>

namespace kd::schemes::rd {

namespace {

// The maturity date of a term starting on `start`, moved on by the
// account's extension years and deposit gaps as those postings moved it.
dao::Date maturityKeepingMoves(dao::Date start, int extnYears, int gapMonths)
{
    return posting::moveMaturity(dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5 + extnYears, start)), gapMonths);
}

// The account's opening deposit; refused when it is not on file.
RDTransaction passOpeningDeposit(dao::Database& db, std::int32_t tranId, std::int32_t rdId)
{
    RDTransaction t;
    if (!RDTransaction::find(db, tranId, t) || t.rdId != rdId)
        throw RDPostingRefused("The opening deposit of the account is not on file.");
    return t;
}

// The opening deposit dated `on`, its months counted from there.
void passRedateOpening(dao::Database& db, const RDTransaction& was, dao::Date on, std::int64_t deno)
{
    RDTransaction t = was;
    t.tranDate = on;
    t.forMnth = data::rules::GetRDForMnth(on, dao::Currency::fromWhole(deno), was.tranAmt, 0);
    RDTransaction::record().update(db, t, was);
}

// The maturity of the account as it now stands, rewritten.
void passRewriteMaturity(dao::Database& db, std::int32_t rdId, dao::Date start, int extnYears)
{
    const RDDerived d = DeriveRDAccount(db, rdId);
    const RDAccount was = posting::accountRow(db, rdId);
    RDAccount a = was;
    a.matDate = maturityKeepingMoves(start, extnYears, d.gapMonths);
    RDAccount::record().update(db, a, was);
}

}  // namespace

clsRDPassUpdt::clsRDPassUpdt(dao::Database db) : db_(std::move(db)) {}

void clsRDPassUpdt::init(std::int32_t rdId) { rdId_ = rdId; }

void clsRDPassUpdt::RDPassUpdt(dao::Date passDate, const std::string& acntNo, const std::string& cardNo)
{
    using namespace posting;
    const dao::Date pass = passDate.dateOnly();
    dao::inTransaction(db_.workspace(), [&] {
        const RDAccount acc = accountRow(db_, rdId_);
        refuseUnlessOpen(acc);
        // The term cannot start before the account was opened.
        if (pass.isZero() || pass < acc.openDate) throw RDPostingRefused("Pass Date is not valid");
        const RDTransaction opening = passOpeningDeposit(db_, acc.openingTranId, rdId_);

        passRedateOpening(db_, opening, pass, acc.deno.units() / dao::Currency::Scale);
        RDAccount passed = acc;
        passed.status = 1;
        passed.passDate = pass;
        passed.acntNo = dao::trimWhite(acntNo);
        passed.iAcntNo = RDNumericAcntNo(passed.acntNo);
        passed.cardNo = dao::trimWhite(cardNo);
        RDAccount::record().update(db_, passed, acc);
        // Due date and counters from the deposits, now counted from the pass date.
        rewriteAccountFromDeposits(db_, rdId_);
        passRewriteMaturity(db_, rdId_, pass, acc.extnYrs);
    });
}

void clsRDPassUpdt::RDDeletePass()
{
    using namespace posting;
    dao::inTransaction(db_.workspace(), [&] {
        const RDAccount acc = accountRow(db_, rdId_);
        refuseUnlessOpen(acc);
        const RDTransaction opening = passOpeningDeposit(db_, acc.openingTranId, rdId_);
        // The opening deposit pays from the opening month again.
        passRedateOpening(db_, opening, acc.openDate, acc.deno.units() / dao::Currency::Scale);
        RDAccount unpassed = acc;
        unpassed.status = 0;
        unpassed.passDate = dao::Date();
        unpassed.acntNo = "0";
        unpassed.iAcntNo = 0;
        RDAccount::record().update(db_, unpassed, acc);
        // As for an account just opened: the term and the due date from Open_Date.
        rewriteAccountFromDeposits(db_, rdId_);
        passRewriteMaturity(db_, rdId_, acc.openDate, acc.extnYrs);
    });
}

std::int64_t RDPassStanding::openingMonths() const
{
    const std::int64_t d = deno();
    return d > 0 ? std::llround(static_cast<double>(opening.units()) / static_cast<double>(d * dao::Currency::Scale)) : 0;
}

bool readPassStanding(dao::Database& db, std::int32_t rdId, RDPassStanding& out)
{
    if (!RDAccount::find(db, rdId, out.account)) return false;
    RDTransaction first;
    out.opening = RDTransaction::find(db, out.account.openingTranId, first) ? first.tranAmt : dao::Currency();
    return true;
}

RDPassRefusal passRefusal(const RDPassStanding* stored, const std::string& acntNo, const std::string& cardNo,
                          std::optional<dao::Date> passDate, std::optional<dao::Date> start)
{
    using Box = RDPassRefusal::Box;
    if (acntNo.empty()) return {"Please enter the Account Number", Box::AccountNo};
    if (!stored) return {"This account is no longer on file."};
    const RDPassStanding& now = *stored;
    if (data::modNSC_Get::RDAcntNoExists(acntNo, now.account.rdId, now.account.brncSno))
        return {"Invalid Account No!! Duplicate a/c no not allowed", Box::AccountNo, true};
    if (cardNo.empty()) return {"Please enter the Card Number", Box::CardNo};
    if (!passDate || (start && *start > *passDate)) return {"Pass Date is not valid", Box::PassDate};
    // A closed or transferred account stays as it is: passing it again would
    // make it a running account.
    const auto st = static_cast<std::int16_t>(now.account.status);
    if (st != 0 && st != 1) return {"A/c is " + data::rules::GetStatusName(st) + "...Not allowed to pass"};
    return {};
}

std::string unpassRefusal(const RDPassStanding& now, bool* paidOn)
{
    // A deposit taken since the account was chosen (here or at another desk)
    // was counted from the pass date.
    if (now.deno() <= 0 || now.opening != dao::Currency::fromWhole(now.deno() * now.account.denoCnt)) {
        if (paidOn) *paidOn = true;
        return "The passing of this account cannot be undone: it has deposits after its opening deposit.";
    }
    const auto st = static_cast<std::int16_t>(now.account.status);
    if (st != 1) return "A/c is " + data::rules::GetStatusName(st) + "...Not allowed to undo its passing";
    return {};
}

}  // namespace kd::schemes::rd
