#pragma once
// frmNKIConvert, "Convert Certificate Type": the agency's purchases (one
// subscriber's once chosen), then one purchase converted to another holding
// type. A joint type or a minor's opens the holder dialog, whose answer on
// OK the conversion waits for; the conversion is written in one transaction.

#include <ui/accountwindow.h>

#ifndef Q_MOC_RUN
#include <nsckvp/purchase.h>
#endif

#include <QPointer>

#include <cstdint>
#include <optional>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::schemes::nsckvp {

class frmNKIJoint;

class frmNKIConvert : public ui::AccountWindow {
    Q_OBJECT
public:
    explicit frmNKIConvert(QWidget* parent = nullptr);
    ~frmNKIConvert() override;

    // What the holder dialog handed back for the purchase shown; none until it did.
    const std::optional<HolderEntry>& holder() const { return holder_; }
    // The holder dialog now open for this window, if any.
    frmNKIJoint* holderDialog() const { return jointHolder_; }

protected:
    bool accountShowable(std::int32_t transSno) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool cancelAsks() const override { return changed_; }
    bool cancelReturnsToList() const override { return true; }
    void closed() override;

private:
    std::int32_t chosenType() const;
    std::int32_t subscriber() const;
    dao::Date subscriberDob() const;
    void typeLeft();
    void takeHolder(const HolderEntry& h);
    void letDialogGo();

    QLineEdit *txtBrName_, *txtCerName_, *txtCerType_;
    widgets::QDBCombo* QDBCerType_;
    widgets::DateBox* mhdCDate_;
    QPointer<frmNKIJoint> jointHolder_;
    std::optional<HolderEntry> holder_;
    std::int32_t holderFor_ = -1;     // the type holder_ was given for
    std::int32_t typeLeftLast_ = -1;  // the type the combo was last left with
    bool changed_ = false;
};

}  // namespace kd::schemes::nsckvp
