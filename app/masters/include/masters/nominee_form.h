#pragma once
// frmNominee: the nominees of one account of RD, PPF, TD, MIS, SCSS or SB.
// Opened by an account form (Menu) it hands the rows over in gNomineeList on
// OK; opened from the main menu (Menu1) it lists the scheme's accounts and
// stores the chosen account's nominees itself on OK.

// moc cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include <masters/nominee_list.h>

#include <dao/value.h>
#endif

#include <ui/formdesc.h>

#include <QDialog>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace kd::ui {
class EntryGrid;
}

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}

namespace kd::masters {

class frmNominee : public QDialog {
    Q_OBJECT
public:
    explicit frmNominee(QWidget* parent = nullptr);
    ~frmNominee() override;

    void Menu(std::uint8_t niSchm, std::int32_t niIndvSno, std::int32_t niSchmIdno, dao::Date vdtAcStartDate);
    void Menu1(std::uint8_t niScheme);

    // Every row carries a name and no birth date after today, and the current
    // row a nomination date not before the account's date and an address;
    // else the first failure's message.
    bool ValidateData();
    void ofrmNomiGurd_ProcessOver(std::string& Name1, std::uint8_t& Relation1, std::string& Add11,
                                  std::string& Add21, std::string& Add31, std::string& Add41, std::uint8_t& Title1,
                                  dao::Variant& varId);

    // One nominee row of the working copy.
    struct GridRow {
        std::int32_t sno = 0;
        std::string name;
        std::int32_t relation = 0;
        std::optional<dao::Date> dob;
        std::string share;
        std::optional<dao::Date> from;
        std::optional<dao::Date> upto;  // none: active
        std::string add[4];
        std::string gName;
        std::uint8_t gRelation = 0;
        std::string gAdd[4];
        std::uint8_t gTitle = 0;
        bool isNew = false;
    };
    const std::vector<GridRow>& gridRows() const { return rows_; }
    bool inAccountMode() const { return accountMode_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void buildHead(QVBoxLayout* top);
    void buildGrids(QVBoxLayout* top);
    void buildNomineePanel(QVBoxLayout* top);
    void buildButtons(QVBoxLayout* top);
    void connectControls();
    void bindCombos();
    void start();
    void fillAccountList();
    // The shown grid's columns widened to its rows in view, the form with them.
    void fitGrids();
    void zoom(std::int32_t schmIdno);
    void backToList();
    void loadGrid();
    static GridRow gridRowOf(const data::NomineeRec& n);
    void showRows();
    void rowSelected();
    void addClicked();
    void updateClicked();
    // Each date box of the panel blank or a date; else "Invalid Date" on it.
    bool panelDatesValid();
    void deleteClicked();
    void guardianClicked();
    void activateToggled(bool on);
    void okClicked();
    void cancelClicked();
    int activeCount() const;
    bool statusAllowsAdd();
    std::vector<NomineeRec> handOver(bool storing) const;
    void storeNominees();
    void panelToRow(GridRow& r) const;
    void clearGuardian();

    ui::EntryGrid* GrdNomiDtl_;
    QTableWidget* GrdNomiZoomed_;
    widgets::QDBCombo* qdbSubscriber_;
    widgets::QDBCombo* qdbRelation_;
    QGroupBox* FraNomiDtl_;
    ui::FormFields fields_;  // the current row's boxes
    QLineEdit* txtNomi_;
    widgets::DateBox* MhdBirthDate_;
    widgets::RealBox* txtShare_;
    widgets::DateBox* MhdNomiFrom_;
    widgets::DateBox* MhdNomiUpto_;
    QLineEdit* txtAdd_[4];
    QLineEdit* txtAccountNo_;
    QLineEdit* txtAcDate_;
    QCheckBox* chkActivate_;
    QPushButton *cmdAdd_, *cmdUpdate_, *cmdDelete_, *cmdGuardian_, *cmdOk_, *cmdCancel_, *cmdClose_, *cmdZoom_;

    std::uint8_t scheme_ = 0;
    bool fromMenu_ = false;
    bool accountMode_ = false;
    std::int32_t schmIdno_ = 0;
    std::int32_t holder_ = 0;
    dao::Date openerDate_;
    std::int32_t subscriberFilter_ = -1;
    // The form's size in list mode, kept while an account is open.
    std::optional<QSize> listSize_;
    std::string holderAdd_[4];
    bool changed_ = false;
    bool adding_ = false;
    bool loading_ = false;
    bool fitted_ = false;  // shown once: the grids' heights are set
    std::string gName_, gAdd_[4];
    std::uint8_t gRelation_ = 0, gTitle_ = 0;
    std::vector<GridRow> rows_;
    std::vector<std::int32_t> listedIds_;  // the accounts list's ids, row by row
    std::vector<std::int32_t> deleted_;
};

}  // namespace kd::masters
