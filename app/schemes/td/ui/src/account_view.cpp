#include <td/account_view.h>

#include <td/account_window.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <masters/view_zoom.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>

#include <QPushButton>

#include <utility>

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
    d.database = &gdbPos;
    d.keyColumn = "FD_IdNo";

    // FD_Main joined with its holders in the agency file: an account whose
    // holder is gone is not listed. The subscriber sorts by the holder's
    // name, the status by its code.
    ui::AccountWindowDesc list = tdAccountWindow({});
    list.columns = {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28, "Indv_Name"}},
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12}},
        {"a.Open_Date", {"Open_Date", "Start Date", K::Date, "", 11, "", false, centred}},
        {"a.FD_Code", {"FD_Code", "Duration", K::Text, "", 8, "", false, centred}},
        {"a.FD_Amt", {"FD_Amt", "Denomination", K::Money, "", 14}},
        {"a.Status", {"Status", "Status", K::Text, "", 12}},
    };
    list.filterColumns = {{"FD_IdNo", "a.FD_IdNo"},
                          {"Indv_Sno", "a.Indv_Sno"},
                          {"Fmly_Sno", "c.Fmly_Sno"},
                          {"Indv_Name", "c.Indv_Name"}};
    d.query = ui::accountListQuery(list);
    // Account numbers are text: 10 comes before 9.
    d.query.defaultOrder = "Acnt_No";
    d.computed["Status"] = ui::statusNameOf("Status");

    // The open agency alone in group mode.
    ui::agentAccountsOnly(d, list);

    auto bind = [&d](const std::string& condition, const std::string& param, dao::Variant value) {
        d.where += (d.where.empty() ? "" : " AND ") + condition;
        d.params[param] = std::move(value);
    };
    using Choice = masters::AccountViewChoice;
    if (s.client && s.viewType == Choice::kSubscriber) {
        bind("Indv_Sno = :FavClient", "FavClient", s.clientCode);
    } else if (s.client && s.viewType == Choice::kFamily) {
        // The family's members: a family without members lists nothing.
        bind("Fmly_Sno = :FavFamily", "FavFamily", s.clientCode);
    }
    // Both days of the range count whole, whatever time a date carries.
    if (s.dated) {
        bind("Open_Date >= :FavFrom", "FavFrom", s.from.dateOnly());
        bind("Open_Date < :FavUptoNext", "FavUptoNext", s.upto.dateOnly().addDays(1));
    }

    // A heading marks a column; Ascending / Descending sort by the first one
    // marked, none marked going back to the account-number order. The sort
    // holds for later readings, the one after Zoom too.
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;

    d.zoomForm = masters::zoomIntoForm(kFdAccountForm, kFavCaption);
    return d;
}

frmViewFDAccount::frmViewFDAccount(const masters::AccountViewChoice& s, QWidget* parent)
    : ui::BrowseWindow(fdAccountViewDesc(s), parent)
{
    setObjectName("frmViewFDAccount");
    grid()->setObjectName("SSDBGAcView");
    // No panel to read again from, and nothing here adds up.
    cmdRefresh()->hide();
    totals()->hide();
    cmdAscending()->setObjectName("cmdAscen");
    cmdAscending()->setText(tr("        &Ascending"));
    cmdDescending()->setObjectName("cmdDesc");
    cmdDescending()->setText(tr("      &Descending"));
    cmdZoom()->setObjectName("cmdZoom");
    cmdZoom()->setText(tr("      &Zoom"));
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("     &Close"));
}

frmViewFDAccount* frmViewFDAccount::Menu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                         const dao::Variant& eDate, std::uint8_t viewType)
{
    masters::AccountViewChoice s;
    s.takeMenu(indvSele, indv, dateSele, sDate, eDate, viewType);
    auto* view = new frmViewFDAccount(s);
    shell::addChild(view);
    return view;
}

void openAccountViewCall(const shell::FormCall& c)
{
    const masters::ViewCallArgs a{c.args};
    frmViewFDAccount::Menu(a.flag(0), a.number(1), a.flag(2), a.arg(3), a.arg(4),
                           static_cast<std::uint8_t>(a.number(5, masters::AccountViewChoice::kSubscriber)));
}

}  // namespace kd::schemes::td
