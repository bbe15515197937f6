/*
 * Lists a period's deposits with the commission due and received, records receipts and prints the
 * list. FillCommGrid is the centre: it reads the controls into a CommRequest, rebuilds the
 * window's work table, then reads the row index, the totals and the first page for showList to
 * display. A typed receipt passes a cell check and a row check before commitReceipts stores it.
 * Sorting and the wrong-commission filter keep their state in the window and refill the list.
 * last_ holds the request of the last refresh that succeeded, which the bulk buttons and printouts
 * use.
 */
#include <commission/comm_window.h>
#include <commission/print_hooks.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>
#include <kd/data/work_tables.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/lookups.h>
#include <ui/namedbutton.h>
#include <ui/rptlayout.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace kd::commission {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// List columns.
constexpr const char* kSrNo = "SrNo";
constexpr const char* kScheme = "Scheme";
constexpr const char* kAcnt = "Acnt_No";
constexpr const char* kDepoDate = "Depo_Date";
constexpr const char* kDepoAmt = "Depo_Amt";
constexpr const char* kRate = "Comm_Rate";
constexpr const char* kDue = "Comm_DueAmt";
// Named after the receipt id's field, but the cell holds a yes or no. The id itself is in the
// hidden column kCommId.
constexpr const char* kReceived = "Comm_Idno";
constexpr const char* kRecvDate = "Recv_Date";
constexpr const char* kRecvAmt = "Recv_Amt";
constexpr const char* kSchmNo = "Schm_No";
constexpr const char* kSchmIdno = "Schm_Idno";
constexpr const char* kTranIdno = "Tran_Idno";
constexpr const char* kCommId = "Comm_Id";

// Amounts as their values read, four decimals where they have them.
constexpr const char* kAmountFormat = "0.00##";

// These captions also tell the filter button's state: wrongCommFilter compares the button's text
// with kShowAll to know whether a press sets or clears the filter.
constexpr const char* kShowAll = "Show All";
constexpr const char* kWrongFilter = "Wrong Comm. Filter";

// The printouts: the rows of the last refresh, as listed.
void printSummary(CommissionPrintRequest p, const CommRequest& r)
{
    namespace code = data::rules::SchemeCode;
    // A request without dates is printed with default dates, as happens for a certificate when a
    // date box is empty.
    p.from = r.from.value_or(dao::Date{});
    p.upto = r.upto.value_or(dao::Date{});
    p.list = r;
    // The ticked schemes go to the printout in this order, whatever order they were ticked in.
    const std::pair<bool, int> ticks[] = {{r.nsc, code::NSC}, {r.kvp, code::KVP}, {r.rd, code::RD},
                                          {r.ppf, code::PPF}, {r.fd, code::FD},   {r.mis, code::MIS},
                                          {r.scss, code::SCSS}};
    for (const auto& [ticked, scheme] : ticks)
        if (ticked) p.schemes.push_back(scheme);
    printOrSayNotYet(printHooks().summary, p);
}

std::string rowsText(std::size_t n) { return n == 1 ? std::string("1 row") : std::to_string(n) + " rows"; }

dao::Variant dateCell(const std::optional<dao::Date>& d) { return d ? dao::Variant(*d) : dao::Variant(dao::Null); }

// A date cell may hold a date or typed text, and both are read. A null, a zero date or another
// kind of value gives no date.
std::optional<dao::Date> dateOfCell(const dao::Variant& v)
{
    if (v.isDate() && !v.toDate().isZero()) return v.toDate();
    if (v.isText()) return dao::Date::fromDmy(v.toString());
    return std::nullopt;
}

// A float widened to double shows its binary tail, 0.1 becoming 0.10000000149. Going through
// Currency cuts that tail off the shown rate.
std::string rateText(float rate) { return dao::Currency::fromDouble(static_cast<double>(rate)).toString(); }

// The period's rows: what was due on each deposit and what was received.
std::vector<EntryColumn> commSmryReceiptColumns(bool mayRecord)
{
    // The right to record opens three columns: the tick, the receipt date and the amount. The last
    // four carry the ids that editOf and the cell lock read, so they must stay in the grid though
    // buildReceiptGrid hides them.
    return {
        // A long period lists hundreds of thousands of deposits: seven digits.
        {.name = kSrNo, .caption = "SrNo", .kind = EntryKind::Integer, .width = 7, .readOnly = true},
        {.name = kScheme, .caption = "Scheme", .width = 6, .readOnly = true},
        {.name = kAcnt, .caption = "A/c No", .width = 12, .readOnly = true},
        {.name = kDepoDate, .caption = "Depo. Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = kDepoAmt, .caption = "Depo. Amt.", .kind = EntryKind::Money, .width = 12, .readOnly = true,
         .format = kAmountFormat, .decimals = 4},
        {.name = kRate, .caption = "Comm. Rate", .width = 6, .readOnly = true},
        {.name = kDue, .caption = "Comm. Due Amt.", .kind = EntryKind::Money, .width = 10, .readOnly = true,
         .format = kAmountFormat, .decimals = 4},
        {.name = kReceived, .caption = "Received", .kind = EntryKind::Tick, .width = 6, .readOnly = !mayRecord},
        {.name = kRecvDate, .caption = "Recv. Date", .kind = EntryKind::Date, .width = 10, .readOnly = !mayRecord},
        // Typed as money is, in rupees and paise; a due of four decimals
        // copied by the tick is kept as it is unless typed over.
        {.name = kRecvAmt, .caption = "Recv. Amt.", .kind = EntryKind::Money, .width = 10, .readOnly = !mayRecord,
         .format = kAmountFormat, .decimals = 2},
        EntryColumn::shown(kSchmNo, "Schm_No", EntryKind::Integer),
        EntryColumn::shown(kSchmIdno, "Schm_Idno", EntryKind::Integer),
        EntryColumn::shown(kTranIdno, "Tran_Idno", EntryKind::Integer),
        EntryColumn::shown(kCommId, "Comm_Idno", EntryKind::Integer),
    };
}

}  // namespace

// ---- the wrong-commission filter --------------------------------------------

frmFltrWrongComm::frmFltrWrongComm(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFltrWrongComm");
    setWindowTitle("Wrong Commission Filter");
    // Free-standing, not a child of the main window.
    setWindowFlag(Qt::Window, true);
    // Builds one comparison row and hands its two controls back through the reference parameters,
    // so that the members point at them for ok() to read.
    const auto comparison = [this](const char* combo, const char* amount, QComboBox*& c, widgets::RealBox*& a) {
        c = new QComboBox(this);
        c->setObjectName(combo);
        // Only an entry of the list: nothing typed.
        c->setEditable(false);
        // The blank entry comes first and so is the one shown at the start: a row left alone sets
        // no comparison.
        c->addItem("");
        for (const std::string& op : commOpTexts()) c->addItem(QString::fromStdString(op));
        a = new widgets::RealBox(this);
        a->setObjectName(amount);
        // The amount is compared with due minus received, which is negative when too much came in:
        // 100 due and 120 received make -20.
        a->setAllowNegative(true);
        a->setCurrency({});
        auto* frame = new QGroupBox(this);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(new QLabel("Comm. Due Amt ", frame));
        row->addWidget(new QLabel("-", frame));
        row->addWidget(new QLabel("Comm Recv. Amt ", frame));
        row->addWidget(c);
        row->addWidget(a);
        return frame;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(comparison("cmbSmbl1", "mhrFltrAmt1", cmbSmbl1_, mhrFltrAmt1_));
    layout->addWidget(new QLabel("AND", this));
    layout->addWidget(comparison("cmbSmbl2", "mhrFltrAmt2", cmbSmbl2_, mhrFltrAmt2_));
    chkExtraCommission_ = new QCheckBox("Show Irregular Commission", this);
    chkExtraCommission_->setObjectName("chkExtraCommission");
    chkExtraCommission_->setChecked(true);
    layout->addWidget(chkExtraCommission_);
    QPushButton* okButton = ui::NamedButton(this, "cmdOK", "       &Ok");
    // In a dialog, Enter presses an auto-default button. With that off, Enter in an amount box
    // does not apply a filter half typed.
    okButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    layout->addWidget(okButton);
}

void frmFltrWrongComm::ok()
{
    // The filter is filled before accept(), because accept() emits finished and the window reads
    // the filter in answer to it. Closing the dialog another way leaves filter_ untouched.
    filter_.op1 = commOpOf(cmbSmbl1_->currentText().toStdString());
    filter_.amount1 = mhrFltrAmt1_->currency();
    filter_.op2 = commOpOf(cmbSmbl2_->currentText().toStdString());
    filter_.amount2 = mhrFltrAmt2_->currency();
    filter_.showIrregular = chkExtraCommission_->isChecked();
    accept();
}

// ---- the SAS certificate's options ------------------------------------------

frmPrSASCommCert::frmPrSASCommCert(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrSASCommCert");
    setWindowTitle("SAS Commission Certificate");
    mhiYear_ = new widgets::IntBox(this);
    mhiYear_->setObjectName("mhiYear");
    cboMonth_ = new QComboBox(this);
    cboMonth_->setObjectName("cboMonth");
    cboMonth_->addItems({"January", "February", "March", "April", "May", "June", "July", "August", "September",
                         "October", "November", "December"});
    const dao::Date today = dao::Date::today();
    // The combo counts from 0 and months from 1: March is month 3 at index 2. ok() adds the 1
    // back.
    cboMonth_->setCurrentIndex(today.month() - 1);
    mhiYear_->setValue(today.year());
    chkBrncWise_ = new QCheckBox("Print Branch Wise", this);
    chkBrncWise_->setObjectName("chkBrncWise");
    QPushButton* okButton = ui::NamedButton(this, "cmdOk", "        &Ok");
    QPushButton* cancel = ui::NamedButton(this, "cmdCancel", "       &Cancel");
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Year", this), 0, 0);
    grid->addWidget(mhiYear_, 0, 1);
    grid->addWidget(new QLabel("Month", this), 1, 0);
    grid->addWidget(cboMonth_, 1, 1);
    grid->addWidget(chkBrncWise_, 2, 0, 1, 2);
    grid->addWidget(okButton, 3, 0);
    grid->addWidget(cancel, 3, 1);
}

void frmPrSASCommCert::ok()
{
    const int month = cboMonth_->currentIndex() + 1;
    // An empty year box reads as 0 and is left for sasCertificateProblem to judge along with the
    // month.
    const int year = static_cast<int>(mhiYear_->value().value_or(0));
    if (const std::optional<std::string> p = sasCertificateProblem(month, year)) {
        widgets::MsgBox(*p, widgets::msgbox::OKOnly);
        // The dialog stays open with its values, so the user can correct them.
        return;
    }
    // Copied just after the check has passed. print() takes a year or month of 0 as no certificate
    // asked for.
    year_ = year;
    month_ = month;
    branchWise_ = chkBrncWise_->isChecked();
    accept();
}

void frmPrSASCommCert::Menu(int& iYear, int& bytMonth, bool& bIsBrncWise, QWidget* parent)
{
    frmPrSASCommCert d(parent);
    // Blocks until the dialog closes. The three results are copied out whether it was accepted or
    // not, so the caller has to look at the values themselves.
    d.exec();
    iYear = d.year_;
    bytMonth = d.month_;
    bIsBrncWise = d.branchWise_;
}

// ---- the window ---------------------------------------------------------------

frmCommSmry::frmCommSmry(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmCommSmry");
    setWindowTitle("Commission Maintenance");
    // Closing deletes the window, so a callback that may run later must not hold a bare pointer to
    // it; irregularCommission uses a QPointer for that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Only this window and the printouts it asks for read its rows, on the
    // same handle: a month's copy need not wait on the disk.
    table_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, commWorkDesc(),
                                               data::WorkTableKept::Scratch);
    // The work table is made before the controls, as the grid's callbacks use its name. The
    // pickers are filled last because they need the combos that buildUi makes.
    buildUi();
    fillPickers();
}

frmCommSmry::~frmCommSmry() = default;

const std::string& frmCommSmry::workTable() const { return table_->name(); }

void frmCommSmry::buildUi()
{
    buildFilterControls();
    buildReceiptGrid();
    buildTotalsGrid();
    const auto [calc, buttons] = buildButtons();
    // The controls must exist by now: the layout code places the members that the earlier build
    // steps set, along with the buttons handed over here.
    layOutUi(calc, buttons);
    // Opens with a good run of the period's rows in view; the frame keeps it
    // within the area it is shown in.
    const int taller = ui::rowsInViewHeight(GrdCommSmry_, 15) - GrdCommSmry_->sizeHint().height();
    // Only a shortfall is added: if 15 rows need 400 pixels and the grid's hint is 250, the window
    // opens 150 taller. A hint already tall enough adds nothing and never shrinks the window.
    resize(sizeHint() + QSize(0, std::max(0, taller)));
    // Nothing has been read yet, so this sets up an empty list and its totals row.
    showList();
}

// Whose deposits, of which period and schemes, in which receipt states.
void frmCommSmry::buildFilterControls()
{
    qdbFamily_ = new widgets::QDBCombo(this);
    qdbFamily_->setObjectName("qdbFamily");
    qdbSubscriber_ = new widgets::QDBCombo(this);
    qdbSubscriber_->setObjectName("qdbSubscriber");
    mhdFrom_ = new widgets::DateBox(this);
    mhdFrom_->setObjectName("mhdFrom");
    mhdUpto_ = new widgets::DateBox(this);
    mhdUpto_->setObjectName("mhdUpto");
    // Both ends start at today, a period of one day.
    mhdFrom_->setDate(dao::Date::today());
    mhdUpto_->setDate(dao::Date::today());

    // The name given here is the object name and the caption is what the user sees. The boxes
    // start unticked, so the first request asks for no scheme and no receipt state until the user
    // ticks some.
    const auto box = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        return c;
    };
    chkNSC_ = box("chkNSC", "NSC");
    chkKVP_ = box("chkKVP", "KVP");
    chkRD_ = box("chkRD", "RD");
    chkPPF_ = box("chkPPF", "PPF");
    chkFD_ = box("chkFD", "FD");
    chkMIS_ = box("chkMIS", "MIS");
    chkSCSS_ = box("chkSCSS", "SCSS");
    chkNotRecv_ = box("chkNotRecv", "Not Received");
    chkCorrectRecv_ = box("chkCorrectRecv", "Correct Recd.");
    chkWrongRecv_ = box("chkWrongRecv", "Wrong Recd.");
    chkSASCommCert_ = box("chkSASCommCert", "SAS Commission Certificate");
    connect(chkSASCommCert_, &QCheckBox::toggled, this, [this] { setRptTitle(); });
}

// The rows' grid, where receipts are ticked and typed and stored row by row.
void frmCommSmry::buildReceiptGrid()
{
    GrdCommSmry_ = new ui::EntryGrid(this);
    GrdCommSmry_->setObjectName("GrdCommSmry");
    // The right is looked up once, while the window is built; a right changed later shows in the
    // next window opened.
    GrdCommSmry_->setColumns(commSmryReceiptColumns(shell::rightHeld("frmCommSmry.Receipts")));
    for (const char* hidden : {kSchmNo, kSchmIdno, kTranIdno, kCommId})
        GrdCommSmry_->setColumnHidden(GrdCommSmry_->entryModel()->columnOf(hidden), true);
    // Heading clicks choose the columns Ascending / Descending sort by.
    GrdCommSmry_->setHeadingsChoose(true);
    ui::EntryGridModel* m = GrdCommSmry_->entryModel();
    // Irregular receipts are kept in their own window.
    m->setCellLock([this](int row, int) {
        const dao::Variant id = GrdCommSmry_->entryModel()->value(row, kSchmIdno);
        return !id.isNull() && id.toLong() >= kIrregularIdFrom;
    });
    connect(m, &ui::EntryGridModel::cellEdited, this, [this, m](int row, int column) {
        // Reacts to the tick alone. Typing a date or an amount must not run the defaults, which
        // would overwrite what was typed.
        if (column == m->columnOf(kReceived)) receivedTicked(row);
    });
    GrdCommSmry_->setCellCheck([this, m](int row, int column, dao::RowValues& v) {
        const bool ticked = v[kReceived].toBool();
        const std::string name = m->column(column).name;
        // Just the receipt's date and amount are judged here; other columns pass, the tick
        // included, since the row check sees it later.
        if (name != kRecvDate && name != kRecvAmt) return ui::RowVerdict::accept();
        // A row not received has no receipt to type.
        if (!ticked) {
            // Text typed in a row without a tick is wiped and accepted, not refused, so the user
            // is not held in a cell that has no meaning.
            v[name] = dao::Null;
            return ui::RowVerdict::accept();
        }
        const std::optional<std::string> p = name == kRecvDate ? recvDateProblem(editOf(row).depoDate, v[kRecvDate])
                                                               : recvAmountProblem(v[kRecvAmt]);
        return p ? ui::RowVerdict::refuse(*p) : ui::RowVerdict::accept();
    });
    GrdCommSmry_->setRowCheck([this](int row, dao::RowValues& v) {
        // The key and the deposit come from the grid through editOf. The three values a user can
        // change are taken from v, the row as it is being settled.
        CommReceiptEdit e = editOf(row);
        e.received = v[kReceived].toBool();
        e.recvDate = v[kRecvDate];
        e.recvAmt = v[kRecvAmt];
        if (std::optional<std::string> p = receiptProblem(e)) return ui::RowVerdict::refuse(*p);
        return ui::RowVerdict::accept();
    });
    GrdCommSmry_->setRowStore([this](int row, const dao::RowValues& v) {
        CommReceiptEdit e = editOf(row);
        e.received = v.at(kReceived).toBool();
        e.recvDate = v.at(kRecvDate);
        // One row is stored through the same commitReceipts as the bulk buttons, as a list of one,
        // with the work table's name so that the list can follow the change.
        e.recvAmt = v.at(kRecvAmt);
        // The row check has refused what commitReceipts would.
        if (std::optional<std::string> p = commitReceipts({e}, table_->name(), currentAgencyRules().agntSno))
            throw dao::Error(0, "frmCommSmry", *p);
    });
}

void frmCommSmry::buildTotalsGrid()
{
    grdSmry_ = new ui::EntryGrid(this);
    grdSmry_->setObjectName("grdSmry");
    // Bold before the columns, which are measured in the grid's font.
    QFont bold = grdSmry_->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    grdSmry_->setFont(bold);
    std::vector<EntryColumn> totals;
    // The names must match those that showList fills in, and their order matters to the column
    // groups set below.
    for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
             {"iDeposit", "Deposit Amt."},
             {"iCommission", "Comm. Due Amt."},
             {"iReceived", "Total Received"},
             {"iExcess", "Excess Recd."},
             {"iIrRegular", "Irregular Recd."},
             {"iRegular", "Regular Recd."},
             {"iLess", "Less Recd."},
             {"iNotRecv", "Not Received"},
         }) {
        // Whole on one line at a large agency: the deposits to hundreds of
        // crores, the commission to crores.
        const int width = std::string_view(name) == "iDeposit" ? 17 : 14;
        totals.push_back({.name = name, .caption = caption, .kind = EntryKind::Money, .width = width, .readOnly = true,
                          .format = kAmountFormat, .decimals = 4});
    }
    grdSmry_->setColumns(std::move(totals));
    // A group runs from its first named column to its last. "Commission Received Amount" thus
    // covers iReceived, iExcess, iIrRegular and iRegular, and a column moved in or out of that run
    // changes its group.
    grdSmry_->setColumnGroups({{"Total", "iDeposit", "iCommission"},
                               {"Commission Received Amount", "iReceived", "iRegular"},
                               {"Comm. Due To Claim", "iLess", "iNotRecv"}});
    grdSmry_->setHeadingActs(false);
    grdSmry_->setMaximumHeight(90);
}

// The buttons, wired; the calculate button and the row of the others.
std::pair<QPushButton*, QHBoxLayout*> frmCommSmry::buildButtons()
{
    QPushButton* calc = ui::NamedButton(this, "CmdCommission", "Calculate Commission");
    QPushButton* sel = ui::NamedButton(this, "cmdSelect", "       &Select All");
    QPushButton* desel = ui::NamedButton(this, "cmdDeselect", "        &Deselect All");
    QPushButton* asc = ui::NamedButton(this, "cmdAscen", "        &Ascending");
    QPushButton* desc = ui::NamedButton(this, "cmdDesc", "      &Descending");
    cmdWrngCommFilter_ = ui::NamedButton(this, "cmdWrngCommFilter", kWrongFilter);
    QPushButton* irr = ui::NamedButton(this, "cmdIrRegComm", "Irregular Comm.");
    // Receipts are recorded only with the right to; the list is anyone's.
    for (QPushButton* b : {sel, desel, irr}) b->setEnabled(shell::rightHeld("frmCommSmry.Receipts"));
    // Working the commission out rewrites the list's table.
    calc->setEnabled(shell::rightHeld("frmCommSmry.Calculate"));
    // Print and Define Rpt. are open to a user without either right, as are sorting and the
    // filter.
    QPushButton* prn = ui::NamedButton(this, "cmdPrint", "      &Print");
    QPushButton* def = ui::NamedButton(this, "cmdRptDef", "       &Define Rpt.");
    connect(calc, &QPushButton::clicked, this, [this] {
        // The busy cursor lasts until the slot ends, so it covers the whole rebuild and is taken
        // away on an early return too.
        widgets::BusyCursor busy;
        FillCommGrid();
    });
    connect(sel, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(desel, &QPushButton::clicked, this, [this] { deselectAll(); });
    // The flag is sortList's "descending", hence false for Ascending.
    connect(asc, &QPushButton::clicked, this, [this] { sortList(false); });
    connect(desc, &QPushButton::clicked, this, [this] { sortList(true); });
    connect(cmdWrngCommFilter_, &QPushButton::clicked, this, [this] { wrongCommFilter(); });
    connect(irr, &QPushButton::clicked, this, [this] { irregularCommission(); });
    connect(prn, &QPushButton::clicked, this, [this] { print(); });
    connect(def, &QPushButton::clicked, this, [this] { defineReport(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {sel, desel, asc, desc, cmdWrngCommFilter_, irr, prn, def}) buttons->addWidget(b);
    // The calculate button is handed back apart from the row because layOutUi places it at the
    // top, beside the filters.
    return {calc, buttons};
}

void frmCommSmry::layOutUi(QPushButton* calc, QHBoxLayout* buttons)
{
    auto* people = new QGridLayout;
    people->addWidget(new QLabel("Family", this), 0, 0);
    people->addWidget(qdbFamily_, 0, 1);
    people->addWidget(new QLabel("Subscriber", this), 1, 0);
    people->addWidget(qdbSubscriber_, 1, 1);
    auto* dates = new QGroupBox("Date Range", this);
    auto* dl = new QGridLayout(dates);
    dl->addWidget(new QLabel("From", dates), 0, 0);
    dl->addWidget(mhdFrom_, 0, 1);
    dl->addWidget(new QLabel("Upto", dates), 1, 0);
    dl->addWidget(mhdUpto_, 1, 1);
    auto* schemes = new QGroupBox("Scheme Type", this);
    auto* sl = new QGridLayout(schemes);
    int i = 0;
    for (QCheckBox* c : {chkNSC_, chkKVP_, chkRD_, chkPPF_, chkFD_, chkMIS_, chkSCSS_}) {
        sl->addWidget(c, i / 4, i % 4);
        ++i;
    }
    auto* states = new QGroupBox(this);
    auto* stl = new QVBoxLayout(states);
    for (QCheckBox* c : {chkNotRecv_, chkCorrectRecv_, chkWrongRecv_}) stl->addWidget(c);
    auto* top = new QHBoxLayout;
    top->addLayout(people);
    top->addWidget(dates);
    top->addWidget(schemes);
    top->addWidget(states);
    auto* side = new QVBoxLayout;
    side->addWidget(calc);
    side->addWidget(chkSASCommCert_);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch of 1 gives spare height to the rows' grid, while the totals and buttons keep
    // theirs.
    layout->addWidget(GrdCommSmry_, 1);
    layout->addWidget(grdSmry_);
    layout->addLayout(buttons);
}

void frmCommSmry::fillPickers()
{
    // Without an open agent database the pickers stay empty, and the family picker is not wired to
    // refill the subscribers.
    if (!gdbAgent || !gdbAgent.isOpen()) return;
    ui::fillCombo(qdbFamily_, ui::lookup(ui::look::FamilyNames),
                  [](dao::Recordset& rs) { return rs.value("Fmly_Sno").toLong() > 1; });
    // The filter looks at the family picker each time the list is filled, not once when it is set
    // up, so the refill on a family change needs no new filter.
    ui::fillCombo(qdbSubscriber_, ui::lookup(ui::look::Clients), [this](dao::Recordset& rs) {
        if (rs.value("Indv_Sno").toLong() <= 1) return false;
        // While a family is chosen, its members only.
        const std::int32_t family = qdbFamily_->IsMatched() ? qdbFamily_->Value().toLong() : -1;
        return family < 0 || rs.value("Fmly_Sno").toLong() == family;
    });
    // Read again through the same filter.
    connect(qdbFamily_, &widgets::QDBCombo::codeChanged, this,
            [this] { ui::fillCombo(qdbSubscriber_, ui::lookup(ui::look::Clients)); });
}

CommRequest frmCommSmry::request() const
{
    CommRequest r;
    r.nsc = chkNSC_->isChecked();
    r.kvp = chkKVP_->isChecked();
    r.rd = chkRD_->isChecked();
    r.ppf = chkPPF_->isChecked();
    r.fd = chkFD_->isChecked();
    r.mis = chkMIS_->isChecked();
    r.scss = chkSCSS_->isChecked();
    // The dates may be missing here. FillCommGrid refuses such a request; print() tests for it
    // before a certificate.
    r.from = mhdFrom_->date();
    r.upto = mhdUpto_->date();
    // Text that matches no entry counts as no choice, -1, for the family and the subscriber.
    r.family = qdbFamily_->IsMatched() ? qdbFamily_->Value().toLong() : -1;
    r.subscriber = qdbSubscriber_->IsMatched() ? qdbSubscriber_->Value().toLong() : -1;
    r.states = {chkNotRecv_->isChecked(), chkCorrectRecv_->isChecked(), chkWrongRecv_->isChecked()};
    // The filter and the sort order are not read from controls: wrongCommFilter and sortList keep
    // them in the window, and they hold across refreshes until changed.
    r.wrong = wrong_;
    r.orderBy = order_;
    return r;
}

void frmCommSmry::setRptTitle()
{
    const CommRequest r = request();
    // When the ticked states have no report of their own, the number and title from before stay in
    // use. A report found with an empty title changes the number and keeps the old title.
    if (const std::optional<CommReport> c = commReportOf(chkSASCommCert_->isChecked(), r.states)) {
        report_.number = c->number;
        if (!c->title.empty()) report_.title = c->title;
    }
}

void frmCommSmry::FillCommGrid()
{
    // A row being typed is settled before the list is read again.
    if (!GrdCommSmry_->commitRow()) return;
    const CommRequest r = request();
    if (!r.from || !r.upto) {
        widgets::MsgBox(std::string("Enter both dates of the period (") + (r.from ? "Upto" : "From") + ").",
                        widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    // A reversed period would list nothing and say nothing: the shown list stays.
    if (r.from->dateOnly() > r.upto->dateOnly()) {
        widgets::MsgBox("From date cannot be later than Upto date.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    // Comes after the date checks, so a refused period does not change the report's number or
    // title.
    setRptTitle();
    try {
        // The grid reads its rows as they come into view: the refresh reads
        // which rows, the totals and the first page.
        rebuildCommWork(r, table_->name());
        CommListIndex index = readCommIndex(r, table_->name());
        listed_ = std::move(index.rows);
        list_ = {{}, index.totals};
        // With 30 rows listed, 30 are read now; with more than kPageRows, one page is read and the
        // grid asks for the others.
        const std::size_t first = std::min<std::size_t>(listed_.size(), ui::EntryGridModel::kPageRows);
        // A row that can no longer be read is left out, which makes list_.rows shorter than the
        // page. showList notices that by the size and then reads the page again.
        for (std::optional<CommRow>& row : readCommRows(table_->name(), {listed_.data(), first}))
            if (row) list_.rows.push_back(std::move(*row));
        // Set after the last read has succeeded, so last_ never describes a refresh that failed.
        last_ = r;
    } catch (const dao::Error& e) {
        // The table may be half rebuilt after a failure, so the rows, totals and index are emptied
        // together; the old list would not match the table any more.
        list_ = {};
        listed_.clear();
        widgets::MsgBox(std::string("The commission could not be worked out.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
    showList();
}

void frmCommSmry::closeEvent(QCloseEvent* e)
{
    // A tick or untick not yet stored would go with the window unsaid. A
    // row refused (its message told) keeps the window open on it.
    if (!GrdCommSmry_->commitRow()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void frmCommSmry::showList()
{
    // A month is thousands of rows: each is read and made for the grid as it
    // comes into view, its values put at the end in the order the row keeps them.
    const auto valuesOf = [](const CommRow& r, int srNo) {
        dao::RowValues v;
        const auto put = [&v](const char* name, dao::Variant value) { v.emplace_hint(v.end(), name, std::move(value)); };
        // The names go in alphabetical order, Acnt_No first and Tran_Idno last, so that the hint
        // at the end holds. A new column belongs at its sorted place; elsewhere the hint misses
        // and costs a search.
        put(kAcnt, r.acntNo);
        put(kDue, r.due);
        put(kCommId, r.commIdno);
        put(kReceived, r.received());
        put(kRate, rateText(r.rate));
        put(kDepoAmt, r.depoAmt);
        put(kDepoDate, dateCell(r.depoDate));
        // Without a receipt the amount and date are shown empty, not as 0.00 or a zero date.
        put(kRecvAmt, r.received() ? dao::Variant(r.recvAmt) : dao::Variant(dao::Null));
        put(kRecvDate, r.received() ? dateCell(r.recvDate) : dao::Variant(dao::Null));
        put(kScheme, data::rules::GetSchemeName(static_cast<std::uint8_t>(r.key.scheme)));
        put(kSchmIdno, r.key.schmIdno);
        put(kSchmNo, r.key.scheme);
        put(kSrNo, srNo);
        put(kTranIdno, r.key.tranIdno);
        return v;
    };
    // True when no row of the first page was missing. Were one missing, the positions in
    // list_.rows would no longer match those in listed_, and rows would show under the wrong
    // number.
    const bool wholeFirstPage = list_.rows.size() == std::min<std::size_t>(listed_.size(), ui::EntryGridModel::kPageRows);
    const auto shown = [this, valuesOf, wholeFirstPage](int first, int count) {
        std::vector<dao::RowValues> rows;
        // The last page is cut to the list's end: 50 rows asked from 100 in a list of 120 give 100
        // to 119. A start beyond the end gives no rows.
        const int end = std::min(first + count, static_cast<int>(listed_.size()));
        if (first >= end) return rows;
        // The first page was read with the list; a row gone since shows blank.
        if (wholeFirstPage && end <= static_cast<int>(list_.rows.size())) {
            for (int i = first; i < end; ++i) rows.push_back(valuesOf(list_.rows[static_cast<std::size_t>(i)], i + 1));
            return rows;
        }
        // The answer has one entry for each index passed, empty where the row is gone, so read[i -
        // first] belongs to listed_[i]. SrNo is the place in the list plus one.
        const std::vector<std::optional<CommRow>> read = readCommRows(
            table_->name(), {listed_.data() + first, static_cast<std::size_t>(end - first)});
        for (int i = first; i < end; ++i) {
            const std::optional<CommRow>& r = read[static_cast<std::size_t>(i - first)];
            rows.push_back(r ? valuesOf(*r, i + 1) : dao::RowValues());
        }
        return rows;
    };
    // The grid calls "shown" long after this method has returned, so valuesOf and the flag are
    // captured by value. listed_ and list_ are read through the window at that time, and
    // FillCommGrid has to call showList whenever it replaces them.
    GrdCommSmry_->entryModel()->setPagedRows(static_cast<int>(listed_.size()), shown);
    const CommTotals& t = list_.totals;
    grdSmry_->entryModel()->setRows({dao::RowValues{{"iDeposit", t.iDeposit},
                                                    {"iCommission", t.iCommission},
                                                    {"iReceived", t.iReceived},
                                                    {"iExcess", t.iExcess},
                                                    {"iIrRegular", t.iIrRegular},
                                                    {"iRegular", t.iRegular},
                                                    {"iLess", t.iLess},
                                                    {"iNotRecv", t.iNotRecv}}});
}

CommReceiptEdit frmCommSmry::editOf(int row) const
{
    const ui::EntryGridModel* m = GrdCommSmry_->entryModel();
    CommReceiptEdit e;
    // The three hidden columns together identify the deposit, and commitReceipts and
    // defaultReceipt find the row by them.
    e.key = {m->value(row, kSchmNo).toLong(), m->value(row, kSchmIdno).toLong(), m->value(row, kTranIdno).toLong()};
    e.depoDate = dateOfCell(m->value(row, kDepoDate));
    const dao::Variant amt = m->value(row, kDepoAmt);
    // A null amount, as in a blank row, is taken as zero instead of being converted.
    e.depoAmt = amt.isNull() ? dao::Currency() : amt.toCurrency();
    e.received = m->value(row, kReceived).toBool();
    e.recvDate = m->value(row, kRecvDate);
    e.recvAmt = m->value(row, kRecvAmt);
    return e;
}

void frmCommSmry::receivedTicked(int row)
{
    ui::EntryGridModel* m = GrdCommSmry_->entryModel();
    if (!m->value(row, kReceived).toBool()) {
        // The values are cleared in the grid only; the stored receipt goes when the row is settled
        // and its store runs.
        m->setValue(row, kRecvDate, dao::Null);
        m->setValue(row, kRecvAmt, dao::Null);
        return;
    }
    // The stored receipt again, or the deposit date and the commission due.
    if (const std::optional<CommProposal> d = defaultReceipt(table_->name(), editOf(row).key)) {
        m->setValue(row, kRecvDate, dateCell(d->date));
        m->setValue(row, kRecvAmt, d->amount);
    }
}

void frmCommSmry::selectAll()
{
    // The row being typed is stored first, as the edits are worked out from the table and would
    // miss it.
    if (!GrdCommSmry_->commitRow()) return;
    // What the rows hold now, receipts stored since the refresh included.
    const std::vector<CommReceiptEdit> edits = selectAllEdits(readCommList(last_, table_->name()).rows);
    if (edits.empty()) return;
    if (widgets::MsgBox("Record the commission due as received on its deposit date for " + rowsText(edits.size()) +
                            " without a receipt?",
                        widgets::msgbox::YesNo | widgets::msgbox::Question) != widgets::msgbox::Yes)
        return;
    try {
        // The edits go in as one call. A returned text is a refusal to tell the user; a thrown
        // error is a failed save, told by the handler.
        if (std::optional<std::string> p = commitReceipts(edits, table_->name(), currentAgencyRules().agntSno)) {
            widgets::MsgBox(*p, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
            return;
        }
    } catch (const dao::Error& e) {
        widgets::MsgBox(std::string("The receipts could not be saved; nothing was changed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // The list is read again so that the ticks, receipt columns and totals show what was stored.
    FillCommGrid();
}

void frmCommSmry::deselectAll()
{
    if (!GrdCommSmry_->commitRow()) return;
    // Worked out from the table for the last refreshed request, as in selectAll, and not from the
    // controls as they stand.
    const std::vector<CommReceiptEdit> edits = deselectAllEdits(readCommList(last_, table_->name()).rows);
    if (edits.empty()) return;
    // The second button, No, is the default here, so a bare Enter does not take receipts back;
    // selectAll asks without that guard.
    if (widgets::MsgBox("Take back the receipts of " + rowsText(edits.size()) + " listed? Irregular receipts stay.",
                        widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2) !=
        widgets::msgbox::Yes)
        return;
    try {
        commitReceipts(edits, table_->name(), currentAgencyRules().agntSno);
    } catch (const dao::Error& e) {
        widgets::MsgBox(std::string("The receipts could not be taken back; nothing was changed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    FillCommGrid();
}

void frmCommSmry::sortList(bool descending)
{
    // The list's columns are the work table's fields ("Received" is the receipt's id).
    static const std::vector<std::pair<const char*, const char*>> fields{
        {kScheme, "Scheme"},     {kAcnt, "Acnt_No"},     {kDepoDate, "Depo_Date"},
        {kDepoAmt, "Depo_Amt"},  {kRate, "Comm_Rate"},   {kDue, "Comm_DueAmt"},
        {kReceived, "Comm_Idno"}, {kRecvDate, "Recv_Date"}, {kRecvAmt, "Recv_Amt"}};
    const ui::EntryGridModel* m = GrdCommSmry_->entryModel();
    std::string order;
    // The order chosenColumns gives is the order of importance. Scheme and then Depo. Date,
    // descending, become "Scheme DESC, Depo_Date DESC".
    for (int c : GrdCommSmry_->chosenColumns()) {
        for (const auto& [column, field] : fields) {
            // A column not among the fields, such as SrNo, adds nothing. The order text is made
            // from these fixed names alone.
            if (m->column(c).name != column) continue;
            order += (order.empty() ? "" : ", ") + std::string(field) + (descending ? " DESC" : "");
        }
    }
    // With no usable column chosen, the earlier order stays and the list is not read again.
    if (order.empty()) return;
    order_ = order;
    FillCommGrid();
}

void frmCommSmry::wrongCommFilter()
{
    if (cmdWrngCommFilter_->text() == kShowAll) {
        // A press while the caption is "Show All" takes the filter back to its defaults, closes
        // the dialog if it is still open and lists the rows again.
        wrong_ = {};
        cmdWrngCommFilter_->setText(kWrongFilter);
        if (filterDialog_) filterDialog_->close();
        FillCommGrid();
        return;
    }
    auto* d = new frmFltrWrongComm(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    filterDialog_ = d;
    // The caption changes before the dialog is answered, so a second press closes the dialog and
    // clears the filter instead of opening another one.
    cmdWrngCommFilter_->setText(kShowAll);
    connect(d, &QDialog::finished, this, [this, d](int result) {
        if (result == QDialog::Accepted) {
            // The filter is copied into the window, because the dialog is deleted once closed and
            // later refreshes still need it.
            wrong_ = d->filter();
            FillCommGrid();
            return;
        }
        // Closed without OK: nothing changes, irregular rows still show.
        if (wrong_.op1 == CommOp::None && wrong_.op2 == CommOp::None && wrong_.showIrregular)
            cmdWrngCommFilter_->setText(kWrongFilter);
    });
    // Shown without blocking, so the list can be used while the dialog is open; the answer comes
    // through finished.
    d->show();
}

void frmCommSmry::irregularCommission()
{
    // The other window may outlive this one. The guarded pointer turns null when this window is
    // deleted, and the callback then does nothing.
    QPointer<frmCommSmry> self(this);
    // Its closing lists what it recorded.
    if (!shell::openFormThen("frmExtraCommRecv", {}, [self] {
            if (self) self->FillCommGrid();
        }))
        widgets::MsgBox("The irregular commission window is not yet available.", widgets::msgbox::OKOnly);
}

void frmCommSmry::print()
{
    CommissionPrintRequest p;
    p.workTable = workTable();
    if (chkSASCommCert_->isChecked()) {
        int year = 0, month = 0;
        bool branchWise = false;
        frmPrSASCommCert::Menu(year, month, branchWise, this);
        // A year or month left at 0 means the options were not confirmed, so nothing is refreshed
        // or printed.
        if (year == 0 || month == 0) return;
        // The certificate reads the rows of the choices on screen, not an older refresh.
        const CommRequest r = request();
        // Without both dates FillCommGrid would stop with a message, so it is passed over, and an
        // empty request goes with the certificate in place of last_.
        if (r.from && r.upto) FillCommGrid();
        p.reportId = 1276;
        p.certYear = year;
        p.certMonth = month;
        p.branchWise = branchWise;
        printSummary(p, r.from && r.upto ? last_ : CommRequest{});
        return;
    }
    // Refreshed first, so that the printout follows the choices on screen and not those of an
    // older list. A failed refresh leaves listed_ empty and ends just below.
    FillCommGrid();
    if (listed_.empty()) {
        widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly);
        return;
    }
    // The sort holds until a print.
    order_.clear();
    p.reportId = report_.number;
    p.title = report_.title;
    // A chosen subscriber is named ahead of the family, since the narrower choice decides whose
    // rows are listed.
    if (last_.subscriber > 1) p.person = "Individual : " + qdbSubscriber_->Text().toStdString();
    else if (last_.family > 1) p.person = "Family : " + qdbFamily_->Text().toStdString();
    printSummary(p, last_);
}

void frmCommSmry::defineReport()
{
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // Defines the layout of the report that setRptTitle last chose, so the receipt states ticked
    // at the last refresh decide which one is opened.
    ui::RptLayoutChoice layout{.report = report_.number};
    layout.define(*engine, this);
}

}  // namespace kd::commission
