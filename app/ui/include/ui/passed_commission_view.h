#pragma once
// The commission and incentive views of a scheme whose business is reckoned
// by the day the post office passed an account (TD, MIS, SCSS): the period
// list of the accounts passed, with the amount deposited and the commission
// they earn, and a year's quarters with the incentive on its grand total.
// A scheme gives its accounts (data::PassedAccounts, kept for as long as
// its windows) and how its windows look; the rows and the arithmetic are
// these.

#include <ui/period_view.h>

#ifndef Q_MOC_RUN
#include <kd/data/passed_commission.h>
#endif

#include <optional>
#include <string>

namespace kd::ui {

// What sets one scheme's window apart from another's.
struct PassedViewLook {
    std::string caption;
    std::string objectName;  // the window's
    std::string gridName;    // "" leaves the grid's own
    std::string closeText;   // "" leaves the Close button's own
    // The kind (PeriodFilter::Kind choice) chosen on opening; none: no kind.
    std::optional<int> openingKind;
    // The year lists span the open agency's pass dates alone in group mode
    // (otherwise every agency's in the file).
    bool spanOfOpenAgency = false;
    // Accounts passed on one day listed by their id.
    bool orderTiesById = true;
};

// The period list of the passed accounts: SNo., Subscriber, Account No.,
// A/c Office Name, Deposit Date and Amount, in the order they were passed.
BrowseDesc passedCommissionDesc(const data::PassedAccounts& accounts, const PassedViewLook& look);

class PassedCommissionWindow : public PeriodSumsWindow {
    Q_OBJECT
public:
    PassedCommissionWindow(const data::PassedAccounts& accounts, const PassedViewLook& look,
                           QWidget* parent = nullptr);
};

// A year's quarters of the passed accounts.
BrowseDesc passedIncentiveDesc(const data::PassedAccounts& accounts, const PassedViewLook& look);

class PassedIncentiveWindow : public YearQuartersWindow {
    Q_OBJECT
public:
    PassedIncentiveWindow(const data::PassedAccounts& accounts, const PassedViewLook& look,
                          QWidget* parent = nullptr);
};

}  // namespace kd::ui
