#pragma once
// The appointment form: adds, alters and deletes one appointment of a
// client, and returns to the appointment view that opened it.

#include <diary/appointment.h>
#include <diary/mod_lic_view.h>

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::diary {

class frmAppoint : public QWidget {
    Q_OBJECT
public:
    explicit frmAppoint(QWidget* parent = nullptr);

    // The view's keys and what it handed over, read once at load.
    void setViewContext(std::int16_t key1, std::int16_t key2, const ApptHandOver& handOver);

    // A free choice of the client (client 1), closing after one save when asked.
    void Menu(bool ibAllowAddition);
    void Addn(std::int32_t inClntSno, bool ibOnceOnly, bool ibAllowAddition);
    void Altr(std::int32_t inClntSno, bool ibOnceOnly, bool ibAllowAddition);

    // Writes the entry; true when stored (a refusal has been said).
    bool apptRepl();
    void apptStor();
    void viewFrmAppointUnLoad();

    // The client master on a new client (add) or on the chosen one; a
    // client saved there becomes the appointment's client.
    void OpenClientForm(bool add);

    int mode() const { return mode_; }
    std::int32_t clientNumber() const { return clntSno_; }
    bool modified() const { return modified_; }

    // Save, Delete and Cancel as the buttons run them.
    void Save();
    void Delete();
    void Cancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void showClient();
    void newEntryDefaults();
    void apptStoreEdit(const Appointment& a);
    void setCaption();
    void setModified() { if (!loading_) modified_ = true; }

    ui::FormFields fields_;
    std::int32_t clntSno_ = 0;
    int mode_ = 1;
    bool onceOnly_ = true;
    bool allowAddition_ = true;
    bool modified_ = false;
    bool loading_ = false;
    bool closing_ = false;
    std::optional<ApptKey> loaded_;
    std::int16_t key1_ = 0, key2_ = 0;
    ApptHandOver handOver_;

    widgets::DateBox* txtCurrDate_ = nullptr;
    widgets::DateBox* txtApptDate_ = nullptr;
    QLineEdit* txtApptTime_ = nullptr;
    widgets::QDBCombo* txtClntName_ = nullptr;
    QPlainTextEdit* txtApptPad_ = nullptr;
    QLabel* lblEntryAddition_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
};

}  // namespace kd::diary
