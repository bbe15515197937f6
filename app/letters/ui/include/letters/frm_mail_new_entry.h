#pragma once
// The address book's new entry: an address for a person who has none, for
// this message only or stored in the contacts (by the person's serial).

#include <letters/mail_contacts.h>

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kd::letters {

class frmMailNewEntry : public QDialog {
    Q_OBJECT
public:
    frmMailNewEntry(MailContactKind kind, QWidget* parent = nullptr);

    // "&Ok": checks, stores when asked, and accepts.
    void okay();

    // After acceptance: the address and, when stored, its owner.
    std::string address;
    std::optional<MailContact> stored;

    QComboBox* cmbSubscriber = nullptr;
    QLineEdit* txtEmail = nullptr;
    QRadioButton* optMessageOnly = nullptr;
    QRadioButton* optContacts = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    MailContactKind kind_;
    std::vector<MailContact> people_;
};

}  // namespace kd::letters
