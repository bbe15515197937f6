#pragma once
// The cash-flow report (1251): the rows of one view of a cash-flow window,
// by holder (group 11) and account (group 12), serial numbers again from 1
// for each account. The detailed layout's own items (field set 4) print in
// the detailed view only.

#include <crossscheme/cash_flow.h>

#include <ui/rptclass.h>

#include <array>
#include <cstdint>
#include <string>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptCashFlow = 1251;

class clsPrCashFlow : public ui::clsSchemeRpt {
public:
    clsPrCashFlow();

    void GetRptName(std::string sRptName) { rptName_ = std::move(sRptName); }
    void GetDateRange(std::string sDateRng) { dateRange_ = std::move(sDateRng); }
    void GetRptOption(std::uint8_t iRptOption) { option_ = iRptOption; }
    void GetFmlyStr(std::string sFmly) { family_ = std::move(sFmly); }
    // Lays the window's filter description ("name = value  ; " items) out
    // into the six filter lines, "Filtered For : " first; each print's lines
    // start afresh.
    void GetFilter(const std::string& sFltr);
    // The rows to print: a view's query (CashFlowRows) with the window's
    // condition on them and its values.
    void GetCashFlow(dao::QueryDesc rows, std::string where = {}, dao::QueryParams params = {});

    std::uint8_t rptOption() const { return option_; }
    const std::string& rptName() const { return rptName_; }
    const std::string& dateRange() const { return dateRange_; }
    const std::string& familyText() const { return family_; }
    const std::string& filterLine(int n) const { return filterLines_.at(static_cast<std::size_t>(n - 1)); }

    bool Load() override;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

    std::string rptName_, dateRange_, family_;
    std::uint8_t option_ = 0;
    std::array<std::string, 6> filterLines_;
    std::string where_;
    dao::QueryParams params_;
};

}  // namespace kd::crossscheme
