#pragma once
// BalanceEditDialog: the window that states an account's balance at a day
// (a forced or edited opening balance). The scheme gives the account's own
// fields and its rules (load, save); the window holds the last edit shown,
// the new date and amount, OK / Cancel ("Quit Y/N" first) and ProcessOver,
// raised whenever it closes: after a save, a confirmed Cancel or an account
// that is not found.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <ui/formdesc.h>

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QPushButton;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::ui {

class Binder;

// The question an earlier date than the last edit's asks first.
inline constexpr const char* kBalanceEditEarlierTitle = "Are You Sure";
inline constexpr const char* kBalanceEditEarlierText = "Closing Balance exists for a later date..";
inline constexpr const char* kBalanceEditBadDate = "Invalid Date Of Balance";

// Appends the last edit's box (mhdLstEditDate, mhrLstEditAmt, read-only) and
// the new date and amount (mhdEditDate, mhrEditAmt) to a scheme's account fields.
FormDesc& withBalanceEditFields(FormDesc& desc);

class BalanceEditDialog : public QDialog {
    Q_OBJECT
public:
    // `desc` ends with withBalanceEditFields.
    BalanceEditDialog(QWidget* parent, const std::string& objectName, const std::string& caption,
                      const FormDesc& desc);
    ~BalanceEditDialog() override;

    // Loads account `id` and shows the window (not modal); an account load()
    // refuses closes the window at once.
    void Menu(std::int32_t id);

signals:
    void ProcessOver();

protected:
    // Fills the fields of account `id`; false after saying why (the window closes).
    virtual bool load(std::int32_t id) = 0;
    // OK: checks, asks and saves the new balance; true when saved (the window
    // closes), false after its message (the window stays, nothing written).
    virtual bool save(std::int32_t id, std::optional<dao::Date> date, dao::Currency amount) = 0;

    void reject() override;

    // The last edit shown; none: an empty date and 0.
    void showLastEdit(std::optional<dao::Date> date, dao::Currency amount);
    // A message box with OK and the window's caption.
    void plain(const std::string& text) const;
    // The earlier-date question; true for Yes.
    bool askEarlier() const;
    void focusDate();
    void focusAmount();
    FormFields& fields() { return fields_; }
    Binder& binder() { return *binder_; }

private:
    void cmdOk();

    std::int32_t id_ = 0;
    std::string caption_;
    FormFields fields_;
    Binder* binder_ = nullptr;
    widgets::DateBox *mhdLstEditDate_, *mhdEditDate_;
    widgets::RealBox *mhrLstEditAmt_, *mhrEditAmt_;
    QPushButton *cmdOk_, *cmdCancel_;
};

}  // namespace kd::ui
