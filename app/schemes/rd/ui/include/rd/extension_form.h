#pragma once
// Extending an RD account's maturity by one to five years at a time, with
// deposit (the instalments go on) or without, at most five times and never
// beyond the pass date plus ten years less one day; changing or removing
// the latest extension. Each change is one write transaction of the
// account's extension fields, maturity date and maturity amount.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <rd/account_list_window.h>
#include <rd/extensions.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// What can be done to an account's extensions.
struct RDExtensionState {
    dao::Date passDate, matDate;
    std::int64_t deno = 0;
    int denoCnt = 0;
    std::vector<RDExtension> extensions;
    int required = 60;        // instalments due by the end of the latest extension with deposit
    bool lastOpen = false;    // nothing since the latest extension began: it may be changed or removed
    bool changeMode = false;  // its instalments are not all in: only its length may change
    bool canAdd = false;      // all instalments due are in, fewer than 120 and fewer than five extensions
    std::string refusal;      // why the account cannot be extended at all ("" when it can)
};
RDExtensionState LoadRDExtension(dao::Database& db, std::int32_t rdId);

enum class RDExtensionAction { Add, ChangeLast, RemoveLast };

// The maturity date the action would give.
dao::Date RDExtensionNewMaturity(const RDExtensionState& s, RDExtensionAction action, int years);
// Why the action is refused ("" when it is not).
std::string RDExtensionRefusal(const RDExtensionState& s, RDExtensionAction action, int years, bool withDeposit);
// Writes the action (after RDExtensionRefusal said nothing) in one write
// transaction; the state is read again inside it and a refusal there throws.
void ApplyRDExtension(dao::Database& db, std::int32_t rdId, RDExtensionAction action, int years, bool withDeposit);

// "RD Extension Period": the accounts, then one account's extension slots.
class frmRDExtensionPeriod : public RDAccountListWindow {
    Q_OBJECT
public:
    explicit frmRDExtensionPeriod(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t rdId) override;
    void showView(bool detail) override;
    void showAccount() override;
    void accountOpened() override { refreshPreview(); }
    bool okAccount() override;

private:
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
    QWidget* account_;
    widgets::DateBox* MhDNewMat_;
    QCheckBox* ChkExtOpt_;
    std::array<QCheckBox*, 5> chkExtn_{};
};

}  // namespace kd::schemes::rd
