/*
 * Builds the list of NSC, KVP and IVP purchases that were paid out, at maturity or before it, and
 * opens it in the shell. maturedViewDesc describes the query, the texts shown for codes, the tick
 * boxes and the zoom, and the window class dresses the result. The tick boxes stand in a fixed
 * order, certificates first and kinds of payment after, and both the column hiding and the naming
 * of the controls count on it. Zooming opens the purchase form, and the list is read again when
 * that form ends.
 */
#include <nsckvp/matured_view.h>

#include <nsckvp/purchase_form.h>
#include <nsckvp/records.h>
#include <nsckvp/transfer.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/browse_look.h>

#include <utility>

namespace kd::schemes::nsckvp {

namespace {

constexpr std::uint8_t kMvCertNames = 21;
constexpr std::uint8_t kMvFromView = 5;  // the purchase form's caller code for this view
constexpr const char* kMvMoney = "##,##,##,##0.00";

// A null or empty code reads as 0, which is none of the types or statuses listed here.
std::int16_t mvCode(dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    return v.isNull() || v.isEmpty() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
}

// One tick box of the panel. whenOff is the condition for the cleared box: clearing NSC brings in
// NK_Type <> 2, which leaves types 3 and 4.
struct MvCheck {
    const char* caption;
    const char* name;
    const char* whenOff;
};
// The certificate names, then the kinds of payment, in panel order.
const MvCheck kMvCerts[] = {{"NSC", "chkNSC", "NK_Type <> 2"},
                            {"KVP", "chkKVP", "NK_Type <> 3"},
                            {"IVP", "chkIVP", "NK_Type <> 4"}};
const MvCheck kMvKinds[] = {{"Matured", "chkMatured", "NK_Status <> 6"},
                            {"Prematured", "chkprematured", "NK_Status <> 3"}};
// Also the index of the first payment kind among the filters: with three certificates, filter 3 is
// Matured and filter 4 Prematured.
constexpr std::size_t kMvCertCount = std::size(kMvCerts);

}  // namespace

ui::BrowseDesc maturedViewDesc(PurchaseZoom zoom)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "Maturity Detail View";
    d.database = &gdbPos;
    d.keyColumn = "Trans_Sno";

    ui::AccountWindowDesc list = ui::agencyAccounts({}, "NscKvpTransaction", "Trans_Sno", "Indv_Sno");
    list.accountColumn = "NK_RegNo";
    list.columns = {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28}},
        {"a.NK_Type", {"NK_Type", "Certificate", K::Text, "", 12}},
        {"a.NK_RegNo", {"NK_RegNo", "Reg. No", K::Text, "", 10}},
        {"a.NK_Date", {"NK_Date", "Issue Date", K::Date, "", 11}},
        {"a.NK_Amount", {"NK_Amount", "Denomination", K::Money, kMvMoney, 14, "", true}},
        {"a.NK_Status", {"NK_Status", "Maturity Type", K::Text, "", 12}},
        {"a.NK_PrematDate", {"NK_PrematDate", "Maturity Date", K::Date, "", 11}},
        {"a.NK_PrematAmt", {"NK_PrematAmt", "Maturity Amount", K::Money, kMvMoney, 14, "", true}},
    };
    list.filterColumns = {{"Trans_Sno", "a.Trans_Sno"}};
    d.query = ui::accountListQuery(list);
    d.query.defaultOrder = "Indv_NmPst, NK_Type, NK_RegNo, NK_Date";

    d.computed["NK_Type"] = [](dao::Recordset& rs) {
        return dao::Variant(data::modComnNscL::GetHelpDesc(kMvCertNames, mvCode(rs, "NK_Type"), false).substr(0, 30));
    };
    d.computed["NK_Status"] = [](dao::Recordset& rs) {
        // The where clause below lets through statuses 3 and 6 alone, so a two-way choice is
        // enough here.
        return dao::Variant(std::string(mvCode(rs, "NK_Status") == NkStatus::Matured ? "Matured" : "Pre-Matured"));
    };

    // Paid out only, of the three certificate names; the open agency alone in group mode.
    const ui::BrowseCriteria agency = ui::accountListCriteria(list, -1, "");
    d.where = "NK_Type IN (2, 3, 4) AND NK_Status IN (3, 6)";
    // The condition and its parameters travel together: the text refers to the values copied on
    // the next line, so one must not be added without the other.
    if (!agency.where.empty()) d.where += " AND " + agency.where;
    for (const auto& [name, value] : agency.params) d.params[name] = value;

    // Counts panel columns, despite its name: the certificates take columns 0 to 2 of panel row 0,
    // and the kinds columns 0 and 1 of panel row 1.
    int row = 0;
    for (const MvCheck& c : kMvCerts) {
        ui::BrowseFilter f = ui::BrowseFilter::check(c.caption, "", c.whenOff);
        // Ticked at the start, so no whenOff condition narrows the list when the view opens.
        f.initial = true;
        f.name = c.name;
        f.panelRow = 0;
        f.panelColumn = row++;
        d.filters.push_back(std::move(f));
    }
    row = 0;
    for (const MvCheck& c : kMvKinds) {
        ui::BrowseFilter f = ui::BrowseFilter::check(c.caption, "", c.whenOff);
        f.initial = true;
        f.name = c.name;
        f.panelRow = 1;
        f.panelColumn = row++;
        d.filters.push_back(std::move(f));
    }
    // A column is kept only while it tells the lines apart.
    d.hiddenColumns = [](const std::vector<ui::BrowseFilterValue>& v) {
        std::set<std::string> hidden;
        std::size_t certs = 0, kinds = 0;
        // Filters below kMvCertCount count as certificates, the rest as kinds. With NSC alone
        // ticked, certs is 1 and the certificate column goes, since its text would be the same on
        // every line; with none ticked it goes as well.
        for (std::size_t i = 0; i < v.size(); ++i) (i < kMvCertCount ? certs : kinds) += v[i].checked ? 1 : 0;
        if (certs < 2) hidden.insert("NK_Type");
        if (kinds < 2) hidden.insert("NK_Status");
        return hidden;
    };

    // An empty zoom leaves zoomForm unset. Otherwise the function is moved into the lambda,
    // because the description is used after this call has returned.
    if (zoom)
        d.zoomForm = [zoom = std::move(zoom)](const dao::Variant& key, ui::BrowseZoomOver over) {
            // However the purchase form ends, the list is read again.
            return zoom(static_cast<std::int32_t>(key.toLong()), [over](std::int16_t, bool) { over(true); });
        };
    return d;
}

frmViewNKIMatDetail::frmViewNKIMatDetail(PurchaseZoom zoom, QWidget* parent)
    : ui::BrowseWindow(maturedViewDesc(std::move(zoom)), parent)
{
    // Each box lists again by itself.
    ui::dressBrowse(this, {.window = "frmViewNKIMatDetail",
                           .grid = "SSDBGMatDetInfo",
                           .zoomText = "       &Zoom",
                           .closeText = "       &Close",
                           .refreshShown = false});
    // Names the boxes by the order in which maturedViewDesc pushed the filters: index 4 is
    // kMvKinds[1], chkprematured. A filter without a control is passed over.
    const std::size_t checks = kMvCertCount + std::size(kMvKinds);
    for (std::size_t i = 0; i < checks; ++i)
        if (QWidget* box = filterControl(static_cast<int>(i)))
            box->setObjectName(i < kMvCertCount ? kMvCerts[i].name : kMvKinds[i - kMvCertCount].name);
}

frmViewNKIMatDetail* showMaturedView()
{
    // Fixes the caller code here, so the view itself passes on no more than a purchase number and
    // a callback.
    auto* view = new frmViewNKIMatDetail([](std::int32_t transSno, PurchaseOver over) {
        return openPurchaseFromView(transSno, kMvFromView, std::move(over));
    });
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::nsckvp
