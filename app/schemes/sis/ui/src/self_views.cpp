/*
 * Describes and opens two browse windows on SELF accounts: closing balances by client with a
 * client's dues beneath, and relationships with their allocations beneath. The Desc functions hold
 * the SQL, columns, filters and detail; the window functions add the quit question and go through
 * selfViewWindow, which names the widgets. A list row's key column feeds the named parameter of
 * its detail query. The closing balance list and its dues also share one date object, written
 * while the list's criteria are gathered and read by the dues. Group mode and the agency are read
 * while a description is built, so a change of either needs a new description.
 */
#include <sis/self_views.h>

#include "sis_view_sql.h"

#include <masters/scheme_views.h>
#include <masters/view_zoom.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <ui/lookups.h>
#include <widgets/uihelper.h>

#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::sis {

namespace {

using K = dao::ColumnKind;

constexpr const char* kSelfCbCaption = "Agent's Closing Balance";
constexpr const char* kSelfCbDuesCaption = "RD-MIS-SB RelationShip Dues Detail";
constexpr const char* kSelfTranCaption = "SELF A/c Transaction View";
// The SELF money account's scheme code in the relationship tables.
constexpr int kSelfScheme = 10;

// The agent's own rows alone in group mode; every row otherwise.
std::string selfAgencyCondition(const std::string& column) { return sisAgencyCondition(column, "SelfAgent"); }

// The subscriber picker: a chosen client narrows the list by serial, so
// namesakes stay apart.
ui::BrowseFilter selfSubscriberFilter(const char* param)
{
    // IndvSno is the alias both list queries give the client's serial; renaming it in either
    // SELECT breaks this filter.
    ui::BrowseFilter f = ui::BrowseFilter::combo("Subscriber", ui::lookup(ui::look::Clients), "IndvSno", param);
    f.name = "qdbSubscriber";
    f.refillAlways = true;
    f.panelRow = 0;
    return f;
}

// Dues up to the "Till Date" box: a blank box or one holding no date puts
// no bound (far in the future stands for none). The list keeps the day it
// was read with for its detail.
std::function<void(ui::BrowseCriteria&)> selfTillDate(std::shared_ptr<dao::Date> till)
{
    // The lambda holds its own share of the date, so the date outlives the function that built the
    // description.
    return [till](ui::BrowseCriteria& c) {
        // SelfTillText carries the typed text, while the SQL binds the parsed date under the other
        // name, SelfTill.
        const auto it = c.params.find("SelfTillText");
        std::optional<dao::Date> d;
        if (it != c.params.end() && !it->second.isNull()) d = dao::Date::fromDmy(it->second.toString());
        *till = d ? *d : dao::Date::fromYmd(9999, 12, 31);
        // Set even when there is no bound, because the SQL text names :SelfTill in every case.
        c.params["SelfTill"] = *till;
    };
}

// Shared by the list's dues and its paid amounts. The text starts without AND, so the caller joins
// it on; table is the alias the query gives SISTran.
std::string selfDueCondition(const std::string& table)
{
    // The bound is inclusive: a due falling on the till date itself still counts.
    return table + ".Account_Type = " + std::to_string(kSelfScheme) + " AND " + table + ".DueDate <= :SelfTill" +
           selfAgencyCondition(table + ".Agnt_Sno");
}

// One client's SELF dues, each due its own line (two dues on a date stay
// apart) with what was allocated to it.
ui::BrowseDesc selfClosingBalanceDues(std::shared_ptr<dao::Date> till)
{
    ui::BrowseDesc d;
    d.caption = kSelfCbCaption;
    d.database = &gdbPos;
    // Executed adds up the allocations that match the due's relationship number, id and due date.
    // A due with none gives NULL from SUM, which COALESCE turns into 0 so that the balance can
    // still be worked out.
    d.query.sql = "SELECT t.SNo AS SNo, t.SISNo AS SISNo, t.DueDate AS DueDate, t.Amount AS Amount, "
                  "COALESCE((SELECT SUM(c.Tran_Amount) FROM SISTRAN_CHILD AS c WHERE c.SIS_No = t.SISNo AND "
                  "c.SIS_IdNo = t.SISIdNo AND c.Due_Date = t.DueDate), 0) AS Executed, t.SISIdNo AS SISIdNo "
                  "FROM SISTran AS t WHERE t.IndividualSNo = :SelfCbClient AND t.Account_Type = " +
                  std::to_string(kSelfScheme) + " AND t.DueDate <= :SelfTill" + selfAgencyCondition("t.Agnt_Sno");
    // The dues have no date box of their own, so the day stored by the list is bound here.
    d.moreCriteria = [till](ui::BrowseCriteria& c) { c.params["SelfTill"] = *till; };
    // The query is wrapped because a SELECT cannot use its own alias Executed in a sibling column.
    // A due of 500 with allocations of 200 and 100 shows 300 paid and a balance of 200.
    d.query.sql = "SELECT *, Amount - Executed AS Balance FROM (" + d.query.sql + ")";
    d.query.columns = {
        {"SISNo", "Relationship No", K::Integer, "", 12},
        {"DueDate", "Due Date", K::Date, "", 11},
        {"Amount", "Original Due Amount", K::Money, masters::kViewMoney, 14},
        {"Executed", "Paid Amount", K::Money, masters::kViewMoney, 14},
        {"Balance", "Balance Amount", K::Money, masters::kViewMoney, 14},
    };
    // SISIdNo has no grid column; it is selected above for the subquery's match and this ordering.
    d.query.defaultOrder = "DueDate, SISNo, SISIdNo";
    d.keyColumn = "SNo";
    sisAgencyParam(d.params, "SelfAgent");
    d.totalsLine = false;
    return d;
}

}  // namespace

// One line per client with at least one confirmed withdrawal due up to the till date. With
// confirmed dues of 1000 and 500, an unconfirmed due of 300 and 600 paid, the line reads Confirm
// 1500, UnConfirm 300, Paid 600, Balance 1200.
ui::BrowseDesc selfClosingBalanceViewDesc()
{
    ui::BrowseDesc d;
    d.caption = kSelfCbCaption;
    d.database = &gdbPos;
    // Used in both queries below, so each of them has to alias SISTran as t.
    const std::string withdrawal = "t.SISCRDR = 'WITHDRAWAL' AND " + selfDueCondition("t");
    // Grouped by client serial, not name: namesakes are two rows. Paid counts
    // each allocation once, by its own agency, on a due of the client.
    const std::string grouped =
        "SELECT t.IndividualSNo AS IndvSno, "
        "SUM(CASE WHEN t.Confirmation = 'CONFIRMED' THEN t.Amount ELSE 0 END) AS Confirm, "
        "SUM(CASE WHEN t.Confirmation = 'UNCONFIRMED' THEN t.Amount ELSE 0 END) AS UnConfirm, "
        "SUM(CASE WHEN t.Confirmation = 'CONFIRMED' THEN 1 ELSE 0 END) AS Confirmed "
        "FROM SISTran AS t WHERE " +
        withdrawal + " GROUP BY t.IndividualSNo";
    // EXISTS keeps an allocation from being counted again when several dues match it: 200
    // allocated against two dues on one date adds 200, where a join would add 400. In group mode
    // the agency is tested twice, on the due inside EXISTS and on the allocation outside it.
    const std::string paid = "COALESCE((SELECT SUM(ch.Tran_Amount) FROM SISTRAN_CHILD AS ch WHERE EXISTS (SELECT 1 "
                             "FROM SISTran AS t WHERE t.SISNo = ch.SIS_No AND t.SISIdNo = ch.SIS_IdNo AND "
                             "t.DueDate = ch.Due_Date AND t.IndividualSNo = g.IndvSno AND " +
                             withdrawal + ")" + selfAgencyCondition("ch.Agnt_Sno") + "), 0)";
    // Confirmed is a count, not an amount, so a client with only unconfirmed dues is left out
    // while one with a confirmed due of zero stays. The inner join also drops a serial that has no
    // row in the clients' table.
    const std::string rows = "SELECT 0 AS Sr, p.Indv_NmPst AS Indv_NmPst, g.Confirm AS Confirm, g.UnConfirm AS "
                             "UnConfirm, " +
                             paid + " AS Paid, g.IndvSno AS IndvSno FROM (" + grouped + ") AS g INNER JOIN " +
                             sisClientsTable() + " AS p ON p.Indv_Sno = g.IndvSno WHERE g.Confirmed > 0";
    d.query.sql = "SELECT *, Confirm + UnConfirm - Paid AS Balance FROM (" + rows + ")";
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Indv_NmPst", "Individual", K::Text, "", 24},
        {"Confirm", "Confirm", K::Money, masters::kViewMoney, 14},
        {"UnConfirm", "UnConfirm", K::Money, masters::kViewMoney, 14},
        {"Paid", "Paid", K::Money, masters::kViewMoney, 14},
        {"Balance", "Balance", K::Money, masters::kViewMoney, 14},
    };
    d.columnGroups = {{"To Pay", "Confirm", "UnConfirm"}};
    // The serial breaks ties, which keeps namesakes in a fixed order.
    d.query.defaultOrder = "Indv_NmPst, IndvSno";
    d.keyColumn = "IndvSno";
    d.lineNumberColumn = "Sr";
    // Binds :SelfAgent under the same flag that puts it in the SQL text; the two must stay
    // together, with the same parameter name.
    sisAgencyParam(d.params, "SelfAgent");
    // Ok is there and does nothing: the view writes nothing to confirm.
    d.buttons.push_back({"        &Ok", "cmdOk", {}});
    d.filters.push_back(selfSubscriberFilter("SelfCbSubscriber"));
    // The box names no column, since its text only reaches the query as a date through
    // selfTillDate.
    ui::BrowseFilter till = ui::BrowseFilter::text("Till Date", "", "SelfTillText");
    till.name = "mhdUpto";
    till.refillAlways = true;
    till.panelRow = 0;
    till.panelColumn = 1;
    d.filters.push_back(std::move(till));
    // Starts at the day that stands for no bound, so the dues have a valid date even before the
    // list has written one. The same pointer must go to both selfTillDate and the dues.
    auto tillDay = std::make_shared<dao::Date>(dao::Date::fromYmd(9999, 12, 31));
    d.moreCriteria = selfTillDate(tillDay);
    d.emptyMessage = "No Entry Found";
    d.refillOnLeave = true;
    d.detail = std::make_shared<const ui::BrowseDesc>(selfClosingBalanceDues(tillDay));
    d.detailKeyParam = "SelfCbClient";
    return d;
}

namespace {

// One SELF row's allocations, a receipt from the client or a payment to it.
ui::BrowseDesc selfTranLedger()
{
    ui::BrowseDesc d;
    d.caption = kSelfTranCaption;
    d.database = &gdbPos;
    // The join on one SISMaster row turns the key into the number and id that the allocations
    // carry. Whatever is not WITHDRAWAL, NULL included, falls to ELSE and reads as a receipt.
    d.query.sql = "SELECT 0 AS Sr, c.Tran_Date AS Tran_Date, CASE WHEN c.SIS_CRDR = 'WITHDRAWAL' THEN "
                  "'Payment(Paid to client)' ELSE 'Receipt(Paid by client)' END AS Type_Name, "
                  "c.Tran_Amount AS Tran_Amount, c.Tran_IdNo AS Id, c.SIS_CRDR AS Tran_Type, c.SIS_No AS SIS_No "
                  "FROM SISTRAN_CHILD AS c INNER JOIN SISMaster AS m ON m.SNo = :SelfTrRow "
                  "WHERE c.SIS_No = m.SISNo AND c.SIS_IdNo = m.SISIdNo AND c.Scheme = " +
                  std::to_string(kSelfScheme);
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Tran_Date", "Tran. Date", K::Date, "", 11},
        {"Type_Name", "Tran Type", K::Text, "", 24},
        {"Tran_Amount", "Tran. Amt.", K::Money, masters::kViewMoney, 14},
    };
    // The transaction id settles the order of entries made on one day.
    d.query.defaultOrder = "Tran_Date, Id";
    d.keyColumn = "Id";
    d.lineNumberColumn = "Sr";
    d.totalsLine = false;
    // Once the entry form is over, the summary again with fresh amounts.
    d.zoomOverShowsList = true;
    // The grid's key is only the transaction id, so the relationship number is looked up in
    // SELFTRAN. The values go out in a set order, relationship first and transaction second.
    d.zoomForm = masters::zoomIntoForm(kSelfEntryForm, kSelfTranCaption, [](const dao::Variant& key) {
        const std::int32_t tranId = static_cast<std::int32_t>(data::longOf(key));
        const std::int32_t relationship =
            data::longOf(data::firstValue(gdbPos, "SELECT SIS_No FROM SELFTRAN WHERE Tran_IdNo = ?", {tranId}));
        return std::vector<dao::Variant>{dao::Variant(relationship), dao::Variant(tranId)};
    });
    return d;
}

}  // namespace

ui::BrowseDesc selfTranViewDesc()
{
    ui::BrowseDesc d;
    d.caption = kSelfTranCaption;
    d.database = &gdbPos;
    const std::string self = std::to_string(kSelfScheme);
    // Amount is a signed sum: receipts of 1000 and 500 with a withdrawal of 300 give 1200, and no
    // allocations give 0. A relationship without a SELFTRAN entry is not listed.
    d.query.sql = "SELECT 0 AS Sr, p.Indv_NmPst AS Indv_NmPst, m.SISNo AS SISNo, m.SISEffFromDt AS SISEffFromDt, "
                  "m.SISEffUptoDt AS Status, m.SISIdNo AS SISIdNo, m.SNo AS SNo, m.IndividualSNo AS IndvSno, "
                  "COALESCE((SELECT SUM(CASE WHEN c.SIS_CRDR = 'WITHDRAWAL' THEN -c.Tran_Amount ELSE c.Tran_Amount "
                  "END) FROM SISTRAN_CHILD AS c WHERE c.SIS_No = m.SISNo AND c.Schm_IdNo = m.IndividualSNo AND "
                  "c.Scheme = " +
                  self + "), 0) AS Amount FROM SISMaster AS m INNER JOIN " + sisClientsTable() +
                  " AS p ON p.Indv_Sno = m.IndividualSNo WHERE m.Account_Type = " + self +
                  " AND m.SISNo IN (SELECT DISTINCT SIS_No FROM SELFTRAN)" + selfAgencyCondition("m.Agnt_Sno");
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Indv_NmPst", "Individual", K::Text, "", 24},
        {"SISNo", "Relationship No", K::Integer, "", 12},
        {"SISEffFromDt", "Effective From Date", K::Date, "", 11},
        {"Status", "Effective Upto Date", K::Date, "", 11},
        {"Amount", "Amount Deposited", K::Money, masters::kViewMoney, 14},
    };
    // The stored rows come in no set order: by client, relationship and row.
    d.query.defaultOrder = "Indv_NmPst, SISNo, SISIdNo";
    // SNo identifies the SISMaster row and is what the ledger binds as :SelfTrRow.
    d.keyColumn = "SNo";
    d.lineNumberColumn = "Sr";
    sisAgencyParam(d.params, "SelfAgent");
    d.filters.push_back(selfSubscriberFilter("SelfTrSubscriber"));
    d.refillOnLeave = true;
    d.detail = std::make_shared<const ui::BrowseDesc>(selfTranLedger());
    d.detailKeyParam = "SelfTrRow";
    return d;
}

namespace {

// Common to both windows. Each caller passes a description with a detail, whose grid and Back
// button get their names here.
ui::BrowseWindow* selfViewWindow(ui::BrowseDesc d, const char* name, const char* grid, const char* detailGrid,
                                 QWidget* parent)
{
    ui::BrowseWindow* w =
        masters::viewWindow(std::move(d), name, grid, "        &Zoom", "       &Cancel", parent, "cmdCancel");
    w->detailGrid()->setObjectName(detailGrid);
    w->cmdBack()->setObjectName("cmdBack");
    w->cmdBack()->setText("        &Back");
    return w;
}

}  // namespace

ui::BrowseWindow* newSelfClosingBalanceView(QWidget* parent)
{
    ui::BrowseDesc d = selfClosingBalanceViewDesc();
    d.closeAsks = [] { return widgets::goUiHelper().QuitBox("Quit Y/N"); };
    ui::BrowseWindow* w =
        selfViewWindow(std::move(d), "frmViewSelfPosCB", "ssdbgAcInfo", "SSDBGRelationshipDtl", parent);
    // The dues grid's caption, over it while it is shown.
    auto* duesCaption = new QLabel(kSelfCbDuesCaption, w);
    duesCaption->setObjectName("lblRelationshipDtl");
    w->addTopWidget(duesCaption);
    // Zoom belongs to the list and Back to the dues: only the one of the
    // state shown is on screen, rather than both with one greyed.
    const auto showState = [w, duesCaption](bool dues) {
        w->cmdZoom()->setVisible(!dues);
        w->cmdBack()->setVisible(dues);
        duesCaption->setVisible(dues);
    };
    // The signal reports changes only, so the opening state, the list, is set by hand.
    showState(false);
    // The window is also the connection's context, so the lambda's raw pointers are not used after
    // it is destroyed.
    QObject::connect(w, &ui::BrowseWindow::stateChanged, w, showState);
    return w;
}

ui::BrowseWindow* newSelfTranView(QWidget* parent)
{
    ui::BrowseDesc d = selfTranViewDesc();
    d.closeAsks = [] { return widgets::goUiHelper().YesNoBox("Quit", "Quit(Y/N)?"); };
    return selfViewWindow(std::move(d), "frmViewSelfTran", "GrdAcntSmry", "GrdLedger", parent);
}

}  // namespace kd::schemes::sis
