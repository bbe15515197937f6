// Cash limits, banks, names on an open table, RD growth and text helpers.
#include <kd/data/rules_lookups.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rd_maturity.h>

#include <dao/text.h>

#include <algorithm>
#include <cmath>

namespace kd::data::modNSC_Get {

namespace {

// Seeks (scheme, account type) in the limits; true when a row was found and
// then `limit` holds its Cash_Limit (Null as 0).
bool cashLimitRow(std::int32_t schemeCode, std::int16_t accountType, dao::Currency& limit)
{
    // Each call opens and closes its own recordset. A miss leaves `limit` untouched, so callers
    // start it at zero.
    dao::Recordset rs = OpenCashLimits(gdbPos);
    rs.seek("=", {dao::Variant(schemeCode), dao::Variant(accountType)});
    const bool found = !rs.noMatch();
    if (found) {
        const dao::Variant v = rs.value("Cash_Limit");
        limit = v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
    }
    rs.close();
    return found;
}

// Seeks `key` on `index` of a table the caller keeps, then puts its index back.
std::string nameOnOpenTable(dao::Recordset& rs, const char* index, const dao::Variant& key, const char* column)
{
    // The caller may be in the middle of its own seeks on this table, so its index name is kept.
    // Only the index is put back, not the current record. A missing key and a Null name both give
    // an empty string.
    const std::string kept = rs.index();
    rs.setIndex(index);
    rs.seek("=", {key});
    std::string name;
    if (!rs.noMatch()) {
        const dao::Variant v = rs.value(column);
        if (!v.isNull()) name = v.toString();
    }
    if (!kept.empty()) rs.setIndex(kept);
    return name;
}

// `rate` is percent a year, so a quarter earns rate / 400 of the base: 10000 at 8 gives 200.
dao::Currency quarterInterest(dao::Currency base, float rate)
{
    return dao::Currency::fromDouble(base.toDouble() * static_cast<double>(rate) / 400.0);
}

}  // namespace

// The recordset is returned open with the index already set. The caller seeks with the scheme
// first, then the account type, and closes it.
dao::Recordset OpenCashLimits(dao::Database& pos)
{
    // Reading only: the file took the typed layout when it was opened.
    dao::Recordset rs = pos.openRecordset("CASH_LIMIT", dao::RecordsetType::Table);
    rs.setIndex("O_SCHEME_Type_ID");
    return rs;
}

std::string CashLimitRefusal()
{
    return "Amount Greater than Cash Limit Cannot be Deposited as Cash.\n"
           "Enter the Amount within Cash Limit or Change the limit through File->Cash Limit.";
}

// Tells a missing row from a row whose limit is zero; IsWithinCashLimit answers false to both.
bool HasCashLimit(std::int32_t schemeCode, std::int16_t accountType)
{
    dao::Currency limit;
    return cashLimitRow(schemeCode, accountType, limit);
}

bool IsWithinCashLimit(std::int32_t schemeCode, std::int16_t accountType, dao::Currency amount)
{
    dao::Currency limit;
    if (!cashLimitRow(schemeCode, accountType, limit)) return false;
    // A zero limit refuses every amount. Otherwise the limit itself still passes: with 50000, an
    // amount of 50000 is accepted and 50000.01 is not.
    return limit != dao::Currency() && amount <= limit;
}

bool BankNameMatchesSno(const std::string& bankName, std::int32_t bankSno)
{
    dao::Recordset rs = gdbCommon.openRecordset("Bank_Mast", dao::RecordsetType::Table);
    rs.setIndex("O_BANK_NAME");
    rs.seek("=", {dao::Variant(bankName)});
    // The row is read only after a hit, as a failed seek leaves no current record.
    const bool match = !rs.noMatch() && rs.value("Bank_Sno").toLong() == bankSno;
    rs.close();
    return match;
}

std::string GetBankName(std::int32_t bankSno)
{
    dao::Recordset rs = gdbCommon.openRecordset("Bank_Mast", dao::RecordsetType::Table);
    const std::string name = nameOnOpenTable(rs, "O_BANK_SNO", dao::Variant(bankSno), "Bank_Name");
    rs.close();
    return name;
}

// `individuals` must be a table-type recordset, since an index and a seek work on no other kind.
// It stays open for the caller.
std::string GetIndvName(dao::Recordset& individuals, std::int32_t indvSno)
{
    return nameOnOpenTable(individuals, "O_INDV_SNO", dao::Variant(indvSno), "Indv_Name");
}

std::string GetBrncName(dao::Recordset& branches, std::int16_t brncSno)
{
    return nameOnOpenTable(branches, "O_BRNC_SNO", dao::Variant(brncSno), "Brnc_Name");
}

dao::Currency CompoundQuarters(dao::Currency balance, float rate, std::uint8_t quarters)
{
    // Interest joins the balance each quarter and whole-unit rounding waits for the end: 10000 at
    // 8 for two quarters goes 10200, then 10404.
    for (int q = 0; q < quarters; ++q) balance += quarterInterest(balance, rate);
    return balance.roundedBankers(0);
}

namespace {

// The RD rate in force on a date: the latest by date, whatever order the rows were stored in.
double rdRateOn(dao::Date rateDate, const char* caller)
{
    dao::Recordset rs = gdbRates.openRecordset(
        "SELECT RD_INTRATES FROM RDIntRates WHERE Date_wef <= ? ORDER BY Date_wef DESC", dao::RecordsetType::Snapshot,
        dao::opt::None, {dao::Variant(rateDate)});
    // No rate on or before the date is an error carrying the caller's name, while a row with a
    // Null rate counts as 0.
    if (rs.eof()) {
        rs.close();
        dao::raise(dao::err::NoCurrentRecord, caller);
    }
    const dao::Variant v = rs.value("RD_INTRATES");
    rs.close();
    return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace

dao::Currency GetRDContinuedValue(dao::Date rateDate, dao::Currency instalment, int depositMonths, int laterQuarters)
{
    const double rate = rdRateOn(rateDate, "modNSC_Get:GetRDContinuedValue");
    // The factor is scaled by instalment / 10, then grown by the later quarters: a factor of 700
    // and an instalment of 500 give 35000, and two quarters at 8 make it 36414. Negative counts
    // are taken as 0.
    const double value = rdMaturityPerTenMonths(rate, std::max(depositMonths, 0)) * instalment.toDouble() / 10 *
                         std::pow(1 + rate / 400, std::max(laterQuarters, 0));
    return dao::Currency::fromDouble(value).roundedBankers(2);
}

dao::Currency GetRDValueAfterQuarters(dao::Date rateDate, dao::Currency balance, std::uint8_t quarters)
{
    const float rate = static_cast<float>(rdRateOn(rateDate, "modNSC_Get:GetRDValueAfterQuarters"));
    return CompoundQuarters(balance, rate, quarters);
}

std::string JoinAddressLines(const std::string& a1, const std::string& a2, const std::string& a3,
                             const std::string& a4)
{
    std::string s = dao::trimRight(a1);
    // Trimming after each join means a blank line adds no extra space: "12 Main", "", "Pune" gives
    // "12 Main Pune".
    for (const std::string* line : {&a2, &a3, &a4}) s = dao::trimRight(s + " " + dao::trimRight(*line));
    return s;
}

std::string AlignText(bool blank, const std::string& value, std::int16_t& width, bool right)
{
    if (blank) {
        // An empty form leaves room for handwriting: half as wide again.
        const int grown = width + static_cast<int>(std::floor(width / 2.0));
        // The caller's `width` changes too, in this branch only: 20 becomes 30, and 15 becomes 22.
        width = static_cast<std::int16_t>(grown);
        return std::string(static_cast<std::size_t>(std::max(grown, 0)), ' ');
    }
    const int pad = width - static_cast<int>(value.size());
    // Text as long as the width or longer comes back whole, never cut.
    if (pad <= 0) return value;
    if (right) return std::string(static_cast<std::size_t>(pad), ' ') + value;
    const std::string half(static_cast<std::size_t>((pad + 1) / 2), ' ');
    return half + value + half;
}

dao::Currency RoundToMultiple(dao::Currency amount, double step)
{
    if (step == 0.0) dao::raise(dao::err::DivisionByZero, "modNSC_Get:RoundToMultiple");
    // Adding half a step before rounding down sends halves upward: with step 5, 12.50 becomes 15
    // and 12.49 becomes 10.
    const dao::Currency sum = amount + dao::Currency::fromDouble(step / 2.0);
    const double scaled = step * dao::Currency::Scale;
    if (scaled == std::round(scaled)) {
        // A step of whole ten-thousandths: exact, no binary fractions.
        const auto unit = static_cast<std::int64_t>(scaled);
        std::int64_t n = sum.units() / unit;
        // Integer division cuts toward zero, so a negative sum with a remainder needs one less:
        // -14.50 with step 5 sums to -12.00, the quotient -2 becomes -3, and the result is -15.
        if ((sum.units() % unit != 0) && ((sum.units() < 0) != (unit < 0))) --n;
        return dao::Currency::fromUnits(n * unit);
    }
    return dao::Currency::fromDouble(std::floor(sum.toDouble() / step) * step);
}

std::int16_t GetStoredNKYear(std::int16_t years) { return years == 6 || years == -1 ? std::int16_t{0} : years; }

}  // namespace kd::data::modNSC_Get
