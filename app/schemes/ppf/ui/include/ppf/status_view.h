#pragma once
// The status of one PPF account: its header and loan details, its financial
// years one at a time, and its transactions (dishonoured ones never),
// narrowed by kind and to those after the last forced closing balance. Zoom
// opens the transaction's modification form; Delete removes the account.

#include <ui/browseview.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <dao/value.h>
#include <ppf/records.h>
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::ppf {

// What the list's conditions are worked out from at each showing of the account.
struct PPFStatusState {
    std::int32_t ppfId = 0;
    // In group mode an account of another agency of the group: nothing of it is shown or changed.
    bool otherAgency = false;
    dao::Date passDate;
    // Null: no year rows, so nothing is hidden as before a forced balance.
    dao::Variant forcedBoundary = dao::Null;
    // Set once a running latest year is seen: its interest credits are left
    // out of All and Interest. Null: not set.
    dao::Variant openYearStart = dao::Null;
    // The window's refill after the modification form is over.
    std::function<void()> refill;
};

// The transactions' list: All, Withdrawal, Deposit, Interest and Loan as
// push buttons, "After Forced Bal." as a check box.
ui::BrowseDesc ppfStatusViewDesc(std::shared_ptr<PPFStatusState> state);

class frmVPPFAccountStautus : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmVPPFAccountStautus(QWidget* parent = nullptr);

    // Shows account `ppfId` in a new window and returns it.
    static frmVPPFAccountStautus* Menu(std::int32_t ppfId);

    // Reads the account, its years and its transactions again.
    void ShowAccount();
    std::int32_t account() const { return state_->ppfId; }

    // The year rows.
    const std::vector<PPFYear>& years() const { return years_; }
    void FirstYear();
    void PreviousYear();
    void NextYear();
    void LastYear();

    // Asks, then removes the account with every row it has.
    void DeleteAccount();

    // A box of the header by its name ("txtAcBal" ...); null when none.
    QLineEdit* box(const char* name) const;

private:
    frmVPPFAccountStautus(std::shared_ptr<PPFStatusState> state, QWidget* parent);
    QWidget* buildHeader();
    void showYear();
    // The year `to` on display (clamped to one step past either end): the
    // button `back` comes on; `onward` goes off past the end, or at it when `toEnd`.
    void goToYear(int to, QPushButton* onward, QPushButton* back, bool toEnd);
    void afterForcedClicked();

    std::shared_ptr<PPFStatusState> state_;
    ui::FormFields header_;
    ui::Binder* binder_ = nullptr;  // the header's boxes of the account's and the year's own columns
    dao::RowValues accountRow_;     // the account last found
    std::vector<PPFYear> years_;
    int cursor_ = -1;
    dao::Date latestYear_;
    QLabel* yearHeading_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* delete_ = nullptr;
    QCheckBox* afterForced_ = nullptr;
};

// The launcher of the form table: Menu with the account's PPF_Idno.
void openPPFStatusView(const shell::FormCall& call);

}  // namespace kd::schemes::ppf
