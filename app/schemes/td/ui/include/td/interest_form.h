#pragma once
// frmFDIntTran, "FD Interest Withdrawal": the running TD accounts, then one
// account's interest drawn on a date (the interest available offered on
// leaving the date), or, opened by Menu on a stored drawing, that drawing's
// amount changed (the latest only) or the drawing taken back.

#include <td/account_window.h>

#include <ui/interest_drawing.h>

class QLineEdit;

namespace kd::schemes::td {

class frmFDIntTran : public ui::InterestDrawingWindowOf<TDAccountWindow> {
    Q_OBJECT
public:
    explicit frmFDIntTran(QWidget* parent = nullptr);

protected:
    void showDetails() override;

private:
    QLineEdit *txtDuration_, *txtAccountType_, *txtBranch_;
};

}  // namespace kd::schemes::td
