#include <rd/views.h>

#include <rd/services.h>
#include <ui/lookups.h>

#include <QPushButton>

namespace kd::schemes::rd {

std::vector<ui::BrowseFilter> rdViewFilterPanel(const RdPanelVariant& variant)
{
    using ui::BrowseFilter;
    // Families by their group name; placeholders (serial 1) kept out by the look-up's record filter.
    BrowseFilter family = BrowseFilter::combo(
        "Family", ui::lookup(ui::look::FamilyNames), "Indv_Sno", "RdFamily",
        variant.subscriberOverridesFamily
            ? ":RdSubscriber <> -1 OR Indv_Sno IN (SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_SNo = :RdFamily)"
            : "Indv_Sno IN (SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_SNo = :RdFamily)");
    family.name = "qdbFamily";
    family.panelRow = 0;
    family.panelColumn = 0;

    ui::Lookup clients = ui::lookup(ui::look::Clients);
    if (variant.bareSubscriberName) {
        clients.nameField = "Indv_Name";
        clients.nameIndex = "O_INDV_NAME";
    }
    BrowseFilter subscriber = BrowseFilter::combo("Subscriber", clients, "Indv_Sno", "RdSubscriber");
    subscriber.name = "qdbSubscriber";
    subscriber.panelRow = 0;
    subscriber.panelColumn = 1;

    // Every branch is offered, its placeholder too.
    BrowseFilter branch = BrowseFilter::combo("Branch ", ui::lookup(ui::look::EveryBranch), "Brnc_Sno", "RdBranch");
    branch.name = "qdbBrnch";
    branch.panelRow = 1;
    branch.panelColumn = 0;

    BrowseFilter account = BrowseFilter::text(variant.shortAccountLabel ? "A/c No" : "Account No", "Acnt_No",
                                              "RdAcntNo", BrowseFilter::Match::Equal);
    account.name = "txtAcntNo";
    account.panelRow = 1;
    account.panelColumn = 1;

    BrowseFilter city = BrowseFilter::combo("City", ui::codeList(11), "Indv_City", "RdCity");
    city.name = "qdbCity";
    city.panelRow = 2;
    city.panelColumn = 0;
    BrowseFilter locality = BrowseFilter::combo("Locality", ui::codeList(12), "City_Locat", "RdLocality");
    locality.name = "qdbLocality";
    locality.panelRow = 2;
    locality.panelColumn = 1;

    // Branch, city and locality count as acted on for 0, so their first
    // leaving with nothing chosen reads the list once more.
    for (BrowseFilter* f : {&branch, &city, &locality}) f->remembered = 0;

    if (variant.accountFirst) return {account, family, subscriber, branch, city, locality};
    return {family, subscriber, branch, account, city, locality};
}

void addRdViewFilterPanel(ui::BrowseDesc& desc, const RdPanelVariant& variant)
{
    for (ui::BrowseFilter& f : rdViewFilterPanel(variant)) desc.filters.push_back(std::move(f));
    desc.refillOnLeave = true;
}

std::string rdPanelColumnsSql(const std::string& account, const std::string& holder)
{
    return account + ".Indv_Sno AS Indv_Sno, " + account + ".Brnc_Sno AS Brnc_Sno, " + holder +
           ".Indv_City AS Indv_City, " + holder + ".City_Locat AS City_Locat, " + account + ".Agnt_Sno AS Agnt_Sno";
}

void keepToOpenAgency(ui::BrowseDesc& desc)
{
    const RDAgencyRules agency = currentRDAgencyRules();
    if (!agency.groupMode) return;
    desc.where = desc.where.empty() ? "Agnt_Sno = :RdViewAgent" : "(" + desc.where + ") AND Agnt_Sno = :RdViewAgent";
    desc.params["RdViewAgent"] = static_cast<std::int32_t>(agency.agntSno);
}

void rdHolderAccountsView(ui::BrowseDesc& desc, const std::string& columns, const std::string& condition)
{
    desc.query.sql = "SELECT " + columns + ", " + rdPanelColumnsSql("m", "i") +
                     " FROM RD_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno WHERE " + condition;
    keepToOpenAgency(desc);
    addRdViewFilterPanel(desc, {.subscriberOverridesFamily = true});
}

ui::BrowseWindow* newRdPanelWindow(ui::BrowseDesc desc, const char* name, const char* gridName, QWidget* parent)
{
    auto* w = new ui::BrowseWindow(std::move(desc), parent);
    w->setObjectName(name);
    w->grid()->setObjectName(gridName);
    w->panel()->setObjectName("fraSpecify");
    w->cmdRefresh()->hide();
    return w;
}

}  // namespace kd::schemes::rd
