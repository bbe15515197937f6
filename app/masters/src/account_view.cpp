#include <masters/account_view.h>

#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <widgets/messages.h>

#include <QPushButton>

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

void narrowAccountView(ui::BrowseDesc& d, const ui::AccountWindowDesc& list, const AccountViewChoice& s,
                       const std::string& openColumn)
{
    auto require = [&d](const std::string& condition) { d.where += (d.where.empty() ? "" : " AND ") + condition; };
    auto bind = [&](const std::string& condition, const std::string& param, dao::Variant value) {
        require(condition);
        d.params[param] = std::move(value);
    };
    // The open agency alone in group mode.
    const ui::BrowseCriteria agency = ui::accountListCriteria(list, -1, "");
    if (!agency.where.empty()) require(agency.where);
    for (const auto& [name, value] : agency.params) d.params[name] = value;
    // Another view type names no one: the dates alone apply.
    if (s.client && s.viewType == AccountViewChoice::kSubscriber) {
        bind("Indv_Sno = :AvClient", "AvClient", s.clientCode);
    } else if (s.client && s.viewType == AccountViewChoice::kFamily) {
        // The family's members: a family without members lists nothing.
        bind("Fmly_Sno = :AvFamily", "AvFamily", s.clientCode);
    }
    // Both days of the range count whole, whatever time a date carries.
    if (s.dated) {
        bind(openColumn + " >= :AvFrom", "AvFrom", s.from.dateOnly());
        bind(openColumn + " < :AvUptoNext", "AvUptoNext", s.upto.dateOnly().addDays(1));
    }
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

AccountViewWindow::AccountViewWindow(ui::BrowseDesc d, const char* objectName, QWidget* parent)
    : ui::BrowseWindow(std::move(d), parent)
{
    setObjectName(objectName);
    grid()->setObjectName("SSDBGAcView");
    cmdRefresh()->hide();
    totals()->hide();
    nameViewButtons(*this);
}

}  // namespace kd::masters
