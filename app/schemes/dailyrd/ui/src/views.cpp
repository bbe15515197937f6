#include <dailyrd/views.h>

#include <dailyrd/rules.h>

#include <masters/scheme_views.h>
#include <masters/view_zoom.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/ledger_totals.h>
#include <kd/data/periods.h>
#include <kd/data/row_reads.h>
#include <ui/person_filters.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/rowmap.h>

#include <QLineEdit>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace kd::schemes::dailyrd {

namespace {

using K = dao::ColumnKind;

constexpr const char* kDlyRDAvCaption = "Daily Collection Accounts Summary View";

std::string dlyRDViewClients() { return data::agencyClientsTable(); }

// The accounts joined to their holder (an account whose holder is gone is
// not listed), the agent's own alone in group mode, by account.
void dlyRDViewAccounts(ui::BrowseDesc& d, const std::string& columns, const std::string& paramPrefix,
                       const char* holderCaption, const char* userDefCaption)
{
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Indv_NmPst", holderCaption, K::Text, "", 24},
        {"Acnt_Code", "A/c Code", K::Text, "", 10},
        {"UserDef_AccNo", userDefCaption, K::Text, "", 12},
    };
    d.database = &gdbPos;
    d.query.sql = "SELECT 0 AS Sr, c.Indv_NmPst AS Indv_NmPst, " + columns +
                  ", a.DlyRD_IdNo AS DlyRD_IdNo, a.Indv_Sno AS Indv_Sno, a.Agnt_Sno AS Agnt_Sno "
                  "FROM DlyRD_Main AS a INNER JOIN " +
                  dlyRDViewClients() + " AS c ON c.Indv_Sno = a.Indv_Sno";
    d.query.defaultOrder = "DlyRD_IdNo";
    d.keyColumn = "DlyRD_IdNo";
    d.lineNumberColumn = "Sr";
    d.lookedUp["Acnt_Code"] = [](const dao::Variant& idNo) {
        return dao::Variant(DlyRDAccountNumber(data::longOf(idNo)));
    };
    if (gbGroupMode) {
        d.where = "Agnt_Sno = :" + paramPrefix + "Agent";
        d.params[paramPrefix + "Agent"] = static_cast<std::int32_t>(gnAgntSno);
    }
    // A subscriber chosen outside the chosen family lists nothing.
    d.filters = ui::personFilters(
        {.column = "Indv_Sno", .clients = dlyRDViewClients(), .paramPrefix = paramPrefix, .subscriberWithinFamily = true});
    for (ui::BrowseFilter& f : d.filters) f.refillAlways = true;
    d.refillOnLeave = true;
}

ui::BrowseWindow* dlyRDViewWindow(ui::BrowseDesc d, const char* name, const char* grid, const QString& closeText,
                                  QWidget* parent, bool closeAsks = true)
{
    if (closeAsks) d.closeAsks = [] { return widgets::goUiHelper().YesNoBox("Quit", "Quit(Y/N)?"); };
    return masters::viewWindow(std::move(d), name, grid, "       &Zoom", closeText, parent, "cmdCancel");
}

constexpr const char* kDlyRDLvCaption = "Account Ledger View";

// What the deposits and withdrawals of a list's sums move a balance by.
dao::Currency dlyRDNetMoved(const std::map<std::string, dao::Currency>& sums)
{
    return sums.at("Depo_Amt") - sums.at("Wdrl_Amt");
}

// Each account's line worked out by the list's own query (the ledger's
// rule), so the page reads its lines in one statement and the totals are one
// aggregate over it. The closing balance is added up from the line as it is
// read: in the query it would sum each account's rows a second time.
std::string dlyRDLedgerColumns()
{
    const data::DlyRDLedgerRule& r = data::dlyRDLedgerRule();
    const data::DlyRDLedgerRule::Line l = r.line("a", "DrdLv");
    return r.of("a", r.id) + " AS Acnt_Code, a.UserDef_AccNo AS UserDef_AccNo, " + l.openDate + " AS OB_Date, " +
           l.open + " AS OB_Amt, " + l.deposits + " AS Depo_Amt, " + l.withdrawals + " AS Wdrl_Amt, NULL AS CB_Amt";
}

ui::BrowseDesc dlyRDLedgerViewDesc()
{
    ui::BrowseDesc d;
    d.caption = kDlyRDLvCaption;
    dlyRDViewAccounts(d, dlyRDLedgerColumns(), "DrdLv", "Individual", "ID(User Def)");
    d.query.columns.insert(d.query.columns.end(), {
        {"OB_Date", "Open Bal. Date", K::Date, "", 11},
        {"OB_Amt", "Opening Bal.", K::Money, masters::kViewMoney, 14},
        {"Depo_Amt", "Deposit Amt.", K::Money, masters::kViewMoney, 14},
        {"Wdrl_Amt", "Withdrawal Amt", K::Money, masters::kViewMoney, 14},
        {"CB_Amt", "Closing Bal", K::Money, masters::kViewMoney, 14},
    });
    // The list keeps its order by account.
    for (const char* c : {"OB_Date", "OB_Amt", "Depo_Amt", "Wdrl_Amt", "CB_Amt"}) d.unsortable.insert(c);
    d.computed["CB_Amt"] = [](dao::Recordset& r) {
        return dao::Variant(data::curOf(r.value("OB_Amt")) + data::curOf(r.value("Depo_Amt")) -
                            data::curOf(r.value("Wdrl_Amt")));
    };
    // All time, or the financial year chosen.
    d.moreCriteria = [](ui::BrowseCriteria& c) {
        const auto chosen = c.params.find("DrdLvYear");
        const dao::Variant year = chosen == c.params.end() ? dao::Variant(dao::Null) : chosen->second;
        const std::optional<data::Period> days =
            year.isNull() ? std::nullopt : data::finYearPeriod(year.toDate().year());
        const dao::QueryParams ledger = data::dlyRDLedgerRule().lineParams(
            "DrdLv", days ? std::optional(days->first) : std::nullopt, days ? std::optional(days->last) : std::nullopt);
        for (const auto& [name, value] : ledger) c.params[name] = value;
    };
    // The four totals are the lines' own, summed under the list.
    d.totalsLine = false;
    // With nothing chosen: the totals the file keeps, all time or of the
    // year, rather than every transaction of the agency read again.
    const std::string fixed = d.where.empty() ? "" : "(" + d.where + ")";
    d.statedCount = [fixed](const ui::BrowseCriteria& c) -> std::optional<ui::BrowseStatedCount> {
        if (!c.query.empty() || c.where != fixed) return std::nullopt;
        const auto fin = c.params.find("DrdLvFin");
        const auto from = c.params.find("DrdLvFrom");
        std::optional<int> year;
        if (fin != c.params.end() && fin->second.toBool()) {
            if (from == c.params.end() || from->second.isNull()) return std::nullopt;
            year = from->second.toDate().year();
        }
        const auto agent = c.params.find("DrdLvAgent");
        const std::optional<data::DlyRDLedgerTotals> kept = data::keptDlyRDLedgerTotals(
            gdbPos, gdbAgent.name(),
            agent == c.params.end() ? std::nullopt : std::optional<std::int32_t>(data::longOf(agent->second)), year);
        if (!kept) return std::nullopt;
        return ui::BrowseStatedCount{
            kept->accounts, {{"OB_Amt", kept->opening}, {"Depo_Amt", kept->deposits}, {"Wdrl_Amt", kept->withdrawals}}};
    };
    // The closing total from the other three: the file sums three columns, not four.
    const dao::QueryColumn closingColumn = d.query.columns.back();
    auto closing = [closingColumn](const std::map<std::string, dao::Currency>& sums) {
        return QString::fromStdString(dao::formatColumn(
            closingColumn, dao::Variant(sums.at("OB_Amt") + dlyRDNetMoved(sums))));
    };
    // Each total under the column it adds up.
    d.sums = ui::BrowseSums{.caption = "Total :",
                            .boxes = {{.name = "txtOB", .column = "OB_Amt"},
                                      {.name = "txtDepo", .column = "Depo_Amt"},
                                      {.name = "txtWdrl", .column = "Wdrl_Amt"},
                                      {.name = "txtCB", .text = closing, .under = "CB_Amt"}},
                            .underColumns = true};
    // Off: all time; on: the financial year stepped, from today's.
    d.yearStep = ui::BrowseYearStep{
        .param = "DrdLvYear",
        .checkCaption = "Financial Year Wise",
        .checkName = "chkFinYr",
        .frameName = "fraFinYr",
        .boxName = "txtFinYr",
        .label = [](dao::Date day) { return data::finYearLabel(day); },
        .yearStart = [](dao::Date day) { return dao::Date::fromYmd(*data::finYearOfLabel(data::finYearLabel(day)), 4, 1); }};
    d.zoomForm = masters::zoomIntoForm(kDlyRDAcntLedgerForm, kDlyRDLvCaption);
    return d;
}

QString dlyRDMoneyText(dao::Currency c)
{
    return QString::fromStdString(data::modLibMisc::FormatIndian(dao::Variant(c), masters::kViewMoney));
}

constexpr const char* kDlyRDAlCaption = "Account Ledger View";

// What the account ledger works out at each reading: the opening balance of
// the period read and the running number of the transactions listed.
struct DlyRDAcntLedgerState {
    std::int32_t idNo = 0;
    DlyRDOpening opening;
    long listed = 0;
};

namespace {

// A line of the account ledger as its query gives it (an opening balance's
// line is of kind 0), and a transaction's type and due as the zoom reads them.
struct DlyRDLedgerLine {
    std::int32_t kind = 0, tranType = 0;
    dao::Currency depoAmt, dueAmt;

    static const dao::RowMap<DlyRDLedgerLine>& lineMap()
    {
        static const dao::RowMap<DlyRDLedgerLine> map =
            dao::RowMap<DlyRDLedgerLine>().add("Kind", &DlyRDLedgerLine::kind).add("Depo_Amt", &DlyRDLedgerLine::depoAmt);
        return map;
    }
    static const dao::RowMap<DlyRDLedgerLine>& tranMap()
    {
        static const dao::RowMap<DlyRDLedgerLine> map = dao::RowMap<DlyRDLedgerLine>()
                                                            .add("Tran_Type", &DlyRDLedgerLine::tranType)
                                                            .add("Due_Amt", &DlyRDLedgerLine::dueAmt);
        return map;
    }
    static DlyRDLedgerLine of(const dao::Recordset& r)
    {
        DlyRDLedgerLine l;
        lineMap().read(r, l);
        return l;
    }
};

// Opening balance and its date, the period's deposits and withdrawals, the closing balance.
ui::BrowseSums dlyRDAlSums(const std::shared_ptr<DlyRDAcntLedgerState>& state)
{
    // The counted rows are those dated on or after the opening balance's day.
    auto opening = [state](const std::map<std::string, dao::Currency>&) { return dlyRDMoneyText(state->opening.balance); };
    return ui::BrowseSums{
        .boxes = {{.caption = "Opening Bal.", .name = "txtOB", .text = opening},
                  {.caption = "OB Date",
                   .name = "txtOBDate",
                   .text = [state](const std::map<std::string, dao::Currency>&) {
                       return QString::fromStdString(state->opening.date.toDmy());
                   }},
                  {.caption = "Deposit", .name = "txtDepo", .column = "Depo_Amt"},
                  {.caption = "Withdrawal", .name = "txtWdrl", .column = "Wdrl_Amt"},
                  {.caption = "Closing Bal.",
                   .name = "txtCB",
                   .text = [state](const std::map<std::string, dao::Currency>& sums) {
                       return dlyRDMoneyText(state->opening.balance + dlyRDNetMoved(sums));
                   }}},
        .counts = [state](const ui::BrowseModel& model, int row) {
            if (model.key(row).toLong() == 0) return false;
            const dao::Variant day = model.value(row, model.columnOf("Tran_Date"));
            return !day.isNull() && !(day.toDate() < state->opening.date);
        },
        .blankWhenEmpty = false};
}

// A deposit or withdrawal of the list opens in its own form; scheduled ones do not.
bool dlyRDAlZoom(const std::shared_ptr<DlyRDAcntLedgerState>& state, const dao::Variant& key, ui::BrowseZoomOver over)
{
    const std::int32_t tranId = data::longOf(key);
    if (tranId == 0) return false;
    const std::optional<DlyRDLedgerLine> t =
        data::readFirstRow(gdbPos, "SELECT Tran_Type, Due_Amt FROM DlyRD_Tran WHERE Tran_Idno = ? AND DlyRD_IdNo = ?",
                           {tranId, state->idNo}, DlyRDLedgerLine::tranMap());
    if (!t) return false;
    const bool deposit = t->tranType == DlyRDTranType::Deposit;
    const bool scheduled = t->dueAmt > dao::Currency();
    if (scheduled) {
        widgets::MsgBox(deposit ? "Regular or Initial Deposits are not allowed to Zoom..."
                                : "SI Withdrawals are not allowed to Zoom...",
                        widgets::msgbox::OKOnly, kDlyRDAlCaption);
        return false;
    }
    const std::int32_t account = state->idNo;
    return masters::zoomIntoForm(deposit ? kDlyRDExtraDepoForm : kDlyRDWdrlForm, kDlyRDAlCaption,
                                 [account](const dao::Variant& tran) {
                                     return std::vector<dao::Variant>{dao::Variant(account),
                                                                      dao::Variant(data::longOf(tran))};
                                 })(key, std::move(over));
}

}  // namespace

ui::BrowseDesc dlyRDAcntLedgerDesc(const std::shared_ptr<DlyRDAcntLedgerState>& state)
{
    ui::BrowseDesc d;
    d.caption = kDlyRDAlCaption;
    d.database = &gdbPos;
    // The transactions of the period the boxes show, and the forced opening
    // balance's line when it lies strictly inside and something listed
    // counts from it; that line sorts before the transactions of its day.
    const std::string listed = "t.DlyRD_IdNo = :DrdAlAccount AND t.Tran_Date >= :DrdAlFrom AND t.Tran_Date <= :DrdAlUpto"
                               " AND (t.Tran_Type <> 1 OR :DrdAlDepo) AND (t.Tran_Type <> 5 OR :DrdAlWdrl)";
    d.query.sql =
        "SELECT 1 AS Kind, '' AS Sr, t.Tran_Date AS Tran_Date, "
        "CASE WHEN t.Tran_Type = 1 THEN t.Tran_Amt ELSE 0 END AS Depo_Amt, "
        "CASE WHEN t.Tran_Type = 5 THEN t.Tran_Amt ELSE 0 END AS Wdrl_Amt, "
        "CASE WHEN t.Remark IS NOT NULL THEN t.Remark WHEN t.Tran_Type = 1 THEN 'Regular Deposit' "
        "ELSE 'Regular Withdrawal' END AS Narration, t.Tran_Idno AS Tran_Idno, t.Tran_Type AS Tran_Type, "
        "t.Tran_Amt AS Tran_Amt FROM DlyRD_Tran AS t WHERE " +
        listed +
        " UNION ALL SELECT 0, '', a.ForceOB_Date, 0, 0, 'Opening Balance', 0, 0, 0 FROM DlyRD_Main AS a "
        "WHERE a.DlyRD_IdNo = :DrdAlAccount AND a.ForceOB_Date > :DrdAlFrom AND a.ForceOB_Date < :DrdAlUpto "
        "AND EXISTS (SELECT 1 FROM DlyRD_Tran AS t WHERE " +
        listed + " AND t.Tran_Date >= a.ForceOB_Date)";
    d.query.columns = {
        {"Sr", "Sr.", K::Text, "", 6},
        {"Tran_Date", "Date", K::Date, "", 11},
        {"Depo_Amt", "Deposit", K::Money, masters::kViewMoney, 14},
        {"Wdrl_Amt", "Withdrawal", K::Money, masters::kViewMoney, 14},
        {"Narration", "Narration", K::Text, "", 30},
    };
    d.query.defaultOrder = "Tran_Date, Kind, Tran_Idno";
    d.keyColumn = "Tran_Idno";
    for (const char* c : {"Sr", "Tran_Date", "Depo_Amt", "Wdrl_Amt", "Narration"}) d.unsortable.insert(c);
    d.params["DrdAlAccount"] = state->idNo;
    d.filters.push_back(ui::BrowseFilter::dateRange("", "", "DrdAlFrom", "DrdAlUpto"));
    d.filters.push_back(ui::BrowseFilter::check("Deposits", "DrdAlDepo", ""));
    d.filters.push_back(ui::BrowseFilter::check("Withdrawals", "DrdAlWdrl", ""));
    for (ui::BrowseFilter& f : d.filters) {
        f.panelRow = 0;
        f.refillAlways = false;
    }
    d.filters[1].name = "chkDepo";
    d.filters[1].initial = true;
    d.filters[1].panelColumn = 1;
    d.filters[2].name = "chkWdrl";
    d.filters[2].initial = true;
    d.filters[2].panelColumn = 2;
    d.refillOnLeave = true;
    // Each reading opens the period afresh and numbers from 1.
    d.moreCriteria = [state](ui::BrowseCriteria& c) {
        state->listed = 0;
        state->opening = GetDlyRDBalance(gdbPos, state->idNo, c.params.at("DrdAlFrom").toDate(),
                                                      c.params.at("DrdAlUpto").toDate());
    };
    d.computed["Sr"] = [state](dao::Recordset& r) {
        if (DlyRDLedgerLine::of(r).kind == 0) return dao::Variant(std::string("****"));
        return dao::Variant(std::to_string(++state->listed));
    };
    d.computed["Depo_Amt"] = [state](dao::Recordset& r) {
        const DlyRDLedgerLine l = DlyRDLedgerLine::of(r);
        return dao::Variant(l.kind == 0 ? state->opening.balance : l.depoAmt);
    };
    d.totalsLine = false;
    d.sums = dlyRDAlSums(state);
    d.zoomForm = [state](const dao::Variant& key, ui::BrowseZoomOver over) {
        return dlyRDAlZoom(state, key, std::move(over));
    };
    return d;
}

}  // namespace

ui::BrowseDesc dlyRDAccountViewDesc()
{
    ui::BrowseDesc d;
    d.caption = kDlyRDAvCaption;
    dlyRDViewAccounts(d,
                      "a.DlyRD_IdNo AS Acnt_Code, a.UserDef_AccNo AS UserDef_AccNo, a.Start_Date AS Start_Date, "
                      "a.ForceOB_Date AS ForceOB_Date, a.ForceOB_Amt AS ForceOB_Amt, a.Acnt_Bal AS Acnt_Bal, "
                      "'...' AS Edit_Bal",
                      "DrdAv", "Subscriber", "ID(UserDef)");
    d.query.columns.insert(d.query.columns.end(), {
        {"Start_Date", "A/c Start Dt", K::Date, "", 11},
        {"ForceOB_Date", "Open Bal. Dt.", K::Date, "", 11},
        {"ForceOB_Amt", "Opening Bal", K::Money, masters::kViewMoney, 14},
        {"Acnt_Bal", "A/c Balance", K::Money, masters::kViewMoney, 14},
        {"Edit_Bal", "Edit Bal.", K::Text, "", 8},
    });
    d.unsortable.insert("Edit_Bal");
    // Either side may be left blank: no bound on it.
    ui::BrowseFilter started = ui::BrowseFilter::dateRange("Start Date", "Start_Date", "DrdAvFrom", "DrdAvUpto");
    started.openEnded = true;
    started.refillAlways = true;
    started.name = "mhdFrom";
    started.name2 = "mhdUpto";
    d.filters.push_back(std::move(started));
    d.zoomForm = masters::zoomIntoForm(kDlyRDAccountForm, kDlyRDAvCaption);
    d.buttonColumns["Edit_Bal"] = masters::zoomIntoForm(kDlyRDBalanceForm, kDlyRDAvCaption);
    return d;
}

ui::BrowseWindow* newDlyRDAccountView(QWidget* parent)
{
    return dlyRDViewWindow(dlyRDAccountViewDesc(), "frmVDlyRDAcnt", "GrdAcntSmry", "       &Cancel", parent);
}

ui::BrowseWindow* newDlyRDLedgerView(QWidget* parent)
{
    return dlyRDViewWindow(dlyRDLedgerViewDesc(), "frmVDlyRDLedger", "GrdAcntInfo", "       &Close", parent);
}

ui::BrowseWindow* newDlyRDAcntLedgerView(std::int32_t idNo, QWidget* parent)
{
    auto state = std::make_shared<DlyRDAcntLedgerState>();
    state->idNo = idNo;
    ui::BrowseDesc d = dlyRDAcntLedgerDesc(state);

    // The account, and the period its dated transactions span (else its start to today).
    struct Head {
        std::string holder, userDef;
        std::optional<dao::Date> start;
    };
    static const dao::RowMap<Head> headMap =
        dao::RowMap<Head>().add("Indv_NmPst", &Head::holder).add("UserDef_AccNo", &Head::userDef).add("Start_Date", &Head::start);
    const Head head = data::readFirstRow(gdbPos,
                                         "SELECT a.UserDef_AccNo AS UserDef_AccNo, a.Start_Date AS Start_Date, "
                                         "c.Indv_NmPst AS Indv_NmPst FROM DlyRD_Main AS a LEFT JOIN " +
                                             dlyRDViewClients() + " AS c ON c.Indv_Sno = a.Indv_Sno WHERE a.DlyRD_IdNo = ?",
                                         {idNo}, headMap)
                          .value_or(Head{});
    d.shownFields = {{"Individual :", "txtIndv", head.holder},
                     {"A/c Code :", "txtAcntCode", DlyRDAccountNumber(idNo)},
                     {"ID(User Def)", "txtID", head.userDef}};
    const std::optional<data::Period> span = data::dateSpan(
        gdbPos,
        "SELECT Min(Tran_Date) AS First, Max(Tran_Date) AS Last FROM DlyRD_Tran WHERE DlyRD_IdNo = :Account "
        "AND Tran_Date <> :Zero",
        {{"Account", dao::Variant(idNo)}, {"Zero", dao::Variant(dao::Date())}});
    d.filters[0].initial = span ? span->first : head.start.value_or(dao::Date::today());
    d.filters[0].initial2 = span ? span->last : dao::Date::today();
    d.filters[0].name = "mhdFrom";
    d.filters[0].name2 = "mhdUpto";

    ui::BrowseWindow* w = dlyRDViewWindow(std::move(d), "frmVDlyRDAcntLdgr", "grdLedger", "       &Close", parent, false);
    w->cmdClose()->setText(QStringLiteral("&Close"));
    w->cmdZoom()->setText(QStringLiteral("&Zoom"));

    // The next reading (a zoomed form over, say) numbers from 1 again.
    QObject::connect(w->model(), &ui::BrowseModel::reloaded, w, [state] { state->listed = 0; });
    return w;
}

}  // namespace kd::schemes::dailyrd
