#include <quillon/device_draft.h>
#include <quillon/device_richtext.h>
#include <quillon/preview_window.h>
#include <quillon/rpt_run_env.h>

namespace quillon {

// The preview prints where a run prints: the same printer, the same
// question where a file goes, the report's name on the document.
std::shared_ptr<OutputDevice> defaultPrintDevice(int deviceType, const QString& title)
{
    switch (deviceType) {
    case dtype::Printer: return rptChoosePrinterOutput(title).device;
    case dtype::RichText: return rptChooseRichTextOutput(title).device;
    case dtype::Draft: return std::make_shared<clsRptDraft>();
    default: return nullptr;
    }
}

}  // namespace quillon
