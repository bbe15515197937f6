/*
 * Builds the SQL and window descriptions for a browse that goes from relationships to the clients
 * of one, and from a client to the single dues. The list's date range and pending choice travel
 * down as named parameters, so the levels rely on the same names. Ticks on dues collect in a
 * RelationshipViewState shared by the dues description and the window; SaveMarks writes them
 * together, and a reload or a toggle of the lower rows discards them. The window must hand its own
 * state to relationshipViewDesc, or ticks would land where SaveMarks does not look.
 */
#include <sis/relationship_view.h>

#include "sis_view_sql.h"

#include <masters/scheme_views.h>
#include <shell/forms.h>
#include <ui/browse_look.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/format.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::sis {

namespace {

using K = dao::ColumnKind;

constexpr const char* kRelCaption = "View Rd-MIS Relationship";
constexpr const char* kRelListCaption = " RD-MIS-SB Relationship";
// Scheme codes of the dues.
constexpr int kRelMis = 8;
constexpr int kRelRd = 5;

// A blank date box puts no bound on its side; the Upto day counts whole.
std::string relInRange(const std::string& field)
{
    // A null parameter makes its half true for every row. The upper bound is the day after Upto
    // and is exclusive: for an Upto of 31 March, RelUptoNext is 1 April, and a value stamped 31
    // March 15:00 still counts. The field goes into the SQL as text, so pass a column name, not
    // input.
    return "(:RelFrom IS NULL OR " + field + " >= :RelFrom) AND (:RelUptoNext IS NULL OR " + field + " < :RelUptoNext)";
}

std::string relAgency(const std::string& table)
{
    // The result is appended straight after another condition, so it has to bring its own leading
    // AND. A query using it also needs sisAgencyParam with the same RelAgent name.
    return sisAgencyCondition(table + ".Agnt_Sno", "RelAgent");
}

// The dues of one scheme of the row `r` (its relationship, and its client
// when `byClient`) in the range; `met`: only those deposited or forced.
std::string relDueSum(int scheme, bool met, bool byClient)
{
    // With no matching due SUM gives NULL; COALESCE turns it into 0 so that the subtractions in
    // relFigures still give a number. A due whose two flags are both NULL or 0 does not count as
    // met.
    return "COALESCE((SELECT SUM(t.Amount) FROM SISTran AS t WHERE t.Account_Type = " + std::to_string(scheme) +
           " AND t.SISNo = r.SISNo" + (byClient ? " AND t.IndividualSNo = r.IndvSno" : "") +
           (met ? " AND (t.IsDeposited <> 0 OR t.IsForced <> 0)" : "") + " AND " + relInRange("t.DueDate") +
           relAgency("t") + "), 0)";
}

// Post-dated RD cheques held on any account number of the relationship
// that is an RD account, dishonoured ones left out.
std::string relChequeSum(bool byClient)
{
    // A NULL IsDisHonoured counts as not dishonoured, while a NULL IsPDC leaves the cheque out.
    // The range is applied to the cheque's own date, not to the due date.
    return "COALESCE((SELECT SUM(x.Tran_Amt) FROM RD_Tran AS x INNER JOIN RD_Main AS a ON a.RD_IdNo = "
           "x.RD_IdNo "
           "WHERE COALESCE(x.IsDisHonoured, 0) = 0 AND x.IsPDC <> 0 AND " +
           relInRange("x.Chk_Date") +
           " AND a.Acnt_No IN (SELECT m.Account_IdNo FROM SISMaster AS m WHERE m.SISNo = r.SISNo" +
           (byClient ? " AND m.IndividualSNo = r.IndvSno" : "") + ")), 0)";
}

// The figures of a row `r` (SISNo, IndvSno, Indv_Name), balances worked out after.
std::string relFigures(const std::string& rows, bool byClient)
{
    // Two levels are needed because a SELECT cannot use its own aliases in its expressions: the
    // inner one names the sums, the outer one subtracts them. Dues of 1200 with 900 met give a
    // balance of 300.
    const std::string sums = "SELECT r.SISNo AS SIS_ID, r.Indv_Name AS Indv_Name, r.IndvSno AS IndvSno, " +
                             relDueSum(kRelMis, false, byClient) + " AS Total_Intt, " +
                             relDueSum(kRelMis, true, byClient) + " AS Intt_already_Withdrawan, " +
                             relDueSum(kRelRd, false, byClient) + " AS Total_Dep, " +
                             relDueSum(kRelRd, true, byClient) + " AS Dep_already_Done, " + relChequeSum(byClient) +
                             " AS PDC_in_hand FROM (" + rows + ") AS r";
    return "SELECT SIS_ID, Indv_Name, IndvSno, Total_Intt, Intt_already_Withdrawan, "
           "Total_Intt - Intt_already_Withdrawan AS Balance_Intt, Total_Dep, Dep_already_Done, "
           "Total_Dep - Dep_already_Done AS Bal_to_Deposit, PDC_in_hand FROM (" +
           sums + ")";
}

// Names the outer aliases of relFigures, so those two must keep their names. A row with interest
// all withdrawn but deposits still open stays in; it drops out when both balances are 0.
constexpr const char* kRelPendingWhere = "(Balance_Intt <> 0 OR Bal_to_Deposit <> 0)";

// Widths given in twips, at about 120 twips a character.
constexpr int relChars(int twips)
{
    // Adding half of 120 before the integer division rounds to the nearest character: 1746 twips
    // give 15, and 1244 give 10.
    return (twips + 60) / 120;
}

std::vector<dao::QueryColumn> relColumns()
{
    return {
        {"SIS_ID", "ID", K::Integer, "", relChars(1244)},
        {"Indv_Name", "Individual Name", K::Text, "", relChars(2408)},
        {"Total_Intt", "Total Intt", K::Money, masters::kViewMoney, relChars(1429)},
        {"Intt_already_Withdrawan", "Intt already Withdrawn", K::Money, masters::kViewMoney, relChars(3254)},
        {"Balance_Intt", "Balance Intt", K::Money, masters::kViewMoney, relChars(1746)},
        {"Total_Dep", "Total Deps", K::Money, masters::kViewMoney, relChars(1614)},
        {"Dep_already_Done", "Dep. already done", K::Money, masters::kViewMoney, relChars(2566)},
        {"Bal_to_Deposit", "Bal to Deposit", K::Money, masters::kViewMoney, relChars(2064)},
        {"PDC_in_hand", "PDC In hand", K::Money, masters::kViewMoney, relChars(1905)},
    };
}

// The client's serial, the rows' key, is held but never shown.
std::vector<ui::BrowseColumnGroup> relGroups()
{
    // Groups are given by their first and last column, so the order in relColumns matters: moving
    // a money column there can put it under the wrong heading.
    return {{"SIS", "SIS_ID", ""},
            {"Individual Info", "Indv_Name", ""},
            {"MIS", "Total_Intt", "Balance_Intt"},
            {"RD", "Total_Dep", "PDC_in_hand"}};
}

// The list grid's heights in pixels, without and with the dues below it.
constexpr int kRelListHeight = 4620 / 15;
// The divisions come out even, at 308 pixels without the dues and 210 with them.
constexpr int kRelListHeightWithDues = 3150 / 15;

// One client's dues under the clients, each opening its scheme's form.
std::shared_ptr<const ui::BrowseRowsBelow> relBreakUp(std::shared_ptr<RelationshipViewState> state)
{
    // The state is passed on to the dues description, whose ticks must reach the same marks that
    // SaveMarks writes. RelIndv has to match the parameter name in that description's SQL.
    auto b = std::make_shared<ui::BrowseRowsBelow>();
    b->desc = relationshipDuesDesc(std::move(state));
    b->keyParam = "RelIndv";
    b->caption = "Break Up";
    b->captionName = "lblBreakUp";
    b->gridName = "grdBreakUp";
    b->captionFor = [](const dao::Variant& individual) {
        return "Breakup for " +
               data::textOf(data::firstValue(gdbAgent, "SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = ?", {individual}));
    };
    b->gridHeightAbove = kRelListHeightWithDues;
    // The description knows only the general window type, so the cast finds the view; in a window
    // of another type the activation does nothing.
    b->activated = [](ui::BrowseWindow& w, int row) {
        if (auto* view = dynamic_cast<RelationshipView*>(&w)) view->OpenDue(row);
    };
    return b;
}

// One relationship's clients, by serial (namesakes are two rows), with
// the range and the pending choice the list was read with.
ui::BrowseDesc relClientsDesc(std::shared_ptr<RelationshipViewState> state)
{
    ui::BrowseDesc d;
    d.caption = kRelCaption;
    d.database = &gdbPos;
    const std::string rows =
        "SELECT g.SISNo AS SISNo, g.IndividualSNo AS IndvSno, COALESCE(p.Indv_Name, '') AS "
        "Indv_Name FROM (SELECT DISTINCT m.SISNo AS SISNo, m.IndividualSNo AS IndividualSNo "
        "FROM SISMaster AS m WHERE m.SISNo = :RelSISNo AND " +
        relInRange("m.SISDefnDt") + relAgency("m") + ") AS g LEFT JOIN " + sisClientsTable() +
        " AS p ON p.Indv_Sno = g.IndividualSNo";
    // Sums are taken per client here, so each row must carry a real IndvSno. The LEFT JOIN keeps a
    // client who has no entry in the clients table, with a blank name.
    d.query.sql = relFigures(rows, true);
    d.query.columns = relColumns();
    d.columnGroups = relGroups();
    d.query.defaultOrder = "IndvSno";
    d.keyColumn = "IndvSno";
    d.totalsLine = false;
    d.gridHeight = kRelListHeight;
    d.rowsBelow = relBreakUp(std::move(state));
    sisAgencyParam(d.params, "RelAgent");
    // The list's range and pending choice hold here too.
    d.moreCriteria = [](ui::BrowseCriteria& c) {
        // The choice filter belongs to the list, so its condition is added by hand from the
        // RelPending value. An existing condition is put in brackets first; otherwise an OR inside
        // it would let rows past the pending test.
        const auto pending = c.params.find("RelPending");
        if (pending != c.params.end() && !pending->second.isNull() && pending->second.toLong() == 1)
            c.where = c.where.empty() ? kRelPendingWhere : "(" + c.where + ") AND " + kRelPendingWhere;
    };
    return d;
}

}  // namespace

// Describes the relationship list, with the client list as its detail. A relationship with clients
// 7 and 12 is shown under the name of client 7 followed by "& Others"; one with a single client
// gets the name alone.
ui::BrowseDesc relationshipViewDesc(std::shared_ptr<RelationshipViewState> state)
{
    // Ticking a due dereferences the state, so a null one is replaced before it is handed down.
    if (!state) state = std::make_shared<RelationshipViewState>();
    ui::BrowseDesc d;
    d.caption = kRelCaption;
    d.database = &gdbPos;
    // The name is the lowest client's of the whole relationship, whatever its dates.
    const std::string rows = "SELECT g.SISNo AS SISNo, 0 AS IndvSno, COALESCE((SELECT p.Indv_Name FROM " +
                             sisClientsTable() +
                             " AS p WHERE p.Indv_Sno = (SELECT MIN(a.IndividualSNo) FROM SISMaster AS a "
                             "WHERE a.SISNo = g.SISNo)), '') || "
                             "CASE WHEN (SELECT COUNT(DISTINCT b.IndividualSNo) FROM SISMaster AS b WHERE "
                             "b.SISNo = g.SISNo) > 1 THEN "
                             "' & Others' ELSE '' END AS Indv_Name FROM (SELECT DISTINCT m.SISNo AS SISNo "
                             "FROM SISMaster AS m WHERE " +
                             relInRange("m.SISDefnDt") + relAgency("m") + ") AS g";
    // The rows carry 0 as IndvSno, so the sums must not be narrowed by client: a comparison with
    // that 0 would miss the real clients' dues.
    d.query.sql = relFigures(rows, false);
    d.query.columns = relColumns();
    d.columnGroups = relGroups();
    d.query.defaultOrder = "SIS_ID";
    d.keyColumn = "SIS_ID";
    d.totalsLine = false;
    d.gridHeight = kRelListHeight;
    sisAgencyParam(d.params, "RelAgent");

    ui::BrowseFilter range = ui::BrowseFilter::dateRange("Date Range", "", "RelFrom", "RelUpto");
    range.openEnded = true;
    range.name = "mhdDate";
    range.panelRow = 0;
    range.refillAlways = true;
    const dao::Date today = dao::Date::today();
    // Opened on 15 March, the range starts as 15 March to 15 April.
    range.initial = today;
    range.initial2 = dao::dateAdd("m", 1, today);
    d.filters.push_back(std::move(range));

    ui::BrowseFilter pending = ui::BrowseFilter::choice("Select Transaction Range", "", "RelPending",
                                                        {{"All Transactions", 0}, {"Pending Transactions", 1}});
    // Conditions, names and choices are matched by position: the empty condition belongs to "All
    // Transactions", and the initial 1 picks the pending one.
    pending.choiceWhere = {"", kRelPendingWhere};
    pending.choiceNames = {"optAllTransaction", "optPendingTransaction"};
    pending.initial = 1;
    pending.panelRow = 1;
    d.filters.push_back(std::move(pending));

    // The Upto day counts whole.
    d.moreCriteria = [](ui::BrowseCriteria& c) {
        // A blank Upto stays null, which switches the upper bound off in relInRange. The SQL never
        // reads RelUpto itself, only RelUptoNext, so the range would have no upper day without
        // this step.
        const dao::Variant upto = c.params["RelUpto"];
        c.params["RelUptoNext"] = upto.isNull() ? dao::Variant(dao::Null) : dao::Variant(upto.toDate().addDays(1));
    };
    d.refillOnLeave = true;
    d.panelInDetail = true;
    d.detail = std::make_shared<const ui::BrowseDesc>(relClientsDesc(std::move(state)));
    d.buttons.push_back({"        &Ok", "cmdOk", [](ui::BrowseWindow& w) {
                             if (auto* view = dynamic_cast<RelationshipView*>(&w)) view->SaveMarks();
                         }});
    // The key of the chosen row, its SIS_ID, goes into this parameter, which the client and dues
    // queries both filter on.
    d.detailKeyParam = "RelSISNo";
    return d;
}

// Describes the dues of one client within one relationship. The state must not be null, because
// ticking a due writes through it.
ui::BrowseDesc relationshipDuesDesc(std::shared_ptr<RelationshipViewState> state)
{
    ui::BrowseDesc d;
    d.caption = kRelCaption;
    d.database = &gdbPos;
    // Met and open dues alike, SB first, then RD, MIS and SELF, each due on its own line.
    d.query.sql =
        "SELECT t.Account_Type AS Scheme, t.Account_IdNo AS AccountNo, COALESCE(b.Brnc_Name, '') AS Branch, "
        "t.Amount AS Amount, t.DueDate AS Due_date, COALESCE(t.IsDeposited, 0) <> 0 AS Deposited, "
        "COALESCE(t.IsForced, 0) <> 0 AS Forced, t.SNo AS SISTranSNo, t.Account_Type AS Account_Type "
        "FROM SISTran AS t LEFT JOIN " +
        dao::bracketName(gdbCommon.name()) +
        ".BranchMaster AS b ON b.Brnc_Sno = t.Brnc_Sno WHERE t.SISNo = :RelSISNo AND "
        "t.IndividualSNo = :RelIndv AND " +
        relInRange("t.DueDate") + relAgency("t");
    // OpenDue reads the scheme and the account number from columns 0 and 1 by position, so these
    // two must stay first.
    d.query.columns = {
        {"Scheme", "Scheme", K::Text, "", relChars(1852)},
        {"AccountNo", "A/c No", K::Text, "", relChars(2355)},
        {"Branch", "Branch", K::Text, "", relChars(3200)},
        {"Amount", "Amount", K::Money, masters::kViewMoney, relChars(2090)},
        {"Due_date", "Due date", K::Date, "", relChars(2566)},
        {"Deposited", "Deposited", K::Flag, "", relChars(2037)},
    };
    // Replaces the scheme code with its name, and OpenDue chooses the form by that text. The query
    // also returns the raw code as Account_Type, which the order below uses.
    d.lookedUp["Scheme"] = [](const dao::Variant& type) {
        return dao::Variant(data::rules::GetSchemeName(static_cast<std::uint8_t>(data::longOf(type))));
    };
    // SISTranSNo comes last so that dues of the same scheme and day keep a fixed order.
    d.query.defaultOrder = "Account_Type, Due_date, SISTranSNo";
    d.keyColumn = "SISTranSNo";
    d.totalsLine = false;
    sisAgencyParam(d.params, "RelAgent");
    // A tick is held until OK stores it; ticking back undoes the change.
    d.editableFlags = {"Deposited"};
    // The first change of a due implies that the stored value is the opposite, so ticking an open
    // due holds stored false and now true. Unticking it matches the stored value and erases the
    // entry. Marks therefore hold only real differences, and an empty map means there is nothing
    // to save.
    d.storeFlag = [state](const dao::Variant& key, const std::string&, bool on) {
        const std::int32_t sno = data::longOf(key);
        const auto it = state->marks.find(sno);
        if (it == state->marks.end())
            state->marks[sno] = {!on, on};
        else if (it->second.stored == on)
            state->marks.erase(it);
        else
            it->second.now = on;
        return true;
    };
    return d;
}

RelationshipView::RelationshipView(QWidget* parent)
    : RelationshipView(std::make_shared<RelationshipViewState>(), parent)
{
}

// The base class is built first and gets a copy of the pointer; only then is state moved into
// state_. Both therefore point at the same marks.
RelationshipView::RelationshipView(std::shared_ptr<RelationshipViewState> state, QWidget* parent)
    : ui::BrowseWindow(relationshipViewDesc(state), parent), state_(std::move(state))
{
    ui::dressBrowse(this, {.window = "frmViewRDMISRelationship",
                           .grid = "grdRD_MIS_SB",
                           .closeName = "cmdCancel",
                           .closeText = "       &Cancel",
                           .zoomShown = false,
                           .refreshShown = false});
    detailGrid()->setObjectName("grdRD_MIS_SB_Individuals");
    cmdBack()->setObjectName("cmdBack");
    cmdBack()->setText("        &Back");
    // The first index is the filter's place in relationshipViewDesc, the second the side of the
    // range. A filter pushed before the date range would shift these calls.
    if (QWidget* from = filterControl(0, 0)) from->setObjectName("mhdDateFrom");
    if (QWidget* upto = filterControl(0, 1)) upto->setObjectName("mhdDateUpto");
    listCaption_ = new QLabel(kRelListCaption);
    listCaption_->setObjectName("lblRD_MIS_SB");
    addTopWidget(listCaption_);

    // The range and the choice come first, then OK and Cancel.
    auto* pending = findChild<QRadioButton*>("optPendingTransaction");
    if (QWidget* from = filterControl(0, 0); from && pending) {
        from_ = from;
        QWidget::setTabOrder(from, filterControl(0, 1));
        QWidget::setTabOrder(filterControl(0, 1), pending);
        QWidget::setTabOrder(pending, cmdOk());
        QWidget::setTabOrder(cmdOk(), cmdClose());
    }
    // Marks are held only for the dues on show.
    QObject::connect(belowModel(), &ui::BrowseModel::reloaded, this, [this] { state_->marks.clear(); });
    // SaveMarks does not empty the marks itself; it relies on these two connections. Ticks not yet
    // saved are dropped without a question when the lower rows are toggled.
    QObject::connect(this, &ui::BrowseWindow::rowsBelowToggled, this, [this] { state_->marks.clear(); });
    QObject::connect(this, &ui::BrowseWindow::stateChanged, this, [this](bool detail) {
        listCaption_->setText(detail ? QString("SIS No %1").arg(data::longOf(detailKey())) : kRelListCaption);
    });
}

QPushButton* RelationshipView::cmdOk() const
{
    return button("cmdOk");
}

// Focus goes to the From box on the first show only, so showing the window again leaves the user's
// place alone. It is set after the base class has handled the event, so that it has the last word.
void RelationshipView::showEvent(QShowEvent* event)
{
    const bool first = !opened_;
    opened_ = true;
    ui::BrowseWindow::showEvent(event);
    if (first && from_) from_->setFocus(Qt::OtherFocusReason);
}

// Refuses 0, the placeholder that relationship rows carry in IndvSno, since it stands for no
// client.
bool RelationshipView::ShowBreakUp(std::int32_t individual)
{
    if (individual == 0) return false;
    return ShowBelow(individual);
}

void RelationshipView::RefillBreakUp()
{
    RefillBelow();
}

// Returns false when no dues are on show, when the question is answered with No, or when storing
// fails; the marks are then kept, so OK can be pressed again. With no marks held it goes back to
// the clients without asking.
bool RelationshipView::SaveMarks()
{
    if (!breakUpShown() || breakUpModel()->rowCount() == 0) return false;
    if (!state_->marks.empty()) {
        if (!widgets::goUiHelper().YesNoBox(kRelCaption, "Save the changed Deposited marks (Y/N)?")) return false;
        const std::int32_t relationship = data::longOf(detailKey());
        try {
            // Only the dues whose mark changed; the forced mark stays as it was.
            dao::inTransaction(gdbPos.workspace(), [&] {
                // The relationship number in the condition keeps the update to dues of the
                // relationship on show, even though SNo already picks the due. An error leaves the
                // loop as an exception and is reported below.
                for (const auto& [sno, mark] : state_->marks)
                    gdbPos.execute("UPDATE SISTran SET IsDeposited = ? WHERE SNo = ? AND SISNo = ?",
                                   dao::opt::FailOnError, {mark.now, sno, relationship});
            });
        } catch (const std::exception& e) {
            widgets::MsgBox(std::string("The Deposited marks were not saved: ") + e.what(), widgets::msgbox::Critical,
                            kRelCaption);
            return false;
        }
    }
    // The client list is read again because its sums depend on the marks. Ticking an unforced RD
    // due of 500 adds 500 to the deposits done and takes 500 off the balance, which can remove the
    // client from a pending list.
    HideBelow();
    ShowDetail(detailKey());
    return true;
}

// Opens the form for the due's scheme with its account number. A row out of range, or a scheme
// other than MIS, RD and SB, returns false without a message.
bool RelationshipView::OpenDue(int row)
{
    if (row < 0 || row >= breakUpModel()->rowCount()) return false;
    const std::string scheme = breakUpModel()->text(row, 0).toStdString();
    const char* form = scheme == "MIS"  ? kRelMisForm
                       : scheme == "RD" ? kRelRdForm
                       : scheme == "SB" ? kRelSbForm
                                        : nullptr;
    if (!form) return false;
    if (!shell::hasForm(form)) {
        widgets::MsgBox("The " + scheme + " window is not available in this program yet.", widgets::msgbox::Information,
                        kRelCaption);
        return false;
    }
    const dao::Variant account = dao::Variant(breakUpModel()->text(row, 1).toStdString());
    // The callback may run after this window has been closed. QPointer turns null when the window
    // is destroyed, so the refill is then skipped.
    QPointer<RelationshipView> self(this);
    return shell::openFormThen(form, shell::FormCall{"PopUp", {account}, 0}, [self] {
        if (self) self->RefillBreakUp();
    });
}

// A parent, if given, owns the window and deletes it; without one that is left to the caller.
RelationshipView* newRelationshipView(QWidget* parent)
{
    return new RelationshipView(parent);
}

}  // namespace kd::schemes::sis
