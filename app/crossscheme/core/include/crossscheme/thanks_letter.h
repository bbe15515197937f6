#pragma once
// The certificates bought or accounts opened in one scheme within a date
// range, for one client, one family or everybody: what thanks letters are
// written for.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::crossscheme {

// The schemes that get thanks letters, in their order on the form.
struct ThanksScheme {
    const char* caption;
    std::uint8_t code;
};
const std::vector<ThanksScheme>& thanksSchemes();

struct ThanksAsk {
    std::uint8_t scheme = 2;
    dao::Date from, upto;      // both inclusive, on the purchase or passing date
    bool familyWise = false;   // ordered by family, then client
    std::int32_t indvSno = -1; // a client; below 0: every one
    std::int32_t fmlySno = -1; // a family; below 0: every one
};

struct ThanksRow {
    std::int32_t id = 0;  // the certificate's or account's id in its table
    std::string acntNo;
    std::string name;     // Indv_Name
    dao::Date startDate;
    dao::Currency deno;   // PPF: the account's balance as it stands
    dao::Date matDate;    // TD: the withdrawal date
    std::int32_t indvSno = 0;
    std::int32_t fmlySno = 0;
};

// The running certificates or accounts of the ask; an agency of a group
// lists its own only. `yearEnd`: the agency's current financial year's end.
std::vector<ThanksRow> ThanksLetterRows(const ThanksAsk& ask, dao::Date yearEnd, dao::Database& db = kd::gdbPos);

// The financial year (1 April to 31 March) holding `d`.
std::pair<dao::Date, dao::Date> thanksFinYear(dao::Date d);

}  // namespace kd::crossscheme
