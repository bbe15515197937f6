#pragma once
// The RD deposit window: the accounts to pick from, the picked account's
// figures and dues, and the instalment taken (or the one zoomed into,
// changed or removed). Every instalment is written through clsRDDeposit,
// in one write transaction with the advance-cheque link it pays.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <kd/data/rules_codes.h>
#include <masters/account_parts.h>
#include <ui/accountwindow.h>

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class QPushButton;

namespace kd::widgets {
class DateBox;
class IntBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

class clsRDDeposit;
struct RDDepositArgs;
struct RDMonthFigures;
struct RDTransaction;
class frmRDDeftOptn;

class frmRDMlyDeposit : public ui::SchemeAccountWindowOf<data::rules::SchemeCode::RD> {
    Q_OBJECT
public:
    explicit frmRDMlyDeposit(QWidget* parent = nullptr);
    ~frmRDMlyDeposit() override;

    // Zoom: one stored deposit of one account, to be looked at, changed or removed.
    void Menu(std::int32_t tranId, std::int32_t rdId);
    // The list narrowed to one account number.
    void PopUp(const std::string& acntNo);

    // The account list's rows (the grid), and picking one as a double click does.
    int accountRows() const;
    bool accountShown() const { return inDetail(); }
    std::int32_t rowAccountId(int row) const;

signals:
    // With ProcessOver, as the window closes: the standing instructions' caller.
    void CalledBySIS();

protected:
    bool accountShowable(std::int32_t id) override;
    void showAccount() override;
    // Deposit and Delete.
    bool okAccount() override;
    bool deleteAccount() override;
    void closed() override;

private:
    void takeControls();
    void connectEvents();
    void relist();
    void offerAdvanceCheque(dao::Date due);
    void loadAccount();
    void showStoredDeposit(const RDTransaction& t, dao::Currency deno, bool changeable);
    void clearAmounts();
    // The advance cheque's receipt date and note, with the deposit it offers.
    void showChequeOffer(bool shown);
    bool validateDepoDate();
    int mnthsUptoMaturity() const;
    void calcDepoAmts();
    void showMonthFigures(const std::string& when, const RDMonthFigures& f);
    void monthsChanged();
    void monthsLeft();
    void positionPosting();
    RDDepositArgs typedDeposit(long months, dao::Date depoDate) const;
    bool depositAllowed(long months, dao::Date* depoDate);
    void wdrlRepay();
    void editDueDate();
    void viewMonthDeposits();
    void back();

    std::int32_t depositMode() const;

    // Form state.
    std::int32_t lRDIdNo_ = 0;
    std::int32_t lTranIdNo_ = 0;
    bool bZoomed_ = false;
    std::string sPopUpAcntNo_;
    bool bAcntReady_ = false;
    std::uint8_t iDeftOptn_ = 0;
    std::uint8_t bDeftOptnOk_ = 0;
    std::int16_t status_ = 0;
    bool chequeShown_ = false;  // the deposit offered is an advance cheque's
    // Made anew and positioned on the account and deposit at every load.
    std::shared_ptr<clsRDDeposit> oRDDeposit_;
    QPointer<frmRDDeftOptn> oFrmRDDeftOptn_;
    masters::DepositInstrument instrument_;  // the mode, its instrument and bank
    masters::DepositInstrument::Controls pay_;

    // The detail's controls, as its descriptions made them.
    widgets::DateBox *MhDMatDate_, *MhDDueDate_, *mhdLstDepoDate_, *MhDDepDate_;
    widgets::RealBox *MhRAmt_, *MhRMatAmt_;
    widgets::IntBox* MhRmnths_;
    widgets::RealBox *mhrDepAmount_, *MhrPnlt_, *MhRRebate_, *MhRTotAmt_;
    widgets::RealBox *mhrDueColl_, *MhRWdlIntDueAmt_;
    widgets::DateBox *MhDWdlIntDueDate_, *MhdChqRec_;
    QPushButton *cmdWdrlRepay_, *cmdBack_, *cmdCancel_, *cmdDetails_;
};

// The window's opening by name: a new window on the account list; "Menu"
// (Tran_IdNo, RD_IdNo) zooms into a deposit; "PopUp" (account number).
void openRDDepositWindow(const shell::FormCall& call);

}  // namespace kd::schemes::rd
