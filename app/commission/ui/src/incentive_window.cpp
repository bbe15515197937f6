/*
 * Shows an agency's incentive figures in four views, records the receipts typed against its
 * quarters and hands the chosen report to the print hooks. A change of mode, scheme, year or date
 * leads to FillIncvGrids, which settles the receipt being edited, reads the inputs into one
 * choice, fills the grid of the mode and then the totals beneath. The challan and detailed pages
 * read deposits as they scroll into view, while the quarterly and yearly rows and the challan's
 * sums come from a summary work table built on first need. Prints of deposits also need staging
 * rows, made after the summary because building it empties them. The mode, the remembered challan
 * quarter, the report id and the running totals pass between these steps as members, so their
 * order matters.
 */
#include <commission/incentive_window.h>
#include <commission/print_hooks.h>
#include <commission/rpt_incentive.h>

#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/work_tables.h>
#include <shell/rights.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/namedbutton.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace kd::commission {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// Entry i stands for quarter i + 1. With the blank entry put before them in the combo, the combo's
// index is the quarter number itself, which choice() relies on.
const char* const kQuarterItems[] = {"Jan - March", "April - June", "July - Sept", "Oct - Dec"};
// The quarterly grid's own labels.
const char* const kQuarterLabels[] = {"Jan - March", "April - June", "July - Sept.", "Oct. - Dec."};
// These serve as captions and as the keys under which fillChallan and fillTotals store their
// cells. Position i is paired with element i of each month's amounts and of the challan summary,
// so a change of order here would put sums under the wrong scheme.
const char* const kSchemeColumns[] = {"NSC", "KVP", "PPF", "RD", "FD", "MIS", "SCSS"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// The challan's months read a screenful at a time: a month of a large
// agency's deposits is some ten thousand rows.
constexpr int kChallanPageRows = 12;

EntryColumn amount(const char* name, const char* caption, int width = 12)
{
    return EntryColumn::shown(name, caption, EntryKind::Money, width);
}

// Keeps an unknown amount apart from a zero one: no value becomes Null in the cell, while a stored
// 0 stays 0.
dao::Variant optional(const std::optional<dao::Currency>& c) { return c ? dao::Variant(*c) : dao::Variant(dao::Null); }

// Gives no year for a blank or unselected list, since an empty text fails the conversion. "2021"
// gives 2021, and the callers take no value as no bound.
std::optional<int> yearOf(const QComboBox* box)
{
    // The lists hold the summary's own years only.
    bool ok = false;
    const int y = box->currentText().trimmed().toInt(&ok);
    return ok ? std::optional<int>(y) : std::nullopt;
}

}  // namespace

frmIncvSmry::frmIncvSmry(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmIncvSmry");
    setWindowTitle("Incentive Maintenance");
    // The window is deleted when it is closed, so it must be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
    // The challan it opens on reads the months it shows; the work tables and
    // the summary wait for the views and prints that need them.
    std::vector<int> years;
    try {
        years = incvDepositYears(gdbPos);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The incentive summary could not be built.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
    // The current index is put back to -1 because adding the first item to an empty combo selects
    // it. The lists are filled before setMode below, whose refill reads them. If the years could
    // not be read, only the blank entry is there.
    for (QComboBox* box : {cmbYearFrom_, cmbYearUpto_}) {
        // An empty first entry takes the bound away again.
        box->addItem(QString());
        for (int y : years) box->addItem(QString::number(y));
        box->setCurrentIndex(-1);
    }
    setMode(IncvMode::Challan);
}

frmIncvSmry::~frmIncvSmry() = default;

// Builds the summary on the first call and returns the table names on later ones. A failure is
// told to the user here and not thrown, so callers go on with whatever names and rows exist and
// must be ready for their own read to fail.
const IncvTables& frmIncvSmry::summarisedTables()
{
    if (!summarised_) {
        // Once, failed or not: the views then show what the tables hold.
        summarised_ = true;
        widgets::BusyCursor busy;
        try {
            // The staging rows' table waits for a print that reads them. Only
            // this window and the printouts it asks for read the summary, on
            // the same handle: its rows need not wait on the disk.
            summary_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, incvSummaryDesc(),
                                                         data::WorkTableKept::Scratch);
            // The name is set before the rebuild, so if the rebuild throws, later reads still find
            // the table that was created.
            tables_.summary = summary_->name();
            RebuildIncvSmry(gdbPos, tables_);
        } catch (const std::exception& e) {
            widgets::MsgBox(std::string("The incentive summary could not be built.\n") + e.what(),
                            widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        }
    }
    return tables_;
}

// Creates the staging table once per window and records its name; later calls keep the same table.
// It adds no deposits: the callers stage those.
void frmIncvSmry::makeStaging()
{
    if (staging_) return;
    staging_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, incvStagingDesc());
    tables_.staging = staging_->name();
}

// Stages every deposit once, for reuse by later prints. Unlike the summary, a failure here is
// thrown to the caller, and staged_ is set only after success, so the next print tries again.
const IncvTables& frmIncvSmry::stagedTables()
{
    // Building the summary empties the staging rows: it comes first.
    summarisedTables();
    makeStaging();
    if (!staged_) {
        widgets::BusyCursor busy;
        StageIncvDeposits(gdbPos, tables_);
        staged_ = true;
    }
    return tables_;
}

// Prepares just what the print of this choice reads: the summary alone, the deposits of a period,
// or the whole list. A staging limited to a period leaves staged_ false, so the next print stages
// its own period afresh. Once every deposit is staged, that set serves narrower prints too.
const IncvTables& frmIncvSmry::stagedForPrint(const IncvChoice& c)
{
    summarisedTables();
    // The summaries read the summary alone.
    if (c.mode == IncvMode::Quarterly || c.mode == IncvMode::Yearly) return tables_;
    makeStaging();
    if (staged_) return tables_;
    // The challan prints its quarter's months, the detailed list its dates.
    std::optional<dao::Date> from, before;
    switch (c.mode) {
    case IncvMode::Challan:
        // Without a year or a remembered quarter there is no period to stage, so the tables go
        // back as they are.
        if (!c.yearFrom || challanQuarter_ < 1) return tables_;
        // The period runs from its first day up to, but not including, the day after its last. For
        // the April - June quarter of 2021 that is from 1 April 2021 to before 1 July 2021, so the
        // last day counts whole whatever time a deposit carries.
        from = quarterFirstDay(*c.yearFrom, challanQuarter_);
        before = quarterLastDay(*c.yearFrom, challanQuarter_).addDays(1);
        break;
    case IncvMode::Detailed:
        // Either bound may be missing, which leaves that side open. The time of day is dropped
        // first, so an upper date of 31 March becomes before 1 April and keeps the deposits of 31
        // March.
        if (c.from) from = c.from->dateOnly();
        if (c.upto) before = c.upto->dateOnly().addDays(1);
        // Every deposit: they stay staged for the next print.
        if (!from && !before) return stagedTables();
        break;
    case IncvMode::Quarterly:
    case IncvMode::Yearly: break;
    }
    widgets::BusyCursor busy;
    StageIncvDeposits(gdbPos, tables_, from, before);
    return tables_;
}

// The build steps create the widgets and layOutUi places them, so it must come after them. The
// mode and scheme boxes are passed on by hand because they are not kept as members.
void frmIncvSmry::buildUi()
{
    QGroupBox* modes = buildModeChoice();
    buildChallanChoice();
    QGroupBox* schemes = buildSchemeChoice();
    buildReceiptChoice();
    buildPeriodInputs();
    buildChallanGrids();
    buildQuarterGrid();
    buildTotalGrids();
    layOutUi(modes, schemes);
    ui::installFormBehaviour(this);
}

// Detailed, yearly, quarterly or the challan.
QGroupBox* frmIncvSmry::buildModeChoice()
{
    const char* durations[] = {"Detailed", "Yearly", "Quarterly", "Challan"};
    auto* modes = new QGroupBox(this);
    auto* ml = new QHBoxLayout(modes);
    // The button's index is cast straight to IncvMode, so the captions must stay in the order of
    // the enum's values. The clicked signal comes from the user's click and not from setChecked,
    // which lets setMode check a button without calling itself again.
    for (int i = 0; i < 4; ++i) {
        OptDuration_[i] = new QRadioButton(durations[i], modes);
        OptDuration_[i]->setObjectName(QString("OptDuration(%1)").arg(i));
        ml->addWidget(OptDuration_[i]);
        connect(OptDuration_[i], &QRadioButton::clicked, this, [this, i] { setMode(static_cast<IncvMode>(i)); });
    }
    return modes;
}

// Which challan: all schemes, SAS, RD or PPF.
void frmIncvSmry::buildChallanChoice()
{
    fraChlnOpt_ = new QGroupBox(this);
    fraChlnOpt_->setObjectName("fraChlnOpt");
    auto* cl = new QHBoxLayout(fraChlnOpt_);
    const char* challans[] = {"All Scheme", "SAS Challan", "RD Challan", "PPF Challan"};
    // The index i is the option given to challanOptionClicked, which uses it as a position in its
    // list of report ids. Captions and ids must be reordered together.
    for (int i = 0; i < 4; ++i) {
        ChlnType_[i] = new QRadioButton(challans[i], fraChlnOpt_);
        ChlnType_[i]->setObjectName(QString("ChlnType(%1)").arg(i));
        cl->addWidget(ChlnType_[i]);
        connect(ChlnType_[i], &QRadioButton::clicked, this, [this, i] { challanOptionClicked(i); });
    }
    ChlnType_[0]->setChecked(true);
}

// The schemes counted, RD alone at opening.
QGroupBox* frmIncvSmry::buildSchemeChoice()
{
    auto* schemes = new QGroupBox(this);
    schemes->setObjectName("Frame4");
    auto* sl = new QHBoxLayout(schemes);
    const char* boxNames[] = {"chkNSC", "chkKVP", "chkPPF", "chkRD", "chkFD", "chkMIS", "chkSCSS"};
    const char* boxCaptions[] = {"NSC", "KVP", "PPF", "RD", "FD", "MIS", "Senior Citizen"};
    // Box i stands for kIncvSchemes[i], and choice() and print() keep to the same positions. A
    // scheme added to one list needs its place in the names and captions as well.
    for (std::size_t i = 0; i < schemeBoxes_.size(); ++i) {
        schemeBoxes_[i] = new QCheckBox(boxCaptions[i], schemes);
        schemeBoxes_[i]->setObjectName(boxNames[i]);
        schemeBoxes_[i]->setChecked(kIncvSchemes[i] == 5);  // RD alone at opening
        sl->addWidget(schemeBoxes_[i]);
        connect(schemeBoxes_[i], &QCheckBox::clicked, this, &frmIncvSmry::FillIncvGrids);
    }
    return schemes;
}

// Quarters correctly, wrongly or not received.
void frmIncvSmry::buildReceiptChoice()
{
    fraIncvChoice_ = new QGroupBox(this);
    fraIncvChoice_->setObjectName("fraIncvChoice");
    auto* rl = new QHBoxLayout(fraIncvChoice_);
    chkCorrectRecv_ = new QCheckBox("Correct Recd.", fraIncvChoice_);
    chkCorrectRecv_->setObjectName("chkCorrectRecv");
    chkNotRecv_ = new QCheckBox("Not Received", fraIncvChoice_);
    chkNotRecv_->setObjectName("chkNotRecv");
    chkWrongRecv_ = new QCheckBox("Wrong Recd.", fraIncvChoice_);
    chkWrongRecv_->setObjectName("chkWrongRecv");
    for (QCheckBox* b : {chkCorrectRecv_, chkNotRecv_, chkWrongRecv_}) {
        b->setChecked(true);
        rl->addWidget(b);
        connect(b, &QCheckBox::clicked, this, &frmIncvSmry::FillIncvGrids);
    }
}

// The years, the quarter and the dates the lists keep to.
void frmIncvSmry::buildPeriodInputs()
{
    lblFrom_ = new QLabel("From", this);
    lblUpto_ = new QLabel("Upto", this);
    lblYr_ = new QLabel("Year", this);
    lblQtr_ = new QLabel("Quarter", this);
    lblDateFrom_ = new QLabel("From", this);
    lblDateUpto_ = new QLabel("Upto", this);
    cmbYearFrom_ = new QComboBox(this);
    cmbYearFrom_->setObjectName("cmbYearFrom");
    cmbYearUpto_ = new QComboBox(this);
    cmbYearUpto_->setObjectName("cmbYearUpto");
    cmbQtr_ = new QComboBox(this);
    cmbQtr_->setObjectName("cmbQtr");
    // The blank entry at index 0 lets the user take the quarter away again. The list opens at -1,
    // with nothing chosen, which choice() treats the same way.
    cmbQtr_->addItem(QString());
    for (const char* q : kQuarterItems) cmbQtr_->addItem(q);
    cmbQtr_->setCurrentIndex(-1);
    // The activated signal is sent for a user's choice only, so filling the lists or setting their
    // index in code does not refill the grids.
    for (QComboBox* box : {cmbYearFrom_, cmbYearUpto_, cmbQtr_})
        connect(box, &QComboBox::activated, this, &frmIncvSmry::FillIncvGrids);
    mhdFrom_ = new widgets::DateBox(this);
    mhdFrom_->setObjectName("mhdFrom");
    mhdUpto_ = new widgets::DateBox(this);
    mhdUpto_->setObjectName("mhdUpto");
    for (widgets::DateBox* box : {mhdFrom_, mhdUpto_})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // A date that is not one is said, and adds no condition.
            if (!box->text().trimmed().isEmpty() && !box->isValidDate() && !box->acceptOrSay(windowTitle())) return;
            FillIncvGrids();
        });
}

// The challan's months and their sums.
void frmIncvSmry::buildChallanGrids()
{
    GrdChallan_ = new ui::EntryGrid(this);
    GrdChallan_->setObjectName("GrdChallan");
    std::vector<EntryColumn> challan = {EntryColumn::shown("Year", "Year", EntryKind::Integer, 6),
                                        EntryColumn::shown("Month", "Month", EntryKind::Text, 10)};
    // The column names must match the keys fillChallan writes, as the cells are matched to columns
    // by name.
    for (const char* s : kSchemeColumns) challan.push_back(amount(s, s));
    challan.push_back(amount("Total", "Total"));
    GrdChallan_->setColumns(challan);

    GrdChallanSmry_ = new ui::EntryGrid(this);
    GrdChallanSmry_->setObjectName("GrdChallanSmry");
    std::vector<EntryColumn> challanSum = {EntryColumn::shown("Label", "", EntryKind::Text, 10)};
    for (const char* s : kSchemeColumns) challanSum.push_back(amount(s, s));
    GrdChallanSmry_->setColumns(challanSum);
}

// The quarterly list, where the receipts are typed and stored.
void frmIncvSmry::buildQuarterGrid()
{
    GrdIncvSmry_ = new ui::EntryGrid(this);
    GrdIncvSmry_->setObjectName("GrdIncvSmry");
    // The right is read once, while the grid is built. A right granted or taken away later shows
    // in the next window opened.
    const bool mayRecord = shell::rightHeld("frmIncvSmry.Receipts");
    GrdIncvSmry_->setColumns({
        EntryColumn::shown("Sr", "Sr", EntryKind::Integer, 4),
        EntryColumn::shown("Scheme", "Scheme", EntryKind::Text, 8),
        EntryColumn::shown("Year", "Year", EntryKind::Integer, 6),
        EntryColumn::shown("Quarter", "Quarter", EntryKind::Text, 12),
        EntryColumn::shown("New_Acnt", "New A/c", EntryKind::Integer, 7),
        amount("Depo_Amt", "Depo. Amt."),
        amount("Incv_DueAmt", "Incv. Due Amt."),
        // receipts are recorded only with the right to
        {.name = "Received", .caption = "Received", .kind = EntryKind::Tick, .width = 8, .readOnly = !mayRecord},
        {.name = "Recv_Date", .caption = "Recv. Date", .kind = EntryKind::Date, .width = 10, .readOnly = !mayRecord},
        {.name = "Recv_Amt", .caption = "Recv. Amt", .kind = EntryKind::Money, .width = 12, .readOnly = !mayRecord},
        EntryColumn::shown("Schm_No", "Schm_No", EntryKind::Integer),
        EntryColumn::shown("Qtr", "Qtr", EntryKind::Integer),
    });
    // These two columns are out of sight but needed: together with Year they form the key by which
    // editOf finds the quarter's stored row.
    for (const char* hidden : {"Schm_No", "Qtr"})
        GrdIncvSmry_->setColumnHidden(GrdIncvSmry_->entryModel()->columnOf(hidden), true);
    // A heading click would tick every quarter at once.
    GrdIncvSmry_->setHeadingActs(false);
    ui::EntryGridModel* qm = GrdIncvSmry_->entryModel();
    // Ticking or clearing Received fills or empties the date and amount beside it. Edits to other
    // columns need no such follow-up, so they are passed over.
    connect(qm, &ui::EntryGridModel::cellEdited, this, [this, qm](int row, int column) {
        if (column == qm->columnOf("Received")) receivedTicked(row);
    });
    // Checks a single cell as it is typed, before the row as a whole is checked. Only the
    // receipt's date and amount have rules here; in a quarter not ticked as received, a typed
    // value is turned to Null and accepted without a message.
    GrdIncvSmry_->setCellCheck([qm](int, int column, dao::RowValues& v) {
        const std::string name = qm->column(column).name;
        if (name != "Recv_Date" && name != "Recv_Amt") return ui::RowVerdict::accept();
        // A quarter not received has no receipt to type.
        if (!v["Received"].toBool()) {
            v[name] = dao::Null;
            return ui::RowVerdict::accept();
        }
        const std::optional<std::string> p =
            name == "Recv_Date" ? incvRecvDateProblem(v[name]) : incvRecvAmountProblem(v[name]);
        return p ? ui::RowVerdict::refuse(*p) : ui::RowVerdict::accept();
    });
    // The receipt is judged as a whole here, with the values of the row being changed laid over
    // those the grid already shows.
    GrdIncvSmry_->setRowCheck([this](int row, dao::RowValues& v) {
        if (std::optional<std::string> p = incvReceiptProblem(editOf(row, v))) return ui::RowVerdict::refuse(*p);
        return ui::RowVerdict::accept();
    });
    GrdIncvSmry_->setRowStore([this](int row, const dao::RowValues& v) {
        // Receipts are recorded on the quarterly view only.
        if (mode_ != IncvMode::Quarterly) return;
        // A refusal comes back as text. Throwing it keeps the row from passing as stored and
        // carries the reason to the grid.
        if (std::optional<std::string> p = commitIncvReceipt(gdbPos, tables_.summary, editOf(row, v)))
            throw dao::Error(0, "frmIncvSmry", *p);
    });
    // Leaving the grid for another control of the window stores the row being changed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Focus that comes from or goes to another application, or goes to another window, leaves
        // the row open, as does a move between cells. isAncestorOf does not count the grid itself,
        // hence the separate comparisons. Going from a cell editor to the Yearly button, for
        // example, does store the row.
        if (!old || !now || now->window() != window() || GrdIncvSmry_->isAncestorOf(now) || now == GrdIncvSmry_)
            return;
        if (old == GrdIncvSmry_ || GrdIncvSmry_->isAncestorOf(old)) settleReceipt();
    });
}

// The yearly and detailed lists and the totals beneath them.
void frmIncvSmry::buildTotalGrids()
{
    GrdYearly_ = new ui::EntryGrid(this);
    GrdYearly_->setObjectName("GrdYearly");
    GrdYearly_->setColumns({
        EntryColumn::shown("Sr", "Sr", EntryKind::Integer, 4),
        EntryColumn::shown("Scheme", "Scheme", EntryKind::Text, 8),
        EntryColumn::shown("Year", "Year", EntryKind::Integer, 6),
        EntryColumn::shown("New_Acnt", "New A/c", EntryKind::Integer, 7),
        amount("Depo_Amt", "Depo. Amt."),
        amount("Incv_DueAmt", "Incv. Due Amt."),
        amount("Recv_Amt", "Recv. Amt"),
        amount("NotRecd", "Not Recd."),
    });

    GrdDetail_ = new ui::EntryGrid(this);
    GrdDetail_->setObjectName("GrdDetail");
    GrdDetail_->setColumns({
        // Every deposit of the agency may be listed: a million of them numbered whole.
        EntryColumn::shown("Sr", "Sr", EntryKind::Integer, 7),
        EntryColumn::shown("Scheme", "Scheme", EntryKind::Text, 8),
        EntryColumn::shown("Individual", "Individual", EntryKind::Text, 24),
        EntryColumn::shown("Acnt_No", "Acnt No", EntryKind::Text, 12),
        EntryColumn::shown("Start_Date", "Start Date", EntryKind::Date, 10),
        EntryColumn::shown("Depo_Date", "Depo. Date", EntryKind::Date, 10),
        amount("Depo_Amt", "Depo. Amt."),
    });

    grdSmry_ = new ui::EntryGrid(this);
    grdSmry_->setObjectName("grdSmry");
    grdSmry_->setColumns({amount("Deposit", "Deposit Amt.", 14), amount("Incentive", "Incv. Due Amt.", 14),
                          amount("Received", "Total Received", 14), amount("Excess", "Excess Recd.", 14),
                          amount("Regular", "Regular Recd.", 14), amount("Less", "Less Recd.", 14),
                          amount("NotReceived", "Not Received", 14)});
    grdSmry_->setColumnGroups({{"Total", "Deposit", "Incentive"},
                               {"Incentive Received Amount", "Received", "Regular"},
                               {"Incentive Due For Claim", "Less", "NotReceived"}});
    // Both totals grids hold a row or two, so they are kept low and leave the height to the list
    // above.
    for (ui::EntryGrid* g : {GrdChallanSmry_, grdSmry_}) {
        QFont f = g->font();
        f.setPointSizeF(8.25);
        f.setBold(true);
        g->setFont(f);
        g->setMaximumHeight(110);
    }
}

void frmIncvSmry::layOutUi(QGroupBox* modes, QGroupBox* schemes)
{
    QPushButton* print = ui::NamedButton(this, "cmdPrint", "       &Print");
    QPushButton* setup = ui::NamedButton(this, "cmdPrintSetup", "       Print &Setup");
    QPushButton* define = ui::NamedButton(this, "cmdRptDef", "       &Define Rpt.");
    connect(print, &QPushButton::clicked, this, &frmIncvSmry::print);
    connect(setup, &QPushButton::clicked, this, &frmIncvSmry::printSetup);
    connect(define, &QPushButton::clicked, this, &frmIncvSmry::defineReport);

    auto* inputs = new QGridLayout;
    // Two labels or lists share a cell on this row: From with Year, Upto with Quarter, and the
    // upper year with the quarter list. setMode must never show both of a pair, or they would be
    // drawn over each other.
    inputs->addWidget(lblFrom_, 0, 0);
    inputs->addWidget(lblYr_, 0, 0);
    inputs->addWidget(cmbYearFrom_, 0, 1);
    inputs->addWidget(lblUpto_, 0, 2);
    inputs->addWidget(lblQtr_, 0, 2);
    inputs->addWidget(cmbYearUpto_, 0, 3);
    inputs->addWidget(cmbQtr_, 0, 3);
    inputs->addWidget(lblDateFrom_, 1, 0);
    inputs->addWidget(mhdFrom_, 1, 1);
    inputs->addWidget(lblDateUpto_, 1, 2);
    inputs->addWidget(mhdUpto_, 1, 3);
    inputs->setColumnStretch(4, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(modes);
    top->addLayout(inputs, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(schemes, 1);
    boxes->addWidget(fraIncvChoice_);
    boxes->addWidget(fraChlnOpt_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {print, setup, define}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    // The four lists stand one beneath another with equal stretch. FillIncvGrids hides them all
    // and the fill of the mode shows its own, so the visible one takes the whole space.
    for (ui::EntryGrid* g : {GrdChallan_, GrdIncvSmry_, GrdYearly_, GrdDetail_}) layout->addWidget(g, 1);
    layout->addWidget(GrdChallanSmry_);
    layout->addWidget(grdSmry_);
    layout->addLayout(buttons);
    resize(1000, 640);
}

// Changes the view in a fixed order: settle the open receipt, take the new mode, show the inputs
// that belong to it, then refill. The settling comes before mode_ changes because the row store
// writes receipts only while the mode is still Quarterly.
void frmIncvSmry::setMode(IncvMode mode)
{
    if (!settleReceipt()) {
        // The row being changed is refused: the view stays on it.
        OptDuration_[static_cast<int>(mode_)]->setChecked(true);
        return;
    }
    mode_ = mode;
    OptDuration_[static_cast<int>(mode)]->setChecked(true);
    const bool challan = mode == IncvMode::Challan;
    const bool detailed = mode == IncvMode::Detailed;
    // The correct, wrong and not received boxes apply to single quarters, so they are greyed out
    // elsewhere but keep their ticks for the return to that view.
    fraIncvChoice_->setEnabled(mode == IncvMode::Quarterly);
    fraChlnOpt_->setVisible(challan);
    lblYr_->setVisible(challan);
    lblQtr_->setVisible(challan);
    cmbQtr_->setVisible(challan);
    lblFrom_->setVisible(!challan && !detailed);
    lblUpto_->setVisible(!challan && !detailed);
    cmbYearFrom_->setVisible(!detailed);
    cmbYearUpto_->setVisible(!challan && !detailed);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDateFrom_, lblDateUpto_, mhdFrom_, mhdUpto_})
        w->setVisible(detailed);
    FillIncvGrids();
}

// Takes a snapshot of every input, including those the current mode hides. Dates typed in the
// detailed view therefore stay in the choice in other modes, and its readers must go by c.mode to
// know which fields count.
IncvChoice frmIncvSmry::choice() const
{
    IncvChoice c;
    c.mode = mode_;
    for (std::size_t i = 0; i < schemeBoxes_.size(); ++i) c.schemes[i] = schemeBoxes_[i]->isChecked();
    c.from = mhdFrom_->date();
    c.upto = mhdUpto_->date();
    c.yearFrom = yearOf(cmbYearFrom_);
    c.yearUpto = yearOf(cmbYearUpto_);
    // The list's own entries: the first three, else the last quarter.
    const int q = cmbQtr_->currentIndex();
    // Index 0 is the blank entry and -1 means nothing chosen; both become 0, for no quarter. "July
    // - Sept" stands at index 3 and gives 3.
    c.quarter = q >= 1 && q <= 4 ? q : 0;
    c.correct = chkCorrectRecv_->isChecked();
    c.notReceived = chkNotRecv_->isChecked();
    c.wrong = chkWrongRecv_->isChecked();
    return c;
}

// Besides filling the filter, this brings the print state into line with the view. It must run
// before the challan totals are filled, as they use challanQuarter_.
void frmIncvSmry::BuildIncvFilter(IncvFilter& filter)
{
    const IncvChoice c = choice();
    filter = incvFilter(c);
    // The quarter is remembered only when a year is chosen with it. Clearing either input later
    // keeps the last complete one.
    if (c.mode == IncvMode::Challan && c.yearFrom && c.quarter > 0) challanQuarter_ = c.quarter;
    if (const std::optional<IncvReport> r = incvReportOf(c, challanOption_)) {
        reportId_ = r->id;
        // A report without a name of its own leaves the earlier name standing.
        if (r->name) reportName_ = *r->name;
    }
}

// Every refill passes through here. A refused receipt stops it before anything is hidden or reset,
// so the user still sees the row to correct.
void frmIncvSmry::FillIncvGrids()
{
    if (!settleReceipt()) return;
    widgets::BusyCursor busy;
    // The fills below add to these totals row by row, so they must start from zero or each refill
    // would count the earlier rows again.
    totals_ = {};
    for (ui::EntryGrid* g : {GrdChallan_, GrdIncvSmry_, GrdYearly_, GrdDetail_}) g->hide();
    IncvFilter f;
    BuildIncvFilter(f);
    try {
        switch (mode_) {
        case IncvMode::Challan: fillChallan(); break;
        case IncvMode::Quarterly: fillQuarterly(f); break;
        case IncvMode::Yearly: fillYearly(f); break;
        case IncvMode::Detailed: fillDetailed(); break;
        }
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The incentive view could not be read.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
    fillTotals();
}

void frmIncvSmry::fillQuarterly(const IncvFilter& f)
{
    std::vector<dao::RowValues> rows;
    int sr = 0;
    for (const IncvQuarterRow& r : incvQuarterRows(gdbPos, summarisedTables(), f)) {
        dao::RowValues v;
        v["Sr"] = ++sr;
        v["Scheme"] = data::rules::GetSchemeName(r.scheme);
        v["Year"] = r.year;
        // Quarters 1 to 3 pick labels 0 to 2 and anything else picks the last label, so the index
        // stays inside the array whatever the row holds.
        v["Quarter"] = kQuarterLabels[r.quarter >= 1 && r.quarter <= 3 ? r.quarter - 1 : 3];
        v["New_Acnt"] = r.newAccounts;
        v["Depo_Amt"] = r.deposit;
        v["Incv_DueAmt"] = r.due;
        v["Received"] = r.received;
        v["Recv_Date"] = r.received && r.recvDate ? dao::Variant(*r.recvDate) : dao::Variant(dao::Null);
        v["Recv_Amt"] = r.received ? optional(r.recvAmt) : dao::Variant(dao::Null);
        v["Schm_No"] = static_cast<int>(r.scheme);
        v["Qtr"] = r.quarter;
        totals_.add(r.deposit, r.due, r.recvAmt);
        rows.push_back(std::move(v));
    }
    GrdIncvSmry_->entryModel()->setRows(std::move(rows));
    GrdIncvSmry_->show();
}

void frmIncvSmry::fillYearly(const IncvFilter& f)
{
    std::vector<dao::RowValues> rows;
    int sr = 0;
    for (const IncvYearRow& r : incvYearRows(gdbPos, summarisedTables(), f)) {
        dao::RowValues v;
        v["Sr"] = ++sr;
        v["Scheme"] = data::rules::GetSchemeName(r.scheme);
        v["Year"] = r.year;
        v["New_Acnt"] = r.newAccounts;
        v["Depo_Amt"] = r.deposit;
        v["Incv_DueAmt"] = r.due;
        v["Recv_Amt"] = optional(r.received);
        // Nothing received in any quarter: nothing to set against.
        v["NotRecd"] = r.received ? dao::Variant(r.due - *r.received) : dao::Variant(dao::Null);
        totals_.add(r.deposit, r.due, r.received);
        rows.push_back(std::move(v));
    }
    GrdYearly_->entryModel()->setRows(std::move(rows));
    GrdYearly_->show();
}

// Sets the grid's row count from the totals query and leaves the rows to a page reader. Only the
// deposit total is added, so the incentive and receipt sums stay at their reset values in this
// view.
void frmIncvSmry::fillDetailed()
{
    // The count and total give the rows and the total; the rows themselves
    // are read from the deposits as they come into view, from the nearer end
    // of the list, or where the months' counts place them (read once, the
    // first time a page far from both ends is asked for).
    const IncvChoice c = choice();
    const IncvDetailTotal total = incvDetailTotal(gdbPos, c);
    totals_.deposit += total.amount;
    auto months = std::make_shared<std::optional<std::vector<IncvDetailMonth>>>();
    // The reader keeps its own copy of the choice, so pages scrolled to later agree with the row
    // count even if an input has changed since. The months sit behind a shared pointer so that
    // copies of the reader share them and the first one to need them can fill them in.
    const auto read = [months, c, rows = total.rows, empty = total.emptySources](int first, int n) {
        std::optional<std::vector<IncvDetailRow>> page = incvDetailEndPage(gdbPos, c, rows, first, n, empty);
        if (!page) {
            if (!*months) *months = incvDetailMonths(gdbPos, c);
            page = incvDetailPage(gdbPos, c, **months, first, n, empty);
        }
        // Only the holders the page's reading left unnamed are looked up.
        std::vector<std::int32_t> holders;
        // Row numbers are collected in page order and the loop below takes the names in that same
        // order, stepping only at rows without a holder. If rows 2 and 5 lack one, they take names
        // 0 and 1. Both loops must keep the same test.
        for (const IncvDetailRow& r : *page)
            if (!r.holder) holders.push_back(r.indvSno);
        std::vector<std::string> names = data::GetName::GetIndvNames(holders);
        // Each row's cells in the grid's columns' order.
        std::vector<std::vector<dao::Variant>> out;
        out.reserve(page->size());
        std::size_t named = 0;
        // The page's first row is counted from 0 and the shown number from 1: a page starting at
        // 200 begins with 201.
        int sr = first;
        for (IncvDetailRow& r : *page) {
            std::vector<dao::Variant>& v = out.emplace_back();
            // Cells are matched to columns by position here, not by name, so these seven must
            // follow the order given to GrdDetail_.
            v.reserve(7);
            v.emplace_back(++sr);
            v.emplace_back(data::rules::GetSchemeName(r.scheme));
            v.emplace_back(r.holder ? std::move(*r.holder) : std::move(names[named++]));
            v.emplace_back(std::move(r.acntNo));
            v.push_back(r.start ? dao::Variant(*r.start) : dao::Variant(dao::Null));
            v.emplace_back(r.depoDate);
            v.emplace_back(r.amount);
        }
        return out;
    };
    GrdDetail_->entryModel()->setPagedCells(static_cast<int>(total.rows), read);
    GrdDetail_->show();
}

void frmIncvSmry::fillChallan()
{
    // The months are found first; their sums are read as they come into view.
    // The small schemes' sums are read once for every month; a page reads RD's down its date index.
    auto months = std::make_shared<const std::vector<IncvMonth>>(incvChallanMonths(gdbPos, choice()));
    auto others = std::make_shared<const IncvMonthSums>(incvUnindexedMonthSums(gdbPos, *months));
    // Both captures are shared and constant, so scrolling reads a fixed list of months. The row
    // count set below is the size of that list, which keeps first + count within it.
    const auto read = [months, others](int first, int count) {
        const auto from = months->begin() + first;
        std::vector<dao::RowValues> rows;
        for (const IncvChallanRow& r :
             incvChallanRows(gdbPos, std::vector<IncvMonth>(from, from + count), others.get())) {
            dao::RowValues v;
            v["Year"] = r.year;
            // Months are numbered from 1: month 4 gives index 3, April.
            v["Month"] = kMonths[(r.month - 1) % 12];
            for (std::size_t i = 0; i < r.amounts.size(); ++i) v[kSchemeColumns[i]] = r.amounts[i];
            v["Total"] = r.total;
            rows.push_back(std::move(v));
        }
        return rows;
    };
    GrdChallan_->entryModel()->setPagedRows(static_cast<int>(months->size()), read, {}, kChallanPageRows);
    GrdChallan_->show();
}

// Must run after the fill of the mode, whose rows make up totals_. It also runs after a failed
// fill, and then shows what was added before the failure.
void frmIncvSmry::fillTotals()
{
    const bool challan = mode_ == IncvMode::Challan;
    GrdChallanSmry_->setVisible(challan);
    grdSmry_->setVisible(!challan);
    if (challan) {
        dao::RowValues deposit{{"Label", std::string("Deposit")}}, incentive{{"Label", std::string("Incentive")}};
        const IncvChoice c = choice();
        // Without both a year and a quarter the two rows keep their labels and have no amounts.
        if (c.yearFrom && c.quarter > 0) {
            try {
                const auto cells = incvChallanSummary(gdbPos, summarisedTables(), *c.yearFrom, challanQuarter_);
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    deposit[kSchemeColumns[i]] = optional(cells[i].deposit);
                    incentive[kSchemeColumns[i]] = optional(cells[i].incentive);
                }
            } catch (const std::exception& e) {
                widgets::MsgBox(std::string("The challan summary could not be read.\n") + e.what(),
                                widgets::msgbox::OKOnly | widgets::msgbox::Critical);
            }
        }
        GrdChallanSmry_->entryModel()->setRows({deposit, incentive});
        return;
    }
    const IncvTotals& t = totals_;
    grdSmry_->entryModel()->setRows({{{"Deposit", t.deposit},
                                      {"Incentive", t.incentive},
                                      {"Received", t.received},
                                      {"Excess", t.excess},
                                      {"Regular", t.regular},
                                      {"Less", t.less},
                                      {"NotReceived", t.notReceived}}});
}

std::int32_t frmIncvSmry::GetNewIncvId() { return commission::GetNewIncvId(gdbPos); }

// Joins the row as the grid holds it with the values being changed. A cell present in v wins and a
// missing one is read from the model; the key comes from the model alone, so an edit cannot move a
// receipt to another quarter.
IncvReceiptEdit frmIncvSmry::editOf(int row, const dao::RowValues& v) const
{
    const ui::EntryGridModel* m = GrdIncvSmry_->entryModel();
    const auto at = [&](const char* name) {
        const auto it = v.find(name);
        return it != v.end() ? it->second : m->value(row, name);
    };
    IncvReceiptEdit e;
    e.key = {static_cast<int>(m->value(row, "Schm_No").toLong()), static_cast<int>(m->value(row, "Year").toLong()),
             static_cast<int>(m->value(row, "Qtr").toLong())};
    e.received = at("Received").toBool();
    e.recvDate = at("Recv_Date");
    e.recvAmt = at("Recv_Amt");
    return e;
}

void frmIncvSmry::receivedTicked(int row)
{
    ui::EntryGridModel* m = GrdIncvSmry_->entryModel();
    if (!m->value(row, "Received").toBool()) {
        m->setValue(row, "Recv_Date", dao::Null);
        m->setValue(row, "Recv_Amt", dao::Null);
        return;
    }
    // The quarter's stored receipt again, or its last day and the incentive due.
    try {
        // The empty set of changes makes editOf read the whole row from the grid; only its key is
        // used. If no proposal comes back, the date and amount stay as they are.
        if (const std::optional<IncvProposal> p =
                proposedIncvReceipt(gdbPos, summarisedTables().summary, editOf(row, {}).key)) {
            m->setValue(row, "Recv_Date", p->date ? dao::Variant(*p->date) : dao::Variant(dao::Null));
            m->setValue(row, "Recv_Amt", p->amount);
        }
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The quarter's receipt could not be read.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
}

// Stores the changed row, if there is one, and tells whether the caller may go on. While a commit
// is running, a nested call, such as from a focus change, returns true at once and does not commit
// the same row twice.
bool frmIncvSmry::settleReceipt()
{
    if (settling_ || GrdIncvSmry_->entryModel()->changedRows().empty()) return true;
    settling_ = true;
    const bool ok = GrdIncvSmry_->commitRow();
    settling_ = false;
    return ok;
}

void frmIncvSmry::challanOptionClicked(int option)
{
    // A second click on the chosen option changes nothing, so the report id set by the last refill
    // stays.
    if (option == challanOption_) return;
    challanOption_ = option;
    // The print follows the option; the view stays as it is.
    static constexpr std::int16_t kChallans[] = {1262, 1273, 1274, 1275};
    reportId_ = kChallans[option];
}

// Keeps one layout choice per report id, created on first use, so that a layout picked for one
// report does not carry over to another.
ui::RptLayoutChoice& frmIncvSmry::layout()
{
    auto [it, added] = layouts_.try_emplace(reportId_);
    if (added) {
        it->second.report = reportId_;
        it->second.keepFirst = true;
    }
    return it->second;
}

void frmIncvSmry::print()
{
    if (mode_ == IncvMode::Challan) {
        if (cmbQtr_->currentText().trimmed().isEmpty()) {
            widgets::MsgBox("Select Quarter of Challan!!", widgets::msgbox::OKOnly);
            return;
        }
        if (cmbYearFrom_->currentText().trimmed().isEmpty()) {
            widgets::MsgBox("Select Year of Challan!!", widgets::msgbox::OKOnly);
            return;
        }
        // The paged grids know their row count from the fill, so this test for an empty list reads
        // no page.
        if (GrdChallan_->entryModel()->rowCount() == 0) {
            widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly);
            return;
        }
    } else {
        const ui::EntryGrid* shown = mode_ == IncvMode::Quarterly ? GrdIncvSmry_
                                     : mode_ == IncvMode::Yearly  ? GrdYearly_
                                                                  : GrdDetail_;
        if (shown->entryModel()->rowCount() == 0) {
            widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly);
            return;
        }
    }
    // The staging, the scheme list and the request all use this one snapshot, so the prepared rows
    // and the printed conditions cannot differ.
    const IncvChoice c = choice();
    auto incentive = std::make_shared<IncvPrintRequest>();
    try {
        incentive->tables = stagedForPrint(c);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The incentive deposits could not be read.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // A date left empty goes into the request as a default Date, since these fields cannot be
    // missing. The optional dates themselves travel in the choice below.
    CommissionPrintRequest r{reportId_, tables_.summary, c.from.value_or(dao::Date{}), c.upto.value_or(dao::Date{}),
                             {}};
    for (std::size_t i = 0; i < kIncvSchemes.size(); ++i)
        if (c.schemes[i]) r.schemes.push_back(kIncvSchemes[i]);
    incentive->choice = c;
    // The quarter the challan view was filled for.
    if (c.mode == IncvMode::Challan) incentive->choice.quarter = challanQuarter_;
    incentive->challanOption = challanOption_;
    incentive->reportName = reportName_;
    // The request points at the window's own entry in layouts_ and does not copy it, so the entry
    // must outlive the print's use of it.
    incentive->layout = &layout();
    incentive->params = params_;
    incentive->parent = this;
    r.incentive = std::move(incentive);
    printOrSayNotYet(printHooks().incentive, r);
}

void frmIncvSmry::printSetup()
{
    // With no print engine provided there is nothing to set up, and the layouts keep their state.
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) return;
    engine->pageControl(params_, this);
    // The default layout belongs to the printer and paper: the next Print
    // asks for it again, whatever was set up.
    for (auto& [id, choice] : layouts_)
        if (choice.keepFirst) choice.fixed = false;
}

void frmIncvSmry::defineReport()
{
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) layout().define(*engine, this);
}

// Gives nullptr when the constructor throws, after telling the user, so callers must test the
// result before showing the window.
frmIncvSmry* newIncvSmryWindow(QWidget* parent)
{
    try {
        return new frmIncvSmry(parent);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("Incentive Maintenance could not be opened.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return nullptr;
    }
}

}  // namespace kd::commission
