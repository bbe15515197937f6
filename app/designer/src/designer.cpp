/*
 * Ties the designer's windows to the rest of the program. It registers the forms the shell opens
 * by name, fills a table of functions that open the paint, draw, edit and header windows, and
 * gives the report definition dialog its designer callbacks. The table, the name list, the slot
 * for the agency's report engine and the header dialog's key are single objects shared through
 * references, so a change made through one is seen by later callers.
 */
#include <designer/designer.h>

#include "designer_forms.h"

#include <designer/layout_draw.h>
#include <designer/layout_preview.h>
#include <designer/section_grid.h>
#include <designer/section_paint.h>
#include <designer/report_paint.h>
#include <designer/default_select.h>
#include <designer/user_report_delete.h>
#include <designer/report_maint.h>
#include <designer/report_header.h>

#include <quillon/rpt_dialogs.h>
#include <shell/agntserv.h>
#include <shell/forms.h>

#include <QApplication>

#include <utility>

namespace kd::designer {

namespace {

std::vector<std::string>& names()
{
    // A local static exists from the first call on, so registration works whatever the order in
    // which other static objects are set up.
    static std::vector<std::string> n;
    return n;
}

kit::ServiceSlot<AgencyRptMain> gAgencyRptMain{"designer::agencyRptMain"};

}  // namespace

// A second call with the same name passes its launcher to the shell again but does not list the
// name twice.
void registerDesignerForm(const std::string& name, shell::FormLauncher launcher)
{
    shell::registerForm(name, std::move(launcher));
    for (const std::string& n : names())
        if (n == name) return;
    names().push_back(name);
}

const std::vector<std::string>& designerFormNames() { return names(); }

namespace {

// The designer's own windows.
DesignerWindows ownWindows()
{
    DesignerWindows w;
    w.sectionPaint = [](std::uint8_t mode, std::int16_t id, std::int32_t subId, std::int16_t userId,
                        std::int16_t paper, quillon::clsRptSection& section, quillon::clsRptReport& report,
                        quillon::clsRptIPrint* iprint, const QString& caption, bool landScape, QWidget* parent) {
        return frmRptSectionPaint::PopUp(mode, id, subId, userId, paper, section, report, iprint, caption, landScape,
                                         parent);
    };
    w.reportPaint = [](std::uint8_t mode, quillon::clsRptReport& report, std::int16_t id, std::int32_t subId,
                       std::int16_t userId, quillon::clsRptIPrint* iprint, const QString& name, bool landScape,
                       bool draftType, QWidget* parent) {
        return frmRptPaintReport::PopUp(mode, report, id, subId, userId, iprint, name, landScape, draftType, parent);
    };
    w.draw = [](std::uint8_t vnAddorEdit, const quillon::clsRptReport& report, std::int16_t nRptID,
                std::int32_t nRptSubID, std::int16_t nRptUserId, quillon::clsRptIPrint* voRptIPrint,
                const QString& reportName, QWidget* parent) {
        frmRptDraw::PopUp(vnAddorEdit, report, nRptID, nRptSubID, nRptUserId, voRptIPrint, reportName, parent);
    };
    w.sectionEdit = [](std::uint8_t mode, std::int16_t id, std::int32_t subId, std::int16_t userId,
                       quillon::clsRptSection& section, const QString& caption, QWidget* parent) {
        // The dialog lives on the stack and is gone when PopUp returns.
        frmRptSectionEdit f(parent);
        return f.PopUp(mode, id, subId, userId, section, caption);
    };
    w.header = [](std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                  quillon::clsRptIPrint* voRptIPrint, bool vbDraftType, QWidget* parent) {
        return frmRptReport::Altr(nRptID, nRptSubID, nRptUserId, voRptIPrint, vbDraftType, parent);
    };
    return w;
}

}  // namespace

// The reference is writable: a caller may replace single entries, and they stay replaced until
// provideSectionPainter or installDesigner sets them again.
DesignerWindows& designerWindows()
{
    static DesignerWindows w = ownWindows();
    return w;
}

kit::ServiceSlot<AgencyRptMain>& agencyRptMain() { return gAgencyRptMain; }

// Null while no agency has filled the slot, so callers must test the result.
std::shared_ptr<quillon::clsRptMain> currentRptMain() { return gAgencyRptMain ? gAgencyRptMain->rptMain() : nullptr; }

// Empty until a caller sets it through the reference.
std::optional<quillon::RptDefinitionKey>& definitionInHeaderDialog()
{
    static std::optional<quillon::RptDefinitionKey> key;
    return key;
}

void provideDesignerChooser()
{
    quillon::frmRptDefinition::Designer chooser;
    chooser.maintenance = [](int mode, std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t vnRptUserID,
                             bool vbUseShort, quillon::clsRptIPrint* voRptIPrint) -> std::optional<std::int16_t> {
        // The modal dialog in front becomes the parent; with none active the parent is null.
        return openReportMaintenance(mode, nRptID, nRptSubID, vnRptUserID, vbUseShort, voRptIPrint,
                                     QApplication::activeModalWidget());
    };
    chooser.modify = [](std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                        quillon::clsRptIPrint* voRptIPrint, bool bDraft) {
        frmRptReport::Altr(nRptID, nRptSubID, nRptUserId, voRptIPrint, bDraft);
    };
    quillon::frmRptDefinition::SetDesigner(std::move(chooser));
}

void registerDesignerForms()
{
    registerDesignerForm("frmRptPaintPreview", [](const shell::FormCall&) {
        if (QWidget* list = openLayoutPreviewList()) shell::addChild(list);
    });
    registerDesignerForm("frmRptDefaultSelect", [](const shell::FormCall&) { openDefaultReports(); });
    // A missing first argument becomes an empty string and a missing second one agency 0. If Menu
    // returns false, the form is deleted here.
    registerDesignerForm("frmRepoDetete", [](const shell::FormCall& call) {
        auto* form = new frmRepoDetete(AgntServ::ReopenAgency);
        const std::string nn = call.args.size() > 0 ? call.args[0].toString() : std::string();
        const int agency = call.args.size() > 1 ? static_cast<int>(call.args[1].toLong()) : 0;
        if (!form->Menu(nn, agency)) delete form;
    });
}

// Resets the two paint entries and leaves draw, sectionEdit and header as they are, unlike
// installDesigner, which overwrites the whole table.
void provideSectionPainter()
{
    designerWindows().sectionPaint = ownWindows().sectionPaint;
    designerWindows().reportPaint = ownWindows().reportPaint;
}

void installDesigner()
{
    registerDesignerForms();
    provideDesignerChooser();
    designerWindows() = ownWindows();
}

}  // namespace kd::designer
