#pragma once
// The branch-transfer view: every recorded move of a purchase from one
// post-office branch to another, one line each. Zoom shows the purchase's
// transfer in the branch-transfer form, for reading only.

#include <ui/browseview.h>

#include <cstdint>
#include <functional>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::nsckvp {

// Opens the branch-transfer form on `transSno` for display.
using TransferZoom = std::function<void(std::int32_t transSno)>;

// The transfers of the open agency's purchases in group mode, of every
// purchase otherwise; a transfer whose purchase or holder is gone is not listed.
ui::BrowseDesc transferViewDesc(TransferZoom zoom);

class frmViewNKITransfer : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmViewNKITransfer(TransferZoom zoom, QWidget* parent = nullptr);
    // The kind of list asked for (8: branch transfers, the only kind); shows the view.
    void Menu(std::uint8_t inViewVal);
    std::uint8_t viewKind() const { return kind_; }

private:
    std::uint8_t kind_ = 8;
};

// The menu's Zoom: the branch-transfer form, shown read-only. One window
// serves every Zoom of a view while it is open; once closed, the next Zoom
// opens another.
TransferZoom branchTransferZoom();

// The form table's launcher: Menu(8), a new view each time, as a window of the main window.
void openTransferViewCall(const shell::FormCall& call, TransferZoom zoom);

}  // namespace kd::schemes::nsckvp
