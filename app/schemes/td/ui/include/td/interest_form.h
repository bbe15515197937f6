#pragma once
// frmFDIntTran, "FD Interest Withdrawal": the running TD accounts, then one
// account's interest drawn on a date (the interest available offered on
// leaving the date), or, opened by Menu on a stored drawing, that drawing's
// amount changed (the latest only) or the drawing taken back.

#include <td/account_window.h>

#include <ui/interest_drawing.h>

#include <cstdint>
#include <memory>

class QLineEdit;

namespace kd::schemes::td {

class frmFDIntTran : public TDAccountWindow {
    Q_OBJECT
public:
    explicit frmFDIntTran(QWidget* parent = nullptr);
    ~frmFDIntTran() override;

    // The stored drawing `tranId` of account `fdId`, to change or take back;
    // the window closes when done.
    void Menu(std::int32_t tranId, std::int32_t fdId);

protected:
    bool accountShowable(std::int32_t fdId) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    QLineEdit *txtDuration_, *txtAccountType_, *txtBranch_;
    std::unique_ptr<ui::InterestDrawingPart> drawing_;
};

}  // namespace kd::schemes::td
