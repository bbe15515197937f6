// The accounts a relationship row may take, its key, balancing and period.
#include <schemes/sis_accounts.h>

#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <algorithm>
#include <cctype>

namespace kd::schemes::sis {

namespace {

// The same day one month on, cut to the length of that month: 31 January 2023 gives 28 February
// 2023. Going through the first of the next month lets serial carry December's month 13 into
// January of the following year.
dao::Date sisMonthOn(dao::Date d)
{
    const dao::Date first = dao::Date::serial(d.year(), d.month() + 1, 1);
    return SISDayIn(first.year(), first.month(), d.day());
}

// An account a relationship may stand on, as its scheme's table holds it.
struct SisOfferedRow {
    std::string acntNo;
    std::int32_t brncSno = 0;
    // startDate is filled for SB only, openDate and matDate for MIS and RD only; a field outside
    // the type's map keeps its default.
    dao::Date startDate, openDate, matDate;
    dao::Currency misAmt, deno;

    // Each scheme's table has its own columns, so the full map is narrowed to three subsets. They
    // must agree with the column lists in sisReadAccounts. A type that is neither MIS nor RD gets
    // the SB map.
    static const dao::RowMap<SisOfferedRow>& rowMap(std::uint8_t type)
    {
        using A = SisOfferedRow;
        static const dao::RowMap<A> all = dao::RowMap<A>()
                                              .add("Acnt_No", &A::acntNo)
                                              .add("Brnc_Sno", &A::brncSno)
                                              .add(data::recDate("Start_Date", &A::startDate))
                                              .add(data::recDate("Open_Date", &A::openDate))
                                              .add(data::recDate("Mat_Date", &A::matDate))
                                              .add("Mis_Amt", &A::misAmt)
                                              .add("Deno_Amt", &A::deno);
        static const dao::RowMap<A> mis = all.only({"Acnt_No", "Mis_Amt", "Open_Date", "Mat_Date", "Brnc_Sno"});
        static const dao::RowMap<A> rd = all.only({"Acnt_No", "Deno_Amt", "Open_Date", "Mat_Date", "Brnc_Sno"});
        static const dao::RowMap<A> sb = all.only({"Acnt_No", "Start_Date", "Brnc_Sno"});
        return type == kSisMIS ? mis : type == kSisRD ? rd : sb;
    }
};

// Appends to out without clearing it, which lets SISAccountsOf collect several schemes in one
// list. Only accounts of the individual whose status column is 1 are taken.
void sisReadAccounts(std::uint8_t type, std::int32_t indvSno, dao::Database& db, std::vector<SISAccountChoice>& out)
{
    // The instruction types are coded as the schemes.
    const data::SchemeInfo& s = data::scheme(type == kSisMIS ? data::Scheme::MIS
                                             : type == kSisRD ? data::Scheme::RD
                                                              : data::Scheme::SB);
    const char* columns = type == kSisMIS  ? "Acnt_No, Mis_Amt, Open_Date, Mat_Date, Brnc_Sno"
                          : type == kSisRD ? "Acnt_No, Deno_Amt, Open_Date, Mat_Date, Brnc_Sno"
                                           : "Acnt_No, Start_Date, Brnc_Sno";
    // Table and column names come from the scheme's description and cannot be bound as parameters;
    // the individual's number is bound.
    const std::string sql = std::string("SELECT ") + columns + " FROM " + s.mainTable + " WHERE " +
                            s.columns.subscriber + " = ? AND " + s.columns.status + " = 1";
    for (const SisOfferedRow& r : data::readRows(db, sql, {indvSno}, SisOfferedRow::rowMap(type))) {
        SISAccountChoice a;
        a.accountType = type;
        a.accountNo = r.acntNo;
        a.brncSno = static_cast<std::int16_t>(r.brncSno);
        if (type == kSisSB) {
            // An SB account has a start date but no maturity, and its amount stays at the default.
            a.openDate = r.startDate;
        } else {
            a.openDate = r.openDate;
            a.maturity = r.matDate;
            if (type == kSisMIS) {
                // The amount of an MIS account is the rate for the month that begins at its
                // opening. Without an opening date there is no such month, so the amount is zero
                // and no rate is looked up.
                a.amount = a.openDate.isZero()
                               ? dao::Currency()
                               : data::rules::GetMISRate(a.openDate, r.misAmt, sisMonthOn(a.openDate), a.openDate);
            } else {
                a.amount = r.deno;
            }
        }
        out.push_back(std::move(a));
    }
}

// "dd/mm" -> day; "mm/yyyy" -> month and year; nullopt when malformed.
std::optional<int> sisDayOf(const std::string& dayMonth)
{
    // "07/04" gives 7, while "/04", "0704" and "ab/04" give nothing. The day is checked against 31
    // only, not against its month, because SISDayIn later cuts it to the month's length.
    const auto slash = dayMonth.find('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    try {
        const int d = std::stoi(dayMonth.substr(0, slash));
        if (d < 1 || d > 31) return std::nullopt;
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::pair<int, int>> sisMonthYearOf(const std::string& monthYear)
{
    // "4/2027" gives month 4 and year 2027. The lower limit of 1900 also turns away two-digit
    // years such as "4/27".
    const auto slash = monthYear.find('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    try {
        const int m = std::stoi(monthYear.substr(0, slash));
        const int y = std::stoi(monthYear.substr(slash + 1));
        if (m < 1 || m > 12 || y < 1900 || y > 9999) return std::nullopt;
        return std::make_pair(m, y);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

dao::Date SISDayIn(int year, int month, int day)
{
    // The last day of the month is the day before the first of the next one. A day beyond it is
    // pulled back, so day 31 in April gives the 30th; a shorter day is kept.
    const int last = dao::Date::serial(year, month + 1, 1).addDays(-1).day();
    return dao::Date::fromYmd(year, month, std::min(day, last));
}

// Ignores case and all white space, so " s b" is read as SB. Zero means an unknown type, for which
// SISAccountsOf returns an empty list.
std::uint8_t SISTypeCode(const std::string& typeText)
{
    std::string t;
    for (char c : typeText)
        if (!std::isspace(static_cast<unsigned char>(c))) t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t == "MIS") return kSisMIS;
    if (t == "RD") return kSisRD;
    if (t == "SB") return kSisSB;
    if (t == "SELF") return kSisSELF;
    return 0;
}

// A SELF row may stand on an account of any of the three schemes, offered in the order RD, MIS,
// SB. Other known types get the accounts of their own scheme.
std::vector<SISAccountChoice> SISAccountsOf(std::uint8_t rowType, std::int32_t indvSno, dao::Database& db)
{
    std::vector<SISAccountChoice> out;
    if (rowType == kSisSELF) {
        for (std::uint8_t t : {kSisRD, kSisMIS, kSisSB}) sisReadAccounts(t, indvSno, db, out);
    } else if (rowType == kSisMIS || rowType == kSisRD || rowType == kSisSB) {
        sisReadAccounts(rowType, indvSno, db, out);
    }
    return out;
}

// The type is part of the key so that equal account numbers in two schemes stay apart. It is
// printed as a number: type 1 with account "12" gives "1/12".
std::string SISRowKey(std::uint8_t accountType, const std::string& accountNo)
{
    return std::to_string(accountType) + "/" + accountNo;
}

// Returns the amount that evens out the two totals, on one side only. Received 300 against
// deposited 500 gives 200 and zero; received 500 against deposited 300 gives zero and 200. Equal
// totals give zero twice, and neither figure goes negative when the totals differ.
SISBalance SISBalancingAmounts(dao::Currency othersReceived, dao::Currency othersDeposited)
{
    if (othersReceived <= othersDeposited) return {othersDeposited - othersReceived, dao::Currency()};
    return {dao::Currency(), othersReceived - othersDeposited};
}

// Either end of the period keeps its default when the rows do not yield it, so callers must be
// ready for a half-filled result.
SISPeriod SISPeriodOf(const std::vector<SISPeriodRow>& rows, dao::Date relationshipDate)
{
    SISPeriod p;
    if (rows.empty()) return p;
    const int y = relationshipDate.year();
    const int m = relationshipDate.month();
    std::optional<int> misDay;
    for (const SISPeriodRow& r : rows) {
        const auto d = sisDayOf(r.openDate);
        if (r.accountType == kSisMIS && d && (!misDay || *d < *misDay)) misDay = d;
    }
    // MIS rows set the start: their lowest opening day, placed in the relationship's month. With
    // MIS rows opened "10/01" and "05/03" and a relationship dated in June 2024, the period starts
    // on 5 June 2024. Without an MIS day the first row's own day and month are used, in the
    // relationship's year.
    if (misDay) {
        p.from = SISDayIn(y, m, *misDay);
    } else if (const auto first = sisDayOf(rows.front().openDate)) {
        // sisDayOf has already succeeded on this text, so the slash is known to be there.
        const auto slash = rows.front().openDate.find('/');
        try {
            const int fm = std::stoi(rows.front().openDate.substr(slash + 1));
            if (fm >= 1 && fm <= 12) p.from = SISDayIn(y, fm, *first);
        } catch (const std::exception&) {
        }
    }
    // The end joins the lowest opening day of all rows with the earliest maturity month, which may
    // come from different rows. Rows "12/01" maturing 06/2027 and "20/02" maturing 03/2026 end the
    // period on 12 March 2026.
    std::optional<int> day;
    std::optional<std::pair<int, int>> earliest;  // (year, month)
    for (const SISPeriodRow& r : rows) {
        if (const auto d = sisDayOf(r.openDate); d && (!day || *d < *day)) day = d;
        if (const auto my = sisMonthYearOf(r.maturity)) {
            // Swapped to year first, so that comparing the pairs puts them in calendar order.
            const std::pair<int, int> ym{my->second, my->first};
            if (!earliest || ym < *earliest) earliest = ym;
        }
    }
    if (day && earliest) p.upto = SISDayIn(earliest->first, earliest->second, *day);
    return p;
}

}  // namespace kd::schemes::sis
