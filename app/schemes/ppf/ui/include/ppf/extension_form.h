#pragma once
// frmPPFExtn: records the five-year extensions of a PPF account past its
// maturity, with or without deposits: one box per extension, the next one
// added, the last one removed while nothing was posted since it began, or
// the deposit option of the one worked on changed.

#include <ppf/account_window.h>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

struct ExtensionRequest;

class frmPPFExtn : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFExtn(QWidget* parent = nullptr);

signals:
    // Raised once whenever the window closes: the account's maturity may have moved.
    void UpdtExtnEvnt();

protected:
    void showAccount() override;
    bool okAccount() override;
    void closed() override;

private:
    QCheckBox* box(int i) const { return chkExtn_[static_cast<std::size_t>(i - 1)]; }
    bool boxWith(int i) const;
    void caption(int frameNumber);
    void boxChanged(int i);
    void formHChanged();
    void setFormH(bool ticked);
    void showStoredDates();
    void clearDates();
    void extnDateLeft();
    ExtensionRequest request() const;

    std::array<QCheckBox*, 12> chkExtn_{};
    QCheckBox* chkFormH_;
    QLabel* lblExtType_;
    QGroupBox* frmExtn_;
    widgets::DateBox *mhdMatDate_, *mhdExtnDate_, *MhDNewMat_;
    widgets::RealBox* mhrTotAmt_;
    int k_ = 0;              // the slot a new extension takes
    bool later_ = false;     // transactions since the latest block began
    bool usable_ = false;    // the account was found (and is the agent's)
    QString dateChecked_;    // the date text last checked on leaving it
};

}  // namespace kd::schemes::ppf
