/*
 * Builds the family and subscriber filters of a browse list, side by side in the first panel row.
 * The list's column holds persons, so a family is matched through a subquery on the clients table.
 * The flags in the description decide the order of the two, and whether a subscriber narrows the
 * family or replaces it.
 */
#include <ui/person_filters.h>

#include <ui/lookups.h>

#include <utility>

namespace kd::ui {

std::vector<BrowseFilter> personFilters(const PersonFilterDesc& p)
{
    const std::string familyParam = p.paramPrefix + "Family";
    const std::string subscriberParam = p.paramPrefix + "Subscriber";
    const std::string members =
        p.column + " IN (SELECT Indv_Sno FROM " + p.clients + " WHERE Fmly_Sno = :" + familyParam + ")";
    // When a subscriber replaces the family, the condition reads ":<prefix>Subscriber <> -1 OR
    // column IN (...)". Any subscriber value other than -1 makes the first half true, and the
    // family no longer limits the rows.
    BrowseFilter family =
        BrowseFilter::combo("Family", lookup(look::FamilyNames), p.column, familyParam,
                            p.subscriberWithinFamily ? members : ":" + subscriberParam + " <> -1 OR " + members);
    family.name = "qdbFamily";

    Lookup clients = lookup(look::Clients);
    if (p.subscriberByName) {
        clients.nameField = "Indv_Name";
        clients.nameIndex = "O_INDV_NAME";
    }
    BrowseFilter subscriber = BrowseFilter::combo("Subscriber", std::move(clients), p.column, subscriberParam);
    subscriber.name = "qdbSubscriber";
    if (p.subscriberAmongFamily) {
        subscriber.within = family.name;
        subscriber.withinField = "Fmly_Sno";
        // Where a subscriber replaces the family, the family's list must not
        // be read for one it no longer offers; within it, nothing of his is
        // listed anyway.
        subscriber.withinClearsFirst = !p.subscriberWithinFamily;
    }

    std::vector<BrowseFilter> out;
    if (p.subscriberFirst)
        out = {std::move(subscriber), std::move(family)};
    else
        out = {std::move(family), std::move(subscriber)};
    // Columns go by final position, so subscriberFirst changes the place on the panel as well as
    // the order in the vector.
    for (int i = 0; i < 2; ++i) {
        out[static_cast<std::size_t>(i)].panelRow = 0;
        out[static_cast<std::size_t>(i)].panelColumn = i;
    }
    return out;
}

}  // namespace kd::ui
