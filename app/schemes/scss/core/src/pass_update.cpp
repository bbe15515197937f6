/*
 * Passes an SCSS account and takes the pass back, as updates of its SCSS_MAIN row. The refusal
 * methods answer beforehand; the two writing methods ask again inside their transaction and throw
 * SCSSPassRefused. The object keeps the id and the database but no row, so each call reads the
 * account afresh. Maturity runs from the pass date while passed and from the open date once
 * unpassed.
 */
#include <scss/pass_update.h>

#include <scss/records.h>

#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_interest.h>

#include <dao/error.h>
#include <dao/text.h>

namespace kd::schemes::scss {

namespace {

namespace data_rules = kd::data::rules;
namespace pass_st = data_rules::AcntStatus;

// What the pass reads of the account.
struct PassRow {
    std::int16_t status = 0;
    std::int16_t brncSno = 0;
    dao::Date openDate;
    dao::Date passDate;
    dao::Currency intBal;
    bool extended = false;
};

PassRow passRowOnFile(dao::Database& db, std::int32_t id)
{
    const SCSSAccount a = SCSSAccount::onFile(db, id, "SCSSPassUpdate");
    return {a.status, a.brncSno, a.openDate, a.passDate, a.intBal, a.extended()};
}

// Interest paid or credited: a payment row, a paid-up date, or a balance.
bool scssInterestPaid(dao::Database& db, std::int32_t id, const PassRow& r)
{
    // A balance of either sign counts. It is tested first because it is in hand, while
    // InterestDrawn has to ask the database.
    return r.intBal.units() != 0 || data_rules::InterestDrawn(db, data_rules::SchemeCode::SCSS, id);
}

// The first reason met is the one shown: status, then extension, then interest. An empty string
// lets the unpass go on.
std::string unpassRefusal(dao::Database& db, std::int32_t id, const PassRow& r)
{
    if (std::string why = data_rules::PastNormalRefusal(r.status, "its pass cannot be taken back"); !why.empty())
        return why;
    if (r.extended) return kExtendedUnpass;
    // The payments were counted from the pass date: without it they stand on nothing.
    if (scssInterestPaid(db, id, r)) return data::kUnpassAfterInterest;
    return {};
}

dao::Variant dateOrNull(dao::Date d) { return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d); }

}  // namespace

// Five years as 60 months. A zero base gives a zero date, which dateOrNull turns into NULL when
// the pass is taken back.
dao::Date SCSSMaturityDate(dao::Date base)
{
    if (base.isZero()) return {};
    return data_rules::TermMaturityDate(base, 60);
}

SCSSPassUpdate::SCSSPassUpdate(std::int32_t scssId, dao::Database& db) : scssId_(scssId), db_(db) {}

std::int16_t SCSSPassUpdate::status() const { return passRowOnFile(db_, scssId_).status; }

// Tells beforehand what standingPassRefusal's second callback would object to: an extension or
// interest already paid.
bool SCSSPassUpdate::passDateFixed() const
{
    const PassRow r = passRowOnFile(db_, scssId_);
    return r.status == pass_st::Normal && (r.extended || scssInterestPaid(db_, scssId_, r));
}

// Both callbacks hold `was` by reference, so they work on the one row read here. passRefusal sets
// numberRequired, the write does not.
std::string SCSSPassUpdate::standingPassRefusal(dao::Date passDate, const std::string& number, bool numberRequired) const
{
    if (passDate.isZero()) return data::kInvalidPassDate;
    const PassRow was = passRowOnFile(db_, scssId_);
    return data::PassRefusal(
        {was.status, was.openDate, was.passDate}, passDate, number, numberRequired,
        [&] { return SCSSAcntNoExists(number, scssId_, was.brncSno, db_); },
        [&] {
            if (was.extended) return std::string(kExtendedPassFixed);
            return std::string(scssInterestPaid(db_, scssId_, was) ? data::kRepassAfterInterest : "");
        });
}

std::string SCSSPassUpdate::passRefusal(dao::Date passDate, const std::string& accountNo) const
{
    return standingPassRefusal(passDate, dao::trim(accountNo), true);
}

void SCSSPassUpdate::SCSSPassUpdt(dao::Date passDate, const std::string& accountNo)
{
    const dao::Date passed = passDate.dateOnly();
    const std::string number = dao::trim(accountNo);
    dao::inTransaction(db_.workspace(), [&] {
        // Read again inside: another desk may have paid on, extended or closed it since.
        if (std::string why = standingPassRefusal(passed, number, false); !why.empty()) throw SCSSPassRefused(why);
        const PassRow was = passRowOnFile(db_, scssId_);
        if (was.extended) {
            // The number alone: the maturity is the extension's.
            db_.execute("UPDATE SCSS_MAIN SET Acnt_No = ? WHERE SCSS_IdNo = ?", dao::opt::FailOnError,
                        {number, scssId_});
            return;
        }
        // Maturity and status change in one statement with the pass date, so the row never shows a
        // pass with the old maturity.
        db_.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, Status = ?, Pass_Date = ?, Acnt_No = ? WHERE SCSS_IdNo = ?",
                    dao::opt::FailOnError,
                    {SCSSMaturityDate(passed), pass_st::Normal, passed, number, scssId_});
    });
}

std::string SCSSPassUpdate::deletePassRefusal() const
{
    return unpassRefusal(db_, scssId_, passRowOnFile(db_, scssId_));
}

void SCSSPassUpdate::SCSSDeletePass()
{
    dao::inTransaction(db_.workspace(), [&] {
        // One read serves both the refusal and the open date the maturity goes back to.
        const PassRow was = passRowOnFile(db_, scssId_);
        if (std::string why = unpassRefusal(db_, scssId_, was); !why.empty()) throw SCSSPassRefused(why);
        // The number goes back to the text '0', not to NULL.
        db_.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, Status = ?, Pass_Date = NULL, Acnt_No = '0' WHERE SCSS_IdNo = ?",
                    dao::opt::FailOnError, {dateOrNull(SCSSMaturityDate(was.openDate)), pass_st::NotPassed, scssId_});
    });
}

}  // namespace kd::schemes::scss
