/*
 * Holds the dated MIS rules and the update that passes an account or takes its pass back. The
 * opening date selects the term and the closing terms, and GetMISCloseAmt joins both into closing
 * and maturity amounts. MISPassUpdate lets a caller ask for a refusal beforehand, while pass and
 * deletePass repeat their checks inside the transaction that writes.
 */
#include <mis/mis_rules.h>

#include <mis/records.h>

#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <dao/error.h>
#include <dao/text.h>

namespace kd::schemes::mis {

MISClosureTerms MISClosureTermsOn(dao::Date opening)
{
    const dao::Date opened = opening.dateOnly();
    if (opened < dao::Date::fromYmd(2006, 2, 13)) return {3.5, 0.0, 10.0};
    // Openings from 13/02/2006 to 07/12/2007 miss this range and fall through to the last return,
    // without a bonus.
    if (opened >= dao::Date::fromYmd(2007, 12, 8) && opened < dao::Date::fromYmd(2011, 12, 1))
        return {2.0, 1.0, 5.0};
    return {2.0, 1.0, 0.0};
}

// Pays nothing in the first year, even on death. From the full term on the bonus is added: 6,000
// opened on 15/03/2005 gives 6,600 after six years.
dao::Currency GetMISCloseAmt(dao::Date opening, dao::Currency deposit, dao::Date closing, bool death)
{
    const int years = data::rules::CompletedYears(opening, closing);
    if (years < 1) return {};
    const dao::Date opened = opening.dateOnly();
    const int term = kd::schemes::mis::GetMISTermYrs(opened, 0);
    const MISClosureTerms terms = MISClosureTermsOn(opened);
    // Tested before death, so a death after the full term still earns the bonus.
    if (years >= term) return deposit + data::rules::PercentOf(deposit, terms.bonus);
    if (death) return deposit;
    return deposit - data::rules::PercentOf(deposit, years < 3 ? terms.earlyCut : terms.laterCut);
}

std::int32_t NextMISId(dao::Database& db) {
    return data::rules::nextByTableMaximum(db, "MIS_Main", "MIS_IDNo", "NextMISId");
}

namespace data_rules = kd::data::rules;

int GetMISTermYrs(dao::Date date, int yearsAsked)
{
    // Only a request for 10 overrides the date; another value is ignored and the opening date
    // decides.
    if (yearsAsked == 10) return 10;
    return date.dateOnly() < dao::Date::fromYmd(2011, 12, 1) ? 6 : 5;
}

namespace {

class MISTermRule final : public data::SchemeTermRule {
public:
    int termYears(dao::Date opening) override { return GetMISTermYrs(opening, 0); }
};

}  // namespace

// Lets the shared data code reach GetMISTermYrs through the SchemeTermRule interface.
void installMISTermRule() { data::misTermRule().provide(std::make_shared<MISTermRule>()); }

dao::Date MISMaturityDate(dao::Date base)
{
    return data_rules::TermMaturityDate(base, 12 * GetMISTermYrs(base, 0));
}

dao::Currency MISMaturityAmount(dao::Date base, dao::Currency denomination)
{
    // Maturity falls a day short of the full term, so the next day is asked about. For 15/03/2010
    // that is 15/03/2016, when six years are complete and 4,500 becomes 4,725.
    return GetMISCloseAmt(base, denomination, MISMaturityDate(base).addDays(1), false);
}

dao::Currency MISMonthlyInterest(dao::Date start, dao::Currency denomination)
{
    const dao::Date upTo = data_rules::AddMonths(start.dateOnly(), 1).addDays(1);
    return data_rules::GetMISRate(start, denomination, upTo, dao::Date());
}

dao::Currency MISMonthlyInterest(const data_rules::HeldRates& rates, dao::Date start, dao::Currency denomination)
{
    const dao::Date opening = start.dateOnly();
    const std::optional<double> rate = rates.on(opening);
    // No rate held for the opening date means zero interest, not an error.
    if (!rate) return {};
    return data_rules::MISInterestAtRate(*rate, opening, denomination, data_rules::AddMonths(opening, 1).addDays(1),
                                         dao::Date());
}

data_rules::HeldRates heldMISRates()
{
    // The MIS entry must be in the scheme table, since the pointer is used unchecked.
    const data::SchemeInfo* mis = data::findScheme(data_rules::SchemeCode::MIS);
    return data_rules::HeldRates(mis->rateTable, mis->rates.interestDate, mis->rates.interest);
}

namespace {

namespace pass_st = data_rules::AcntStatus;

MISAccount passAccountOnFile(dao::Database& db, std::int32_t misId)
{
    MISAccount a;
    if (!MISAccount::find(db, misId, a))
        dao::raise(dao::err::NoCurrentRecord, "MISPassUpdate", "MIS account " + std::to_string(misId) + " is not in the file.");
    return a;
}

std::string unpassRefusal(dao::Database& db, const MISAccount& a)
{
    if (std::string why = data_rules::PastNormalRefusal(a.status, "its pass cannot be taken back"); !why.empty())
        return why;
    // The drawings were counted from the pass date: without it they stand on nothing.
    if (data_rules::InterestDrawn(db, data_rules::SchemeCode::MIS, a.misId)) return data::kUnpassAfterInterest;
    return {};
}

}  // namespace

MISPassUpdate::MISPassUpdate(std::int32_t misId, dao::Database& db) : misId_(misId), db_(db) {}

std::string MISPassUpdate::standingPassRefusal(dao::Date pass, const std::string& number, bool numberRequired) const
{
    if (pass.isZero()) return data::kInvalidPassDate;
    const MISAccount was = passAccountOnFile(db_, misId_);
    return data::PassRefusal(
        {was.status, was.openDate, was.passDate}, pass, number, numberRequired,
        [&] { return data::modNSC_Get::MISAcntNoExists(db_, number, misId_, was.brncSno); },
        // A Normal account's drawings rest on its pass date. One left Not
        // Passed with drawings (by an older unpass) may be passed again.
        [&] {
            return data_rules::InterestDrawn(db_, data_rules::SchemeCode::MIS, misId_) ? data::kRepassAfterInterest : "";
        });
}

std::string MISPassUpdate::passRefusal(dao::Date passDate, const std::string& accountNo) const
{
    // The number is required here but not in pass, so an account may still be passed without one
    // once the user has agreed to it.
    return standingPassRefusal(passDate, dao::trim(accountNo), true);
}

void MISPassUpdate::pass(dao::Date passDate, const std::string& accountNo)
{
    const dao::Date passed = passDate.dateOnly();
    const std::string number = dao::trim(accountNo);
    // The check and the update share one transaction, so the row written is the row that was
    // judged.
    dao::inTransaction(db_.workspace(), [&] {
        // Read again inside: another desk may have passed, drawn on or closed it since.
        if (std::string why = standingPassRefusal(passed, number, false); !why.empty()) throw MISPassRefused(why);
        const MISAccount was = passAccountOnFile(db_, misId_);
        MISAccount now = was;
        // Counted from the pass date alone, never from a maturity already shortened.
        now.matDate = MISMaturityDate(passed);
        now.status = pass_st::Normal;
        now.passDate = passed;
        now.acntNo = number;
        MISAccount::record().update(db_, now, was);
    });
}

std::string MISPassUpdate::deletePassRefusal() const { return unpassRefusal(db_, passAccountOnFile(db_, misId_)); }

void MISPassUpdate::deletePass()
{
    dao::inTransaction(db_.workspace(), [&] {
        const MISAccount was = passAccountOnFile(db_, misId_);
        if (std::string why = unpassRefusal(db_, was); !why.empty()) throw MISPassRefused(why);
        MISAccount now = was;
        // The maturity counts from the start date again: an account opened on 15/06/2020 goes back
        // to 14/06/2025. Without a start date it is cleared.
        now.matDate = was.openDate.isZero() ? dao::Date() : MISMaturityDate(was.openDate);
        now.status = pass_st::NotPassed;
        now.passDate = dao::Date();
        now.acntNo = "0";
        MISAccount::record().update(db_, now, was);
    });
}

}  // namespace kd::schemes::mis
