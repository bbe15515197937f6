#pragma once
// frmNKIJoint: the further holders of a joint purchase of certificates, or
// the guardian of a minor's. It shows what the opener took from it before,
// else the purchase's stored row, else a proposal at the subscriber's
// address, and hands the persons back on OK only, checked. It writes
// nothing: the purchase's save stores what the opener kept.
//
// Modeless: Menu returns at once. The opener owns the dialog; `finished`
// tells it the dialog has closed, however it was closed.

// moc cannot read the C++20 library headers this pulls in; it needs only the names.
#ifndef Q_MOC_RUN
#include <nsckvp/purchase.h>
#endif

#include <ui/formdesc.h>

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class QDBCombo;
}
namespace kd::ui {
class Binder;
}

namespace kd::schemes::nsckvp {

class frmNKIJoint : public QDialog {
    Q_OBJECT
public:
    explicit frmNKIJoint(QWidget* parent = nullptr);
    ~frmNKIJoint() override;

    std::int32_t iIndv = 0;  // the subscriber, set before Menu (0: none)

    // Minor's purchase: caption " NSC/KVP Guardian Information" and only the first person's inputs in view.
    void setGuardianMode();

    // Fills the inputs and shows the dialog modeless; returns at once.
    // `taken`: what this opener received from an earlier OK of the dialog for
    // the purchase being entered, shown as it stands; otherwise the stored
    // NscKvpAccount row of iTransNo when there is one; otherwise empty names,
    // relation 2 and both persons' addresses proposed from the subscriber's
    // INDIVIDUAL row (for a new purchase).
    void Menu(std::int32_t iTransNo, const std::optional<HolderEntry>& taken);

    // The first person has a name, a relation and a first address line;
    // otherwise says which is missing.
    bool ValidateData();

    bool changed() const;

    QGroupBox* frame(int index) const { return frames_[index]; }
    QLineEdit* txtName(int index) const;
    widgets::QDBCombo* qdbRelation(int index) const;
    QLineEdit* txtPAdd(int line, int index) const;
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }

    // Closing by any way lets go of the shared last-focused control.
    void done(int result) override;

signals:
    // Raised on OK only, after ValidateData passed, with the inputs' values (relation -1 when none chosen).
    void ProcessOver(const kd::schemes::nsckvp::HolderEntry& holders);

private:
    void showPersons(const HolderEntry& h);
    HolderEntry readPersons() const;
    void okClicked();
    void cancelClicked();

    std::array<QGroupBox*, 2> frames_{};
    std::array<ui::FormFields, 2> fields_;
    ui::Binder* binder_ = nullptr;
    QPushButton *cmdOk_ = nullptr, *cmdCancel_ = nullptr, *cmdDelete_ = nullptr;
};

}  // namespace kd::schemes::nsckvp
