#pragma once
// The RD deposit view: the running accounts with their filters, an account's
// regular deposits with the balance after each, and a deposit zoomed into
// the deposit window. Opened for one account's month it shows that month's
// deposits only. It reads and writes nothing else.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <ui/browseview.h>

#include <QPointer>

#include <cstdint>
#include <memory>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

class frmRDMlyDeposit;

class frmViewRDDeposit : public ui::BrowseWindow {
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
    ui::BrowseModel* accountList() const { return model(); }
    int depositRows() const;
    // Zoom on the given row of the grid shown.
    void zoomRow(int row);
    // The deposit window opened from here (null when none is open).
    frmRDMlyDeposit* depositWindow() const { return oFrmRDDeposit_; }

    // The account and month a month's opening shows, read at each reading.
    struct Month {
        std::int32_t rdId = 0;
        dao::Date start;
    };

private:
    frmViewRDDeposit(QWidget* parent, bool monthMode, std::shared_ptr<Month> month);
    bool openDeposit(std::int32_t tranId, ui::BrowseZoomOver over);

    bool bMonthMode_;
    std::shared_ptr<Month> month_;
    QPointer<frmRDMlyDeposit> oFrmRDDeposit_;
};

// The view's opening from the menu (accounts) or by "MenuMonthDepo"
// (RD_IdNo, a date of the month).
void openRDDepositView(const shell::FormCall& call);

}  // namespace kd::schemes::rd
