#pragma once
// frmNKINomiModification: the nominees of one NSC/KVP purchase. Opened from
// the main menu it lists the purchases, zooms into one and stores that
// purchase's nominees itself on OK; opened by the purchase form (Menu) it
// shows the purchase's nominees and hands the rows to that form on OK
// (NomineesTaken). Nothing is stored before OK: Cancel leaves the table as it was.

// moc cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include <nsckvp/purchase.h>

#include <dao/value.h>
#endif

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kd::ui {
class EntryGrid;
}
namespace kd::widgets {
class DateBox;
class QDBCombo;
}

namespace kd::schemes::nsckvp {

class frmNKINomiModification : public QWidget {
    Q_OBJECT
public:
    explicit frmNKINomiModification(QWidget* parent = nullptr);
    ~frmNKINomiModification() override;

    // Purchase mode: the nominees of the purchase being entered (iTran 0 for one not stored yet).
    // `purchaseDate` is the purchase's own date, used by the nomination-date check.
    // `current`, when given, is what this opener received from an earlier OK for this purchase and is
    // shown instead of the stored rows.
    void Menu(std::int32_t iTran, std::int32_t iIndvId, std::int16_t ijtcername, const std::string& sRegNo,
              dao::Date purchaseDate, const std::optional<std::vector<NomineeEntry>>& current = std::nullopt);

    // The rows being edited, in grid order.
    const std::vector<NomineeEntry>& rows() const { return rows_; }

signals:
    // Purchase mode, OK: the rows, for the opener's save (never a global buffer);
    // empty when every nominee was deleted, which the save takes as "remove them all".
    void NomineesTaken(const std::vector<kd::schemes::nsckvp::NomineeEntry>& rows);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // One line of the purchase list.
    struct PurchaseLine {
        std::int32_t transSno = 0;
        std::int32_t indvSno = 0;
        std::int16_t type = 0;
        std::string regNo;
        dao::Date date;
    };

    void build();
    void buildHead(QVBoxLayout* top);
    QWidget* buildNomineePage();
    void connectControls();
    void bindCombos();
    void listPurchases();
    void zoom();
    void showNominees(std::optional<std::vector<NomineeEntry>> current);
    void showPurchaseList();
    void showRows(int current);
    int selectedRow() const;
    void rowSelected();
    void clearDetail();
    void addClicked();
    void updateClicked();
    void deleteClicked();
    void guardianClicked();
    void activateToggled(bool on);
    void okClicked();
    void cancelClicked();
    void closeForm();
    void clearGuardian();

    ui::EntryGrid* GrdNomiDtl_;
    ui::EntryGrid* GrdNomiZoomed_;
    QStackedWidget* pages_;
    widgets::QDBCombo* qdbSubscriber_;
    QComboBox* ComboFilter_;
    QPushButton* cmdFilter_;
    QLineEdit* txtCerName_;
    QLineEdit* txtRegNo_;
    QGroupBox* FraNomiDtl_;
    ui::FormFields fields_;
    QLineEdit* txtNomi_;
    widgets::QDBCombo* qdbRelation_;
    widgets::DateBox* MhdBirthDate_;
    widgets::DateBox* MhdNomiFrom_;
    widgets::DateBox* MhdNomiUpto_;
    QLineEdit* txtAdd_[4];
    QCheckBox* chkActivate_;
    QPushButton *cmdAdd_, *cmdUpdate_, *cmdDelete_, *cmdGuardian_, *cmdOk_, *cmdCancel_, *cmdClose_, *cmdZoom_;

    std::int32_t transSno_ = 0;
    std::int16_t cerKind_ = 0;
    std::string regNo_;
    std::int32_t indvId_ = 0;        // the purchase's own subscriber
    dao::Date purchaseDate_;
    std::int32_t subscriberFilter_ = -1;
    bool openedByMenu_ = false;
    bool changed_ = false;
    bool adding_ = false;
    bool loading_ = false;
    bool hadNominees_ = false;  // rows were shown when the nominee view opened: OK may remove them all
    std::string subscriberAdd_[4];
    std::string gName_, gAdd_[4];
    std::uint8_t gRelation_ = 0, gTitle_ = 0;
    std::vector<PurchaseLine> purchases_;
    std::vector<NomineeEntry> rows_;
};

}  // namespace kd::schemes::nsckvp
