/*
 * Builds two browse windows over passed accounts in gdbPos: one lists rows with the sums of a
 * chosen period, the other a year's quarters with the incentive earned. Each constructor builds
 * its description, hands the base class a callback that computes the figures, and then dresses the
 * window from the same look. Both callbacks hold a reference to the accounts description, so it
 * must outlive the window.
 */
#include <ui/passed_commission_view.h>

#include <kd/data/databases.h>
#include <ui/browse_look.h>
#include <ui/commission_rows.h>

namespace kd::ui {

namespace {

// Group mode matters here too: groupAgent is empty outside it, even when spanOfOpenAgency is set.
std::optional<data::Period> yearsOf(const data::PassedAccounts& accounts, const PassedViewLook& look) {
    return data::passSpan(gdbPos, accounts, look.spanOfOpenAgency ? groupAgent() : std::nullopt);
}

void dress(BrowseWindow& w, const PassedViewLook& look) {
    dressBrowse(&w, {.window = QString::fromStdString(look.objectName),
                     .grid = QString::fromStdString(look.gridName),
                     .closeText = QString::fromStdString(look.closeText)});
}

}  // namespace

BrowseDesc passedCommissionDesc(const data::PassedAccounts& accounts, const PassedViewLook& look) {
    BrowseDesc d = commissionRowsDesc({.caption = look.caption,
                                       .rowsSql = data::passedAccountsSql(accounts),
                                       .keyColumn = accounts.scheme.idColumn,
                                       .dateColumn = "Pass_Date",
                                       .amountColumn = accounts.scheme.columns.amount,
                                       .span = yearsOf(accounts, look)});
    // Ordering by the date alone leaves rows of the same day in no set order.
    if (!look.orderTiesById) d.query.defaultOrder = "Pass_Date";
    return d;
}

PassedCommissionWindow::PassedCommissionWindow(const data::PassedAccounts& accounts,
                                               const PassedViewLook& look, QWidget* parent)
    : PeriodSumsWindow(
          passedCommissionDesc(accounts, look),
          [&accounts](const data::Period&, const BrowseCriteria& c) {
              // The period argument is not used; the sums run on the list's own conditions and
              // parameters.
              const data::PeriodCommission sums = data::commissionOf(gdbPos, accounts, c.where, c.params);
              return PeriodSums{sums.rows, sums.amount, sums.commission};
          },
          parent) {
    dress(*this, look);
    // Has to follow the base constructor, which builds the filters and connects the handler for
    // the kind.
    if (look.openingKind) setChoice(PeriodFilter::Kind, *look.openingKind);
}

BrowseDesc passedIncentiveDesc(const data::PassedAccounts& accounts, const PassedViewLook& look) {
    BrowseDesc d = yearQuartersDesc(look.caption, data::yearQuartersSql(accounts), yearsOf(accounts, look));
    // yearQuartersDesc names no database, so it is set here.
    d.database = &gdbPos;
    return d;
}

PassedIncentiveWindow::PassedIncentiveWindow(const data::PassedAccounts& accounts, const PassedViewLook& look,
                                             QWidget* parent)
    : YearQuartersWindow(
          passedIncentiveDesc(accounts, look),
          [&accounts](dao::Currency total, int firstYear) {
              // Passes on the year after firstYear: 2020 goes in as 2021.
              return data::yearIncentive(accounts, total, firstYear + 1);
          },
          parent) {
    dress(*this, look);
}

}  // namespace kd::ui
