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
    mhdMatDate_ = field<widgets::DateBox>("mhdMatDate");
    chkDeath_ = field<QCheckBox>("chkDeath");
    mhrMatAmt_ = field<widgets::RealBox>("mhrMatAmt");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    mhrBonus_ = field<widgets::RealBox>("mhrBonus");
    connect(mhdMatDate_, &widgets::TypedBox::Validate, this, &frmMISMat::offerAmounts);
    connect(chkDeath_, &QCheckBox::clicked, this, &frmMISMat::offerAmounts);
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
    const auto status = static_cast<std::int16_t>(accountLong("Status"));
    const bool closed = data::rules::IsClosedStatus(status);
    const bool running = status == St::Normal;
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    offeredOn_.reset();
    offeredDeath_ = false;
    // A closed account, death closures too, shows its closing as stored: it
    // is changed by taking it back (Delete) and closing again, never posted twice.
    const dao::Date closedOn = closed ? accountDate("AcMat_Date") : dao::Date();
    mhdMatDate_->setDate(closedOn.isZero() ? std::nullopt : std::optional<dao::Date>(closedOn));
    mhrMatAmt_->setCurrency(closed ? data::curOf(accountValue("AcMat_Amt")) : dao::Currency());
    MhrIntBal_->setCurrency(data::curOf(accountValue("Int_Bal")));
    mhrBonus_->setCurrency(dao::Currency());
    chkDeath_->setChecked(status == St::Expired);
    for (QWidget* w : {static_cast<QWidget*>(mhdMatDate_), static_cast<QWidget*>(chkDeath_),
                       static_cast<QWidget*>(mhrMatAmt_), static_cast<QWidget*>(MhrIntBal_),
                       static_cast<QWidget*>(mhrBonus_)})
        w->setEnabled(running);
    okButton()->setEnabled(running);
    deleteButton()->setEnabled(closed);
}

void frmMISMat::accountOpened()
{
    if (mhdMatDate_->isEnabled())
        mhdMatDate_->setFocus();
    else if (deleteButton()->isEnabled())
        deleteButton()->setFocus();
}

bool frmMISMat::offerAmounts()
{
    if (!inDetail() || !okButton()->isEnabled()) return true;
    const std::optional<dao::Date> on = mhdMatDate_->date();
    if (!on) return true;
    const bool death = chkDeath_->isChecked();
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
    offeredOn_ = on->dateOnly();
    offeredDeath_ = death;
    return true;
}

bool frmMISMat::okAccount()
{
    const std::optional<dao::Date> on = mhdMatDate_->date();
    // A date or tick changed since the amounts were offered (Ok pressed from
    // the date box): offer them for what is typed first.
    if (on && (offeredOn_ != on->dateOnly() || offeredDeath_ != chkDeath_->isChecked()) && !offerAmounts())
        return false;
    const dao::Currency amount = mhrMatAmt_->currency();
    const bool death = chkDeath_->isChecked();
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
