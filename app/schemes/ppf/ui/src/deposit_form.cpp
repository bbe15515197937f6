#include <ppf/deposit_form.h>

#include <ppf/deposit.h>
#include <ppf/deposit_entry.h>
#include <ppf/engine.h>
#include <ppf/ledger_rules.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace kd::schemes::ppf {

namespace {

ui::AccountWindowDesc depoWindowDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFAccount";
    d.caption = "PPF Deposit";
    d.buttonTexts("     &Zoom", "      &Ok", {}, "  &Cancel");
    // Cancel asks only when something was typed (closeEvent).
    d.onCancel = ui::OnCancel::Close;
    d.accountFilterName = "txtAcntNum";
    d.backText = "     &Back";
    d.subscriberRefill = ui::FilterRefill::OnEveryLeave;
    d.accountFilterRefill = ui::FilterRefill::OnEveryLeave;
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    // After OK the subscriber box is open again: another subscriber lists
    // his accounts and the first is shown at once.
    d.refillWithOk = ui::RefillWithOk::Rechooses;
    d.posting.what = "The deposit";
    return d;
}

// The account's figures, shown only.
ui::FormDesc depoPanel()
{
    using K = ui::EntryKind;
    return ui::FormDesc()
        .section({}, 2)
        .shown("Acnt_No", "Account No", "txtAcntNo")
        .shown("", "Branch", "txtBranch")
        .shown("", "A/c Start Date", "mhdAcSDate", K::Date)
        .shown("", "Maturity Date", "mhdMatDate", K::Date)
        .shown("", "Current F.Year", "txtCFYear")
        .shown("", "Deposit Count of Year", "mhiNoofDeposit", K::Integer)
        .shown("", "Year to Date Deposit Amt", "mhrCurrAmt", K::Money)
        .shown("", "Account  Balance", "mhrTotAmt", K::Money);
}

// The deposit typed, what it comes to, and how it is paid.
ui::FormDesc depoEntryFields()
{
    using K = ui::EntryKind;
    ui::FormDesc f = ui::FormDesc()
                         .section({}, 2)
                         .field("", "Deposit Date", "mhdDepDate", K::Date)
                         .field("", "New Deposit", "mhrAmount", K::Money)
                         .shown("", "Penalty Amount", "mhrPaltAmt", K::Money)
                         .shown("", "Back Payment", "mhrBackAmt", K::Money)
                         .shown("", "Total Payment ", "MhrTotDepAmt", K::Money);
    masters::AddPaymentFields(f, {.numberSize = 10, .bankNameSize = 30});
    f.field("", "Challan No.", "txtChallanNo").size(20);
    return f;
}

}  // namespace

frmPPFAccount::frmPPFAccount(QWidget* parent) : PPFAccountWindow(depoWindowDesc(), true, parent)
{
    QWidget* panel = fieldSection("Frame1", depoPanel());
    QWidget* entry = fieldSection("Frame2", depoEntryFields());
    txtAcntNo_ = field<QLineEdit>("txtAcntNo");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtCFYear_ = field<QLineEdit>("txtCFYear");
    mhdAcSDate_ = field<widgets::DateBox>("mhdAcSDate");
    mhdMatDate_ = field<widgets::DateBox>("mhdMatDate");
    mhdDepDate_ = field<widgets::DateBox>("mhdDepDate");
    mhdChequeDate_ = field<widgets::DateBox>("mhdChequeDate");
    mhiNoofDeposit_ = field<widgets::IntBox>("mhiNoofDeposit");
    mhrCurrAmt_ = field<widgets::RealBox>("mhrCurrAmt");
    mhrTotAmt_ = field<widgets::RealBox>("mhrTotAmt");
    mhrAmount_ = field<widgets::RealBox>("mhrAmount");
    mhrPaltAmt_ = field<widgets::RealBox>("mhrPaltAmt");
    mhrBackAmt_ = field<widgets::RealBox>("mhrBackAmt");
    MhrTotDepAmt_ = field<widgets::RealBox>("MhrTotDepAmt");
    qdbDeposit_ = field<widgets::QDBCombo>("qdbDeposit");
    instrument_.attachPayment(this, masters::DepositInstrument::controlsNamed(entry, mhdDepDate_), {},
                              [this] { return loading_; }, [this] { changed_ = true; });
    connect(mhdDepDate_, &widgets::TypedBox::Validate, this, &frmPPFAccount::dateStep);
    connect(mhrAmount_, &widgets::TypedBox::Validate, this, [this] {
        if (loading_ || !inDetail()) return;
        totalUp();
        validDepoAmt();  // for its messages only
    });
    for (QLineEdit* typed : {static_cast<QLineEdit*>(mhdDepDate_), static_cast<QLineEdit*>(mhrAmount_),
                             static_cast<QLineEdit*>(subscriberBox())})
        connect(typed, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(qdbDeposit_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_) changed_ = true;
    });

    placeAndFill({panel, entry});
    changed_ = false;
}

void frmPPFAccount::clearPanel()
{
    for (QLineEdit* t : {txtBranch_, txtAcntNo_, txtCFYear_}) t->clear();
    accountFilterBox()->clear();
    for (widgets::DateBox* b : {mhdAcSDate_, mhdMatDate_, mhdDepDate_}) b->setDate(std::nullopt);
    for (widgets::RealBox* b : {mhrTotAmt_, mhrCurrAmt_, mhrAmount_}) b->setCurrency(dao::Currency());
    mhiNoofDeposit_->setValue(0);
    mhdDepDate_->setEnabled(false);
    mhrAmount_->setEnabled(false);
}

void frmPPFAccount::resetPayment()
{
    for (widgets::RealBox* b : {MhrTotDepAmt_, mhrPaltAmt_, mhrBackAmt_}) b->setCurrency(dao::Currency());
    instrument_.reset();
}

void frmPPFAccount::showAccount()
{
    loading_ = true;
    PPFAccountWindow::showAccount();
    usable_ = !accountValue("PPF_Idno").isNull() && PPFAccount::find(gdbPos, account(), account_);
    if (!usable_) {
        clearPanel();
    } else {
        const std::int32_t id = account();
        mhdDepDate_->setEnabled(true);
        mhrAmount_->setEnabled(true);
        txtBranch_->setText(branchText(account_.brncSno));
        mhdAcSDate_->setDate(account_.passDate.isZero() ? std::nullopt : std::optional(account_.passDate));
        mhdMatDate_->setDate(account_.matDate.isZero() ? std::nullopt : std::optional(account_.matDate));
        const DepositPanelFigures p = ReadDepositPanel(id);
        mhrTotAmt_->setCurrency(p.balance);
        txtCFYear_->setText(QString::fromStdString(p.latestYear));
        mhrCurrAmt_->setCurrency(p.yearDeposits);
        mhiNoofDeposit_->setValue(p.yearCount);
        // The next deposit starts from the last transaction's date.
        mhdDepDate_->setDate(p.lastDate);
    }
    resetPayment();
    okButton()->setEnabled(true);
    loading_ = false;
}

void frmPPFAccount::accountOpened()
{
    if (mhdDepDate_->isEnabled()) mhdDepDate_->setFocus();
}

void frmPPFAccount::totalUp()
{
    MhrTotDepAmt_->setCurrency(mhrAmount_->currency() + mhrBackAmt_->currency() + mhrPaltAmt_->currency());
}

void frmPPFAccount::showDue(bool fromDateStep)
{
    const dao::Date date = *mhdDepDate_->date();
    const DepositDue due = PPFDepositDue(account(), date);
    txtCFYear_->setText(QString::fromStdString(due.yearText));
    // Beyond the ledger the year has nothing yet; typed on leaving the date, the deposit starts afresh.
    if (due.yearsAhead > 0 && fromDateStep) mhrAmount_->setCurrency(dao::Currency());
    mhrPaltAmt_->setCurrency(due.penalty);
    mhrBackAmt_->setCurrency(due.backPay);
    if (due.yearKnown) {
        mhrCurrAmt_->setCurrency(due.yearDeposits);
        mhiNoofDeposit_->setValue(due.yearCount);
    }
    totalUp();
}

void frmPPFAccount::dateStep()
{
    if (loading_ || !usable_ || !inDetail() || !ValidDepoDate()) return;
    if (mhdChequeDate_->isEnabled()) mhdChequeDate_->setDate(mhdDepDate_->date());
    showDue(true);
}

bool frmPPFAccount::ValidDepoDate()
{
    return AskDepositDate(account_, mhdDepDate_->date(), mhdMatDate_->date(),
                          static_cast<int>(mhiNoofDeposit_->value().value_or(0)));
}

bool frmPPFAccount::validDepoAmt()
{
    return AskDepositAmount(mhrAmount_->currency(), mhdDepDate_->date(), mhrCurrAmt_->currency());
}

bool frmPPFAccount::validDeposit()
{
    return usable_ && AskDeposit(account_, mhdDepDate_->date(), mhdMatDate_->date(),
                                 static_cast<int>(mhiNoofDeposit_->value().value_or(0)), mhrAmount_->currency(),
                                 mhrCurrAmt_->currency());
}

bool frmPPFAccount::okAccount()
{
    if (validDeposit()) {
        // The fees and the back-dated choice follow the date in the box now.
        showDue(false);
        // Not inside a transaction of the window's: a back-dated deposit asks
        // about edited interest before its own.
        const bool posted = PostDepositTold(
            DepositRecord(account(), *mhdDepDate_->date(), mhrAmount_->currency(), instrument_.payment()),
            desc().posting.what);
        if (posted) {
            mhrAmount_->setCurrency(dao::Currency());
            showAccount();  // the new balance and year, ready for the next deposit
            accountOpened();
        }
    }
    // The window stays on the account whatever happened, its number boxes
    // emptied and the subscriber box open.
    txtAcntNo_->clear();
    accountFilterBox()->clear();
    subscriberBox()->setEnabled(true);
    return false;
}

void frmPPFAccount::backPressed() { txtAcntNo_->clear(); }

void frmPPFAccount::closeEvent(QCloseEvent* e)
{
    if (changed_ && !ui::confirmQuit()) {
        e->ignore();
        return;
    }
    PPFAccountWindow::closeEvent(e);
}

}  // namespace kd::schemes::ppf
