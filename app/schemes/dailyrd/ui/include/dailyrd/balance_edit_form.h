#pragma once
// frmDlyRDEditBal: sets a Daily RD account's forced opening balance; saving
// recomputes its balance from the rows dated on or after that day.

#include <ui/balance_edit.h>

#include <cstdint>

class QLineEdit;

namespace kd::schemes::dailyrd {

inline constexpr const char* kDlyRDBalanceEditForm = "frmDlyRDEditBal";

class frmDlyRDEditBal : public ui::BalanceEditDialog {
    Q_OBJECT
public:
    explicit frmDlyRDEditBal(QWidget* parent = nullptr);
    ~frmDlyRDEditBal() override;

protected:
    bool load(std::int32_t idNo) override;
    bool save(std::int32_t idNo, std::optional<dao::Date> date, dao::Currency amount) override;

private:
    QLineEdit* txtIndv_;
};

}  // namespace kd::schemes::dailyrd
