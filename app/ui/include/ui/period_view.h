#pragma once
// Lists of the agent's business over one period, as the commission and
// incentive views of every scheme show it.
//
// A period list (PeriodSumsWindow) lists the rows of one calendar month,
// calendar quarter or financial year, chosen in its panel, with the amount
// they hold and what they earned under the grid. A year's quarters
// (YearQuartersWindow) lists the four quarters of one financial year with
// their sums, the grand total and what that total earned. A scheme gives the
// rows, its year span and its own arithmetic; the panel, its prompts and the
// figures are these.

#include <ui/browseview.h>

#ifndef Q_MOC_RUN
#include <kd/data/periods.h>
#endif

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kd::ui {

// The period panel's filters, in panel order (the first six of the description).
namespace PeriodFilter {
constexpr int Kind = 0;  // Month Wise, Quarter Wise, Financial Year Wise
constexpr int Month = 1, Year = 2, Quarter = 3, QuarterYear = 4, FinYear = 5;
}  // namespace PeriodFilter

// The panel: the kind as option buttons (optMonthWise, optQuarterWise,
// optFinYear; none set at first, every list closed until one is), then the
// lists of each kind, each with a blank entry first:
// cmbMonth and cmbYear, cmbQuater and cmbYear1, cmbFinYear. The years are
// those of `span` (none without one).
std::vector<BrowseFilter> periodFilters(const std::optional<data::Period>& span);
// The period the panel's parameters name; nullopt while the chosen kind's
// lists are incomplete.
std::optional<data::Period> chosenPeriod(const dao::QueryParams& params);
// What the panel adds to each reading: `column` within the chosen period
// (nothing is listed while there is none) and, in group mode, `agentColumn`
// the open agency's.
std::function<void(BrowseCriteria&)> periodCriteria(std::string column, std::string agentColumn);

// The open agency in group mode; nullopt outside one (every agency's rows count).
std::optional<std::int32_t> groupAgent();

// What the rows of a period add up to.
struct PeriodSums {
    long rows = 0;
    dao::Currency amount;  // deposited
    dao::Currency earned;  // as shown
};

class PeriodSumsWindow : public BrowseWindow {
    Q_OBJECT
public:
    // Adds up the rows the list reads with `criteria`, within `period`.
    using Sums = std::function<PeriodSums(const data::Period& period, const BrowseCriteria& criteria)>;

    // `desc` begins with periodFilters. Choosing a kind empties and closes
    // the other kinds' lists; a pick that leaves the period incomplete says
    // what is missing; either leaves the rows and figures shown as they are.
    // A period without rows says "No Entry Found" and greys the grid. The
    // figures are blank until the first period is read.
    PeriodSumsWindow(BrowseDesc desc, Sums sums, QWidget* parent = nullptr);

    QLabel* lblTotAmt() const { return totAmt_; }
    QLabel* lblCommAmt() const { return commAmt_; }

private:
    void kindChosen(int kind);
    void periodPicked(int list);
    void listed();

    Sums sums_;
    QLabel* totAmt_;
    QLabel* commAmt_;
};

// The financial-year list (cmbFinYear) of `span`'s years, a blank entry first.
BrowseFilter finYearFilter(const std::optional<data::Period>& span);
// The first calendar year of the year chosen there; nullopt for the blank entry.
std::optional<int> chosenFinYear(const dao::QueryParams& params);

// A year's quarters over `quartersSql` (data::yearQuartersSql: rows QNo,
// Quarter, Deposit), its year list spanning `span`, of the open agency alone
// in group mode; nothing is listed before a year is chosen.
BrowseDesc yearQuartersDesc(std::string caption, std::string quartersSql, const std::optional<data::Period>& span);

class YearQuartersWindow : public BrowseWindow {
    Q_OBJECT
public:
    // What a year's grand total earns, the year starting in `firstYear`.
    using Earned = std::function<dao::Currency(dao::Currency total, int firstYear)>;

    // `desc` as yearQuartersDesc makes it. The blank entry picked says
    // " Please select the Financial Year" and leaves the figures shown.
    YearQuartersWindow(BrowseDesc desc, Earned earned, QWidget* parent = nullptr);

    QLabel* lblGrandTotal() const { return grandTotal_; }
    QLabel* lblTotIncentive() const { return incentive_; }

private:
    void listed();

    Earned earned_;
    QLabel* grandTotal_;
    QLabel* incentive_;
};

}  // namespace kd::ui
