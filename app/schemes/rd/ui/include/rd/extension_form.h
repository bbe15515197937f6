#pragma once
// The window extending an RD account's maturity, changing or removing its
// latest extension; the rules and the writing are rd/extensions.h.

#include <rd/account_list_window.h>
#include <rd/extensions.h>

#include <array>
#include <cstdint>
#include <string>

namespace kd::schemes::rd {

// "RD Extension Period": the accounts, then one account's extension slots.
class frmRDExtensionPeriod : public RDAccountListWindow {
    Q_OBJECT
public:
    explicit frmRDExtensionPeriod(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t rdId) override;
    void showAccount() override;
    void accountOpened() override { refreshPreview(); }
    bool okAccount() override;

private:
    QCheckBox* slot(int n) const { return chkExtn_[static_cast<std::size_t>(n - 1)]; }  // n: 1 to 5
    void slotClicked(int n);
    void refreshPreview();
    void periodLeft();
    bool chosenAction(RDExtensionAction& action) const;
    int chosenYears() const;

    bool invalid_ = false;       // the period last left failed its check
    std::string lastChecked_;    // the choice that check was made on
    RDExtensionState state_;

    widgets::QDBCombo* qdbExtPeriod_;
    QLabel* lblExtn_;
    widgets::DateBox* MhDNewMat_;
    QCheckBox* ChkExtOpt_;
    std::array<QCheckBox*, 5> chkExtn_{};
};

}  // namespace kd::schemes::rd
