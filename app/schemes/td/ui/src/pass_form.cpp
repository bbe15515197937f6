/*
 * Passes an FD account, giving it a pass date and a number, or takes the pass back. Picking an
 * account builds a fresh update object that reads it; the fields, the buttons and both postings
 * then work from that one object, so showAccount has to run before either posting. Each posting
 * runs in one transaction and reports success only when the update object says it was done.
 */
#include <td/pass_form.h>

#include "pass_transfer_columns.h"

#include <td/records.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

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
    d.okOnlyInDetail = true;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The pass";
    d.posting.undoWhat = "Taking the pass back";
    return d;
}

ui::FormDesc passFormFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    ui::FormDesc d;
    return ui::PassFields::describe(d)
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
    // The maturity date follows the pass date and the account's term. The term is read from
    // update_ at each call, because showAccount replaces that object with every pick.
    pass_ = ui::PassFields(this, "txtMatDate",
                           [this](dao::Date d) { return FDMaturityDate(d, update_.tblFDMain().fdCode); });
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtDuration_ = field<QLineEdit>("txtDuration");
    placeAndFill({detail});
}

void frmFDPassAccount::showAccount()
{
    TDAccountWindow::showAccount();
    // A fresh pass update for each pick: it reads the account now.
    update_ = clsFDPassUpdt();
    const bool found = update_.init(account());
    const FDAccount& a = update_.tblFDMain();
    // Ok is for an account not yet passed and Delete for a running one, so at most one of them is
    // enabled. With any other status, or when the account was not found, both are disabled.
    okButton()->setEnabled(found && a.status == pfst::NotPassed);
    deleteButton()->setEnabled(found && a.status == pfst::Normal);
    // The drawings are dated from the pass: it stays as it is.
    pass_.show(found && a.status == pfst::Normal, a.passDate, a.acntNo, !found || FDInterestWithdrawn(gdbPos, a));
    txtAccountType_->setText(accountTypeText());
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    txtDuration_->setText(periodText());
}

void frmFDPassAccount::accountOpened()
{
    // When the date cannot be edited the focus stays where it is.
    if (pass_.passDateBox()->isEnabled()) pass_.passDateBox()->setFocus();
}

void frmFDPassAccount::tellRefusal()
{
    widgets::MsgBox(update_.refusal(), widgets::msgbox::OKOnly, widgets::kProgramTitle);
}

bool frmFDPassAccount::okAccount()
{
    const dao::Date d = pass_.passDate();
    const std::string number = pass_.number();
    bool passed = false;
    // Two outcomes end without a pass. If the transaction itself did not go through, the method
    // leaves at once; if it ran but the update declined, passed is still false and the reason is
    // told below.
    if (!inOneTransaction(desc().posting.what, [&] { passed = update_.FDPassUpdt(d, number); })) return false;
    if (!passed) tellRefusal();
    return passed;
}

bool frmFDPassAccount::deleteAccount()
{
    // Refused before the question: nothing to confirm.
    if (!ui::PassFields::unpassAsked(update_.deletePassRefusal())) return false;
    bool done = false;
    // As in okAccount, a failed transaction and a declined update are kept apart, and only the
    // second shows the update's own reason.
    if (!inOneTransaction(desc().posting.undoWhat, [&] { done = update_.FDDeletePass(); })) return false;
    if (!done) tellRefusal();
    return done;
}

}  // namespace kd::schemes::td
