#include <crossscheme/int_accrued.h>

#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace kd::crossscheme {

namespace {

namespace code = data::rules::SchemeCode;

std::optional<int> iaYearOf(const std::string& four)
{
    if (four.size() != 4) return std::nullopt;
    for (char ch : four)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    const int y = std::stoi(four);
    return y >= 100 ? std::optional<int>(y) : std::nullopt;
}

// Money from a computed figure, to four decimals, a tie to the even one.
dao::Currency iaMoney(double value) { return dao::Currency::fromDouble(value); }

struct IaSource {
    bool chosen;
    std::uint8_t scheme;
    std::string from;     // the account table as a
    std::string holder;   // its holder column
    std::string columns;  // Schm_IdNo, Acnt_No, Deno_Amt, FD_Code, Pass_Date, NK_Year
    std::string live;     // Normal, started by the year end, not ended before its start
};

// An account of `code` in force through the year: its deposit (`deno`, the
// scheme's amount where not given), passed by the year end and ending
// (`ends`, its maturity where not given) at or after the year's start.
IaSource iaAccount(bool chosen, std::uint8_t code, const char* deno = nullptr, const char* term = "0",
                   const char* ends = nullptr)
{
    const data::SchemeInfo& s = data::scheme(code);
    const std::string a = "a.";
    return {chosen,
            code,
            std::string(s.mainTable) + " AS a",
            a + s.columns.subscriber,
            a + s.idColumn + ", a." + s.acntNoColumn + ", a." + (deno ? deno : s.columns.amount) + ", " +
                (std::string(term) == "0" ? "0" : a + term) + ", a." + s.columns.passDate + ", 0",
            a + s.columns.status + " = 1 AND a." + s.columns.passDate + " <= ? AND a." +
                (ends ? ends : s.columns.maturity) + " >= ?"};
}

std::vector<IaSource> iaSources(const IntAccruedChoice& c)
{
    return {
        {c.bNSC, code::NSC, "NscKvpTransaction AS a", "a.Indv_Sno",
         "a.Trans_Sno, a.NK_RegNo, a.NK_Amount, 0, a.NK_Date, CASE WHEN a.NK_Year = 10 THEN 10 ELSE 0 END",
         "a.NK_Status = 1 AND a.NK_Type = 2 AND a.NK_Date <= ? AND a.NK_MaturityDate >= ?"},
        {c.bKVP, code::KVP, "NscKvpTransaction AS a", "a.Indv_Sno", "a.Trans_Sno, a.NK_RegNo, a.NK_Amount, 0, a.NK_Date, 0",
         "a.NK_Status = 1 AND a.NK_Type = 3 AND a.NK_Date <= ? AND a.NK_MaturityDate >= ?"},
        // PPF's balance, not its opening deposit.
        iaAccount(c.bPPF, code::PPF, "Tot_Amt"),
        iaAccount(c.bRD, code::RD),
        // A term deposit ends on its withdrawal date.
        iaAccount(c.bFD, code::FD, nullptr, "FD_Code", "Wdrl_Date"),
        iaAccount(c.bMIS, code::MIS),
        iaAccount(c.bSCSS, code::SCSS),
    };
}

// The shipped factor of year `afterYear` for `pass`: interest on `deno`.
dao::Currency iaFactorInterest(const char* table, dao::Date pass, int afterYear, dao::Currency deno,
                               dao::Database& rates)
{
    const auto row = data::rules::RateRowInForce(table, "Date_efrom", pass, "AfterYear = ?", {afterYear}, rates);
    if (!row) return {};
    const auto factor = row->find(table);
    const auto amount = row->find("Amount");
    if (factor == row->end() || amount == row->end() || factor->second.isNull() || amount->second.isNull())
        return {};
    const double per = amount->second.toDouble();
    if (per == 0.0) return {};
    const double quotient = factor->second.toDouble() / per;
    return iaMoney(deno.toDouble() * quotient);
}

// A ten-year NSC: half-yearly compounding at its issue's rate, each year's
// value to the paisa, the tenth year making up the published maturity value.
dao::Currency iaTenYearNsc(dao::Date pass, int n, dao::Currency deno, dao::Database& rates)
{
    if (n < 0 || n > 9) return {};
    const auto row = data::rules::RateRowInForce("NSCInterestRates_10", "NSC_InterestDate", pass, {}, {}, rates);
    if (!row) return {};
    auto get = [&](const char* f) {
        const auto it = row->find(f);
        return it == row->end() || it->second.isNull() ? 0.0 : it->second.toDouble();
    };
    const double rate = get("NSC_InterestRates"), face = get("NSC_Amount"), maturity = get("NSC_MaturityValue");
    if (rate <= 0.0 || face <= 0.0) return {};
    auto valueAfter = [&](int years) {
        if (years >= 10 && maturity > 0.0) return maturity;
        return std::round(face * std::pow(1.0 + rate / 200.0, 2 * years) * 100.0) / 100.0;
    };
    const double perFace = valueAfter(n + 1) - valueAfter(n);
    return iaMoney(deno.toDouble() * (perFace / face));
}

}  // namespace

std::optional<std::pair<dao::Date, dao::Date>> intAccruedYear(const std::string& text)
{
    const std::string t = dao::trim(text);
    if (t.size() < 8) return std::nullopt;
    const auto b = iaYearOf(t.substr(0, 4));
    const auto e = iaYearOf(t.substr(t.size() - 4));
    if (!b || !e || *e != *b + 1) return std::nullopt;
    // Between the years nothing but a dash and blanks.
    for (char ch : t.substr(4, t.size() - 8))
        if (ch != ' ' && ch != '-') return std::nullopt;
    return std::pair{dao::Date::fromYmd(*b, 4, 1), dao::Date::fromYmd(*e, 3, 31)};
}

int intAccruedYearsElapsed(dao::Date pass, dao::Date yearStart)
{
    const int passYear = std::stoi(schemes::ppf::FinYearText(pass).substr(0, 4));
    return yearStart.year() - passYear;
}

dao::TableDesc intAccruedTable()
{
    using dao::Fld;
    using T = dao::DataType;
    return {"",
            {Fld("Fmly_Sno", T::Long), Fld("Indv_Sno", T::Long), Fld("Schm_IdNo", T::Long), dao::Text("Indv_Name", 50),
             Fld("Scheme", T::Byte), dao::Text("Acnt_No", 15), Fld("Deno_Amt", T::Currency),
             Fld("Int_Accrued", T::Integer), dao::Text("TaxUS", 20), Fld("bTaxable", T::Boolean),
             Fld("FD_Code", T::Byte), Fld("Pass_Date", T::Date), Fld("NK_Year", T::Byte)},
            {},
            ""};
}

void fillIntAccrued(dao::Database& db, const std::string& table, const IntAccruedChoice& c)
{
    const std::string into = "INSERT INTO " + dao::bracketName(table) +
                             " (Fmly_Sno, Indv_Sno, Indv_Name, Scheme, Int_Accrued, TaxUS, bTaxable, Schm_IdNo, "
                             "Acnt_No, Deno_Amt, FD_Code, Pass_Date, NK_Year) ";
    for (const IaSource& s : iaSources(c)) {
        if (!s.chosen) continue;
        const bool taxFree = s.scheme == code::PPF;
        std::string sql = into + "SELECT i.Fmly_Sno, i.Indv_Sno, i.Indv_Name, " + std::to_string(s.scheme) + ", 0, '" +
                          (taxFree ? "10" : "80L") + "', " + (taxFree ? "0" : "1") + ", " + s.columns + " FROM " +
                          s.from + " INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = " + s.holder + " WHERE " + s.live;
        std::vector<dao::Variant> args{dao::Variant(c.dFinYrE.dateOnly()), dao::Variant(c.dFinYrB.dateOnly())};
        if (c.nIndv > 0) {
            sql += std::string(" AND ") + s.holder + " = ?";
            args.emplace_back(c.nIndv);
        }
        if (c.nFmly > 0) {
            sql += " AND i.Fmly_Sno = ?";
            args.emplace_back(c.nFmly);
        }
        if (c.groupMode) {
            sql += " AND a.Agnt_Sno = ?";
            args.emplace_back(c.agency);
        }
        sql += c.bFmlyWise ? " ORDER BY i.Fmly_Sno" : std::string(" ORDER BY ") + s.holder;
        db.execute(sql, dao::opt::FailOnError, args);
    }
}

dao::Currency intAccruedOf(const IntAccruedRow& row, dao::Date yearStart, dao::Date yearEnd, dao::Database& pos,
                           dao::Database& rates)
{
    const int n = intAccruedYearsElapsed(row.pass, yearStart);
    const dao::Date dayAfter = yearEnd.addDays(1);
    switch (row.scheme) {
    case code::NSC:
        if (row.nkYear == 10) return iaTenYearNsc(row.pass, n, row.deno, rates);
        return n < 0 ? dao::Currency() : iaFactorInterest("NSC_Factor", row.pass, n, row.deno, rates);
    case code::KVP:
        return n < 0 ? dao::Currency() : iaFactorInterest("KVP_Factor", row.pass, n, row.deno, rates);
    case code::RD:
        return n < 0 ? dao::Currency() : iaFactorInterest("RD_Factor", row.pass, n, row.deno, rates);
    case code::MIS:
        return data::rules::GetMISRate(row.pass, row.deno, dayAfter, n > 0 ? yearStart : dao::Date());
    case code::SCSS:
        // SCSS interest is paid up to quarter ends: a later year's was paid up to
        // 31 March. Counted from 1 April its quarters would fall on month ends
        // off the grid and the broken period at maturity would be lost.
        return schemes::scss::GetSCSSIntDue(row.pass, row.deno, dayAfter, n > 0 ? yearStart.addDays(-1) : dao::Date(),
                                            rates)
            .value_or(dao::Currency());
    case code::FD: {
        // The account years completed within the reported year, at most the term.
        const double due = data::rules::GetFDRate(row.pass, static_cast<std::uint8_t>(row.fdCode), row.deno, yearEnd,
                                                  yearStart.addDays(-1), false, rates);
        return iaMoney(due);
    }
    case code::PPF: {
        dao::Currency interest;
        schemes::ppf::CalcFinYrInt(yearEnd, yearStart, row.schmIdNo, interest, pos, rates);
        return interest;
    }
    default:
        return {};
    }
}

}  // namespace kd::crossscheme
