#pragma once
// The register of advance (post-dated) cheques held from RD holders, for a
// period of receiving dates or of due dates.

#include <rd/wdrl_list.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::rd {

enum class AdvChqBasis : std::uint8_t { Received, Due };

struct AdvChqRegisterFilter {
    AdvChqBasis basis = AdvChqBasis::Received;
    bool exhaustingOnly = false;  // due basis only: the cheques marked exhausting
    dao::Date from, upto;         // both included
    // 0 or less: no filter.
    std::int32_t indv = 0, fmly = 0, city = 0, locality = 0;
    std::int32_t agent = 0;       // the current agency, on every run
};

// 0 none, 1 subscriber, 2 family, 3 city, 4 locality, 5 city and locality.
int advChqSelectType(const AdvChqRegisterFilter& f);

// "Family: <name> " / "Locality: <loc> City: <city> " ... then
// "Period: <from> - <upto>" (the dates as typed).
std::string advChqRegisterHeading(const AdvChqRegisterFilter& f, const std::string& familyText,
                                  const std::string& cityText, const std::string& localityText,
                                  const std::string& fromText, const std::string& uptoText);

// One row per cheque, by the basis date, then account and cheque number.
RptRows advChqRegisterRows(const AdvChqRegisterFilter& f);

}  // namespace kd::schemes::rd
