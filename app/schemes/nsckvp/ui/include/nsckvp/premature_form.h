#pragma once
// frmNKIPremature, "NSC/KVP Maturity Detail": the agency's purchases, then one
// purchase paid out to its holder on a date with an amount (at or after its
// due maturity, or before it), or such a payment taken back. The amount
// offered is the due maturity amount or the premature table's value for the
// date typed; the user may change it before Ok.

#include <ui/accountwindow.h>

#include <cstdint>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::nsckvp {

class frmNKIPremature : public ui::AccountWindow {
    Q_OBJECT
public:
    explicit frmNKIPremature(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t transSno) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;
    bool cancelAsks() const override { return changed_; }

private:
    // The actual date was left: Ok off, then the amount payable offered.
    void paymentDateLeft();

    QLineEdit *txtSubscriber_, *txtBranch_, *txtCerName_;
    widgets::DateBox* txtPreMatDate_;
    widgets::RealBox* txtPreMatAmt_;
    bool changed_ = false;  // the subscriber changed by the user
};

}  // namespace kd::schemes::nsckvp
