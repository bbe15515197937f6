// The advance-cheque window: the kit's account window over every RD account,
// its list ordered and filtered through the pop-ups, and for the account
// chosen its cheques with the entry of a run, a change and a delete.
#include <rd/adv_cheque_form.h>

#include <rd/account_list_window.h>
#include <rd/form_parts.h>
#include <rd/records.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/list_cell_shown.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <masters/account_parts.h>

#include <dao/dao.h>
#include <dao/format.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace kd::schemes::rd {

namespace {

namespace amb = widgets::msgbox;

// Every account, its holder's name joined from the agency file (none when
// the holder is gone), by name then number.
ui::AccountWindowDesc acqListDesc()
{
    using K = dao::ColumnKind;
    const ui::cellshown::Shown count = ui::cellshown::wholeNumber();
    ui::AccountWindowDesc d = rdAccountWindow({});
    d.listed = ui::AccountsListed::Every;
    // By name: the clients' index of the shown name, each one's accounts by the index on the holder.
    d.readOrder = ui::ReadOrder::HoldersFirst;
    // An account whose holder is gone has a null c.Indv_NmPst; IfNull turns it into an empty name,
    // so the row still lists and sorts.
    d.columns = {{"IfNull(c.Indv_NmPst, '')", {"Name", "Subscriber Name"}},
                 {"a.Indv_Sno", {"Indv", "Indv_Sno", K::Integer}, true},
                 {"a.Acnt_No", {"AcNo", "Account No."}},
                 {"a.Open_Date", {"Start", "Start Date", K::Date}, false, ui::listDate},
                 // Grouped as the amount boxes show amounts.
                 {"a.Deno_Amt", {"Deno", "Deno.", K::Money}, false,
                  [](const dao::Variant& v) { return widgets::RealBox::grouped(data::curOf(v).toDouble(), 2); }},
                 {"a.Mat_Date", {"Mat", "Mat Date", K::Date}, false, ui::listDate},
                 {"a.Extn_Yrs", {"Extn", "Extn. Yrs.", K::Integer}, false, count},
                 {"a.FUP_Date", {"Due", "Due Date", K::Date}, false, ui::listDate},
                 rdStatusColumn(),
                 {"a.Deno_Cnt", {"Cnt", "Deno. Count", K::Integer}, false, count},
                 {"a.RD_IdNo", {"Id", "ID", K::Integer}, true},
                 {"a.Brnc_Sno", {"Brnc", "Brnc_Sno", K::Integer}, true}};
    // These are the aliases given to the first and third columns above, so renaming either alias
    // means changing the order here too.
    d.order = "Name, AcNo";
    return d;
}

// The window: the list with its pop-ups and order buttons, an order for one
// fill; the chosen account's cheques with the window's own commands.
ui::AccountWindowDesc acqWindowDesc()
{
    using ui::ButtonPlace;
    using ui::ButtonShown;
    // The object names set here and in acqPanel are how takeControls and connectPanel find the
    // buttons and boxes later. A name changed in one place must be changed in the other.
    ui::AccountWindowDesc d = acqListDesc();
    d.objectName = "frmRdAdvChq";
    d.caption = "RD Advanced Cheques";
    d.subscriberName = "QDBSubscriber";
    d.subscriberLookup = ui::everyRow(ui::lookup(ui::look::Clients));
    d.subscriberPicked = ui::SubscriberPicked::Refills;
    d.accountFilterText = "Account No.";
    d.accountFilterName = "TxtAccNo";
    d.filtersInDetail = ui::FiltersInDetail::BothHidden;
    d.listPopups = ui::ListPopups::SortAndFilter;
    d.headingClick = ui::HeadingClick::SortsAscending;
    d.chosenOrder = ui::ChosenOrder::NextFillOnly;
    d.orderButtons = ui::OrderButtons::ResetAscendingDescending;
    d.ascendingCaption = "RD Advance Cheques View List-Ascending Order By ";
    d.descendingCaption = "RD Advance Cheques View List-Descending Order By ";
    d.filteredCaption = "RD Advance Cheques List-Filter By-";
    d.listTip = "To order the Column Click on Head";
    d.enterInList = ui::EnterInList::Chooses;
    d.zoomPlace = ui::ZoomPlace::AfterOwnButtons;
    d.okText = "&Update";
    d.okName = "CmdUpdate";
    d.okInView = ui::OkInView::DetailOnly;
    // Update keeps the account's cheques in view, for the next run.
    d.afterOk = ui::AfterOk::SameAccount;
    d.cancelName = "CmdCancel";
    d.cancelInView = ui::CancelInView::ListOnly;
    d.quitQuestion = "Do you want to quit ?";
    d.quitDefault = ui::QuitDefault::Yes;
    d.quitTitle = "Advanced Cheques";
    // Their actions are the window's own, connected as it is made.
    d.buttons = {{"&Ok", "cmdOk", ButtonShown::WithList, nullptr},
                 {"&Back", "cmdBack", ButtonShown::WithDetail, nullptr},
                 {"&Add", "CmdAddNew", ButtonShown::WithDetail, nullptr, ButtonPlace::BeforeCancel},
                 {"&Delete", "CmdDel", ButtonShown::WithDetail, nullptr, ButtonPlace::BeforeCancel}};
    return d;
}

// The account's cheques, shown only: each column a column of the cheque
// register (its heading orders the register by it) but the running number.
constexpr int acqBankColumn = 2;
const char* const acqRunningNo = "SNo";

// Positions matter in this list: acqBankColumn is 2, the money format goes to index 4, and the
// heading handler takes index 0 for the running number. A column put in before these shifts all
// three. The names also serve as sort keys, so each one but the running number must be a column of
// the register.
std::vector<ui::EntryColumn> acqChequeColumns()
{
    using K = ui::EntryKind;
    std::vector<ui::EntryColumn> c = {
        ui::EntryColumn::shown(acqRunningNo, "S.No.", K::Integer),
        ui::EntryColumn::shown("Chq_No", "Chq No", K::Integer),
        ui::EntryColumn::shown("Bank_name", "Bank Name", K::Text),
        ui::EntryColumn::shown("DateOfChqRec", "Received On", K::Date),
        ui::EntryColumn::shown("Amnt", "Amount", K::Money),
        ui::EntryColumn::shown("Periodfrom", "Period From", K::Date),
        ui::EntryColumn::shown("PeriodTo", "Period To", K::Date),
        ui::EntryColumn::shown("Due_Date", "Due Date", K::Date),
        ui::EntryColumn::shown("Cheque_Date", "Cheque Date", K::Date),
        ui::EntryColumn::shown("Deposit", "Deposit", K::Tick),
        ui::EntryColumn::shown("Deposit_Date", "Deposit Date", K::Date),
        ui::EntryColumn::shown("Return", "Return", K::Tick),
        ui::EntryColumn::shown("Return_Date", "Return Date", K::Date),
    };
    // Grouped as the amount boxes show amounts.
    c[4].format = "##,##,##,##0.00";
    return c;
}

// Row i of the result is cheques[i]. loadCheque relies on this when it uses the grid's current row
// as an index into cheques_.
std::vector<dao::RowValues> acqChequeRows(const std::vector<RDAdvanceCheque>& cheques)
{
    std::vector<dao::RowValues> rows;
    for (const RDAdvanceCheque& c : cheques) {
        rows.push_back(RDAdvanceCheque::rowMap().toValues(c));
        // The row is already in the vector when its size is read, so numbering starts at 1: the
        // first cheque gets 1, the second 2. The number follows the order shown and is not stored
        // with the cheque.
        rows.back()[acqRunningNo] = dao::Variant(static_cast<std::int32_t>(rows.size()));
    }
    return rows;
}

// A box's date; the zero date when it holds none.
dao::Date acqDateIn(const widgets::DateBox* box) { return box->date().value_or(dao::Date()); }

// The cheque grid and, under it, a run's entry or the cheque picked.
ui::FormDesc acqPanel()
{
    using K = ui::EntryKind;
    // The boxes under the grid are given no record column. loadCheque, addNew and showAccount fill
    // them by hand, and okAccount reads them back.
    return ui::FormDesc()
        .grid("SSDBGAdvChq", acqChequeColumns())
        .section({}, 2)
        .field("", "Date On Which Cheques received", "mhdChqRecDate", K::Date)
        .combo("", "Name Of The Bank", "QDBBank", ui::lookup(ui::look::Banks))
        .field("", "No.Of Cheques", "MhiNoOfChq", K::Integer)
        .list("", "Amount Per Cheque", "CmbAmntOfChq", {})
        .field("", "Cheque No.(s) From", "MhiChqNoFrom", K::Integer)
        .field("", "To", "MhiChqNoTo", K::Integer)
        .derived()
        .field("", "Adv. Cheque Period From", "mhdPerFromDate", K::Date)
        .field("", "To", "mhdPertoDate", K::Date)
        .field("", "First Cheque       Date", "mhdtOfFrstChq", K::Date)
        .field("", "Deposit?", "chkDeposit", K::Tick)
        .captionBeside()
        .readOnly()
        .field("", "Return?", "chkReturn", K::Tick)
        .captionBeside()
        .field("", "Return Date", "MhdReturnDate", K::Date);
}

}  // namespace

// The order of these calls matters: placeAndFill creates the boxes, takeControls stores pointers
// to them, and connectPanel connects signals through those pointers.
frmRdAdvChq::frmRdAdvChq(QWidget* parent) : SchemeAccountWindowOf(acqWindowDesc(), parent)
{
    // Qt deletes the window once it closes, so it has to be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    placeAndFill({fieldSection("panel", acqPanel())});
    takeControls();
    connectPanel();
    ui::installFormBehaviour(this);
}

frmRdAdvChq::~frmRdAdvChq() = default;

void frmRdAdvChq::takeControls()
{
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid()->setSelectionMode(QAbstractItemView::SingleSelection);
    SSDBGAdvChq_ = findChild<ui::EntryGrid*>("SSDBGAdvChq");
    // A heading orders the register's query, not the rows shown.
    SSDBGAdvChq_->setHeadingActs(false);
    SSDBGAdvChq_->setColumnHidden(acqBankColumn, true);
    SSDBGAdvChq_->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGAdvChq_->setSelectionMode(QAbstractItemView::SingleSelection);
    SSDBGAdvChq_->setToolTip("To order the Column Click on Head");
    // Lets eventFilter see the grid's key presses, which is how the Delete key reaches remove.
    SSDBGAdvChq_->installEventFilter(this);
    mhdChqRecDate_ = field<widgets::DateBox>("mhdChqRecDate");
    QDBBank_ = field<widgets::QDBCombo>("QDBBank");
    MhiNoOfChq_ = field<widgets::IntBox>("MhiNoOfChq");
    CmbAmntOfChq_ = field<QComboBox>("CmbAmntOfChq");
    MhiChqNoFrom_ = field<widgets::IntBox>("MhiChqNoFrom");
    MhiChqNoTo_ = field<widgets::IntBox>("MhiChqNoTo");
    mhdPerFromDate_ = field<widgets::DateBox>("mhdPerFromDate");
    mhdPertoDate_ = field<widgets::DateBox>("mhdPertoDate");
    mhdtOfFrstChq_ = field<widgets::DateBox>("mhdtOfFrstChq");
    chkDeposit_ = field<QCheckBox>("chkDeposit");
    chkReturn_ = field<QCheckBox>("chkReturn");
    MhdReturnDate_ = field<widgets::DateBox>("MhdReturnDate");
    for (QCheckBox* c : {chkDeposit_, chkReturn_}) c->setText("Yes/No");
    cmdOk_ = button("cmdOk");
    CmdAddNew_ = button("CmdAddNew");
    // The list's Ok takes the subscriber typed; a list filled with accounts leaves it off.
    cmdOk_->setEnabled(listModel()->rowCount() == 0);
    // A later fill that brings accounts turns Ok off. An empty fill leaves the button as it was,
    // since this handler has no branch that turns it on.
    connect(listModel(), &QAbstractItemModel::modelReset, this, [this] {
        if (listModel()->rowCount() > 0) cmdOk_->setEnabled(false);
    });
}

// Boxes changed from code fire textChanged, currentIndexChanged and toggled just as typing does.
// The methods that fill the panel therefore either block these signals or set the dependent boxes
// afterwards.
void frmRdAdvChq::connectPanel()
{
    connect(cmdOk_, &QPushButton::clicked, this, [this] { subscriberLeft(); });
    connect(button("cmdBack"), &QPushButton::clicked, this, [this] { back(); });
    connect(CmdAddNew_, &QPushButton::clicked, this, [this] { addNew(); });
    connect(button("CmdDel"), &QPushButton::clicked, this, [this] { remove(); });
    // Insert asks the bank master for a new bank, F2 to change the one shown.
    connect(QDBBank_, &widgets::QDBCombo::NewEntryRequest, this,
            [this] { masters::OpenBankMasterFor(this, QDBBank_, true, {}); });
    connect(QDBBank_, &widgets::QDBCombo::EditEntryRequest, this,
            [this](dao::Variant*) { masters::OpenBankMasterFor(this, QDBBank_, false, {}); });
    connect(SSDBGAdvChq_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { loadCheque(); });
    // Clicking the row that is already current does not emit currentChanged, so this second
    // connection is what brings that cheque back after addNew has emptied the boxes. A click on
    // another row loads the same cheque twice, with the same result.
    connect(SSDBGAdvChq_, &QAbstractItemView::clicked, this, [this] { loadCheque(); });
    connect(SSDBGAdvChq_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section <= 0) return;  // the running number has nothing to sort by
        // The sort holds for one fill: FillAdvChq passes chqSort_ to the query and then clears it.
        // The column name is bracketed because Return, for one, may be a reserved word in SQL.
        chqSort_ = dao::bracketName(SSDBGAdvChq_->entryModel()->column(section).name);
        FillAdvChq();
    });
    connect(MhiNoOfChq_, &QLineEdit::editingFinished, this, [this] { countLeft(); });
    // The amounts on offer depend on the count, so they are rebuilt at each change of its text,
    // while the limit is checked only when the box is left.
    connect(MhiNoOfChq_, &QLineEdit::textChanged, this, [this] { amountChoices(); });
    connect(CmbAmntOfChq_, &QComboBox::currentIndexChanged, this, [this] { periodTo(); });
    connect(mhdPerFromDate_, &QLineEdit::editingFinished, this, [this] { periodFromLeft(); });
    connect(MhiChqNoFrom_, &QLineEdit::textChanged, this, [this] {
        const std::int64_t first = MhiChqNoFrom_->value().value_or(0);
        const std::int64_t n = MhiNoOfChq_->value().value_or(0);
        // The last number counts the first one in: from 101 with 5 cheques gives 101 + 5 - 1 =
        // 105. A count of zero or none is taken as one cheque, giving 101. A first number of 0
        // leaves the To box alone, which is why clearRun and showAccount set it to 0 themselves.
        if (first != 0) MhiChqNoTo_->setValue(first + std::max<std::int64_t>(n, 1) - 1);
    });
    connect(chkReturn_, &QCheckBox::toggled, this, [this](bool on) { MhdReturnDate_->setEnabled(on); });
}

bool frmRdAdvChq::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == SSDBGAdvChq_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        remove();
        // Returning true ends the key press here, so the grid does not act on Delete as well.
        return true;
    }
    return SchemeAccountWindowOf::eventFilter(watched, event);
}

// ---- the cheque panel ----

bool frmRdAdvChq::accountShowable(std::int32_t id)
{
    // acct_ is replaced only when the account loads and is not refused; otherwise the earlier
    // account stays in place. An empty refusal text means the account may take cheques.
    // showAccount and the methods after it work from the acct_ set here.
    const std::optional<AdvChqAccount> a = LoadAdvChqAccount(kd::gdbPos, id);
    if (!a) return false;
    // Told at the choice, not after a run has been typed.
    if (const std::string why = AdvChqAccountRefusal(*a); !why.empty()) {
        widgets::MsgBox(why);
        return false;
    }
    acct_ = *a;
    return true;
}

// Sets the panel up for the account in acct_. The boxes first get the defaults of a new run,
// starting from the account's FUP date. FillAdvChq then either loads the last cheque over them or,
// when the account has none, leaves them for the first run.
void frmRdAdvChq::showAccount()
{
    SchemeAccountWindowOf::showAccount();
    const int row = grid()->currentRow();
    // With no current row in the list the holder's name is left empty.
    acct_.holder = row < 0 ? std::string() : listModel()->text(row, cName).toStdString();
    accountFilterBox()->setText(QString::fromStdString(acct_.acntNo));
    selectedNo_ = 0;
    mode_ = 0;
    mhdChqRecDate_->setDate(dao::Date::today());
    mhdPerFromDate_->setDate(acct_.fup);
    mhdtOfFrstChq_->setDate(acct_.fup);
    MhiNoOfChq_->setValue(0);
    MhiChqNoFrom_->setValue(0);
    MhiChqNoTo_->setValue(0);
    chkReturn_->setEnabled(false);
    MhdReturnDate_->setEnabled(false);
    FillAdvChq();
    // This has to follow FillAdvChq, which sets both allowed_ and mode_. Amounts built while the
    // boxes above were being reset could still rest on the previous account's allowed_.
    amountChoices();
    periodTo();
    okButton()->setEnabled(true);
    mhdChqRecDate_->setFocus();
}

// Reads the account's cheques again and sets the panel's mode: 2 when there is a cheque to change,
// 1 when a new run is to be entered. The last cheque in the order read becomes the current one and
// its values fill the boxes, so callers that want them empty must clear them afterwards.
void frmRdAdvChq::FillAdvChq()
{
    cheques_ = RDAdvanceCheque::ofAccount(kd::gdbPos, acct_.rdId, chqSort_);
    chqSort_.clear();
    SSDBGAdvChq_->entryModel()->setRows(acqChequeRows(cheques_));
    const int n = static_cast<int>(cheques_.size());
    // With 12 instalments left and 5 cheques held, 7 more are allowed. The result can go below
    // zero, which countLeft allows for.
    allowed_ = acct_.instalmentsLeft() - n;
    if (n > 0) {
        // The mode is set before the cell is picked, because picking it can already run loadCheque
        // through currentChanged.
        mode_ = 2;
        SSDBGAdvChq_->setCurrentCell(n - 1, 1);
        loadCheque();
        CmdAddNew_->setEnabled(true);
    } else {
        mode_ = 1;
        // Without cheques the panel is already in new-run mode, so Add has nothing to switch to.
        CmdAddNew_->setEnabled(false);
    }
}

void frmRdAdvChq::loadCheque()
{
    const int row = SSDBGAdvChq_->currentRow();
    // A signal can arrive while the grid has no current row, for instance as its rows are
    // replaced; the boxes then stay as they are.
    if (row < 0 || row >= static_cast<int>(cheques_.size())) return;
    const RDAdvanceCheque& c = cheques_[static_cast<std::size_t>(row)];
    // A date never set (the zero date) shows as an empty box.
    mhdChqRecDate_->setDate(c.received);
    QDBBank_->setText(QString::fromStdString(c.bank));
    {
        // Unblocked, setting the count would run amountChoices, which in mode 1 would fill the
        // list with amounts for a new run.
        const QSignalBlocker quietCount(MhiNoOfChq_);
        MhiNoOfChq_->setValue(1);
    }
    {
        // Blocking the list keeps periodTo from running while it is refilled, so the period shown
        // comes from the cheque itself.
        const QSignalBlocker quiet(CmbAmntOfChq_);
        CmbAmntOfChq_->clear();
        // The item's data is the months per cheque that okAccount reads; 1 keeps that figure above
        // zero for a loaded cheque.
        CmbAmntOfChq_->addItem(rdPlainMoney(c.amount), 1);  // the plain amount
        CmbAmntOfChq_->setCurrentIndex(0);
    }
    MhiChqNoFrom_->setValue(c.chqNo);
    MhiChqNoTo_->setValue(c.chqNo);
    mhdPerFromDate_->setDate(c.periodFrom);
    mhdPertoDate_->setDate(c.periodTo);
    mhdtOfFrstChq_->setDate(c.chequeDate);
    chkDeposit_->setChecked(c.deposited);
    chkReturn_->setEnabled(true);
    chkReturn_->setChecked(c.returned);
    MhdReturnDate_->setDate(c.returnDate);
    // toggled fires only when the tick changes, so the date box is set here for a cheque whose
    // tick equals the one shown before.
    MhdReturnDate_->setEnabled(chkReturn_->isChecked());
    mode_ = 2;
    CmdAddNew_->setEnabled(true);
    // The number as stored is kept apart from the box, so that changeCheque can still find the
    // cheque after a new number has been typed.
    selectedNo_ = c.chqNo;
}

void frmRdAdvChq::addNew()
{
    // The mode must change first: clearing the count below runs amountChoices, which does nothing
    // in mode 2.
    mode_ = 1;
    selectedNo_ = 0;
    clearRun();
    chkDeposit_->setChecked(false);
    if (!cheques_.empty() && !cheques_.back().periodTo.isZero()) {
        // The new run starts the day after the last cheque in the grid ends: a period ending 14
        // June gives 15 June. Both dates get that day, and periodTo moves the second once a count
        // and an amount are chosen.
        const dao::Date next = cheques_.back().periodTo.addDays(1);
        mhdPerFromDate_->setDate(next);
        mhdPertoDate_->setDate(next);
    }
    chkReturn_->setChecked(false);
    chkReturn_->setEnabled(false);
    CmdAddNew_->setEnabled(false);
    // If the count was already 0, clearRun changed no text and fired no signal, so the amounts are
    // rebuilt here.
    amountChoices();
}

// Offers the amounts for the count typed. Each item carries its place in the list, starting at 1,
// as its data, and periodTo reads that as months per cheque: the third amount stands for three
// months. The order AdvChqAmountChoices returns is therefore part of the meaning.
void frmRdAdvChq::amountChoices()
{
    if (mode_ == 2) return;  // a loaded cheque keeps its own amount
    const int count = static_cast<int>(MhiNoOfChq_->value().value_or(0));
    const QSignalBlocker quiet(CmbAmntOfChq_);
    CmbAmntOfChq_->clear();
    int k = 1;
    for (const dao::Currency c : AdvChqAmountChoices(acct_, count, allowed_)) CmbAmntOfChq_->addItem(rdPlainMoney(c), k++);
    // Adding to an empty list selects its first item by itself, so -1 is set to make the user
    // choose an amount once there is a count. Signals are blocked here, so periodTo does not run.
    CmbAmntOfChq_->setCurrentIndex(count <= 0 ? 0 : -1);
}

void frmRdAdvChq::periodTo()
{
    if (acct_.deno <= dao::Currency()) return;
    const std::optional<dao::Date> from = mhdPerFromDate_->date();
    if (!from) return;
    const int count = static_cast<int>(MhiNoOfChq_->value().value_or(0));
    const int k = CmbAmntOfChq_->currentIndex() < 0 ? 0 : CmbAmntOfChq_->currentData().toInt();
    if (count <= 0 || k <= 0) return;
    // Three cheques of two months each from 10 April cover six months: 10 October less one day, so
    // the period ends on 9 October.
    mhdPertoDate_->setDate(dao::dateAdd("m", static_cast<double>(k) * count, *from).addDays(-1));
}

void frmRdAdvChq::countLeft()
{
    const std::int64_t n = MhiNoOfChq_->value().value_or(0);
    // Only a new run is held to the limit; a loaded cheque has a count of 1 and is already among
    // those counted.
    if (mode_ == 1 && n > allowed_) {
        widgets::MsgBox("No. of Cheques Cannot be more than " + std::to_string(allowed_));
        // A negative allowance is put back as 0. Changing the count also rebuilds the amounts with
        // none chosen, so there is no period to work out before the return.
        MhiNoOfChq_->setValue(std::max(allowed_, 0));
        MhiNoOfChq_->setFocus();
        return;
    }
    periodTo();
}

void frmRdAdvChq::periodFromLeft()
{
    const std::optional<dao::Date> from = mhdPerFromDate_->date();
    // The period may start at most one month before the FUP date: for 10 May the earliest start is
    // 10 April. An earlier date is replaced by that one, and an empty box is let through.
    const dao::Date earliest = dao::dateAdd("m", -1, acct_.fup);
    if (from && *from < earliest) {
        widgets::MsgBox("Period Starting Date can't be Less then " + earliest.toDmy());
        mhdPerFromDate_->setDate(earliest);
        mhdPerFromDate_->setFocus();
    }
    periodTo();
}

// Checks the boxes as one run, then stores it by mode: 1 saves a new run, 2 changes the cheque
// picked. The result is true only when one of these went through; in mode 0 nothing is written and
// it returns false.
bool frmRdAdvChq::okAccount()
{
    AdvChqRun run;
    run.bank = QDBBank_->text().trimmed().toStdString();
    run.count = static_cast<int>(MhiNoOfChq_->value().value_or(0));
    run.monthsPerCheque = CmbAmntOfChq_->currentIndex() < 0 ? 0 : CmbAmntOfChq_->currentData().toInt();
    run.firstNo = static_cast<std::int32_t>(MhiChqNoFrom_->value().value_or(0));
    run.amount = dao::Currency::fromDouble(CmbAmntOfChq_->currentText().toDouble());
    run.received = acqDateIn(mhdChqRecDate_);
    run.periodFrom = acqDateIn(mhdPerFromDate_);
    run.firstChequeDate = acqDateIn(mhdtOfFrstChq_);
    if (const std::string refusal = AdvChqRunRefusal(run); !refusal.empty()) {
        widgets::MsgBox(refusal);
        // Focus goes to the first box found wanting, in the order bank, count, amount. When those
        // three are filled, it goes to the first cheque number, whatever the refusal was about.
        QWidget* field = run.bank.empty() ? static_cast<QWidget*>(QDBBank_)
                         : run.count <= 0 ? static_cast<QWidget*>(MhiNoOfChq_)
                         : run.monthsPerCheque <= 0 ? static_cast<QWidget*>(CmbAmntOfChq_)
                                                    : static_cast<QWidget*>(MhiChqNoFrom_);
        field->setFocus();
        return false;
    }
    // Both saves refill the grid, which sets mode_ again, so the mode is copied first. Without the
    // copy, a run just saved in mode 1 would go on into the change branch below.
    const int mode = mode_;
    try {
        // A save fills the cheques again, which picks the last one.
        if (mode == 1 && !saveRun(run)) return false;
        if (mode == 2 && !changeCheque(run)) return false;
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(std::string("The cheques could not be saved; nothing was stored.\n") + e.what());
        return false;
    }
    CmdAddNew_->setEnabled(true);
    // Nothing is pending after a save. Another Update stores nothing until loadCheque, addNew or
    // FillAdvChq sets the mode again.
    mode_ = 0;
    return mode != 0;
}

bool frmRdAdvChq::saveRun(const AdvChqRun& run)
{
    const AdvChqRunOutcome out = SaveAdvChqRun(kd::gdbPos, acct_, run);
    // Messages about skipped cheques are shown one by one, but the save still counts as done.
    for (const std::string& m : out.skipped) widgets::MsgBox(m);
    FillAdvChq();
    // Clearing comes after the fill because FillAdvChq has just put the last cheque's values in
    // these boxes.
    clearRun();
    chkDeposit_->setChecked(false);
    return true;
}

bool frmRdAdvChq::changeCheque(const AdvChqRun& run)
{
    if (widgets::MsgBox("Are You Sure You Want To Update?", amb::YesNo, "Update") != amb::Yes) return false;
    AdvChqChange c;
    c.received = run.received;
    c.bank = run.bank;
    c.amount = run.amount;
    c.chequeNo = run.firstNo;
    c.periodFrom = run.periodFrom;
    // The end of the period is taken from the box as it stands, not worked out from count and
    // months; changing a cheque uses neither of those.
    c.periodTo = acqDateIn(mhdPertoDate_);
    c.chequeDate = run.firstChequeDate;
    c.returned = chkReturn_->isChecked();
    c.returnDate = acqDateIn(MhdReturnDate_);
    // selectedNo_ finds the cheque under its old number, while c.chequeNo carries the number now
    // in the box. With 101 loaded and 105 typed, cheque 101 is the one looked for. A refusal
    // leaves the boxes as typed.
    if (const std::string refusal = UpdateAdvCheque(kd::gdbPos, acct_.rdId, selectedNo_, c); !refusal.empty()) {
        widgets::MsgBox(refusal);
        return false;
    }
    FillAdvChq();
    clearRun();
    return true;
}

// The run's boxes emptied for the next one.
void frmRdAdvChq::clearRun()
{
    QDBBank_->setText(QString());
    MhiNoOfChq_->setValue(0);
    MhiChqNoFrom_->setValue(0);
    MhiChqNoTo_->setValue(0);
}

// Works from the boxes, not from the grid's selection. A loaded cheque has a count of 1 and so
// goes alone, while a first number of 101 with a count of 3 asks for three cheques from 101.
void frmRdAdvChq::remove()
{
    const std::int32_t first = static_cast<std::int32_t>(MhiChqNoFrom_->value().value_or(0));
    if (first == 0) {
        widgets::MsgBox("Please select the Cheque to delete");
        return;
    }
    // An empty or zero count is taken as one cheque.
    const int n = std::max<int>(1, static_cast<int>(MhiNoOfChq_->value().value_or(1)));
    if (widgets::MsgBox("Are You Sure You Want To delete " + std::to_string(n) + " Cheques?", amb::YesNo, "Delete") !=
        amb::Yes)
        return;
    try {
        if (const std::string refusal = DeleteAdvCheques(kd::gdbPos, acct_.rdId, first, n); !refusal.empty()) {
            widgets::MsgBox(refusal);
            return;
        }
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(std::string("The cheques could not be deleted; nothing was changed.\n") +
                                         e.what());
        return;
    }
    // The order is the reverse of the one after a save: the boxes are emptied first, so the last
    // cheque remaining ends up loaded in them. If none remains they stay empty for a new run.
    clearRun();
    FillAdvChq();
}

// Back to the list as it was, both boxes emptied.
void frmRdAdvChq::back()
{
    // acct_, cheques_ and mode_ are not reset in this method; accountShowable and showAccount set
    // them again for the next account chosen.
    forgetAccount();
    switchView(false);
    subscriberBox()->clear();
    accountFilterBox()->clear();
    cmdOk_->setEnabled(false);
}

}  // namespace kd::schemes::rd
