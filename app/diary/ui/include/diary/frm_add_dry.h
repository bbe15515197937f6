#pragma once
// frmAddDry, one contact of the address book: added ("New Contact") or
// looked at and changed (the book fills its boxes). It writes only the
// book's own copy; the book saves to the contacts. Clients are shown but
// never changed here.

#include <diary/address_book.h>

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::diary {

inline constexpr const char* kNewContactCaption = "New Contact";

class frmAddDry : public QWidget {
    Q_OBJECT
public:
    explicit frmAddDry(std::shared_ptr<AddressBook> book, QWidget* parent = nullptr);
    ~frmAddDry() override;

    // The change role: the row of `e` in the boxes, nothing modified yet.
    void fill(const BookEntry& e);
    // OK: the checks, then the row into the book's copy; true when the form
    // may close (saved, or nothing to save).
    bool ok();

    std::int32_t iIndvSno = 0;
    bool bModified = false;

    QLineEdit* txtIndvName = nullptr;
    QLineEdit* txtIndvPostNm = nullptr;
    QLineEdit* txtIndvAdd[4] = {nullptr, nullptr, nullptr, nullptr};
    QLineEdit* txtIndvPhnO = nullptr;
    QLineEdit* txtIndvPhnR = nullptr;
    QLineEdit* txtMobile = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtRef = nullptr;
    widgets::QDBCombo* QDBCategory = nullptr;
    widgets::DateBox* DTDOB = nullptr;
    widgets::DateBox* DTDOM = nullptr;
    QLabel* lblCat = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

signals:
    // When the form goes: 0 nothing written, 1 a row written, 2 cancelled.
    void ProcessOver(int nAction);
    // A row of the copy was written.
    void ModifiedEver();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool isAddRole() const;
    void EnableAddressLines();
    void markModified();

    std::shared_ptr<AddressBook> book_;
    ui::FormFields fields_;
    int action_ = 0;
    bool closing_ = false;
};

}  // namespace kd::diary
