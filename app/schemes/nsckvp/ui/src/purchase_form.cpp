// The purchase form: its controls, the rules of its boxes, and the way its
// Ok and Delete hand the purchase to the purchase core.
#include <nsckvp/purchase_form.h>

#include <nsckvp/auto_gen.h>
#include <nsckvp/joint_holder.h>
#include <nsckvp/nominee_form.h>
#include <nsckvp/range_entry.h>
#include <nsckvp/records.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_agency.h>
#include <masters/account_parts.h>
#include <masters/services.h>
#include <mis/mis_rules.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/text.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kNkpCaption = "NSC/KVP Purchase";
constexpr const char* kNkpInfoTitle = "VELTRA";
// guardianCaption() switches the text of one button between this and kJointHolder, according to
// the certificate type.
constexpr const char* kGuardian = "Guardian";
constexpr const char* kJointHolder = "Joint Holder";

void nkpPlain(const std::string& text) { widgets::MsgBox(text); }

// The NSC terms of the rates file.
ui::Lookup nkpTermLookup()
{
    // Used twice: nkpDesc() gives it to the combo, and prepare() fills the same combo again from
    // gdbRates, where the terms are kept.
    ui::Lookup l;
    l.name = "NSCTerms";
    l.caption = "No.Of Year";
    l.table = "NSC_NoOfYear";
    l.codeField = "NoOfYear";
    l.nameField = "NoOfYearDesc";
    l.codeIndex = "O_NOOFYEAR";
    l.nameIndex = "O_NOOFYEARDESC";
    return l;
}

// The certificate values: the cell holds the value's text itself. Listed
// by value: as text 10000 would come before 500.
void nkpFillValues(widgets::QDBCombo* c)
{
    c->NamesByValue = true;
    ui::Lookup l = ui::codeList(20);
    // With the name field as code, choosing an entry yields the amount's text, which
    // certificateValue() can read, and not the number of a list entry.
    l.codeField = l.nameField;
    ui::fillCombo(c, l);
}

// The description is built on the first call and shared by every later form. The box names in it
// are the keys build() uses, and the column names are those fetch() fills, so a change here has to
// be made there as well.
const ui::FormDesc& nkpDesc()
{
    using ui::EntryKind;
    // -1 stands for nothing chosen. fetch() puts the same number into a new purchase, and
    // subscriberLeft() tests for it.
    const dao::Variant none(-1);
    static const ui::FormDesc d =
        ui::FormDesc()
            .messages(kNkpInfoTitle)
            .section({}, 4, ui::SectionDesc::Shape::Box, "fraNKI")
            .combo("Indv_Sno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients)).none(none).span(2)
            .field({}, {}, "txtIndvPostNm").readOnly().span(2)
            .codeList("NK_Type", "Certificate Name", "QDBCerName", 21).none(none)
            .codeList("NK_AccountType", "Certificate Type", "QDBCerType", 18).none(none)
            .combo({}, "No.Of Year", "qdbNoOfYear", nkpTermLookup())
            .field("NK_Date", "Purchase Date", "txtPDate", EntryKind::Date)
            .field("NK_Amount", "Denomination", "mhrDenominationAmt", EntryKind::Money)
            .shown("NK_MaturityDate", "Maturity Date", "txtMatDate", EntryKind::Date)
            .shown("NK_MaturityAmount", "Maturity Amount", "txtMatAmt", EntryKind::Money)
            .codeList("NK_DepositBy", "Deposited by", "QDBDeposit", 19).none(none)
            .field("NK_Chk_Numb", "Cheque No.", "txtChqNo").label("lblChqNo")
            .field("NK_Chk_Date", "Cheque Date", "mhdChqDate", EntryKind::Date).label("lblChqdate")
            .field("NK_Bank_Name", "Bank Name", "txtBankName").label("lblBankName")
            .combo("Bank_Sno", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside().none(none)
            .combo("Brnc_Sno", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch)).none(none)
            .field("NK_RegNo", "Reg No", "txtRegNo")
            .section({}, 4)
            .field({}, "&Range Entry", "cmdRangeEntry", EntryKind::Button)
            .field({}, "Del &Row", "cmdDeleteRow", EntryKind::Button)
            .field({}, "&Guardian", "cmdGaurdian", EntryKind::Button)
            .field({}, "&Nominee", "cmdNominee", EntryKind::Button)
            .section("Remark (If Any)", 1, ui::SectionDesc::Shape::Box, "Frame2")
            .field("NscKvp_NARRATION", {}, "txtNscKvpNarration");
    return d;
}

// The first text of a column is the key by which fetched rows, range rows and entry() reach the
// cell; the second is the heading. "Reciept No" is therefore spelled the same way wherever the
// cell is read or written.
std::vector<ui::EntryColumn> nkpGridColumns()
{
    using ui::EntryKind;
    std::vector<ui::EntryColumn> cols;
    cols.push_back(ui::EntryColumn::shown("SrNo", "SrNo", EntryKind::Integer, 5));
    ui::EntryColumn number{"Certificate Number", "Certificate No", EntryKind::Text, 16};
    number.maxLength = 11;
    cols.push_back(number);
    ui::EntryColumn book{"Book No", "Book No", EntryKind::Text, 10};
    book.maxLength = 20;
    cols.push_back(book);
    ui::EntryColumn receipt{"Reciept No", "Receipt No", EntryKind::Text, 10};
    receipt.maxLength = 20;
    cols.push_back(receipt);
    ui::EntryColumn value{"Value", "Value", EntryKind::CodeList, 10};
    value.codeList = nkpFillValues;
    // An amount missing from the list may stay in the cell, which is why build() installs a check
    // on the typed text.
    value.keepTyped = true;
    cols.push_back(value);
    return cols;
}

// Null becomes empty text, so callers can trim and compare a cell without testing it first.
std::string nkpText(const dao::Variant& v) { return v.isNull() ? std::string() : v.toString(); }

// A Value cell is an amount above 0, read whole: "1,000" or "500abc" would
// count as only the number they begin with.
bool nkpIsCertificateValue(const std::string& text)
{
    // The text is read twice, whole by parse() and by certificateValue(), which takes the leading
    // number. If parse() reads "1,000" as 1000 and certificateValue() stops at 1, the two differ
    // and the text is refused. Zero, unreadable text and a thrown dao::Error also give false.
    try {
        const std::optional<dao::Currency> amount = dao::Currency::parse(text);
        return amount && *amount > dao::Currency() && certificateValue(text) == *amount;
    } catch (const dao::Error&) {
        return false;
    }
}

// Enter stays in the remark box; everywhere else it moves on.
class RemarkKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the handling of the key, so neither the box nor a filter installed
    // earlier sees it. Both codes are tested because the numeric keypad sends Key_Enter and the
    // main key Key_Return.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, e);
    }
};

}  // namespace

frmNKIPurchase::frmNKIPurchase(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmNKIPurchase");
    // The form deletes itself when closed, so it has to be created with new and a caller can't
    // rely on its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
}

// A nominee form left open for this purchase has no one to hand its rows to.
frmNKIPurchase::~frmNKIPurchase() { letDialogsGo(); }

// The boxes are created from nkpDesc() first, then looked up by name, and only then are the grid
// and the signals added, since connectControls() uses the pointers and the grid's model.
void frmNKIPurchase::build()
{
    QVBoxLayout* top = fields_.build(this, nkpDesc());
    const ui::FormFields& f = fields_;
    qdbSubscriber_ = f.get<widgets::QDBCombo>("qdbSubscriber");
    QDBCerName_ = f.get<widgets::QDBCombo>("QDBCerName");
    QDBCerType_ = f.get<widgets::QDBCombo>("QDBCerType");
    qdbNoOfYear_ = f.get<widgets::QDBCombo>("qdbNoOfYear");
    QDBDeposit_ = f.get<widgets::QDBCombo>("QDBDeposit");
    QDBBranch_ = f.get<widgets::QDBCombo>("QDBBranch");
    qdbBankCode_ = f.get<widgets::QDBCombo>("qdbBankCode");
    txtPDate_ = f.get<widgets::DateBox>("txtPDate");
    txtMatDate_ = f.get<widgets::DateBox>("txtMatDate");
    mhdChqDate_ = f.get<widgets::DateBox>("mhdChqDate");
    mhrDenominationAmt_ = f.get<widgets::RealBox>("mhrDenominationAmt");
    txtMatAmt_ = f.get<widgets::RealBox>("txtMatAmt");
    txtIndvPostNm_ = f.get<QLineEdit>("txtIndvPostNm");
    txtRegNo_ = f.get<QLineEdit>("txtRegNo");
    txtNscKvpNarration_ = f.get<QLineEdit>("txtNscKvpNarration");
    txtBankName_ = f.get<QLineEdit>("txtBankName");
    txtChqNo_ = f.get<QLineEdit>("txtChqNo");
    // A label is found through the name of the box it belongs to, not through its own name.
    lblBankName_ = f.label("txtBankName");
    lblChqNo_ = f.label("txtChqNo");
    lblChqdate_ = f.label("mhdChqDate");
    cmdGaurdian_ = f.get<QPushButton>("cmdGaurdian");
    cmdNominee_ = f.get<QPushButton>("cmdNominee");
    cmdRangeEntry_ = f.get<QPushButton>("cmdRangeEntry");
    cmdDeleteRow_ = f.get<QPushButton>("cmdDeleteRow");
    // These three are filled by the program: the maturity boxes by the maturity calculation and
    // the post name by subscriberReturned().
    txtIndvPostNm_->setReadOnly(true);
    txtMatDate_->setReadOnly(true);
    txtMatAmt_->setReadOnly(true);

    grid_ = new ui::EntryGrid(this);
    grid_->setObjectName("ssdbgCertificateNo");
    grid_->setColumns(nkpGridColumns());
    // rangeEntry() and ValidateData() call commitRow() themselves before they read the grid, so an
    // edit still open in a cell is counted.
    grid_->setStoreOnLeave(false);
    // Certificates are typed into the blank row at the end; its SrNo is its place.
    grid_->entryModel()->setKeepBlankRow(
        [](int row) { return dao::RowValues{{"SrNo", static_cast<std::int32_t>(row + 1)}}; });
    grid_->entryModel()->setRows({});
    const int valueColumn = grid_->entryModel()->columnOf("Value");
    // The check judges the Value column alone and lets a blank pass, because a row may be filled
    // in any order. "500" is accepted, "abc" is refused. The column number is captured by value,
    // as the lambda outlives this method.
    grid_->setCellCheck([valueColumn](int, int column, dao::RowValues& values) {
        const std::string typed = dao::trim(nkpText(values["Value"]));
        if (column != valueColumn || typed.empty() || nkpIsCertificateValue(typed)) return ui::RowVerdict::accept();
        return ui::RowVerdict::refuse("Enter a valid amount in Value.");
    });
    top->insertWidget(2, grid_);
    top->addLayout(buttonRow());

    connectControls();

    ui::installFormBehaviour(this);
    // Qt runs the filter installed last first. Installed after installFormBehaviour(), this one
    // takes Enter before any filter put on the box there could move the focus.
    txtNscKvpNarration_->installEventFilter(new RemarkKeys(this));
}
// Many of these signals also fire when fetch() fills the boxes. The slots that calculate, warn or
// mark a change therefore test loading_, and a new slot here needs the same test.
void frmNKIPurchase::connectControls()
{
    // The subscriber himself is never one of the first (placeholder) rows.
    connect(qdbSubscriber_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = *accept && r.value("Indv_Sno").toLong() > 1; });
    // Picking from the list and leaving the box both end in subscriberLeft(). The second run does
    // nothing, since nomineesOf_ already equals the subscriber.
    connect(qdbSubscriber_, &widgets::QDBCombo::ItemChosen, this, &frmNKIPurchase::subscriberLeft);
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, &frmNKIPurchase::subscriberLeft);
    // The client master gets the combo and a callback, so subscriberReturned() runs when it
    // reports back and not when it opens.
    connect(qdbSubscriber_, &widgets::QDBCombo::NewEntryRequest, this, [this] {
        masters::OpenClientMasterFor(this, qdbSubscriber_, true, [this] { subscriberReturned(); });
    });
    connect(qdbSubscriber_, &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant*) {
        masters::OpenClientMasterFor(this, qdbSubscriber_, false, [this] { subscriberReturned(); });
    });

    connect(QDBCerName_, &QLineEdit::editingFinished, this, &frmNKIPurchase::certNameLeft);
    connect(QDBCerName_, &widgets::QDBCombo::ItemChosen, this, &frmNKIPurchase::certNameLeft);
    connect(QDBCerType_, &QLineEdit::editingFinished, this, &frmNKIPurchase::certTypeLeft);
    // The button's caption follows the type at once, while the age rule waits until the box is
    // left, so passing over other types in the list brings up no message.
    connect(QDBCerType_, &widgets::QDBCombo::codeChanged, this, &frmNKIPurchase::guardianCaption);
    connect(qdbNoOfYear_, &widgets::QDBCombo::codeChanged, this, &frmNKIPurchase::changedByUser);
    connect(qdbNoOfYear_, &QLineEdit::editingFinished, this, &frmNKIPurchase::termLeft);
    // Two things hang on the purchase date: the maturity figures, recalculated here, and the
    // refusal of a date ahead, connected next with its own test of loading_.
    connect(txtPDate_, &widgets::TypedBox::Validate, this, &frmNKIPurchase::purchaseDateLeft);
    masters::RefuseDateAheadLeft(txtPDate_, this, [this] { return loading_; },
                                 data::AccountInfoRefusal(kPurchaseDateAhead, data::AccountFocus::StartDate));
    // Only the maturity amount is written again, as a new denomination leaves the maturity date as
    // it was. A missing purchase date is handed on as a zero date, and no result shows as 0.
    connect(mhrDenominationAmt_, &widgets::TypedBox::Validate, this, [this] {
        if (loading_) return;
        const std::optional<Maturity> m =
            maturityOf(txtPDate_->date().value_or(dao::Date()), static_cast<std::int16_t>(code(QDBCerName_)),
                       static_cast<std::int16_t>(code(qdbNoOfYear_)), mhrDenominationAmt_->currency());
        txtMatAmt_->setCurrency(m ? m->amount : dao::Currency());
    });

    // The helper is given the payment boxes together with two callbacks, so that it can see when
    // the form is loading and can mark the entry as changed.
    instrument_.attach(this,
                       {QDBDeposit_, txtChqNo_, lblChqNo_, mhdChqDate_, lblChqdate_, txtBankName_, qdbBankCode_,
                        txtPDate_},
                       false, [this] { return loading_; }, [this] { changedByUser(); });
    connect(QDBDeposit_, &widgets::QDBCombo::codeChanged, this, &frmNKIPurchase::instrumentCaptions);
    connect(QDBBranch_, &widgets::QDBCombo::NewEntryRequest, this,
            [this] { masters::OpenBranchMasterFor(this, QDBBranch_, true, [this] { changedByUser(); }); });
    connect(QDBBranch_, &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant*) {
        masters::OpenBranchMasterFor(this, QDBBranch_, false, [this] { changedByUser(); });
    });

    connect(cmdRangeEntry_, &QPushButton::clicked, this, &frmNKIPurchase::rangeEntry);
    connect(cmdDeleteRow_, &QPushButton::clicked, this, &frmNKIPurchase::deleteRow);
    connect(cmdGaurdian_, &QPushButton::clicked, this, &frmNKIPurchase::guardianClicked);
    connect(cmdNominee_, &QPushButton::clicked, this, &frmNKIPurchase::nomineeClicked);
    // Covers edits in single cells. Methods that replace or remove whole rows, rangeEntry() and
    // deleteRow(), mark the change themselves.
    connect(grid_->entryModel(), &QAbstractItemModel::dataChanged, this, &frmNKIPurchase::changedByUser);
}


void frmNKIPurchase::Add()
{
    calledFrom_ = 0;
    openAdd(false, true);
    masters::showForm(this, false);
}

void frmNKIPurchase::Menu(std::int32_t inTranSno, std::uint8_t inCalledFrom)
{
    calledFrom_ = inCalledFrom;
    // The purchase is opened before the buttons are touched, so the disabling below has the last
    // word over whatever opening does to them.
    openEdit(inTranSno, true, false);
    // From the nomination view the purchase is shown, not changed.
    if (inCalledFrom == 2)
        for (QPushButton* b : {okButton(), cmdNominee_, cmdGaurdian_}) b->setEnabled(false);
    masters::showForm(this, false);
}

// 0 means a purchase not stored yet. entry() hands this number to the save, and the holder and
// nominee forms get the same one.
std::int32_t frmNKIPurchase::transSno() const { return mode() == ui::kEditMoveAdd ? 0 : currentCode(); }

int frmNKIPurchase::code(const widgets::QDBCombo* combo) const { return masters::ComboCode(combo); }

// Slots may call this freely: while fetch() and shown() fill the form it does nothing, so merely
// opening a purchase does not bring up the question on quitting.
void frmNKIPurchase::changedByUser()
{
    if (!loading_) binder().setChanged(true);
}

void frmNKIPurchase::prepare(Setup& s)
{
    // The shared toolbar is taken only by a form that is not opened for a single purchase, and
    // only if it has none yet.
    if (!onceOnly() && !toolBar()) setToolBar(masters::MainEditToolBar());
    s.caption = kNkpCaption;
    s.what = "The purchase";
    s.db = gdbPos;
    s.table = gdbPos.openRecordset("NscKvpTransaction", dao::RecordsetType::Table);
    s.table.setIndex("O_NKITRANS");
    // A purchase has no name to search by, so name and code both use the transaction number and
    // its index.
    s.codeIndex = s.nameIndex = "O_NKITRANS";
    s.codeField = s.nameField = "Trans_Sno";
    s.filterId = 600;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;
    s.quitText = "Do you want to Quit";
    s.modeInCaption = false;
    s.newEntryAfterOk = true;
    s.newEntryAfterEveryOk = true;
    // canDelete() asks its own question; with this switched on as well the user would be asked
    // twice.
    s.askBeforeDelete = false;
    // A registration number too long is refused, not cut, so its box takes
    // any length; the instrument and the remark boxes keep to their sizes.
    binder().setColumnSizes([](const std::string& column) {
        // Two column names count as the same when neither sorts before the other, by the same
        // order the column names use elsewhere. NK_Bank_Name thus gets 30, while NK_RegNo matches
        // none of the three and gets 0, which sets no limit.
        const dao::ColumnNameLess less;
        for (const auto& [name, size] : {std::pair<const char*, int>{"NK_Chk_Numb", 10},
                                         std::pair<const char*, int>{"NK_Bank_Name", 30},
                                         std::pair<const char*, int>{"NscKvp_NARRATION", 255}})
            if (!less(name, column) && !less(column, name)) return size;
        return 0;
    });
    fields_.bind(binder());
    // The terms live in the rates database and not in gdbPos, where the purchases are. If it isn't
    // open the combo keeps what it has.
    if (gdbRates && gdbRates.isOpen()) termRows_ = ui::fillCombo(qdbNoOfYear_, nkpTermLookup(), gdbRates);
}

// Builds the row shown in the boxes, either from a stored purchase or from the defaults of a new
// one. What has no column in that row, the term and the certificates, is put into its control
// directly.
dao::RowValues frmNKIPurchase::fetch(std::int32_t code, bool add)
{
    // Stays set after this method returns, because the boxes are filled from the row afterwards;
    // shown() clears it.
    loading_ = true;
    // Another purchase is shown: the dialogs opened for the last one hand it nothing.
    letDialogsGo();
    // An empty holders_ or nominees_ means nothing was taken in this form, which is different from
    // a nominee list that was taken and is empty.
    holders_.reset();
    nominees_.reset();
    // The user's consent to a missing registration number holds for one purchase and must not
    // carry over to the next.
    emptyRegNoAccepted_ = false;
    instrument_.setBank(-1);
    txtIndvPostNm_->clear();
    dao::RowValues row;
    std::vector<CertificateEntry> certs;
    int term = -1;
    NkPurchase p;
    if (!add && NkPurchase::find(gdbPos, code, p)) {
        row["Indv_Sno"] = p.indvSno;
        row["NK_Type"] = p.type;
        row["NK_AccountType"] = p.accountType;
        row["NK_Date"] = p.date;
        row["NK_Amount"] = p.amount;
        row["NK_MaturityDate"] = p.maturityDate;
        row["NK_MaturityAmount"] = p.maturityAmount;
        row["NK_DepositBy"] = p.depositBy;
        // Modes above Cash carry an instrument. For a cash purchase the cheque and bank boxes are
        // shown blank, whatever the stored record holds in those fields.
        const bool instrument = p.depositBy > DepositMode::Cash;
        row["NK_Chk_Numb"] = instrument ? p.chkNumb : std::string();
        row["NK_Chk_Date"] = instrument && !p.chkDate.isZero() ? dao::Variant(p.chkDate) : dao::Variant(dao::Null);
        row["NK_Bank_Name"] = instrument ? p.bankName : std::string();
        row["Bank_Sno"] = instrument ? p.bankSno : -1;
        if (instrument) instrument_.setBank(p.bankSno);
        row["Brnc_Sno"] = p.brncSno;
        row["NK_RegNo"] = p.regNo;
        row["NscKvp_NARRATION"] = p.narration;
        // Only an NSC has a term to choose; for the other certificates it stays -1, nothing
        // selected.
        if (p.type == CertName::NSC) term = mis::GetMISTermYrs(p.date, p.year);
        for (const NkCertificate& c : NkCertificate::ofPurchase(gdbPos, code))
            certs.push_back({c.pageNo.value_or(std::string()), c.bookNo, c.rcpt, c.amount});
    } else {
        const dao::Date today = dao::Date::today();
        std::int16_t years = 0;
        row["Indv_Sno"] = -1;
        row["NK_Type"] = CertName::NSC;
        row["NK_AccountType"] = CertType::Single;
        row["NK_Date"] = today;
        row["NK_Amount"] = dao::Currency();
        // Despite its name, the call is used here for the maturity date it returns; the years
        // passed to it are not read afterwards.
        row["NK_MaturityDate"] = data::rules::GetNKIIntRate(today, CertName::NSC, years);
        row["NK_MaturityAmount"] = dao::Currency();
        row["NK_DepositBy"] = DepositMode::Cash;
        row["Bank_Sno"] = -1;
        row["Brnc_Sno"] = schemeAgency(AgentScheme::NSC).branch;
    }
    // The combo has no column of its own, so the row can't fill it. termOnEntry_ gets the same
    // number, so leaving the box untouched does not start termLeft()'s check.
    qdbNoOfYear_->setValue(dao::Variant(term));
    termOnEntry_ = term;
    setCertificateRows(certs);
    // Ties the stored nominees to the subscriber shown, so that merely leaving the subscriber box
    // does not count as choosing another one.
    nomineesOf_ = row["Indv_Sno"].toLong();
    return row;
}

// Brings captions and enabled states in line with the filled boxes; it relies on the row from
// fetch() being in place already.
void frmNKIPurchase::shown()
{
    qdbNoOfYear_->setEnabled(code(QDBCerName_) == CertName::NSC);
    guardianCaption();
    instrument_.modeRule(false);
    instrumentCaptions();
    // Cleared last: guardianCaption() above calls changedByUser(), which would otherwise mark an
    // untouched purchase as changed.
    loading_ = false;
}

// Replaces all rows of the grid. The serial number is taken from the rows gathered so far, so the
// first row gets 0 + 1 = 1.
void frmNKIPurchase::setCertificateRows(const std::vector<CertificateEntry>& rows)
{
    std::vector<dao::RowValues> values;
    for (const CertificateEntry& c : rows) {
        dao::RowValues v;
        v["SrNo"] = static_cast<std::int32_t>(values.size() + 1);
        v["Certificate Number"] = c.number;
        v["Book No"] = c.bookNo;
        v["Reciept No"] = c.receiptNo;
        // The cell holds text. A value of 10000 goes in as "10000", without separators or paise,
        // which is the form the cell check accepts.
        v["Value"] = std::to_string(wholeRupees(c.value));
        values.push_back(std::move(v));
    }
    grid_->entryModel()->setRows(std::move(values));
}

// Collects the whole form into one record, read anew from the controls on each call. Checking and
// saving both use it, so they judge the same boxes.
PurchaseEntry frmNKIPurchase::entry() const
{
    PurchaseEntry e;
    e.transSno = transSno();
    e.certName = static_cast<std::int16_t>(code(QDBCerName_));
    e.certType = static_cast<std::int16_t>(code(QDBCerType_));
    e.cashLimitType = e.certType;
    e.term = static_cast<std::int16_t>(code(qdbNoOfYear_));
    // A blank date is passed on as a zero dao::Date; it is left to validatePurchase() to judge it.
    e.date = txtPDate_->date().value_or(dao::Date());
    e.indvSno = code(qdbSubscriber_);
    e.brncSno = static_cast<std::int16_t>(code(QDBBranch_));
    e.depositBy = static_cast<std::int16_t>(code(QDBDeposit_));
    e.chkNumb = txtChqNo_->text().toStdString();
    e.chkDate = mhdChqDate_->date().value_or(dao::Date());
    e.bankName = dao::trim(txtBankName_->text().toStdString());
    // The form uses -1 for no bank, the record 0.
    e.bankSno = instrument_.bank() > 0 ? instrument_.bank() : 0;
    e.amount = mhrDenominationAmt_->currency();
    e.regNo = txtRegNo_->text().toStdString();
    e.narration = txtNscKvpNarration_->text().toStdString();
    const ui::EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        // Value and number alone decide whether a row counts. The blank row at the end, which has
        // just its SrNo, is skipped, while a row with a number but no value is kept for the checks
        // to see.
        const std::string value = nkpText(m->value(r, "Value"));
        const std::string number = nkpText(m->value(r, "Certificate Number"));
        // A row the user left without anything in it is no certificate.
        if (dao::trim(value).empty() && dao::trim(number).empty()) continue;
        e.certificates.push_back({number, nkpText(m->value(r, "Book No")), nkpText(m->value(r, "Reciept No")),
                                  certificateValue(value)});
    }
    // Passed on as they are: still empty if the user took no holders or nominees in this form.
    e.holders = holders_;
    e.nominees = nominees_;
    e.emptyRegNoAccepted = emptyRegNoAccepted_;
    return e;
}

// ---- certificate details

void frmNKIPurchase::guardianCaption()
{
    // Called from the type box, from certTypeLeft() and from shown(). Any type other than the two
    // joint ones gives the guardian caption, even where guardianClicked() then opens nothing.
    const int type = code(QDBCerType_);
    cmdGaurdian_->setText(type == CertType::JointA || type == CertType::JointB ? kJointHolder : kGuardian);
    changedByUser();
}

// Recalculates maturity date and amount from date, certificate, term and denomination. If one
// can't be found both boxes are cleared, so that no figures of an earlier choice remain.
void frmNKIPurchase::maturityStep()
{
    const std::optional<dao::Date> date = txtPDate_->date();
    const std::optional<Maturity> m =
        date ? maturityOf(*date, static_cast<std::int16_t>(code(QDBCerName_)),
                          static_cast<std::int16_t>(code(qdbNoOfYear_)), mhrDenominationAmt_->currency())
             : std::nullopt;
    txtMatDate_->setDate(m ? std::optional<dao::Date>(m->date) : std::nullopt);
    txtMatAmt_->setCurrency(m ? m->amount : dao::Currency());
    // For a payment by instrument its date follows the purchase date and replaces one typed
    // before. This also happens when it is the certificate name or the term that was left.
    if (code(QDBDeposit_) > DepositMode::Cash) mhdChqDate_->setDate(date);
}

void frmNKIPurchase::certNameLeft()
{
    if (loading_) return;
    // A KVP or an IVP has one term, that of its rate row.
    const bool nsc = code(QDBCerName_) == CertName::NSC;
    if (!nsc) qdbNoOfYear_->setValue(dao::Variant(-1));
    qdbNoOfYear_->setEnabled(nsc);
    // Keeps the remembered term in step with the reset above, so termLeft() does not take it for a
    // choice of the user.
    termOnEntry_ = code(qdbNoOfYear_);
    maturityStep();
}

// Checks the certificate type against the subscriber's age on the purchase date. At 17 a type
// below CertType::Minor is changed to Minor; at 18 Minor is changed to Single. In both cases the
// box is already corrected when false is returned. Without a birth date or a purchase date nothing
// can be judged, and the result is true.
bool frmNKIPurchase::ageRuleKept()
{
    dao::Date dob;
    const std::optional<dao::Date> on = txtPDate_->date();
    if (!masters::ClientBirthDate(code(qdbSubscriber_), dob) || dob.isZero() || !on) return true;
    const int age = data::rules::AgeOnDate(dob, *on);
    const int type = code(QDBCerType_);
    if (age < 18 && type < CertType::Minor) {
        nkpPlain("Only minor case is possible");
        QDBCerType_->setValue(dao::Variant(CertType::Minor));
        return false;
    }
    if (age >= 18 && type == CertType::Minor) {
        nkpPlain("Minor case is not possible");
        QDBCerType_->setValue(dao::Variant(CertType::Single));
        return false;
    }
    return true;
}

void frmNKIPurchase::certTypeLeft()
{
    if (loading_) return;
    dao::Date dob;
    if (!masters::ClientBirthDate(code(qdbSubscriber_), dob)) {
        nkpPlain("Invalid Subscriber");
        return;
    }
    // The result isn't needed: a wrong type has been replaced by then, and guardianCaption() reads
    // the corrected one.
    ageRuleKept();
    guardianCaption();
}

void frmNKIPurchase::termLeft()
{
    if (loading_) return;
    const int term = code(qdbNoOfYear_);
    // An unchanged term is not checked again, so tabbing through the box brings up no message.
    if (term == termOnEntry_) return;
    termOnEntry_ = term;
    const std::optional<dao::Date> date = txtPDate_->date();
    if (!termInForce(date.value_or(dao::Date()), static_cast<std::int16_t>(code(QDBCerName_)),
                     static_cast<std::int16_t>(term))) {
        nkpPlain("Select Proper Year");
        // The refused term is taken out and -1 remembered with it, so choosing the same term again
        // is a change and is checked once more.
        qdbNoOfYear_->setValue(dao::Variant(-1));
        termOnEntry_ = -1;
        return;
    }
    if (date) maturityStep();
}

void frmNKIPurchase::purchaseDateLeft()
{
    // A blank date leaves the maturity figures as they are, whereas maturityStep() would clear
    // them.
    if (loading_ || !txtPDate_->date()) return;
    maturityStep();
}

// ---- subscriber

void frmNKIPurchase::subscriberLeft()
{
    if (loading_) return;
    const int subscriber = code(qdbSubscriber_);
    // The warning needs a changed entry, so passing through the box of a fresh form stays quiet.
    if (subscriber == 0 && changed()) widgets::goUiHelper().InfoBox("Subscriber Name", "Cannot be blank");
    // Nothing chosen, or the same subscriber as before, keeps the nominees. If they were taken for
    // subscriber 12 and the box is left at 15, they are dropped and 15 is remembered.
    if (subscriber == -1 || subscriber == nomineesOf_) return;
    // Nominees taken for another subscriber are not this one's.
    nominees_.reset();
    nomineesOf_ = subscriber;
}

// Runs when the client master reports back. The post name is read again from gdbAgent, since the
// master may have changed it, and subscriberLeft() then handles a new subscriber as if he had been
// chosen in the box.
void frmNKIPurchase::subscriberReturned()
{
    changedByUser();
    const int subscriber = code(qdbSubscriber_);
    txtIndvPostNm_->clear();
    if (subscriber > 0) {
        dao::Recordset rs = gdbAgent.openRecordset("SELECT Indv_PostN FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {subscriber});
        if (!rs.eof()) txtIndvPostNm_->setText(QString::fromStdString(nkpText(rs.value("Indv_PostN"))));
    }
    subscriberLeft();
    qdbSubscriber_->setFocus();
}

// ---- payment

void frmNKIPurchase::instrumentCaptions()
{
    // Cash, or no mode at all, keeps the captions of the last instrument; they are greyed out
    // below.
    switch (code(QDBDeposit_)) {
    case DepositMode::Cheque:
        lblBankName_->setText("Bank Name");
        lblChqNo_->setText("Cheque No");
        lblChqdate_->setText("Cheque Date");
        break;
    case DepositMode::DemandDraft:
        lblBankName_->setText("Bank Name");
        lblChqNo_->setText("DD No.");
        lblChqdate_->setText("DD Date");
        break;
    case DepositMode::PayOrder:
        lblBankName_->setText("Post Office Name");
        lblChqNo_->setText("Pay Order NO.");
        lblChqdate_->setText("Pay Order Date");
        break;
    default:
        break;
    }
    const bool instrument = code(QDBDeposit_) > DepositMode::Cash;
    for (QLabel* l : {lblBankName_, lblChqNo_, lblChqdate_}) l->setEnabled(instrument);
}

// ---- certificates

dao::Currency frmNKIPurchase::distributedAmount() const
{
    // Reads the values with certificateValue(), as entry() does, so the sum agrees with the
    // certificates that are handed to the save.
    dao::Currency sum;
    const ui::EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) sum += certificateValue(nkpText(m->value(r, "Value")));
    return sum;
}

// Numbers the rows by their place: if the second of 1, 2, 3 is removed, 1 and 3 become 1 and 2.
// The rows are copied and set as a whole, with the other cells unchanged.
void frmNKIPurchase::renumber()
{
    ui::EntryGridModel* m = grid_->entryModel();
    std::vector<dao::RowValues> rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        dao::RowValues v = m->rowValues(r);
        v["SrNo"] = r + 1;
        rows.push_back(std::move(v));
    }
    m->setRows(std::move(rows));
}

// Spreads the part of the denomination not yet covered over a run of certificates. With 10,000 as
// denomination and 4,000 in the grid, the dialog is given both numbers; once the grid holds 10,000
// the run is refused.
void frmNKIPurchase::rangeEntry()
{
    // Stores the cell being edited first, or its value would be missing from the sum; a refused
    // cell stops the range entry.
    if (!grid_->commitRow()) return;
    const dao::Currency amount = mhrDenominationAmt_->currency();
    if (amount <= dao::Currency()) {
        nkpPlain("First Give Denomination Amount");
        return;
    }
    const dao::Currency distributed = distributedAmount();
    if (!(distributed < amount)) {
        nkpPlain("Denomination already distributed in certificates");
        return;
    }
    const std::optional<CertificateRun> run = askCertificateRun(amount, distributed, this);
    // No run means the dialog was given up; the grid has not been touched up to here.
    if (!run) return;
    ui::EntryGridModel* m = grid_->entryModel();
    std::vector<dao::RowValues> rows;
    // Rows without a value are dropped; the run follows the rest.
    for (int r = 0; r < m->rowCount(); ++r)
        if (certificateValue(nkpText(m->value(r, "Value"))) > dao::Currency()) rows.push_back(m->rowValues(r));
    for (const CertificateRow& c : runRows(*run, code(QDBDeposit_) == DepositMode::Cheque)) {
        // SrNo is left out on purpose: renumber() below numbers the kept and the new rows
        // together.
        dao::RowValues v;
        v["Certificate Number"] = c.certificateNo;
        v["Book No"] = c.bookNo;
        v["Reciept No"] = std::to_string(c.receiptNo);
        v["Value"] = std::to_string(wholeRupees(c.value));
        rows.push_back(std::move(v));
    }
    m->setRows(std::move(rows));
    renumber();
    changedByUser();
}

void frmNKIPurchase::deleteRow()
{
    const int row = grid_->currentIndex().row();
    // The row is -1 when no cell is current, for instance in an empty grid.
    if (row < 0 || row >= grid_->entryModel()->rowCount()) return;
    grid_->entryModel()->removeRow(row);
    renumber();
    changedByUser();
}

// ---- holders and nominees

void frmNKIPurchase::takeHolders(const HolderEntry& holders)
{
    // Kept in the form until Ok; entry() passes the holders to the save, so giving up the purchase
    // gives them up too.
    holders_ = holders;
    changedByUser();
}

void frmNKIPurchase::takeNominees(const std::vector<NomineeEntry>& nominees)
{
    nominees_ = nominees;
    // Remembers whose nominees these are. Without this, leaving the subscriber box could take them
    // for another subscriber's and drop them.
    nomineesOf_ = code(qdbSubscriber_);
    changedByUser();
}

// Opens the dialog for a guardian or a joint holder. It needs a known subscriber and a type that
// fits his age; if ageRuleKept() has just changed the type, the user has to press the button
// again.
void frmNKIPurchase::guardianClicked()
{
    dao::Date dob;
    if (!masters::ClientBirthDate(code(qdbSubscriber_), dob)) {
        nkpPlain("Invalid Subscriber");
        return;
    }
    if (!ageRuleKept()) return;
    const int type = code(QDBCerType_);
    if (type != CertType::Minor && type != CertType::JointA && type != CertType::JointB) return;
    // A dialog still open from an earlier press is let go: it reports no more.
    letDialogsGo();
    auto* dialog = new frmNKIJoint(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The subscriber and the guardian mode are set before Menu(), which opens the dialog with
    // them.
    dialog->iIndv = code(qdbSubscriber_);
    if (type == CertType::Minor) dialog->setGuardianMode();
    connect(dialog, &frmNKIJoint::ProcessOver, this, &frmNKIPurchase::takeHolders);
    jointHolder_ = dialog;
    // What was taken before the save is shown again, else the stored persons.
    dialog->Menu(transSno(), holders_);
}

void frmNKIPurchase::nomineeClicked()
{
    dao::Date dob;
    if (!masters::ClientBirthDate(code(qdbSubscriber_), dob)) {
        nkpPlain("Invalid Subscriber");
        return;
    }
    if (code(QDBCerType_) == CertType::Minor) {
        nkpPlain("Nomination Not Allowed for minor A/c(s)");
        return;
    }
    letDialogsGo();
    // Created without a parent, unlike the joint holder dialog, so Qt does not delete it along
    // with this form. The destructor closes it through letDialogsGo().
    auto* form = new frmNKINomiModification;
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &frmNKINomiModification::NomineesTaken, this, &frmNKIPurchase::takeNominees);
    nomineeForm_ = form;
    // The purchase may not be stored yet, so certificate, registration number and date are handed
    // over from the boxes, along with the nominees taken so far.
    form->Menu(transSno(), code(qdbSubscriber_), static_cast<std::int16_t>(code(QDBCerName_)),
               dao::trim(txtRegNo_->text().toStdString()), txtPDate_->date().value_or(dao::Date()), nominees_);
}

void frmNKIPurchase::letDialogsGo()
{
    if (jointHolder_) {
        // Disconnected before closing, so that nothing the dialog sends on its way out reaches
        // this form, which may show another purchase by then or be on its way to destruction.
        jointHolder_->disconnect(this);
        jointHolder_->close();
    }
    if (nomineeForm_) {
        nomineeForm_->disconnect(this);
        shell::closeShownForm(nomineeForm_);
    }
}

// ---- Ok and Delete

bool frmNKIPurchase::ValidateData()
{
    // A refused cell has been told of; it stays to be mended.
    if (!grid_->commitRow()) return false;
    // Runs the checks again after a question is answered with Yes. entry() then carries
    // emptyRegNoAccepted_, so the question about the number is settled and the remaining checks
    // get their turn.
    for (;;) {
        const std::optional<Refusal> r = validatePurchase(entry());
        if (!r) return true;
        switch (r->kind) {
        case Refusal::Kind::Question:
            if (widgets::goUiHelper().YesNoBox(r->title, r->text)) {
                emptyRegNoAccepted_ = true;
                // Goes on with the loop, not the switch; a No falls to the break and ends like any
                // other refusal.
                continue;
            }
            break;
        case Refusal::Kind::Information:
            widgets::MsgBox(r->text, widgets::msgbox::OKOnly | widgets::msgbox::Information, kNkpInfoTitle);
            break;
        case Refusal::Kind::Error:
            widgets::MsgBox(r->text, widgets::msgbox::OKOnly | widgets::msgbox::Critical, kNkpInfoTitle);
            break;
        case Refusal::Kind::Plain:
            nkpPlain(r->text);
            break;
        // The user has already been told, so only the focus is set.
        case Refusal::Kind::Shown:
            break;
        }
        if (r->focus == Refusal::Focus::RegNo) txtRegNo_->setFocus();
        if (r->focus == Refusal::Focus::Term) qdbNoOfYear_->setFocus();
        if (r->focus == Refusal::Focus::Date) txtPDate_->setFocus();
        return false;
    }
}

bool frmNKIPurchase::check() { return ValidateData(); }

// The row passed in is not used: the purchase is read from the controls, as it includes
// certificates, holders and nominees that the row doesn't hold.
std::int32_t frmNKIPurchase::store(const dao::RowValues&, bool)
{
    const SaveResult r = savePurchase(gdbPos, entry());
    if (!r.saved) {
        if (!r.refusalShown) widgets::MsgBoxWhenNoTransaction(r.refusal, widgets::msgbox::OKOnly, kNkpCaption);
        // Tells the calling form that nothing was stored; a plain return would pass for a
        // transaction number.
        throw ui::EntryRefused();
    }
    return r.transSno;
}

// The same save for callers outside the Ok path of the entry form: a refusal comes back as false
// and is not thrown.
bool frmNKIPurchase::UpdtNKIPurchase()
{
    const SaveResult r = savePurchase(gdbPos, entry());
    if (!r.saved && !r.refusalShown) widgets::MsgBox(r.refusal, widgets::msgbox::OKOnly, kNkpCaption);
    return r.saved;
}

// What was taken is now stored, so the copies are dropped; otherwise they would go along with the
// next save.
bool frmNKIPurchase::saved()
{
    holders_.reset();
    nominees_.reset();
    return true;
}

bool frmNKIPurchase::canDelete(std::int32_t)
{
    return widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....");
}

bool frmNKIPurchase::deleteEntry(std::int32_t code)
{
    if (deletePurchase(gdbPos, code)) return true;
    // A false from deletePurchase() is taken to mean that the record had gone before this Delete.
    widgets::MsgBox("This purchase is no longer stored: another workstation deleted it.", widgets::msgbox::OKOnly,
                    kNkpCaption);
    return false;
}

// Opens a stored purchase for a view and reports to it once through over. Returns false, without
// calling over, if the purchase is gone, so the view must not wait in that case.
bool openPurchaseFromView(std::int32_t transSno, std::uint8_t calledFrom,
                          std::function<void(std::int16_t nAction, bool modifiedEver)> over)
{
    NkPurchase p;
    if (!NkPurchase::find(gdbPos, transSno, p)) {
        widgets::MsgBox("This purchase is no longer stored: another workstation deleted it.",
                        widgets::msgbox::OKOnly, kNkpCaption);
        return false;
    }
    auto* form = new frmNKIPurchase;
    // Once: the view waits disabled until it hears, so a form that goes
    // without its report (the program closing) still counts as closed.
    auto reported = std::make_shared<bool>(false);
    // The flag is shared by both lambdas and lives on the heap, so it is still valid while the
    // form is being destroyed.
    QObject::connect(form, &ui::EntryForm::ProcessOver, form, [over, reported](int nAction, int, bool modifiedEver) {
        // A normal close is followed by destroyed, as the form deletes itself; this flag keeps the
        // view from hearing of it twice.
        if (*reported) return;
        *reported = true;
        if (over) over(static_cast<std::int16_t>(nAction), modifiedEver);
    });
    // Connected without a receiver object, because the form itself is the one going away.
    QObject::connect(form, &QObject::destroyed, [over, reported] {
        if (*reported) return;
        *reported = true;
        if (over) over(2, false);
    });
    // Comes after both connections, so a report sent while the form opens is not lost.
    form->Menu(transSno, calledFrom);
    return true;
}

}  // namespace kd::schemes::nsckvp
