#include <masters/scheme_views.h>

#include <masters/view_zoom.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <ui/browse_look.h>
#include <ui/person_filters.h>

#include <memory>
#include <utility>

namespace kd::masters {

namespace {

std::string svClients() { return data::agencyClientsTable(); }

// One account's payments, in the order they were made, each to the whole
// rupee (a half to the even rupee).
ui::BrowseDesc svPaymentsDesc(const SchemeViewTables& t, const std::string& caption, const std::string& form)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = caption;
    d.database = &gdbPos;
    d.query.sql = "SELECT 0 AS Sr, Tran_Date, Tran_Amt, Tran_Idno FROM " + t.tranTable + " WHERE " +
                  t.tranAccountColumn + " = :" + t.paramPrefix + "IvAccount";
    d.query.columns = {
        {"Sr", "Sr", K::Integer, "", 5},
        {"Tran_Date", "Date", K::Date, "", 11},
        {"Tran_Amt", "Amount", K::Money, kViewMoney, 14},
    };
    d.query.defaultOrder = "Tran_Date, Tran_Idno";
    d.keyColumn = "Tran_Idno";
    d.lineNumberColumn = "Sr";
    d.computed["Tran_Amt"] = [](dao::Recordset& rs) {
        return dao::Variant(data::curOf(rs.value("Tran_Amt")).roundedBankers(0));
    };
    // Once the payment's form is over, the accounts again.
    d.zoomOverShowsList = true;
    d.zoomForm = [t, caption, form](const dao::Variant& key, ui::BrowseZoomOver over) {
        const std::int32_t tranId = data::longOf(key);
        if (tranId <= 0) return false;
        dao::Recordset r = gdbPos.openRecordset("SELECT " + t.tranAccountColumn + " AS Acnt FROM " + t.tranTable +
                                                    " WHERE Tran_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
        const std::int32_t account = r.eof() ? 0 : data::longOf(r.value("Acnt"));
        r.close();
        if (account <= 0) {
            // Taken back at another desk: the accounts again, read afresh.
            over();
            return true;
        }
        return zoomIntoForm(form, caption, [account](const dao::Variant& tran) {
            return std::vector<dao::Variant>{dao::Variant(static_cast<std::int32_t>(tran.toLong())),
                                             dao::Variant(account)};
        })(key, std::move(over));
    };
    return d;
}

}  // namespace

std::vector<ui::AccountColumn> viewAccountColumns(const SchemeViewTables& t)
{
    using K = dao::ColumnKind;
    return {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28}},
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12}},
        {"a.Open_Date", {"Open_Date", "Start Date", K::Date, "", 11}},
        {"a." + t.amountColumn, {t.amountColumn, "Denomination", K::Money, kViewMoney, 14}},
        {"a.Status", {"Status", "Status", K::Text, "", 11}},
    };
}

void viewOverAccounts(ui::BrowseDesc& d, const SchemeViewTables& t, std::vector<ui::AccountColumn> columns,
                      std::string condition)
{
    ui::AccountWindowDesc list = t.accounts;
    list.columns = std::move(columns);
    list.condition = std::move(condition);
    list.filterColumns.emplace_back(list.idColumn, "a." + list.idColumn);
    list.filterColumns.emplace_back("Indv_Sno", "a." + list.subscriberColumn);
    // By holder and number. Every account listed: the holders read first. A
    // few picked out by a condition are found sooner reading the accounts.
    list.order = "Indv_NmPst, Acnt_No, " + list.idColumn;
    list.readOrder = list.condition.empty() ? ui::ReadOrder::HoldersFirst : ui::ReadOrder::AsJoined;
    d.database = list.schemeFile;
    d.query = ui::accountListQuery(list);
    d.keyColumn = list.idColumn;
    d.computed["Status"] = ui::statusNameOf("Status");
    ui::agentAccountsOnly(d, list);
}

ui::BrowseDesc accountViewDesc(const SchemeViewTables& t, const AccountViewChoice& s, const std::string& caption,
                               std::function<QString(long rows)> countText, const std::string& form)
{
    using K = dao::ColumnKind;
    constexpr auto centred = dao::ColumnAlign::Centre;
    ui::BrowseDesc d;
    d.caption = caption;
    d.keyColumn = t.accounts.idColumn;

    // An account whose holder is not on file is not listed. The subscriber
    // sorts by the holder's name, the account number by its value (9 before
    // 10; a number not stored as 0), the status by its code.
    ui::AccountWindowDesc list = t.accounts;
    list.columns = {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28, "Indv_Name"}},
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12, "Val(Nz(Acnt_No, ''))"}},
        {"a.Open_Date", {"Open_Date", "Start Date", K::Date, "", 11, "", false, centred}},
        {"a." + t.amountColumn, {t.amountColumn, "Denomination", K::Money, "", 14}},
        {"a.Status", {"Status", "Status", K::Text, "", 12}},
    };
    list.filterColumns = {{list.idColumn, "a." + list.idColumn}};
    accountViewRows(d, list, s);
    // Unsorted, the accounts come in the order they were entered.
    d.query.defaultOrder = list.idColumn;
    d.computed["Status"] = ui::statusNameOf("Status");
    d.countText = std::move(countText);

    // A heading marks a column; Ascending / Descending sort by the first one
    // marked, none marked going back to the entry order. The sort holds for
    // later readings, the one after Zoom too.
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;
    d.zoomForm = zoomIntoForm(form, caption);
    return d;
}

ui::BrowseDesc maturityViewDesc(const SchemeViewTables& t, const std::string& caption, const std::string& form)
{
    using K = dao::ColumnKind;
    namespace St = data::rules::AcntStatus;
    ui::BrowseDesc d;
    d.caption = caption;
    std::vector<ui::AccountColumn> columns = viewAccountColumns(t);
    columns.push_back({"a.AcMat_Date", {"AcMat_Date", "Maturity Date", K::Date, "", 11}});
    columns.push_back({"a.AcMat_Amt", {"AcMat_Amt", "Maturity Amt", K::Money, kViewMoney, 14}});
    viewOverAccounts(d, t, std::move(columns),
                     "a.Status IN (" + std::to_string(St::Matured) + ", " + std::to_string(St::Prematured) + ", " +
                         std::to_string(St::Expired) + ")");
    // The query asks for no order: by holder and number.
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, " + t.accounts.idColumn;
    d.zoomForm = zoomIntoForm(form, caption);
    return d;
}

ui::BrowseDesc transferViewDesc(const SchemeViewTables& t, const std::string& caption, const std::string& form)
{
    using K = dao::ColumnKind;
    const std::string& id = t.accounts.idColumn;
    const std::string& amount = t.amountColumn;
    ui::BrowseDesc d;
    d.caption = caption;
    d.database = &gdbPos;
    const std::string clients = svClients();
    // One row per move of a transferred account.
    const std::string& start = t.startColumn;
    d.query.sql = "SELECT c.Indv_NmPst AS Indv_NmPst, a.Acnt_No AS Acnt_No, a." + start + " AS " + start + ", " +
                  (amount.empty() ? std::string() : "a." + amount + " AS " + amount + ", ") +
                  data::GetName::BranchNameSql("t.Old_Brch", "ob") + " AS Old_Name, " +
                  data::GetName::BranchNameSql("a.Brnc_Sno", "nb") +
                  " AS New_Name, t.BrDT_Upto AS BrDT_Upto, a." + id + " AS " + id +
                  ", a.Indv_Sno AS Indv_Sno, a.Agnt_Sno AS Agnt_Sno FROM (" + t.accounts.table + " AS a INNER JOIN " +
                  clients + " AS c ON c.Indv_Sno = a.Indv_Sno) INNER JOIN Branch_Tran AS t ON t.Schm_Idno = a." + id +
                  " AND t.Scheme = " + std::to_string(t.schemeCode) +
                  " WHERE a.Status = " + std::to_string(data::rules::AcntStatus::Transferred);
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .kind = K::Text, .width = 24},
        {.name = "Acnt_No", .caption = "Account No", .kind = K::Text, .width = 10},
        {.name = start, .caption = "Start Date", .kind = K::Date, .width = 11},
        {.name = amount, .caption = "Denomination", .kind = K::Money, .format = kViewMoney, .width = 12},
        {.name = "Old_Name", .caption = "Old Branch", .kind = K::Text, .width = 16},
        {.name = "New_Name", .caption = "New Branch", .kind = K::Text, .width = 16},
        {.name = "BrDT_Upto", .caption = "Tr. Date", .kind = K::Date, .width = 11},
    };
    if (amount.empty()) d.query.columns.erase(d.query.columns.begin() + 3);
    // By holder and number; an account moved twice keeps its moves in the order they were made.
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, " + id + ", BrDT_Upto";
    d.keyColumn = id;
    if (gbGroupMode) {
        d.where = "Agnt_Sno = :" + t.paramPrefix + "TrAgent";
        d.params[t.paramPrefix + "TrAgent"] = static_cast<std::int32_t>(gnAgntSno);
    }
    // A client chosen replaces the family; the subscriber picker shows the bare name.
    d.filters = ui::personFilters(
        {.column = "Indv_Sno", .clients = clients, .paramPrefix = t.paramPrefix + "Tr", .subscriberByName = true});
    d.refillOnLeave = true;
    d.zoomForm = zoomIntoForm(form, caption);
    return d;
}

ui::BrowseDesc interestViewDesc(const SchemeViewTables& t, const std::string& caption, const std::string& form)
{
    ui::BrowseDesc d;
    d.caption = caption;
    // Every account of every status.
    viewOverAccounts(d, t, viewAccountColumns(t));
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, " + t.accounts.idColumn;
    // A family lists its members' accounts; a subscriber chosen too lists
    // that member's alone, and nothing when not of the family.
    d.filters = ui::personFilters({.column = "Indv_Sno",
                                   .clients = svClients(),
                                   .paramPrefix = t.paramPrefix + "Iv",
                                   .subscriberWithinFamily = true});
    d.refillOnLeave = true;
    d.detail = std::make_shared<const ui::BrowseDesc>(svPaymentsDesc(t, caption, form));
    d.detailKeyParam = t.paramPrefix + "IvAccount";
    return d;
}

ui::BrowseWindow* viewWindow(ui::BrowseDesc d, const char* name, const char* grid, const QString& zoomText,
                             const QString& closeText, QWidget* parent, const char* closeName)
{
    d.totalsLine = false;
    if (d.detail) {
        auto detail = std::make_shared<ui::BrowseDesc>(*d.detail);
        detail->totalsLine = false;
        d.detail = std::move(detail);
    }
    auto* w = new ui::BrowseWindow(std::move(d), parent);
    return ui::dressBrowse(w, {.window = name,
                               .grid = grid,
                               .zoomText = zoomText,
                               .closeName = closeName,
                               .closeText = closeText,
                               .refreshShown = false});
}

}  // namespace kd::masters
