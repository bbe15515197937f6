#pragma once
// The family and subscriber pickers (qdbFamily, qdbSubscriber) of a view
// over a scheme's accounts. A family lists the accounts of its members (none
// when it has none); a subscriber lists that client's accounts, in place of
// the family or, where the view asks, within it (nothing when the client is
// not of the family). The subscriber picker may offer the family's members
// alone. Nothing chosen is -1; the values are bound, never
// written into the SQL.

#include <ui/browseview.h>

#include <string>
#include <vector>

namespace kd::ui {

struct PersonFilterDesc {
    std::string column;       // the account's client among the query's columns
    std::string clients;      // INDIVIDUAL as the query reaches it ("[path].INDIVIDUAL")
    std::string paramPrefix;  // the parameters: <prefix>Family and <prefix>Subscriber
    bool subscriberWithinFamily = false;  // else a subscriber chosen replaces the family
    bool subscriberByName = false;        // the subscriber picker shows Indv_Name (else Indv_NmPst)
    bool subscriberFirst = false;         // the panel's order: the subscriber, then the family
    // The subscriber picker offers the chosen family's members alone (every
    // client while no family is chosen); another family clears it.
    bool subscriberAmongFamily = false;
};

// The two filters side by side on the panel's first row, in panel order.
std::vector<BrowseFilter> personFilters(const PersonFilterDesc& p);

}  // namespace kd::ui
