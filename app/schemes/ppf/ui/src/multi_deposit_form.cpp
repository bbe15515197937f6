/*
 * Enters deposits for one PPF account after another from a single window that stays open between
 * postings. Leaving the account number box triggers lookUp, which sets id_ and fills the panel;
 * id_ equal to 0 means that no account is loaded. dateStep then shows what is due on the chosen
 * date, and ok asks the remaining questions, posts and looks the account up again. loading_ marks
 * the boxes being filled by code, and changed_ records edits for the question on closing.
 */
#include <ppf/multi_deposit_form.h>

#include <ppf/deposit.h>
#include <ppf/deposit_entry.h>
#include <ppf/engine.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/form_wiring.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

const ui::FormDesc& multiDepoDesc()
{
    using K = ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 2)
            .field("", "PPF A/c No", "txtAcntNum")
            .size(12)
            .combo("", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients))
            .none(dao::Variant(-1))
            .shown("", "Branch Name", "txtBranch")
            .shown("", "Account  Balance", "mhrTotAmt", K::Money)
            .shown("", "Year to Date Deposit Amt", "mhrCurrAmt", K::Money)
            .shown("", "Current F.Year", "txtCFYear")
            .shown("", "A/c Start Date", "mhdAcSDate", K::Date)
            .shown("", "Maturity Date", "mhdMatDate", K::Date)
            .shown("", "Deposit Count of Year", "mhiNoofDeposit", K::Integer)
            .section({}, 2, ui::SectionDesc::Shape::Plain, "Frame2")
            .field("", "Challan No.", "txtChallanNo")
            .size(20)
            .field("", "Deposit Date", "mhdDepDate", K::Date)
            .field("", "New Deposit", "mhrAmount", K::Money)
            .shown("", "Penalty Amount", "mhrPaltAmt", K::Money)
            .shown("", "Back Payment", "mhrBackAmt", K::Money)
            .shown("", "Total Payment ", "MhrTotDepAmt", K::Money)
            .codeList("", "Deposit By", "qdbDeposit", 19)
            .field("", "Bank Name", "txtBankName")
            .size(30)
            .combo("", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes))
            .beside()
            .field("", "Cheque Date", "mhdChequeDate", K::Date)
            .label("lblChequeDate")
            .field("", "Cheque No.", "txtChequeNo")
            .size(10)
            .label("lblCheNo")
            .bar()
            .button("cmdZoom", "&Zoom ( View Pass Book)").pushedLeft()
            .button("cmdOk", "      &Ok")
            .button("cmdCancel", "  &Cancel");
    return d;
}

}  // namespace

frmPPFMultiDepo::frmPPFMultiDepo(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPPFMultiDepo");
    setWindowTitle("Deposits of PPF Accounts ");
    fields_.build(this, multiDepoDesc());
    fields_.fillLookups();
    // Disables each control described as read-only. fillLookups has already run, and a field
    // without a control is skipped.
    for (const ui::SectionDesc& s : fields_.desc().sections)
        for (const ui::FieldDesc& f : s.fields)
            if (QWidget* w = f.readOnly ? fields_.control(f.name) : nullptr) w->setEnabled(false);
    txtAcntNum_ = fields_.get<QLineEdit>("txtAcntNum");
    qdbSubscriber_ = fields_.get<widgets::QDBCombo>("qdbSubscriber");
    // The deposit boxes are found by name, so the names in multiDepoDesc have to agree with those
    // DepositBoxes asks for.
    b_ = DepositBoxes::named([this](const std::string& n) { return fields_.control(n); });

    ui::onClicked(fields_, this,
                  {{"cmdOk", [this] { ok(); }}, {"cmdZoom", [this] { zoom(); }}, {"cmdCancel", [this] { close(); }}});

    // The number, the challan, the date, the deposit, the mode, OK, then the instrument.
    ui::tabThrough(this, {"txtAcntNum", "txtChallanNo", "mhdDepDate", "mhrAmount", "qdbDeposit", "cmdOk", "txtBankName",
                          "qdbBankCode", "mhdChequeDate", "txtChequeNo"});

    payment_.attachPayment(this, masters::DepositInstrument::controlsNamed(this, b_.mhdDepDate), {},
                           [this] { return loading_; }, [this] { changed_ = true; });
    // Left, changed or not, the number is looked up again.
    txtAcntNum_->installEventFilter(this);
    connect(b_.mhdDepDate, &widgets::TypedBox::Validate, this, &frmPPFMultiDepo::dateStep);
    // The predicates are evaluated when needed, so they see the present loading_ and id_ rather
    // than their values at construction.
    b_.watchEdits(
        this, qdbSubscriber_, fields_.get<widgets::QDBCombo>("qdbDeposit"), [this] { return loading_; },
        [this] { return id_ != 0; }, [this] { changed_ = true; });
    ui::installFormBehaviour(this);

    // Emptying the boxes is done under loading_, and changed_ is cleared last, so a window just
    // opened does not count as edited.
    loading_ = true;
    emptyPanel();
    payment_.reset();
    loading_ = false;
    changed_ = false;
}

void frmPPFMultiDepo::emptyPanel()
{
    id_ = 0;
    txtAcntNum_->clear();
    b_.empty();
}

// Loads the account whose number is in the box, or empties the panel. An empty box does so
// silently, while a number that is not found is reported first. Either way the amounts due and the
// payment details are reset, so nothing from the previous account stays.
void frmPPFMultiDepo::lookUp()
{
    loading_ = true;
    // The number as typed; in group mode another agency's account is not found.
    const std::string typed = txtAcntNum_->text().toStdString();
    // Outside group mode the agency is passed as 0; in group mode it is the open agency's number.
    const std::vector<std::int32_t> ids =
        typed.empty() ? std::vector<std::int32_t>{}
                      : PPFAccount::idsOfNumber(gdbPos, typed, gbGroupMode ? static_cast<std::int32_t>(gnAgntSno) : 0);
    // When several accounts share the number, the first one returned is taken.
    const std::int32_t found = ids.empty() ? 0 : ids.front();
    if (found != 0 && PPFAccount::find(gdbPos, found, account_)) {
        // id_ is set only once the record has been read, so a nonzero id_ goes with a filled
        // account_.
        id_ = found;
        const auto branch = static_cast<std::int16_t>(account_.brncSno);
        b_.show(account_, ReadDepositPanel(id_), QString::fromStdString(data::GetName::GetBranchName(branch)), true);
        qdbSubscriber_->setValue(dao::Variant(account_.indvId));
    } else {
        if (!typed.empty()) {
            qdbSubscriber_->setValue(dao::Variant(-1));
            qdbSubscriber_->clear();
            widgets::MsgBox("No Record Found...", widgets::msgbox::OKOnly, widgets::kProgramTitle);
            txtAcntNum_->setFocus();
        }
        // Clears id_ and the number box itself; without this the previous account would stay
        // loaded and a deposit could be posted to it.
        emptyPanel();
    }
    b_.clearDue();
    payment_.reset();
    loading_ = false;
}

bool frmPPFMultiDepo::ValidDepoDate() { return b_.dateAsked(account_); }

void frmPPFMultiDepo::dateStep()
{
    // The tests run from left to right: the date is asked about only with an account loaded and
    // outside lookUp, so account_ is the record on show.
    if (loading_ || id_ == 0 || !ValidDepoDate()) return;
    b_.chequeDatedAsDeposit();
    b_.showDue(id_, true, true);
}

void frmPPFMultiDepo::ok()
{
    if (id_ == 0) {
        // Nothing found: the amount box is empty and greyed.
        widgets::MsgBox(kDepositZeroText, widgets::msgbox::OKOnly, widgets::kProgramTitle);
    } else if (AskPaymentMode(fields_.get<widgets::QDBCombo>("qdbDeposit")) && b_.depositAsked(account_)) {
        const PPFTranRecord rec =
            DepositRecord(id_, *b_.mhdDepDate->date(), b_.mhrAmount->currency(), payment_.payment());
        // The amount is cleared only after a successful posting, so the same deposit is not left
        // ready to be posted again.
        if (PostDepositTold(rec, "The deposit")) b_.mhrAmount->setCurrency(dao::Currency());
    }
    // Posted or not, the account of the number in the box afresh, ready for the next.
    qdbSubscriber_->setEnabled(true);
    // Reads the balance and the year's deposits again after a posting. It also runs after a
    // refusal, so the due amounts and payment details are then reset as well.
    lookUp();
    txtAcntNum_->setFocus();
}

void frmPPFMultiDepo::zoom()
{
    // Does nothing without an account or when the balance shown is zero or less.
    if (id_ == 0 || b_.mhrTotAmt->currency() <= dao::Currency()) return;
    shell::openForm("frmVPPFAccountStautus", {"Menu", {dao::Variant(id_)}, 0});
}

bool frmPPFMultiDepo::eventFilter(QObject* watched, QEvent* e)
{
    // Left by the user (not by another window taking the focus).
    if (watched == txtAcntNum_ && widgets::leftByUser(e) && !closing_ && isVisible()) lookUp();
    return QWidget::eventFilter(watched, e);
}

void frmPPFMultiDepo::closeEvent(QCloseEvent* e)
{
    // ProcessOver is emitted only when the close really goes ahead; if the user stays, listeners
    // hear nothing and the window remains in use.
    if (ui::closeAfterQuit(e, changed_, closing_)) emit ProcessOver();
}

}  // namespace kd::schemes::ppf
