/*
 * Lets the user filter recurring-deposit accounts, tick some of them and print a report on them.
 * Each change of a filter ends in FillGrid, which counts the matching accounts, hands the grid a
 * loader that reads them in pieces, and carries the ticks over by account id. The print commands
 * commit the grid's current row, collect the ticked ids and pass them to a report. One window
 * serves two modes: the ledger mode offers a new and an old report, and the ledger card mode hides
 * the dates and report choice and has its own OK button.
 */
#include <rd/monthwise_status_form.h>

#include <rd/monthwise_status.h>
#include <rd/rd_posting_util.h>
#include <rd/rpt_ledger.h>
#include <rd/rpt_ledger_card.h>
#include <rd/rpt_perwise_status.h>
#include <rd/services.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/record_columns.h>

#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/entrygrid.h>
#include <ui/grid_links.h>
#include <ui/form_wiring.h>
#include <ui/formdesc.h>
#include <ui/grid_record.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/query_where.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <set>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

constexpr const char* kMwsTitle = "VELTRA";
constexpr const char* kMwsGrid = "ssdbgAcInfo";
// The filter combos whose leaving may refill the list. The names must match those in mwsFormDesc,
// since the controls are fetched by name.
constexpr const char* kMwsCombos[] = {"qdbSubscriber", "qdbFamily", "qdbCity", "qdbLocality", "qdbBrnch", "qdbAcno"};

// A listed account and whether it is ticked for the print.
struct MwsGridRow {
    bool chk = false;
    RDMonthWiseAccount account;
};

// Gives the grid's columns and the map between its cells and MwsGridRow. The account's columns are
// described against the account record alone and then nested, so the tick can stand beside them
// without being part of the account.
const ui::GridRecord<MwsGridRow>& mwsGrid()
{
    using A = RDMonthWiseAccount;
    using C = EntryColumn;
    static const ui::GridRecord<MwsGridRow> g = [] {
        C deno = C::shown("Denomination", "Denomination", EntryKind::Money, 19);
        deno.format = "#########.00";
        const ui::GridRecord<A> account =
            ui::GridRecord<A>()
                .add(C::shown("Individual", "Subscriber Name", EntryKind::Text, 27), &A::name)
                .add(C::shown("Card No.", "Card No.", EntryKind::Text, 18), &A::cardNo)
                .add(C::shown("Account No.", "Account No.", EntryKind::Text, 17), &A::acntNo)
                .add(deno, &A::deno)
                .add(C::shown("A/c Start Date", "A/c Start Date", EntryKind::Date, 17),
                     data::recDate("A/c Start Date", &A::passDate, true))
                .hidden(C::shown("RD_Idno", "Trans No.", EntryKind::Integer, 27), &A::rdId);
        // The tick is added first and so leads the columns. Its name CHK is also used by FillGrid,
        // tickedAccounts and tickAll, so they must change together.
        return ui::GridRecord<MwsGridRow>()
            .add({.name = "CHK", .caption = "CHK", .kind = EntryKind::Tick, .width = 7}, &MwsGridRow::chk)
            .add(account.inside(&MwsGridRow::account));
    }();
    return g;
}

// The choice of accounts (by subscriber, family, locality or branch), the
// dates, the list, which accounts it keeps and which reports OK runs.
const ui::FormDesc& mwsFormDesc()
{
    // Built once and shared by every window of this kind. The control names given here are the
    // keys the form's methods use to fetch controls, and the option letters are what chosen
    // returns.
    static const ui::FormDesc d =
        ui::FormDesc()
            .section("Selection Criteria", 2, ui::SectionDesc::Shape::Box, "Frame1")
            .options("", "", "fraWise", {{"S", "&Subscriber Wise", "optIndv"}, {"F", "&Family Wise", "optFmly"},
                                         {"L", "&Locality Wise", "optLocality"},
                                         {"B", "&Branch/Account No Wise", "optBrnchAcno"}})
            .span(2)
            // The family and the subscriber share one place; one shows at a time.
            .combo("", "", "qdbSubscriber", ui::lookup(ui::look::Clients)).span(2)
            .combo("", "", "qdbFamily", ui::lookup(ui::look::FamilyNames)).beside()
            .codeList("", "City", "qdbCity", 11).label("lblCity")
            .codeList("", "Locality", "qdbLocality", 12).label("lblLocality")
            .combo("", "Branch Name", "qdbBrnch", ui::everyRow(ui::lookup(ui::look::BranchMaster)))
            .label("lblBrnchName")
            .field("", "A/c No.", "qdbAcno", EntryKind::CodeList).label("lblAcntNo")
            .section("Date Range", 2, ui::SectionDesc::Shape::Box, "Frame2")
            .field("", "From", "mhdDateFrom", EntryKind::Date)
            .field("", "Upto", "mhdDateUpto", EntryKind::Date)
            .grid(kMwsGrid, mwsGrid().columns())
            .hideColumns(mwsGrid().hiddenColumns())
            .sideBySide()
                .bar()
                .field("", "Continued A/C Only", "chkContinued", EntryKind::Tick)
                .field("", "Ir-Regular Transaction A/C Only", "chkIrRegular", EntryKind::Tick)
                .spacer()
                .boxed("", "Frame3")
                    .bar()
                    .note("Continue With :", "")
                    .options("", "", "fraReports", {{"N", "New Reports", "optNew"}, {"O", "Old Reports", "optOld"}})
                .end()
            .end()
            .bar()
            .button("cmdPrintSetup", "       &Print Setup")
            .button("cmdRptDef", "       &Define Rpt.")
            .button("cmdSelAll", "       Select &All")
            .button("cmdDSelAll", "        &DeSelect All")
            // The ledger card's OK takes the place of OK.
            .button("cmdOk", "      &Ok").pushedRight()
            .button("cmDLdgCard", "      &Ok")
            .button("cmdCancel", "       &Cancel");
    return d;
}

}  // namespace

// The mode's changes come after build, which creates the controls and hides the ledger card's OK.
// The first FillGrid comes last, when the grid, the filters and the mode are all in place.
frmPrRDMWSts::frmPrRDMWSts(Mode mode, std::shared_ptr<ui::RptEngine> engine, QWidget* parent)
    : QWidget(parent), mode_(mode), engine_(std::move(engine))
{
    setObjectName("frmPrRDMWSts");
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // The remembered definition belongs to the old status report only. The new ledger report makes
    // its own id when it is printed.
    statusId_.nRptID = clsPrRDPerWiseSts::kReportId;
    // Cards are printed without a date range or a choice of report. Frame3 also carries the record
    // count in its title, so in this mode the count is not seen.
    if (mode_ == Mode::LedgerCard) {
        fields_.box("Frame2")->hide();
        fields_.box("Frame3")->hide();
        button("cmdOk")->hide();
        button("cmDLdgCard")->show();
        setWindowTitle("RD Ledger Card Printing");
    }
    ui::installFormBehaviour(this);
    FillGrid();
}

frmPrRDMWSts::~frmPrRDMWSts() = default;

widgets::QDBCombo* frmPrRDMWSts::combo(const char* name) const { return fields_.get<widgets::QDBCombo>(name); }
widgets::DateBox* frmPrRDMWSts::dateBox(const char* name) const { return fields_.get<widgets::DateBox>(name); }
QPushButton* frmPrRDMWSts::button(const char* name) const { return fields_.get<QPushButton>(name); }
QCheckBox* frmPrRDMWSts::tick(const char* name) const { return fields_.get<QCheckBox>(name); }
// The code of the chosen entry. comboLeft takes -1 together with text in the box to mean a name
// that is not in the list.
std::int32_t frmPrRDMWSts::code(const char* name) const { return combo(name)->LongValue(); }
QString frmPrRDMWSts::chosen(const char* group) const { return fields_.get<ui::OptionGroup>(group)->value(); }

// Creates the controls, gives them their starting state and only then connects them, so that
// setting the first options does not run handlers that need grid_.
void frmPrRDMWSts::build()
{
    setWindowTitle("RD MonthWise Status");
    fields_.build(this, mwsFormDesc());
    fields_.fillLookups();
    fields_.get<ui::OptionGroup>("fraWise")->setValue("S");
    fields_.get<ui::OptionGroup>("fraReports")->setValue("N");
    widgets::QDBCombo* acno = combo("qdbAcno");
    // These two names must match the columns selected in setAccountSource: the id is the combo's
    // code and the account number is what it shows.
    acno->CodeField = "RD_IdNo";
    acno->NameField = "Acnt_No";
    setAccountSource();
    grid_ = fields_.grid(kMwsGrid);
    grid_->setStoreOnLeave(false);
    // Its ticks only choose the accounts to print: the rows keep their numbers.
    grid_->entryModel()->setMarksChangedRows(false);
    // Hidden by hand because the report choice was set to New before its signal was connected, so
    // the handler that shows and hides the first two has not run.
    for (const char* hidden : {"cmdPrintSetup", "cmdRptDef", "cmDLdgCard"}) button(hidden)->hide();
    // Its OK, when shown, is the last stop.
    ui::tabThrough(this, {"cmdCancel", "cmDLdgCard"});
    resize(1000, 620);
    connectControls();
    // The family and the subscriber share one place; a combo put aside chooses nothing.
    ui::useWhileChosen(fields_.get<ui::OptionGroup>("fraWise"), fields_,
                       {{"S", {"qdbSubscriber"}}, {"F", {"qdbFamily"}}, {"L", {"qdbCity", "qdbLocality"}},
                        {"B", {"qdbBrnch", "qdbAcno"}}},
                       [](QWidget* c) { qobject_cast<widgets::QDBCombo*>(c)->setValue(dao::Null); });
}

void frmPrRDMWSts::connectControls()
{
    // left_ is given each box as it is wired, so that comboLeft and dateLeft can later ask whether
    // its value has changed. Pressing Enter can raise editingFinished as well as leaving the box,
    // and that test avoids reading the list again for nothing.
    for (const char* name : kMwsCombos) {
        widgets::QDBCombo* c = combo(name);
        left_.take(c);
        connect(c, &QLineEdit::editingFinished, this, [this, c] { comboLeft(c); });
    }
    for (const char* name : {"mhdDateFrom", "mhdDateUpto"}) {
        left_.take(dateBox(name));
        connect(dateBox(name), &QLineEdit::editingFinished, this, [this, d = dateBox(name)] { dateLeft(d); });
    }
    // clicked comes from the user's clicks and not from setting the option in code. Clicking the
    // option already chosen reads the list again.
    for (const char* name : {"optIndv", "optFmly", "optLocality", "optBrnchAcno"})
        connect(findChild<QRadioButton*>(name), &QRadioButton::clicked, this, [this] { FillGrid(); });
    for (const char* name : {"chkContinued", "chkIrRegular"})
        connect(tick(name), &QCheckBox::clicked, this, [this] { FillGrid(); });
    // Page setup and the choice of a definition are offered only while Old Reports is chosen.
    connect(fields_.get<ui::OptionGroup>("fraReports"), &ui::OptionGroup::valueChanged, this, [this](const QString& v) {
        button("cmdPrintSetup")->setVisible(v == "O");
        button("cmdRptDef")->setVisible(v == "O");
    });
    ui::onClicked(fields_, this,
                  {{"cmdSelAll", [this] { tickAll(true); }},
                   {"cmdDSelAll", [this] { tickAll(false); }},
                   {"cmdPrintSetup", [this] { cmdPrintSetup_Click(); }},
                   {"cmdRptDef", [this] { cmdRptDef_Click(); }},
                   {"cmdOk", [this] { cmdOk_Click(); }},
                   {"cmDLdgCard", [this] { cmDLdgCard_Click(); }},
                   {"cmdCancel", [this] { close(); }}});
    ui::onKey(this, Qt::Key_Escape, [this] { close(); });
}

// The account numbers above 0 of the branch chosen (of every branch when
// none), the agency's alone in group mode: no look-up narrows RD accounts
// by the branch a window's other combo holds, so the query is this window's.
void frmPrRDMWSts::setAccountSource()
{
    // The branch and the agency's rules are copied into the query now. A later change of branch is
    // not seen by it, so comboLeft calls this method again when the branch changes.
    const std::int32_t branch = code("qdbBrnch");
    const AgencyRules agency = currentAgencyRules();
    combo("qdbAcno")->setDeferredSource([branch, agency] {
        std::string sql = "SELECT RD_IdNo, Acnt_No FROM RD_Main WHERE CAST(Acnt_No AS INTEGER) > 0";
        std::vector<dao::Variant> params;
        // Without a branch no condition is added. For branch 3 in group mode with agent 7, both
        // conditions are added and the values are bound in the same order, 3 and then 7.
        if (branch > 0) dao::andBound(sql, params, "Brnc_Sno = ?", {branch});
        if (agency.groupMode) dao::andBound(sql, params, "Agnt_Sno = ?", {static_cast<std::int32_t>(agency.agntSno)});
        return gdbPos.openRecordset(sql + " ORDER BY Acnt_No", dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                    params);
    });
}

// Leaving a filter combo refuses unknown text first, then stops if nothing changed, then renews
// the account list if it was the branch, and last reads the grid again.
void frmPrRDMWSts::comboLeft(widgets::QDBCombo* combo)
{
    const std::int32_t code = combo->LongValue();
    if (code == -1 && !combo->text().trimmed().isEmpty()) {
        // A name the list does not offer filters nothing: say so rather than list everything.
        widgets::MsgBox("\"" + combo->text().trimmed().toStdString() + "\" is not in the list: choose one from it.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Exclamation, kMwsTitle);
        return;
    }
    if (!left_.changed(combo)) return;
    // The parameter hides the method of the same name, so the method is reached through this.
    if (combo == this->combo("qdbBrnch")) {
        // An account of another branch is dropped; the list offers the new branch's.
        this->combo("qdbAcno")->setText(QString());
        setAccountSource();
    }
    FillGrid();
}

void frmPrRDMWSts::dateLeft(widgets::DateBox* box)
{
    // A date the box does not accept stops here, and the list stays as it was.
    if (!box->acceptOrSay(kMwsTitle)) return;
    // Passing through a box that keeps its date leaves the list (and its ticks) alone.
    if (left_.changed(box)) FillGrid();
}

// Reads the filters and replaces the grid's rows, keeping the ticks of accounts still listed. An
// account that drops out loses its tick for good: with 12 and 40 ticked and a filter that lists
// only 40, widening the filter again shows 12 unticked.
void frmPrRDMWSts::FillGrid()
{
    // All six codes can be read without asking which option is chosen, because a combo put aside
    // by the option is set to Null.
    RDMonthWiseFilter f;
    f.family = code("qdbFamily");
    f.subscriber = code("qdbSubscriber");
    f.city = code("qdbCity");
    f.locality = code("qdbLocality");
    f.branch = code("qdbBrnch");
    f.account = code("qdbAcno");
    // In ledger card mode the date boxes are hidden, so the filter's dates stay as the filter was
    // created. In ledger mode an empty box gives a default date.
    if (mode_ == Mode::Ledger) {
        f.from = dateBox("mhdDateFrom")->date().value_or(dao::Date());
        f.upto = dateBox("mhdDateUpto")->date().value_or(dao::Date());
    }
    f.irregular = tick("chkIrRegular")->isChecked();
    f.agency = currentRDAgencyRules();

    // Must come before setPagedRecords, which replaces the rows the ticks are read from.
    const std::vector<std::int32_t> ticked = tickedAccounts();
    // The loader is called after this method has returned, so it shares ownership of the set. It
    // also holds a copy of the filter, so later edits in the boxes cannot mix two selections in
    // one list.
    auto keep = std::make_shared<const std::set<std::int32_t>>(ticked.begin(), ticked.end());
    // A large agency lists thousands: the rows are read as they come into view.
    const int count = RDMonthWiseAccountCount(f);
    grid_->entryModel()->setPagedRecords<MwsGridRow>(
        count,
        [f, keep](int first, int n) {
            // Called with a first row and a number of rows, for instance 200 and 50, and uses the
            // same filter as the count above, since the two must agree. The tick is looked up
            // before the account is moved into the row, because values in braces are worked out
            // from left to right.
            std::vector<MwsGridRow> rows;
            for (RDMonthWiseAccount& a : RDMonthWiseAccounts(f, first, n))
                rows.push_back({keep->count(a.rdId) != 0, std::move(a)});
            return rows;
        },
        mwsGrid().rowMap(),
        // Nothing ticked to keep: no row needs reading to know it is not ticked.
        keep->empty() ? dao::RowValues{{"CHK", false}} : dao::RowValues{});
    fields_.box("Frame3")->setTitle(QStringLiteral("Records in Grid = %1").arg(count));
    if (count == 0) widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly | widgets::msgbox::Critical, kMwsTitle);
}

// Gives the ids of the ticked accounts, taken from the hidden RD_Idno column. FillGrid uses them
// to keep ticks, and the print commands use them as the accounts to print.
std::vector<std::int32_t> frmPrRDMWSts::tickedAccounts() const
{
    std::vector<std::int32_t> ids;
    for (const auto& row : ui::tickedRecords(*grid_->entryModel(), "CHK", mwsGrid().rowMap()))
        ids.push_back(row.account.rdId);
    return ids;
}

void frmPrRDMWSts::tickAll(bool ticked)
{
    widgets::BusyCursor busy;
    // Painting is held while the ticks are set, as the list may be thousands of rows long. It must
    // be switched on again afterwards or the grid would stop redrawing.
    grid_->setUpdatesEnabled(false);
    grid_->tickAll(grid_->entryModel()->columnOf("CHK"), ticked);
    grid_->setUpdatesEnabled(true);
}

// An engine given to the constructor goes before the shared one. The result may be null and is not
// the caller's to delete.
ui::RptEngine* frmPrRDMWSts::engine() const
{
    return engine_ ? engine_.get() : ui::providedRptEngine().get();
}

void frmPrRDMWSts::cmdPrintSetup_Click()
{
    // The window's own print parameters are handed over, so what is set here goes along with later
    // prints from either OK button.
    if (ui::RptEngine* e = engine()) e->pageControl(printParams_, this);
}

void frmPrRDMWSts::cmdRptDef_Click()
{
    ui::RptEngine* e = engine();
    if (!e) return;
    // The choice is made on a copy, so giving it up leaves the earlier definition as it was.
    quillon::clsRptID id = statusId_;
    if (!e->chooseDefinition(id, false, this)) return;
    statusId_ = id;
    // From now on the old report prints with the chosen definition, and cmdOk_Click no longer
    // looks for the default one.
    bUseDefault_ = false;
}

std::uint8_t frmPrRDMWSts::grouping() const
{
    const QString wise = chosen("fraWise");
    // Subscriber gives 1, family 2, locality 3, and branch or anything else 4. Both reports
    // receive this number as iGrpOrder.
    return wise == "F" ? 2 : wise == "S" ? 1 : wise == "L" ? 3 : 4;
}

void frmPrRDMWSts::cmdOk_Click()
{
    if (grid_->entryModel()->rowCount() == 0) return;
    // Commits the row under edit, so that a tick just made there is counted when the ticked
    // accounts are read.
    grid_->commitRow();
    ui::RptEngine* e = engine();
    if (!e) return;
    widgets::BusyCursor busy;
    // A copy, so that forcing the preview does not alter the parameters the window keeps.
    quillon::clsRptPrintParams params = printParams_;
    params.bPrintToScreen = true;  // every print shows its preview first
    if (chosen("fraReports") == "O") {
        quillon::clsRptID id = statusId_;
        if (bUseDefault_) {
            id.nRptSubID = 0;
            // The chooser opens only when there is no default definition, and giving it up prints
            // nothing. The choice goes into the local id, so it is not remembered for the next
            // print.
            if (!e->defaultDefinition(id) && !e->chooseDefinition(id, true, this)) return;
        }
        // The old report gets the filters as well as the ticked accounts. The account filter goes
        // as the text in the box, while the other combos pass their codes.
        auto r = std::make_shared<clsPrRDPerWiseSts>(gdbPos);
        r->iGrpOrder = grouping();
        r->nFmly = code("qdbFamily");
        r->nIndv = code("qdbSubscriber");
        r->nCity = code("qdbCity");
        r->nLoclty = code("qdbLocality");
        r->nBranch = code("qdbBrnch");
        r->sRdAcnt = combo("qdbAcno")->text().trimmed().toStdString();
        r->dFromDate = dateBox("mhdDateFrom")->date().value_or(dao::Date());
        r->dUptoDate = dateBox("mhdDateUpto")->date().value_or(dao::Date());
        r->bContinued = tick("chkContinued")->isChecked();
        r->bIrReg = tick("chkIrRegular")->isChecked();
        // Nothing ticked: the report finds nothing and says so.
        r->accounts = tickedAccounts();
        // The window steps aside while the report runs and returns only if it was visible before.
        // Hiding does not close it, so the deletion set for closing is not triggered.
        const bool shown = isVisible();
        if (shown) hide();
        e->print(r, id, params);
        if (shown) show();
        return;
    }
    const std::vector<std::int32_t> ids = tickedAccounts();
    // Unlike the old report, the new one is not started without a ticked account.
    if (ids.empty()) {
        widgets::MsgBox("No record Selected.", widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    // This report receives only the grouping and the ticked ids, so the filters affect it just
    // through which accounts were listed and ticked.
    auto r = std::make_shared<clsPrRDLedger>();
    r->iGrpOrder = grouping();
    r->rdIds = ids;
    quillon::clsRptID id;
    id.nRptID = clsPrRDLedger::kReportId;
    if (!e->defaultDefinition(id) && !e->chooseDefinition(id, true, this)) return;
    e->print(r, id, params);
}

// Prints cards for the ticked accounts through RDLedgerCardPrint. The ids are passed on even when
// none is ticked; only an empty grid stops the command here.
void frmPrRDMWSts::cmDLdgCard_Click()
{
    if (grid_->entryModel()->rowCount() == 0) return;
    grid_->commitRow();
    widgets::BusyCursor busy;
    ui::RptRequest request;
    request.engine = engine();
    request.form = this;
    request.params = printParams_;
    request.params.bPrintToScreen = true;  // the cards show their preview first
    RDLedgerCardPrint(request, tickedAccounts());
}

void frmPrRDMWSts::closeEvent(QCloseEvent* e)
{
    // The window is deleted once closed, so a remembered focus control must be cleared first or it
    // could point at a control that no longer exists.
    ui::setGctlLastFocus(nullptr);
    QWidget::closeEvent(e);
}

void openRDMonthWiseStatus(const shell::FormCall& call)
{
    // Any method other than LedgerCard opens the ledger mode. The window is made without a parent
    // and is freed when it closes.
    shell::addChild(new frmPrRDMWSts(call.method == "LedgerCard" ? frmPrRDMWSts::Mode::LedgerCard
                                                                 : frmPrRDMWSts::Mode::Ledger));
}

}  // namespace kd::schemes::rd
