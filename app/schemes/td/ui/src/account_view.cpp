#include <td/account_view.h>

#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>

namespace kd::schemes::td {

namespace {

constexpr const char* kFavCaption = "FD Account View";

}  // namespace

ui::BrowseDesc fdAccountViewDesc(const masters::AccountViewChoice& s)
{
    using K = dao::ColumnKind;
    constexpr auto centred = dao::ColumnAlign::Centre;
    ui::BrowseDesc d;
    d.caption = kFavCaption;
    d.keyColumn = "FD_IdNo";

    // FD_Main joined with its holders in the agency file: an account whose
    // holder is gone is not listed. The subscriber sorts by the holder's
    // name, the status by its code.
    ui::AccountWindowDesc list = ui::schemeAccounts(data::rules::SchemeCode::FD, {});
    list.columns = {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28, "Indv_Name"}},
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12}},
        {"a.Open_Date", {"Open_Date", "Start Date", K::Date, "", 11, "", false, centred}},
        {"a.FD_Code", {"FD_Code", "Duration", K::Text, "", 8, "", false, centred}},
        {"a.FD_Amt", {"FD_Amt", "Denomination", K::Money, "", 14}},
        {"a.Status", {"Status", "Status", K::Text, "", 12}},
    };
    list.filterColumns = {{"FD_IdNo", "a.FD_IdNo"}};
    masters::accountViewRows(d, list, s);
    // Account numbers are text: 10 comes before 9.
    d.query.defaultOrder = "Acnt_No";
    d.computed["Status"] = ui::statusNameOf("Status");

    // A heading marks a column; Ascending / Descending sort by the first one
    // marked, none marked going back to the account-number order. The sort
    // holds for later readings, the one after Zoom too.
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;
    d.zoomForm = masters::zoomIntoForm(kFdAccountForm, kFavCaption);
    return d;
}

frmViewFDAccount::frmViewFDAccount(const masters::AccountViewChoice& s, QWidget* parent)
    : masters::AccountViewWindow(fdAccountViewDesc(s), "frmViewFDAccount", parent)
{
}

frmViewFDAccount* frmViewFDAccount::Menu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                         const dao::Variant& eDate, std::uint8_t viewType)
{
    masters::AccountViewChoice s;
    s.takeMenu(indvSele, indv, dateSele, sDate, eDate, viewType);
    return open(s);
}

frmViewFDAccount* frmViewFDAccount::open(const masters::AccountViewChoice& s)
{
    auto* view = new frmViewFDAccount(s);
    shell::addChild(view);
    return view;
}

void openAccountViewCall(const shell::FormCall& c) { frmViewFDAccount::open(masters::menuChoice(c.args)); }

}  // namespace kd::schemes::td
