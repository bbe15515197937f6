/*
 * Runs the window in which a deposit or withdrawal of a savings account is entered, changed or
 * deleted. Menu notes the account and transaction, showAccount sets the fields to their defaults,
 * and showStored overwrites them for a stored transaction. On Ok the posting steps collect the
 * fields through typed(), check them, apply them and call the save hook; deletion takes a like
 * path to the delete hook. tranId_ decides between the two cases: 0 is a new transaction, a
 * positive id one being changed. The relation dues follow along through accountShown and the
 * hooks.
 */
#include <sb/tran_form.h>

#include <sb/relation_dues.h>

#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/accountpicklist.h>
#include <ui/fitform.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace kd::schemes::sb {

namespace {

namespace mode = data::rules::DepoMode;

// Called while the window's base is being built, before its field pointers are set. The lambdas
// therefore only store self and typed, and neither may be used until the constructor is done.
ui::AccountWindowDesc sbtDesc(frmSBtran* self, std::function<SBTran()> typed)
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmSBtran";
    d.caption = "SB Transaction";
    // Accounts of every status: opening one that is not Normal tells its status.
    d.condition = "a.SB_IdNo > 0";
    d.columns = {
        {"0", {"Sr", "SNo", K::Integer}},
        {"a.Start_Date", {"StartDate", "Start Date", K::Date}, false, ui::listDate},
        {"a.Acnt_No", {"AcntNo", "A/c No"}},
        ui::statusColumn(),
        {"a.Acnt_Bal", {"Balance", "A/c Balance", K::Money, "0.00"}},
        ui::hiddenIdColumn("a.SB_IdNo"),
    };
    d.lineNumberColumn = "Sr";
    d.order = "AcntNo, Id";  // one number at two branches: in the order opened
    d.gridName = "SSDBGAcInfo";
    d.countText = " SB A/cs";
    d.enterInList = ui::EnterInList::Chooses;
    d.okInView = ui::OkInView::DetailOnly;
    d.buttonTexts("&Zoom", "&Ok", "&Delete", "&Cancel");

    d.posting.what = "The transaction";
    // A refusal is the text of the reason; an empty one lets the posting go on.
    d.posting.refuse = [typed](std::int32_t) { return SBTranRefusal(typed()); };
    d.posting.post = [self, typed](std::int32_t) {
        // Read once, so the check and the posting work on the same values.
        const SBTran t = typed();
        // Read again inside: another desk may have changed the ledger since.
        if (std::string why = SBTranRefusal(t); !why.empty()) throw std::runtime_error(why);
        // The id SBTranApply returns goes straight to the save hook within the same posting step;
        // for a new transaction tranId_ is still 0 here.
        self->postSaved(SBTranApply(t));
    };
    d.posting.undoWhat = "The removal of the transaction";
    d.posting.undoRefuse = [self](std::int32_t id) { return SBTranDeleteRefusal(id, self->transactionId()); };
    d.posting.undoQuestion = "Delete this transaction?";
    d.posting.undo = [self](std::int32_t id) {
        if (std::string why = SBTranDeleteRefusal(id, self->transactionId()); !why.empty())
            throw std::runtime_error(why);
        // The row is removed before the delete hook runs. The hook still gets its id, since
        // tranId_ is left unchanged.
        SBTranDelete(id, self->transactionId());
        self->postDeleted();
    };
    return d;
}

// One set of names serves both to create the payment fields and to find them again for
// instrument_, so the two cannot drift apart.
const masters::PaymentFieldNames& sbtPaymentNames()
{
    static const masters::PaymentFieldNames n{.modeCaption = "Deposited by",
                                              .mode = "QDBDeposit",
                                              .number = "txtChqNo",
                                              .numberLabel = "lblChqNo",
                                              .date = "mhdChqDate",
                                              .dateLabel = "lblChqdate",
                                              .numberSize = 12,
                                              .bankNameSize = 50};
    return n;
}

// Start_Date and Acnt_Bal name columns of the account and are only shown. The entry fields have no
// column: showAccount and showStored fill them and typed() reads them.
ui::FormDesc sbtFields()
{
    using K = ui::EntryKind;
    ui::FormDesc f = ui::FormDesc()
                         .section({}, 2)
                         .shown("Start_Date", "Start Date", "txtAcStDate", K::Date)
                         .shown("Acnt_Bal", "A/c Balance", "txtAcntBal", K::Money)
                         .options("", {}, "fraTranType", {{"1", "Deposit", "optDepo"}, {"5", "Withdrawal", "optWdrl"}})
                         .span(2)
                         .field("", "Tran. Date", "mhdTranDate", K::Date)
                         .field("", "Tran. Amount", "mhrTranAmt", K::Money);
    masters::AddPaymentFields(f, sbtPaymentNames());
    return f;
}

}  // namespace

frmSBtran::frmSBtran(QWidget* parent)
    : SBAccountWindow(sbtDesc(this, [this] { return typed(); }), parent)
{
    subscriberBox()->setObjectName("QDBSubscriber");
    QWidget* entry = fieldSection("fraMainSB", sbtFields());
    // Found by the object names given in sbtFields. A name changed there but not here leaves a
    // null pointer, which the first use would follow.
    optDepo_ = entry->findChild<QRadioButton*>("optDepo");
    optWdrl_ = entry->findChild<QRadioButton*>("optWdrl");
    mhdTranDate_ = field<widgets::DateBox>("mhdTranDate");
    mhrTranAmt_ = field<widgets::RealBox>("mhrTranAmt");
    mhdChqDate_ = field<widgets::DateBox>("mhdChqDate");
    QDBDeposit_ = field<widgets::QDBCombo>("QDBDeposit");
    qdbBankCode_ = field<widgets::QDBCombo>("qdbBankCode");
    txtChqNo_ = field<QLineEdit>("txtChqNo");
    txtBankName_ = field<QLineEdit>("txtBankName");

    // An instrument's date starts at the account's start.
    instrument_.attachPayment(
        this, masters::DepositInstrument::controlsNamed(entry, field<widgets::DateBox>("txtAcStDate"), sbtPaymentNames()),
        {}, [this] { return loading_; });

    relationSlot_ = new QWidget(this);
    relationSlot_->setObjectName("fraRelationSlot");
    auto* slotLayout = new QVBoxLayout(relationSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    placeAndFill({entry, relationSlot_});
    // Comes last because it needs the slot with its layout, and the date and amount boxes set
    // above.
    attachRelationDues(*this);
}

void frmSBtran::Menu(std::int32_t sbIdNo, std::int32_t tranIdNo)
{
    // Set before the base opens the account, since showAccount reads it to choose between an empty
    // entry and a stored transaction.
    tranId_ = tranIdNo;
    SBAccountWindow::Menu(sbIdNo);
    if (isVisible() && inDetail()) centreAgain();
}

void frmSBtran::showEvent(QShowEvent* e)
{
    SBAccountWindow::showEvent(e);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // They must not fit the form again, and neither must a later show by the program.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    ui::FitFormAtLoad(this);
}

// Menu shows the transaction only after the window was first shown, and
// centred, at the list's size: it takes the entry's size now, before it is
// painted, and is centred again (not stretched a second time).
void frmSBtran::centreAgain()
{
    float factor = 1.0f;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea()) {
        // Grows the frame where needed but never shrinks it: 600 by 400 with a hint of 500 by 450
        // becomes 600 by 450.
        frame->resize(frame->size().expandedTo(frame->sizeHint()));
        ui::FitForm(frame, frame->mdiArea()->viewport(), true, false, factor);
    } else if (QWidget* main = shell::mainWindowWidget(); isWindow() && main) {
        ui::FitForm(this, main, true, false, factor);
    }
}

void frmSBtran::PopUp(const std::string& acntNo)
{
    show();
    listAccountNo(acntNo);
}

std::string frmSBtran::accountNo() const
{
    // Without an open account there is no row to read a number from.
    if (account() <= 0) return {};
    const dao::Variant no = accountValue("Acnt_No");
    return no.isNull() ? std::string() : dao::trim(no.toString());
}

std::uint8_t frmSBtran::tranType() const
{
    return optWdrl_->isChecked() ? SBTranType::Withdrawal : SBTranType::Deposit;
}

// Every type but a withdrawal checks Deposit, and tranType() would then read it back as one.
// Interest credits and closings therefore must not be opened here; the ledger view keeps them
// away.
void frmSBtran::setTranType(std::uint8_t type)
{
    (type == SBTranType::Withdrawal ? optWdrl_ : optDepo_)->setChecked(true);
}

dao::Date frmSBtran::tranDate() const
{
    const std::optional<dao::Date> d = mhdTranDate_->date();
    // An empty box becomes a zero date, which callers test with isZero.
    return d ? *d : dao::Date();
}

dao::Currency frmSBtran::tranAmount() const { return mhrTranAmt_->currency(); }

SBTran frmSBtran::typed() const
{
    SBTran t;
    t.sbIdNo = account();
    t.tranIdNo = tranId_;
    t.tranType = tranType();
    t.tranDate = tranDate();
    t.tranAmt = tranAmount();
    const masters::DepositInstrument::Payment p = instrument_.payment();
    // Nothing chosen reads 0: refused as no mode.
    t.depoBy = p.mode;
    // Cheque details are taken only for modes above cash. For cash they stay empty, even if the
    // boxes still hold something.
    if (t.depoBy > mode::Cash) {
        t.chkDate = p.chequeDate;
        t.chkNo = dao::trim(p.chequeNo);
        t.chkBank = dao::trim(p.bankName);
        t.bankSno = p.bankSno;
    }
    return t;
}

void frmSBtran::postSaved(std::int32_t tranId)
{
    lastSaved_ = tranId;
    if (saveHook_) saveHook_(gdbPos, tranId);
}

void frmSBtran::postDeleted()
{
    if (deleteHook_) deleteHook_(gdbPos, tranId_);
}

// Both a failed read and a refusal keep the account from opening; only the refusal is told from
// here.
bool frmSBtran::accountShowable(std::int32_t id)
{
    std::string why;
    if (!readTold([&] { why = SBAccountRefusal(id); })) return false;
    if (why.empty()) return true;
    widgets::MsgBox(why, widgets::msgbox::OKOnly, widgets::kProgramTitle);
    return false;
}

void frmSBtran::showAccount()
{
    // Raised while code fills the fields, so that the payment rules can tell this from typing.
    loading_ = true;
    SBAccountWindow::showAccount();
    optDepo_->setChecked(true);
    mhrTranAmt_->setCurrency(dao::Currency());
    mhdTranDate_->setDate(std::nullopt);
    instrument_.reset();
    okButton()->setEnabled(true);
    deleteButton()->setEnabled(false);
    // Runs after the defaults, which would otherwise wipe the stored values. It may also set
    // tranId_ back to 0.
    if (tranId_ > 0) showStored();
    loading_ = false;
    // Sent last, once loading_ is down and tranId_ is settled, because the relation dues read the
    // account and the transaction id from the window.
    emit accountShown();
}

// Asks for the transaction by its own id and the account's together, so an id belonging to another
// account counts as gone.
void frmSBtran::showStored()
{
    const std::int32_t sbId = account();
    const std::int32_t tranId = tranId_;
    readTold([&] {
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT Tran_Type, Tran_Date, Tran_Amt, Depo_By, Chk_No, Chk_Date, Chk_Bank, Bank_Sno FROM SB_Tran "
            "WHERE Tran_IdNo = ? AND SB_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId, sbId});
        if (rs.eof()) {
            // Gone meanwhile: what is typed is a new transaction of the account.
            rs.close();
            // The early return also skips the line that enables Delete, so the button stays off
            // for what is now a new entry.
            tranId_ = 0;
            return;
        }
        setTranType(static_cast<std::uint8_t>(data::longOf(rs.value("Tran_Type"))));
        mhrTranAmt_->setCurrency(data::curOf(rs.value("Tran_Amt")));
        const dao::Date date = data::dateOf(rs.value("Tran_Date"));
        // The box shows no date as empty, so a zero date is turned into nullopt instead of being
        // set as it is.
        mhdTranDate_->setDate(date.isZero() ? std::nullopt : std::optional(date));
        const long depoBy = data::longOf(rs.value("Depo_By"));
        // Rows of older files carry no mode: cash.
        QDBDeposit_->setValue(dao::Variant(depoBy > mode::Cash ? int(depoBy) : int(mode::Cash)));
        if (depoBy > mode::Cash) {
            const dao::Date chk = data::dateOf(rs.value("Chk_Date"));
            mhdChqDate_->setDate(chk.isZero() ? std::nullopt : std::optional(chk));
            txtChqNo_->setText(QString::fromStdString(rs.value("Chk_No").isNull() ? "" : rs.value("Chk_No").toString()));
            txtBankName_->setText(
                QString::fromStdString(rs.value("Chk_Bank").isNull() ? "" : rs.value("Chk_Bank").toString()));
            const auto bank = static_cast<std::int32_t>(data::longOf(rs.value("Bank_Sno")));
            // A bank number of 0 or less becomes -1, both in the box and in instrument_, so that
            // the two agree.
            qdbBankCode_->setValue(dao::Variant(bank > 0 ? bank : -1));
            instrument_.setBank(bank > 0 ? bank : -1);
        }
        // Called after the mode and bank are in place, since the rule has to work on the stored
        // values.
        instrument_.modeRule(false);
        deleteButton()->setEnabled(true);
        rs.close();
    });
}

void frmSBtran::accountOpened() { optDepo_->setFocus(); }

// tranId_ is cleared only after the base has accepted the Ok. After a refusal it stays, so a
// second try still changes the same transaction and does not add another.
bool frmSBtran::okAccount()
{
    if (!SBAccountWindow::okAccount()) return false;
    if (!single()) {
        // The next transaction is a new one; the list shows the holder's accounts.
        tranId_ = 0;
        listChosenSubscriber();
    }
    return true;
}

void frmSBtran::menuNotOpened() { close(); }

void openSbTranForm(const shell::FormCall& c) { masters::OpenDrawingWindow<frmSBtran>(c); }

}  // namespace kd::schemes::sb
