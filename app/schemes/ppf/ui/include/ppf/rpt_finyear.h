#pragma once
// The two printouts over a range of financial years and their one dialog
// "PPF Financial Year Detail" (Menu 0: the financial-year details 1203,
// Menu 1: the interest calculation details 1214).

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>
#include <map>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFFnYrDtl = 1203;
inline constexpr std::int16_t kRptPPFIntCalDtl = 1214;

// Each year row of each listed account, grouped by account (group 11).
class clsPrPPFFnYrDtl : public ui::clsSchemeRpt {
public:
    clsPrPPFFnYrDtl();

    std::int32_t GetIndvCode = -1;  // the holder's Indv_Sno; -1: every holder
    dao::Date GetFromFinYr;         // FinYearB of the first year; zero: every year
    dao::Date GetUptoFinYr;         // FinYearB of the last year

protected:
    void addConditions(ui::RptFilter& f) override;
    void startRun() override;

private:
    static quillon::RptDescription describe();
    // The rows, then the tokens of the account and year, then of its figures.
    static void describeRows(quillon::RptDescription& d);
    static void describeHeadings(quillon::RptDescription& d);
    static void describeFigures(quillon::RptDescription& d);
    bool runningYear();
    std::map<std::int32_t, dao::Date> lastYear_;  // per account, for the run
    std::int32_t serial_ = 0;                    // "SNO", restarted by "SUBNAME"
};

// How each year's interest comes about: a line per rate stretch of the
// opening balance and of each credit and debit, in a work table of the run.
class clsPrPPFIntCalDtl : public ui::clsSchemeRpt {
public:
    clsPrPPFIntCalDtl();

    std::int32_t GetIndvCode = -1;  // the holder (always one)
    dao::Date GetFromFinYr;
    dao::Date GetUptoFinYr;

    void BeforeGroup(std::int16_t nGrpID) override;

    // A year's totals: each amount once, each line's interest in whole rupees.
    struct YearTotals {
        dao::Currency cr, dr, intCr, intDr;
    };
    // The totals of the year whose group prints now.
    YearTotals yearTotals() const;

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    // Kept by the class: a footer prints after its group's last row has gone.
    std::map<std::int32_t, YearTotals> totals_;  // by GrpKey
    std::int32_t printingYear_ = 0;              // GrpKey of the group printing
};

// Mode 0: financial-year details, 1: interest calculation details.
ui::RptFormDesc ppfFnYrDtlFormDesc(int mode);
void startPPFFnYrDtl(int mode, ui::RptRequest& request);
void openPPFFnYrDtlForm(int mode);

}  // namespace kd::schemes::ppf
