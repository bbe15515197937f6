/*
 * Ties form names to the functions that open their windows. registerForms fills the one group kept
 * by sisForms, and sisFormNames reads the names back from it, so registration has to come first.
 * Most openers add a child window to the shell; the two print forms open a parameter window
 * instead.
 */
#include <sis/services.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <sis/execution_forms.h>
#include <sis/master_form.h>
#include <sis/relationship_view.h>
#include <sis/rpt_master.h>
#include <sis/rpt_pending.h>
#include <sis/self_entry_form.h>
#include <sis/self_views.h>

#include <utility>

namespace kd::schemes::sis {

namespace {

kit::FormGroup& sisForms()
{
    // Built on first use, so it does not depend on the order in which other static objects are set
    // up.
    static kit::FormGroup forms;
    return forms;
}

}  // namespace

const std::vector<std::string>& sisFormNames() { return sisForms().names(); }

void registerForms()
{
    // Each window adds its line here.
    sisForms().add("frmViewSelfPosCB", [](const shell::FormCall&) { shell::addChild(newSelfClosingBalanceView()); });
    sisForms().add("frmSISMaster", [](const shell::FormCall&) { shell::addChild(newSISMasterForm()); });
    sisForms().add("frmViewSelfTran", [](const shell::FormCall&) { shell::addChild(newSelfTranView()); });
    sisForms().add("frmSELFAcntEntry", [](const shell::FormCall& call) {
        frmSELFAcntEntry* f = newSelfEntryForm();
        shell::addChild(f);
        // The form is already a child window when Menu runs. Any other method, or fewer than two
        // arguments, just opens the form.
        if (call.method == "Menu" && call.args.size() >= 2)
            f->Menu(static_cast<std::int32_t>(call.args[0].toLong()), static_cast<std::int32_t>(call.args[1].toLong()));
    });
    sisForms().add("frmPrSISMaster", [](const shell::FormCall&) {
        ui::OpenRptParams(sisMasterRptForm(), printSISMaster, shell::mainWindowWidget());
    });
    // One window for both kinds: the menu's code picks the dues it lists,
    // and a call for the other kind reopens it on that one.
    sisForms().add("frmPrPendingSISInstructions", [](const shell::FormCall& call) {
        // A call without arguments counts as code 0. The print callback keeps a copy of the code,
        // so the form and the printing use the same kind.
        const std::int32_t code = call.args.empty() ? 0 : static_cast<std::int32_t>(call.args.front().toLong());
        shell::noteLaunchedForm(ui::OpenRptParams(
            sisPendingRptForm(code), [code](ui::RptRequest& r) { printSISPending(code, r); },
            shell::mainWindowWidget()));
    });
    sisForms().add("frmViewRDMISRelationship", [](const shell::FormCall&) { shell::addChild(newRelationshipView()); });
    sisForms().add("frmSISExeFilter", [](const shell::FormCall&) { shell::addChild(newSISExeFilter()); });
}

}  // namespace kd::schemes::sis
