#pragma once
// The accounts the SB-7A closure form is printed for: those of the agency
// closed (at maturity or before it) in a range of closing dates, in the
// schemes chosen and, optionally, of one holder; and what the form prints of
// each.

#include <dao/dao.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::letters {

// In the order the list takes them.
enum class ClosureScheme : std::uint8_t { RD = 0, FD, PPF, SCSS, NSC, KVP, MIS };
inline constexpr std::size_t kClosureSchemeCount = 7;

// "RD", "FD", "PPF", "SCSS", "NSC", "KVP", "MIS".
const char* ClosureSchemeLabel(ClosureScheme scheme);

struct ClosureFilter {
    std::array<bool, kClosureSchemeCount> schemes{};
    dao::Date from, upto;  // closing dates, both days included
    std::int32_t agency = 0;  // Agnt_Sno
    // The holder's Indv_Sno; 1 or less: every holder.
    std::int32_t subscriber = 0;
};

struct ClosureRow {
    ClosureScheme scheme = ClosureScheme::RD;
    std::int32_t id = 0;  // the account's (or certificate's) own serial
    std::string name;     // the holder's Indv_Name
    std::string acntNo;   // NSC and KVP: the registration number
    dao::Date start;      // pass date (NSC and KVP: purchase date)
    dao::Currency depo;
    dao::Date closed;
    dao::Currency paid;
    std::string po;  // Brnc_NameD of the account's branch, Brnc_Name when that is blank

    // Unique over the schemes ("FD/12"): a tick follows its row across re-listings.
    std::string key() const;
};

// The closed accounts of the filter in the scheme file, scheme by scheme in
// the fixed order, then by closing date and serial. Names come from
// `agencyDb` (INDIVIDUAL), post offices from `commonDb` (BranchMaster); a
// holder or branch not found leaves its text blank. Every value is bound.
std::vector<ClosureRow> ClosureRows(dao::Database& schemeDb, dao::Database& agencyDb, dao::Database& commonDb,
                                    const ClosureFilter& filter);

// What one SB-7A form prints, by the form's own names.
struct SB7AValues {
    std::string date;         // the closing date, dd/mm/yyyy
    std::string acNo;
    std::string poName;       // "Mall Road(RD)"
    std::string depoAmt;      // plain numbers: no grouping, no words
    std::string intAmt;       // paid out less deposited
    std::string overIntRate;  // always "0"
    std::string overIntAmt;   // always "0"
    std::string nameMsg;      // the agency's name
};
SB7AValues SB7AValuesOf(const ClosureRow& row, const std::string& agencyName);

// The title of a row's form: "Name(RD)-AcNo".
std::string SB7ATitle(const ClosureRow& row);

// Agnt_Name of the AGENT row `agntSno` (trimmed); "" when there is none.
std::string ClosureAgencyName(dao::Database& commonDb, std::int32_t agntSno);

}  // namespace kd::letters
