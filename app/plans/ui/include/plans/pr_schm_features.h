#pragma once
// The scheme-feature sheet: one page for a prospective client at the rates
// in force on the proposed date. Each scheme prints its own layout (NSC
// 1267, KVP 1268, PPF 1269, TD 1270, MIS 1271, RD 1272, SCSS 1465). Every
// Load works the whole sheet out afresh from the inputs (plans/sheet_figures.h),
// so nothing of the sheet printed before, and no order in which the engine
// asks for the fields, changes what this one shows.

#include <plans/sheet_figures.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::plans {

class clsPrSchmFeatures : public ui::clsSchemeRpt {
public:
    clsPrSchmFeatures();

    // The inputs the suggestion form sets before every print.
    std::uint8_t GetSchm = 0;         // SchemeCode: 2 NSC, 3 KVP, 5 RD, 6 PPF, 7 TD, 8 MIS, 11 SCSS
    dao::Date GetDate;                // the proposed date: every rate is the one in force then
    dao::Currency GetAmount;          // the amount proposed
    std::uint8_t GetDuration = 0;     // a time deposit's term in years (0: none chosen)
    std::int32_t GetSuggestionNo = 0;
    dao::Date GetSuggestionDate;
    std::string GetCustomerName;
    std::int16_t GetNoOfYear = 0;     // NSC: 10 reads the ten-year tables

    // The report number of a scheme's sheet; 0 for a scheme without one.
    static std::int16_t reportOf(std::uint8_t scheme);

    // The figures of the last Load (empty before the first).
    const SheetFigures& figures() const { return figures_; }
    // The run's work table of rows ("" before the first run).
    const std::string& workTable() const { return table_; }

    bool Load() override;

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    SheetFigures figures_;
    std::string table_;
};

}  // namespace kd::plans
