#pragma once
// Accounts opened for a minor whose holder has since come of age: the list
// the agent takes to the post office to have them put in the grown-up
// holder's own name. Ages are completed years, as the account-type rule
// counts them when an account is opened.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::crossscheme {

// The scheme options of the list, in their order on the form.
struct MinorScheme {
    const char* caption;   // "NSC" ... "SB"
    std::uint8_t code;     // SchemeCode
};
const std::vector<MinorScheme>& minorSchemes();
// The scheme's option, by its code; none for a scheme the list does not cover.
std::optional<MinorScheme> minorSchemeOf(std::uint8_t code);
// The amount column's caption: "Amount" for SB, PPF and MIS, else "Denomination".
std::string minorAmountCaption(std::uint8_t code);

struct MinorListAsk {
    std::uint8_t scheme = 2;
    dao::Date onDate;  // ages now are counted on it
    int ageFrom = 18;
    int ageUpto = 99;
};
// What is wrong with the ask, naming it; "" when it can be listed.
std::string minorAskProblem(const MinorListAsk& ask);

struct MinorRow {
    std::int32_t indvSno = 0;
    std::string name;  // Indv_NmPst
    dao::Date dob;
    int ageNow = 0;
    std::string acntNo;
    dao::Date openDate;
    int ageOnAcnt = 0;
    dao::Currency amount;  // PPF: the account's balance as it stands
    bool firstOfHolder = false;  // the holder's first account in the list
};

// The accounts of the ask in the list's order (holder's name, then holder,
// then opening): of the minor's type, the holder under 18 at the opening and
// now 18 or more within the range. `yearEnd`: the agency's current financial
// year's end, for PPF balances. An agency of a group lists its own only.
std::vector<MinorRow> MinorToMajorRows(const MinorListAsk& ask, dao::Date yearEnd, dao::Database& db = kd::gdbPos);

}  // namespace kd::crossscheme
