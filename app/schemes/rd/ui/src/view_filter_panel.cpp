#include <rd/views.h>

#include <rd/services.h>
#include <ui/lookups.h>

namespace kd::schemes::rd {

namespace {

// `f` as the control `name` at (`row`, `column`) of the panel's grid.
ui::BrowseFilter rdPanelPlaced(ui::BrowseFilter f, const char* name, int row, int column)
{
    f.name = name;
    f.panelRow = row;
    f.panelColumn = column;
    return f;
}

}  // namespace

std::vector<ui::BrowseFilter> rdViewFilterPanel(const RdPanelVariant& variant)
{
    using ui::BrowseFilter;
    // Families by their group name; placeholders (serial 1) kept out by the
    // look-up's record filter. A family's members are read from the holders.
    const std::string members = "Indv_Sno IN (SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_SNo = :RdFamily)";
    const BrowseFilter family =
        rdPanelPlaced(BrowseFilter::combo("Family", ui::lookup(ui::look::FamilyNames), "Indv_Sno", "RdFamily",
                                          variant.subscriberOverridesFamily ? ":RdSubscriber <> -1 OR " + members : members),
                      "qdbFamily", 0, 0);

    ui::Lookup clients = ui::lookup(ui::look::Clients);
    if (variant.bareSubscriberName) {
        clients.nameField = "Indv_Name";
        clients.nameIndex = "O_INDV_NAME";
    }
    const BrowseFilter subscriber =
        rdPanelPlaced(BrowseFilter::combo("Subscriber", clients, "Indv_Sno", "RdSubscriber"), "qdbSubscriber", 0, 1);
    // Every branch is offered, its placeholder too.
    BrowseFilter branch = rdPanelPlaced(
        BrowseFilter::combo("Branch ", ui::lookup(ui::look::EveryBranch), "Brnc_Sno", "RdBranch"), "qdbBrnch", 1, 0);
    const BrowseFilter account = rdPanelPlaced(
        BrowseFilter::text(variant.shortAccountLabel ? "A/c No" : "Account No", "Acnt_No", "RdAcntNo",
                           BrowseFilter::Match::Equal),
        "txtAcntNo", 1, 1);
    BrowseFilter city = rdPanelPlaced(BrowseFilter::combo("City", ui::codeList(11), "Indv_City", "RdCity"), "qdbCity", 2, 0);
    BrowseFilter locality = rdPanelPlaced(
        BrowseFilter::combo("Locality", ui::codeList(12), "City_Locat", "RdLocality"), "qdbLocality", 2, 1);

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

void keepToOpenAgency(ui::BrowseDesc& desc)
{
    const RDAgencyRules agency = currentRDAgencyRules();
    if (!agency.groupMode) return;
    desc.where = desc.where.empty() ? "Agnt_Sno = :RdViewAgent" : "(" + desc.where + ") AND Agnt_Sno = :RdViewAgent";
    desc.params["RdViewAgent"] = static_cast<std::int32_t>(agency.agntSno);
}

void rdHolderAccountsView(ui::BrowseDesc& desc, const std::string& columns, const std::string& condition)
{
    // The columns the panel and the agency condition test ride along.
    desc.query.sql = "SELECT " + columns +
                     ", m.Indv_Sno AS Indv_Sno, m.Brnc_Sno AS Brnc_Sno, i.Indv_City AS Indv_City, "
                     "i.City_Locat AS City_Locat, m.Agnt_Sno AS Agnt_Sno "
                     "FROM RD_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno WHERE " + condition;
    keepToOpenAgency(desc);
    addRdViewFilterPanel(desc, {.subscriberOverridesFamily = true});
}

ui::BrowseWindow* newRdPanelWindow(ui::BrowseDesc desc, ui::BrowseLook look, QWidget* parent) {
    look.panel = "fraSpecify";
    look.refreshShown = false;
    return ui::dressBrowse(new ui::BrowseWindow(std::move(desc), parent), look);
}

}  // namespace kd::schemes::rd
