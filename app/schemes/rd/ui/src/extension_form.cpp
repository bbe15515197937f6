#include <rd/extension_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/format.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

namespace kd::schemes::rd {

namespace {

namespace msgbox = widgets::msgbox;

constexpr const char* kExAlreadyGiven = "Extension already given ";
constexpr const char* kExBeyondTen = "Maturity date is more than 10 years : Extension is not possible.";
constexpr const char* kExBadSelection = "Invalid Selection of Extension period ";
constexpr const char* kExNoPeriod = "Invalid Extension Period";
constexpr const char* kExNothingChosen = "Still You have Not Selected any Valid Extension";
constexpr const char* kExNotProper = "Inputs are Not Proper,Check it again...";
constexpr const char* kExDepositAfterNone = "An extension with deposit cannot follow one without deposit";

dao::Date exYears(dao::Date d, int years) { return dao::dateAdd("yyyy", years, d).dateOnly(); }

std::string exTooFew(int denoCnt, int required)
{
    return "Account cannot be extended because the no. of Denominations deposited(" + std::to_string(denoCnt) +
           ") is less than " + std::to_string(required);
}

// A slot's caption: "With [3]  #  01/04/2015".
QString exCaption(bool withDeposit, int years, dao::Date from)
{
    return QString::fromStdString(std::string(withDeposit ? "With [" : "Without [") + std::to_string(years) + "]  #  " +
                                  from.toDmy());
}

// An account that cannot be extended at all is told as information.
void exTell(const std::string& why)
{
    if (why.rfind("Account cannot", 0) == 0)
        widgets::goUiHelper().InfoBox(widgets::kProgramTitle, why);
    else
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
}

}  // namespace

RDExtensionState LoadRDExtension(dao::Database& db, std::int32_t rdId)
{
    RDExtensionState s;
    const RDAccount acc = rdAccountOnFile(db, rdId);
    s.passDate = acc.passDate;
    s.matDate = acc.matDate;
    s.deno = acc.deno.units() / dao::Currency::Scale;
    s.denoCnt = acc.denoCnt;
    s.extensions = ParseRDExtensions(acc.extnType);
    const dao::Date lastFrom = acc.lstExtnFrom;

    for (const RDExtension& e : s.extensions)
        if (e.withDeposit) s.required += 12 * e.years;
    const int k = static_cast<int>(s.extensions.size());
    if (k > 0) {
        dao::Recordset since = db.openRecordset(
            "SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Date >= ? AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
            dao::RecordsetType::Snapshot, dao::opt::None, {rdId, lastFrom});
        s.lastOpen = since.field(0).value().toLong() == 0;
        since.close();
    }
    if (s.denoCnt < 120) {
        if (s.denoCnt >= s.required)
            s.canAdd = k < 5;
        else if (k == 0)
            s.refusal = exTooFew(s.denoCnt, s.required);
        else
            s.changeMode = true;
    }
    return s;
}

dao::Date RDExtensionNewMaturity(const RDExtensionState& s, RDExtensionAction action, int years)
{
    const int last = s.extensions.empty() ? 0 : s.extensions.back().years;
    switch (action) {
    case RDExtensionAction::Add: return exYears(s.matDate, years);
    case RDExtensionAction::ChangeLast: return exYears(exYears(s.matDate, -last), years);
    case RDExtensionAction::RemoveLast: return exYears(s.matDate, -last);
    }
    return s.matDate;
}

std::string RDExtensionRefusal(const RDExtensionState& s, RDExtensionAction action, int years, bool withDeposit)
{
    const int k = static_cast<int>(s.extensions.size());
    const dao::Date limit = RDExtensionLimit(s.passDate);
    if (action == RDExtensionAction::Add) {
        if (!s.refusal.empty()) return s.refusal;
        if (k >= 5 || s.matDate >= limit) return kExAlreadyGiven;
        if (!s.canAdd) return s.denoCnt >= 120 ? kExAlreadyGiven : exTooFew(s.denoCnt, s.required);
        if (years < 1 || years > 5) return kExNoPeriod;
        if (RDExtensionNewMaturity(s, action, years) > limit) return kExBeyondTen;
        if (withDeposit && k > 0 && !s.extensions.back().withDeposit) return kExDepositAfterNone;
        return {};
    }
    if (k == 0) return kExNothingChosen;
    const RDExtension& last = s.extensions.back();
    if (action == RDExtensionAction::RemoveLast) return s.lastOpen ? std::string() : kExNotProper;
    if (!s.lastOpen && !s.changeMode) return kExNotProper;
    // Once deposits have been taken in it, only its length may change.
    if (!s.lastOpen && withDeposit != last.withDeposit) return kExNotProper;
    if (years < 1 || years > 5) return kExNoPeriod;
    if (RDExtensionNewMaturity(s, action, years) > limit) return kExBadSelection;
    if (withDeposit && k > 1 && !s.extensions[static_cast<std::size_t>(k - 2)].withDeposit) return kExDepositAfterNone;
    return {};
}

void ApplyRDExtension(dao::Database& db, std::int32_t rdId, RDExtensionAction action, int years, bool withDeposit)
{
    dao::inTransaction(db.workspace(), [&] {
        const RDExtensionState s = LoadRDExtension(db, rdId);
        const std::string why = RDExtensionRefusal(s, action, years, withDeposit);
        if (!why.empty()) throw std::runtime_error(why);
        std::vector<RDExtension> ext = s.extensions;
        switch (action) {
        case RDExtensionAction::Add:
            ext.push_back({static_cast<int>(ext.size()) + 1, s.matDate.addDays(1), withDeposit, years});
            break;
        case RDExtensionAction::ChangeLast:
            ext.back().years = years;
            ext.back().withDeposit = withDeposit;
            break;
        case RDExtensionAction::RemoveLast: ext.pop_back(); break;
        }
        int total = 0;
        for (const RDExtension& e : ext) total += e.years;
        const dao::Currency matAmt = RDExtendedMaturityAmount(s.passDate, s.deno, ext);
        const RDAccount was = rdAccountOnFile(db, rdId);
        RDAccount acc = was;
        acc.extnType = RDExtensionsText(ext);
        acc.extnYrs = total;
        acc.matDate = RDExtensionNewMaturity(s, action, years);
        acc.lstExtnFrom = ext.empty() ? dao::Date() : ext.back().from;
        acc.matAmt = matAmt;
        RDAccount::record().update(db, acc, was);
    });
}

// ---- the window -----------------------------------------------------------

namespace {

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
    using listwin::named;
    using K = ui::EntryKind;
    account_ = named(new QWidget, "fraAccount");
    QWidget* summary = fieldSection("", ui::FormDesc()
                                            .shown("Acnt_No", "A/c Number", "txtAcNo")
                                            .shown("Pass_Date", " A/c Start Date", "mhdAcSDate", K::Date)
                                            .shown("Regular_Bal", "A/c Balance", "mhrTotAmt", K::Money)
                                            .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date));
    lblExtn_ = named(new QLabel("Extension"), "lblExtn");
    QWidget* entry = fieldSection("", ui::FormDesc()
                                          .combo("", "Extension Period", "qdbExtPeriod", ui::codeList(27, true))
                                          .field("", "With deposit  ", "ChkExtOpt", K::Tick)
                                          .shown("", "New Maturity Date", "MhDNewMat", K::Date));
    qdbExtPeriod_ = field<widgets::QDBCombo>("qdbExtPeriod");
    ChkExtOpt_ = field<QCheckBox>("ChkExtOpt");
    ChkExtOpt_->setChecked(true);
    MhDNewMat_ = field<widgets::DateBox>("MhDNewMat");
    // The five extensions, each ticked to add, change or remove it; the window writes their captions.
    ui::FormDesc slotDesc;
    for (int i = 1; i <= 5; ++i) slotDesc.field("", std::to_string(i), "chkExtn" + std::to_string(i), K::Tick).captionBeside();
    QWidget* slotBox = fieldSection("", slotDesc);
    for (int i = 0; i < 5; ++i) {
        chkExtn_[static_cast<std::size_t>(i)] = field<QCheckBox>("chkExtn" + std::to_string(i + 1));
        connect(chkExtn_[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, i] { slotClicked(i + 1); });
    }
    auto* fields = new QVBoxLayout;
    fields->addWidget(summary);
    fields->addWidget(lblExtn_);
    fields->addWidget(entry);
    auto* av = new QHBoxLayout(account_);
    av->addLayout(fields);
    av->addWidget(slotBox);

    connect(qdbExtPeriod_, &widgets::QDBCombo::codeChanged, this, &frmRDExtensionPeriod::refreshPreview);
    connect(qdbExtPeriod_, &QLineEdit::editingFinished, this, &frmRDExtensionPeriod::periodLeft);
    connect(ChkExtOpt_, &QCheckBox::toggled, this, &frmRDExtensionPeriod::refreshPreview);
    placeAndFill({account_});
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

void frmRDExtensionPeriod::showView(bool detail)
{
    RDAccountListWindow::showView(detail);
    accountFilterLabel()->setVisible(!detail);
    accountFilterBox()->setEnabled(!detail);
}

void frmRDExtensionPeriod::showAccount()
{
    RDAccountListWindow::showAccount();

    const int k = static_cast<int>(state_.extensions.size());
    for (int i = 0; i < 5; ++i) {
        QCheckBox* c = chkExtn_[static_cast<std::size_t>(i)];
        c->setEnabled(false);
        c->setChecked(i < k);
        c->setText(i < k ? exCaption(state_.extensions[static_cast<std::size_t>(i)].withDeposit,
                                     state_.extensions[static_cast<std::size_t>(i)].years,
                                     state_.extensions[static_cast<std::size_t>(i)].from)
                         : QString());
    }
    if (k > 0 && (state_.lastOpen || state_.changeMode)) chkExtn_[static_cast<std::size_t>(k - 1)]->setEnabled(true);
    if (state_.canAdd && k < 5) chkExtn_[static_cast<std::size_t>(k)]->setEnabled(true);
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
    QCheckBox* slot = chkExtn_[static_cast<std::size_t>(n - 1)];
    if (n == k + 1) {
        // A new extension: the latest one stays as it is meanwhile.
        if (k > 0) chkExtn_[static_cast<std::size_t>(k - 1)]->setEnabled(!slot->isChecked() && (state_.lastOpen || state_.changeMode));
        if (slot->isChecked()) {
            qdbExtPeriod_->setValue(1);
            ChkExtOpt_->setChecked(k == 0 || state_.extensions.back().withDeposit);
        }
    } else if (n == k) {
        // The latest extension unticked is removed; no new one beside it.
        if (k < 5) chkExtn_[static_cast<std::size_t>(k)]->setEnabled(slot->isChecked() && state_.canAdd);
        if (slot->isChecked()) {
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
    if (k < 5 && chkExtn_[static_cast<std::size_t>(k)]->isChecked()) {
        action = RDExtensionAction::Add;
        return true;
    }
    if (k == 0) return false;
    QCheckBox* last = chkExtn_[static_cast<std::size_t>(k - 1)];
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
        chkExtn_[static_cast<std::size_t>(k)]->setText(exCaption(ChkExtOpt_->isChecked(), std::max(years, 0),
                                                                 state_.matDate.addDays(1)));
        lblExtn_->setText(QString("Extension - [ %1 ]").arg(k + 1));
    } else {
        if (k < 5) chkExtn_[static_cast<std::size_t>(k)]->setText(QString());
        if (k > 0) {
            const RDExtension& e = state_.extensions.back();
            QCheckBox* last = chkExtn_[static_cast<std::size_t>(k - 1)];
            last->setText(!last->isChecked() ? QString()
                          : chosen           ? exCaption(ChkExtOpt_->isChecked(), std::max(years, 0), e.from)
                                             : exCaption(e.withDeposit, e.years, e.from));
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
        widgets::MsgBox(kExNothingChosen, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    RDExtensionAction action{};
    if (!chosenAction(action)) {
        widgets::MsgBox(kExNothingChosen, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    const int years = chosenYears();
    if (action != RDExtensionAction::RemoveLast && years < 0) {
        widgets::MsgBox(kExNoPeriod, msgbox::OKOnly, widgets::kProgramTitle);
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


