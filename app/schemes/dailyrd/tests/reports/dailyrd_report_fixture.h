#pragma once
// What the Daily RD report tests share: an account row and a ledger line
// written straight to DlyRD_Main and DlyRD_Tran, the printed lines of a body, and a report form driven headless.

#include "scheme_report_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {

inline void drdRptAccount(std::int32_t id, int agency, int holder, const std::string& own, int freq)
{
    gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Agnt_Sno, Indv_Sno, UserDef_AccNo, Depo_Dur) "
                   "VALUES (?, ?, ?, ?, ?)",
                   dao::opt::FailOnError, {id, agency, holder, own, freq});
}

inline void drdRptTran(std::int32_t tranId, std::int32_t account, int type, const std::string& day,
                       const std::string& amount)
{
    gdbPos.execute(
        "INSERT INTO DlyRD_Tran (Tran_Idno, DlyRD_IdNo, Tran_Type, Tran_Date, Tran_Amt) "
        "VALUES (?, ?, ?, ?, ?)",
        dao::opt::FailOnError,
        {tranId, account, type, kd::schemes::rd::testing::reportDmy(day), *dao::Currency::parse(amount)});
}

// A report's test on the shared clients, the clock at 15/06/2024 10:00.
class DrdRptBase : public kd::schemes::rd::testing::SchemeReportTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        addClients();
    }
};

// The same with a report form driven headless.
class DrdRptFormBase : public DrdRptBase {
protected:
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine_ =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();

    std::unique_ptr<ui::frmRptParams> drdFormOpen(ui::RptFormDesc desc, ui::RptStart start)
    {
        return kd::schemes::rd::testing::openShownRptForm(std::move(desc), std::move(start), engine_);
    }
    template <class Report>
    std::shared_ptr<Report> drdFormPrinted() const
    {
        return engine_->printed.empty() ? nullptr : std::dynamic_pointer_cast<Report>(engine_->printed[0]);
    }
    static void drdOk(ui::frmRptParams& f)
    {
        QTest::mouseClick(f.cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Types `shown` over the picker `name` ("": empties it) and leaves it with Tab, as a user does.
    static void drdTypeAndLeave(ui::frmRptParams& f, const std::string& name, const QString& shown)
    {
        QApplication::setActiveWindow(&f);
        QLineEdit* box = kd::schemes::rd::testing::formCombo(f, name);
        box->setFocus();
        box->selectAll();
        if (shown.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        else QTest::keyClicks(box, shown);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Whether each frequency box, Daily to Periodic, is open to the user.
    static std::vector<bool> drdBoxesOpen(const ui::frmRptParams& f)
    {
        std::vector<bool> open;
        for (const char* box : {"chkDaily", "chkAlternate", "chkWeekly", "chkMonthly", "chkPeriodic"})
            open.push_back(f.control(box) && f.control(box)->isEnabled());
        return open;
    }
};

}  // namespace kd::schemes::dailyrd::testing
