/*
 * Passes an MIS account by giving it a pass date and account number, changes those of a passed
 * one, or takes the pass back. showAccount starts a new update_ for the picked account and sets
 * which buttons and fields are open. okAccount and deleteAccount then work through that same
 * update_, so they need showAccount to have run. Each asks for a refusal first and writes only
 * afterwards.
 */
#include <mis/pass_form.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_interest.h>
#include <ui/accountpicklist.h>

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
    ui::PassFields::describeWindow(d);
    return d;
}

ui::FormDesc misPassFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    ui::FormDesc d;
    return ui::PassFields::describe(d)
        .section("", 2, S::Box, "fraAccount")
        .shown("Open_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("", "Branch", "txtBranch")
        .shown("", "A/c Type", "txtAccountType")
        .shown("Mat_Amt", "Maturity Amt", "txtMatAmt", K::Money)
        .shown("MIS_Amt", "Denomination", "txtAmt", K::Money);
}

}  // namespace

frmMISPassAccount::frmMISPassAccount(QWidget* parent) : MISAccountWindow(misPassDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", misPassFields());
    // MISMaturityDate is handed over as a function, together with the name of the box for the
    // maturity date, so the shared pass fields need no MIS rule of their own.
    pass_ = ui::PassFields(this, "txtMatDate", MISMaturityDate);
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    placeAndFill({detail});
}

void frmMISPassAccount::showAccount()
{
    MISAccountWindow::showAccount();
    // A fresh pass update for each pick.
    update_.emplace(account());
    const long status = accountLong("Status");
    const bool passed = status == pass_st::Normal;
    // OK serves both a first pass and a correction, Delete only an account already passed. With
    // any other status, such as a closed account, both buttons are off and the account can only be
    // looked at.
    okButton()->setEnabled(status == pass_st::NotPassed || passed);
    deleteButton()->setEnabled(passed);
    // A passed account's drawings rest on its pass date: only its number may change.
    bool drawn = false;
    // An account not yet passed skips the read, as it has no pass date for drawings to rest on. If
    // the read fails, the account counts as drawn, so the pass date stays locked rather than open
    // on a guess.
    if (passed && !readTold([&] { drawn = data::rules::InterestDrawn(gdbPos, data::rules::SchemeCode::MIS, account()); }))
        drawn = true;
    const dao::Variant number = accountValue("Acnt_No");
    // A null account number is shown as empty text.
    pass_.show(passed, accountDate("Pass_Date"), number.isNull() ? std::string() : number.toString(), drawn);
    showWhole(txtAccountType_, accountTypeText());
    showWhole(txtBranch_, branchText(accountLong("Brnc_Sno")));
}

void frmMISPassAccount::accountOpened() { pass_.focus(); }

bool frmMISPassAccount::okAccount()
{
    const dao::Date day = pass_.passDate();
    const std::string number = pass_.number();
    std::string why;
    // The refusal is worked out on the same day and number that are then posted; a failed read
    // ends here with nothing written.
    if (!readTold([&] { why = update_->passRefusal(day, number); })) return false;
    return postUnlessRefused(why, [&] { update_->pass(day, number); });
}

bool frmMISPassAccount::deleteAccount()
{
    // Refused before the question: nothing to confirm.
    std::string why;
    // The order matters: a failed read returns before unpassAsked is called, so no question is put
    // on the strength of an unknown answer.
    if (!readTold([&] { why = update_->deletePassRefusal(); }) || !ui::PassFields::unpassAsked(why)) return false;
    // The removal runs as one transaction, so a failure part way leaves the account passed.
    return inOneTransaction(desc().posting.undoWhat, [&] { update_->deletePass(); });
}

}  // namespace kd::schemes::mis
