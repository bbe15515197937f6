#include <mis/pass_form.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_interest.h>
#include <ui/accountpicklist.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace kd::schemes::mis {

namespace {

namespace pass_st = data::rules::AcntStatus;

ui::AccountWindowDesc misPassDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmMISPassAccount";
    d.caption = "MIS Pass Account";
    // Accounts of every status, passed or not; the deposit without grouping.
    ui::useAccountPickList(d, {.amountExpr = "a.MIS_Amt", .amountFormat = "########0.00", .idExpr = "a.MIS_IdNo"});
    d.accountFilter = false;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The pass";
    d.posting.undoWhat = "Taking the pass back";
    return d;
}

ui::FormDesc misPassFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "fraPass")
        .field("", "Pass Date", "mhdAcPassDate", K::Date)
        .field("", "A/c No", "txtAcntNo")
        .size(12)
        .section("", 2, S::Box, "fraAccount")
        .shown("Open_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("", "Branch", "txtBranch")
        .shown("", "A/c Type", "txtAccountType")
        .shown("Mat_Amt", "Maturity Amt", "txtMatAmt", K::Money)
        .shown("MIS_Amt", "Denomination", "txtAmt", K::Money);
}

void tell(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly, widgets::kProgramTitle); }

}  // namespace

frmMISPassAccount::frmMISPassAccount(QWidget* parent) : MISAccountWindow(misPassDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", misPassFields());
    mhdAcPassDate_ = field<widgets::DateBox>("mhdAcPassDate");
    txtMatDate_ = field<widgets::DateBox>("txtMatDate");
    txtAcntNo_ = field<QLineEdit>("txtAcntNo");
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    connect(mhdAcPassDate_, &QLineEdit::editingFinished, this, &frmMISPassAccount::passDateLeft);
    placeAndFill({detail});
}

void frmMISPassAccount::showView(bool detail)
{
    MISAccountWindow::showView(detail);
    okButton()->setVisible(detail);
}

void frmMISPassAccount::showAccount()
{
    MISAccountWindow::showAccount();
    // A fresh pass update for each pick.
    pass_.emplace(account());
    const long status = accountLong("Status");
    okButton()->setEnabled(status == pass_st::NotPassed || status == pass_st::Normal);
    deleteButton()->setEnabled(status == pass_st::Normal);
    if (status == pass_st::Normal) {
        const dao::Date passed = accountDate("Pass_Date");
        mhdAcPassDate_->setDate(passed.isZero() ? std::nullopt : std::optional<dao::Date>(passed));
        txtAcntNo_->setText(QString::fromStdString(accountValue("Acnt_No").isNull() ? std::string()
                                                                                   : accountValue("Acnt_No").toString()));
    } else {
        mhdAcPassDate_->setDate(std::nullopt);
        txtAcntNo_->clear();
    }
    // A passed account's drawings rest on its pass date: only its number may change.
    bool drawn = false;
    if (status == pass_st::Normal &&
        !readTold([&] { drawn = data::rules::InterestDrawn(gdbPos, data::rules::SchemeCode::MIS, account()); }))
        drawn = true;
    mhdAcPassDate_->setEnabled(!drawn);
    txtAccountType_->setText(accountTypeText());
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
}

void frmMISPassAccount::accountOpened()
{
    if (mhdAcPassDate_->isEnabled())
        mhdAcPassDate_->setFocus();
    else
        txtAcntNo_->setFocus();
}

void frmMISPassAccount::passDateLeft()
{
    // The maturity the pass would give, shown only: the pass counts it again.
    if (!inDetail()) return;
    if (const std::optional<dao::Date> d = mhdAcPassDate_->date()) txtMatDate_->setDate(MISMaturityDate(*d));
}

bool frmMISPassAccount::okAccount()
{
    const std::optional<dao::Date> d = mhdAcPassDate_->date();
    const dao::Date day = d ? *d : dao::Date();
    const std::string number = txtAcntNo_->text().toStdString();
    std::string why;
    if (!readTold([&] { why = pass_->passRefusal(day, number); })) return false;
    return postUnlessRefused(why, [&] { pass_->pass(day, number); });
}

bool frmMISPassAccount::deleteAccount()
{
    // Refused before the question: nothing to confirm.
    std::string why;
    if (!readTold([&] { why = pass_->deletePassRefusal(); })) return false;
    if (!why.empty()) {
        tell(why);
        return false;
    }
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....")) return false;
    return inOneTransaction(desc().posting.undoWhat, [&] { pass_->deletePass(); });
}

}  // namespace kd::schemes::mis
