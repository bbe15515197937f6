/*
 * Picks the accounts for an interest check, tells why an account and date must be refused, and
 * posts the interest credit for the check. The three are separate calls that share no state.
 * CheckPPFInterest does not repeat the refusals, so they have to be asked for before it; the
 * posting itself is left to PostPPFTran.
 */
#include <ppf/interest_check.h>
#include <ppf/account_rules.h>

#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/ids_where.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

namespace kd::schemes::ppf {

std::vector<std::int32_t> PPFAccountsToCheck(dao::Database& db, std::optional<std::int32_t> indvId, bool normalOnly,
                                             std::optional<std::int32_t> agent)
{
    // Ids only, filtered in the file: the check reads each account whole afterwards.
    std::vector<std::pair<std::string, dao::Variant>> equal;
    if (indvId) equal.emplace_back("Indv_Idno", *indvId);
    if (normalOnly) equal.emplace_back("Acnt_Status", data::rules::AcntStatus::Normal);
    if (agent) equal.emplace_back("Agnt_Sno", *agent);
    return data::idsWhere(db, "PPF_Main", "PPF_Idno", equal, "Acnt_No, PPF_Idno");
}

std::string PPFInterestCheckRefusal(dao::Database& db, std::int32_t ppfId, dao::Date date)
{
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a)) return "PPF Account Does not exist";
    if (std::string refused = PPFStatusRefusal(a.acntStatus); !refused.empty()) return refused;
    // Both ends are open to a check: one dated on passDate or on matDate is not refused.
    if (date.dateOnly() < a.passDate.dateOnly()) return "Please enter Valid Date";
    if (a.matDate.dateOnly() < date.dateOnly()) return "Deposit after maturity date,Check Date ";
    return {};
}

bool CheckPPFInterest(std::int32_t ppfId, dao::Date date, dao::Database& db, dao::Database& rates)
{
    const dao::Date latestB = GetLastFinYrB(ppfId, db);
    // Nothing is posted for a date before the latest year's start; a date on that start posts, and
    // a zero latestB sets no limit.
    if (!latestB.isZero() && date.dateOnly() < latestB) return false;
    PPFTranRecord rec;
    rec.type = data::rules::PPFTranType::IntCredit;
    rec.ppfId = ppfId;
    rec.date = date.dateOnly();
    rec.depoBy = 2;
    rec.chkDate = dao::Date::today();
    PostPPFTran(rec, db, rates);
    return true;
}

}  // namespace kd::schemes::ppf
