/*
 * Plugs the designer into the shell as a module: its services, its forms and its menu entries,
 * with the work itself left to the functions of the designer.
 */
#include <designer/designer.h>

#include <shell/module.h>

namespace kd::designer {

namespace {

class DesignerModule final : public shell::Module {
public:
    std::string name() const override { return "report designer"; }
    void provideServices() override
    {
        provideDesignerChooser();
        provideSectionPainter();
    }
    void registerForms() override { registerDesignerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        c.at("Reports.designer");
        // The designer's windows that no report form opens.
        c.menu("mnuReportsNRP", "mnuRptDesigner", "Report Desi&gner");
        // The last argument must equal a name registered in registerDesignerForms, as the entry
        // refers to its form by that string.
        c.form("mnuRptDesigner", "mnuRptDefaultSelect", "&Default Reports", "frmRptDefaultSelect");
        c.form("mnuRptDesigner", "mnuRptPaintPreview", "Layout &Preview", "frmRptPaintPreview");
    }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<DesignerModule>(); }

}  // namespace kd::designer
