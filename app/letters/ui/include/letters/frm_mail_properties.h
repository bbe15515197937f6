#pragma once
// The address book's properties: one person's stored address, changed
// (by the person's serial) after "&Edit".

#include <letters/mail_contacts.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::letters {

class frmMailProperties : public QDialog {
    Q_OBJECT
public:
    frmMailProperties(MailContactKind kind, const MailContact& person, QWidget* parent = nullptr);

    void edit();   // "&Edit"
    void okay();   // "&Ok": stores an edited address, then closes

    MailContact person;  // as stored after "&Ok"

    QLineEdit* txtProName = nullptr;
    QLabel* lblEmail = nullptr;
    QLineEdit* txtProEmail = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    MailContactKind kind_;
};

// The checks an address passes before it is stored for `kind`: a message
// and false when it fails one.
bool mailAddressStorable(const std::string& address, MailContactKind kind);
// Stores `address` for `who`; when it cannot (the person gone, the write
// refused) the user is told why and it is false.
bool storeMailAddressTelling(MailContactKind kind, const MailContact& who, const std::string& address);

}  // namespace kd::letters
