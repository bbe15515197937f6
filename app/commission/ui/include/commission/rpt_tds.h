#pragma once
// The yearly TDS statement (report 1265): the rows of the TDS window's
// summary as its list shows them (same years, same order), each year and
// rate with its commission, incentive, income and tax, and the four totals
// of the rows printed.

#include <ui/browseview.h>
#include <ui/rptclass.h>

#include <cstdint>
#include <string>

namespace kd::commission {

inline constexpr std::int16_t kRptTDS = 1265;
// Amounts and rates, as the window and the statement show them.
inline constexpr const char* kTdsAmountFormat = "##,##,##,##0.00";

// The summary's columns as the window and the statement read them (Yr is
// FinYearB, for a condition on the year column).
std::string tdsSummaryRowsSql(const std::string& table);

class clsPrTDS : public ui::clsSchemeRpt {
public:
    clsPrTDS();

    // The rows to print: those of `table` the list was read with, in its order.
    void GetTDSSmry(const std::string& table, const ui::BrowseCriteria& criteria, const std::string& orderBy);

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

    ui::BrowseCriteria criteria_;
};

}  // namespace kd::commission
