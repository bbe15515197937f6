#include <td/interest_form.h>

#include <td/interest_withdrawal.h>
#include <td/td_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <QLineEdit>

#include <functional>
#include <string>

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
        {"a.Status", {"Status", "Status"}, false,
         [](const dao::Variant& v) {
             return QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(data::longOf(v))));
         }},
        {"a.FD_Code", {"Duration", "Duration"}, false,
         [](const dao::Variant& v) {
             return QString::fromStdString(data::rules::GetFDPeriodName(static_cast<std::uint8_t>(data::longOf(v))));
         }},
        {"a.FD_IdNo", {"Id", "ID", K::Integer}, true},
    };
    d.lineNumberColumn = "Sr";
    // One order, so the running numbers mean the same at each filling.
    d.order = "Name, Start, Id";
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

frmFDIntTran::frmFDIntTran(QWidget* parent) : TDAccountWindow(itDesc(), parent)
{
    QWidget* account = fieldSection("fraAccount", itAccountFields());
    QWidget* drawing = fieldSection("fraWithdrawal", ui::interestDrawingFields());
    txtDuration_ = field<QLineEdit>("txtDuration");
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    drawing_ = std::make_unique<ui::InterestDrawingPart>(
        tdInterestDrawings(),
        ui::InterestDrawingWindow{this, okButton(), deleteButton(),
                                  [this](const std::string& what, const std::function<void()>& work) {
                                      return inOneTransaction(what, work);
                                  },
                                  [this] {
                                      if (!single()) refill();
                                  }});
    placeAndFill({account, drawing});
}

frmFDIntTran::~frmFDIntTran() = default;

void frmFDIntTran::Menu(std::int32_t tranId, std::int32_t fdId)
{
    drawing_->setDrawing(tranId);
    TDAccountWindow::Menu(fdId);
    // Not Normal any more, or gone: told, and nothing to do here.
    if (!inDetail()) close();
}

bool frmFDIntTran::accountShowable(std::int32_t fdId) { return drawing_->showable(fdId); }

void frmFDIntTran::showAccount()
{
    TDAccountWindow::showAccount();
    txtDuration_->setText(periodText());
    txtAccountType_->setText(accountTypeText());
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    drawing_->show();
}

void frmFDIntTran::accountOpened() { drawing_->focus(); }

bool frmFDIntTran::okAccount() { return drawing_->ok(); }

bool frmFDIntTran::deleteAccount() { return drawing_->remove(); }

}  // namespace kd::schemes::td
