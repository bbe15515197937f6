#pragma once
// What the RD list views share. The filter panel (family, subscriber,
// branch, city, locality, account number) is one description: a view adds
// its filters to its BrowseDesc and its query yields the columns they test.

#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/browseview.h>

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// Where the views' panels differ.
struct RdPanelVariant {
    // Subscribers listed by their bare name (Indv_Name), not name with post.
    bool bareSubscriberName = false;
    // The account box's label: "A/c No" instead of "Account No".
    bool shortAccountLabel = false;
    // The account box first in the tab order; else between branch and city.
    bool accountFirst = false;
    // A chosen subscriber stands alone: the family is then not tested.
    bool subscriberOverridesFamily = false;
};

// The panel's filters, in its tab order. They refill the list when the
// focus leaves a control whose value changed (the view sets
// refillOnLeave). The view's query must yield Indv_Sno (the holder),
// Brnc_Sno (the account's present branch), Acnt_No, Indv_City and
// City_Locat; INDIVIDUAL must be readable in the file it queries.
// Family: the accounts of its members; subscriber, branch, city, locality:
// equality of the code; account number: equality after trimming blanks.
std::vector<ui::BrowseFilter> rdViewFilterPanel(const RdPanelVariant& variant = {});

// Adds the panel to a view's description: filters, refill on leaving.
void addRdViewFilterPanel(ui::BrowseDesc& desc, const RdPanelVariant& variant = {});

// In a group of agencies the open agency's rows alone: the view's query
// yields the account's agency as Agnt_Sno.
void keepToOpenAgency(ui::BrowseDesc& desc);

// A view of RD accounts with their holders: `columns` over RD_Main as m
// joined with INDIVIDUAL as i (an account whose holder is not on file is
// left out), the panel's columns beside them, the accounts `condition`
// keeps; the open agency's alone in group mode; the panel, a chosen
// subscriber listed whatever family is chosen.
void rdHolderAccountsView(ui::BrowseDesc& desc, const std::string& columns, const std::string& condition);

// The window of a view with the panel, dressed as `look` says, the panel
// fraSpecify; no Refresh: the panel reads the list again itself.
ui::BrowseWindow* newRdPanelWindow(ui::BrowseDesc desc, ui::BrowseLook look, QWidget* parent);

// Zoom into an RD account window `Form` (opened by its Menu on the row's
// account); the view waits until `finished` is raised, or the window is gone.
template <class Form, class... Args>
std::function<bool(const dao::Variant&, std::function<void()>)> zoomIntoAccountWindow(void (Form::*finished)(Args...))
{
    return [finished](const dao::Variant& key, std::function<void()> over) {
        auto* f = new Form;
        QObject::connect(f, finished, f, [over](Args...) { over(); });
        QObject::connect(f, &QObject::destroyed, [over] { over(); });
        shell::addChild(f);
        f->Menu(static_cast<std::int32_t>(key.toLong()));
        return true;
    };
}

// Accounts moved to another branch: one row per transfer, Zoom into the
// branch-transfer form on the row's account, the list read again when that
// form is over.
ui::BrowseDesc rdTransferredViewDesc();
ui::BrowseWindow* newRDTransferredView(QWidget* parent = nullptr);

// The advance cheques held for RD accounts: one row a cheque, for a period
// of due dates, by option (waiting, deposited, all, each account's last),
// subscriber and account, with a typed filter on one column.
ui::BrowseDesc rdAdvChequeViewDesc();
ui::BrowseWindow* newRDAdvChequeView(QWidget* parent = nullptr);

// The deposits with an amount still to be collected from the holder, by
// deposit date and the panel, sorted by any marked columns.
ui::BrowseDesc rdCollectionDueViewDesc();
ui::BrowseWindow* newRDCollectionDueView(QWidget* parent = nullptr);

}  // namespace kd::schemes::rd
