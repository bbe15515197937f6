/*
 * Translates between list texts, dates and codes, rounds money, and reads the current agency's
 * details for a scheme. Text lookups compare against fixed wordings and fall back to a fixed
 * number when nothing matches. The agency getters share one path: a scheme picks a column prefix,
 * one AgentMaster value is read for gnAgntSno, and a missing row or Null becomes a zero date, zero
 * code or empty text.
 */
#include <kd/data/rules_listcodes.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <dao/error.h>
#include <dao/text.h>

#include <sorvik/libremote.h>

#include <array>
#include <cmath>

namespace kd::data::rules {

namespace {

sorvik::LibRemote& lookupsDateSteps()
{
    static sorvik::LibRemote lib;
    return lib;
}

// Month then four-digit year with no separator: March 2024 gives "032024".
std::string twoDigitMonthYear(dao::Date d)
{
    sorvik::LibRemote& lib = lookupsDateSteps();
    return lib.PadL(std::to_string(d.month()), 2, "0") + lib.PadL(std::to_string(d.year()), 4, "0");
}

// Any scheme other than RD and PPF shares the NSC_ columns, so "City" is read from RD_City,
// PPF_City or NSC_City.
const char* agentColumnPrefix(std::uint8_t scheme)
{
    if (scheme == SchemeCode::RD) return "RD_";
    if (scheme == SchemeCode::PPF) return "PPF_";
    return "NSC_";
}

// One column of the current agency's AgentMaster row; Null when there is no
// row.
dao::Variant agentMasterValue(std::uint8_t scheme, const char* column)
{
    const std::string field = std::string(agentColumnPrefix(scheme)) + column;
    // A column name cannot be a bound parameter, so it is bracketed into the text; the agency
    // number is bound.
    dao::Recordset rs = gdbCommon.openRecordset("SELECT " + dao::bracketName(field) + " AS V FROM AgentMaster WHERE Agnt_Sno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                                {dao::Variant(gnAgntSno)});
    dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("V");
    rs.close();
    return v;
}

dao::Date agentDate(std::uint8_t scheme, const char* column)
{
    const dao::Variant v = agentMasterValue(scheme, column);
    return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate();
}

std::int16_t agentCode(std::uint8_t scheme, const char* column)
{
    const dao::Variant v = agentMasterValue(scheme, column);
    return v.isNull() || v.isEmpty() ? std::int16_t{0} : v.toInt();
}

// q = num / den toward zero.
std::int64_t truncDiv(__int128 num, __int128 den) { return static_cast<std::int64_t>(num / den); }

}  // namespace

// Calendar quarters, January first: 15 May 2024 starts at 1 April and, in QuarterEnd, ends at 30
// June.
dao::Date QuarterStart(dao::Date date)
{
    const int m = date.month();
    const int first = m < 4 ? 1 : m < 7 ? 4 : m < 10 ? 7 : 10;
    return dao::Date::fromYmd(date.year(), first, 1);
}

dao::Date QuarterEnd(dao::Date date)
{
    const int m = date.month();
    if (m < 4) return dao::Date::fromYmd(date.year(), 3, 31);
    if (m < 7) return dao::Date::fromYmd(date.year(), 6, 30);
    if (m < 10) return dao::Date::fromYmd(date.year(), 9, 30);
    return dao::Date::fromYmd(date.year(), 12, 31);
}

std::uint8_t GetSchemeCode(const std::string& text)
{
    // A text may name several schemes ("NSC/KVP"): the first of this order
    // found in it wins.
    static constexpr std::array<std::uint8_t, 9> kOrder{SchemeCode::PPF, SchemeCode::RD,  SchemeCode::KVP,
                                                        SchemeCode::NSC, SchemeCode::FD,  SchemeCode::MIS,
                                                        SchemeCode::SB,  SchemeCode::Self, SchemeCode::SCSS};
    // Only the searched text is raised to capitals, so a scheme name must be held in capitals in
    // the scheme table to be found. Every code in kOrder must also have an entry there, since the
    // result of findScheme is used without a null test.
    const std::string upper = dao::upper(text);
    for (const std::uint8_t code : kOrder)
        if (upper.find(findScheme(code)->name) != std::string::npos) return code;
    return 0;
}

// The text must equal a name exactly, dots and spaces included; these spellings are the ones
// GetPPFTranTypeName returns, so a change to one must be made in both.
std::uint8_t GetPPFTranTypeCode(const std::string& text)
{
    static const std::array<std::pair<const char*, std::uint8_t>, 9> kTypes{{{"Deposit", 1},
                                                                            {"Loan Taken", 2},
                                                                            {"Loan Repay", 3},
                                                                            {"Loan Int. Pay", 4},
                                                                            {"Withdrawal", 5},
                                                                            {"Loan Int Deduction", 6},
                                                                            {"Int. Credit", 11},
                                                                            {"Maturity Wdrl", 51},
                                                                            {"Interest Wdrl.", 61}}};
    for (const auto& [name, code] : kTypes)
        if (text == name) return code;
    return 0;
}

// The fourth quarter is the fallback, so an empty or unknown text also gives 4; GetFourMonthNo
// treats its third period the same way.
std::uint8_t GetQuarterNo(const std::string& text)
{
    if (text == "Jan - March") return 1;
    if (text == "April - June") return 2;
    if (text == "July - Sept") return 3;
    return 4;
}

std::uint8_t GetFourMonthNo(const std::string& text)
{
    if (text == "Jan - April") return 1;
    if (text == "May - Aug") return 2;
    return 3;
}

// Names the months an RD payment covers. With an instalment of 500, 1500 paid, a due date in
// January 2024 and 2 months skipped, n is 3, the first month is March and the text is
// "032024-052024".
std::string GetRDForMnth(dao::Date dueDate, dao::Currency instalment, dao::Currency amountPaid,
                         std::uint8_t monthsSkipped)
{
    std::int64_t n = 0;
    // A zero instalment skips the division and leaves n at 0, which, like 1, gives a single month.
    if (instalment.units() != 0) n = divideHalfEven(amountPaid.units(), instalment.units());
    if (n < 0 || n > 255) dao::raise(dao::err::Overflow, "GetRDForMnth", "The instalments paid are out of range.");
    sorvik::LibRemote& lib = lookupsDateSteps();
    dao::Date first = dueDate;
    for (int i = 0; i < monthsSkipped; ++i) first = lib.NextMonth(first);
    std::string text = twoDigitMonthYear(first);
    if (n >= 2) {
        dao::Date last = first;
        for (std::int64_t i = 1; i < n; ++i) last = lib.NextMonth(last);
        text += "-" + twoDigitMonthYear(last);
    }
    return text;
}

// Rounds to a multiple of `unit` hundredths. For 12.34 with unit 5, f stands for 20, the scaled
// amount is 246.8, Nearest adds 0.5, the fraction is cut to leave 247, and dividing by 20 gives
// 12.35.
dao::Currency RoundAmount(dao::Currency amount, std::uint8_t mode, std::int16_t unit)
{
    if (unit == 0) dao::raise(dao::err::DivisionByZero, "RoundAmount");
    // F = 100 / unit as an amount; every step keeps four decimals as money does.
    const std::int64_t f = divideHalfEven(static_cast<__int128>(100) * dao::Currency::Scale, unit);
    // Up adds 0.99, not a whole step, so an amount already on a multiple stays put: with unit 100,
    // 12.00 becomes 12.99 and is cut back to 12, while 12.01 reaches 13. Any other mode just cuts
    // the fraction.
    const std::int64_t addend = mode == RoundMode::Up ? 9900 : mode == RoundMode::Nearest ? 5000 : 0;
    const std::int64_t scaled =
        divideHalfEven(static_cast<__int128>(amount.units()) * f, dao::Currency::Scale) + addend;
    const std::int64_t whole = truncDiv(scaled, dao::Currency::Scale);
    if (f == 0) dao::raise(dao::err::DivisionByZero, "RoundAmount");
    return dao::Currency::fromUnits(
        divideHalfEven(static_cast<__int128>(whole) * dao::Currency::Scale * dao::Currency::Scale, f));
}

dao::Date GetAgentSince(std::uint8_t scheme) { return agentDate(scheme, "AgentSince"); }

// Outside group mode the answer is empty and AgentMaster is not read.
std::string GetAuthorityNumber(std::uint8_t scheme)
{
    if (!gbGroupMode) return {};
    const dao::Variant v = agentMasterValue(scheme, "AuthorityNumber");
    return v.isNull() ? std::string() : v.toString();
}

dao::Date GetAgencyRenewal(std::uint8_t scheme) { return agentDate(scheme, "AgencyRenual"); }

std::string GetAgentCity(std::uint8_t scheme)
{
    const std::int16_t city = agentCode(scheme, "City");
    // Code 0 covers a missing row, a Null and a stored 0 alike, and none of them is looked up.
    if (city == 0) return {};
    return modComnNscL::GetHelpDesc(11, city, false);
}

std::string GetAgentBranch(std::uint8_t scheme) { return GetName::GetBranchName(agentCode(scheme, "Branch")); }

}  // namespace kd::data::rules
