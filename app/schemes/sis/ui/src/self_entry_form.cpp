/*
 * Entry window for a SELF transaction, which records a receipt or payment against a relationship
 * and shares its amount over the open dues. It has two states: a list of the subscriber's
 * relationships, and the entry boxes for the chosen one. A user gets from the first to the second
 * by double click or Zoom, while Menu goes straight to the entry for a given relationship or
 * stored transaction. ShowRelationship loads the boxes and FillDues the dues; Ok and Delete write
 * and then close. The loading_ flag keeps handlers quiet while boxes are filled, and changed_ and
 * closing_ are what closeEvent goes by.
 */
#include <sis/self_entry_form.h>

#include <sis/relation_dues_grid.h>

#include <kd/data/account_entry.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>
#include <ui/accountwindow.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace kd::schemes::sis {

namespace {

namespace mb = widgets::msgbox;

constexpr const char* kSelfCaption = "SELF Transaction";
constexpr const char* kNoOpenSelfDue = "Check either Installment is paid or Interest is not Withdrawal from MIS";

// Used both to create the payment boxes and to find them again for payment_, so the two cannot
// drift apart. ShowRelationship and setChoosing repeat some of these names as literals, which must
// follow any change here.
const masters::PaymentFieldNames& selfPaymentNames()
{
    static const masters::PaymentFieldNames n = [] {
        masters::PaymentFieldNames p;
        p.modeCaption = "Deposited by";
        p.number = "txtChqNo";
        p.numberLabel = "lblChqNo";
        p.date = "mhdChqDate";
        p.dateLabel = "lblChqdate";
        return p;
    }();
    return n;
}

// Each text is at once the column's key, its caption and the key of the row values in
// ListRelationships.
constexpr const char* rNo = "Relation No";
constexpr const char* rDefined = "Relationship Date";
constexpr const char* rFrom = "Effective From Date";
constexpr const char* rUpto = "Effective Upto Date";

std::vector<ui::EntryColumn> selfRelationColumns()
{
    using ui::EntryColumn;
    using K = ui::EntryKind;
    return {EntryColumn::shown(rNo, rNo, K::Integer), EntryColumn::shown(rDefined, rDefined, K::Date, 10),
            EntryColumn::shown(rFrom, rFrom, K::Date, 10), EntryColumn::shown(rUpto, rUpto, K::Date, 10)};
}

// The description is built once and shared by all windows. The constructor finds its controls by
// the object names given here, so a renamed control must be renamed there too. The option values 1
// and 5 are the transaction types that cmdOkClick stores.
const ui::FormDesc& selfEntryDesc()
{
    using K = ui::EntryKind;
    static const ui::FormDesc d = [] {
        ui::FormDesc f;
        f.section({}, 1, ui::SectionDesc::Shape::Plain, "fraMain")
            .combo("", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients))
            .none(dao::Variant(-1))
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraMainSB")
            .field("", "Tran. Date", "mhdTranDate", K::Date)
            .label("Label4")
            .field("", "Tran. Amount", "mhrTranAmt", K::Money)
            .label("Label5")
            .options("", {}, "Frame2",
                     {{"1", "Receipt  (Paid By Client)", "optDepo"}, {"5", "Payment (Paid To Client )", "optWdrl"}})
            .span(2);
        masters::AddPaymentFields(f, selfPaymentNames());
        f.grid("SSDBRelatedRelnship", selfRelationColumns(), "Related  RelationShips")
            .note("", "lblTotRelations")
            .button("cmdZoom", "&Zoom").pushedRight()
            .holder("fraDues")
            .bar()
            .button("cmdOk", "  &Ok").pushedRight()
            .button("cmdCancel", "  &Cancel")
            .button("cmdDelete", "  &Delete");
        return f;
    }();
    return d;
}

dao::Variant selfDayCell(dao::Date d) { return d.isZero() ? dao::Variant() : dao::Variant(d); }

}  // namespace

frmSELFAcntEntry::frmSELFAcntEntry(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmSELFAcntEntry");
    setWindowTitle(kSelfCaption);
    // Must come first: the lookups below find only controls that have been built.
    fields_.build(this, selfEntryDesc());
    fields_.fillLookups();
    qdbSubscriber_ = fields_.get<widgets::QDBCombo>("qdbSubscriber");
    mhdTranDate_ = fields_.get<widgets::DateBox>("mhdTranDate");
    mhrTranAmt_ = fields_.get<widgets::RealBox>("mhrTranAmt");
    optDepo_ = findChild<QRadioButton*>("optDepo");
    optWdrl_ = findChild<QRadioButton*>("optWdrl");

    relations_ = fields_.grid("SSDBRelatedRelnship");
    lblTotRelations_ = fields_.get<QLabel>("lblTotRelations");
    cmdZoom_ = fields_.get<QPushButton>("cmdZoom");
    // Placed under the form's holder widget, which as its Qt parent also deletes it.
    dues_ = new RelationDuesGrid("Surplus Amt (if Any)", fields_.holder("fraDues"));
    fields_.holder("fraDues")->layout()->addWidget(dues_);
    dues_->hideRowNumbers();
    dues_->fitColumnsIn(this);
    cmdOk_ = fields_.get<QPushButton>("cmdOk");
    cmdCancel_ = fields_.get<QPushButton>("cmdCancel");
    cmdDelete_ = fields_.get<QPushButton>("cmdDelete");

    // The two callbacks let the payment boxes see when the form is loading and report that the
    // user changed something.
    payment_.attachPayment(this, masters::DepositInstrument::controlsNamed(this, mhdTranDate_, selfPaymentNames()),
                           {}, [this] { return loading_; }, [this] { changed_ = true; });

    // Loading sets the subscriber from code, and a window opened through Menu is tied to one
    // relationship, so neither may bring the list back.
    connect(qdbSubscriber_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_ && !tranMode_) ListRelationships();
    });
    connect(relations_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { ChooseRelationship(i.row()); });
    // With no current row Zoom takes the first one; ChooseRelationship ignores it if the list is
    // empty.
    connect(cmdZoom_, &QPushButton::clicked, this,
            [this] { ChooseRelationship(relations_->currentIndex().isValid() ? relations_->currentIndex().row() : 0); });
    // Checks the date when the box is left, and lists the dues again only if the day differs from
    // the one they were listed for.
    connect(mhdTranDate_, &widgets::TypedBox::Validate, this, [this] {
        if (loading_ || !relationship_) return;
        // Said at once, before dues are listed up to a day not yet come; Ok refuses it again.
        if (const std::optional<dao::Date> d = mhdTranDate_->date(); d && data::StartsAfterToday(*d)) {
            // Ok says it itself; Cancel goes without it.
            const QWidget* to = QApplication::focusWidget();
            if (to == cmdOk_ || to == cmdCancel_) return;
            widgets::MsgBox(kSelfTranDateAhead);
            mhdTranDate_->setFocus();
            mhdTranDate_->selectAll();
            return;
        }
        // Left unchanged, the listed dues stand (and keep their corrections).
        if (mhdTranDate_->date() != listedUpto_) FillDues();
    });
    connect(mhrTranAmt_, &widgets::TypedBox::Validate, this, [this] {
        if (!loading_) shareAmount();
    });
    // textEdited is sent for typing but not for setText, so filling these boxes from code does not
    // mark the form as changed.
    for (QLineEdit* typed : {static_cast<QLineEdit*>(mhdTranDate_), static_cast<QLineEdit*>(mhrTranAmt_)})
        connect(typed, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(dues_->grid()->entryModel(), &ui::EntryGridModel::cellEdited, this, [this] { changed_ = true; });
    connect(cmdOk_, &QPushButton::clicked, this, &frmSELFAcntEntry::cmdOkClick);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmSELFAcntEntry::cmdDeleteClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    ui::installFormBehaviour(this);

    cmdDelete_->setEnabled(false);
    // Opens on the relationship list; Menu switches to the entry boxes afterwards.
    ListRelationships();
}

std::int32_t frmSELFAcntEntry::subscriber() const { return masters::ComboCode(qdbSubscriber_); }

// Switches between the relationship list and the entry. The amount box and the dues grid stay as
// they are in both states.
void frmSELFAcntEntry::setChoosing(bool choosing)
{
    relations_->setVisible(choosing);
    lblTotRelations_->setVisible(choosing);
    cmdZoom_->setVisible(choosing);
    cmdOk_->setVisible(!choosing);
    mhdTranDate_->setVisible(!choosing);
    fields_.get<QWidget>("mhdChqDate")->setVisible(!choosing);
}

// Goes back to choosing. Clearing relationship_ makes FillDues and the date check do nothing until
// a relationship is chosen again.
void frmSELFAcntEntry::ListRelationships()
{
    tranIdNo_ = 0;
    relationship_.reset();
    setChoosing(true);
    // Kept in the same order as the grid rows, because ChooseRelationship uses the row number as
    // an index into it.
    listed_ = SelfRelationships(subscriber(), currentAgencyRules());
    std::vector<dao::RowValues> rows;
    for (const SelfRelationship& r : listed_)
        rows.push_back({{rNo, r.sisNo},
                        {rDefined, selfDayCell(r.defined)},
                        {rFrom, selfDayCell(r.effFrom)},
                        {rUpto, selfDayCell(r.effUpto)}});
    relations_->entryModel()->setRows(std::move(rows));
    lblTotRelations_->setText(QString::number(listed_.size()) + " Relationships");
    relations_->setEnabled(!listed_.empty());
    cmdZoom_->setEnabled(!listed_.empty());
    // The dues shown belonged to the relationship just dropped.
    dues_->setLines({});
}

void frmSELFAcntEntry::ChooseRelationship(int row)
{
    // Covers -1 for no row as well as row 0 of an empty list.
    if (row < 0 || row >= static_cast<int>(listed_.size())) return;
    tranIdNo_ = 0;
    sisNo_ = listed_[static_cast<std::size_t>(row)].sisNo;
    setChoosing(false);
    ShowRelationship();
}

// Opens the window on one relationship. A tranIdNo of 0 gives an empty entry; any other number
// loads that stored transaction.
void frmSELFAcntEntry::Menu(std::int32_t sisNo, std::int32_t tranIdNo)
{
    // Set before anything is loaded, since the subscriber handler and FillDues both act on it.
    tranMode_ = true;
    sisNo_ = sisNo;
    tranIdNo_ = tranIdNo;
    // The entry boxes shown first: the focus the subscriber gives up goes to
    // the date, not past it into the amount, which would show unformatted.
    setChoosing(false);
    qdbSubscriber_->setEnabled(false);
    // Shown once: coming back to the window keeps what was typed since.
    ShowRelationship();
    show();
}

// Fills the entry in layers: first the relationship's own values, then cleared amount and payment
// boxes, then the stored transaction over them if there is one. Both buttons start disabled and
// are enabled only when the data allows it, so a relationship that is not found leaves Ok
// disabled.
void frmSELFAcntEntry::ShowRelationship()
{
    loading_ = true;
    // The entry starts at its date, whatever held the focus (the hidden list, Zoom).
    mhdTranDate_->setFocus();
    cmdOk_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    relationship_ = FindSelfRelationship(sisNo_);
    if (relationship_) {
        qdbSubscriber_->setValue(dao::Variant(relationship_->indvSno));
        // The relationship's own day is the starting date; a stored transaction puts its own date
        // over it below.
        mhdTranDate_->setDate(relationship_->defined.isZero() ? std::nullopt : std::optional(relationship_->defined));
        (relationship_->crDr == kWithdrawal ? optWdrl_ : optDepo_)->setChecked(true);
        cmdOk_->setEnabled(true);
    }
    mhrTranAmt_->setCurrency(dao::Currency());
    payment_.reset();
    // Number 0 stands for a new entry and is not looked up.
    if (const std::optional<SelfTran> t = tranIdNo_ != 0 ? FindSelfTran(tranIdNo_) : std::nullopt) {
        mhrTranAmt_->setCurrency(t->tranAmount);
        mhdTranDate_->setDate(t->tranDate.isZero() ? std::nullopt : std::optional(t->tranDate));
        fields_.get<widgets::QDBCombo>("qdbDeposit")->setValue(dao::Variant(static_cast<int>(t->depoBy)));
        payment_.modeRule(false);
        // Modes above 2 carry an instrument. The same limit decides in cmdOkClick whether these
        // details are saved.
        if (t->depoBy > 2) {
            fields_.get<widgets::DateBox>("mhdChqDate")->setDate(t->chkDate.isZero() ? std::nullopt
                                                                                     : std::optional(t->chkDate));
            fields_.get<QLineEdit>("txtBankName")->setText(QString::fromStdString(t->chkBank));
            fields_.get<QLineEdit>("txtChqNo")->setText(QString::fromStdString(t->chkNo));
            fields_.get<widgets::QDBCombo>("qdbBankCode")->setValue(dao::Variant(static_cast<int>(t->brncSno)));
            payment_.setBank(t->brncSno);
        }
        (t->tranType == 1 ? optDepo_ : optWdrl_)->setChecked(true);
        // Only the newest may be changed; an older one is looked at.
        if (tranIdNo_ == NewestSelfTranId())
            cmdDelete_->setEnabled(true);
        else
            cmdOk_->setEnabled(false);
    }
    // Cleared only after the last box is set, so that none of the settings above is taken for the
    // user's.
    loading_ = false;
    FillDues();
    // Comes last, so that nothing set off by filling the form counts as an edit.
    changed_ = false;
}

// Lists the open dues up to the date in the box, putting in today if the box has no date. The day
// is remembered in listedUpto_, which lets the date check leave an unchanged list alone.
void frmSELFAcntEntry::FillDues()
{
    if (!relationship_) return;
    if (!mhdTranDate_->date()) mhdTranDate_->setDate(dao::Date::today());
    listedUpto_ = mhdTranDate_->date();
    // In a window opened through Menu the transaction's number goes along; a new entry passes 0.
    const bool anyOpen = dues_->list(data::rules::SchemeCode::Self, relationship_->indvSno, relationship_->acntNo,
                                     *mhdTranDate_->date(), tranMode_ ? tranIdNo_ : 0);
    if (!anyOpen) widgets::MsgBox(kNoOpenSelfDue);
    // A stored transaction keeps its shares until its amount is changed.
    dues_->setAmount(mhrTranAmt_->currency(), !tranMode_);
}

// Spreads the typed amount over the dues. The second argument is false only for a window opened
// through Menu with a zero amount; a new entry passes true even for zero.
void frmSELFAcntEntry::shareAmount()
{
    const dao::Currency amount = mhrTranAmt_->currency();
    dues_->setAmount(amount, !(tranMode_ && amount == dao::Currency()));
}

// Checks the entry, gathers it into a SelfTran and saves it together with the shares in the dues
// grid. The relationship is read again here instead of using the one loaded earlier. After a
// refusal or an error the window stays open with what was typed.
void frmSELFAcntEntry::cmdOkClick()
{
    const std::optional<SelfRelationship> rel = FindSelfRelationship(sisNo_);
    const dao::Currency amount = mhrTranAmt_->currency();
    const masters::DepositInstrument::Payment pay = payment_.payment();
    const int mode = masters::ComboCode(fields_.get<widgets::QDBCombo>("qdbDeposit"));
    // The lines after this use rel and the date without testing them, so they rely on this check
    // to turn away an entry that lacks either.
    if (const std::optional<std::string> refused =
            SelfTranRefusal(rel, mhdTranDate_->date(), amount, mode, dues_->balanceTotal())) {
        widgets::MsgBox(*refused);
        return;
    }
    SelfTran t;
    t.sisNo = sisNo_;
    // In a window not opened through Menu the number sent is 0, as for a new entry.
    t.tranIdNo = tranMode_ ? tranIdNo_ : 0;
    t.indvSno = rel->indvSno;
    // The agency is recorded only in group mode, otherwise 0.
    t.agntSno = gbGroupMode ? gnAgntSno : 0;
    t.tranType = optWdrl_->isChecked() ? 5 : 1;
    t.tranDate = mhdTranDate_->date()->dateOnly();
    t.tranAmount = amount;
    t.depoBy = static_cast<std::uint8_t>(mode);
    // Cash carries no instrument, whatever the boxes held.
    if (mode > 2) {
        t.chkDate = pay.chequeDate;
        t.chkNo = QString::fromStdString(pay.chequeNo).trimmed().toStdString();
        t.chkBank = QString::fromStdString(pay.bankName).trimmed().toStdString();
        t.brncSno = static_cast<std::int16_t>(pay.bankSno);
    }
    try {
        // tranIdNo_ changes only if the save returns, so a failed save can be tried again under
        // the same number.
        tranIdNo_ = SaveSelfTran(t, dues_->lines(), currentAgencyRules());
    } catch (const data::AccountWriteRefused& e) {
        widgets::MsgBox(e.what());
        return;
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The SELF transaction could not be saved.\n") + e.what(),
                        mb::OKOnly | mb::Critical, kSelfCaption);
        return;
    }
    // Set before close(), which runs closeEvent at once and reads it there.
    closing_ = true;
    close();
}

// Asks first, then deletes the loaded transaction. ShowRelationship enables the button only for
// the newest one.
void frmSELFAcntEntry::cmdDeleteClick()
{
    if (widgets::MsgBox("Delete this SELF transaction?", mb::YesNo | mb::Question, kSelfCaption) != mb::Yes) return;
    bool found = false;
    try {
        found = DeleteSelfTran(tranIdNo_);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The SELF transaction could not be deleted.\n") + e.what(),
                        mb::OKOnly | mb::Critical, kSelfCaption);
        return;
    }
    // Nothing found to delete is reported but is not an error that keeps the window open: it
    // closes as after a deletion.
    if (!found) widgets::MsgBox("Invalid Delete..");
    closing_ = true;
    close();
}

// ProcessOver is sent only when the close goes through, so a listener is not told while the window
// stays open.
void frmSELFAcntEntry::closeEvent(QCloseEvent* e)
{
    if (ui::closeAfterQuit(e, changed_, closing_)) emit ProcessOver();
}

// The window has no parent and deletes itself on closing, so the caller must not use the pointer
// after that. It is returned without being shown; Menu shows it, or the caller does.
frmSELFAcntEntry* newSelfEntryForm()
{
    auto* f = new frmSELFAcntEntry;
    f->setAttribute(Qt::WA_DeleteOnClose);
    return f;
}

}  // namespace kd::schemes::sis
