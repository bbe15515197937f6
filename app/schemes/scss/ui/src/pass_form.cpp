/*
 * Passes a Senior Citizen account, corrects a passing already made, or takes it back. Each pick
 * makes a new update_ for that account, and the Ok and Delete handlers work through it, so
 * showAccount has to run before either. Both first read for a reason to refuse, and write only
 * when there is none. pass_ holds the date and number typed.
 */
#include <scss/pass_form.h>

#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <ui/accountpicklist.h>

#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace kd::schemes::scss {

namespace {

namespace pass_st = data::rules::AcntStatus;

ui::AccountWindowDesc scssPassDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmSCSSPassAccount";
    d.caption = "Senior Citizen Pass Account";
    // Accounts of every status, passed or not.
    ui::useAccountPickList(d, {.amountExpr = "a.SCSS_Amt", .idExpr = "a.SCSS_IdNo"});
    ui::PassFields::describeWindow(d);
    return d;
}

ui::FormDesc scssPassFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    ui::FormDesc d;
    return ui::PassFields::describe(d)
        .section("", 2, S::Box, "fraAccount")
        .shown("SCSS_Amt", "Denomination", "txtAmt", K::Money)
        .shown("Open_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("", "Branch", "txtBranch")
        .shown("", "A/c Type", "txtAccountType")
        .shown("Mat_Amt", "Maturity Amt", "txtMatAmt", K::Money);
}

}  // namespace

frmSCSSPassAccount::frmSCSSPassAccount(QWidget* parent) : SCSSAccountWindow(scssPassDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", scssPassFields());
    // The name must match the maturity box in scssPassFields; SCSSMaturityDate is the rule that
    // goes with it.
    pass_ = ui::PassFields(this, "txtMatDate", SCSSMaturityDate);
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    placeAndFill({detail});
}

void frmSCSSPassAccount::showAccount()
{
    SCSSAccountWindow::showAccount();
    // A fresh pass update for each pick.
    update_.emplace(account());
    const long status = accountLong("Status");
    const bool passed = status == pass_st::Normal;
    // Not passed gives Ok alone, Normal gives Ok and Delete, and any other status gives neither.
    okButton()->setEnabled(status == pass_st::NotPassed || passed);
    deleteButton()->setEnabled(passed);
    bool fixed = false;
    // Asked only of a passed account. If the read fails the date counts as fixed, so doubt never
    // opens it to change.
    if (passed && !readTold([&] { fixed = update_->passDateFixed(); })) fixed = true;
    const dao::Variant number = accountValue("Acnt_No");
    // A null number is shown as empty text, not converted.
    pass_.show(passed, accountDate("Pass_Date"), number.isNull() ? std::string() : number.toString(), fixed);
    // The SCSS account types are their own code list.
    showWhole(txtAccountType_,
              QString::fromStdString(data::GetName::GetHelp47Desc(static_cast<std::int16_t>(accountLong("Acnt_Type")))));
    showWhole(txtBranch_, branchText(accountLong("Brnc_Sno")));
}

void frmSCSSPassAccount::accountOpened() { pass_.focus(); }

bool frmSCSSPassAccount::okAccount()
{
    const dao::Date day = pass_.passDate();
    const std::string number = pass_.number();
    std::string why;
    // The date and number are taken once above, so what is checked here is exactly what is written
    // below.
    if (!readTold([&] { why = update_->passRefusal(day, number); })) return false;
    return postUnlessRefused(why, [&] { update_->SCSSPassUpdt(day, number); });
}

bool frmSCSSPassAccount::deleteAccount()
{
    // Refused before the question: nothing to confirm.
    std::string why;
    // After a failed read the question is not reached; otherwise unpassAsked gets the reason, and
    // its false also ends here without a write.
    if (!readTold([&] { why = update_->deletePassRefusal(); }) || !ui::PassFields::unpassAsked(why)) return false;
    return inOneTransaction(desc().posting.undoWhat, [&] { update_->SCSSDeletePass(); });
}

}  // namespace kd::schemes::scss
