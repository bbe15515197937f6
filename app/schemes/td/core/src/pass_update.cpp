/*
 * Passes a fixed deposit account, takes a pass back, and says why either is refused. init() binds
 * the account id and database and has to run first, since the other public steps dereference that
 * database. Each change rereads the row inside a transaction, tests it, then updates from a
 * changed copy. row_ takes the new values only after the update, and refusal_ holds the reason
 * when the result is false.
 */
#include <td/pass_update.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <dao/text.h>

namespace kd::schemes::td {

namespace {

namespace rules = data::rules;

// Shared by the question beforehand and the change itself, so both answer alike. An empty string
// means the pass can be taken back; a status refusal outranks the interest one.
std::string unpassRefusal(dao::Database& db, const FDAccount& a)
{
    std::string why = rules::PastNormalRefusal(a.status, "its pass cannot be taken back");
    if (why.empty() && FDInterestWithdrawn(db, a)) why = kFDUnpassAfterInterest;
    return why;
}

}  // namespace

bool clsFDPassUpdt::init(std::int32_t fdId, dao::Database& db)
{
    fdId_ = fdId;
    db_ = &db;
    row_ = FDAccount();
    refusal_.clear();
    return FDAccount::find(db, fdId, row_);
}

bool clsFDPassUpdt::refuse(std::string text)
{
    refusal_ = std::move(text);
    return false;
}

bool clsFDPassUpdt::FDPassUpdt(dao::Date passDate, const std::string& acntNo)
{
    refusal_.clear();
    if (passDate.isZero()) return refuse(kFDInvalidPassDate);
    // The time of day is dropped, so the pass is stored and compared as a whole day.
    const dao::Date pass = passDate.dateOnly();
    const std::string number = dao::trim(acntNo);
    bool written = false;
    dao::Database& db = *db_;
    dao::inTransaction(db.workspace(), [&] {
        FDAccount was;
        if (!FDAccount::find(db, fdId_, was)) return (void)refuse(kFDAccountMissing);
        if (std::string why = rules::PastNormalRefusal(was.status, "Not allowed to pass"); !why.empty())
            return (void)refuse(std::move(why));
        namespace nsc = data::modNSC_Get;
        // An empty number skips this test, so several accounts may be passed without one.
        if (!number.empty() && nsc::NumberTaken(db, nsc::kFDAcntNo, number, fdId_, was.brncSno))
            return (void)refuse(kFDDuplicateAcntNo);
        if (pass < was.openDate) return (void)refuse(kFDInvalidPassDate);
        // Drawings are dated from the pass: moving it would misstate them.
        if (pass != was.passDate && FDInterestWithdrawn(db, was)) return (void)refuse(kFDRepassAfterInterest);
        FDAccount passed = was;
        // The maturity is set before FDAccountMatIntBal() is called, because that reads wdrlDate
        // from the same copy.
        passed.wdrlDate = FDMaturityDate(pass, passed.fdCode);
        passed.status = rules::AcntStatus::Normal;
        passed.passDate = pass;
        passed.acntNo = number;
        // The rate is the one in force on the pass date, not the opening's.
        passed.matIntBal = FDAccountMatIntBal(passed, pass);
        FDAccount::record().update(db, passed, was);
        row_ = passed;
        written = true;
    });
    return written;
}

std::string clsFDPassUpdt::deletePassRefusal() const
{
    FDAccount now;
    if (!FDAccount::find(*db_, fdId_, now)) return kFDAccountMissing;
    return unpassRefusal(*db_, now);
}

bool clsFDPassUpdt::FDDeletePass()
{
    refusal_.clear();
    bool written = false;
    dao::Database& db = *db_;
    dao::inTransaction(db.workspace(), [&] {
        FDAccount was;
        if (!FDAccount::find(db, fdId_, was)) return (void)refuse(kFDAccountMissing);
        if (std::string why = unpassRefusal(db, was); !why.empty()) return (void)refuse(std::move(why));
        FDAccount unpassed = was;
        // Without a pass the term runs from the opening date again, and the interest below is
        // worked out on this restored maturity.
        unpassed.wdrlDate = FDMaturityDate(was.openDate, was.fdCode);
        unpassed.status = rules::AcntStatus::NotPassed;
        unpassed.passDate = dao::Date();
        unpassed.acntNo.clear();
        unpassed.matIntBal = FDAccountMatIntBal(unpassed, was.openDate);
        FDAccount::record().update(db, unpassed, was);
        row_ = unpassed;
        written = true;
    });
    return written;
}

}  // namespace kd::schemes::td
