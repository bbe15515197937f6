#include <rd/adv_cheque_form.h>

#include <rd/account_list_window.h>
#include <rd/records.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <masters/bank_cash.h>

#include <dao/dao.h>
#include <dao/format.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <ui/browseview.h>
#include <ui/entrygrid.h>
#include <ui/namedbutton.h>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kd::schemes::rd {

namespace {

namespace amb = widgets::msgbox;

bool acqBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }
QString acqShowDate(dao::Date d) { return d.isZero() ? QString() : QString::fromStdString(d.toDmy()); }
QString acqShowMoney(dao::Currency c) { return QString::number(c.toDouble(), 'f', 2); }
// Amounts the grids only show: grouped as the amount boxes show them.
QString acqGridMoney(dao::Currency c) { return widgets::RealBox::grouped(c.toDouble(), 2); }

// The account list's pop-up columns: the list's column each one sorts and
// filters by.
std::vector<ui::GridPopupColumn> acqListColumns()
{
    using K = ui::GridColumnKind;
    std::vector<ui::GridPopupColumn> c = {
        {"Subscriber Name", "Name", K::Text, {}}, {"Indv_Sno", "", K::Integer, {}},
        {"Account No.", "AcNo", K::Text, {}},     {"Start Date", "Start", K::Date, {}},
        {"Deno.", "Deno", K::Currency, {}},       {"Mat Date", "Mat", K::Date, {}},
        {"Extn. Yrs.", "Extn", K::Integer, {}},   {"Due Date", "Due", K::Date, {}},
        {"Status", "Status", K::Code, {}},        {"Deno. Count", "Cnt", K::Integer, {}},
        {"ID", "", K::Integer, {}},               {"Brnc_Sno", "", K::Integer, {}},
    };
    c[frmRdAdvChq::cStatus].codes = {{"Not Passed", 0}, {"Normal", 1},  {"Transferred", 2}, {"Matured", 3},
                                     {"Prematured", 4}, {"Expired", 5}, {"Extended", 6}};
    return c;
}

// Every account, its holder's name joined from the agency file (none when
// the holder is gone), by name then number.
ui::AccountWindowDesc acqListDesc()
{
    using K = dao::ColumnKind;
    auto date = [](const dao::Variant& v) {
        return acqBlank(v) ? QString() : acqShowDate(v.toDate().dateOnly());
    };
    auto count = [](const dao::Variant& v) { return QString::number(acqBlank(v) ? 0 : v.toLong()); };
    ui::AccountWindowDesc d = rdAccountWindow({});
    d.listed = ui::AccountsListed::Every;
    // By name: the clients' index of the shown name, each one's accounts by the index on the holder.
    d.readOrder = ui::ReadOrder::HoldersFirst;
    d.columns = {{"IfNull(c.Indv_NmPst, '')", {"Name", "Subscriber Name"}},
                 {"a.Indv_Sno", {"Indv", "Indv_Sno", K::Integer}, true},
                 {"a.Acnt_No", {"AcNo", "Account No."}},
                 {"a.Open_Date", {"Start", "Start Date", K::Date}, false, date},
                 {"a.Deno_Amt", {"Deno", "Deno.", K::Money}, false,
                  [](const dao::Variant& v) { return acqGridMoney(acqBlank(v) ? dao::Currency() : v.toCurrency()); }},
                 {"a.Mat_Date", {"Mat", "Mat Date", K::Date}, false, date},
                 {"a.Extn_Yrs", {"Extn", "Extn. Yrs.", K::Integer}, false, count},
                 {"a.FUP_Date", {"Due", "Due Date", K::Date}, false, date},
                 rdStatusColumn(),
                 {"a.Deno_Cnt", {"Cnt", "Deno. Count", K::Integer}, false, count},
                 {"a.RD_IdNo", {"Id", "ID", K::Integer}, true},
                 {"a.Brnc_Sno", {"Brnc", "Brnc_Sno", K::Integer}, true}};
    d.order = "Name, AcNo";
    return d;
}

// The account's cheques, shown only: each column a column of the cheque
// register (its heading orders the register by it) but the running number.
constexpr int acqBankColumn = 2;
const char* const acqRunningNo = "SNo";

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

std::vector<dao::RowValues> acqChequeRows(const std::vector<RDAdvanceCheque>& cheques)
{
    std::vector<dao::RowValues> rows;
    for (const RDAdvanceCheque& c : cheques) {
        rows.push_back(RDAdvanceCheque::rowMap().toValues(c));
        rows.back()[acqRunningNo] = dao::Variant(static_cast<std::int32_t>(rows.size()));
    }
    return rows;
}

template <class W>
W* acqNamed(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

}  // namespace

frmRdAdvChq::frmRdAdvChq(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRdAdvChq");
    setWindowTitle("RD Advanced Cheques");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    buildList();
    buildPanel();
    lay->addWidget(list_);
    lay->addWidget(panel_);
    panel_->hide();
    ui::installFormBehaviour(this);
    FillAcInfo();
}

frmRdAdvChq::~frmRdAdvChq() = default;

void frmRdAdvChq::buildList()
{
    list_ = new QWidget(this);
    auto* g = new QGridLayout(list_);
    g->addWidget(new QLabel("Subscriber", list_), 0, 0);
    QDBSubscriber_ = acqNamed(new widgets::QDBCombo(list_), "QDBSubscriber");
    ui::fillCombo(QDBSubscriber_, ui::everyRow(ui::lookup(ui::look::Clients)));
    g->addWidget(QDBSubscriber_, 0, 1);
    g->addWidget(new QLabel("Account No.", list_), 0, 2);
    TxtAccNo_ = acqNamed(new QLineEdit(list_), "TxtAccNo");
    g->addWidget(TxtAccNo_, 0, 3);

    accounts_ = ui::makeAccountListModel(acqListDesc(), this);
    ssdbgAcInfo_ = acqNamed(new ui::BrowseGrid(list_), "ssdbgAcInfo");
    ssdbgAcInfo_->setModel(accounts_);
    const std::vector<ui::GridPopupColumn> cols = acqListColumns();
    for (int c : {cIndv, cId, cBrnc}) ssdbgAcInfo_->setColumnHidden(c, true);
    ssdbgAcInfo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ssdbgAcInfo_->setSelectionMode(QAbstractItemView::SingleSelection);
    ssdbgAcInfo_->setToolTip("To order the Column Click on Head");
    ssdbgAcInfo_->installEventFilter(this);
    g->addWidget(ssdbgAcInfo_, 1, 0, 1, 4);

    acPopups_ = new ui::GridPopups(ssdbgAcInfo_, cols, this);
    acPopups_->onSort = [this](int col, Qt::SortOrder o) { sortBy(col, o); };
    acPopups_->onFilter = [this](const ui::GridFilterChoice& c) { columnFilter(c); };
    acPopups_->onRemove = [this] { reset(); };
    acPopups_->setDirectOrdering(true);

    auto* buttons = new QHBoxLayout;
    cmdRefresh_ = ui::NamedButton(list_, "cmdRefresh", "&Reset");
    cmdAscen_ = ui::NamedButton(list_, "cmdAscen", "&Ascending");
    cmdDescen_ = ui::NamedButton(list_, "cmdDescen", "&Descending");
    cmdOk_ = ui::NamedButton(list_, "cmdOk", "&Ok");
    cmdZoom_ = ui::NamedButton(list_, "cmdZoom", "&Zoom");
    CmdCancel_ = ui::NamedButton(list_, "CmdCancel", "&Cancel");
    for (QPushButton* b : {cmdRefresh_, cmdAscen_, cmdDescen_, cmdOk_, cmdZoom_, CmdCancel_}) buttons->addWidget(b);
    g->addLayout(buttons, 2, 0, 1, 4);

    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { reset(); });
    connect(cmdAscen_, &QPushButton::clicked, this, [this] {
        if (ssdbgAcInfo_->currentIndex().isValid()) sortBy(ssdbgAcInfo_->currentIndex().column(), Qt::AscendingOrder);
    });
    connect(cmdDescen_, &QPushButton::clicked, this, [this] {
        if (ssdbgAcInfo_->currentIndex().isValid()) sortBy(ssdbgAcInfo_->currentIndex().column(), Qt::DescendingOrder);
    });
    connect(cmdOk_, &QPushButton::clicked, this, [this] { subscriberChosen(); });
    connect(cmdZoom_, &QPushButton::clicked, this, [this] { ZoomAccount(); });
    connect(CmdCancel_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(QDBSubscriber_, &widgets::QDBCombo::ItemChosen, this, [this] { subscriberChosen(); });
    connect(QDBSubscriber_, &QLineEdit::editingFinished, this, [this] { subscriberChosen(); });
    connect(TxtAccNo_, &QLineEdit::editingFinished, this, [this] { accountLeft(); });
    connect(ssdbgAcInfo_, &QAbstractItemView::doubleClicked, this, [this] { ZoomAccount(); });
}

void frmRdAdvChq::buildPanel()
{
    panel_ = new QWidget(this);
    auto* g = new QGridLayout(panel_);
    SSDBGAdvChq_ = acqNamed(new ui::EntryGrid(panel_), "SSDBGAdvChq");
    SSDBGAdvChq_->setColumns(acqChequeColumns());
    // A heading orders the register's query, not the rows shown.
    SSDBGAdvChq_->setHeadingActs(false);
    SSDBGAdvChq_->setColumnHidden(acqBankColumn, true);
    SSDBGAdvChq_->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGAdvChq_->setSelectionMode(QAbstractItemView::SingleSelection);
    SSDBGAdvChq_->setToolTip("To order the Column Click on Head");
    SSDBGAdvChq_->installEventFilter(this);
    g->addWidget(SSDBGAdvChq_, 0, 0, 1, 4);

    int row = 1;
    auto add = [&](const char* label, QWidget* w) {
        g->addWidget(new QLabel(label, panel_), row, (row % 2) ? 0 : 2);
        g->addWidget(w, row, (row % 2) ? 1 : 3);
        ++row;
    };
    mhdChqRecDate_ = acqNamed(new widgets::DateBox(panel_), "mhdChqRecDate");
    QDBBank_ = acqNamed(new widgets::QDBCombo(panel_), "QDBBank");
    fillBanks();
    // Insert asks the bank master for a new bank, F2 to change the one shown.
    connect(QDBBank_, &widgets::QDBCombo::NewEntryRequest, this, [this] { openBankMaster(true); });
    connect(QDBBank_, &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant*) { openBankMaster(false); });
    MhiNoOfChq_ = acqNamed(new widgets::IntBox(panel_), "MhiNoOfChq");
    CmbAmntOfChq_ = acqNamed(new QComboBox(panel_), "CmbAmntOfChq");
    MhiChqNoFrom_ = acqNamed(new widgets::IntBox(panel_), "MhiChqNoFrom");
    MhiChqNoTo_ = acqNamed(new widgets::IntBox(panel_), "MhiChqNoTo");
    MhiChqNoTo_->setReadOnly(true);
    mhdPerFromDate_ = acqNamed(new widgets::DateBox(panel_), "mhdPerFromDate");
    mhdPertoDate_ = acqNamed(new widgets::DateBox(panel_), "mhdPertoDate");
    mhdtOfFrstChq_ = acqNamed(new widgets::DateBox(panel_), "mhdtOfFrstChq");
    chkDeposit_ = acqNamed(new QCheckBox("Yes/No", panel_), "chkDeposit");
    chkDeposit_->setEnabled(false);
    chkReturn_ = acqNamed(new QCheckBox("Yes/No", panel_), "chkReturn");
    MhdReturnDate_ = acqNamed(new widgets::DateBox(panel_), "MhdReturnDate");
    add("Date On Which Cheques received", mhdChqRecDate_);
    add("Name Of The Bank", QDBBank_);
    add("No.Of Cheques", MhiNoOfChq_);
    add("Amount Per Cheque", CmbAmntOfChq_);
    add("Cheque No.(s) From", MhiChqNoFrom_);
    add("To", MhiChqNoTo_);
    add("Adv. Cheque Period From", mhdPerFromDate_);
    add("To", mhdPertoDate_);
    add("First Cheque       Date", mhdtOfFrstChq_);
    add("Deposit?", chkDeposit_);
    add("Return?", chkReturn_);
    add("Return Date", MhdReturnDate_);

    auto* buttons = new QHBoxLayout;
    cmdBack_ = ui::NamedButton(panel_, "cmdBack", "&Back");
    CmdUpdate_ = ui::NamedButton(panel_, "CmdUpdate", "&Update");
    CmdAddNew_ = ui::NamedButton(panel_, "CmdAddNew", "&Add");
    CmdDel_ = ui::NamedButton(panel_, "CmdDel", "&Delete");
    for (QPushButton* btn : {cmdBack_, CmdUpdate_, CmdAddNew_, CmdDel_}) buttons->addWidget(btn);
    g->addLayout(buttons, row + 1, 0, 1, 4);

    connectPanel();
}

void frmRdAdvChq::connectPanel()
{
    connect(cmdBack_, &QPushButton::clicked, this, [this] { back(); });
    connect(CmdUpdate_, &QPushButton::clicked, this, [this] { update(); });
    connect(CmdAddNew_, &QPushButton::clicked, this, [this] { addNew(); });
    connect(CmdDel_, &QPushButton::clicked, this, [this] { remove(); });
    connect(SSDBGAdvChq_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { loadCheque(); });
    connect(SSDBGAdvChq_, &QAbstractItemView::clicked, this, [this] { loadCheque(); });
    connect(SSDBGAdvChq_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section <= 0) return;  // the running number has nothing to sort by
        chqSort_ = dao::bracketName(SSDBGAdvChq_->entryModel()->column(section).name);
        FillAdvChq();
    });
    connect(MhiNoOfChq_, &QLineEdit::editingFinished, this, [this] { countLeft(); });
    connect(MhiNoOfChq_, &QLineEdit::textChanged, this, [this] { amountChoices(); });
    connect(CmbAmntOfChq_, &QComboBox::currentIndexChanged, this, [this] { periodTo(); });
    connect(mhdPerFromDate_, &QLineEdit::editingFinished, this, [this] { periodFromLeft(); });
    connect(MhiChqNoFrom_, &QLineEdit::textChanged, this, [this] {
        const std::int64_t first = MhiChqNoFrom_->value().value_or(0);
        const std::int64_t n = MhiNoOfChq_->value().value_or(0);
        if (first != 0) MhiChqNoTo_->setValue(first + std::max<std::int64_t>(n, 1) - 1);
    });
    connect(chkReturn_, &QCheckBox::toggled, this, [this](bool on) { MhdReturnDate_->setEnabled(on); });
}

void frmRdAdvChq::fillBanks()
{
    ui::fillCombo(QDBBank_, ui::lookup(ui::look::Banks));
}

void frmRdAdvChq::openBankMaster(bool add)
{
    const dao::Variant shown = QDBBank_->Value();
    if (!add && shown.isNull()) return;
    // The form stays usable while the bank master is open; the bank it
    // reports is listed and chosen.
    auto* m = new masters::frmBankMaster;
    connect(m, &masters::frmBankMaster::ProcessOver, this, [this](int bank) {
        if (bank <= 0) return;
        fillBanks();
        QDBBank_->setValue(dao::Variant(static_cast<std::int32_t>(bank)));
    });
    if (add)
        m->NewBank();
    else
        m->ModifyBank(static_cast<std::int32_t>(shown.toLong()));
}

bool frmRdAdvChq::chequePanelShown() const { return panel_->isVisibleTo(this); }

dao::Date frmRdAdvChq::fieldDate(widgets::DateBox* box) const { return box->date().value_or(dao::Date()); }

bool frmRdAdvChq::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == ssdbgAcInfo_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ZoomAccount();
            return true;
        }
        if (watched == SSDBGAdvChq_ && key == Qt::Key_Delete) {
            remove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the account list ----

void frmRdAdvChq::FillAcInfo()
{
    const ui::AccountWindowDesc d = acqListDesc();
    // A column filter stands alone; in an agency group (the files shared)
    // only the current agency's accounts are listed, whatever the filter.
    ui::BrowseCriteria c = columnCond_ ? ui::accountListCriteria(d, -1, {}) : ui::accountListCriteria(d, subscriber_, account_);
    if (columnCond_) ui::GridNamedCondition(*columnCond_, "acqFilter", c.where, c.params);
    // The order holds for this one fill.
    if (sortColumn_ >= 0 || accounts_->sortColumn() >= 0)
        accounts_->sort(sortColumn_, sortDesc_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    accounts_->setCriteria(std::move(c));
    sortColumn_ = -1;
    sortDesc_ = false;
    const bool any = accounts_->rowCount() > 0;
    ssdbgAcInfo_->setEnabled(any);
    cmdZoom_->setEnabled(any);
    if (any) {
        cmdOk_->setEnabled(false);
        ssdbgAcInfo_->setCurrentCell(0, cName);
    }
}

void frmRdAdvChq::sortBy(int column, Qt::SortOrder order)
{
    const std::vector<ui::GridPopupColumn>& cols = acPopups_->columns();
    if (column < 0 || column >= cAcCols || cols[static_cast<std::size_t>(column)].field.empty()) return;
    sortColumn_ = column;
    sortDesc_ = order == Qt::DescendingOrder;
    setWindowTitle(QString(sortDesc_ ? "RD Advance Cheques View List-Descending Order By "
                                     : "RD Advance Cheques View List-Ascending Order By ") +
                   cols[static_cast<std::size_t>(column)].caption);
    FillAcInfo();
}

void frmRdAdvChq::columnFilter(const ui::GridFilterChoice& choice)
{
    const ui::GridPopupColumn& col = acPopups_->columns()[static_cast<std::size_t>(choice.column)];
    ui::GridCondition cond = ui::GridFilterCondition(col, choice.op, choice.value);
    if (!cond.refusal.empty()) {
        widgets::MsgBox(cond.refusal);
        return;
    }
    setWindowTitle("RD Advance Cheques List-Filter By-" + col.caption);
    columnCond_ = std::move(cond);
    FillAcInfo();
}

void frmRdAdvChq::reset()
{
    QDBSubscriber_->clear();
    TxtAccNo_->clear();
    subscriber_ = -1;
    account_.clear();
    columnCond_.reset();
    sortColumn_ = -1;
    FillAcInfo();
}

void frmRdAdvChq::refillCurrent()
{
    if (chequePanelShown())
        FillAdvChq();
    else
        FillAcInfo();
}

void frmRdAdvChq::subscriberChosen()
{
    const dao::Variant chosen = QDBSubscriber_->Value();
    const std::int32_t sno = chosen.isNull() ? -1 : static_cast<std::int32_t>(chosen.toLong());
    if (sno == subscriber_) return;
    subscriber_ = sno;
    columnCond_.reset();
    refillCurrent();
}

void frmRdAdvChq::accountLeft()
{
    const std::string typed = TxtAccNo_->text().trimmed().toStdString();
    if (typed == account_) return;
    account_ = typed;
    columnCond_.reset();
    refillCurrent();
}

void frmRdAdvChq::cancel()
{
    if (widgets::MsgBox("Do you want to quit ?", amb::YesNo | amb::Question, "Advanced Cheques") == amb::Yes) close();
}

// ---- the cheque panel ----

void frmRdAdvChq::ZoomAccount()
{
    const int row = ssdbgAcInfo_->currentRow();
    if (row < 0 || row >= accounts_->rowCount()) return;
    const std::optional<AdvChqAccount> a =
        LoadAdvChqAccount(kd::gdbPos, static_cast<std::int32_t>(accounts_->key(row).toLong()));
    if (!a) return;
    acct_ = *a;
    acct_.holder = accounts_->text(row, cName).toStdString();
    selectedNo_ = 0;
    mode_ = 0;
    list_->hide();
    panel_->show();
    mhdChqRecDate_->setDate(dao::Date::today());
    mhdPerFromDate_->setDate(acct_.fup);
    mhdtOfFrstChq_->setDate(acct_.fup);
    TxtAccNo_->setText(QString::fromStdString(acct_.acntNo));
    QDBSubscriber_->setText(QString::fromStdString(acct_.holder));
    MhiNoOfChq_->setValue(0);
    MhiChqNoFrom_->setValue(0);
    MhiChqNoTo_->setValue(0);
    chkReturn_->setEnabled(false);
    MhdReturnDate_->setEnabled(false);
    FillAdvChq();
    amountChoices();
    periodTo();
    mhdChqRecDate_->setFocus();
}

void frmRdAdvChq::FillAdvChq()
{
    cheques_ = RDAdvanceCheque::ofAccount(kd::gdbPos, acct_.rdId, chqSort_);
    chqSort_.clear();
    SSDBGAdvChq_->entryModel()->setRows(acqChequeRows(cheques_));
    const int n = static_cast<int>(cheques_.size());
    allowed_ = acct_.instalmentsLeft() - n;
    if (n > 0) {
        mode_ = 2;
        SSDBGAdvChq_->setCurrentCell(n - 1, 1);
        loadCheque();
        CmdAddNew_->setEnabled(true);
    } else {
        mode_ = 1;
        CmdAddNew_->setEnabled(false);
    }
}

void frmRdAdvChq::loadCheque()
{
    const int row = SSDBGAdvChq_->currentRow();
    if (row < 0 || row >= static_cast<int>(cheques_.size())) return;
    const RDAdvanceCheque& c = cheques_[static_cast<std::size_t>(row)];
    // A date never set stays an empty box.
    auto dateOf = [](dao::Date d) { return d.isZero() ? std::optional<dao::Date>() : std::optional<dao::Date>(d); };
    mhdChqRecDate_->setDate(dateOf(c.received));
    QDBBank_->setText(QString::fromStdString(c.bank));
    {
        const QSignalBlocker quietCount(MhiNoOfChq_);
        MhiNoOfChq_->setValue(1);
    }
    {
        const QSignalBlocker quiet(CmbAmntOfChq_);
        CmbAmntOfChq_->clear();
        CmbAmntOfChq_->addItem(acqShowMoney(c.amount), 1);  // the plain amount
        CmbAmntOfChq_->setCurrentIndex(0);
    }
    MhiChqNoFrom_->setValue(c.chqNo);
    MhiChqNoTo_->setValue(c.chqNo);
    mhdPerFromDate_->setDate(dateOf(c.periodFrom));
    mhdPertoDate_->setDate(dateOf(c.periodTo));
    mhdtOfFrstChq_->setDate(dateOf(c.chequeDate));
    chkDeposit_->setChecked(c.deposited);
    chkReturn_->setEnabled(true);
    chkReturn_->setChecked(c.returned);
    MhdReturnDate_->setDate(dateOf(c.returnDate));
    MhdReturnDate_->setEnabled(chkReturn_->isChecked());
    mode_ = 2;
    CmdAddNew_->setEnabled(true);
    selectedNo_ = c.chqNo;
}

void frmRdAdvChq::addNew()
{
    mode_ = 1;
    selectedNo_ = 0;
    QDBBank_->setText(QString());
    MhiNoOfChq_->setValue(0);
    MhiChqNoFrom_->setValue(0);
    MhiChqNoTo_->setValue(0);
    chkDeposit_->setChecked(false);
    if (!cheques_.empty() && !cheques_.back().periodTo.isZero()) {
        const dao::Date next = cheques_.back().periodTo.addDays(1);
        mhdPerFromDate_->setDate(next);
        mhdPertoDate_->setDate(next);
    }
    chkReturn_->setChecked(false);
    chkReturn_->setEnabled(false);
    CmdAddNew_->setEnabled(false);
    amountChoices();
}

void frmRdAdvChq::amountChoices()
{
    if (mode_ == 2) return;  // a loaded cheque keeps its own amount
    const int count = static_cast<int>(MhiNoOfChq_->value().value_or(0));
    const QSignalBlocker quiet(CmbAmntOfChq_);
    CmbAmntOfChq_->clear();
    int k = 1;
    for (const dao::Currency c : AdvChqAmountChoices(acct_, count, allowed_)) CmbAmntOfChq_->addItem(acqShowMoney(c), k++);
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
    mhdPertoDate_->setDate(dao::dateAdd("m", static_cast<double>(k) * count, *from).addDays(-1));
}

void frmRdAdvChq::countLeft()
{
    const std::int64_t n = MhiNoOfChq_->value().value_or(0);
    if (mode_ == 1 && n > allowed_) {
        widgets::MsgBox("No. of Cheques Cannot be more than " + std::to_string(allowed_));
        MhiNoOfChq_->setValue(std::max(allowed_, 0));
        MhiNoOfChq_->setFocus();
        return;
    }
    periodTo();
}

void frmRdAdvChq::periodFromLeft()
{
    const std::optional<dao::Date> from = mhdPerFromDate_->date();
    const dao::Date earliest = dao::dateAdd("m", -1, acct_.fup);
    if (from && *from < earliest) {
        widgets::MsgBox("Period Starting Date can't be Less then " + earliest.toDmy());
        mhdPerFromDate_->setDate(earliest);
        mhdPerFromDate_->setFocus();
    }
    periodTo();
}

void frmRdAdvChq::update()
{
    AdvChqRun run;
    run.bank = QDBBank_->text().trimmed().toStdString();
    run.count = static_cast<int>(MhiNoOfChq_->value().value_or(0));
    run.monthsPerCheque = CmbAmntOfChq_->currentIndex() < 0 ? 0 : CmbAmntOfChq_->currentData().toInt();
    run.firstNo = static_cast<std::int32_t>(MhiChqNoFrom_->value().value_or(0));
    run.amount = dao::Currency::fromDouble(CmbAmntOfChq_->currentText().toDouble());
    run.received = fieldDate(mhdChqRecDate_);
    run.periodFrom = fieldDate(mhdPerFromDate_);
    run.firstChequeDate = fieldDate(mhdtOfFrstChq_);
    if (const std::string refusal = AdvChqRunRefusal(run); !refusal.empty()) {
        widgets::MsgBox(refusal);
        QWidget* field = run.bank.empty() ? static_cast<QWidget*>(QDBBank_)
                         : run.count <= 0 ? static_cast<QWidget*>(MhiNoOfChq_)
                         : run.monthsPerCheque <= 0 ? static_cast<QWidget*>(CmbAmntOfChq_)
                                                    : static_cast<QWidget*>(MhiChqNoFrom_);
        field->setFocus();
        return;
    }
    try {
        if (mode_ == 1) {
            const AdvChqRunOutcome out = SaveAdvChqRun(kd::gdbPos, acct_, run);
            for (const std::string& m : out.skipped) widgets::MsgBox(m);
            FillAdvChq();
            QDBBank_->setText(QString());
            MhiNoOfChq_->setValue(0);
            MhiChqNoFrom_->setValue(0);
            MhiChqNoTo_->setValue(0);
            chkDeposit_->setChecked(false);
        } else if (mode_ == 2) {
            if (widgets::MsgBox("Are You Sure You Want To Update?", amb::YesNo, "Update") != amb::Yes) return;
            AdvChqChange c;
            c.received = run.received;
            c.bank = run.bank;
            c.amount = run.amount;
            c.chequeNo = run.firstNo;
            c.periodFrom = run.periodFrom;
            c.periodTo = fieldDate(mhdPertoDate_);
            c.chequeDate = run.firstChequeDate;
            c.returned = chkReturn_->isChecked();
            c.returnDate = fieldDate(MhdReturnDate_);
            if (const std::string refusal = UpdateAdvCheque(kd::gdbPos, acct_.rdId, selectedNo_, c); !refusal.empty()) {
                widgets::MsgBox(refusal);
                return;
            }
            FillAdvChq();
            QDBBank_->setText(QString());
            MhiNoOfChq_->setValue(0);
            MhiChqNoFrom_->setValue(0);
            MhiChqNoTo_->setValue(0);
        }
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(std::string("The cheques could not be saved; nothing was stored.\n") + e.what());
        return;
    }
    CmdAddNew_->setEnabled(true);
    mode_ = 0;
}

void frmRdAdvChq::remove()
{
    const std::int32_t first = static_cast<std::int32_t>(MhiChqNoFrom_->value().value_or(0));
    if (first == 0) {
        widgets::MsgBox("Please select the Cheque to delete");
        return;
    }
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
    QDBBank_->setText(QString());
    MhiNoOfChq_->setValue(0);
    MhiChqNoFrom_->setValue(0);
    MhiChqNoTo_->setValue(0);
    FillAdvChq();
}

void frmRdAdvChq::back()
{
    panel_->hide();
    list_->show();
    QDBSubscriber_->setEnabled(true);
    TxtAccNo_->setEnabled(true);
    QDBSubscriber_->clear();
    TxtAccNo_->clear();
    subscriber_ = -1;
    account_.clear();
    cmdOk_->setEnabled(false);
}

}  // namespace kd::schemes::rd
