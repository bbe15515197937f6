#pragma once
// The small look-ups the scheme forms, views and report classes share:
// account numbers already used in a branch, the account number of an
// account, the numbering of ASLAAS form groups, client lists for IN lists,
// family fields of reports, cash limits, banks, names on an open table, RD
// growth over quarters and a few text and amount helpers.
//
// Nothing here shows a message; database errors reach the caller. Values
// are always bound, so a quote in an account number is just a character.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::data::modNSC_Get {

// ---- account numbers (scheme data file gdbPos)

// Where a number is kept unique: its table and column, the id column that
// tells one record from another, and the column it is unique within (a
// branch; nullptr: the whole table).
struct NumberColumn {
    const char* table;
    const char* number;
    const char* id;
    const char* within;
};
inline constexpr NumberColumn kSBAcntNo{"SB_Main", "Acnt_No", "SB_IdNo", "Brnc_Sno"};
inline constexpr NumberColumn kRDAcntNo{"RD_Main", "Acnt_No", "RD_IdNo", "Brnc_Sno"};
inline constexpr NumberColumn kPPFAcntNo{"PPF_Main", "Acnt_No", "PPF_IdNo", "Brnc_Sno"};
inline constexpr NumberColumn kFDAcntNo{"FD_Main", "Acnt_No", "FD_IdNo", "Brnc_Sno"};
inline constexpr NumberColumn kMISAcntNo{"MIS_Main", "Acnt_No", "MIS_IdNo", "Brnc_Sno"};
inline constexpr NumberColumn kSCSSAcntNo{"SCSS_MAIN", "Acnt_No", "SCSS_IdNo", "Brnc_Sno"};
inline constexpr NumberColumn kNKRegNo{"NscKvpTransaction", "NK_RegNo", "Trans_Sno", "Brnc_Sno"};
// A certificate's number is its own, whichever purchase or branch: unique
// over every purchase (the id is the purchase's).
inline constexpr NumberColumn kNKCertificateNo{"NscKvpBookIssue", "NK_PageNo", "Trans_Sno", nullptr};

// True when a record of `where` other than `ownId` (of `within`, when the
// number is unique within a column) holds `number`, compared as the text
// given.
bool NumberTaken(dao::Database& db, const NumberColumn& where, const std::string& number, std::int32_t ownId,
                 std::int32_t within = 0);

// True when another account of branch `branch` (its id differs from `ownId`)
// already has the number. The number is compared as the text given.
bool FDAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch);
bool MISAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch);
// The same in a scheme file of the caller's.
bool MISAcntNoExists(dao::Database& db, const std::string& acntNo, std::int32_t ownId, std::int16_t branch);
bool NKRegNoExists(const std::string& regNo, std::int32_t ownId, std::int16_t branch);
bool PPFAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch);
bool RDAcntNoExists(const std::string& acntNo, std::int32_t ownId, std::int16_t branch);
bool SBAcntNoExists(dao::Database& db, const std::string& acntNo, std::int32_t ownId, std::int16_t branch);

// The account number of account `id` of a scheme (SchemeCode): SB 1, NSC 2,
// KVP 3, RD 5, PPF 6, TD 7, MIS 8 read their table; daily accounts (9) are
// numbered by their id, six digits with leading zeros. "" for an id not
// found and for any other scheme.
std::string GetAcntNoById(std::uint8_t schemeCode, std::int32_t id);

// ---- ASLAAS form groups (RD_Aslass_Grp of gdbPos), of the agency gnSelAgntSno

// The next group number over the whole file, every agency: one above the
// highest a group row or a deposit carries (a deposit may keep the number
// of a group whose row is gone); 1 when none. Read it inside the write
// transaction that stores the group, or another desk may draw it too.
std::int32_t NextAslassGrp(dao::Database& db);
std::int32_t NextAslassGrp();
// The next serial among the agency's groups of that deposit date. The
// column holds a byte: a 256th group of a day is refused with error 6
// (overflow) rather than stored as a repeated or wrapped serial.
std::uint8_t NextAslassGrpSrNo(dao::Database& db, dao::Date depositDate, std::int32_t agent);
std::uint8_t NextAslassGrpSrNo(dao::Date depositDate);
// The next serial among the agency's groups of that month and year. The
// column is 16-bit, so a month may have more than 255 groups.
std::int16_t NextAslassGrpMonthSrNo(dao::Database& db, dao::Date date, std::int32_t agent);
std::int16_t NextAslassGrpMonthSrNo(dao::Date date);
// The day / month serial stored with a group of the agency; 0 when there is
// no such group or the serial is empty.
std::uint8_t GetAslassGrpSrNo(std::int32_t formGrp);
std::int16_t GetAslassGrpMonthSrNo(std::int32_t formGrp);

// ---- clients (agency data file gdbAgent)

// "12, 15, 20": the Indv_Sno of the family's members; "0" when none, so
// the text always makes a valid IN list.
std::string GetFamilyIndvList(std::int32_t familySno);
// The same for a city and locality; a code of -1 on either side widens the
// test to "city OR locality" (so individuals without a locality come too).
std::string GetCityIndvList(std::int16_t city, std::int16_t locality);

// The value of a family report field (FMLYNAME, FMLYADDR1..4, FMLYPHONE, in
// any letter case). False with an empty value for any other name and for a
// family not in FAMILY.
bool GetFamilyFldValue(std::int32_t familySno, const std::string& fieldName, std::string& value);

// ---- cash limits (CASH_LIMIT of gdbPos)

// These read the typed table and change no layout: an older CASH_LIMIT is
// upgraded when its scheme file is opened (DBCreate::UpgradeSchemeFile), and
// one that was not gives the engine's error.
// True when a limit row exists for the scheme and account type.
bool HasCashLimit(std::int32_t schemeCode, std::int16_t accountType);
// True when `amount` may be paid in cash: a row exists, its limit is not 0
// (a Null limit is 0) and the amount does not exceed it.
bool IsWithinCashLimit(std::int32_t schemeCode, std::int16_t accountType, dao::Currency amount);
// The table opened on its (scheme, account type) key.
dao::Recordset OpenCashLimits(dao::Database& pos);
// The text a form shows when it refuses a cash deposit above the limit.
std::string CashLimitRefusal();

// ---- banks (Bank_Mast of gdbCommon)

// True when the first bank of that name (letter case ignored) is `bankSno`.
bool BankNameMatchesSno(const std::string& bankName, std::int32_t bankSno);
// The bank's name; "" when unknown.
std::string GetBankName(std::int32_t bankSno);

// ---- names on a table the caller keeps open

// Indv_Name of the individual / Brnc_Name of the branch; "" when unknown.
// The recordset's index is put back as it was; its current row is not.
std::string GetIndvName(dao::Recordset& individuals, std::int32_t indvSno);
std::string GetBrncName(dao::Recordset& branches, std::int16_t brncSno);

// ---- RD growth

// A balance left without deposits for `quarters` quarters at `rate`
// percent a year, compounded quarterly: each quarter's interest is taken to
// four decimals; the end balance is rounded to rupees, halves to even.
dao::Currency CompoundQuarters(dao::Currency balance, float rate, std::uint8_t quarters);
// The balance after `quarters` quarters at the RD rate in force on
// `rateDate` (RDIntRates of gdbRates, the latest Date_wef on or before it),
// only compounded: years continued with deposits are GetRDContinuedValue's.
// Error 3021 when no rate is in force on that date.
dao::Currency GetRDValueAfterQuarters(dao::Date rateDate, dao::Currency balance, std::uint8_t quarters);
// An account continued after its five years, as the post office publishes
// its amounts: the instalments of `depositMonths` months (the five years and
// the years continued with deposits) each compounded quarterly for the
// months it stays in, as rdMaturityPerTenMonths works it out, then the whole
// compounded `laterQuarters` quarters more (years continued without
// deposits), at the RD rate in force on `rateDate`. To the paisa, halves to
// even, and never cut to rupees on the way. Error 3021 when no rate is in
// force on that date.
dao::Currency GetRDContinuedValue(dao::Date rateDate, dao::Currency instalment, int depositMonths, int laterQuarters);

// ---- text and amount helpers

// The four lines, trailing blanks dropped, one blank between them; an empty
// line adds nothing but an empty first line leaves one leading blank.
std::string JoinAddressLines(const std::string& a1, const std::string& a2, const std::string& a3,
                             const std::string& a4);
// `value` padded to `width`: right-aligned, or centred with the same number
// of blanks on both sides (one more than the width when the padding is
// odd); never cut. With `blank`, the form is printed empty: the width grows
// by half of itself (stored back) and that many blanks come back.
std::string AlignText(bool blank, const std::string& value, std::int16_t& width, bool right);
// The nearest multiple of `step`; halves go up. Error 11 for a step of 0.
dao::Currency RoundToMultiple(dao::Currency amount, double step);
// NK_Year as stored: the six-year term and no term (-1) are both 0.
std::int16_t GetStoredNKYear(std::int16_t years);

}  // namespace kd::data::modNSC_Get
