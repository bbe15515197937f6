/*
 * Supplies what PPF account windows share: the account list, the balance and latest year, and the
 * guard around a posting. ppfAccountWindow completes a caller's description, and the
 * PPFAccountWindow constructor hands the result to its base window. The reading methods work on
 * the account row that window holds, while balances are read from gdbPos for gdFinYearC.
 */
#include <ppf/account_window.h>

#include <ppf/account_rules.h>
#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/loan_checks.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/uihelper.h>

#include <QLineEdit>

#include <cstdint>
#include <utility>

namespace kd::schemes::ppf {

// Columns, filter columns, order and grid name set here replace whatever the caller put in d.
ui::AccountWindowDesc ppfAccountWindow(ui::AccountWindowDesc d, bool idHidden)
{
    using K = dao::ColumnKind;
    d = ui::schemeAccounts(data::rules::SchemeCode::PPF, std::move(d), "Indv_Idno");
    d.columns = {{"a.PPF_Idno", {"PPFId", "PPF_IdNo", K::Integer}, idHidden},
                 {"c.Indv_Name", {"Subscriber", "Subscriber Name"}},
                 {"a.Acnt_No", {"AcntNo", "Account No."}},
                 // Not passed yet: the account starts on its opening date.
                 {"CASE WHEN a.Pass_Date IS NULL OR a.Pass_Date = '1899-12-30' THEN a.Open_Date ELSE a.Pass_Date END",
                  {"OpenDate", "Open Date", K::Date}, false, ui::listDate},
                 {"a.Mat_Date", {"MatDate", "Mat. Date", K::Date}, false, ui::listDate},
                 // Wide enough for a branch name, not its number.
                 {"a.Brnc_Sno", {"Branch", "Branch", K::Text, "", 24}, false, [](const dao::Variant& v) {
                      const auto code = static_cast<std::int16_t>(data::longOf(v));
                      return QString::fromStdString(data::GetName::GetBranchName(code));
                  }}};
    d.filterColumns = {{"NmPst", "c.Indv_NmPst"}};
    d.order = "NmPst, AcntNo";
    d.readOrder = ui::ReadOrder::HoldersFirst;
    d.gridName = "SSDBGrid1";
    return d;
}

// The returned reader owns its copy of the column name, so it may outlive this call. gdFinYearC
// and gdbPos are looked up at each row read, so a change of year shows at the next reading.
std::function<dao::Variant(dao::Recordset&)> ppfBalanceOf(std::string idColumn)
{
    return [idColumn = std::move(idColumn)](dao::Recordset& rs) {
        return dao::Variant(GetPPFBalance(static_cast<std::int32_t>(rs.value(idColumn).toLong()), gdFinYearC, gdbPos));
    };
}

// True only when the user answers Yes and the extension form opens; after a No the form is not
// tried.
bool OfferPPFExtension(const std::string& what, std::int32_t ppfId, bool modal)
{
    return widgets::goUiHelper().YesNoBox("Extension of a/c required", what + " after maturity date, Extension required") &&
           shell::openForm("frmPPFExtn", {"Menu", {dao::Variant(ppfId)}, modal ? shell::formflag::Modal : 0u});
}

PPFAccountWindow::PPFAccountWindow(ui::AccountWindowDesc d, bool idHidden, QWidget* parent)
    : ui::SchemeAccountWindow(ppfAccountWindow(std::move(d), idHidden), parent)
{
}

bool PPFAccountWindow::accountFound() const
{
    // The key is never Null in a row on file: Null means no row was read.
    return !accountValue(desc().idColumn).isNull();
}

std::optional<PPFAccount> PPFAccountWindow::shownAccount() const
{
    if (!accountFound()) return std::nullopt;
    PPFAccount a;
    // Copies the row on show through the record's own column map, passing over columns that have
    // no reader.
    for (const auto& c : PPFAccount::rowMap().columns())
        if (c.read) c.read(a, accountValue(c.name));
    return a;
}

// Turns an exception from post into a message and false. Nothing is rolled back here, so post must
// undo its own writes before it throws for the message to hold.
bool PPFAccountWindow::enginePosted(const std::function<void()>& post) const
{
    try {
        post();
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBox(desc().posting.what + " could not be saved; nothing was stored.\n" + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, widgets::kProgramTitle);
        return false;
    }
}

bool PPFAccountWindow::statusAccepted(std::int32_t status)
{
    const std::string refused = PPFStatusRefusal(status);
    if (!refused.empty()) widgets::MsgBox(refused);
    return refused.empty();
}

// With known false both boxes are cleared. A window lacking either box skips it, and an account
// without a ledger year shows a blank year.
void PPFAccountWindow::showBalanceAndYear(bool known)
{
    if (auto* balance = field<widgets::RealBox>("mhrTotAmt"))
        balance->setCurrency(known ? GetPPFBalance(account(), gdFinYearC, gdbPos) : dao::Currency());
    auto* year = field<QLineEdit>("txtCFinYr");
    if (!year) return;
    const std::optional<PPFYear> latest = known ? PPFLatestYear(account(), gdbPos) : std::nullopt;
    year->setText(latest ? QString::fromStdString(FinYearText(latest->finYearB)) : QString());
}

}  // namespace kd::schemes::ppf
