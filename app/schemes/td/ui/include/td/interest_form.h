#pragma once
// frmFDIntTran, "FD Interest Withdrawal": the running TD accounts, then one
// account's interest drawn on a date (the interest available offered on
// leaving the date), or, opened by Menu on a stored drawing, that drawing's
// amount changed (the latest only) or the drawing taken back.

#include <td/account_window.h>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <cstdint>
#include <optional>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::td {

class frmFDIntTran : public TDAccountWindow {
    Q_OBJECT
public:
    explicit frmFDIntTran(QWidget* parent = nullptr);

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
    void dateLeft();
    void amountLeft();
    // The interest available for the date in the box (Int_Bal alone without one).
    void offerInterest();

    QLineEdit *txtDuration_, *txtAccountType_, *txtBranch_;
    widgets::RealBox *MhrIntBal_, *mhrTranAmt_;
    widgets::DateBox* mhdTranDate_;
    std::int32_t tranId_ = 0;  // the stored drawing shown (Menu); 0 for a new one
    // The stored drawing as shown, while one is.
    std::optional<dao::Date> storedDate_;
    dao::Currency storedAmt_;
};

}  // namespace kd::schemes::td
