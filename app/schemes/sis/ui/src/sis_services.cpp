#include <sis/services.h>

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

std::vector<std::string>& sisNames()
{
    static std::vector<std::string> names;
    return names;
}

void sisRegister(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : sisNames())
        if (n == name) return;
    sisNames().push_back(name);
}

}  // namespace

const std::vector<std::string>& sisFormNames() { return sisNames(); }

void registerForms()
{
    // Each window adds its line here.
    sisRegister("frmViewSelfPosCB", [](const shell::FormCall&) { shell::addChild(newSelfClosingBalanceView()); });
    sisRegister("frmSISMaster", [](const shell::FormCall&) { shell::addChild(newSISMasterForm()); });
    sisRegister("frmViewSelfTran", [](const shell::FormCall&) { shell::addChild(newSelfTranView()); });
    sisRegister("frmSELFAcntEntry", [](const shell::FormCall& call) {
        frmSELFAcntEntry* f = newSelfEntryForm();
        shell::addChild(f);
        if (call.method == "Menu" && call.args.size() >= 2)
            f->Menu(static_cast<std::int32_t>(call.args[0].toLong()), static_cast<std::int32_t>(call.args[1].toLong()));
    });
    sisRegister("frmPrSISMaster", [](const shell::FormCall&) {
        ui::OpenRptParams(sisMasterRptForm(), printSISMaster, shell::mainWindowWidget());
    });
    // One window for both kinds: the menu's code picks the dues it lists,
    // and a call for the other kind reopens it on that one.
    sisRegister("frmPrPendingSISInstructions", [](const shell::FormCall& call) {
        const std::int32_t code = call.args.empty() ? 0 : static_cast<std::int32_t>(call.args.front().toLong());
        shell::noteLaunchedForm(ui::OpenRptParams(
            sisPendingRptForm(code), [code](ui::RptRequest& r) { printSISPending(code, r); },
            shell::mainWindowWidget()));
    });
    sisRegister("frmViewRDMISRelationship", [](const shell::FormCall&) { shell::addChild(newRelationshipView()); });
    sisRegister("frmSISExeFilter", [](const shell::FormCall&) { shell::addChild(newSISExeFilter()); });
}

}  // namespace kd::schemes::sis
