// "RD Extension Period": the accounts, then one account's five extension
// slots, each ticked to add, change or remove it.
#include <rd/extension_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kd::schemes::rd {

namespace {

namespace msgbox = widgets::msgbox;

// A slot's caption: "With [3]  #  01/04/2015".
QString exCaption(bool withDeposit, int years, dao::Date from)
{
    return QString::fromStdString(std::string(withDeposit ? "With [" : "Without [") + std::to_string(years) + "]  #  " +
                                  from.toDmy());
}

QString exCaption(const RDExtension& e) { return exCaption(e.withDeposit, e.years, e.from); }

// An account that cannot be extended at all is told as information.
void exTell(const std::string& why)
{
    if (why.rfind("Account cannot", 0) == 0)
        widgets::goUiHelper().InfoBox(widgets::kProgramTitle, why);
    else
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
}

ui::AccountWindowDesc exDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmRDExtensionPeriod";
    d.caption = "RD Extension Period";
    d.condition = "a.RD_IdNo > 0";
    // Shown by the full name, listed by the posting name.
    d.columns = {{"c.Indv_Name", {"Name", "Subscriber Name"}},
                 {"a.Acnt_No", {"AcNo", "A/c No."}},
                 rdDateColumn("a.Pass_Date", "Start", "Start Date"),
                 rdDenoColumn(),
                 rdDateColumn("a.Mat_Date", "Mat", "Maturity Date"),
                 rdExtnColumn(),
                 rdStatusColumn(),
                 {"c.Indv_NmPst", {"PostName", "Posting Name"}, true},
                 {"a.RD_IdNo", {"Id", "RD_IdNo"}, true}};
    d.order = "PostName, AcNo";
    d.buttonTexts("      &Zoom", "       &Ok", {}, "        &Cancel");
    d.subscriberRefill = ui::FilterRefill::OnEveryLeave;
    d.closes = ui::Closes::AfterWork;
    d.posting = rdPosting("The extension");
    return rdAccountWindow(std::move(d));
}

}  // namespace

frmRDExtensionPeriod::frmRDExtensionPeriod(QWidget* parent) : RDAccountListWindow(exDesc(), parent)
{
    using K = ui::EntryKind;
    // The account and the extension typed, the five slots beside them, each
    // ticked to add, change or remove it; the window writes their captions.
    ui::FormDesc d;
    d.sideBySide()
        .shown("Acnt_No", "A/c Number", "txtAcNo")
        .shown("Pass_Date", " A/c Start Date", "mhdAcSDate", K::Date)
        .shown("Regular_Bal", "A/c Balance", "mhrTotAmt", K::Money)
        .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date)
        .note("Extension", "lblExtn")
        .combo("", "Extension Period", "qdbExtPeriod", ui::codeList(27, true))
        .field("", "With deposit  ", "ChkExtOpt", K::Tick)
        .shown("", "New Maturity Date", "MhDNewMat", K::Date)
        .section();
    for (int n = 1; n <= 5; ++n) d.field("", std::to_string(n), "chkExtn" + std::to_string(n), K::Tick).captionBeside();
    QWidget* account = fieldSection("fraAccount", d.end());
    lblExtn_ = account->findChild<QLabel*>("lblExtn");
    qdbExtPeriod_ = field<widgets::QDBCombo>("qdbExtPeriod");
    ChkExtOpt_ = field<QCheckBox>("ChkExtOpt");
    ChkExtOpt_->setChecked(true);
    MhDNewMat_ = field<widgets::DateBox>("MhDNewMat");
    for (int n = 1; n <= 5; ++n) {
        chkExtn_[static_cast<std::size_t>(n - 1)] = field<QCheckBox>("chkExtn" + std::to_string(n));
        connect(slot(n), &QCheckBox::clicked, this, [this, n] { slotClicked(n); });
    }

    connect(qdbExtPeriod_, &widgets::QDBCombo::codeChanged, this, &frmRDExtensionPeriod::refreshPreview);
    connect(qdbExtPeriod_, &QLineEdit::editingFinished, this, &frmRDExtensionPeriod::periodLeft);
    connect(ChkExtOpt_, &QCheckBox::toggled, this, &frmRDExtensionPeriod::refreshPreview);
    placeAndFill({account});
}

bool frmRDExtensionPeriod::accountShowable(std::int32_t rdId)
{
    RDExtensionState s = LoadRDExtension(kd::gdbPos, rdId);
    if (!s.refusal.empty()) {
        widgets::goUiHelper().InfoBox(widgets::kProgramTitle, s.refusal);
        return false;
    }
    state_ = std::move(s);
    return true;
}

void frmRDExtensionPeriod::showAccount()
{
    RDAccountListWindow::showAccount();

    const int k = static_cast<int>(state_.extensions.size());
    for (int i = 0; i < 5; ++i) {
        QCheckBox* c = slot(i + 1);
        c->setEnabled(false);
        c->setChecked(i < k);
        c->setText(i < k ? exCaption(state_.extensions[static_cast<std::size_t>(i)]) : QString());
    }
    if (k > 0 && (state_.lastOpen || state_.changeMode)) slot(k)->setEnabled(true);
    if (state_.canAdd && k < 5) slot(k + 1)->setEnabled(true);
    lblExtn_->setText(QString("Extension - [ %1 ]").arg(k));
    ChkExtOpt_->setChecked(k == 0 || state_.extensions.back().withDeposit);
    qdbExtPeriod_->setValue(k > 0 && (state_.lastOpen || state_.changeMode) ? state_.extensions.back().years : 1);

    subscriberBox()->setEnabled(false);
    okButton()->setEnabled(true);
}

void frmRDExtensionPeriod::slotClicked(int n)
{
    if (!inDetail()) return;
    const int k = static_cast<int>(state_.extensions.size());
    const bool ticked = slot(n)->isChecked();
    if (n == k + 1) {
        // A new extension: the latest one stays as it is meanwhile.
        if (k > 0) slot(k)->setEnabled(!ticked && (state_.lastOpen || state_.changeMode));
        // A later slot starts again from a year; the first keeps the period
        // and the deposit choice already made for it.
        if (ticked && k > 0) {
            qdbExtPeriod_->setValue(1);
            ChkExtOpt_->setChecked(state_.extensions.back().withDeposit);
        }
    } else if (n == k) {
        // The latest extension unticked is removed; no new one beside it.
        if (k < 5) slot(k + 1)->setEnabled(ticked && state_.canAdd);
        if (ticked) {
            qdbExtPeriod_->setValue(state_.extensions.back().years);
            ChkExtOpt_->setChecked(state_.extensions.back().withDeposit);
        }
    }
    refreshPreview();
}

int frmRDExtensionPeriod::chosenYears() const
{
    const dao::Variant v = qdbExtPeriod_->Value();
    return v.isNull() ? -1 : static_cast<int>(v.toLong());
}

bool frmRDExtensionPeriod::chosenAction(RDExtensionAction& action) const
{
    const int k = static_cast<int>(state_.extensions.size());
    if (k < 5 && slot(k + 1)->isChecked()) {
        action = RDExtensionAction::Add;
        return true;
    }
    if (k == 0) return false;
    QCheckBox* last = slot(k);
    if (!last->isEnabled()) return false;
    if (!last->isChecked()) {
        action = RDExtensionAction::RemoveLast;
        return true;
    }
    const RDExtension& e = state_.extensions.back();
    if (chosenYears() == e.years && ChkExtOpt_->isChecked() == e.withDeposit) return false;
    action = RDExtensionAction::ChangeLast;
    return true;
}

void frmRDExtensionPeriod::refreshPreview()
{
    if (!inDetail()) return;
    lastChecked_.clear();
    invalid_ = false;
    const int k = static_cast<int>(state_.extensions.size());
    RDExtensionAction action{};
    const bool chosen = chosenAction(action);
    const int years = chosenYears();
    const bool adding = chosen && action == RDExtensionAction::Add;
    // No extension with deposit follows one without.
    const bool afterNone = adding ? k > 0 && !state_.extensions.back().withDeposit
                                  : k > 1 && !state_.extensions[static_cast<std::size_t>(k - 2)].withDeposit;
    if (afterNone) ChkExtOpt_->setChecked(false);
    ChkExtOpt_->setEnabled(!afterNone && (adding || state_.lastOpen));
    MhDNewMat_->setDate(chosen && years > 0 ? RDExtensionNewMaturity(state_, action, years) : state_.matDate);
    if (adding) {
        slot(k + 1)->setText(exCaption(ChkExtOpt_->isChecked(), std::max(years, 0),
                                                                 state_.matDate.addDays(1)));
        lblExtn_->setText(QString("Extension - [ %1 ]").arg(k + 1));
    } else {
        if (k < 5) slot(k + 1)->setText(QString());
        if (k > 0) {
            const RDExtension& e = state_.extensions.back();
            QCheckBox* last = slot(k);
            last->setText(!last->isChecked() ? QString()
                          : chosen           ? exCaption(ChkExtOpt_->isChecked(), std::max(years, 0), e.from)
                                             : exCaption(e));
        }
        lblExtn_->setText(QString("Extension - [ %1 ]").arg(k));
    }
}

void frmRDExtensionPeriod::periodLeft()
{
    if (!inDetail()) return;
    RDExtensionAction action{};
    if (!chosenAction(action) || action == RDExtensionAction::RemoveLast) return;
    const int years = chosenYears();
    // Return and the focus leaving both end the entry: one check per choice.
    const std::string choice = std::to_string(static_cast<int>(action)) + "/" + std::to_string(years) + "/" +
                               (ChkExtOpt_->isChecked() ? "D" : "W");
    if (choice == lastChecked_) return;
    lastChecked_ = choice;
    invalid_ = false;
    if (years < 0) {
        widgets::MsgBox("Invalid Extension period", msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    const std::string why = RDExtensionRefusal(state_, action, years, ChkExtOpt_->isChecked());
    if (why.empty()) return;
    invalid_ = true;
    exTell(why);
}

bool frmRDExtensionPeriod::okAccount()
{
    if (invalid_) {
        widgets::MsgBox(kRDExtensionNothingChosen, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    RDExtensionAction action{};
    if (!chosenAction(action)) {
        widgets::MsgBox(kRDExtensionNothingChosen, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    const int years = chosenYears();
    if (action != RDExtensionAction::RemoveLast && years < 0) {
        widgets::MsgBox(kRDExtensionNoPeriod, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    const RDExtensionState now = LoadRDExtension(kd::gdbPos, account());
    const std::string why = RDExtensionRefusal(now, action, years, ChkExtOpt_->isChecked());
    if (!why.empty()) {
        exTell(why);
        return false;
    }
    return inOneTransaction(desc().posting.what,
                            [&] { ApplyRDExtension(kd::gdbPos, account(), action, years, ChkExtOpt_->isChecked()); });
}

}  // namespace kd::schemes::rd


