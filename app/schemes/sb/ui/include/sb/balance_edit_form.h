#pragma once
// frmSBEditBal: states an SB account's balance at the end of a day; saving
// restarts the account's ledger from it (SBBalanceEditApply).

#include <ui/balance_edit.h>

#include <cstdint>

class QLineEdit;

namespace kd::schemes::sb {

class frmSBEditBal : public ui::BalanceEditDialog {
    Q_OBJECT
public:
    explicit frmSBEditBal(QWidget* parent = nullptr);
    ~frmSBEditBal() override;

protected:
    bool load(std::int32_t sbId) override;
    bool save(std::int32_t sbId, std::optional<dao::Date> date, dao::Currency amount) override;

private:
    QLineEdit *txtIndv_, *txtBranch_, *txtStatus_;
};

}  // namespace kd::schemes::sb
