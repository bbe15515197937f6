#pragma once
// The report engine's windows as the program shows them: the widget
// library's printers, preview and progress windows, with the boxes those
// windows ask on their own (a refused page range, a failed print from the
// preview, "Do you want to cancel printing?") going through the program's
// message component like every other box.

#include <quillon/rpt_widgets.h>

namespace kd {

class ProgramRptPlatform : public quillon::RptWidgetPlatform {
public:
    std::shared_ptr<quillon::OutputDevice> CreatePreview(
        QWidget* host, std::function<void()> onAbort,
        std::unique_ptr<quillon::RptProgressDisplay>& progress) override;
    std::unique_ptr<quillon::RptProgressDisplay> CreateProgressWindow(QWidget* host,
                                                                      std::function<void()> onAbort) override;
};

}  // namespace kd
