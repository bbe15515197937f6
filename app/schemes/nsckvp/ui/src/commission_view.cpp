/*
 * Lists the NSC/KVP purchases of a chosen period with their count, amount and commission.
 * commissionViewDesc describes the query, the columns and the period filters; the window passes
 * that to PeriodSumsWindow along with a callback that totals the purchases through commissionOf.
 * showCommissionView creates the window and adds it to the main window.
 */
#include <nsckvp/commission_view.h>

#include <nsckvp/commission.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <shell/forms.h>
#include <ui/browse_look.h>

namespace kd::schemes::nsckvp {

ui::BrowseDesc commissionViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "NSC/KVP Commission";
    d.database = &gdbPos;
    d.keyColumn = "Trans_Sno";
    // The constant 0 only holds a place for the line number, which lineNumberColumn names below.
    // Wrapping the purchases as a subquery lets criteria and sorting use its plain column names.
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + periodPurchasesSql() + ") AS p";
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5, "Indv_NmPst"},
        {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"NK_Type", "Cer. Type", K::Text, "", 8},
        {"NK_RegNo", "Reg. No", K::Text, "", 10},
        {"Brnc_Sno", "A/c Office Name", K::Text, "", 20},
        {"NK_Date", "Deposit Date", K::Date, "", 11},
        {"NK_Amount", "Amount", K::Money, "", 14, "", true},
    };
    d.query.defaultOrder = "NK_Date";
    d.lineNumberColumn = "SNo";
    // The query holds only the branch code and the name is looked up row by row, so sorting on
    // this column would not follow the names shown.
    d.unsortable = {"Brnc_Sno"};
    // A null or empty code becomes 0 before the name lookup. The lookups below capture this helper
    // by copy, because they are called after this function has returned.
    auto code = [](dao::Recordset& rs, const char* field) {
        const dao::Variant v = rs.value(field);
        return v.isNull() || v.isEmpty() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
    };
    d.computed["NK_Type"] = [code](dao::Recordset& rs) {
        return dao::Variant(data::GetName::GetSchemeDesc(code(rs, "NK_Type")));
    };
    d.computed["Brnc_Sno"] = [code](dao::Recordset& rs) {
        return dao::Variant(data::GetName::GetBranchName(code(rs, "Brnc_Sno")));
    };
    // The years of every agency's purchases in the file.
    d.filters = ui::periodFilters(purchaseSpan(gdbPos));
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = ui::periodCriteria("NK_Date", "Agnt_Sno");
    return d;
}

frmViewNKICommission::frmViewNKICommission(QWidget* parent)
    : ui::PeriodSumsWindow(
          commissionViewDesc(),
          [](const data::Period&, const ui::BrowseCriteria& c) {
              // The sums use the same condition and parameters the window hands over as its
              // criteria, not the period itself, so a further condition placed in them counts here
              // too.
              const NkCommission sums = commissionOf(gdbPos, c.where, c.params);
              return ui::PeriodSums{sums.purchases, sums.amount, sums.commission};
          },
          parent)
{
    ui::dressBrowse(
        this, {.window = "frmViewNKICommission", .grid = "ssdbgNKICommission", .closeText = "      &Close"});
}

frmViewNKICommission* showCommissionView()
{
    auto* view = new frmViewNKICommission;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::nsckvp
