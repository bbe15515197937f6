#pragma once
// An RD account's extensions as Extn_Type holds them, and the maturity
// amount they give: read by the extension window and by the rebuild of the
// accounts' balances, so both write the same amount. Extending an account's
// maturity by one to five years at a time, with deposit (the instalments go
// on) or without, at most five times and never beyond the pass date plus ten
// years less one day; changing or removing the latest extension. Each change
// is one write transaction of the account's extension fields, maturity date
// and maturity amount.

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// One entry of Extn_Type: "n[dd/mm/yyyy]Ky$".
struct RDExtension {
    int slot = 0;
    dao::Date from;  // its first day: the maturity before it plus one day
    bool withDeposit = false;
    int years = 0;
};
// Each entry ends at its "$": the letter (D with deposit) and the years are
// the two characters before it, the slot and the date before those when
// the entry holds them (a bare "D5$" of older files: its ordinal and the
// zero date).
std::vector<RDExtension> ParseRDExtensions(const std::string& extnType);
std::string RDExtensionsText(const std::vector<RDExtension>& extensions);

// The term the extensions make: the five years' instalments and twelve for
// each year continued with deposits, four quarters for each without.
struct RDExtendedTerm {
    int depositMonths = 60;
    int laterQuarters = 0;
};
RDExtendedTerm RDExtendedTermOf(const std::vector<RDExtension>& extensions);

// The latest maturity an account passed on `passDate` may reach.
dao::Date RDExtensionLimit(dao::Date passDate);

// The maturity amount after `extensions`, at the rate in force on the pass
// date: with none, the five-year value in whole rupees, cut; else the
// account's value over the whole period (modNSC_Get::GetRDContinuedValue),
// to the paisa.
dao::Currency RDExtendedMaturityAmount(dao::Date passDate, std::int64_t deno, const std::vector<RDExtension>& extensions);

// What can be done to an account's extensions.
struct RDExtensionState {
    dao::Date passDate, matDate;
    std::int64_t deno = 0;
    int denoCnt = 0;
    std::vector<RDExtension> extensions;
    int required = 60;        // instalments due by the end of the latest extension with deposit
    bool lastOpen = false;    // nothing since the latest extension began: it may be changed or removed
    bool changeMode = false;  // its instalments are not all in: only its length may change
    bool canAdd = false;      // all instalments due are in, fewer than 120 and fewer than five extensions
    std::string refusal;      // why the account cannot be extended at all ("" when it can)
    std::string closed;       // an account not running: nothing may be done to its extensions
};
RDExtensionState LoadRDExtension(dao::Database& db, std::int32_t rdId);

enum class RDExtensionAction { Add, ChangeLast, RemoveLast };

// The refusals the window says too.
inline constexpr const char* kRDExtensionNoPeriod = "Invalid Extension Period";
inline constexpr const char* kRDExtensionNothingChosen = "Still You have Not Selected any Valid Extension";

// The maturity date the action would give.
dao::Date RDExtensionNewMaturity(const RDExtensionState& s, RDExtensionAction action, int years);
// Why the action is refused ("" when it is not).
std::string RDExtensionRefusal(const RDExtensionState& s, RDExtensionAction action, int years, bool withDeposit);
// Writes the action (after RDExtensionRefusal said nothing) in one write
// transaction; the state is read again inside it and a refusal there throws.
void ApplyRDExtension(dao::Database& db, std::int32_t rdId, RDExtensionAction action, int years, bool withDeposit);

}  // namespace kd::schemes::rd
