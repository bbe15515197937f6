#pragma once
// An RD account's extensions as Extn_Type holds them, and the maturity
// amount they give: read by the extension window and by the rebuild of the
// accounts' balances, so both write the same amount.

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

// The latest maturity an account passed on `passDate` may reach.
dao::Date RDExtensionLimit(dao::Date passDate);

// The maturity amount after `extensions`, at the rate in force on the pass
// date: with none, the five-year value in whole rupees, cut; else the
// account's value over the whole period (modNSC_Get::GetRDContinuedValue),
// to the paisa.
dao::Currency RDExtendedMaturityAmount(dao::Date passDate, std::int64_t deno, const std::vector<RDExtension>& extensions);

}  // namespace kd::schemes::rd
