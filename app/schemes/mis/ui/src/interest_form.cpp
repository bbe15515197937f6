#include <mis/interest_form.h>

#include <mis/interest_withdrawal.h>
#include <mis/mis_rules.h>

#include <ui/accountpicklist.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <masters/account_parts.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>

#include <QLineEdit>

#include <optional>
#include <utility>

namespace kd::schemes::mis {

namespace {

ui::AccountWindowDesc miDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmMISIntTran";
    d.caption = "MIS Interest Withdrawal";
    // Accounts of every status: choosing one that is not Normal tells its status.
    d.condition = "a.MIS_IdNo > 0";
    ui::useAccountPickList(d, {.amountExpr = "a.MIS_Amt", .amountFormat = "0.00", .idExpr = "a.MIS_IdNo"});
    // This window's own headings, the holder by the name with the post.
    d.columns[0].column.caption = "SNo";
    d.columns[1].expr = "c.Indv_NmPst";
    d.columns[3].column.caption = "Deno. Amnt.";
    d.filterColumns.push_back({"IndvName", "c.Indv_Name"});
    d.order = "IndvName, AcntNo";
    d.readOrder = ui::ReadOrder::HoldersFirst;
    ui::useDrawingWindow(d);
    // The drawn account's holder and number stay in the filter boxes: the
    // list read after a drawing is that account, ready for its next one.
    d.afterOk = ui::AfterOk::PostedAccount;
    return d;
}

ui::FormDesc miAccountFields()
{
    return ui::drawingAccountFields(
        "MIS_Amt", [](ui::FormDesc& f) { f.shown("", "Interest Per Month", "mhdMnthlyInt", ui::EntryKind::Money); });
}

}  // namespace

MISInterestWindow::MISInterestWindow(ui::AccountWindowDesc d, QWidget* parent)
    : ui::InterestDrawingWindowOf<MISAccountWindow>(std::move(d), misInterestDrawings(), parent)
{
    QWidget* account = fieldSection("fraAccount", miAccountFields());
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtMatAmt_ = field<widgets::RealBox>("txtMatAmt");
    mhdMnthlyInt_ = field<widgets::RealBox>("mhdMnthlyInt");
    mhdLstWdrlDate_ = field<widgets::DateBox>("mhdLstWdrlDate");
    placeWithDrawing({account});
    mhdTranDate_ = field<widgets::DateBox>("mhdTranDate");
}

void MISInterestWindow::showDetails()
{
    showWhole(txtAccountType_, accountTypeText());
    showWhole(txtBranch_, branchText(accountLong("Brnc_Sno")));
    txtMatAmt_->setCurrency(data::curOf(accountValue("Mat_Amt")));
    // One month's interest at the rate of the pass date.
    readTold([&] {
        mhdMnthlyInt_->setCurrency(MISMonthlyInterest(accountDate("Pass_Date"), data::curOf(accountValue("MIS_Amt"))));
    });
    SetLastWdrnDate();
}

void MISInterestWindow::SetLastWdrnDate()
{
    std::optional<dao::Date> last;
    const std::int32_t misId = account();
    readTold([&] { last = data::latestDrawingDate(misInterestDrawings(), gdbPos, misId); });
    mhdLstWdrlDate_->setDate(last);
    // The date box even for a stored drawing: its amount, not yet being
    // edited, reads grouped as the window's other amounts do.
    mhdTranDate_->setFocus();
}

void MISInterestWindow::accountOpened() { mhdTranDate_->setFocus(); }

frmMISIntTran::frmMISIntTran(QWidget* parent) : MISInterestWindow(miDesc(), parent) {}

void frmMISIntTran::PopUp(const std::string& acntNo)
{
    show();
    listAccountNo(acntNo);
}

void frmMISIntTran::closed()
{
    MISInterestWindow::closed();
    emit CalledBySIS();
}

void openMisInterestForm(const shell::FormCall& c) { masters::OpenDrawingWindow<frmMISIntTran>(c); }

}  // namespace kd::schemes::mis
