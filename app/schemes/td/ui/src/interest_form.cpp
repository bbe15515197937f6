#include <td/interest_form.h>

#include <td/interest_withdrawal.h>
#include <td/td_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <ui/accountpicklist.h>
#include <ui/libmisc.h>

#include <QLineEdit>


namespace kd::schemes::td {

namespace {

ui::AccountWindowDesc itDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmFDIntTran";
    d.caption = "FD Interest Withdrawal";
    d.condition = "a.FD_IdNo > 0 AND a.Status = 1";
    d.columns = {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
        {"a.Open_Date", {"Start", "Start Date", K::Date}, false, ui::listDate},
        {"a.FD_Amt", {"Deno", "Denomination", K::Money}},
        ui::statusColumn(),
        {"a.FD_Code", {"Duration", "Duration"}, false,
         [](const dao::Variant& v) {
             return QString::fromStdString(GetFDPeriodName(static_cast<std::uint8_t>(data::longOf(v))));
         }},
        ui::hiddenIdColumn("a.FD_IdNo"),
    };
    d.lineNumberColumn = "Sr";
    // One order, so the running numbers mean the same at each filling.
    d.order = "Name, Start, Id";
    d.readOrder = ui::ReadOrder::HoldersFirst;
    // The account shown put its client in the subscriber box: the list read
    // after a drawing is that client's, as the box says.
    d.afterOk = ui::AfterOk::PostedHolder;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The interest withdrawal";
    d.posting.undoWhat = "The removal of the interest withdrawal";
    return d;
}

ui::FormDesc itAccountFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "fraAccount")
        .shown("Acnt_No", "A/c No.", "txtAcntNo")
        .shown("Open_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Wdrl_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("", "Duration", "txtDuration")
        .shown("", "A/c Type", "txtAccountType")
        .shown("", "Branch", "txtBranch")
        .shown("FD_Amt", "Denomination", "txtAmt", K::Money);
}

}  // namespace

frmFDIntTran::frmFDIntTran(QWidget* parent)
    : ui::InterestDrawingWindowOf<TDAccountWindow>(itDesc(), tdInterestDrawings(), parent)
{
    QWidget* account = fieldSection("fraAccount", itAccountFields());
    txtDuration_ = field<QLineEdit>("txtDuration");
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    placeWithDrawing({account});
    // The focused box coloured, Enter moving on as Tab does: a subscriber
    // taken from the box's open list by Return filters the list as on Tab.
    ui::installFormBehaviour(this);
}

void frmFDIntTran::showDetails()
{
    txtDuration_->setText(periodText());
    txtAccountType_->setText(accountTypeText());
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
}

}  // namespace kd::schemes::td
