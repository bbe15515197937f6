/*
 * Describes the savings-bank list windows for accounts, ledgers, branch transfers and maturities.
 * The account and ledger views share their query, filters and columns, and each then wraps the
 * query to add a column of its own. The transfer and maturity views start from the common scheme
 * views and are told this scheme's tables. Zooming into a row opens the form that may change it;
 * in a ledger the kind of transaction decides which.
 */
#include <sb/views.h>

#include <masters/scheme_views.h>
#include <masters/view_zoom.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>
#include <ui/accountwindow.h>
#include <ui/lookups.h>
#include <ui/person_filters.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QLineEdit>

#include <cstdint>
#include <memory>
#include <utility>

namespace kd::schemes::sb {

namespace {

using K = dao::ColumnKind;

constexpr const char* kSbAvCaption = "SB Accounts View";
constexpr const char* kSbLvCaption = "SB A/c Ledger View";

std::string sbViewClients() { return data::agencyClientsTable(); }

// The accounts with their holder, the agent's own alone in group mode.
void sbViewAccounts(ui::BrowseDesc& d, const std::string& caption, const std::string& paramPrefix)
{
    d.caption = caption;
    d.database = &gdbPos;
    // Sr is a mere place for the line number, hence the 0. Both queries below share this column
    // list, so a filter finds the same names in the rows and in the totals.
    const std::string select =
        "SELECT 0 AS Sr, c.Indv_NmPst AS Indv_NmPst, a.Acnt_No AS Acnt_No, a.Start_Date AS Start_Date, "
        "a.Status AS Status, a.BalEdit_Date AS BalEdit_Date, a.BalEdit_Amt AS BalEdit_Amt, "
        "a.Acnt_Bal AS Acnt_Bal, a.Init_TranId AS Init_TranId, a.SB_IdNo AS SB_IdNo, "
        "a.Indv_Sno AS Indv_Sno, a.Agnt_Sno AS Agnt_Sno FROM ";
    d.query.sql = select + ui::accountsWithHolders("SB_Main", sbViewClients(), "Indv_Sno", ui::HolderJoin::HoldersFirst);
    // Counted by ranges of the id: the accounts read in its order.
    d.totalsSql = select + ui::accountsWithHolders("SB_Main", sbViewClients(), "Indv_Sno", ui::HolderJoin::AccountsFirst);
    // The stored rows come in no set order: by holder, number and id.
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, SB_IdNo";
    d.keyColumn = "SB_IdNo";
    d.lineNumberColumn = "Sr";
    d.computed["Status"] = ui::statusNameOf("Status");
    // A balance never edited carries the day before the start's quarter: no edit to show.
    d.computed["BalEdit_Date"] = [](dao::Recordset& rs) {
        const dao::Variant edit = rs.value("BalEdit_Date");
        const dao::Variant start = rs.value("Start_Date");
        // For an account started on 10 May 2020 the stored date is 31 March 2020. That is before
        // the start, so the column shows nothing.
        if (edit.isNull() || (!start.isNull() && edit.toDate() < start.toDate())) return dao::Variant(dao::Null);
        return edit;
    };
    // Outside group mode neither the condition nor its parameter is set, and every agent's
    // accounts are listed.
    if (gbGroupMode) {
        d.where = "Agnt_Sno = :" + paramPrefix + "Agent";
        d.params[paramPrefix + "Agent"] = static_cast<std::int32_t>(gnAgntSno);
    }
    ui::BrowseFilter subscriber =
        ui::BrowseFilter::combo("Subscriber", ui::lookup(ui::look::Clients), "Indv_Sno", paramPrefix + "Subscriber");
    subscriber.name = "QDBSubscriber";
    subscriber.refillAlways = true;
    subscriber.panelRow = 0;
    d.filters.push_back(std::move(subscriber));
    d.refillOnLeave = true;
}

// The accounts' columns, the balance of `balance` before or after the last edit.
void sbViewColumns(ui::BrowseDesc& d, const std::string& balance, bool balanceFirst)
{
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Indv_NmPst", "Individual", K::Text, "", 24},
        {"Acnt_No", "Acnt No", K::Text, "", 10},
        {"Start_Date", "Start Date", K::Date, "", 11},
        {"Status", "Status", K::Text, "", 11},
        {"BalEdit_Date", "Bal. Edit Date", K::Date, "", 11},
        {"BalEdit_Amt", "Bal. Edit Amt.", K::Money, masters::kViewMoney, 14},
    };
    const dao::QueryColumn shown{balance, "A/c Balance", K::Money, masters::kViewMoney, 14};
    // Index 5 is the place after Status, ahead of the two edit columns. At the end the balance
    // follows the edit amount instead.
    d.query.columns.insert(balanceFirst ? d.query.columns.begin() + 5 : d.query.columns.end(), shown);
}

ui::BrowseWindow* sbViewWindow(ui::BrowseDesc d, const char* name, QWidget* parent)
{
    // Set here for the account and ledger views; the other two call viewWindow directly and do not
    // set this question.
    d.closeAsks = [] { return widgets::goUiHelper().YesNoBox("Quit", "Quit(Y/N)?"); };
    return masters::viewWindow(std::move(d), name, "GrdAcntSmry", "        &Zoom", "       &Cancel", parent,
                               "cmdCancel");
}

// The account's ledger as it stands: its balance edit and every row after
// it, so an edit's balance counts and rows it replaced do not.
dao::Variant sbLedgerBalance(dao::Recordset& row)
{
    // The date lies beyond every possible transaction, so the whole ledger counts. This works out
    // a balance for each row it is asked for, which costs more than reading the stored Acnt_Bal.
    return dao::Variant(SBLedgerBalanceOn(static_cast<std::int32_t>(data::longOf(row.value("SB_IdNo"))),
                                          dao::Date::fromYmd(9999, 12, 31), gdbPos));
}

// One account's transactions, in the order made.
ui::BrowseDesc sbLedgerTransactions()
{
    ui::BrowseDesc d;
    d.caption = kSbLvCaption;
    d.database = &gdbPos;
    // Tran_Type is selected twice: Type_Name is replaced by the type's name for display, while
    // Tran_Type stays a number. The SbLvAccount parameter is the one sbLedgerViewDesc names as
    // detailKeyParam.
    d.query.sql = "SELECT 0 AS Sr, Tran_Date, Tran_Type AS Type_Name, Tran_Amt, Tran_IdNo, Tran_Type FROM SB_Tran "
                  "WHERE SB_IdNo = :SbLvAccount";
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Tran_Date", "Tran. Date", K::Date, "", 11},
        {"Type_Name", "Tran Type", K::Text, "", 14},
        {"Tran_Amt", "Tran. Amt.", K::Money, masters::kViewMoney, 14},
    };
    d.query.defaultOrder = "Tran_Date, Tran_IdNo";
    d.keyColumn = "Tran_IdNo";
    d.lineNumberColumn = "Sr";
    d.computed["Type_Name"] = [](dao::Recordset& rs) {
        const dao::Variant name =
            data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(data::longOf(rs.value("Type_Name"))));
        // A type without a name shows as blank text.
        return name.isEmpty() ? dao::Variant(std::string()) : name;
    };
    // Once the transaction's form is over, the accounts again, their balances worked out afresh.
    d.zoomOverShowsList = true;
    // Reads the transaction afresh, then decides in turn: gone, the opening deposit, an interest
    // credit, a closing, or an ordinary entry. The result is false where no form is to open.
    d.zoomForm = [](const dao::Variant& key, ui::BrowseZoomOver over) {
        const std::int32_t tranId = static_cast<std::int32_t>(data::longOf(key));
        // The left join still returns the transaction when its account row is absent, so eof means
        // that the transaction itself is gone.
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT t.SB_IdNo AS SB_IdNo, t.Tran_Type AS Tran_Type, a.Init_TranId AS Init_TranId FROM SB_Tran AS t "
            "LEFT JOIN SB_Main AS a ON a.SB_IdNo = t.SB_IdNo WHERE t.Tran_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
        if (r.eof()) {
            // Taken back at another desk: the accounts again, read afresh.
            over.done(true);
            return true;
        }
        // All values are taken from the recordset before it is closed; the steps below and the
        // lambdas use these copies.
        const std::int32_t account = static_cast<std::int32_t>(data::longOf(r.value("SB_IdNo")));
        const long type = data::longOf(r.value("Tran_Type"));
        const bool opening = data::longOf(r.value("Init_TranId")) == tranId;
        r.close();
        // Tested before the type, because an opening deposit could otherwise pass as an ordinary
        // one and reach the transaction form.
        if (opening) {
            widgets::MsgBox("Initial Deposit can't change from ledger", widgets::msgbox::OKOnly);
            return false;
        }
        // Interest credits are the rebuild's to write.
        if (type == SBTranType::InterestCredit) return false;
        // A closing is the closing window's to change or take back.
        if (type == SBTranType::MaturityWithdrawal)
            return masters::zoomIntoForm(kSbMaturityForm, kSbLvCaption, [account](const dao::Variant&) {
                return std::vector<dao::Variant>{dao::Variant(account)};
            })(key, std::move(over));
        // The account comes first and the transaction second, the order in which frmSBtran::Menu
        // takes them.
        return masters::zoomIntoForm(kSbTranForm, kSbLvCaption, [account](const dao::Variant& tran) {
            return std::vector<dao::Variant>{dao::Variant(account),
                                             dao::Variant(static_cast<std::int32_t>(data::longOf(tran)))};
        })(key, std::move(over));
    };
    return d;
}

// Names this scheme's tables and columns for the common transfer and maturity views, which know
// nothing of savings accounts themselves.
masters::SchemeViewTables sbViewTables()
{
    return {.accounts = ui::schemeAccounts(data::rules::SchemeCode::SB, {}),
            .amountColumn = "",
            .schemeCode = data::rules::SchemeCode::SB,
            .tranTable = "SB_Tran",
            .tranAccountColumn = "SB_IdNo",
            .paramPrefix = "Sb",
            .startColumn = "Start_Date"};
}

// The family and subscriber pickers; the subscriber's named as drawn.
void sbPersonFilters(ui::BrowseDesc& d, const std::string& paramPrefix)
{
    // Replaces the whole filter list, so a filter added to d beforehand would be lost.
    d.filters = ui::personFilters({.column = "Indv_Sno", .clients = sbViewClients(), .paramPrefix = paramPrefix});
    for (ui::BrowseFilter& f : d.filters)
        if (f.name == "qdbSubscriber") f.name = "QDBSubscriber";
    d.refillOnLeave = true;
}

}  // namespace

// Lists the accounts with their stored balance, and offers two ways on from a row: zooming opens
// the account form, and the Edit A/c Bal button the balance edit form.
ui::BrowseDesc sbAccountViewDesc()
{
    ui::BrowseDesc d;
    sbViewAccounts(d, kSbAvCaption, "SbAv");
    sbViewColumns(d, "Acnt_Bal", false);
    // Either side may be left blank (or not a date): no bound on it.
    ui::BrowseFilter started = ui::BrowseFilter::dateRange("Start Date", "Start_Date", "SbAvFrom", "SbAvUpto");
    started.openEnded = true;
    started.refillAlways = true;
    started.name = "mhdFrom";
    started.name2 = "mhdUpto";
    d.filters.push_back(std::move(started));
    d.zoomForm = masters::zoomIntoForm(kSbAccountForm, kSbAvCaption);
    // A balance can be stated whatever the account's status.
    d.query.sql = "SELECT *, '' AS Edit_Bal FROM (" + d.query.sql + ")";
    // Added after sbViewColumns, which would overwrite it, and so stands right after the balance.
    d.query.columns.push_back({"Edit_Bal", "Edit A/c Bal", K::Text, "", 10});
    // The column holds the same constant in each row, so there is nothing to sort by.
    d.unsortable.insert("Edit_Bal");
    d.buttonColumns["Edit_Bal"] = masters::zoomIntoForm(kSbBalanceEditForm, kSbAvCaption);
    return d;
}

// Shows the accounts with a balance worked out from the ledger, and the transactions of the chosen
// one as detail.
ui::BrowseDesc sbLedgerViewDesc()
{
    ui::BrowseDesc d;
    sbViewAccounts(d, kSbLvCaption, "SbLv");
    // The 0 only makes the column exist in the query; sbLedgerBalance supplies the figure that is
    // shown.
    d.query.sql = "SELECT *, 0 AS Ldgr_Bal FROM (" + d.query.sql + ")";
    sbViewColumns(d, "Ldgr_Bal", true);
    d.computed["Ldgr_Bal"] = sbLedgerBalance;
    d.detail = std::make_shared<const ui::BrowseDesc>(sbLedgerTransactions());
    // Has to match the placeholder in the detail's query, through which the chosen account's key
    // reaches it.
    d.detailKeyParam = "SbLvAccount";
    return d;
}

ui::BrowseWindow* newSBAccountView(QWidget* parent)
{
    return sbViewWindow(sbAccountViewDesc(), "frmVSBAcnt", parent);
}

ui::BrowseWindow* newSBLedgerView(QWidget* parent)
{
    // The detail grid and the Back button belong to the finished window, so they can be named only
    // after it has been made.
    ui::BrowseWindow* w = sbViewWindow(sbLedgerViewDesc(), "frmVSBLedger", parent);
    w->detailGrid()->setObjectName("GrdLedger");
    w->cmdBack()->setObjectName("cmdBack");
    w->cmdBack()->setText("        &Back");
    return w;
}

ui::BrowseWindow* newSBBranchTransferView(QWidget* parent)
{
    ui::BrowseDesc d = masters::transferViewDesc(sbViewTables(), "SB Branch Transfer View", kSbTransferForm);
    // Comes after transferViewDesc because it sets the pickers on the description returned; the
    // SbTr prefix keeps their parameters apart from other views'.
    sbPersonFilters(d, "SbTr");
    return masters::viewWindow(std::move(d), "frmVSBBrncTran", "SSDBGAcStatus", "        &Zoom", "       &Close",
                               parent);
}

ui::BrowseWindow* newSBMaturityView(QWidget* parent)
{
    using K = dao::ColumnKind;
    constexpr const char* caption = "SB Maturity View";
    ui::BrowseDesc d;
    d.caption = caption;
    // Matured alone: a prematured account is not listed.
    masters::viewOverAccounts(d, sbViewTables(),
                              {
                                  {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28}},
                                  {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12}},
                                  {"a.Start_Date", {"Start_Date", "Start Date", K::Date, "", 11}},
                                  {"a.Status", {"Status", "Status", K::Text, "", 11}},
                              },
                              "a.Status = " + std::to_string(data::rules::AcntStatus::Matured));
    // Sorted by holder first, then by number, with the id settling equal numbers so that the order
    // is stable.
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, SB_IdNo";
    sbPersonFilters(d, "SbMt");
    d.zoomForm = masters::zoomIntoForm(kSbMaturityForm, caption);
    return masters::viewWindow(std::move(d), "frmVSBMat", "SSDBGMatInfo", "        &Zoom", "       &Close", parent);
}

}  // namespace kd::schemes::sb
