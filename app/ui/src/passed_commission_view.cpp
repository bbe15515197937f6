#include <ui/passed_commission_view.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <ui/browse_look.h>

namespace kd::ui {

namespace {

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
    using K = dao::ColumnKind;
    const std::string id = accounts.scheme.idColumn, amount = accounts.scheme.columns.amount;
    BrowseDesc d;
    d.caption = look.caption;
    d.database = &gdbPos;
    d.keyColumn = id;
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + data::passedAccountsSql(accounts) + ") AS p";
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5, "Pass_Date"}, {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"Acnt_No", "Account No.", K::Text, "", 12},     {"Brnc_Sno", "A/c Office Name", K::Text, "", 20},
        {"Pass_Date", "Deposit Date", K::Date, "", 11},  {amount, "Amount", K::Money, "", 14},
    };
    d.query.defaultOrder = look.orderTiesById ? "Pass_Date, " + id : "Pass_Date";
    d.lineNumberColumn = "SNo";
    d.unsortable = {"Brnc_Sno"};
    d.computed["Brnc_Sno"] = [](dao::Recordset& rs) {
        return dao::Variant(
            data::GetName::GetBranchName(static_cast<std::int16_t>(data::longOf(rs.value("Brnc_Sno")))));
    };
    d.filters = periodFilters(yearsOf(accounts, look));
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = periodCriteria("Pass_Date", "Agnt_Sno");
    return d;
}

PassedCommissionWindow::PassedCommissionWindow(const data::PassedAccounts& accounts,
                                               const PassedViewLook& look, QWidget* parent)
    : PeriodSumsWindow(
          passedCommissionDesc(accounts, look),
          [&accounts](const data::Period&, const BrowseCriteria& c) {
              const data::PeriodCommission sums = data::commissionOf(gdbPos, accounts, c.where, c.params);
              return PeriodSums{sums.rows, sums.amount, sums.commission};
          },
          parent) {
    dress(*this, look);
    if (look.openingKind) setChoice(PeriodFilter::Kind, *look.openingKind);
}

BrowseDesc passedIncentiveDesc(const data::PassedAccounts& accounts, const PassedViewLook& look) {
    BrowseDesc d = yearQuartersDesc(look.caption, data::yearQuartersSql(accounts), yearsOf(accounts, look));
    d.database = &gdbPos;
    return d;
}

PassedIncentiveWindow::PassedIncentiveWindow(const data::PassedAccounts& accounts, const PassedViewLook& look,
                                             QWidget* parent)
    : YearQuartersWindow(
          passedIncentiveDesc(accounts, look),
          [&accounts](dao::Currency total, int firstYear) {
              return data::yearIncentive(accounts, total, firstYear + 1);
          },
          parent) {
    dress(*this, look);
}

}  // namespace kd::ui
