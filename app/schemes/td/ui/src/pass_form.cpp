#include <td/pass_form.h>

#include "pass_transfer_columns.h"

#include <td/records.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

namespace kd::schemes::td {

namespace {

namespace pfst = data::rules::AcntStatus;

ui::AccountWindowDesc passFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmFDPassAccount";
    d.caption = "FD Pass Account";
    // Accounts of every status; the deposit grouped the Indian way.
    tdPickList(d, "");
    d.condition = "a.FD_IdNo > 0";
    d.accountFilter = false;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The pass";
    d.posting.undoWhat = "Taking the pass back";
    return d;
}

ui::FormDesc passFormFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "fraPass")
        .field("", "Pass Date", "mhdAcPassDate", K::Date)
        .field("", "A/c No", "txtAcntNo")
        .size(12)
        .section("", 2, S::Box, "fraAccount")
        .shown("", "A/c Type", "txtAccountType")
        .shown("", "Branch", "txtBranch")
        .shown("", "Duration", "txtDuration")
        .shown("Open_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Wdrl_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("FD_Amt", "Denomination", "txtAmt", K::Money);
}

}  // namespace

frmFDPassAccount::frmFDPassAccount(QWidget* parent) : TDAccountWindow(passFormDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", passFormFields());
    mhdAcPassDate_ = field<widgets::DateBox>("mhdAcPassDate");
    txtMatDate_ = field<widgets::DateBox>("txtMatDate");
    txtAcntNo_ = field<QLineEdit>("txtAcntNo");
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtDuration_ = field<QLineEdit>("txtDuration");
    connect(mhdAcPassDate_, &QLineEdit::editingFinished, this, &frmFDPassAccount::passDateLeft);
    placeAndFill({detail});
}

void frmFDPassAccount::showView(bool detail)
{
    TDAccountWindow::showView(detail);
    okButton()->setVisible(detail);
}

void frmFDPassAccount::showAccount()
{
    TDAccountWindow::showAccount();
    // A fresh pass update for each pick: it reads the account now.
    pass_ = clsFDPassUpdt();
    const bool found = pass_.init(account());
    const FDAccount& a = pass_.tblFDMain();
    okButton()->setEnabled(found && a.status == pfst::NotPassed);
    deleteButton()->setEnabled(found && a.status == pfst::Normal);
    if (found && a.status == pfst::Normal) {
        txtAcntNo_->setText(QString::fromStdString(a.acntNo));
        mhdAcPassDate_->setDate(a.passDate.isZero() ? std::nullopt : std::optional<dao::Date>(a.passDate));
    } else {
        txtAcntNo_->clear();
        mhdAcPassDate_->setDate(std::nullopt);
    }
    // The drawings are dated from the pass: it stays as it is.
    mhdAcPassDate_->setEnabled(found && !FDInterestWithdrawn(gdbPos, a));
    txtAccountType_->setText(accountTypeText());
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    txtDuration_->setText(periodText());
}

void frmFDPassAccount::accountOpened()
{
    if (mhdAcPassDate_->isEnabled()) mhdAcPassDate_->setFocus();
}

void frmFDPassAccount::passDateLeft()
{
    // The maturity the pass would give, shown only.
    if (!inDetail()) return;
    if (const std::optional<dao::Date> d = mhdAcPassDate_->date())
        txtMatDate_->setDate(FDMaturityDate(*d, pass_.tblFDMain().fdCode));
}

void frmFDPassAccount::tellRefusal()
{
    widgets::MsgBox(pass_.refusal(), widgets::msgbox::OKOnly, widgets::kProgramTitle);
}

bool frmFDPassAccount::okAccount()
{
    const std::optional<dao::Date> d = mhdAcPassDate_->date();
    const std::string number = txtAcntNo_->text().toStdString();
    bool passed = false;
    if (!inOneTransaction(desc().posting.what, [&] { passed = pass_.FDPassUpdt(d ? *d : dao::Date(), number); }))
        return false;
    if (!passed) tellRefusal();
    return passed;
}

bool frmFDPassAccount::deleteAccount()
{
    // Refused before the question: nothing to confirm.
    if (const std::string why = pass_.deletePassRefusal(); !why.empty()) {
        widgets::MsgBox(why, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....")) return false;
    bool done = false;
    if (!inOneTransaction(desc().posting.undoWhat, [&] { done = pass_.FDDeletePass(); })) return false;
    if (!done) tellRefusal();
    return done;
}

}  // namespace kd::schemes::td
