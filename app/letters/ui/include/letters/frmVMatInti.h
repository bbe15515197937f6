#pragma once
// The maturity intimation view: one scheme's running accounts whose
// maturity falls in a date range (the current month when it opens), with
// what each pays out, so the agent can tell the holders their money is
// coming due. It only reads. A new window for each call, several at once.

#include <ui/browseview.h>

#include <cstdint>
#include <string>

namespace kd::kit {
struct FormCall;
}

namespace kd::letters {

// The view's list for scheme `scheme` (2 NSC/KVP, 5 RD, 6 PPF, 7 TD, 8 MIS,
// 11 SCSS); std::invalid_argument for another code.
ui::BrowseDesc matIntiViewDesc(std::uint8_t scheme);

class frmVMatInti : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmVMatInti(std::uint8_t scheme, QWidget* parent = nullptr);
    ~frmVMatInti() override;

    // Shows the view as a window of the main window.
    void Menu();
    std::uint8_t scheme() const { return scheme_; }
    // The column widths and which columns show, by scheme.
    void SetupGrid();
    // The year label of a PPF account's last interest credit (column 6).
    static std::string PPFGetFaYr(std::int32_t ppfId);

private:
    std::uint8_t scheme_;
};

// The form table's launcher: Menu on the call's scheme code, a new view
// each time; nothing opens for a code the view does not serve.
void openMatIntiCall(const kit::FormCall& call);

}  // namespace kd::letters
