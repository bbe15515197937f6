#pragma once
// Small look-ups the scheme forms, views and reports share: calendar
// quarters, list texts back to codes, the months text of an RD instalment,
// amount rounding, and the current agency's per-scheme details from
// AgentMaster. (The TDS and RD commission rates by date are in
// rules_rates.h.)

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::data::rules {

// First and last day of the date's calendar quarter (January-March, ...).
dao::Date QuarterStart(dao::Date date);
dao::Date QuarterEnd(dao::Date date);

// The scheme a list text names, found by substring without regard to case
// in the order PPF, RD, KVP, NSC, FD, MIS, SB, SELF, SCSS ("Daily RD" is 5,
// "Daily A/c" 0); 0 when none is found.
std::uint8_t GetSchemeCode(const std::string& text);
// The PPF transaction type of a list text, exact; 0 when not one of them.
std::uint8_t GetPPFTranTypeCode(const std::string& text);
// "Jan - March" 1, "April - June" 2, "July - Sept" 3, anything else 4.
std::uint8_t GetQuarterNo(const std::string& text);
// "Jan - April" 1, "May - Aug" 2, anything else 3.
std::uint8_t GetFourMonthNo(const std::string& text);

// The For_Mnth text of an RD instalment row: "mmyyyy" of the first month
// paid (the due date moved on by the months skipped), followed by "-" and
// the last month's text when two or more instalments are paid.
std::string GetRDForMnth(dao::Date dueDate, dao::Currency instalment, dao::Currency amountPaid,
                         std::uint8_t monthsSkipped);

// Rounding of forms and printouts to a multiple of unit / 100 rupees
// (unit 100: whole rupees). Mode 1 rounds up (0.99 of the unit is added, so
// a fraction below 0.01 is dropped), 3 to the nearest (a half going up), any
// other down; the fraction is then cut off toward zero. unit 0 raises
// error 11.
namespace RoundMode {
constexpr std::uint8_t Up = 1;
constexpr std::uint8_t Down = 2;
constexpr std::uint8_t Nearest = 3;
}  // namespace RoundMode
dao::Currency RoundAmount(dao::Currency amount, std::uint8_t mode, std::int16_t unit);

// The current agency's (gnAgntSno) AgentMaster details for a scheme: code 5
// reads the RD_ columns, 6 the PPF_ columns, any other code the NSC_
// columns. A missing row or an empty column gives the zero date or "".
dao::Date GetAgentSince(std::uint8_t scheme);
// "" outside group mode, whatever the row holds.
std::string GetAuthorityNumber(std::uint8_t scheme);
dao::Date GetAgencyRenewal(std::uint8_t scheme);
// The city's name (code list 11, in English).
std::string GetAgentCity(std::uint8_t scheme);
// The post-office branch's name (BranchMaster).
std::string GetAgentBranch(std::uint8_t scheme);

}  // namespace kd::data::rules
