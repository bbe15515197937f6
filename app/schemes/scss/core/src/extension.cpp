/*
 * Extends a matured or nearly matured account once. The form's question and the posting go through
 * the same refusal test on a row read afresh, and the posting does so inside its write
 * transaction, so a second extension made meanwhile is noticed.
 */
#include <scss/extension.h>

#include <scss/records.h>

#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/error.h>

namespace kd::schemes::scss {

namespace {

namespace data_rules = kd::data::rules;

struct ExtensionRow {
    std::int16_t status = 0;
    dao::Date maturity;
    bool extended = false;
};

ExtensionRow extensionRowOnFile(dao::Database& db, std::int32_t id)
{
    const SCSSAccount a = SCSSAccount::onFile(db, id, "SCSSExtend");
    return {a.status, a.matDate, a.extended()};
}

std::string extensionRefusal(const ExtensionRow& r, dao::Date day)
{
    if (day.isZero()) return kExtensionInvalidDate;
    if (r.status != data_rules::AcntStatus::Normal)
        return "A/c is " + data_rules::GetStatusName(r.status) + "...it cannot be extended";
    if (r.extended) return kExtensionOnce;
    // Positive after maturity, negative before it. A day exactly the window's length away on
    // either side is still accepted.
    const long days = r.maturity.daysTo(day);
    if (days > kSCSSExtensionWindowDays) return kExtensionExpired;
    if (days < -kSCSSExtensionWindowDays)
        return "This account matures on " + r.maturity.toDmy() + ": it can be extended from " +
               r.maturity.addDays(-kSCSSExtensionWindowDays).toDmy() + " on.";
    return {};
}

}  // namespace

std::string SCSSExtensionRefusal(std::int32_t scssId, dao::Date extensionDate, dao::Database& db)
{
    return extensionRefusal(extensionRowOnFile(db, scssId), extensionDate.dateOnly());
}

dao::Date SCSSExtend(std::int32_t scssId, dao::Date extensionDate, dao::Database& db)
{
    const dao::Date day = extensionDate.dateOnly();
    dao::Date extended;
    dao::inTransaction(db.workspace(), [&] {
        const ExtensionRow was = extensionRowOnFile(db, scssId);
        // Thrown inside the transaction, before the update, so a refused extension changes
        // nothing.
        if (std::string why = extensionRefusal(was, day); !why.empty()) throw SCSSExtensionRefused(why);
        extended = SCSSExtendedMaturity(was.maturity);
        // The old maturity goes to LstExtn_From, where the interest rules split the first term
        // from the extension. Maturing on 14/02/2017, the account gets 14/02/2020 in both maturity
        // columns and 14/02/2017 there.
        db.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, ExtMat_Date = ?, Extn_Yrs = ?, LstExtn_From = ?, ExtOn_Date = ? "
                   "WHERE SCSS_IdNo = ?",
                   dao::opt::FailOnError, {extended, extended, kSCSSExtensionYears, was.maturity, day, scssId});
    });
    return extended;
}

}  // namespace kd::schemes::scss
