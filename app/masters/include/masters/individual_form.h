#pragma once
// The client master form and the search of clients by name. The form reads
// and writes one client through clsIndvData / clsIndvUpdt; its questions
// ("Change Address", "Post Changes…", the delete confirmation, "Delete Group
// of …") are all asked before the one transaction that writes.

#include <masters/individual.h>
#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::ui {
class OptionGroup;
}

namespace kd::masters {

class frmIndividual : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmIndividual(QWidget* parent = nullptr);
    ~frmIndividual() override;

    // Navigation use, starting on a new client.
    void Menu(bool ibAllowAddition) { Addn(false, ibAllowAddition); }
    void Addn(bool ibOnceOnly, bool ibAllowAddition);
    void Altr(std::int32_t inIndvSno, bool ibOnceOnly, bool ibAllowAddition);

    // The record as last read or stored.
    const clsIndvData& record() const { return rec_; }
    // The codes the form holds for the husband and the group.
    std::int32_t husbandSerial() const { return hsno_; }
    std::int32_t familySerial() const { return fsno_; }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool canDelete(std::int32_t code) override;
    bool deleteEntry(std::int32_t code) override;
    void shown() override;
    bool select() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct IndfControlPick;
    void buildControls();
    void takeNameAndAddress(const IndfControlPick& pick);
    void takeDatesAndCategories(const IndfControlPick& pick);
    void takeWorkAndBank(const IndfControlPick& pick);
    void bindControls();
    void connectRules();
    void open(std::int32_t sno, bool add, bool onceOnly, bool allowAddition);

    // Checks and rules of the fields.
    bool vldName();
    bool validateBeforeSave();
    bool vldDatesNotAhead();
    void collectControls();
    void setControlStates();
    void enableLines(QLineEdit* const lines[4]);
    void clearLinesBelowEmpty(QLineEdit* const lines[4]);
    void applySexChoice();
    void titleRule();
    void occupationRule();
    void categoryLeft(int k);
    void husbandLeft();
    void familyLeft();
    void copyFamilyAddress();
    void familyRequest(bool add);
    void husbandRequest(bool add, std::int32_t code);
    dao::Date husbandMarriageDate(std::int32_t husband);
    void certificateDateLeft();
    void actualDateLeft();
    void marriageDateLeft();
    void deathDateLeft();
    void aliveToggled(bool alive);
    void incomeLeft();
    void taxPayerLeft();
    void serviceDurationLeft();
    void copyAddress(bool toMailing);
    void popCalendar();
    void setChanged();

    clsIndvData rec_;
    clsIndvUpdt updt_;
    dao::Recordset husbands_, families_;
    std::int32_t hsno_ = 0;
    std::int32_t fsno_ = 0;
    bool deleteGroup_ = false;
    bool filling_ = false;

    ui::FormFields fields_;

    QTabWidget* SSTab1_ = nullptr;
    widgets::QDBCombo *txtIndvTtle_, *txtIndvRlgn_, *txtHusbName_, *txtFmlyName_, *txtBrthPlace_, *txtNationality_;
    widgets::QDBCombo *txtIndvCity_, *txtIndvLocat_, *qdbAgeProof_, *qdbMrgStat_, *txtOccupation_;
    widgets::QDBCombo* txtIndvCatg_[5];
    QLineEdit *txtIndvName_, *txtIndvPostNm_, *txtIndvFNam_, *txtScheduleNo_;
    QLineEdit *txtIndvAdd_[4], *txtIndvPhnO_, *txtIndvPhnR_;
    QLineEdit *txtIndvPAdd_[4], *txtIndvPPhnO_, *txtIndvPPhnR_;
    QPushButton *cmdCopyToMailing_, *cmdCopyToPermanent_, *cmdECS_;
    ui::OptionGroup* sex_;
    QRadioButton *optMale_, *optFemale_;
    widgets::DateBox *txtIndvDob_, *txtIndvDobAc_, *txtIndvDoM_, *txtIndvDoExpr_;
    QLabel* lblDoExpr_;
    QPushButton* cmdCal_;
    QCalendarWidget* calCalendar_;
    QCheckBox* chkIndvDoExpr_;
    QLineEdit *txtIndvOcc2_, *txtIndvDsgn_, *txtSourceOfIncome_, *txtIndvENam_, *txtIndvEdqu_, *txtIndvPENm_;
    QLineEdit *txtIndvIdMark_, *txtEmpAdd_;
    widgets::RealBox *txtIncomPerMonth_, *txtServDuration_;
    QLineEdit *txtIndvMobil_, *txtIndvPagNo_, *txtIndvEMail_, *txtEmail2_, *txtIndvFaxNo_;
    QCheckBox *chkIncomTax_, *chkIndvAskECS_;
    QLineEdit *txtIncomTaxNumber_, *txtPANNo_, *txtBankAcnt_, *txtBankName_, *txtBankBranch_;
};

// Registers the client master in the form table (navigation use, or one
// client) and as the dialog of a client box's once-only entry; the pickers'
// "new" and "change" requests come here.
void installIndividualOpeners();

// "Search Pattern Name": clients whose name holds a typed piece; Zoom or a
// double-click opens the line's client in the master form, and the window
// hides until that form closes.
class frmsubname : public QWidget {
    Q_OBJECT
public:
    explicit frmsubname(QWidget* parent = nullptr);
    ~frmsubname() override;

    void FillNameGrid();
    void Zoom();
    void oFrmIndividual_ProcessOver(int nAction, int lMastCode, bool bModifiedEver);
    frmIndividual* openedForm() const { return oFrmIndividual_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool fitted_ = false;
    QLineEdit* Text1_;
    QPushButton *CmdSearch_, *cmdZoom_, *cmdClose_;
    QTableWidget* GrdLedger_;
    QPointer<frmIndividual> oFrmIndividual_;
};

// The one search window of the program, shown (created at the first call).
frmsubname* showSearchPatternName();

}  // namespace kd::masters
