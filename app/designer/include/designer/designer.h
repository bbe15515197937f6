#pragma once
// The report designer's entry points. provideDesignerChooser() gives the
// definition chooser its New/Copy/Replace and Modify windows,
// registerDesignerForms() registers the designer's own forms in the main
// window's form table; installDesigner() does both and puts the designer's
// own windows back in designerWindows().

#include <kit/services.h>
#include <quillon/rpt_paint.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace quillon {
class clsRptIPrint;
class clsRptMain;
class clsRptReport;
class clsRptSection;
}  // namespace quillon

namespace kd::shell {
class Module;
}

namespace kd::designer {

void provideDesignerChooser();
// Puts both painters in designerWindows(): the header dialog's tree opens
// the section painter, its "Full Report" the report painter.
void provideSectionPainter();
void registerDesignerForms();
void installDesigner();

// The package as the program starts it: the chooser's windows, then its forms.
std::unique_ptr<shell::Module> makeModule();
// The form names registerDesignerForms registers (the program's wiring check reads it).
const std::vector<std::string>& designerFormNames();

// How a designer window that edits the report in memory ended.
struct DesignerOutcome {
    int nAction = 2;         // 1 after Ok, 2 otherwise
    bool bModified = false;  // the window changed (or saved) something
};

// The windows the designer's dialogs open one another through, each modal:
// the designer's own from the start.
// Tests put doubles in.
struct DesignerWindows {
    // The report header dialog (Altr) on a stored definition; its Ok saves it.
    std::function<DesignerOutcome(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                                  quillon::clsRptIPrint* voRptIPrint, bool vbDraftType, QWidget* parent)>
        header;
    // The section item grid on one section of the report in memory.
    std::function<DesignerOutcome(std::uint8_t vnAddorEdit, std::int16_t nRptID, std::int32_t nRptSubID,
                                  std::int16_t nRptUserId, quillon::clsRptSection& section,
                                  const QString& caption, QWidget* parent)>
        sectionEdit;
    // The section painter on one section of the report in memory.
    std::function<DesignerOutcome(std::uint8_t vnAddorEdit, std::int16_t nRptID, std::int32_t nRptSubID,
                                  std::int16_t nRptUserId, std::int16_t nPaperSizeCode,
                                  quillon::clsRptSection& section, quillon::clsRptReport& report,
                                  quillon::clsRptIPrint* voRptIPrint, const QString& caption, bool bLandScape,
                                  QWidget* parent)>
        sectionPaint;
    // The report painter on the whole report in memory.
    std::function<DesignerOutcome(std::uint8_t vnAddorEdit, quillon::clsRptReport& report, std::int16_t nRptID,
                                  std::int32_t nRptSubID, std::int16_t nRptUserId,
                                  quillon::clsRptIPrint* voRptIPrint, const QString& reportName, bool bLandScape,
                                  bool bDraftType, QWidget* parent)>
        reportPaint;
    // The layout drawing of the report in memory (read-only).
    std::function<void(std::uint8_t vnAddorEdit, const quillon::clsRptReport& report, std::int16_t nRptID,
                       std::int32_t nRptSubID, std::int16_t nRptUserId, quillon::clsRptIPrint* voRptIPrint,
                       const QString& reportName, QWidget* parent)>
        draw;
};
DesignerWindows& designerWindows();

// The open agency's report engine, which the program provides.
struct AgencyRptMain {
    virtual ~AgencyRptMain() = default;
    // nullptr while no agency is open.
    virtual std::shared_ptr<quillon::clsRptMain> rptMain() = 0;
};
kit::ServiceSlot<AgencyRptMain>& agencyRptMain();
// Its engine now; nullptr while none is provided or no agency is open.
std::shared_ptr<quillon::clsRptMain> currentRptMain();

// The definition open in the report header dialog, while it is open: a
// section copy must not write into it (the dialog's Ok would drop the copy).
std::optional<quillon::RptDefinitionKey>& definitionInHeaderDialog();

}  // namespace kd::designer
