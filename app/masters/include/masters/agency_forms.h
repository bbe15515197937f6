#pragma once
// The agency form, the agency-group dialog and the agent master form.

#include <masters/agency_record.h>
#include <masters/agent_master.h>

#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <dao/dao.h>

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <shell/agency_state.h>

#include <map>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::masters {

class frmBranchN;

// The agent's authority for one scheme. Works on the AgentMaster row of an
// agency, or, while the agency form adds an agency that has no number yet,
// on details held for it until the agency is stored.
class frmAgentMaster : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmAgentMaster(QWidget* parent = nullptr);
    ~frmAgentMaster() override;

    // The agency whose row is kept, or the held details of an agency being added.
    void setTarget(std::int16_t agntSno, std::map<int, AgentSchemeValues>* held = nullptr);
    // Shows the form for scheme mode `iGPackageCode`; when no agency group is
    // known yet it says so and reports back at once.
    void Menu(int iGCalledFrom, int iGPackageCode, int vbModalNonModal);
    bool ValidateData();

    // The scheme mode shown.
    int mode() const { return scheme_; }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override { return ValidateData(); }
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    bool canDelete(std::int32_t) override { return false; }
    void shown() override;
    void closeEvent(QCloseEvent* e) override;

private:
    AgentSchemeValues collect() const;
    // The values of the form's row (the shown scheme's columns).
    AgentSchemeValues fromForm(dao::RowValues row) const;
    void agentSinceLeft();
    void openBranch(bool add);
    widgets::DateBox* sinceBox() const;
    widgets::QDBCombo* branchBox() const;

    int calledFrom_ = 0;
    int scheme_ = 2;
    std::int16_t agntSno_ = 0;
    std::map<int, AgentSchemeValues>* held_ = nullptr;
    dao::Recordset branches_;  // the branch list read again after a branch is saved
    QPointer<frmBranchN> branchForm_;
    ui::FormFields fields_;
};

// A new agency group: its row, its data files and its next-number rows.
// A modal dialog: Accepted once the group is made (its number in
// glNewMastCode), Rejected when given up.
class frmAgntAgrp : public ui::EntryDialog {
    Q_OBJECT
public:
    explicit frmAgntAgrp(QWidget* parent = nullptr);
    ~frmAgntAgrp() override;

    void cmdOk();
    void cmdCancel();
    void cmdPassword();
    bool changed() const;
    void done(int result) override;

private:
    class GroupEntry;
    GroupEntry* entry_;
};

// The agency's own details: created at start-up or from the menu (add mode,
// when gsAgntNo is "00") or changed for the open agency gnSelAgntSno. One
// entry per opening; it closes after OK.
class frmAgency : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmAgency(QWidget* parent = nullptr);
    ~frmAgency() override;

    bool ValidateEntry();
    void cmdPassword();
    void chooseLogo(const QString& path);
    const AgencyRecord& record() const { return rec_; }
    const std::map<int, AgentSchemeValues>& heldAgentDetails() const { return held_; }

signals:
    void MdfyAgntInfo();

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override { return ValidateEntry(); }
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    bool canDelete(std::int32_t code) override;
    bool deleteEntry(std::int32_t code) override;
    void shown() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void agencyStor();
    void bindControls();
    void showLogo();
    void addAgencyButtons(QVBoxLayout* top);
    void connectAgencyControls();
    void groupChosen();
    void copyGroupAddress(std::int16_t group);
    void showSchemeButtons();
    void addressCtrls();
    void openAgentMaster(int packageCode);
    void setChanged();
    void setFilePaths();
    void putBackAgencyInHand();
    // `message` told, when there is one, with `box` brought up on its page to be mended.
    bool refusedAt(QLineEdit* box, const std::string& message);

    AgencyRecord rec_;
    std::string nameAtOpen_;  // the open agency's name as the form read it
    // The agency in hand when a new agency was started (add mode only).
    std::optional<kd::AgencyInHand> before_;
    std::string entityWordBefore_;
    bool added_ = false;
    std::map<int, AgentSchemeValues> held_;
    dao::Recordset agents_;  // the group list read again after a group is made
    QPointer<frmAgentMaster> agentMaster_;
    ui::FormFields fields_;

    // The controls the form's own code works on (made from its description).
    widgets::QDBCombo* txtAgntAgrp_;
    QLineEdit* txtAgntName_;
    QLabel* imgCompLogo_;
    QTabWidget* SSTab1_;
    QLineEdit* txtAgntAdd_[4];
    QLineEdit *txtAgntPinCd_, *txtAgntPhnR_, *txtAgntMobil_;
    QCheckBox* chkAgntAsk2_;
    widgets::DateBox* txtFinYearB_;
    widgets::DateBox* txtAgntDOB_;
    QPushButton *cmdPassword_, *cmdLogo_, *cmdHindi_;
};

}  // namespace kd::masters
