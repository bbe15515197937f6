#pragma once
// The composer's address book: the people with an address, searched by
// name, chosen into the To, Cc or Bcc list it serves, with the new-entry
// and properties dialogs over it. Its lists live in the composer.

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace kd::letters {

class frmRptCompose;

class frmMailAddressBook : public QDialog {
    Q_OBJECT
public:
    // `mode`: 1 To, 2 Cc, 3 Bcc.
    frmMailAddressBook(frmRptCompose& composer, std::uint8_t mode, QWidget* parent = nullptr);

    void search(const QString& text);
    void addSelected();      // "->"
    void removeSelected();   // "<<--"
    void okay();             // "Ok": the served list into the composer's box
    void openNew();          // "&New..."
    void openProperties();   // "P&roperties" for the selected name, else the selected address
    void openRecipientProperties();  // the recipients menu's: the selected address's owner
    void sendToSelected();   // "Send Mail" to the selected address of the served list

    QLineEdit* txtname = nullptr;
    QListWidget* LstName = nullptr;
    QListWidget* lists[3] = {nullptr, nullptr, nullptr};  // lstEMailTo, lstEmailCc, lstEMailBcc
    QPushButton* addButtons[3] = {nullptr, nullptr, nullptr};
    QPushButton* removeButtons[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdProperties = nullptr;
    QPushButton* cmdSendMail = nullptr;
    QPushButton* cmdOkFr = nullptr;
    QPushButton* cmdCancelFr = nullptr;
    // The right-click menus of the names (Properties, New, the served list's
    // "->") and of the served recipient list (Remove, Properties, Send Mail).
    QMenu* RightClickBoxName = nullptr;
    QMenu* RightClickBox = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPropertiesOf(std::int32_t serial);
    void refill();
    int served() const { return mode_ - 1; }

    frmRptCompose& composer_;
    std::uint8_t mode_;
    int prevSearchLen_ = 0;
};

}  // namespace kd::letters
