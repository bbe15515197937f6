/*
 * Runs the window that gathers recurring deposits into numbered groups, undoes groups and prints
 * the ticked ones as a schedule. The screen's filters become one filter value, from which
 * FillLists reads both the ungrouped deposits and the groups through book_, so the two lists
 * agree. Grouping, ungrouping and sorting change the stored groups or the sort state and then
 * refill, which clears the selection and the detail list. Edited group dates and TDS rates go back
 * through the group grid's row store, which must be flushed with save() before printing or
 * closing.
 */
#include <rd/aslaas6_form.h>
#include <rd/services.h>

#include "lot_lists.h"
#include "posting_outcome.h"

#include <rd/rd_posting_util.h>

#include <kd/data/scheme_agency.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/form_wiring.h>
#include <ui/formdesc.h>
#include <ui/grid_record.h>
#include <ui/libmisc.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/text.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// Group grid columns: the lot lists' with their own names and widths.
constexpr const char* kA6Label = "Group";
// The same look is handed to setUpLotLists and to fillLots, so the columns laid out and the
// columns filled agree. The label caption is a constant of its own because ungroupSelected reads
// the group's name by it.
constexpr lotlists::LotListLook kA6Groups{.labelColumn = kA6Label, .totalColumn = "Group TotAL",
                                          .totalCaption = "Group Total", .labelWidth = 14, .acntWidth = 10,
                                          .cardWidth = 8};
using lotlists::kPrint;

// Asked in printTicked, and only when the chosen layout is the cheque one.
constexpr const char* kA6ChequeQuestion =
    "The *Aslass Cheque Format* must be selected only for Aslass with cheque Deposits";

// A deposit as a row of the list of deposits; no penalty or rebate shows blank.
const ui::GridRecord<AslaasDeposit>& a6Deposits()
{
    using D = AslaasDeposit;
    using C = EntryColumn;
    constexpr dao::ColumnRule<dao::Currency> blankZero{.whenNull = dao::NullWrite::AsNull};
    // The first six columns, Individual to Depo. Amt., must keep the order of kOrders in
    // sortDeposits, which turns a column number into a sort key. The hidden Id and Inst are read
    // back with the rest of a picked row: grouping needs the transaction id and the way the
    // deposit was made.
    static const ui::GridRecord<D> g =
        ui::GridRecord<D>()
            .add(C::shown("Individual", "Individual", EntryKind::Text, 24), &D::name)
            .add(C::shown("A/c No", "A/c No", EntryKind::Text, 10), &D::acntNo)
            .add(C::shown("Card No", "Card No", EntryKind::Text, 8), &D::cardNo)
            .add(C::shown("Denomination", "Deno", EntryKind::Money, 9), &D::deno)
            .add(C::shown("Depo. Date", "Depo. Date", EntryKind::Date, 10), &D::tranDate)
            .add(C::shown("Depo. Amt.", "Depo. Amt.", EntryKind::Money, 10), &D::amount)
            .add(C::shown("Depo. By", "Depo. By", EntryKind::Text, 12), &D::depoByText)
            .add(C::shown("Panelty", "Penalty", EntryKind::Money, 8), &D::penalty, blankZero)
            .add(C::shown("Rebate", "Rebate", EntryKind::Money, 8), &D::rebate, blankZero)
            .hidden(C::shown("Id", "Id", EntryKind::Integer), &D::tranId)
            .hidden(C::shown("Inst", "Inst", EntryKind::Integer), &D::depoBy)
            .add(C::shown("LoanRepay", "Loan Repay", EntryKind::Money, 10), &D::loanRepay)
            .add(C::shown("BAD", "BAD", EntryKind::Money, 12), &D::balance);
    return g;
}

// The filters in a row, the deposits in no group over the groups and the
// current group's lines side by side, the report buttons.
const ui::FormDesc& a6FormDesc()
{
    // Built once and kept. The control names are the keys by which the rest of the class finds its
    // widgets, so a rename here has to be made in the lookups, the button wiring and the tab order
    // too. The two group grids are given no columns here; they get them in buildGrids.
    static const ui::FormDesc d =
        ui::FormDesc()
            .sideBySide()
                .section()
                .field("", "Cash Deposits Only", "chkCashOnly", EntryKind::Tick)
                .field("", "Cheque Deposits Only", "chkChqOnly", EntryKind::Tick)
                .section()
                .field("", "From:", "mhdStartDate", EntryKind::Date)
                .field("", "Upto:", "mhdEndDate", EntryKind::Date)
                .section()
                .field("", "Schedule No of Individual", "txtScheduleNo")
                .field("", "Aslass Make with Schedule No", "Check1", EntryKind::Tick)
                .section()
                .options("", "", "fraGrouping", {{"D", "Date Wise", "OptGrpDate"}, {"M", "Month Wise", "OptGrpMonth"}})
                .vertical()
            .end()
            .boxed("All Deposits")
                .grid("GrdAllDepo", a6Deposits().columns()).stretch(3)
                .hideColumns(a6Deposits().hiddenColumns())
                .button("cmdAscen", "Ascending")
                .button("cmdDesc", "Descending")
                .note("Sum Of  Selected Deposits :", "").pushedRight()
                .note("0", "LblSumSeleDepo")
                .button("cmdGrp", "&Group")
                .button("cmdUnGrp", "&UnGroup")
            .end()
            .sideBySide()
                .boxed("Form Groups")
                    .grid("GrdGrp", {}).stretch(2)
                    .button("cmdSelGrpAll", "Select All")
                    .button("cmdGrpDeSel", "Deselect All")
                .end()
                .boxed("Current Group Detail")
                    .grid("GrdGrpDtl", {}).stretch(2)
                .end()
            .end()
            .bar()
            .button("cmdOk", "     &OK").pushedRight()
            .button("cmdRptDef", "       De&fine Rpt.")
            .button("cmdPrintSetup", "       &Print Setup")
            .button("cmdCancel", "       &Cancel");
    return d;
}

}  // namespace

// The steps depend on each other: the book first, then the widgets, then the month serials, and
// the lists last so that they show the groups already numbered. If the numbering fails the user is
// told, and the window still opens with its lists filled.
frmPrRDAslass6::frmPrRDAslass6(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPrRDAslass6");
    setWindowTitle("RD Form Aslass - 6");
    setAttribute(Qt::WA_DeleteOnClose);
    // Made before buildUi, because the callbacks and slots set up there call the book.
    book_ = std::make_unique<AslaasGroups>(currentRDAgencyRules());
    buildUi();
    // Groups made at deposit time have no month serial yet.
    postAndTell([&] { book_->numberMonthSerials(); }, "The month serials of the groups could not be numbered.",
                widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
    FillLists();
}

// Defined here, where AslaasGroups is a complete type, as the unique_ptr needs in order to delete
// it.
frmPrRDAslass6::~frmPrRDAslass6() = default;

void frmPrRDAslass6::buildGrids()
{
    GrdAllDepo_ = fields_.grid("GrdAllDepo");
    // Whole rows are selected because pickedDeposits asks for selectedRows(), which returns only
    // rows with all their cells selected.
    GrdAllDepo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdAllDepo_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A heading click picks the column Ascending / Descending sort by.
    GrdAllDepo_->setHeadingsChoose(true);
    // The connection is to the selection model the grid has now. Refills replace the rows and not
    // the model, so it goes on working; setting another model on the grid would lose it.
    connect(GrdAllDepo_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmPrRDAslass6::selectionChanged);

    GrdGrp_ = fields_.grid("GrdGrp");
    GrdGrpDtl_ = fields_.grid("GrdGrpDtl");
    // The callback fetches the lines of one group from the book, to show them in the detail grid.
    lotlists::setUpLotLists(GrdGrp_, GrdGrpDtl_, kA6Groups,
                            [this](std::int32_t lot) { return book_->groupLines(lot); });
    GrdGrp_->setRowCheck([](int, dao::RowValues& v) {
        const lotlists::LotListRow l = lotlists::lotListRow(v);
        // The row store below turns this value into a plain date, so anything that is not a date
        // is turned away here.
        if (!l.date.isDate()) return ui::RowVerdict::refuse("Enter the group's date");
        // A rate of exactly 0 is accepted; -1 is refused.
        if (l.tds < dao::Currency()) return ui::RowVerdict::refuse("The TDS rate can't be below 0");
        return ui::RowVerdict::accept();
    });
    // Only a changed date or rate is written: a tick stays on the screen.
    GrdGrp_->setRowStore([this](int row, const dao::RowValues& v) {
        // The stored values are those from before the edit. Ticking a row for print leaves date
        // and rate equal in both copies, so the store returns without writing; a rate changed from
        // 10 to 5 goes on to setGroup.
        const lotlists::LotListRow was = lotlists::lotListRow(GrdGrp_->entryModel()->storedValues(row));
        const lotlists::LotListRow now = lotlists::lotListRow(v);
        if (was.date == now.date && was.tds == now.tds) return;
        book_->setGroup(now.grp, now.date.toDate(), now.tds);
    });
}

// Sets the opening range to the current month and ties each filter to a refill. The ticks and
// options refill at once; the text boxes wait until the user leaves them.
void frmPrRDAslass6::buildFilters()
{
    const dao::Date today = dao::Date::today();
    dateBox("mhdStartDate")->setDate(dao::Date::fromYmd(today.year(), today.month(), 1));
    // Day 0 of the next month is the last day of this one: in February 2024, serial(2024, 3, 0)
    // gives 29 February. December works as well, month 13 rolling into the next year.
    dateBox("mhdEndDate")->setDate(dao::Date::serial(today.year(), today.month() + 1, 0));
    // The option shows the style the labels follow.
    fields_.get<ui::OptionGroup>("fraGrouping")->setValue(gbAslassMonthWise ? "M" : "D");

    // clicked comes from the user's own click and not from setChecked, so code that sets the tick
    // starts no refill.
    connect(tick("chkCashOnly"), &QCheckBox::clicked, this, &frmPrRDAslass6::FillLists);
    connect(tick("chkChqOnly"), &QCheckBox::clicked, this, &frmPrRDAslass6::FillLists);
    for (const char* name : {"OptGrpDate", "OptGrpMonth"})
        connect(findChild<QRadioButton*>(name), &QRadioButton::clicked, this, [this] {
            // Both buttons share this handler, so it reads the month button's state rather than
            // asking which one was clicked. The style is set before the refill because the group
            // labels follow it.
            gbAslassMonthWise = findChild<QRadioButton*>("OptGrpMonth")->isChecked();
            FillLists();
        });
    for (const char* name : {"mhdStartDate", "mhdEndDate", "txtScheduleNo"}) {
        auto* e = fields_.get<QLineEdit>(name);
        // textEdited is raised by typing and not by setDate or setText, so the dates filled in
        // above do not count as a change. Without this flag, merely tabbing through a box would
        // refill the lists and drop the selection.
        connect(e, &QLineEdit::textEdited, this, [this] { filterChanged_ = true; });
        connect(e, &QLineEdit::editingFinished, this, &frmPrRDAslass6::filterLeft);
    }
    connect(tick("Check1"), &QCheckBox::clicked, this, [this] {
        if (scheduleNo().isEmpty()) widgets::MsgBox("First Enter Schedule No");
    });
}

// The widgets have to be built first, since everything after that line looks them up by name.
void frmPrRDAslass6::buildUi()
{
    fields_.build(this, a6FormDesc());
    buildGrids();
    buildFilters();
    // Wide enough for every deposit column whole, BAD the last of them (the
    // grid's own hint stops short of a small screen); the main window cuts
    // a form wider than its area down to it.
    const int least = GrdAllDepo_->minimumWidth();
    // The minimum is raised only for the moment it takes to read the size hint, and then put back.
    // Left in place it would stop the user from making the window narrower.
    GrdAllDepo_->setMinimumWidth(ui::wholeColumnsWidth(GrdAllDepo_));
    const int wholeDeposits = sizeHint().width();
    GrdAllDepo_->setMinimumWidth(least);
    // The window opens 1000 wide or more: a hint of 900 gives 1000, and one of 1150 gives 1150.
    resize(std::max(1000, wholeDeposits), 640);
    // The names must match the buttons in a6FormDesc. The flag given to sortDeposits means
    // descending, so Ascending passes false.
    ui::onClicked(fields_, this,
                  {{"cmdAscen", [this] { sortDeposits(false); }},
                   {"cmdDesc", [this] { sortDeposits(true); }},
                   {"cmdSelGrpAll", [this] { tickAllGroups(true); }},
                   {"cmdGrpDeSel", [this] { tickAllGroups(false); }},
                   {"cmdGrp", [this] { groupSelected(); }},
                   {"cmdUnGrp", [this] { ungroupSelected(); }},
                   {"cmdOk", [this] { printTicked(); }},
                   {"cmdRptDef",
                    [this] {
                        // With no report engine provided the button does nothing. The layout
                        // defined here belongs to the same layout_ that printTicked settles on.
                        if (auto engine = ui::providedRptEngine()) layout_.define(*engine, this);
                    }},
                   // Copies, pages and file stay for the next OK; the preview is set again there.
                   {"cmdPrintSetup",
                    [this] {
                        if (auto engine = ui::providedRptEngine()) engine->pageControl(params_, this);
                    }},
                   {"cmdCancel", [this] { close(); }}});
    // Tab keeps the window's order: the three lists first, then the filters and buttons.
    ui::tabThrough(this, {"GrdAllDepo", "GrdGrp", "GrdGrpDtl", "chkCashOnly", "chkChqOnly", "mhdStartDate",
                          "mhdEndDate", "txtScheduleNo", "Check1", "OptGrpDate", "OptGrpMonth", "cmdAscen", "cmdDesc",
                          "cmdSelGrpAll", "cmdGrpDeSel", "cmdGrp", "cmdUnGrp", "cmdOk", "cmdRptDef", "cmdPrintSetup",
                          "cmdCancel"});
    ui::installFormBehaviour(this);
}

// These short lookups ask for a fixed widget type, which must fit the kind the field was given in
// a6FormDesc.
QCheckBox* frmPrRDAslass6::tick(const char* name) const { return fields_.get<QCheckBox>(name); }
widgets::DateBox* frmPrRDAslass6::dateBox(const char* name) const { return fields_.get<widgets::DateBox>(name); }
QString frmPrRDAslass6::scheduleNo() const { return fields_.get<QLineEdit>("txtScheduleNo")->text(); }
QLabel* frmPrRDAslass6::sumLabel() const { return fields_.get<QLabel>("LblSumSeleDepo"); }

// Takes a fresh picture of the screen together with the sort state kept in order_ and descending_.
// The deposits and the groups are both fetched with it.
AslaasFilter frmPrRDAslass6::filter() const
{
    AslaasFilter f;
    f.cashOnly = tick("chkCashOnly")->isChecked();
    f.chequeOnly = tick("chkChqOnly")->isChecked();
    f.scheduleNo = scheduleNo().toStdString();
    // A box without a readable date gives the zero date, so the book has to be ready for a range
    // with an open end.
    f.from = dateBox("mhdStartDate")->date().value_or(dao::Date());
    f.upto = dateBox("mhdEndDate")->date().value_or(dao::Date());
    f.order = order_;
    f.descending = descending_;
    return f;
}

QString frmPrRDAslass6::selectedSum() const { return sumLabel()->text(); }

// Every change to the filters, the sort or the groups ends here, so this is the one place that
// brings the screen back in line with the book.
void frmPrRDAslass6::FillLists()
{
    widgets::BusyCursor busy;
    fillDeposits();
    // The lines shown belong to a group of the old list, which may be gone after the refill.
    GrdGrpDtl_->entryModel()->setRows({});
    // The groups the user ticked stay ticked.
    lotlists::fillLots(GrdGrp_, book_->groups(filter()), kA6Groups, true);
    // Cleared whatever caused the refill: if the user typed a date and then clicked a tick,
    // leaving the date box later does not fill the lists a second time.
    filterChanged_ = false;
}

void frmPrRDAslass6::fillDeposits()
{
    // The selection goes while the old rows are still there. selectionChanged then runs on an
    // empty pick, and no old row number is left to point at a different deposit in the new list.
    GrdAllDepo_->clearSelection();
    GrdAllDepo_->entryModel()->setRecords(book_->deposits(filter()), a6Deposits().rowMap());
    sumLabel()->setText("0");
    // The names and figures listed, and the row numbers beside them, widen
    // the deposits: the window grows to keep BAD, the last, in view.
    QTimer::singleShot(0, GrdAllDepo_, [this] {
        // Runs once control is back in the event loop, after the new rows are in. The grid is the
        // timer's context, so the call is dropped if the window is destroyed first. The columns
        // are widened before the window grows to fit them.
        ui::widenToShownRows(GrdAllDepo_);
        ui::growGridToColumns(GrdAllDepo_, this);
    });
}

// Depends on sender() to know which box was left, so it has to stay connected directly as a slot;
// called from a lambda it could not tell the boxes apart.
void frmPrRDAslass6::filterLeft()
{
    if (!filterChanged_) return;
    // An unreadable date is reported and the lists stay as they are. The change flag stays set
    // too, so leaving the box again repeats the check.
    if (auto* box = qobject_cast<widgets::DateBox*>(sender()); box && !box->acceptOrSay(windowTitle())) return;
    // Either date box waits for a valid Upto.
    if (sender() != fields_.control("txtScheduleNo") && !dateBox("mhdEndDate")->isValidDate()) return;
    FillLists();
}

// Rebuilds each selected deposit from its grid row, hidden columns included, without going to the
// database. The result is empty when nothing is selected.
std::vector<AslaasDeposit> frmPrRDAslass6::pickedDeposits() const
{
    std::vector<AslaasDeposit> picked;
    for (const QModelIndex& i : GrdAllDepo_->selectionModel()->selectedRows())
        picked.push_back(GrdAllDepo_->entryModel()->record(i.row(), a6Deposits().rowMap()));
    return picked;
}

// Runs at each change of the selection, to keep the sum current and to warn early. The warning
// stops nothing: the selection stays, and groupSelected makes its own check.
void frmPrRDAslass6::selectionChanged()
{
    std::vector<AslaasPick> picks;
    for (const AslaasDeposit& d : pickedDeposits()) picks.push_back({d.amount, d.depoBy});
    const AslaasSelection s = aslaasSelection(picks);
    sumLabel()->setText(QString::fromStdString(aslaasAmountText(s.sum)));
    const std::string warning = aslaasSelectionWarning(s, schemeAgency(AgentScheme::RD).aslassLimit);
    if (!warning.empty()) widgets::MsgBox(warning, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
}

// Checks from the plainest refusal to the questions: nothing selected, deposits that may not be
// mixed, then the limit. The group is stored only after all of them have passed.
void frmPrRDAslass6::groupSelected()
{
    std::vector<AslaasPick> picks;
    // Filled in step with the picks: the picks carry what the limit check needs, the ids what the
    // book needs to make the group.
    std::vector<std::int32_t> ids;
    for (const AslaasDeposit& d : pickedDeposits()) {
        picks.push_back({d.amount, d.depoBy});
        ids.push_back(d.tranId);
    }
    const AslaasSelection s = aslaasSelection(picks);
    const AslaasGroupCheck check = checkAslaasGroup(s, schemeAgency(AgentScheme::RD).aslassLimit);
    using V = AslaasGroupCheck::Verdict;
    if (check.verdict == V::NoSelection) {
        widgets::MsgBox(check.message);
        return;
    }
    // Asked before the limit verdict is acted on, so the user is not made to confirm a group that
    // the mix would refuse anyway.
    if (const std::string mix = book_->mixRefusal(ids); !mix.empty()) {
        widgets::MsgBox(mix, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    switch (check.verdict) {
    case V::Refused:
        widgets::MsgBox(check.message, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    case V::AskAbove:
        // Any answer but Yes leaves the deposits ungrouped and still selected.
        if (widgets::MsgBox(check.message, widgets::msgbox::YesNo | widgets::msgbox::Question, check.title) !=
            widgets::msgbox::Yes)
            return;
        break;
    case V::AskBelow:
        if (!widgets::goUiHelper().YesNoBox(check.title, check.message)) return;
        break;
    // Reached when the check has no objection; NoSelection has already returned above.
    default: break;
    }
    // The group is dated today; the date can be edited later in the group grid. On failure the
    // refill is skipped, so the selection is still there for another try.
    if (!postAndTell([&] { book_->group(ids, dao::Date::today()); }, "The group could not be made; nothing was stored.",
                     widgets::msgbox::OKOnly | widgets::msgbox::Exclamation))
        return;
    FillLists();
}

// Works on the picked row of the group grid, not on the print ticks. With several rows picked only
// the topmost is undone, and the question names it.
void frmPrRDAslass6::ungroupSelected()
{
    const std::vector<int> picked = GrdGrp_->pickedRows();
    if (picked.empty()) {
        widgets::MsgBox("Select Group For Un-Group");
        return;
    }
    const int row = picked.front();  // the topmost picked
    // Group and name are taken from the same row before the question is shown, so the group undone
    // is the one the user was asked about.
    const std::int32_t formGrp = lotlists::lotOfRow(GrdGrp_, row);
    const std::string label = posting::textOf(GrdGrp_->entryModel()->value(row, kA6Label));
    if (!widgets::goUiHelper().YesNoBox(kAslaasAboveTitle,
                                        "Un-Group " + label + "? Its deposits return to the list of deposits."))
        return;
    if (!postAndTell([&] { book_->ungroup(formGrp); }, "The group could not be undone; nothing was changed.",
                     widgets::msgbox::OKOnly | widgets::msgbox::Exclamation))
        return;
    FillLists();
}

void frmPrRDAslass6::tickAllGroups(bool ticked)
{
    if (GrdGrp_->entryModel()->rowCount() == 0) {
        widgets::MsgBox("No Group Selected", widgets::msgbox::OKCancel, widgets::kProgramTitle);
        return;
    }
    // Ticks the print column, the one printTicked collects its groups from.
    GrdGrp_->tickAll(GrdGrp_->entryModel()->columnOf(kPrint), ticked);
}

// The direction comes from the button and the column from the chosen headings. The filter carries
// both, so the sort also holds for later refills.
void frmPrRDAslass6::sortDeposits(bool descending)
{
    // Indexed by grid column: column 3 is Denomination and gives AslaasOrder::Deno. Columns from 6
    // on have no sort key.
    static constexpr AslaasOrder kOrders[] = {AslaasOrder::Name, AslaasOrder::AcntNo, AslaasOrder::CardNo,
                                              AslaasOrder::Deno, AslaasOrder::TranDate, AslaasOrder::Amount};
    // Stays Default when no usable heading is chosen, so an earlier sort column is not carried
    // over.
    order_ = AslaasOrder::Default;
    descending_ = descending;
    for (int c : GrdAllDepo_->chosenColumns())
        if (c >= 0 && c < 6) {
            // The first chosen column with a key wins: with 7 and then 4 chosen, 7 is passed over
            // and 4 sorts by deposit date.
            order_ = kOrders[c];
            break;
        }
    FillLists();
}

// Each step can end the run before anything is printed: a refused edit, no ticked group, no
// engine, no layout settled, or No to the cheque question.
void frmPrRDAslass6::printTicked()
{
    // A date or rate edited (or still in its editor) is written first.
    if (!GrdGrp_->save()) return;
    const std::vector<std::int32_t> groups = lotlists::tickedLots(GrdGrp_);
    if (groups.empty()) {
        widgets::MsgBox("No Entry Found..");
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    quillon::clsRptID id;
    // Fills id with the layout to print; a false result ends the run quietly.
    if (!layout_.settle(*engine, id, this)) return;
    // Both names are put in capitals, so the case in which the layout's name was saved does not
    // matter.
    if (dao::upper(engine->definitionShortName(id)) == dao::upper(kAslaasChequeLayout) &&
        !widgets::goUiHelper().YesNoBox("Are U Sure", kA6ChequeQuestion))
        return;
    // params_ carries what the user set under Print Setup.
    printAslaasSchedule(*engine, id, groups, params_);
}

void frmPrRDAslass6::closeEvent(QCloseEvent* e)
{
    // A date or rate edited is written back as the window goes; a refused
    // one keeps the window open with the user's entry.
    if (!GrdGrp_->save()) {
        // The Cancel button ends here too, since it calls close(); an entry the store refuses
        // therefore blocks both ways out.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// No pointer is kept: the window has WA_DeleteOnClose and is deleted when it closes.
void openAslaasGroupWindow(const shell::FormCall&) { shell::addChild(new frmPrRDAslass6); }

}  // namespace kd::schemes::rd
