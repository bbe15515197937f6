/*
 * Lists the commission and incentive on deposits for a period, filtered by scheme, receipt status
 * and branch, and prints the summed lines. A change to one of those choices, or to the print
 * option, calls FillCommSmryGrid, which takes them from request(), rebuilds the window's work
 * table, reads it back into lines_ and lets showLines fill the grid. print() renews lines_ the
 * same way but leaves the grid's rows alone, then copies lines and choices into a report object
 * kept for the window's life. The fill reads the widgets and the work table, so the constructor
 * creates both before it lists for the first time.
 */
#include <commission/branch_wise_form.h>
#include <commission/comm_maintenance.h>
#include <commission/rpt_branch_wise.h>

#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/work_tables.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/lookups.h>
#include <ui/namedbutton.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <quillon/rpt_ids.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <map>

namespace kd::commission {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// These names are the keys shared by setColumns, columnOf and the row values built in showLines. A
// column is found by this text, so all three must go on using the same constant.
constexpr const char* kBwSrNo = "SrNo";
constexpr const char* kBwScheme = "Scheme";
constexpr const char* kBwBranch = "Branch";
constexpr const char* kBwAcnt = "Acnt_No";
constexpr const char* kBwDepoDate = "Depo_Date";
constexpr const char* kBwDepoAmt = "Depo_Amt.";
constexpr const char* kBwComm = "Commission";
constexpr const char* kBwIncv = "Incentive";

// Radio buttons under one parent exclude each other, so the parent decides the set: the four print
// options form one, commission and incentive another.
QRadioButton* bwOption(const char* name, const char* caption, QWidget* parent)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

}  // namespace

frmBrncWiseCommDtl::frmBrncWiseCommDtl(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmBrncWiseCommDtl");
    setWindowTitle("Branch Wise Commission Detail");
    setAttribute(Qt::WA_DeleteOnClose);
    // The table is the window's own, so two of these windows open together do not rebuild each
    // other's rows.
    table_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, commSummaryDesc());
    report_ = std::make_shared<clsPrBrncWiseComm>();
    layout_.report = kRptBranchWiseComm;
    buildUi();
    // The month of the program's date.
    const dao::Date today = dao::Date::today();
    const dao::Date from = dao::Date::fromYmd(today.year(), today.month(), 1);
    // The last day of the month is the first of the next month less one day: for March, 1 April
    // less a day is 31 March. In December this passes month 13 and relies on serial carrying it
    // into January.
    const dao::Date upto = dao::Date::serial(today.year(), today.month() + 1, 1).addDays(-1);
    mhdFrom_->setDate(from);
    mhdUpto_->setDate(upto);
    // Kept so that leaving a date box unchanged does not rebuild the list.
    lastFrom_ = from;
    lastUpto_ = upto;
    if (gdbCommon && gdbCommon.isOpen()) ui::fillCombo(QDBBranch_, ui::lookup(ui::look::BranchMaster));
    // The same -1 that the branch handler and request() use when no branch is matched.
    lastBranch_ = -1;
    FillCommSmryGrid(true);
}

frmBrncWiseCommDtl::~frmBrncWiseCommDtl() = default;

const std::string& frmBrncWiseCommDtl::workTable() const { return table_->name(); }

// layOutUi comes last because it places the branch picker and the grid, which the earlier steps
// create. Creation order is also Qt's default tab order, which Enter follows in keyPressEvent, so
// moving a step changes how the keyboard walks the form.
void frmBrncWiseCommDtl::buildUi()
{
    QGroupBox* printOption = buildPrintOptions();
    QGroupBox* status = buildStatusBoxes();
    QGroupBox* schemes = buildSchemeBoxes();
    QGroupBox* dates = buildDateRange();
    buildBranchPicker();
    QGroupBox* kind = buildKindChoice();
    buildGrid();
    layOutUi({printOption, status, schemes, dates}, kind);
}

// Yearly, quarterly, monthly or detailed; each choice lists again.
QGroupBox* frmBrncWiseCommDtl::buildPrintOptions()
{
    auto* printOption = new QGroupBox("Print Option", this);
    optYly_ = bwOption("optYly", "Yearly", printOption);
    optQtr_ = bwOption("optQtr", "Quarterly", printOption);
    optMnth_ = bwOption("optMnth", "Monthly", printOption);
    optDtl_ = bwOption("optDtl", "Detail", printOption);
    optMnth_->setChecked(true);
    auto* pl = new QVBoxLayout(printOption);
    for (QRadioButton* o : {optYly_, optQtr_, optMnth_, optDtl_}) {
        pl->addWidget(o);
        // clicked comes from the user's act and not from setChecked, and just from the button
        // chosen. With toggled, one change of option would list twice, once for the button
        // released and once for the one pressed.
        connect(o, &QRadioButton::clicked, this, [this] { FillCommSmryGrid(true); });
    }
    return printOption;
}

QGroupBox* frmBrncWiseCommDtl::buildStatusBoxes()
{
    // refillBox makes the boxes children of the window; adding them to the group's layout moves
    // them under the group box.
    chkRecv_ = refillBox("chkRecv", "Received", true);
    chkNotRecv_ = refillBox("chkNotRecv", "Not Received", true);
    auto* status = new QGroupBox("Status", this);
    auto* stl = new QVBoxLayout(status);
    stl->addWidget(chkRecv_);
    stl->addWidget(chkNotRecv_);
    return status;
}

QGroupBox* frmBrncWiseCommDtl::buildSchemeBoxes()
{
    chkSCSS_ = refillBox("chkSCSS", "SCSS", false);
    chkKVP_ = refillBox("chkKVP", "KVP", false);
    chkRD_ = refillBox("chkRD", "RD", true);
    chkPPF_ = refillBox("chkPPF", "PPF", false);
    chkNSC_ = refillBox("chkNSC", "NSC", false);
    chkFD_ = refillBox("chkFD", "FD", false);
    chkMIS_ = refillBox("chkMIS", "MIS", false);
    auto* schemes = new QGroupBox("Select Scheme Name", this);
    auto* sl = new QGridLayout(schemes);
    int i = 0;
    for (QCheckBox* c : {chkSCSS_, chkKVP_, chkRD_, chkPPF_, chkNSC_, chkFD_, chkMIS_}) {
        // Four boxes to a row: NSC, at index 4, opens the second row (4 / 4 = 1, 4 % 4 = 0) and
        // FD, at index 5, stands next to it.
        sl->addWidget(c, i / 4, i % 4);
        ++i;
    }
    return schemes;
}

QGroupBox* frmBrncWiseCommDtl::buildDateRange()
{
    mhdFrom_ = new widgets::DateBox(this);
    mhdFrom_->setObjectName("mhdFrom");
    mhdUpto_ = new widgets::DateBox(this);
    mhdUpto_->setObjectName("mhdUpto");
    // Left with another date: the rows of the new period.
    connect(mhdFrom_, &widgets::DateBox::Validate, this, [this] {
        // The comparison includes the empty state: a box just cleared differs from the date kept,
        // so the fill runs and empties the list.
        if (mhdFrom_->date() == lastFrom_) return;
        lastFrom_ = mhdFrom_->date();
        FillCommSmryGrid(true);
    });
    connect(mhdUpto_, &widgets::DateBox::Validate, this, [this] {
        if (mhdUpto_->date() == lastUpto_) return;
        lastUpto_ = mhdUpto_->date();
        FillCommSmryGrid(true);
    });
    auto* dates = new QGroupBox("Date Range", this);
    auto* dl = new QGridLayout(dates);
    dl->addWidget(new QLabel("From", dates), 0, 0);
    dl->addWidget(mhdFrom_, 0, 1);
    dl->addWidget(new QLabel("Upto", dates), 1, 0);
    dl->addWidget(mhdUpto_, 1, 1);
    return dates;
}

// A branch picked lists again, that branch alone.
void frmBrncWiseCommDtl::buildBranchPicker()
{
    QDBBranch_ = new widgets::QDBCombo(this);
    QDBBranch_->setObjectName("QDBBranch");
    connect(QDBBranch_, &widgets::QDBCombo::codeChanged, this, [this] {
        // Text that matches no branch counts as -1. Typing that passes from one unmatched text to
        // another therefore lists nothing again, while clearing a chosen branch does.
        const std::int32_t b = QDBBranch_->IsMatched() ? QDBBranch_->Value().toLong() : -1;
        if (b == lastBranch_) return;
        lastBranch_ = b;
        FillCommSmryGrid(true);
    });
}

// Commission or incentive.
QGroupBox* frmBrncWiseCommDtl::buildKindChoice()
{
    // Neither option is connected to a refill: the grid shows commission and incentive side by
    // side, and the choice matters when print() reads it.
    auto* kind = new QGroupBox(this);
    optComm_ = bwOption("optComm", "Commission", kind);
    optIncv_ = bwOption("optIncv", "Incentive", kind);
    optComm_->setChecked(true);
    auto* kl = new QVBoxLayout(kind);
    kl->addWidget(optComm_);
    kl->addWidget(optIncv_);
    return kind;
}

void frmBrncWiseCommDtl::buildGrid()
{
    GrdCommSmry_ = new ui::EntryGrid(this);
    GrdCommSmry_->setObjectName("GrdCommSmry");
    // The deposit date column has no date kind because it holds text from branchPeriodLabel, which
    // depends on the period. FillCommSmryGrid changes its caption to suit and hides the account
    // column outside Detail.
    GrdCommSmry_->setColumns({
        {.name = kBwSrNo, .caption = "SrNo", .kind = EntryKind::Integer, .width = 5, .readOnly = true},
        {.name = kBwScheme, .caption = "Scheme", .width = 6, .readOnly = true},
        {.name = kBwBranch, .caption = "Branch", .width = 16, .readOnly = true},
        {.name = kBwAcnt, .caption = "A/c No", .width = 12, .readOnly = true},
        {.name = kBwDepoDate, .caption = "Depo. Date", .width = 12, .readOnly = true},
        {.name = kBwDepoAmt, .caption = "Depo. Amt.", .kind = EntryKind::Money, .width = 12, .readOnly = true},
        {.name = kBwComm, .caption = "Commission", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kBwIncv, .caption = "Incentive", .kind = EntryKind::Money, .width = 10, .readOnly = true},
    });
    GrdCommSmry_->setHeadingActs(false);
    // SrNo numbers the lines already.
    GrdCommSmry_->verticalHeader()->hide();
}

// Every column whole, the A/c No of Detail too, as far as the main window's
// area has room; past that the grid scrolls.
void frmBrncWiseCommDtl::fitGridToColumns()
{
    ui::widenToShownRows(GrdCommSmry_);
    ui::growGridToColumns(GrdCommSmry_, this);
}

void frmBrncWiseCommDtl::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, such as a restore after minimising. print()
    // hides and shows the window too, and fitted_ keeps that from counting as a first show.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    // Framed now: the room is known.
    fitGridToColumns();
}

// The choices above the grid, the branch line with the buttons, then the grid.
void frmBrncWiseCommDtl::layOutUi(const std::array<QGroupBox*, 4>& choices, QGroupBox* kind)
{
    QPushButton* def = ui::NamedButton(this, "cmdRptDef", "       &Define Rpt.");
    QPushButton* prn = ui::NamedButton(this, "cmdPrint", "       &Print");
    connect(def, &QPushButton::clicked, this, [this] { defineReport(); });
    connect(prn, &QPushButton::clicked, this, [this] { print(); });

    auto* top = new QHBoxLayout;
    for (QGroupBox* g : choices) top->addWidget(g);
    auto* branchLine = new QHBoxLayout;
    branchLine->addWidget(new QLabel("    Branch   (If Required)", this));
    branchLine->addWidget(QDBBranch_, 1);
    branchLine->addWidget(kind);
    branchLine->addWidget(def);
    branchLine->addWidget(prn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(branchLine);
    layout->addWidget(GrdCommSmry_, 1);
    // The grid has the only stretch in the vertical layout, so the 200 extra pixels of height go
    // to it.
    resize(sizeHint() + QSize(0, 200));
}

// A scheme or status box; ticking it lists again.
QCheckBox* frmBrncWiseCommDtl::refillBox(const char* name, const char* caption, bool on)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    c->setChecked(on);
    // Setting a box from code does not emit clicked, so code that does so must call
    // FillCommSmryGrid itself.
    connect(c, &QCheckBox::clicked, this, [this] { FillCommSmryGrid(true); });
    return c;
}

// The one place where the filter choices are read, so that listing, showing and printing interpret
// them alike.
BranchCommRequest frmBrncWiseCommDtl::request() const
{
    BranchCommRequest r;
    r.nsc = chkNSC_->isChecked();
    r.kvp = chkKVP_->isChecked();
    r.rd = chkRD_->isChecked();
    r.ppf = chkPPF_->isChecked();
    r.fd = chkFD_->isChecked();
    r.mis = chkMIS_->isChecked();
    r.scss = chkSCSS_->isChecked();
    r.received = chkRecv_->isChecked();
    r.notReceived = chkNotRecv_->isChecked();
    // An empty box becomes a default date that the request cannot tell from a real choice.
    // FillCommSmryGrid and print() therefore test the boxes themselves before they use the period.
    r.from = mhdFrom_->date().value_or(dao::Date{});
    r.upto = mhdUpto_->date().value_or(dao::Date{});
    r.branch = QDBBranch_->IsMatched() ? QDBBranch_->Value().toLong() : -1;
    // The four options exclude each other, so the order of the tests does not matter; Monthly is
    // what remains.
    r.period = optDtl_->isChecked()   ? BranchPeriod::Detail
               : optYly_->isChecked() ? BranchPeriod::Yearly
               : optQtr_->isChecked() ? BranchPeriod::Quarterly
                                      : BranchPeriod::Monthly;
    return r;
}

// With fillGrid false the headings and lines_ are renewed but the rows on screen stay; print()
// uses it so.
void frmBrncWiseCommDtl::FillCommSmryGrid(bool fillGrid)
{
    const BranchCommRequest r = request();
    ui::EntryGridModel* m = GrdCommSmry_->entryModel();
    m->setCaption(m->columnOf(kBwDepoDate), branchPeriodCaption(r.period));
    GrdCommSmry_->setColumnHidden(m->columnOf(kBwAcnt), r.period != BranchPeriod::Detail);
    // Emptied before anything can stop the fill, so a missing date or a failed rebuild never
    // leaves the previous period's lines for print() to pick up.
    lines_.clear();
    if (!mhdFrom_->date() || !mhdUpto_->date()) {
        // Nothing to list without a period; the list says so by being empty.
        if (fillGrid) showLines();
        return;
    }
    try {
        // Lives inside the try block, so it is destroyed before the handler opens its message.
        widgets::BusyCursor busy;
        // The read depends on the rebuild just before it: both take the same request and table,
        // and reading first would return the rows of the earlier choices.
        rebuildBranchComm(r, table_->name());
        lines_ = readBranchComm(r, table_->name());
    } catch (const dao::Error& e) {
        lines_.clear();
        widgets::MsgBox(std::string("The commission could not be worked out.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
    if (fillGrid) showLines();
}

// Turns lines_ into grid rows and replaces all the rows at once.
void frmBrncWiseCommDtl::showLines()
{
    const BranchPeriod mode = request().period;
    std::map<std::int32_t, std::string> branches;
    std::vector<dao::RowValues> rows;
    int n = 0;
    for (const BranchCommLine& l : lines_) {
        auto b = branches.find(l.brncSno);
        // Each branch's name is looked up once per listing and kept by its number: 60 lines over 5
        // branches need 5 lookups.
        if (b == branches.end())
            b = branches.emplace(l.brncSno, data::GetName::GetBranchName(static_cast<std::int16_t>(l.brncSno))).first;
        dao::RowValues v;
        v[kBwSrNo] = ++n;
        v[kBwScheme] = data::rules::GetSchemeName(static_cast<std::uint8_t>(l.scheme));
        v[kBwBranch] = b->second;
        // Outside Detail a line may sum many accounts, so no single number is given and the column
        // is hidden.
        v[kBwAcnt] = mode == BranchPeriod::Detail ? l.acntNo : std::string();
        v[kBwDepoDate] = branchPeriodLabel(mode, l);
        // Amounts, grouped as every list's amounts.
        v[kBwDepoAmt] = dao::Variant(l.depoAmt);
        v[kBwComm] = dao::Variant(l.commission);
        v[kBwIncv] = dao::Variant(l.incentive);
        rows.push_back(std::move(v));
    }
    GrdCommSmry_->entryModel()->setRows(std::move(rows));
    // Before the first show the window has no frame to measure, so the rows listed by the
    // constructor are fitted in showEvent instead.
    if (fitted_) fitGridToColumns();
}

void frmBrncWiseCommDtl::print()
{
    const BranchCommRequest r = request();
    // The report takes monthly, quarterly or yearly lines and has no type for single deposits.
    if (r.period == BranchPeriod::Detail) {
        widgets::MsgBox("Not allowed to print with detail", widgets::msgbox::OKOnly);
        return;
    }
    if (!mhdFrom_->date() || !mhdUpto_->date()) {
        // Names the box to fill: Upto when From has a date, otherwise From, also when both are
        // empty.
        widgets::MsgBox(std::string("Enter both dates of the period (") + (mhdFrom_->date() ? "Upto" : "From") + ").",
                        widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    // Works the lines out afresh, so the print follows the data and choices of this moment rather
    // than the last listing.
    FillCommSmryGrid(false);
    if (lines_.empty()) {
        widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly);
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    quillon::clsRptID id;
    // A false result ends the print before the report object is touched.
    if (!layout_.settle(*engine, id, this)) return;
    // The same object serves every print of this window, so each choice is set anew below; one
    // left out would keep its value from the print before.
    clsPrBrncWiseComm& c = *report_;
    c.mtblSource = lines_;
    c.bIsIncv = optIncv_->isChecked();
    // The report's own codes: yearly gives 3, quarterly 2 and monthly 1. Detail was turned away
    // above.
    c.bRptType = r.period == BranchPeriod::Yearly ? 3 : r.period == BranchPeriod::Quarterly ? 2 : 1;
    c.bchkKVP = r.kvp;
    c.bchkFD = r.fd;
    c.bchkMIS = r.mis;
    c.bchkNSC = r.nsc;
    c.bchkPPF = r.ppf;
    c.bchkRD = r.rd;
    c.bchkSCSS = r.scss;
    c.nBrncSno = r.branch;
    c.dFrom = r.from;
    c.dUpto = r.upto;
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    // Hiding is not closing, so WA_DeleteOnClose does not destroy the window while the engine
    // prints.
    hide();
    engine->print(report_, id, params);
    show();
    activateWindow();
}

// Uses the same layout_ as print(), whose report number the constructor set; no dates or lines are
// needed.
void frmBrncWiseCommDtl::defineReport()
{
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    layout_.define(*engine, this);
}

void frmBrncWiseCommDtl::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on, as Tab does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Runs for an Enter, main or keypad, that the focused widget left unhandled and passed up
        // to the window.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The window has no parent and is not yet shown. It deletes itself when closed, so the caller must
// not delete it afterwards or keep using the pointer.
frmBrncWiseCommDtl* newBranchWiseCommForm() { return new frmBrncWiseCommDtl(); }

}  // namespace kd::commission
