// The accounts a relationship row may take, its key, balancing and period.
#include <schemes/sis_accounts.h>

#include <kd/data/rules_rates.h>

#include <algorithm>
#include <cctype>

namespace kd::schemes::sis {

namespace {

dao::Date sisMonthOn(dao::Date d)
{
    const dao::Date first = dao::Date::serial(d.year(), d.month() + 1, 1);
    return SISDayIn(first.year(), first.month(), d.day());
}

dao::Date sisDateOf(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }

void sisReadAccounts(std::uint8_t type, std::int32_t indvSno, dao::Database& db, std::vector<SISAccountChoice>& out)
{
    const char* sql = type == kSisMIS ? "SELECT Acnt_No, Mis_Amt, Open_Date, Mat_Date, Brnc_Sno FROM MIS_Main"
                                        " WHERE Indv_Sno = ? AND Status = 1"
                      : type == kSisRD ? "SELECT Acnt_No, Deno_Amt, Open_Date, Mat_Date, Brnc_Sno FROM RD_Main"
                                         " WHERE Indv_Sno = ? AND Status = 1"
                                       : "SELECT Acnt_No, Start_Date, Brnc_Sno FROM SB_Main"
                                         " WHERE Indv_Sno = ? AND Status = 1";
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {indvSno});
    for (; !rs.eof(); rs.moveNext()) {
        SISAccountChoice a;
        a.accountType = type;
        a.accountNo = rs.value("Acnt_No").toString();
        a.brncSno = static_cast<std::int16_t>(rs.value("Brnc_Sno").isNull() ? 0 : rs.value("Brnc_Sno").toLong());
        if (type == kSisSB) {
            a.openDate = sisDateOf(rs.value("Start_Date"));
        } else {
            a.openDate = sisDateOf(rs.value("Open_Date"));
            a.maturity = sisDateOf(rs.value("Mat_Date"));
            if (type == kSisMIS) {
                const dao::Currency deposit =
                    rs.value("Mis_Amt").isNull() ? dao::Currency() : rs.value("Mis_Amt").toCurrency();
                a.amount = a.openDate.isZero()
                               ? dao::Currency()
                               : data::rules::GetMISRate(a.openDate, deposit, sisMonthOn(a.openDate), a.openDate);
            } else {
                a.amount = rs.value("Deno_Amt").isNull() ? dao::Currency() : rs.value("Deno_Amt").toCurrency();
            }
        }
        out.push_back(std::move(a));
    }
    rs.close();
}

// "dd/mm" -> day; "mm/yyyy" -> month and year; nullopt when malformed.
std::optional<int> sisDayOf(const std::string& dayMonth)
{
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
    const int last = dao::Date::serial(year, month + 1, 1).addDays(-1).day();
    return dao::Date::fromYmd(year, month, std::min(day, last));
}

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

std::string SISRowKey(std::uint8_t accountType, const std::string& accountNo)
{
    return std::to_string(accountType) + "/" + accountNo;
}

SISBalance SISBalancingAmounts(dao::Currency othersReceived, dao::Currency othersDeposited)
{
    if (othersReceived <= othersDeposited) return {othersDeposited - othersReceived, dao::Currency()};
    return {dao::Currency(), othersReceived - othersDeposited};
}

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
    if (misDay) {
        p.from = SISDayIn(y, m, *misDay);
    } else if (const auto first = sisDayOf(rows.front().openDate)) {
        const auto slash = rows.front().openDate.find('/');
        try {
            const int fm = std::stoi(rows.front().openDate.substr(slash + 1));
            if (fm >= 1 && fm <= 12) p.from = SISDayIn(y, fm, *first);
        } catch (const std::exception&) {
        }
    }
    std::optional<int> day;
    std::optional<std::pair<int, int>> earliest;  // (year, month)
    for (const SISPeriodRow& r : rows) {
        if (const auto d = sisDayOf(r.openDate); d && (!day || *d < *day)) day = d;
        if (const auto my = sisMonthYearOf(r.maturity)) {
            const std::pair<int, int> ym{my->second, my->first};
            if (!earliest || ym < *earliest) earliest = ym;
        }
    }
    if (day && earliest) p.upto = SISDayIn(earliest->first, earliest->second, *day);
    return p;
}

}  // namespace kd::schemes::sis
