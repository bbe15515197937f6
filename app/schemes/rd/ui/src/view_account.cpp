#include <rd/view_account.h>

#include <rd/account_list_window.h>

#include <masters/account_view.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <ui/lookups.h>
#include <shell/agency_state.h>
#include <shell/forms.h>

#include <dao/query_where.h>

#include <utility>

namespace kd::schemes::rd {

namespace {

constexpr const char* kAcvCaption = "RD Account View";

// The accounts with their subscribers, as the RD account lists read them.
ui::AccountWindowDesc acvList(ui::BrowseDesc& d)
{
    using K = dao::ColumnKind;
    // Dates and the status read best centred in their columns.
    constexpr auto centred = dao::ColumnAlign::Centre;
    // The list's base is the RD account lists' own: RD_Main joined with its
    // subscribers in the agency file.
    ui::AccountWindowDesc list = rdAccountWindow({});
    list.columns = {
        {"c.Indv_NmPst", {"Subscriber", "Subscriber", K::Text, "", 28, "Indv_Name"}},
        {"a.Deno_Amt", {"Denomination", "Denomination", K::Money, "", 12, "Deno_Amt"}},
        {"a.Open_Date", {"StartDate", "A/c Start Date", K::Date, "", 12, "Open_Date", false, centred}},
        {"a.Card_No", {"CardNo", "Card No", K::Text, "", 9, "Val(Card_No)"}},
        {"a.Acnt_No", {"AccountNo", "Account No", K::Text, "", 11, "Val(Acnt_No)"}},
        {"a.Status", {"Status", "Status", K::Text, "", 11, "Status_No", false, centred}},
        {"a.DLT_ByUser", {"DLT_ByUser", "DLT ByUser", K::Date, "", 11, "DLT_ByUser", false, centred}},
        {"a.DLT_Calc", {"DLT_Calc", "DLT (Aslass-6)", K::Date, "", 13, "DLT_Calc", false, centred}},
        {"a.RD_IdNo", {"Id", "Id", K::Integer, "", 6}},
    };
    // What the sort keys and the conditions name.
    list.filterColumns = {{"Indv_Name", "c.Indv_Name"},   {"Deno_Amt", "a.Deno_Amt"},   {"Open_Date", "a.Open_Date"},
                          {"Card_No", "a.Card_No"},       {"Acnt_No", "a.Acnt_No"},     {"Status_No", "a.Status"},
                          {"Brnc_Sno", "a.Brnc_Sno"},     {"Indv_Sno", "c.Indv_Sno"},   {"Fmly_Sno", "c.Fmly_Sno"},
                          {"Indv_City", "c.Indv_City"},   {"City_Locat", "c.City_Locat"}};
    d.query = ui::accountListQuery(list);
    // Account numbers as text, as they are kept.
    d.query.defaultOrder = "Acnt_No";
    d.computed["Status"] = ui::statusNameOf("Status");
    return list;
}

// What the view was opened for, as conditions on the list: a subscriber,
// a family, a period or a branch as the kit reads them for every scheme
// with a branch view; a locality as RD's alone does, each opening date
// counting when valid, as in the branch view.
void acvOpenedFor(ui::BrowseDesc& d, const ui::AccountWindowDesc& list, const RDAccountViewSelection& s)
{
    masters::AccountViewChoice common = s;
    if (s.viewType == RDAccountViewSelection::kLocality) common.takeBranch(0, "", s.from, s.upto);
    masters::AccountViewRules rules;
    rules.branchView = masters::AccountViewRules::BranchView::ByBranch;
    masters::narrowAccountView(d, list, common, "Open_Date", rules);
    if (s.viewType != RDAccountViewSelection::kLocality) return;
    if (s.city > 0) dao::andWhere(d.where, d.params, "Indv_City = :AcvCity", s.city);
    if (s.locality > 0) dao::andWhere(d.where, d.params, "City_Locat = :AcvLocality", s.locality);
}

// The window's own filters, its buttons, its count and its Zoom.
void acvFiltersAndZoom(ui::BrowseDesc& d, const RDAccountViewSelection& s)
{
    // Opened for one subscriber or family, the view has no subscriber to choose.
    if (!s.client) {
        ui::BrowseFilter indv = ui::BrowseFilter::combo("Subscriber :", ui::lookup(ui::look::Clients), "Indv_Sno", "AcvIndv");
        indv.name = "qdbSubscriber";
        indv.labelName = "lblIndv";
        indv.refillAlways = true;
        d.filters.push_back(std::move(indv));
    }
    ui::BrowseFilter acnt = ui::BrowseFilter::text("Account No :", "Acnt_No", "AcvAcntBox", ui::BrowseFilter::Match::Equal);
    acnt.name = "txtAcntNo";
    acnt.labelName = "lblAcnt";
    acnt.refillAlways = true;
    d.filters.push_back(std::move(acnt));
    d.refillOnLeave = true;
    // A heading marks a column; Ascending / Descending sort by the first one marked.
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;
    d.unsortable = {"Id"};
    // Counted as any list is: once its first page is painted.
    d.countText = [](long rows) { return QStringLiteral("%1 RD A/cs.").arg(rows); };

    d.zoomForm = masters::zoomIntoForm("frmRDAccount", kAcvCaption);
    d.countName = "lblTotalRDAccounts";
}

}  // namespace

ui::BrowseDesc rdAccountViewDesc(const RDAccountViewSelection& s)
{
    ui::BrowseDesc d;
    d.caption = s.caption.empty() ? kAcvCaption : s.caption;
    d.database = &gdbPos;
    d.keyColumn = "Id";
    acvOpenedFor(d, acvList(d), s);
    acvFiltersAndZoom(d, s);
    return d;
}

frmViewRDAccount::frmViewRDAccount(const RDAccountViewSelection& s, QWidget* parent)
    : masters::AccountViewWindow(rdAccountViewDesc(s), "frmViewRDAccount", parent,
                                 {.buttons = masters::AccountViewLook::Buttons::Kept})
{
}

frmViewRDAccount* frmViewRDAccount::open(const RDAccountViewSelection& s)
{
    auto* view = new frmViewRDAccount(s);
    shell::addChild(view);
    return view;
}

frmViewRDAccount* frmViewRDAccount::Menu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                         const dao::Variant& eDate, std::uint8_t viewType, const std::string& caption)
{
    RDAccountViewSelection s;
    s.takeMenu(indvSele, indv, dateSele, sDate, eDate, viewType);
    s.caption = caption;
    return open(s);
}

frmViewRDAccount* frmViewRDAccount::MenuBranch(std::int32_t branch, const std::string& acntNo, dao::Date from,
                                               dao::Date upto)
{
    RDAccountViewSelection s;
    s.takeBranch(branch, acntNo, from, upto);
    return open(s);
}

frmViewRDAccount* frmViewRDAccount::MenuLocat(std::int32_t city, std::int32_t locality, dao::Date from, dao::Date upto)
{
    RDAccountViewSelection s;
    s.viewType = RDAccountViewSelection::kLocality;
    s.city = city;
    s.locality = locality;
    s.from = from;
    s.upto = upto;
    return open(s);
}

void openRDAccountView(const shell::FormCall& c)
{
    const masters::ViewCallArgs a{c.args};
    if (c.method == "MenuBranch") {
        frmViewRDAccount::MenuBranch(a.number(0), a.text(1), a.date(2), a.date(3));
    } else if (c.method == "MenuLocat") {
        frmViewRDAccount::MenuLocat(a.number(0), a.number(1), a.date(2), a.date(3));
    } else {
        frmViewRDAccount::Menu(a.flag(0), a.number(1), a.flag(2), a.arg(3), a.arg(4),
                               static_cast<std::uint8_t>(a.number(5, RDAccountViewSelection::kSubscriber)), a.text(6));
    }
}

}  // namespace kd::schemes::rd
