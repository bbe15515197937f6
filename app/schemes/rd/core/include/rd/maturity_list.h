#pragma once
// RD maturity printouts: the list of matured (closed) or due-to-mature
// accounts, and the intimation letter of running accounts due to mature.
// Both group by an id and keep holders without a family or branch row.

#include <rd/agency_rules.h>
#include <rd/wdrl_list.h>

#include <dao/querydesc.h>
#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::rd {

enum class MatListKind : std::uint8_t {
    Matured = 1,  // matured or prematured, by closing date and amount
    Due = 3,      // normal accounts, by scheduled maturity date and amount
};
enum class MatGrouping : std::uint8_t { None = 0, Subscriber = 1, Family = 2, Branch = 3 };
// Order of the rows: by account number or maturity date across the groups
// (a group then recurs wherever its rows fall), else by the group field.
enum class MatOrder : std::uint8_t { GroupField = 0, AccountNo = 1, MaturityDate = 2 };

struct MatListFilter {
    MatListKind kind = MatListKind::Due;
    dao::Date from, upto;  // maturity dates, both included; zero: open
    std::int32_t indv = 0, fmly = 0, branch = 0;  // 0 or less: all
    MatGrouping grouping = MatGrouping::Subscriber;
    MatOrder order = MatOrder::GroupField;
    RDAgencyRules agency;
};

// One row per account. Besides the tables' columns: Rpt_Mat_Date and
// Rpt_Mat_Amt (the closing or the scheduled figures, as the kind says),
// Grp_Key (the group's id as text) and Grp_Name (its heading: the holder,
// "Family : ..", "Branch : ..").
RptRows maturityListRows(const MatListFilter& f);

// The intimation letter: normal accounts whose scheduled maturity date is in
// the range, one letter per subscriber or family. Ltr_Name and Ltr_Add1..4
// are the addressee's (the family's in a family letter).
RptRows maturityLetterRows(const MatListFilter& f);

}  // namespace kd::schemes::rd
