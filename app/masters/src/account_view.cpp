#include <masters/account_view.h>

#include <kd/data/datevalid.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/browse_look.h>
#include <widgets/messages.h>

#include <QPushButton>

#include <dao/text.h>

#include <cstdint>
#include <utility>

namespace kd::masters {

void accountViewRows(ui::BrowseDesc& d, ui::AccountWindowDesc list, const AccountViewChoice& s,
                     const std::string& openColumn)
{
    list.filterColumns.push_back({"Indv_Sno", "a." + list.subscriberColumn});
    list.filterColumns.push_back({"Fmly_Sno", "c.Fmly_Sno"});
    list.filterColumns.push_back({"Indv_Name", "c.Indv_Name"});
    d.query = ui::accountListQuery(list);
    d.database = list.schemeFile;
    narrowAccountView(d, list, s, openColumn);
}

namespace {

bool avIsDate(const dao::Date& d) { return !data::ComnConvZenw::IsInvalidDate(dao::Variant(d)); }

}  // namespace

void narrowAccountView(ui::BrowseDesc& d, const ui::AccountWindowDesc& list, const AccountViewChoice& s,
                       const std::string& openColumn, AccountViewRules rules)
{
    auto require = [&d](const std::string& condition) { d.where += (d.where.empty() ? "" : " AND ") + condition; };
    auto bind = [&](const std::string& condition, const std::string& param, dao::Variant value) {
        require(condition);
        d.params[param] = std::move(value);
    };
    // Both days of the range count whole, whatever time a date carries.
    auto openedFrom = [&](dao::Date from) { bind(openColumn + " >= :AvFrom", "AvFrom", from.dateOnly()); };
    auto openedUpto = [&](dao::Date upto) {
        bind(openColumn + " < :AvUptoNext", "AvUptoNext", upto.dateOnly().addDays(1));
    };
    // The open agency alone in group mode.
    const ui::BrowseCriteria agency = ui::accountListCriteria(list, -1, "");
    if (!agency.where.empty()) require(agency.where);
    for (const auto& [name, value] : agency.params) d.params[name] = value;
    if (s.viewType == AccountViewChoice::kBranch && rules.branchView == AccountViewRules::BranchView::ByBranch) {
        if (s.branch > 0) bind("Brnc_Sno = :AvBranch", "AvBranch", s.branch);
        if (avIsDate(s.from)) openedFrom(s.from);
        if (avIsDate(s.upto)) openedUpto(s.upto);
        if (const std::string acnt = dao::trim(s.acntNo); !acnt.empty()) bind("Acnt_No = :AvAcnt", "AvAcnt", acnt);
        return;
    }
    // Another view type names no one: the dates alone apply.
    if (s.client && s.viewType == AccountViewChoice::kSubscriber) {
        bind("Indv_Sno = :AvClient", "AvClient", s.clientCode);
    } else if (s.client && s.viewType == AccountViewChoice::kFamily) {
        // The family's members: a family without members lists nothing.
        bind("Fmly_Sno = :AvFamily", "AvFamily", s.clientCode);
    }
    if (!s.dated) return;
    if (rules.badPeriod == AccountViewRules::BadPeriod::Dropped && (!avIsDate(s.from) || !avIsDate(s.upto))) return;
    openedFrom(s.from);
    openedUpto(s.upto);
}

AccountViewChoice menuChoice(const std::vector<dao::Variant>& args)
{
    const ViewCallArgs a{args};
    AccountViewChoice s;
    s.takeMenu(a.flag(0), a.number(1), a.flag(2), a.arg(3), a.arg(4),
               static_cast<std::uint8_t>(a.number(5, AccountViewChoice::kSubscriber)));
    return s;
}

void nameViewButtons(ui::BrowseWindow& w)
{
    if (QPushButton* b = w.cmdAscending()) {
        b->setObjectName("cmdAscen");
        b->setText(QObject::tr("        &Ascending"));
    }
    if (QPushButton* b = w.cmdDescending()) {
        b->setObjectName("cmdDesc");
        b->setText(QObject::tr("      &Descending"));
    }
    w.cmdZoom()->setObjectName("cmdZoom");
    w.cmdZoom()->setText(QObject::tr("      &Zoom"));
    w.cmdClose()->setObjectName("cmdClose");
    w.cmdClose()->setText(QObject::tr("     &Close"));
}

namespace {

// The description's Zoom handed to the window's own: called only once the
// window is made, and living no longer than it.
ui::BrowseDesc avZoomedBy(ui::BrowseDesc d, const std::function<void(const dao::Variant&)>& zoomed)
{
    d.zoom = zoomed;
    return d;
}

}  // namespace

AccountViewWindow::AccountViewWindow(ui::BrowseDesc d, const char* objectName, QWidget* parent, AccountViewLook look)
    : ui::BrowseWindow(look.zoom == AccountViewLook::Zoom::Own
                           ? avZoomedBy(std::move(d), [this](const dao::Variant& key) { zoomed(key); })
                           : std::move(d),
                       parent)
{
    ui::dressBrowse(this, {.window = objectName,
                           .grid = look.gridName,
                           .refreshShown = look.refresh == AccountViewLook::Refresh::Shown,
                           .totalsShown = false});
    if (look.buttons == AccountViewLook::Buttons::Drawn) nameViewButtons(*this);
}

}  // namespace kd::masters
