#include <nsckvp/purchase_view.h>

#include <masters/account_view.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/browse_look.h>

#include <QGroupBox>

#include <utility>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kPvwCaption = "Purchase View";
constexpr std::uint8_t kPvwCertNames = 21;

std::int16_t pvwCode(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
}

// A branch's name at its field's full length, with the two characters of
// room a caption is given: the longest may be on a line scrolled to later,
// when no column widens any more.
int pvwBranchNameChars()
{
    const dao::FieldDesc* f = data::tables::BranchMaster().field("Brnc_Name");
    return f ? f->size + 2 : 20;
}

}  // namespace

ui::BrowseDesc purchaseViewDesc(const masters::AccountViewChoice& s, PurchaseZoom zoom)
{
    using K = dao::ColumnKind;
    constexpr auto centred = dao::ColumnAlign::Centre;
    ui::BrowseDesc d;
    d.caption = kPvwCaption;
    d.database = &gdbPos;
    d.keyColumn = "Trans_Sno";

    // The purchases joined with their holders in the agency file: a purchase
    // whose holder is gone is not listed.
    ui::AccountWindowDesc list = ui::agencyAccounts({}, "NscKvpTransaction", "Trans_Sno", "Indv_Sno");
    list.accountColumn = "NK_RegNo";
    // The number column and the subscriber both sort by the name; the code
    // columns by their stored codes, whatever their descriptions read.
    list.columns = {
        {"0", {"SNo", "SNo", K::Integer, "", 5, "Indv_NmPst"}},
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28}},
        {"a.NK_Type", {"NK_Type", "Certificate Name", K::Text, "", 16}},
        {"a.NK_AccountType", {"NK_AccountType", "Cer. Type", K::Text, "", 10}},
        {"a.NK_RegNo", {"NK_RegNo", "Reg. No", K::Text, "", 10}},
        {"a.Brnc_Sno", {"Brnc_Sno", "Post Office Name", K::Text, "", pvwBranchNameChars()}},
        {"a.NK_Amount", {"NK_Amount", "Denomination", K::Money, "", 14, "", true}},
        {"a.NK_Date", {"NK_Date", "Pur. Date", K::Date, "", 11, "", false, centred}},
    };
    list.filterColumns = {{"Trans_Sno", "a.Trans_Sno"}, {"Indv_Sno", "a.Indv_Sno"}, {"Fmly_Sno", "c.Fmly_Sno"}};
    d.query = ui::accountListQuery(list);
    d.query.defaultOrder = "";  // the file's own order
    d.lineNumberColumn = "SNo";
    d.unsortable = {"Brnc_Sno"};

    // Named once for each code of a page: a page holds few of them.
    d.lookedUp["NK_Type"] = [](const dao::Variant& v) {
        return dao::Variant(data::modComnNscL::GetHelpDesc(kPvwCertNames, pvwCode(v), false));
    };
    d.lookedUp["NK_AccountType"] = [](const dao::Variant& v) {
        return dao::Variant(data::GetName::GetAcntTypeDesc(pvwCode(v)));
    };
    d.lookedUp["Brnc_Sno"] = [](const dao::Variant& v) {
        return dao::Variant(data::GetName::GetBranchName(pvwCode(v)));
    };

    // The open agency's, for one subscriber or family, bought within the dates.
    masters::narrowAccountView(d, list, s, "NK_Date");

    // A Null number is neither with nor without one: only "With or Without" lists it.
    ui::BrowseFilter reg = ui::BrowseFilter::choice("Selection Criteria", "", "PvwRegNo",
                                                    {{"Without Registration No.", 1},
                                                     {"With Registration No.", 2},
                                                     {"With or Without Registration No.", dao::Empty}});
    reg.choiceWhere = {"NK_RegNo = ''", "NK_RegNo <> ''", ""};
    reg.choiceNames = {"optWithoutRegNo", "optWithRegNo", "optAll"};
    reg.initial = 2;
    reg.name = "cboRegNo";
    d.filters.push_back(std::move(reg));
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;

    if (zoom)
        d.zoomForm = [zoom = std::move(zoom)](const dao::Variant& key, ui::BrowseZoomOver over) {
            // Saved with a change or deleted: the list is read again; closed: it stays.
            return zoom(static_cast<std::int32_t>(key.toLong()), [over](std::int16_t nAction, bool modifiedEver) {
                over((nAction == 1 && modifiedEver) || nAction == 3);
            });
        };
    return d;
}

frmViewNKIPurchase::frmViewNKIPurchase(const masters::AccountViewChoice& s, PurchaseZoom zoom, QWidget* parent)
    : ui::BrowseWindow(purchaseViewDesc(s, std::move(zoom)), parent)
{
    // Each option lists again by itself.
    ui::dressBrowse(this,
                    {.window = "frmViewNKIPurchase", .grid = "SSDBGPurchaseView", .refreshShown = false});
    if (QWidget* filters = panel())
        if (auto* frame = filters->findChild<QGroupBox*>()) frame->setObjectName("Frame1");
    masters::nameViewButtons(*this);
    totals()->setObjectName("lblTotAmt");
}

frmViewNKIPurchase* showPurchaseView(const masters::AccountViewChoice& s, PurchaseZoom zoom)
{
    auto* view = new frmViewNKIPurchase(s, std::move(zoom));
    shell::addChild(view);
    return view;
}

void openPurchaseViewCall(const shell::FormCall& c, PurchaseZoom zoom)
{
    const masters::ViewCallArgs a{c.args};
    masters::AccountViewChoice s;
    s.takeMenu(a.flag(0), a.number(1), a.flag(2), a.arg(3), a.arg(4),
               static_cast<std::uint8_t>(a.number(5, masters::AccountViewChoice::kSubscriber)));
    showPurchaseView(s, std::move(zoom));
}

}  // namespace kd::schemes::nsckvp
