/*
 * Keeps the extensions of an RD account, stored as one text of entries that each end in a dollar
 * sign, and adds, changes or removes the latest one. LoadRDExtension turns the account row into a
 * state, RDExtensionRefusal judges an action against that state and returns an empty string when
 * it may proceed, and RDExtensionNewMaturity works out the resulting date. ApplyRDExtension runs
 * these in that order inside one transaction, then rewrites the text and the fields derived from
 * it together.
 */
#include <rd/extensions.h>
#include <rd/account_rows.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <dao/format.h>

#include <stdexcept>

namespace kd::schemes::rd {

namespace {

dao::Date rxYears(dao::Date d, int years) { return dao::dateAdd("yyyy", years, d).dateOnly(); }

// Drops the fraction by taking off the remainder, so 2.75 becomes 2; it does not round.
dao::Currency rxWhole(dao::Currency c) { return dao::Currency::fromUnits(c.units() - c.units() % dao::Currency::Scale); }

bool rxDigit(char c) { return c >= '0' && c <= '9'; }

constexpr const char* kRxAlreadyGiven = "Extension already given ";
constexpr const char* kRxBeyondTen = "Maturity date is more than 10 years : Extension is not possible.";
constexpr const char* kRxBadSelection = "Invalid Selection of Extension period ";
constexpr const char* kRxNotProper = "Inputs are Not Proper,Check it again...";
constexpr const char* kRxDepositAfterNone = "An extension with deposit cannot follow one without deposit";

std::string rxTooFew(int denoCnt, int required)
{
    return "Account cannot be extended because the no. of Denominations deposited(" + std::to_string(denoCnt) +
           ") is less than " + std::to_string(required);
}

}  // namespace

// Finds each '$' and reads backwards from it at fixed offsets. In "1[15/03/2015]D3$" the '$' is at
// 15, so the years are at 14, the letter at 12 + 1, the date at 2 to 11 and the slot at 0. An
// entry without a digit before its '$' is skipped silently, and empty text gives an empty list.
std::vector<RDExtension> ParseRDExtensions(const std::string& extnType)
{
    std::vector<RDExtension> out;
    for (std::size_t p = extnType.find('$'); p != std::string::npos; p = extnType.find('$', p + 1)) {
        if (p < 2 || !rxDigit(extnType[p - 1])) continue;
        RDExtension e;
        // Any letter other than 'D' counts as without deposit.
        e.withDeposit = extnType[p - 2] == 'D';
        e.years = extnType[p - 1] - '0';
        if (p >= 15 && extnType[p - 14] == '[' && extnType[p - 3] == ']') {
            e.slot = extnType[p - 15] - '0';
            e.from = dao::Date::fromDmy(extnType.substr(p - 13, 10)).value_or(dao::Date());
        } else {
            // A short entry such as "W5$" carries no slot or date: its slot is its place in the
            // list and its start date stays at the default.
            e.slot = static_cast<int>(out.size()) + 1;
        }
        out.push_back(e);
    }
    return out;
}

// Writes the long form that ParseRDExtensions reads back by position, so the years must stay a
// single digit and the date ten characters wide.
std::string RDExtensionsText(const std::vector<RDExtension>& extensions)
{
    std::string s;
    for (const RDExtension& e : extensions)
        s += std::to_string(e.slot) + "[" + e.from.toDmy() + "]" + (e.withDeposit ? "D" : "W") + std::to_string(e.years) + "$";
    return s;
}

// Last maturity date allowed: a pass date of 15/03/2010 gives 14/03/2020.
dao::Date RDExtensionLimit(dao::Date passDate) { return rxYears(passDate, 10).addDays(-1); }

dao::Currency RDExtendedMaturityAmount(dao::Date passDate, std::int64_t deno, const std::vector<RDExtension>& extensions)
{
    const dao::Currency instalment = dao::Currency::fromWhole(deno);
    // Without extensions the amount is the plain five-year one, cut to whole units.
    if (extensions.empty()) return rxWhole(data::rules::GetRDRate(passDate, instalment, rxYears(passDate, 5)));
    // The whole period at the rate in force on the pass date, not on each
    // extension's own start: the instalments of the five years and of the
    // years with deposits, then the years without. Not cut to rupees.
    const RDExtendedTerm term = RDExtendedTermOf(extensions);
    return data::modNSC_Get::GetRDContinuedValue(passDate, instalment, term.depositMonths, term.laterQuarters);
}

// Adds to the term's initial values, counting deposit years in months and the others in quarters:
// D2 then W3 adds 24 months and 12 quarters.
RDExtendedTerm RDExtendedTermOf(const std::vector<RDExtension>& extensions)
{
    RDExtendedTerm term;
    for (const RDExtension& e : extensions) {
        if (e.withDeposit)
            term.depositMonths += 12 * e.years;
        else
            term.laterQuarters += 4 * e.years;
    }
    return term;
}

RDExtensionState LoadRDExtension(dao::Database& db, std::int32_t rdId)
{
    RDExtensionState s;
    const RDAccount acc = rdAccountOnFile(db, rdId);
    s.passDate = acc.passDate;
    s.matDate = acc.matDate;
    s.deno = acc.deno.units() / dao::Currency::Scale;
    s.denoCnt = acc.denoCnt;
    s.extensions = ParseRDExtensions(acc.extnType);
    const dao::Date lastFrom = acc.lstExtnFrom;
    // Only a running account is extended: a closed one has been paid out, a
    // transferred or expired one is no longer held here, and a pass still to
    // come sets the maturity afresh. Its closure or move is undone first.
    if (!posting::isLiveStatus(acc.status)) {
        // Both fields are set because RDExtensionRefusal tests closed first for every action,
        // while refusal alone stops only Add.
        s.closed = posting::notLiveRefusal(acc.status, "Extension");
        s.refusal = s.closed;
        return s;
    }

    // Each deposit year raises the number of denominations due by 12; years without deposit raise
    // it by none.
    for (const RDExtension& e : s.extensions)
        if (e.withDeposit) s.required += 12 * e.years;
    const int k = static_cast<int>(s.extensions.size());
    if (k > 0) {
        // Any row, of any kind, on or after the latest extension's first day fixes it.
        s.lastOpen = !RDRowStandsFrom(db, rdId, lastFrom);
    }
    // Below 120 denominations, an account that is short is refused outright if it has no
    // extension. If it has one, changeMode lets that extension be altered even when later rows
    // have fixed it.
    if (s.denoCnt < 120) {
        if (s.denoCnt >= s.required)
            s.canAdd = k < 5;
        else if (k == 0)
            s.refusal = rxTooFew(s.denoCnt, s.required);
        else
            s.changeMode = true;
    }
    return s;
}

dao::Date RDExtensionNewMaturity(const RDExtensionState& s, RDExtensionAction action, int years)
{
    const int last = s.extensions.empty() ? 0 : s.extensions.back().years;
    switch (action) {
    case RDExtensionAction::Add: return rxYears(s.matDate, years);
    // Takes the old length off before adding the new one: maturity 14/03/2018 with a last
    // extension of 3 years, changed to 5, goes back to 14/03/2015 and on to 14/03/2020.
    case RDExtensionAction::ChangeLast: return rxYears(rxYears(s.matDate, -last), years);
    case RDExtensionAction::RemoveLast: return rxYears(s.matDate, -last);
    }
    return s.matDate;
}

// The order of tests decides which message is shown. Years and deposit mode are not looked at for
// RemoveLast.
std::string RDExtensionRefusal(const RDExtensionState& s, RDExtensionAction action, int years, bool withDeposit)
{
    const int k = static_cast<int>(s.extensions.size());
    const dao::Date limit = RDExtensionLimit(s.passDate);
    if (!s.closed.empty()) return s.closed;
    if (action == RDExtensionAction::Add) {
        if (!s.refusal.empty()) return s.refusal;
        if (k >= 5 || s.matDate >= limit) return kRxAlreadyGiven;
        // An account that is short but already extended has changeMode set and no refusal text, so
        // its message is built here.
        if (!s.canAdd) return s.denoCnt >= 120 ? kRxAlreadyGiven : rxTooFew(s.denoCnt, s.required);
        if (years < 1 || years > 5) return kRDExtensionNoPeriod;
        if (RDExtensionNewMaturity(s, action, years) > limit) return kRxBeyondTen;
        if (withDeposit && k > 0 && !s.extensions.back().withDeposit) return kRxDepositAfterNone;
        return {};
    }
    if (k == 0) return kRDExtensionNothingChosen;
    const RDExtension& last = s.extensions.back();
    if (action == RDExtensionAction::RemoveLast) return s.lastOpen ? std::string() : kRxNotProper;
    if (!s.lastOpen && !s.changeMode) return kRxNotProper;
    // Once deposits have been taken in it, only its length may change.
    if (!s.lastOpen && withDeposit != last.withDeposit) return kRxNotProper;
    if (years < 1 || years > 5) return kRDExtensionNoPeriod;
    if (RDExtensionNewMaturity(s, action, years) > limit) return kRxBadSelection;
    // The last entry is being replaced, so the new mode is compared with the one before it.
    if (withDeposit && k > 1 && !s.extensions[static_cast<std::size_t>(k - 2)].withDeposit) return kRxDepositAfterNone;
    return {};
}

void ApplyRDExtension(dao::Database& db, std::int32_t rdId, RDExtensionAction action, int years, bool withDeposit)
{
    dao::inTransaction(db.workspace(), [&] {
        // Loaded inside the transaction, so the checks and the amounts rest on the row as it
        // stands now, not on a state read earlier by the caller.
        const RDExtensionState s = LoadRDExtension(db, rdId);
        const std::string why = RDExtensionRefusal(s, action, years, withDeposit);
        // Throwing here leaves before anything is written.
        if (!why.empty()) throw std::runtime_error(why);
        std::vector<RDExtension> ext = s.extensions;
        switch (action) {
        case RDExtensionAction::Add:
            // The new period starts the day after the present maturity: 14/03/2015 gives a start
            // of 15/03/2015.
            ext.push_back({static_cast<int>(ext.size()) + 1, s.matDate.addDays(1), withDeposit, years});
            break;
        case RDExtensionAction::ChangeLast:
            ext.back().years = years;
            ext.back().withDeposit = withDeposit;
            break;
        case RDExtensionAction::RemoveLast: ext.pop_back(); break;
        }
        int total = 0;
        for (const RDExtension& e : ext) total += e.years;
        const dao::Currency matAmt = RDExtendedMaturityAmount(s.passDate, s.deno, ext);
        const RDAccount was = rdAccountOnFile(db, rdId);
        RDAccount acc = was;
        acc.extnType = RDExtensionsText(ext);
        acc.extnYrs = total;
        // Needs the state as loaded, not the edited list, because changing or removing starts from
        // the old last length.
        acc.matDate = RDExtensionNewMaturity(s, action, years);
        // Removing the only extension resets this date to the default; otherwise it must match the
        // last entry, since LoadRDExtension uses it to decide whether that extension is still
        // open.
        acc.lstExtnFrom = ext.empty() ? dao::Date() : ext.back().from;
        acc.matAmt = matAmt;
        RDAccount::record().update(db, acc, was);
    });
}

}  // namespace kd::schemes::rd
