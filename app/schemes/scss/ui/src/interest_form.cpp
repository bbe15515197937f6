/*
 * Pays out interest on an account picked from a list. The shared drawing window does the posting,
 * told by scssInterestDrawings() where this scheme keeps its payments; the code here lays out the
 * account's fields and fills those that need a lookup. The same drawings description serves to
 * find the last withdrawal date.
 */
#include <scss/interest_form.h>

#include <scss/interest_withdrawal.h>

#include <ui/accountpicklist.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <masters/account_parts.h>
#include <widgets/inputboxes.h>

#include <QLineEdit>

#include <optional>

namespace kd::schemes::scss {

namespace {

ui::AccountWindowDesc siDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmSCSSIntTran";
    d.caption = "Senior Citizen Interest Withdrawal";
    // Accounts of every status: choosing one that is not Normal tells its status.
    d.condition = "a.SCSS_IdNo > 0";
    ui::useAccountPickList(d, {.amountExpr = "a.SCSS_Amt", .idExpr = "a.SCSS_IdNo"});
    // Needs useAccountPickList to have run, since that call fills in the columns.
    d.columns[0].column.caption = "SNo";
    ui::useDrawingWindow(d);
    d.subscriberText = "Subscriber :";
    d.accountFilterText = "A/c No. :";
    // The next payment is most likely the same holder's: list that account again.
    d.afterOk = ui::AfterOk::PostedAccount;
    return d;
}

}  // namespace

frmSCSSIntTran::frmSCSSIntTran(QWidget* parent)
    : ui::InterestDrawingWindowOf<SCSSAccountWindow>(siDesc(), scssInterestDrawings(), parent)
{
    QWidget* account = fieldSection("fraAccount", ui::drawingAccountFields("SCSS_Amt"));
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtMatAmt_ = field<widgets::RealBox>("txtMatAmt");
    mhdLstWdrlDate_ = field<widgets::DateBox>("mhdLstWdrlDate");
    placeWithDrawing({account});
}

void frmSCSSIntTran::showDetails()
{
    // SCSS account types are code list 47.
    showWhole(txtAccountType_, QString::fromStdString(
        data::GetName::GetHelp47Desc(static_cast<std::int16_t>(accountLong("Acnt_Type")))));
    showWhole(txtBranch_, branchText(accountLong("Brnc_Sno")));
    txtMatAmt_->setCurrency(data::curOf(accountValue("Mat_Amt")));
    // Comes last because it also moves the focus to the drawing part.
    SetLastWdrnDate();
}

void frmSCSSIntTran::SetLastWdrnDate()
{
    std::optional<dao::Date> last;
    const std::int32_t scssId = account();
    // The outcome is not tested: after a failed read the date is still empty, so the box is
    // blanked rather than left with another account's date, and the focus still moves on.
    readTold([&] { last = data::latestDrawingDate(scssInterestDrawings(), gdbPos, scssId); });
    mhdLstWdrlDate_->setDate(last);
    drawingPart().focus();
}

void frmSCSSIntTran::PopUp(const std::string& acntNo)
{
    show();
    listAccountNo(acntNo);
}

void openScssInterestForm(const shell::FormCall& c) { masters::OpenDrawingWindow<frmSCSSIntTran>(c); }

}  // namespace kd::schemes::scss
