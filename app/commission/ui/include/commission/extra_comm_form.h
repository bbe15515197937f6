#pragma once
// The irregular commission window (frmExtraCommRecv): records a commission
// receipt that belongs to no deposit, and pages through the irregular
// receipts already entered to correct or delete one. OK saves the receipt
// shown and closes the window; its end (ProcessOver) is reported however it
// closes, so the commission maintenance window can refresh.

#include <ui/entryform.h>
#include <ui/formdesc.h>

class QComboBox;

namespace kd::commission {

class frmExtraCommRecv : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmExtraCommRecv(QWidget* parent = nullptr);
    ~frmExtraCommRecv() override;

    // Only the record keys move between receipts; OK is the only save.
    void ProcessEditMove(const std::string& sKey) override;

    QComboBox* cmbScheme() const { return cmbScheme_; }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    void remove(std::int32_t code) override;
    void shown() override;

private:
    ui::FormFields fields_;
    QComboBox* cmbScheme_;
    std::string schemeShown_;
};

// A new window in add mode, not yet shown.
frmExtraCommRecv* newExtraCommForm();

}  // namespace kd::commission
