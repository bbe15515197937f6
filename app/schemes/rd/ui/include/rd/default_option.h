#pragma once
// The question asked of a deposit one to five months late: go on and pay the
// default fee, or leave the missed months as a gap (the term moves on by
// them). Reads and writes nothing; the deposit window posts the answer.

#include <ui/formdesc.h>

#include <QDialog>

#include <cstdint>

namespace kd::ui {
class OptionGroup;
}

namespace kd::schemes::rd {

class frmRDDeftOptn : public QDialog {
    Q_OBJECT
public:
    explicit frmRDDeftOptn(QWidget* parent = nullptr);

    // Shows the dialog modally. `iDeftOptn` comes back 0 (penalty) or 1 (gap),
    // `iOKCancel` 1 for OK, 0 for Cancel; closed by its title bar the
    // confirmation is left as it was passed in.
    void Menu(std::uint8_t& iDeftOptn, std::uint8_t& iOKCancel);

private:
    ui::FormFields fields_;
    ui::OptionGroup* options_;
    std::uint8_t iDeftOptn_ = 0;
    std::uint8_t iOKCancel_ = 0;
};

}  // namespace kd::schemes::rd
