#pragma once
// The RD deposit view: the running accounts with their filters, an account's
// regular deposits with the balance after each, and a deposit zoomed into
// the deposit window. Opened for one account's month it shows that month's
// deposits only. It reads and writes nothing else.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <ui/form_wiring.h>
#include <ui/formdesc.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;

namespace kd::widgets {
class QDBCombo;
}
namespace kd::ui {
class BrowseGrid;
class EntryGrid;
class BrowseModel;
}

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

class frmRDMlyDeposit;

class frmViewRDDeposit : public QWidget {
    Q_OBJECT
public:
    // `monthMode`: opened by MenuMonthDepo, with no account list.
    explicit frmViewRDDeposit(QWidget* parent = nullptr, bool monthMode = true);
    // The accounts view as the menu opens it.
    static frmViewRDDeposit* accountsView(QWidget* parent = nullptr);

    // One account's deposits of the calendar month of `monthDate`.
    void MenuMonthDepo(std::int32_t rdId, dao::Date monthDate);

    // The accounts read so far (the list reads a page at a time).
    int accountRows() const;
    ui::BrowseModel* accountList() const { return accounts_; }
    int depositRows() const;
    // Zoom on the given row of the grid shown.
    void zoomRow(int row);
    // The deposit window opened from here (null when none is open).
    frmRDMlyDeposit* depositWindow() const { return oFrmRDDeposit_; }

private:
    void buildUi();
    void showAccountList(bool accounts);
    void loadAccounts();
    void loadDeposits();
    void zoom();
    void sortBy(bool descending);

    bool bMonthMode_;
    std::int32_t lRDIdNo_ = 0;
    dao::Date dMonthDate_;
    ui::LeftFilters left_;  // each filter's value the list last took
    ui::FormFields filters_;
    QPointer<frmRDMlyDeposit> oFrmRDDeposit_;

    QLineEdit *txtAcntNo_, *txtScheduleNo_;
    widgets::QDBCombo *qdbFamily_, *qdbSubscriber_, *qdbBrnch_, *qdbCity_, *qdbLocality_;
    QWidget* fraSpecify_;
    ui::BrowseModel* accounts_;
    ui::BrowseGrid* SSDBGAcInfo_;
    ui::EntryGrid* ssdbgDeposit_;
    QPushButton *cmdAscen_, *cmdDesc_, *cmdZoom_, *cmdBack_;
};

// The view's opening from the menu (accounts) or by "MenuMonthDepo"
// (RD_IdNo, a date of the month).
void openRDDepositView(const shell::FormCall& call);

}  // namespace kd::schemes::rd
