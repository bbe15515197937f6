#pragma once
// frmMISMat ("MIS Maturity"): closes a running MIS account at maturity,
// before it or on the holder's death, offering what the closing rules pay
// for the date typed (the deposit part, the bonus, the interest not yet
// drawn), the amount paid being open to correction; and takes a closing
// back. Opened from the menu on the agency's accounts, or by Menu on one
// account from the maturity view.

#include <mis/account_window.h>

#include <ui/closing_entry.h>

#include <optional>

class QLineEdit;

namespace kd::widgets {
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::mis {

class frmMISMat : public MISAccountWindow {
    Q_OBJECT
public:
    explicit frmMISMat(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t misId) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // Offers the amounts for the closing date and the death tick; nothing
    // when the account is not running or the date is not a date. False when
    // the date is refused or the account could not be read (told either way:
    // the amounts on show stay).
    bool offerAmounts();
    // Asks, No by default, before paying `amount` above the `most` any
    // closing of the account pays; true on Yes.
    static bool paidAboveMostConfirmed(dao::Currency amount, dao::Currency most);

    QLineEdit* txtBranch_;
    widgets::RealBox *mhrMatAmt_, *MhrIntBal_, *mhrBonus_;
    // The closing date, the death tick and the amounts typed or offered.
    std::optional<ui::ClosingEntry> closing_;
};

}  // namespace kd::schemes::mis
