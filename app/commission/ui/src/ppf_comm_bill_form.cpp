/*
 * Lists the PPF deposits, loan repayments and loan interest of a period in a grid, takes challan
 * numbers and dates for them, and prints the commission bill for the ticked rows. The constructor
 * builds the controls, sets the quarter and the tax rate and runs the first refresh; after that a
 * period step, an order button or a changed branch runs refresh again. refresh reloads the grid
 * and keeps the deposits in listed_, from which the totals are worked out, so a new tax rate needs
 * no query. Printing saves the challan details first and then uses the period last listed,
 * whatever the date boxes say by then.
 */
#include <commission/ppf_comm_bill_form.h>

#include <commission/rpt_ppf_comm_bill.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <ui/entrygrid.h>
#include <ui/grid_links.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/namedbutton.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>
#include <dao/text.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <map>
#include <string>

namespace kd::commission {

namespace {

using ui::EntryKind;

// The grid's rows are keyed by these names: refresh stores its values under them, and saveChallans
// and printBill read them back the same way. They are not all field names of the query; its
// Chln_No, for one, is kept under "Challan No".
constexpr const char* kBillSNo = "SNo";
constexpr const char* kBillTranDate = "Tran_Date";
constexpr const char* kBillAcnt = "Acnt_No";
constexpr const char* kBillPrint = "Print";
constexpr const char* kBillName = "Indv_Name";
constexpr const char* kBillDepo = "Deposit";
constexpr const char* kBillLoanRepay = "LoanRepay";
constexpr const char* kBillPenalty = "Pnlt_Amt";
constexpr const char* kBillLoanInt = "LoanIntRepay";
constexpr const char* kBillChlnNo = "Challan No";
constexpr const char* kBillBranch = "Branch Office";
constexpr const char* kBillChlnDate = "Challan Date";
constexpr const char* kBillDepoId = "Depo_Id";
constexpr const char* kBillRepayId = "LoanRepay_Id";
constexpr const char* kBillIntId = "LoanIntRepayId";
// At most one of the three holds an id in a row and the others hold 0, so the filled column also
// tells the kind of transaction.
constexpr const char* kBillIds[] = {kBillDepoId, kBillRepayId, kBillIntId};

const ui::EntryGridModel::CellColours kBillCursorColumn{QColor(0, 0, 0), QColor(0xFF, 0x7F, 0x3F)};
const ui::EntryGridModel::CellColours kBillOtherColumn{QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x80, 0xC0)};

// The bill's figures, rows and totals alike, in plain digits with two
// decimals: no grouping, unlike the program's other windows.
constexpr const char* kBillFigure = "0.00";

// The tax rate is shown through here too, so a rate of 10 reads 10.00 in its box.
std::string billFigure(dao::Currency c) { return dao::format(dao::Variant(c), kBillFigure); }

EntryColumn billAmount(const char* name, const char* caption, int width)
{
    EntryColumn c{.name = name, .caption = caption, .kind = EntryKind::Money, .width = width, .readOnly = true};
    c.format = kBillFigure;
    c.grouped = false;
    return c;
}

// Only the tick, the challan number and the challan date can be changed by the user. The three id
// columns at the end are hidden by buildGrid but have to be in the list, because the save and the
// print take the transaction ids from them.
std::vector<EntryColumn> ppfBillColumns()
{
    return {
        {.name = kBillSNo, .caption = "SNo.", .kind = EntryKind::Integer, .width = 4, .readOnly = true},
        {.name = kBillTranDate, .caption = "Tran Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = kBillAcnt, .caption = "A/c No.", .width = 10, .readOnly = true},
        {.name = kBillPrint, .caption = "Print", .kind = EntryKind::Tick, .width = 5},
        {.name = kBillName, .caption = "Name", .width = 22, .readOnly = true},
        billAmount(kBillDepo, "Deposit", 10),
        billAmount(kBillLoanRepay, "Loan Repay", 10),
        billAmount(kBillPenalty, "Penalty Amt.", 8),
        billAmount(kBillLoanInt, "Loan Int. Repay", 10),
        {.name = kBillChlnNo, .caption = "Challan No", .width = 12, .maxLength = kChallanNoWidth},
        {.name = kBillBranch, .caption = "Branch Office", .width = 16, .readOnly = true},
        {.name = kBillChlnDate, .caption = "Challan Date", .kind = EntryKind::Date, .width = 10},
        {.name = kBillDepoId, .caption = "Depo_Id", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kBillRepayId, .caption = "LoanRepay_Id", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kBillIntId, .caption = "LoanIntRepayId", .kind = EntryKind::Integer, .readOnly = true},
    };
}

}  // namespace

// buildUi has to come first, as the dates, the rate and refresh all work on the widgets it makes.
// refresh comes last, because it reads both date boxes and shows the totals at tdsRate_. Setting
// the text of the rate box raises no editingFinished, so tdsRate_ is set beside it and not through
// rateLeft.
frmPrPPFCommBill::frmPrPPFCommBill(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPrPPFCommBill");
    setWindowTitle("Commission Bill");
    // Closing destroys the form, by the Cancel button as well, so a pointer to it must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    layout_.report = kRptPPFCommBill;
    buildUi();
    const PPFBillPeriod quarter = PPFBillQuarterOf(dao::Date::today());
    mhdTranFrom_->setDate(quarter.from);
    mhdTranUpto_->setDate(quarter.upto);
    // The bill is made today: the tax in force today.
    tdsRate_ = PPFBillTdsRate(dao::Date::today());
    mhrTDSRate_->setText(QString::fromStdString(billFigure(tdsRate_)));
    refresh();
}

// Both recordsets stay open as long as the form: branches_ came with the filling of the combo, and
// branchTable_ serves the name lookups of each refresh.
frmPrPPFCommBill::~frmPrPPFCommBill()
{
    for (dao::Recordset* r : {&branches_, &branchTable_})
        if (r->isOpen()) r->close();
}

// Qt's default tab chain follows the order in which widgets are made, so the parts are built from
// top to bottom, the way the user goes through them. They are put into the main layout only
// afterwards, since the grid is a widget and the other three are layouts.
void frmPrPPFCommBill::buildUi()
{
    QHBoxLayout* period = buildPeriodLine();
    buildGrid();
    QHBoxLayout* totals = buildTotalsLine();
    QHBoxLayout* buttons = buildButtonLine();
    auto* main = new QVBoxLayout(this);
    main->addLayout(period);
    main->addWidget(SSDBGAccStatus_, 1);
    main->addLayout(totals);
    main->addLayout(buttons);
    // Focus colours, and Enter moving on like Tab.
    ui::installFormBehaviour(this);
}

// The period with its quarter steps, the order and the branch.
QHBoxLayout* frmPrPPFCommBill::buildPeriodLine()
{
    mhdTranFrom_ = new widgets::DateBox(this);
    mhdTranFrom_->setObjectName("mhdTranFrom");
    mhdTranUpto_ = new widgets::DateBox(this);
    mhdTranUpto_->setObjectName("mhdTranUpto");
    QPushButton* prevFrom = ui::NamedButton(this, "cmdPrevQtr", "<<");
    QPushButton* nextFrom = ui::NamedButton(this, "cmdNextQtrFrom", ">>");
    QPushButton* prevUpto = ui::NamedButton(this, "cmdPrevQtrUpto", "<<");
    QPushButton* nextUpto = ui::NamedButton(this, "cmdNextQtr", ">>");
    // The first two buttons stand around the start of the period and the other two around its end;
    // the step passed tells PPFBillStepped which button was pressed.
    connect(prevFrom, &QPushButton::clicked, this, [this] { stepPeriod(PPFBillStep::FromBack); });
    connect(nextFrom, &QPushButton::clicked, this, [this] { stepPeriod(PPFBillStep::FromOn); });
    connect(prevUpto, &QPushButton::clicked, this, [this] { stepPeriod(PPFBillStep::UptoBack); });
    connect(nextUpto, &QPushButton::clicked, this, [this] { stepPeriod(PPFBillStep::UptoOn); });

    auto* order = new QGroupBox("Order By", this);
    optDateAc_ = new QRadioButton("Date + A/c No.", order);
    optDateAc_->setObjectName("optDateAc");
    // Checked before the buttons are connected, and clicked comes only from the user, so this sets
    // the order without a query.
    optDateAc_->setChecked(true);
    optAcDate_ = new QRadioButton("A/c No + Date.", order);
    optAcDate_->setObjectName("optAcDate");
    auto* orderLine = new QHBoxLayout(order);
    orderLine->addWidget(optDateAc_);
    orderLine->addWidget(optAcDate_);
    for (QRadioButton* o : {optDateAc_, optAcDate_})
        connect(o, &QRadioButton::clicked, this, [this] { refresh(); });

    auto* lblBranch = new QLabel("Branch", this);
    QDBBranch_ = new widgets::QDBCombo(this);
    QDBBranch_->setObjectName("QDBBranch");
    branches_ = ui::fillCombo(QDBBranch_, ui::lookup(ui::look::BranchMaster));
    // The names the grid shows, looked up on the table itself.
    branchTable_ = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
    // Leaving the box and picking from its list both lead to branchLeft. Should one choice raise
    // both signals, the second finds the code unchanged and loads nothing.
    connect(QDBBranch_, &QLineEdit::editingFinished, this, &frmPrPPFCommBill::branchLeft);
    connect(QDBBranch_, &widgets::QDBCombo::ItemChosen, this, &frmPrPPFCommBill::branchLeft);
    auto* period = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{prevFrom, mhdTranFrom_, nextFrom, prevUpto, mhdTranUpto_, nextUpto})
        period->addWidget(w);
    period->addWidget(order);
    period->addWidget(lblBranch);
    period->addWidget(QDBBranch_, 1);
    return period;
}

// The deposits of the period; only the ticked rows are billed.
void frmPrPPFCommBill::buildGrid()
{
    SSDBGAccStatus_ = new ui::EntryGrid(this);
    SSDBGAccStatus_->setObjectName("SSDBGAccStatus");
    // One line a row: a long branch name widens its column instead.
    SSDBGAccStatus_->setWordWrap(false);
    SSDBGAccStatus_->setColumns(ppfBillColumns());
    SSDBGAccStatus_->setColumnGroups({{"Account Detail", kBillSNo, kBillName},
                                      {"Deposit Detail", kBillDepo, kBillLoanInt},
                                      {"Challan Detail", kBillChlnNo, kBillChlnDate}});
    // The ids stay in the model and can still be read by name; only the view leaves them out.
    for (const char* hidden : kBillIds)
        SSDBGAccStatus_->setColumnHidden(SSDBGAccStatus_->entryModel()->columnOf(hidden), true);
    // Only Save and Ok write, and only the ticked rows.
    SSDBGAccStatus_->setStoreOnLeave(false);
    // The row is ignored: the whole column under the cursor gets one pair of colours and the other
    // columns the second pair. The current column is read when a cell asks for its colours, so
    // nothing has to be stored when the cursor moves.
    SSDBGAccStatus_->entryModel()->setCellColours(
        [this](int, int column) -> std::optional<ui::EntryGridModel::CellColours> {
            return column == SSDBGAccStatus_->currentIndex().column() ? kBillCursorColumn : kBillOtherColumn;
        });
    // A cursor move recolours two whole columns, more than the two cells the view repaints by
    // itself, so the visible area is redrawn.
    connect(SSDBGAccStatus_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SSDBGAccStatus_->viewport()->update(); });
}

// The bill's totals and the tax rate they are net of.
QHBoxLayout* frmPrPPFCommBill::buildTotalsLine()
{
    auto* lblRate = new QLabel("T. D. S. on Commission @", this);
    mhrTDSRate_ = new QLineEdit(this);
    mhrTDSRate_->setObjectName("mhrTDSRate");
    // Six characters are just enough for the highest rate accepted, 100.00.
    mhrTDSRate_->setMaxLength(6);
    mhrTDSRate_->setMaximumWidth(80);
    connect(mhrTDSRate_, &QLineEdit::editingFinished, this, [this] { rateLeft(); });
    // The labels are not kept in members. The object name given here is the only way refresh and
    // showTotals find them again, so a name has to be changed in both places at once.
    auto named = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    QLabel* lblDepoCaption = named("lblCommOn", "Commission on amount :");
    QLabel* lblTotDepoAmt = named("lblTotDepoAmt", "0.00");
    QLabel* lblTotComm = named("lblTotComm", "0.00");
    QLabel* lblTDS = named("lblTDS", "0.00");
    QLabel* lblNet = named("lblNetCommission", "Grand Total : ");
    QLabel* lblGTotal = named("lblGTotal", "0.00");
    QLabel* lblTotalAcs = named("lblTotalAcs", "0 A/cs.");
    auto* totals = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblDepoCaption, lblTotDepoAmt, lblTotComm, lblRate, mhrTDSRate_,
                                                      lblTDS, lblNet, lblGTotal, lblTotalAcs})
        totals->addWidget(w);
    totals->addStretch();
    return totals;
}

QHBoxLayout* frmPrPPFCommBill::buildButtonLine()
{
    QPushButton* ok = ui::NamedButton(this, "cmdOk", "      &Ok");
    QPushButton* save = ui::NamedButton(this, "cmdSave", "      &Save");
    QPushButton* selectAll = ui::NamedButton(this, "cmdSelectAll", "      &Select All");
    QPushButton* deselect = ui::NamedButton(this, "cmdDselect", "       &Deselect All");
    QPushButton* define = ui::NamedButton(this, "cmdRptDef", "       &Define Rpt.");
    QPushButton* setup = ui::NamedButton(this, "cmdPrintSetup", "       &Print Setup");
    QPushButton* cancel = ui::NamedButton(this, "cmdCancel", "      &Cancel");
    connect(ok, &QPushButton::clicked, this, [this] { printBill(); });
    connect(save, &QPushButton::clicked, this, [this] { saveChallans(); });
    connect(selectAll, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(deselect, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(define, &QPushButton::clicked, this, [this] {
        // The engine is asked for at the click and not kept by the form; when there is none, the
        // click has no effect.
        if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) layout_.define(*engine, this);
    });
    connect(setup, &QPushButton::clicked, this, [this] {
        if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) engine->pageControl(params_, this);
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, save, selectAll, deselect, define, setup, cancel}) buttons->addWidget(b);
    return buttons;
}

// The fitting is done once. Spontaneous events come from the window system, for instance when a
// minimised window is restored, and must not undo a size the user has chosen since.
void frmPrPPFCommBill::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    // Framed now: the room is the main window's area.
    fitGridToColumns();
    // The parent is a QMdiSubWindow only when the form sits in the main window's MDI area;
    // otherwise the cast gives null and this step is left out. The frame is only ever widened
    // here, and its height is kept.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->width() < frame->minimumSizeHint().width())
        frame->resize(frame->minimumSizeHint().width(), frame->height());
    ui::FitFormAtLoad(this);
}

// findChild gives null when no child has the name, and the callers here use the result directly,
// so the name passed must be one set while the form was built.
QLabel* frmPrPPFCommBill::label(const char* name) const { return findChild<QLabel*>(name); }
QPushButton* frmPrPPFCommBill::button(const char* name) const { return findChild<QPushButton*>(name); }

// The tests run in a fixed order and the first that fails gives the message. Missing dates must be
// tested first, because the later tests read the year of both. The period returned has the time of
// day removed.
std::optional<PPFBillPeriod> frmPrPPFCommBill::periodTyped()
{
    const auto from = mhdTranFrom_->date();
    const auto upto = mhdTranUpto_->date();
    const char* bad = !from ? "Enter the start of the period as dd/mm/yyyy."
                     : !upto ? "Enter the end of the period as dd/mm/yyyy."
                     : from->year() < 1950 || upto->year() < 1950 ? "The period cannot begin before 1950."
                     : *from > *upto ? "The start of the period is after its end." : nullptr;
    // The start box gets the focus if it is empty or before 1950, and the end box in the other
    // cases. For a reversed period such as 01/07/2020 to 30/06/2020 the user therefore lands in
    // the end box.
    if (bad) {
        widgets::MsgBox(bad, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        (!from || from->year() < 1950 ? mhdTranFrom_ : mhdTranUpto_)->setFocus();
        return std::nullopt;
    }
    return PPFBillPeriod{from->dateOnly(), upto->dateOnly()};
}

// The step starts from the dates in the boxes, which may differ from the period listed. If the
// typed period is refused or PPFBillStepped gives no result, boxes and list stay as they were. The
// new dates are written to the boxes before refresh, which reads them from there.
bool frmPrPPFCommBill::stepPeriod(PPFBillStep step)
{
    const auto p = periodTyped();
    if (!p) return false;
    const auto n = PPFBillStepped(*p, step);
    if (!n) return false;
    mhdTranFrom_->setDate(n->from);
    mhdTranUpto_->setDate(n->upto);
    return refresh();
}

// A refused period returns false before anything is changed, so the old list stays. Otherwise all
// rows are replaced: they come back unticked and with the challan details from the database, so
// ticks and challan entries not yet saved are gone after a refresh.
bool frmPrPPFCommBill::refresh()
{
    const auto p = periodTyped();
    if (!p) return false;
    PPFBillQuery q;
    q.period = *p;
    q.order = optAcDate_->isChecked() ? PPFBillOrder::AcntDate : PPFBillOrder::DateAcnt;
    q.branch = branch_;
    const PPFBillSql s = PPFBillTransactions(q);
    std::vector<dao::RowValues> rows;
    listed_.clear();
    // A period's deposits come from a few branches: each name looked up once.
    std::map<std::int16_t, std::string> branchNames;
    // The returned reference stays good while further names are added, because a std::map does not
    // move its entries.
    const auto branchName = [&](std::int16_t sno) -> const std::string& {
        auto it = branchNames.find(sno);
        if (it == branchNames.end())
            it = branchNames.emplace(sno, data::modNSC_Get::GetBrncName(branchTable_, sno)).first;
        return it->second;
    };
    {
        widgets::BusyCursor busy;
        dao::Recordset rs = gdbPos.openRecordset(s.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, s.params);
        for (; !rs.eof(); rs.moveNext()) {
            namespace tt = data::rules::PPFTranType;
            const std::int32_t tranId = data::longOf(rs.value("Tran_Idno"));
            const std::int32_t type = data::longOf(rs.value("Tran_Type"));
            const dao::Variant day = rs.value("Chln_Date");
            dao::RowValues v;
            // Counted from 1 in the order of the query. saveChallans reports a row as its index
            // plus one, which is the same number while the rows stand as loaded.
            v[kBillSNo] = static_cast<std::int32_t>(rows.size() + 1);
            v[kBillTranDate] = rs.value("Tran_Date").toDate().dateOnly();
            v[kBillAcnt] = data::textOf(rs.value("Acnt_No"));
            v[kBillPrint] = false;
            v[kBillName] = data::textOf(rs.value("Indv_Name"));
            v[kBillDepo] = data::curOf(rs.value("DepoAmt"));
            v[kBillLoanRepay] = data::curOf(rs.value("LoanRepayAmt"));
            // The penalty is read as a double, so it is brought to two decimals here, halves going
            // to the even digit: 1.125 becomes 1.12. A null counts as zero.
            const dao::Variant fee = rs.value("Pnlt_Amt");
            v[kBillPenalty] = fee.isNull() ? dao::Currency() : dao::Currency::fromDouble(fee.toDouble()).roundedBankers(2);
            v[kBillLoanInt] = data::curOf(rs.value("LoanIntAmt"));
            v[kBillChlnNo] = data::textOf(rs.value("Chln_No"));
            v[kBillBranch] = branchName(static_cast<std::int16_t>(data::longOf(rs.value("Brnc_Sno"))));
            // A date that is missing or not usable becomes Null, which saveChallans later passes
            // on as an empty text.
            v[kBillChlnDate] = data::ComnConvZenw::IsInvalidDate(day) ? dao::Variant(dao::Null)
                                                                 : dao::Variant(day.toDate().dateOnly());
            // The type decides which id column is filled: a loan repayment with the id 57 gives 0,
            // 57, 0. saveChallans and printBill collect only what is found here, so a row of
            // another type would have no id to save or print.
            v[kBillDepoId] = type == tt::Deposit ? tranId : 0;
            v[kBillRepayId] = type == tt::LoanRepay ? tranId : 0;
            v[kBillIntId] = type == tt::LoanIntPay ? tranId : 0;
            // Only deposits earn commission; repayments and interest are listed but stay out of
            // listed_ and so out of the totals. This has to stand before the push_back below,
            // which moves the values out of v.
            if (type == tt::Deposit) listed_.push_back({v[kBillTranDate].toDate(), v[kBillDepo].toCurrency()});
            rows.push_back(std::move(v));
        }
        rs.close();
    }
    // printBill gives this period to the report, so it is set only once the rows of the period
    // have been read.
    listedPeriod_ = *p;
    // The count is taken before setRows below takes the vector over.
    label("lblTotalAcs")->setText(QString::number(static_cast<int>(rows.size())) + " A/cs.");
    SSDBGAccStatus_->entryModel()->setRows(std::move(rows));
    // The columns are widened to their contents first, because the fitting after it works from the
    // column widths.
    ui::widenToShownRows(SSDBGAccStatus_);
    fitGridToColumns();
    showTotals();
    return true;
}

// Called after each successful load and again from showEvent, since the load in the constructor
// runs before the form is shown.
void frmPrPPFCommBill::fitGridToColumns()
{
    // Every column whole, the challan dates typed into the last one in view;
    // but never past the main window's area, where the grid scrolls instead.
    ui::growGridToColumns(SSDBGAccStatus_, this);
}

// The totals cover all deposits listed, whether ticked or not, so they do not change with the
// ticks. Tax is taken off the commission and not off the deposits: a commission of 1000.00 with
// 100.00 tax leaves a grand total of 900.00.
void frmPrPPFCommBill::showTotals()
{
    dao::Currency deposits;
    for (const PPFBillDeposit& d : listed_) deposits += d.amount;
    const dao::Currency comm = PPFBillCommission(listed_);
    const dao::Currency tds = PPFBillTds(comm, tdsRate_);
    label("lblTotDepoAmt")->setText(QString::fromStdString(billFigure(deposits)));
    label("lblTotComm")->setText(QString::fromStdString(billFigure(comm)));
    label("lblTDS")->setText(QString::fromStdString(billFigure(tds)));
    label("lblGTotal")->setText(QString::fromStdString(billFigure(comm - tds)));
}

// An empty box counts as branch 0. branch_ is set before refresh, which takes it from there into
// the query; if the period is refused at that point, the new branch is kept and applies from the
// next load.
void frmPrPPFCommBill::branchLeft()
{
    const dao::Variant code = QDBBranch_->Value();
    const std::int32_t b = code.isNull() || code.isEmpty() ? 0 : data::longOf(code);
    if (b == branch_) return;
    branch_ = b;
    refresh();
}

// The text is accepted or put back to the last good rate, so tdsRate_ holds an accepted rate even
// after a mistyped one. The cursor then returns to the box with the text selected, ready to be
// typed over.
bool frmPrPPFCommBill::rateLeft()
{
    const auto rate = PPFBillRateOf(mhrTDSRate_->text().toStdString());
    if (!rate) {
        widgets::MsgBox("Enter the T. D. S. rate as a number from 0 to 100, such as 10.00.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        mhrTDSRate_->setText(QString::fromStdString(billFigure(tdsRate_)));
        mhrTDSRate_->setFocus();
        mhrTDSRate_->selectAll();
        return false;
    }
    // Rewritten even when the rate is the same, so that 7.5 reads 7.50. The totals are worked out
    // again only for a different rate.
    mhrTDSRate_->setText(QString::fromStdString(billFigure(*rate)));
    if (*rate == tdsRate_) return true;
    tdsRate_ = *rate;
    showTotals();
    return true;
}

void frmPrPPFCommBill::markAll(bool marked)
{
    SSDBGAccStatus_->tickAll(SSDBGAccStatus_->entryModel()->columnOf(kBillPrint), marked);
}

std::vector<int> frmPrPPFCommBill::tickedRows() const { return SSDBGAccStatus_->entryModel()->tickedRows(kBillPrint); }

// Returns true only when the details of the ticked rows have been stored, which printBill relies
// on. The cell being edited is committed before the rows are read; without that, the challan
// number or date just typed would be missing from what is saved.
bool frmPrPPFCommBill::saveChallans()
{
    // The cell in hand first: a date typed that is no date stops here.
    if (!SSDBGAccStatus_->commitRow()) return false;
    const ui::EntryGridModel* m = SSDBGAccStatus_->entryModel();
    const std::vector<int> ticked = tickedRows();
    if (ticked.empty()) {
        widgets::MsgBox("No entry found: tick the rows whose challan details are to be saved.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return false;
    }
    std::vector<PPFChallanEntry> entries;
    // Runs parallel to entries: the serial at a position is the number shown in the grid for the
    // entry at the same position. Both lists must grow together, as they do below.
    std::vector<int> serials;
    for (int r : ticked) {
        // The cell may hold a date or a text. A date is turned into day-first text, a text goes on
        // as it is, and an empty cell gives an empty string.
        const dao::Variant day = m->value(r, kBillChlnDate);
        const std::string dayText = day.isNull() || day.isEmpty() ? std::string()
                                    : day.type() == dao::VarType::Date ? day.toDate().toDmy()
                                                                       : day.toString();
        for (const char* c : kBillIds)
            if (const std::int32_t id = data::longOf(m->value(r, c)); id > 0) {
                entries.push_back({id, data::textOf(m->value(r, kBillChlnNo)), dayText});
                serials.push_back(r + 1);
            }
    }
    // A failure can come back as a text or as an exception. Both end up in this string, so an
    // empty one is the only sign of success.
    std::string why;
    try {
        why = SavePPFChallans(entries, serials);
    } catch (const std::exception& e) {
        why = std::string("The challan details could not be saved.\n") + e.what();
    }
    if (!why.empty()) {
        widgets::MsgBox(why, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return false;
    }
    // Reached only after a successful save. After a failure the rows are not marked, and the user
    // can correct them and save again.
    for (int r : ticked) SSDBGAccStatus_->entryModel()->markStored(r, m->rowValues(r));
    return true;
}

// The challan details are saved before the engine is even asked for, so they stay stored if the
// bill then fails to print. True means that the engine took the report without an exception.
bool frmPrPPFCommBill::printBill()
{
    if (tickedRows().empty()) {
        widgets::MsgBox("No entry found", widgets::msgbox::OKOnly);
        return false;
    }
    if (!saveChallans()) return false;
    // The ids limit the bill to the ticked rows; period, order and branch are passed beside them.
    const std::vector<std::int32_t> ids =
        ui::tickedIds(*SSDBGAccStatus_->entryModel(), kBillPrint, {kBillDepoId, kBillRepayId, kBillIntId});
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    quillon::clsRptID id;
    // No layout found or chosen: the details are stored, nothing prints.
    if (!layout_.settle(*engine, id, this)) return false;
    auto report = std::make_shared<clsPrPPFCommBill>();
    // The rate last accepted by rateLeft, the same one the totals on the form use.
    report->cTDSRate = tdsRate_;
    // The rows listed: a date typed since does not narrow them.
    report->GetQtrFrom = listedPeriod_.from;
    report->GetQtrUpto = listedPeriod_.upto;
    report->order = optAcDate_->isChecked() ? PPFBillOrder::AcntDate : PPFBillOrder::DateAcnt;
    report->branch = branch_;
    report->tranIds = std::move(ids);
    // A copy, so that forcing the preview below does not change the page settings kept in params_.
    quillon::clsRptPrintParams params = params_;
    // Always to the preview, whatever the page control chose.
    params.bPrintToScreen = true;
    try {
        engine->print(report, id, params);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The commission bill could not be printed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    return true;
}

// The form belongs to its parent and also deletes itself when closed, so the caller must not
// delete it.
frmPrPPFCommBill* newPPFCommBillForm(QWidget* parent) { return new frmPrPPFCommBill(parent); }

}  // namespace kd::commission
