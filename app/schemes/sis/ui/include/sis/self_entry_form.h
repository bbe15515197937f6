#pragma once
// The SELF transaction window: a receipt from or a payment to a subscriber
// against the dues of one of his SELF relationships. Opened from the menu
// it lists the subscriber's SELF relationships to choose from; opened by
// Menu (a view's zoom) it shows one stored transaction, which can be saved
// again or deleted while it is the newest. The amount is shared over the
// open dues oldest first and may be corrected in the grid; OK writes the
// transaction, its allocations and the dues' marks in one write transaction.

#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <schemes/self_tran.h>
#endif

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QCloseEvent;

namespace kd::ui {
class EntryGrid;
}
namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::sis {

class RelationDuesGrid;

class frmSELFAcntEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmSELFAcntEntry(QWidget* parent = nullptr);

    // Shows the stored transaction `tranIdNo` of relationship `sisNo`.
    void Menu(std::int32_t sisNo, std::int32_t tranIdNo);

    // The subscriber's SELF relationships (every one's with none chosen).
    void ListRelationships();
    // Takes the relationship of the list's row `row`.
    void ChooseRelationship(int row);

    RelationDuesGrid* dues() const { return dues_; }

signals:
    void ProcessOver();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ShowRelationship();
    void FillDues();
    void shareAmount();
    void cmdOkClick();
    void cmdDeleteClick();
    std::int32_t subscriber() const;
    void setChoosing(bool choosing);

    ui::FormFields fields_;
    widgets::QDBCombo* qdbSubscriber_ = nullptr;
    ui::EntryGrid* relations_ = nullptr;
    QLabel* lblTotRelations_ = nullptr;
    QPushButton* cmdZoom_ = nullptr;
    RelationDuesGrid* dues_ = nullptr;
    widgets::DateBox* mhdTranDate_ = nullptr;
    widgets::RealBox* mhrTranAmt_ = nullptr;
    QRadioButton* optDepo_ = nullptr;
    QRadioButton* optWdrl_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    masters::DepositInstrument payment_;

    bool tranMode_ = false;
    std::int32_t sisNo_ = 0;
    std::int32_t tranIdNo_ = 0;
    std::optional<SelfRelationship> relationship_;
    std::vector<SelfRelationship> listed_;
    std::optional<dao::Date> listedUpto_;  // the date the dues were listed to
    bool loading_ = false;
    bool changed_ = false;
    bool closing_ = false;
};

// A new window in entry mode.
frmSELFAcntEntry* newSelfEntryForm();

}  // namespace kd::schemes::sis
