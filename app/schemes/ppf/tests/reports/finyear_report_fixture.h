#pragma once
// The PPF report agency with financial-year rows for the year-range
// printouts: a holder's two accounts (a closed year, a forced one and the
// running year; a last year before the agency's current one), the namesake's
// running year and another agency's; the PPF rates of the published history
// around them; the agency's current financial year 2024-25.

#include "ppf_report_fixture.h"

#include <kd/data/work_tables.h>
#include <shell/agency_state.h>

#include <map>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {

class PPFYearsReportTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        if (HasFatalFailure()) return;
        gdFinYearB = rptDmy("01/04/2024");
        gdFinYearC = rptDmy("31/03/2025");
        createRatesTables();
        // PPF rates as published: 8 from 1.3.2003, 8.6 from 1.12.2011, 8.8 from 1.4.2012, 7.1 from 1.4.2020.
        for (const auto& [from, rate] : std::vector<std::pair<const char*, const char*>>{
                 {"01/03/2003", "8.0"}, {"01/12/2011", "8.6"}, {"01/04/2012", "8.8"}, {"01/04/2020", "7.1"}})
            gdbRates.execute("INSERT INTO PPFIntCommRates (Date_wef, PPF_IntRate, PPF_NoOfYear, PPF_LoanInterest) "
                             "VALUES (?, ?, 15, 1)",
                             dao::opt::FailOnError, {rptDmy(from), std::stod(rate)});
        // account, begin, open, deposits, count, interest, loan interest, withdrawal date, withdrawal,
        // loan taken, misc. credit, misc. debit, penalty, close, forced
        addYear(10, "01/04/2022", "10000", "5000", 2, "800", "3", "", "0", "0", "10", "5", 50, "15802", false);
        addYear(10, "01/04/2023", "15802", "2000", 1, "1200.50", "0", "15/01/2024", "1000", "0", "0", "0", 0, "18000",
                true);
        addYear(10, "01/04/2024", "18000", "3000", 1, "999", "0", "", "0", "500", "0", "0", 0, "0", false);
        addYear(11, "01/04/2023", "0", "1000", 1, "40", "0", "", "0", "0", "0", "0", 0, "1040", false);
        addYear(12, "01/04/2024", "0", "500", 1, "0", "0", "", "0", "0", "0", "0", 0, "0", false);
        addYear(14, "01/04/2024", "0", "700", 1, "0", "0", "", "0", "0", "0", "0", 0, "0", false);
        gdbPos.execute("UPDATE PPF_Main SET Non_IntBarBal = 250 WHERE PPF_Idno = 10", dao::opt::FailOnError);
        gdbPos.execute("UPDATE PPF_Main SET Non_IntBarBal = NULL WHERE PPF_Idno = 11", dao::opt::FailOnError);
    }

    static void addYear(int id, const std::string& begin, const std::string& open, const std::string& depo, int count,
                        const std::string& interest, const std::string& intDed, const std::string& wdrlDate,
                        const std::string& wdrl, const std::string& loan, const std::string& miscCr,
                        const std::string& miscDr, int penalty, const std::string& close, bool forced)
    {
        const dao::Date b = rptDmy(begin);
        auto money = [](const std::string& s) { return dao::Variant(*dao::Currency::parse(s)); };
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt, Depo_Int, "
                       "Int_Ded, Wdrl_Date, Wdrl_Amt, Loan_Avail, Loan_Repay, Misc_TCr, Misc_TDr, Pnlt_Amt, Close_Bal, "
                       "Is_ForzenCB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, b, dao::Date::fromYmd(b.year() + 1, 3, 31), money(open), money(depo), count,
                        money(interest), money(intDed),
                        wdrlDate.empty() ? dao::Variant(dao::Null) : dao::Variant(rptDmy(wdrlDate)), money(wdrl),
                        money(loan), money(miscCr), money(miscDr), penalty, money(close), forced});
    }

    // A page's cells as lines of text: the cells of one height joined by " | ", top down.
    static std::vector<std::string> pageRows(const std::vector<std::string>& page)
    {
        std::map<int, std::map<int, std::string>> byY;
        for (const std::string& line : page) {
            const auto comma = line.find(',');
            const auto blank = line.find(' ');
            if (comma == std::string::npos || blank == std::string::npos) continue;
            const int x = std::stoi(line.substr(0, comma));
            const int y = std::stoi(line.substr(comma + 1, blank - comma - 1));
            const std::string text = line.substr(blank + 1);
            if (!text.empty()) byY[y][x] = text;
        }
        std::vector<std::string> out;
        for (const auto& [y, cells] : byY) {
            std::string row;
            for (const auto& [x, text] : cells) row += (row.empty() ? "" : " | ") + text;
            out.push_back(row);
        }
        return out;
    }
    static std::vector<std::string> allRows(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const auto& p : pages)
            for (const std::string& r : pageRows(p)) out.push_back(r);
        return out;
    }
    // The rows that start with `first` (a cell text), in order.
    static std::vector<std::string> rowsStarting(const kd::reporttest::PageLines& pages, const std::string& first)
    {
        std::vector<std::string> out;
        for (const std::string& r : allRows(pages))
            if (r.rfind(first, 0) == 0) out.push_back(r);
        return out;
    }
    // Scheme-file tables named as the report runs' work tables.
    static int workTables()
    {
        int n = 0;
        for (const dao::TableDef& t : gdbPos.tableDefs())
            if (t.name().rfind(data::kRptWorkTablePrefix, 0) == 0) ++n;
        return n;
    }
};

}  // namespace kd::schemes::ppf::testing
