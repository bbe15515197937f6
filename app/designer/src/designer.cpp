#include <designer/designer.h>

#include "designer_forms.h"

#include <designer/report_header.h>

#include <quillon/rpt_dialogs.h>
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
    chooser.modify = [](std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                        quillon::clsRptIPrint* voRptIPrint, bool bDraft) {
        frmRptReport::Altr(nRptID, nRptSubID, nRptUserId, voRptIPrint, bDraft);
    };
    designerWindows().header = [](std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                                  quillon::clsRptIPrint* voRptIPrint, bool vbDraftType, QWidget* parent) {
        return frmRptReport::Altr(nRptID, nRptSubID, nRptUserId, voRptIPrint, vbDraftType, parent);
    };
    quillon::frmRptDefinition::SetDesigner(std::move(chooser));
}

}  // namespace kd::designer
