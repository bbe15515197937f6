/*
 * Changes or deletes one recorded PPF transaction in a modal dialog. openPPFModiTrans creates the
 * dialog and Menu loads the record before showing it; what may be edited follows from the kind of
 * transaction and from initDepo. cmdOk checks the typed values against freshly read records and
 * passes them to RewritePPFTran, while cmdDelete asks and calls DeletePPFTran. Both close the
 * dialog only when the work is done, and closing it emits ProcessOver.
 */
#include <ppf/modify_form.h>

#include <ppf/ledger_rules.h>

#include <dao/format.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <masters/services.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <kd/data/db_helpers.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <string>
#include <utility>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kModiCaption = "Modify PPF Transaction";

// A rewrite the files refused, told once it has been rolled back.
void modiFailed(const std::string& lead, const std::exception& e)
{
    widgets::MsgBoxWhenNoTransaction(data::failedPostingText(lead, e), widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                                     kModiCaption);
}

// Built once and shared by later dialogs. The control names given here are the keys the
// constructor looks up, so renaming one means changing both places.
const ui::FormDesc& modiDesc()
{
    using ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 1)
            .shown({}, "Transaction Type", "txtTranType")
            .field({}, "Transaction Date", "mhdTranDate", EntryKind::Date)
            .field({}, "Transaction Amt", "mhrTranAmt", EntryKind::Money)
            .field({}, "Irregular_Amt", "mhrIrregularAmt", EntryKind::Money)
            .field({}, "Penalty", "mhrPanelty", EntryKind::Money)
            // The payment details; the short layout of a kind paid in no way leaves them out.
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraPayment")
            .combo({}, "Deposit By", "qdbDepositBy", ui::codeList(19)).label("lblDepositBy")
            .field({}, "Cheque No.", "txtChkNo").size(12).label("lblChkNo")
            .field({}, "Cheque Date", "txtCheckDate", EntryKind::Date).label("lblChkDate")
            .field({}, "Bank Name", "txtBankName").size(30)
            .combo({}, {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside()
            .bar()
            .button("cmdOk", "       &OK").pushedRight()
            .button("cmdDelete", "       &Delete")
            .button("cmdCancel", "       &Cancel");
    return d;
}

}  // namespace

frmPPFModiTrans::frmPPFModiTrans(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPPFModiTrans");
    setWindowTitle(kModiCaption);
    setModal(true);
    fields_.build(this, modiDesc());
    const ui::FormFields& f = fields_;
    txtTranType_ = f.get<QLineEdit>("txtTranType");
    mhdTranDate_ = f.get<widgets::DateBox>("mhdTranDate");
    mhrTranAmt_ = f.get<widgets::RealBox>("mhrTranAmt");
    mhrIrregularAmt_ = f.get<widgets::RealBox>("mhrIrregularAmt");
    mhrPanelty_ = f.get<widgets::RealBox>("mhrPanelty");
    qdbDepositBy_ = f.get<widgets::QDBCombo>("qdbDepositBy");
    txtChkNo_ = f.get<QLineEdit>("txtChkNo");
    txtCheckDate_ = f.get<widgets::DateBox>("txtCheckDate");
    txtBankName_ = f.get<QLineEdit>("txtBankName");
    qdbBankCode_ = f.get<widgets::QDBCombo>("qdbBankCode");
    // The group box is kept so that load can hide the whole payment section in one step.
    fraPayment_ = findChild<QGroupBox*>("fraPayment");

    f.onPress("cmdOk", this, [this] { cmdOk(); });
    cmdDelete_ = f.onPress("cmdDelete", this, [this] { cmdDelete(); });
    f.onPress("cmdCancel", this, [this] { reject(); });
    // finished is emitted for Ok, Delete and Cancel alike, so listeners of ProcessOver are told
    // after a cancel too and must not take the signal as proof of a change.
    connect(this, &QDialog::finished, this, [this] {
        ui::setGctlLastFocus(nullptr);
        emit ProcessOver();
    });
    // The mode's change moves the captions and the instrument's boxes; an
    // instrument keeps the cheque date it shows and the focus stays.
    masters::DepositInstrument::PaymentRules rules;
    rules.onLeave = false;
    rules.instrumentTakesDate = false;
    rules.focusBankName = false;
    // The last argument tells the payment rules when load is filling the boxes, so that setting
    // the mode from the record can be told apart from a change by the user.
    instrument_.attachPayment(this,
                              {qdbDepositBy_, txtChkNo_, f.label("txtChkNo"), txtCheckDate_, f.label("txtCheckDate"),
                               txtBankName_, qdbBankCode_, mhdTranDate_},
                              rules, [this] { return loading_; });
    ui::installFormBehaviour(this);
    fields_.fillLookups();
}

frmPPFModiTrans::~frmPPFModiTrans() = default;

// Loads the transaction and runs the dialog until it is closed. True means that the dialog was
// shown, not that anything was changed; false means that load refused, after telling the user.
bool frmPPFModiTrans::Menu(std::int32_t ppfId, std::int32_t tranId, bool initDepo)
{
    ppfId_ = ppfId;
    tranId_ = tranId;
    initDepo_ = initDepo;
    if (!load()) return false;
    masters::runModal(this);
    return true;
}

bool frmPPFModiTrans::load()
{
    PPFAccount account;
    PPFYear year;
    // The transaction must belong to the account asked for, and the account must have a record for
    // the financial year the transaction falls in. These reads come before the first box is
    // touched, so a refusal leaves the form as it was.
    if (!PPFTransaction::find(gdbPos, tranId_, recorded_) || recorded_.ppfId != ppfId_ ||
        !PPFAccount::find(gdbPos, ppfId_, account) ||
        !PPFYear::find(gdbPos, ppfId_, FinYearStart(recorded_.tranDate), year)) {
        widgets::MsgBox("The transaction, its account or its financial year is not on file.");
        return false;
    }
    // Raised while the boxes are filled and lowered at the end; there is no return in between that
    // could leave it set.
    loading_ = true;
    const PPFModifyKind kind = ModifyKindOf(recorded_.tranType);
    txtTranType_->setText(
        QString::fromStdString(data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(recorded_.tranType)).toString()));
    mhdTranDate_->setDate(recorded_.tranDate.dateOnly());
    mhrTranAmt_->setCurrency(recorded_.tranAmt);
    mhrIrregularAmt_->setCurrency(recorded_.nonIntBarAmt);
    mhrPanelty_->setCurrency(recorded_.pnltAmt);

    const bool shortLayout = ModifyKindHidesPayment(recorded_.tranType);
    fraPayment_->setVisible(!shortLayout);
    if (!shortLayout) {
        qdbDepositBy_->setValue(dao::Variant(recorded_.depoBy));
        // Only modes above 2 bring bank, cheque date and number from the record. For mode 3 they
        // are filled; for mode 1 the bank is set to -1 instead.
        if (recorded_.depoBy > 2) {
            txtBankName_->setText(QString::fromStdString(recorded_.chkBank.value_or(std::string())));
            // A zero cheque date is shown as an empty box rather than as a date.
            txtCheckDate_->setDate(recorded_.chkDate.isZero() ? std::nullopt
                                                              : std::optional<dao::Date>(recorded_.chkDate));
            txtChkNo_->setText(QString::fromStdString(recorded_.chkNo.value_or(std::string())));
            qdbBankCode_->setValue(dao::Variant(recorded_.bankSno));
            instrument_.setBank(recorded_.bankSno);
        } else {
            instrument_.setBank(-1);
        }
        // The captions and the instrument's boxes follow the loaded mode.
        instrument_.modeRule(false);
    }
    // A year-end entry keeps its date and cannot be deleted, and the same holds for a transaction
    // opened with initDepo. The amount box is not locked by this.
    const bool yearEnd = kind == PPFModifyKind::YearEnd;
    mhdTranDate_->setEnabled(!yearEnd && !initDepo_);
    cmdDelete_->setEnabled(!yearEnd && !initDepo_);
    // Irregular amount and penalty can be edited only for deposits; for other kinds typedChange
    // still returns the loaded values.
    mhrIrregularAmt_->setEnabled(kind == PPFModifyKind::Deposit);
    mhrPanelty_->setEnabled(kind == PPFModifyKind::Deposit);
    adjustSize();
    loading_ = false;
    return true;
}

// Gathers the boxes into a change record without checking them; cmdOk has to refuse unreadable
// entries and a bad date first. An empty date box becomes a default Date here.
PPFTranChange frmPPFModiTrans::typedChange() const
{
    PPFTranChange c;
    c.date = mhdTranDate_->date().value_or(dao::Date());
    c.amount = mhrTranAmt_->currency();
    c.irregular = mhrIrregularAmt_->currency();
    c.penalty = mhrPanelty_->currency();
    // The recorded mode is the starting value and stays when the payment section is hidden or the
    // combo gives no positive code. With 3 recorded and no mode selected, 3 is written back.
    c.depoBy = static_cast<std::int16_t>(recorded_.depoBy);
    if (!ModifyKindHidesPayment(recorded_.tranType)) {
        const int mode = masters::ComboCode(qdbDepositBy_);
        if (mode > 0) c.depoBy = static_cast<std::int16_t>(mode);
    }
    const masters::DepositInstrument::Payment paid = instrument_.payment();
    c.chkNo = paid.chequeNo;
    c.chkDate = paid.chequeDate;
    c.chkBank = paid.bankName;
    c.bankSno = paid.bankSno;
    return c;
}

// Runs the checks in order: readable boxes, records still on file, account status, date, then the
// deposit limits. Each refusal returns with the dialog still open, so that the user can correct
// the entry.
void frmPPFModiTrans::cmdOk()
{
    const PPFModifyKind kind = ModifyKindOf(recorded_.tranType);
    // A kind this form does not handle is closed without writing, yet with the Accepted result.
    if (kind == PPFModifyKind::Other) {
        finish();
        return;
    }
    // An amount box holding no amount would be read as 0.
    if (widgets::TypedBox* bad = widgets::firstUnreadableEntry(this)) {
        widgets::MsgBox(bad->refusalMessage(), widgets::msgbox::OKOnly | widgets::msgbox::Exclamation, kModiCaption);
        bad->setFocus();
        bad->selectAll();
        return;
    }
    PPFAccount account;
    PPFYear year;
    // Both records are read again, since they may have changed while the dialog was open. The year
    // is that of the recorded date, not of the date typed.
    if (!PPFAccount::find(gdbPos, ppfId_, account) ||
        !PPFYear::find(gdbPos, ppfId_, FinYearStart(recorded_.tranDate), year)) {
        widgets::MsgBox("The account or its financial year is no longer on file.");
        return;
    }
    if (const std::string refused = ModifyStatusRefusal(account); !refused.empty()) {
        widgets::MsgBox(refused);
        return;
    }
    // The optional is passed as it stands, so an empty date box reaches the rule as no date. This
    // must precede typedChange, which would replace it with a default date.
    if (const std::string refused = ModifyDateRefusal(account, recorded_, mhdTranDate_->date()); !refused.empty()) {
        widgets::MsgBox(refused);
        mhdTranDate_->setFocus();
        return;
    }
    const PPFTranChange change = typedChange();
    widgets::UiHelper& ask = widgets::goUiHelper();
    if (kind == PPFModifyKind::Deposit) {
        // The yearly limits are questions, not refusals: answering yes goes on to the next check,
        // and answering no returns to the dialog with nothing written.
        if (const auto ceiling = ModifyCeilingPassed(year, recorded_, change.amount)) {
            const std::string whole = dao::format(dao::Variant(*ceiling), "##,##,##0");
            if (!ask.YesNoBox("Invalid Deposit Amount ", "Fin Year Deposit exceeding limit of " + whole + "..Continue?"))
                return;
        }
        if (const auto minimum = ModifyMinimumMissed(year, recorded_, change.amount, dao::Date::today())) {
            // Integer division drops the fraction, so a minimum of 500.50 would be shown as 500.
            const std::string whole = std::to_string(minimum->units() / dao::Currency::Scale);
            if (!ask.YesNoBox("Invalid Deposit Amount",
                              "Fin Year Deposit is less than minimum limit of " + whole + "..Continue?"))
                return;
        }
    }
    // Other kinds always pass true. Only for a year-end entry does the user decide, and answering
    // no there still saves the change, with recalculation off.
    bool reCalInt = true;
    if (kind == PPFModifyKind::YearEnd)
        reCalInt = ask.YesNoBox("Are You Sure", "Do you want to recalculate the interest, in case of any modification "
                                                "made in the account !!! Yes Recommended");
    try {
        // A failure is reported and the dialog stays open with the typed values; finish is reached
        // only after the rewrite has returned normally.
        RewritePPFTran(tranId_, change, reCalInt, gdbPos, gdbRates);
    } catch (const std::exception& e) {
        modiFailed("The transaction could not be changed; nothing was written.", e);
        return;
    }
    finish();
}

void frmPPFModiTrans::cmdDelete()
{
    const PPFModifyKind kind = ModifyKindOf(recorded_.tranType);
    if (kind == PPFModifyKind::Other) {
        finish();
        return;
    }
    // Repeats the condition that disables the Delete button in load, so the rule holds even if
    // this is called in another way.
    if (kind == PPFModifyKind::YearEnd || initDepo_) return;
    PPFAccount account;
    if (!PPFAccount::find(gdbPos, ppfId_, account)) {
        widgets::MsgBox("The account is no longer on file.");
        return;
    }
    if (const std::string refused = ModifyStatusRefusal(account, "Delete"); !refused.empty()) {
        widgets::MsgBox(refused);
        return;
    }
    // Deleting a loan-taken entry removes the other loan transactions as well, so the question has
    // to say so before the user agrees.
    const std::string question = kind == PPFModifyKind::LoanTaken
                                     ? "All the loan related transactions will be deleted...Continue?"
                                     : "This transaction will be deleted...Continue?";
    if (!widgets::goUiHelper().YesNoBox("Are you sure", question)) return;
    try {
        DeletePPFTran(tranId_, gdbPos, gdbRates);
    } catch (const std::exception& e) {
        modiFailed("The transaction could not be deleted; nothing was changed.", e);
        return;
    }
    finish();
}

void frmPPFModiTrans::finish() { done(QDialog::Accepted); }

// Shows the dialog and returns once it is closed. The callback runs on ProcessOver, so before this
// function returns; when the record cannot be loaded it does not run at all and the result is
// false.
bool openPPFModiTrans(std::int32_t ppfId, std::int32_t tranId, bool initDepo, std::function<void()> over)
{
    auto* form = new frmPPFModiTrans;
    // The callback is moved into the lambda, which lives as long as the connection to the form; an
    // empty one is allowed.
    QObject::connect(form, &frmPPFModiTrans::ProcessOver, form, [over = std::move(over)] {
        if (over) over();
    });
    const bool shown = form->Menu(ppfId, tranId, initDepo);
    // Deletion is left to the event loop, so the form is not destroyed while its own signals may
    // still be in progress.
    form->deleteLater();
    return shown;
}

}  // namespace kd::schemes::ppf
