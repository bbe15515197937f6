#pragma once
// frmSCSSExtension ("Senior Citizen Extension Account"): the agency's SCSS
// accounts by holder or account number; one picked shows its term, an
// extension date typed shows the new maturity (three years after the
// first), and Ok writes the extension (SCSSExtend) and closes the window.
// Its refusals (one extension only, around the maturity, an open passed
// account) are told before anything is written.

#include <scss/account_window.h>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::scss {

class frmSCSSExtension : public SCSSAccountWindow {
    Q_OBJECT
public:
    explicit frmSCSSExtension(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void showView(bool detail) override;
    void accountOpened() override;
    bool okAccount() override;

private:
    void extensionDateLeft();
    // The extension part back to its opening state: nothing worked out.
    void clearExtension();

    widgets::DateBox *mhdMaturityDate_, *mhdExtnOnDate_, *MhDNewMat_;
    widgets::RealBox *mhrMaturityAmount_, *mhrExtMatAmt_;
    QLineEdit* txtExtnPeriod_;
};

}  // namespace kd::schemes::scss
