#include <designer/designer.h>

#include "designer_forms.h"

#include <designer/user_report_delete.h>

#include <quillon/rpt_dialogs.h>
#include <shell/agntserv.h>
#include <shell/forms.h>

#include <utility>

namespace kd::designer {

namespace {

std::vector<std::string>& names()
{
    static std::vector<std::string> n;
    return n;
}

}  // namespace

void registerDesignerForm(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : names())
        if (n == name) return;
    names().push_back(name);
}

const std::vector<std::string>& designerFormNames() { return names(); }

DesignerWindows& designerWindows()
{
    static DesignerWindows w;
    return w;
}

std::function<std::shared_ptr<quillon::clsRptMain>()>& agencyRptMain()
{
    static std::function<std::shared_ptr<quillon::clsRptMain>()> f;
    return f;
}

std::optional<quillon::RptDefinitionKey>& definitionInHeaderDialog()
{
    static std::optional<quillon::RptDefinitionKey> key;
    return key;
}

void installDesigner()
{
    quillon::frmRptDefinition::Designer chooser;
    // Each window adds its line here.
    registerDesignerForm("frmRepoDetete", [](const shell::FormCall& call) {
        auto* form = new frmRepoDetete(AgntServ::ReopenAgency);
        const std::string nn = call.args.size() > 0 ? call.args[0].toString() : std::string();
        const int agency = call.args.size() > 1 ? static_cast<int>(call.args[1].toLong()) : 0;
        if (!form->Menu(nn, agency)) delete form;
    });
    quillon::frmRptDefinition::SetDesigner(std::move(chooser));
}

}  // namespace kd::designer
