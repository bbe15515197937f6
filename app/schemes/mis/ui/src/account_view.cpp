#include <mis/account_view.h>

#include <mis/account_window.h>

#include <shell/forms.h>
#include <ui/accountwindow.h>

#include <QLabel>

namespace kd::schemes::mis {

namespace {

constexpr const char* kMavCaption = "MIS Account View";

}  // namespace

ui::BrowseDesc misAccountViewDesc(const masters::AccountViewChoice& s)
{
    using K = dao::ColumnKind;
    constexpr auto centred = dao::ColumnAlign::Centre;
    ui::BrowseDesc d;
    d.caption = kMavCaption;
    d.keyColumn = "MIS_IdNo";

    // An account whose holder is not on file is not listed. The subscriber
    // sorts by the holder's name, the account number by its value (9 before
    // 10; a number not stored as 0), the status by its code.
    ui::AccountWindowDesc list = misAccountWindow({});
    list.columns = {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28, "Indv_Name"}},
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12, "Val(Nz(Acnt_No, ''))"}},
        {"a.Open_Date", {"Open_Date", "Start Date", K::Date, "", 11, "", false, centred}},
        {"a.MIS_Amt", {"MIS_Amt", "Denomination", K::Money, "", 14}},
        {"a.Status", {"Status", "Status", K::Text, "", 12}},
    };
    list.filterColumns = {{"MIS_IdNo", "a.MIS_IdNo"}};
    masters::accountViewRows(d, list, s);
    // Unsorted, the accounts come in the order they were entered.
    d.query.defaultOrder = "MIS_IdNo";
    d.computed["Status"] = ui::statusNameOf("Status");
    d.countText = [](long rows) { return QStringLiteral("%1 MIS A/cs.").arg(rows); };

    // A heading marks a column; Ascending / Descending sort by the first one
    // marked, none marked going back to the entry order. The sort holds for
    // later readings, the one after Zoom too.
    d.sortButtons = ui::BrowseDesc::SortButtons::FirstMarked;
    d.zoomForm = masters::zoomIntoForm(kMisAccountForm, kMavCaption);
    return d;
}

frmVMISAcnt::frmVMISAcnt(const masters::AccountViewChoice& s, QWidget* parent)
    : masters::AccountViewWindow(misAccountViewDesc(s), "frmVMISAcnt", parent)
{
    rowsLabel()->setObjectName("lblTotalMISAccounts");
}

frmVMISAcnt* frmVMISAcnt::open(const masters::AccountViewChoice& s)
{
    auto* view = new frmVMISAcnt(s);
    shell::addChild(view);
    return view;
}

void openMisAccountView(const shell::FormCall& c) { frmVMISAcnt::open(masters::menuChoice(c.args)); }

}  // namespace kd::schemes::mis
