#include <mis/closure_form.h>

#include <mis/closure.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace kd::schemes::mis {

namespace {

namespace St = data::rules::AcntStatus;

constexpr const char* kMcMoney = "##,##,##,##0.00";

ui::AccountWindowDesc mcDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmMISMat";
    d.caption = "MIS Maturity";
    d.gridName = "SSDBGAcInfo";
    // Accounts of every status: a closed one is shown to take its closing back.
    d.condition = "a.MIS_IdNo > 0";
    d.columns = {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
        {"a.Pass_Date", {"Start", "A/c Start Date", K::Date}, false, ui::listDate},
        {"a.MIS_Amt", {"Deno", "Denomination", K::Money, kMcMoney}},
        {"a.Status", {"Status", "Status"}, false, ui::listStatus},
        {"a.MIS_IdNo", {"ID", "ID", K::Integer}, true},
        {"a.Acnt_No", {"AcNo", "A/c No."}, true},  // orders the rows
    };
    d.lineNumberColumn = "Sr";
    d.order = "Name, AcNo";
    d.entryLocksFilters = true;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.closesAfterWork = true;
    d.posting.what = "The closing of the account";
    d.posting.undoWhat = "The reopening of the account";
    d.posting.undoRefuse = [](std::int32_t misId) {
        const std::optional<MISClosingAccount> a = readMISClosingAccount(misId);
        return a ? data::rules::ClosingUndoRefusal(a->status) : std::string("Invalid Account");
    };
    d.posting.undoQuestion = "Take back the closing of this account and reopen it?";
    d.posting.undo = [](std::int32_t misId) { UndoMISClosure(misId); };
    return d;
}

ui::FormDesc mcFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "fraAccount")
        .shown("Pass_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Mat_Date", "Maturity Due Date", "txtMatDate", K::Date)
        .shown("", "Branch", "txtBranch")
        .shown("MIS_Amt", "Denomination", "mhrDenomination", K::Money)
        .section("", 2, S::Box, "fraClosing")
        .field("", "Maturity Date", "mhdMatDate", K::Date)
        .field("", "Death Case", "chkDeath", K::Tick)
        .field("", "Maturity Amt.", "mhrMatAmt", K::Money)
        .field("", "Interest Bal.", "MhrIntBal", K::Money)
        .field("", "Bonus", "mhrBonus", K::Money);
}

}  // namespace

frmMISMat::frmMISMat(QWidget* parent) : MISAccountWindow(mcDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", mcFields());
    txtBranch_ = field<QLineEdit>("txtBranch");
    mhrMatAmt_ = field<widgets::RealBox>("mhrMatAmt");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    mhrBonus_ = field<widgets::RealBox>("mhrBonus");
    closing_.emplace(field<widgets::DateBox>("mhdMatDate"), field<QCheckBox>("chkDeath"), mhrMatAmt_,
                     std::vector<QWidget*>{MhrIntBal_, mhrBonus_});
    connect(field<widgets::DateBox>("mhdMatDate"), &widgets::TypedBox::Validate, this, &frmMISMat::offerAmounts);
    connect(field<QCheckBox>("chkDeath"), &QCheckBox::clicked, this, &frmMISMat::offerAmounts);
    placeAndFill({detail});
}

bool frmMISMat::accountShowable(std::int32_t misId)
{
    // Not passed, or removed meanwhile: the list stays, nothing said.
    std::optional<MISClosingAccount> a;
    if (!readTold([&] { a = readMISClosingAccount(misId); })) return false;
    return a && a->status != St::NotPassed;
}

void frmMISMat::showAccount()
{
    MISAccountWindow::showAccount();
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    // A death closure too shows the amount it paid, not one worked out again.
    closing_->show(static_cast<std::int16_t>(accountLong("Status")), accountDate("AcMat_Date"),
                   data::curOf(accountValue("AcMat_Amt")));
    MhrIntBal_->setCurrency(data::curOf(accountValue("Int_Bal")));
    mhrBonus_->setCurrency(dao::Currency());
    okButton()->setEnabled(closing_->running());
    deleteButton()->setEnabled(closing_->closed());
}

void frmMISMat::accountOpened()
{
    if (QWidget* w = closing_->firstFocus(deleteButton())) w->setFocus();
}

bool frmMISMat::offerAmounts()
{
    if (!inDetail() || !closing_->running()) return true;
    const std::optional<dao::Date> on = closing_->date();
    if (!on) return true;
    const bool death = closing_->death();
    std::string why;
    MISClosingAmounts v;
    if (!readTold([&] {
            const std::optional<MISClosingAccount> a = readMISClosingAccount(account());
            why = a ? MISClosingDateRefusal(*a, *on) : std::string("Invalid Account");
            if (why.empty()) v = MISClosingAmount(*a, *on, death);
        }))
        return false;
    if (!why.empty()) {
        widgets::MsgBox(why, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    mhrMatAmt_->setCurrency(v.payable);
    MhrIntBal_->setCurrency(v.interestBal);
    mhrBonus_->setCurrency(v.bonus);
    closing_->offered();
    return true;
}

bool frmMISMat::okAccount()
{
    if (closing_->stale() && !offerAmounts()) return false;
    const std::optional<dao::Date> on = closing_->date();
    const dao::Currency amount = mhrMatAmt_->currency();
    const bool death = closing_->death();
    const std::int32_t id = account();
    std::string why;
    if (!readTold([&] {
            const std::optional<MISClosingAccount> a = readMISClosingAccount(id);
            why = a ? MISClosingRefusal(*a, on, amount) : std::string("Invalid Account");
        }))
        return false;
    return postUnlessRefused(why, [&] { CloseMISAccount(id, *on, amount, death); });
}

}  // namespace kd::schemes::mis
