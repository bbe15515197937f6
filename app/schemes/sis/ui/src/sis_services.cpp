#include <sis/services.h>

#include <shell/forms.h>
#include <sis/execution_forms.h>
#include <sis/master_form.h>
#include <sis/rpt_master.h>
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
    sisRegister("frmPrSISMaster", [](const shell::FormCall&) {
        ui::OpenRptParams(sisMasterRptForm(), printSISMaster, shell::mainWindowWidget());
    });
    sisRegister("frmSISExeFilter", [](const shell::FormCall&) { shell::addChild(newSISExeFilter()); });
}

}  // namespace kd::schemes::sis
