#pragma once
// frmNKIPurchase: one purchase of NSC, KVP or IVP certificates: the
// subscriber, what is bought and its maturity, the payment, the certificates,
// the further holders or guardian and the nominees. A window over the
// purchase core (validatePurchase, savePurchase, deletePurchase): it checks
// and writes nothing itself. Opened from the menu it goes on from purchase to
// purchase; opened by Menu on one stored purchase it reports its end
// (ProcessOver: 1 saved, 2 closed, 3 deleted) and closes.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <nsckvp/purchase.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::ui {
class EntryGrid;
}
namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::nsckvp {

class frmNKIJoint;
class frmNKINomiModification;

class frmNKIPurchase : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmNKIPurchase(QWidget* parent = nullptr);
    ~frmNKIPurchase() override;

    // From the menu: a new purchase; the edit toolbar moves over the stored ones.
    void Add();
    // On stored purchase `inTranSno` for a view; `inCalledFrom` names the view.
    void Menu(std::int32_t inTranSno, std::uint8_t inCalledFrom);

    // The checks before a save, each refusal shown; the empty-registration
    // question is asked here.
    bool ValidateData();
    // Saves the purchase as the form holds it (after ValidateData).
    bool UpdtNKIPurchase();

    // The purchase as the form holds it now.
    PurchaseEntry entry() const;
    std::uint8_t calledFrom() const { return calledFrom_; }
    // Trans_Sno of the purchase shown; 0 while a new one is entered.
    std::int32_t transSno() const;
    ui::EntryGrid* certificateGrid() const { return grid_; }
    const std::optional<HolderEntry>& holders() const { return holders_; }
    const std::optional<std::vector<NomineeEntry>>& nominees() const { return nominees_; }

    // What the joint-holder dialog hands back on OK, and the nominee form's rows.
    void takeHolders(const HolderEntry& holders);
    void takeNominees(const std::vector<NomineeEntry>& nominees);

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    void shown() override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    bool canDelete(std::int32_t code) override;
    bool deleteEntry(std::int32_t code) override;

private:
    void build();
    void connectControls();
    void changedByUser();

    // Certificate details.
    void certNameLeft();
    void certTypeLeft();
    void termLeft();
    void purchaseDateLeft();
    void maturityStep();
    void guardianCaption();
    // The type rule of the subscriber's age (completed years on the purchase
    // date); false when it changed the type, after its message.
    bool ageRuleKept();

    // Subscriber.
    void subscriberLeft();
    void subscriberReturned();

    // Payment.
    void instrumentCaptions();

    // Certificates.
    void rangeEntry();
    void deleteRow();
    void renumber();
    dao::Currency distributedAmount() const;
    void setCertificateRows(const std::vector<CertificateEntry>& rows);

    // Holders and nominees.
    void guardianClicked();
    void nomineeClicked();
    // Closes the joint-holder dialog and the nominee form opened for the
    // purchase shown, disconnected first: they hand nothing to another one.
    void letDialogsGo();

    int code(const widgets::QDBCombo* combo) const;

    ui::FormFields fields_;
    widgets::QDBCombo *qdbSubscriber_, *QDBCerName_, *QDBCerType_, *qdbNoOfYear_, *QDBDeposit_, *QDBBranch_,
        *qdbBankCode_;
    widgets::DateBox *txtPDate_, *txtMatDate_, *mhdChqDate_;
    widgets::RealBox *mhrDenominationAmt_, *txtMatAmt_;
    QLineEdit *txtIndvPostNm_, *txtRegNo_, *txtNscKvpNarration_, *txtBankName_, *txtChqNo_;
    QLabel *lblBankName_, *lblChqNo_, *lblChqdate_;
    QPushButton *cmdGaurdian_, *cmdNominee_, *cmdRangeEntry_, *cmdDeleteRow_;
    ui::EntryGrid* grid_;
    dao::Recordset termRows_;
    masters::DepositInstrument instrument_;

    bool loading_ = true;
    std::uint8_t calledFrom_ = 0;
    // The term last checked: leaving the box with it unchanged checks nothing.
    int termOnEntry_ = -1;
    // The subscriber whose nominees the form holds.
    int nomineesOf_ = -1;
    bool emptyRegNoAccepted_ = false;
    // The dialogs' values for this purchase: none until a dialog hands some.
    std::optional<HolderEntry> holders_;
    std::optional<std::vector<NomineeEntry>> nominees_;
    // The dialogs open for this purchase (modeless).
    QPointer<frmNKIJoint> jointHolder_;
    QPointer<frmNKINomiModification> nomineeForm_;
};

// For the views: a new form on stored purchase `transSno` by Menu; `over`
// runs once when it closes (nAction 1 saved, 2 closed, 3 deleted). False,
// after its message, when the purchase is no longer stored.
bool openPurchaseFromView(std::int32_t transSno, std::uint8_t calledFrom,
                          std::function<void(std::int16_t nAction, bool modifiedEver)> over);

}  // namespace kd::schemes::nsckvp
