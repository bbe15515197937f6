#include <quillon/device_draft.h>
#include <quillon/device_qtprinter.h>
#include <quillon/device_richtext.h>
#include <quillon/preview_window.h>

namespace quillon {

std::unique_ptr<OutputDevice> defaultPrintDevice(int deviceType)
{
    switch (deviceType) {
    case dtype::Printer: return std::make_unique<QtPrinterDevice>();
    case dtype::RichText: return std::make_unique<clsRptPrintFile>();
    case dtype::Draft: return std::make_unique<clsRptDraft>();
    default: return nullptr;
    }
}

}  // namespace quillon
