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
    b_ = DepositBoxes::named([this](const std::string& n) { return fieldControl(n); });
    qdbDeposit_ = field<widgets::QDBCombo>("qdbDeposit");
    instrument_.attachPayment(this, masters::DepositInstrument::controlsNamed(entry, b_.mhdDepDate), {},
                              [this] { return loading_; }, [this] { changed_ = true; });
    connect(b_.mhdDepDate, &widgets::TypedBox::Validate, this, &frmPPFAccount::dateStep);
    b_.watchEdits(
        this, subscriberBox(), qdbDeposit_, [this] { return loading_; }, [this] { return inDetail(); },
        [this] { changed_ = true; });

    placeAndFill({panel, entry});
    changed_ = false;
}

void frmPPFAccount::clearPanel()
{
    txtAcntNo_->clear();
    accountFilterBox()->clear();
    b_.empty();
}

void frmPPFAccount::showAccount()
{
    loading_ = true;
    PPFAccountWindow::showAccount();
    usable_ = accountFound() && PPFAccount::find(gdbPos, account(), account_);
    if (!usable_)
        clearPanel();
    else
        b_.show(account_, ReadDepositPanel(account()), branchText(account_.brncSno), false);
    b_.clearDue();
    instrument_.reset();
    okButton()->setEnabled(true);
    loading_ = false;
}

void frmPPFAccount::accountOpened()
{
    if (b_.mhdDepDate->isEnabled()) b_.mhdDepDate->setFocus();
}

void frmPPFAccount::dateStep()
{
    if (loading_ || !usable_ || !inDetail() || !ValidDepoDate()) return;
    b_.chequeDatedAsDeposit();
    b_.showDue(account(), true, false);
}

bool frmPPFAccount::ValidDepoDate() { return b_.dateAsked(account_); }

bool frmPPFAccount::okAccount()
{
    if (usable_ && AskPaymentMode(qdbDeposit_) && b_.depositAsked(account_)) {
        // The fees and the back-dated choice follow the date in the box now.
        b_.showDue(account(), false, false);
        // Not inside a transaction of the window's: a back-dated deposit asks
        // about edited interest before its own.
        const bool posted = PostDepositTold(
            DepositRecord(account(), *b_.mhdDepDate->date(), b_.mhrAmount->currency(), instrument_.payment()),
            desc().posting.what);
        if (posted) {
            b_.mhrAmount->setCurrency(dao::Currency());
            showAccount();  // the new balance and year, ready for the next deposit
            accountOpened();
            // The fresh entry holds nothing typed that Cancel could lose.
            changed_ = false;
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
