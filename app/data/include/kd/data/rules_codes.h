#pragma once
// The small code tables every scheme shares (scheme, account status, PPF
// transaction type, TD term), the month name look-up, month counting between
// two dates, a person's age, and the leap-year and array-bound helpers of the
// posting module.
// All pure: no table is read, nothing is kept between calls.

#include <sorvik/vbarray.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::data::rules {

// The schemes, coded as the fields Scheme, Account_Type and NK_Type store
// them: the scheme table's keys and what names one scheme in code. Unscoped in
// a namespace of its own, so Scheme::FD still reads as the stored number where
// a field or a sum wants one, while a bare number is no Scheme.
namespace scheme_names {
enum Scheme : std::uint8_t {
    SB = 1,
    NSC = 2,
    KVP = 3,
    RD = 5,
    PPF = 6,
    FD = 7,
    MIS = 8,
    DailyRD = 9,
    Self = 10,
    SCSS = 11,
};
}  // namespace scheme_names
using scheme_names::Scheme;

// The same codes as plain numbers, for lists of stored codes and template
// arguments.
namespace SchemeCode {
constexpr std::uint8_t SB = Scheme::SB;
constexpr std::uint8_t NSC = Scheme::NSC;
constexpr std::uint8_t KVP = Scheme::KVP;
constexpr std::uint8_t RD = Scheme::RD;
constexpr std::uint8_t PPF = Scheme::PPF;
constexpr std::uint8_t FD = Scheme::FD;
constexpr std::uint8_t MIS = Scheme::MIS;
constexpr std::uint8_t DailyRD = Scheme::DailyRD;
constexpr std::uint8_t Self = Scheme::Self;
constexpr std::uint8_t SCSS = Scheme::SCSS;
}  // namespace SchemeCode

// Account status (Status, Acnt_Status of the scheme account tables).
namespace AcntStatus {
constexpr std::int16_t NotPassed = 0;
constexpr std::int16_t Normal = 1;
constexpr std::int16_t Transferred = 2;
constexpr std::int16_t Matured = 3;
constexpr std::int16_t Prematured = 4;
constexpr std::int16_t Expired = 5;
constexpr std::int16_t Extended = 6;
}  // namespace AcntStatus

// Holding type of an account (Acnt_Type, NK_AccountType): the default rows of help type 18.
namespace AcntType {
constexpr std::int16_t Single = 2;
constexpr std::int16_t JointA = 3;
constexpr std::int16_t JointB = 4;
constexpr std::int16_t Minor = 5;
}  // namespace AcntType

// How a deposit was paid (Depo_By, NK_DepositBy): the default rows of help type 19.
namespace DepoMode {
constexpr std::int16_t Cash = 2;
constexpr std::int16_t Cheque = 3;
constexpr std::int16_t DemandDraft = 4;
constexpr std::int16_t PayOrder = 5;
}  // namespace DepoMode

// PPF_Tran.Tran_Type.
namespace PPFTranType {
constexpr std::int16_t Deposit = 1;
constexpr std::int16_t LoanTaken = 2;
constexpr std::int16_t LoanRepay = 3;
constexpr std::int16_t LoanIntPay = 4;
constexpr std::int16_t Withdrawal = 5;
constexpr std::int16_t LoanIntDeduction = 6;
constexpr std::int16_t MiscDebit = 7;
constexpr std::int16_t MiscCredit = 8;
constexpr std::int16_t LoanMiscDebit = 9;
constexpr std::int16_t LoanMiscCredit = 10;
constexpr std::int16_t IntCredit = 11;
constexpr std::int16_t MaturityWdrl = 51;
constexpr std::int16_t InterestWdrl = 61;
}  // namespace PPFTranType

// DlyRD_Tran.Tran_Type (code list DlyRDTranType).
namespace DlyRDTranType {
constexpr std::uint8_t Deposit = 1;  // a posted due, paid or not, and an ad-hoc deposit
constexpr std::uint8_t Withdrawal = 5;
}  // namespace DlyRDTranType

// The scheme's short name ("SB", "Daily A/c", ...); "" for 4 and unknown codes.
std::string GetSchemeName(std::uint8_t scheme);
// "Not Passed" ... "Extended"; "" for any other code.
std::string GetStatusName(std::int16_t status);
// "A/c is <status name>...<what>" for an account past Normal (transferred or
// closed), whose pass is no longer the agent's to change; "" for Not Passed
// and Normal.
std::string PastNormalRefusal(std::int16_t status, const std::string& what);
// The type's name as text; Empty (not a text) for a code outside the table,
// which reads as "" when joined into a text.
dao::Variant GetPPFTranTypeName(std::int16_t type);
// 1 to 12 for the full English month name, letter case counting; 0 otherwise.
std::uint8_t GetMonthNo(const std::string& monthName);

// Calendar months from `first` to `second`, days ignored; negative when the
// second date lies in an earlier month.
std::int16_t MonthsBetween(dao::Date first, dao::Date second);
// Whole months from `from` to `to`, stepping by years and then by months the
// way the common library steps dates (a step landing on `to` counts); never
// negative.
std::int16_t CountPeriods(dao::Date from, dao::Date to);

// A person's age on `on`: the years completed since `birth`. A year is
// completed on the birthday itself (unlike a deposit's, which completes the
// day before); a 29 February birthday falls on 1 March in other years. The
// time of day plays no part; negative when `on` lies before the birth.
int AgeOnDate(dao::Date birth, dao::Date on);

// `months` calendar months on (or back, when negative), keeping the day of
// the month or falling back to the target month's last day; the time of day
// is kept.
dao::Date AddMonths(dao::Date date, int months);

// The maturity date of a deposit of `months` from `opening`: the day before
// the term's anniversary (a 29 February opening has 28 February for it).
dao::Date TermMaturityDate(dao::Date opening, int months);
// A deposit maturing on `maturity` has served its whole term on that day and
// after: a closing then is Matured and has earned every period of the term.
bool TermServed(dao::Date maturity, dao::Date day);

// Gregorian leap year.
bool IsLeapYear(std::int16_t year);
// The upper bound of the list, 0 when it was never dimensioned (or on any
// other failure): callers treat 0 as an empty list.
std::int16_t SafeUBound(const sorvik::VariantList& list);

}  // namespace kd::data::rules

namespace kd::data {
using rules::Scheme;
}  // namespace kd::data
