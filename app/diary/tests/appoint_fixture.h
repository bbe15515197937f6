#pragma once
// The appointment windows' tests: a scratch agency on a fixed day, every
// right, the diary's forms registered, and its rows read back in date order.

#include "../../masters/tests/agency_fixture.h"

#include <diary/services.h>

#include <shell/sysadmn.h>
#include <ui/viewlist.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

namespace kd::diary::testing {

class AppointTest : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 15, 9, 0, 0)};
    long rightsBefore_ = glEditRight;
    widgets::ScriptedAnswers answers_;

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        glEditRight = -1;
        ui::LicLib::ResetViewList();
        ui::gbRecordDeleted = false;
        registerForms();
    }
    void TearDown() override
    {
        closeAppointWindows();
        glEditRight = rightsBefore_;
        AgencyTest::TearDown();
    }
    // The appointment windows still open, and those a test names besides.
    virtual bool isTestWindow(QWidget*) const { return false; }
    void closeAppointWindows() const
    {
        // Deleting one window may delete another it owns.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmAppoint" || w->objectName() == "frmViewAppoint" || isTestWindow(w))
                open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
    }
    // APPT_DBF as "client dd/mm/yyyy time pad", in date and time order.
    static std::vector<std::string> appointRows()
    {
        std::vector<std::string> out;
        dao::Recordset rs = gdbAgent.openRecordset(
            "SELECT Clnt_Sno, Appt_Date, Appt_Time, Appt_Pad FROM APPT_DBF ORDER BY Appt_Date, Appt_Time, Clnt_Sno",
            dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(std::to_string(rs.value("Clnt_Sno").toLong()) + " " + rs.value("Appt_Date").toDate().toDmy() +
                          " " + rs.value("Appt_Time").toString() + " " + rs.value("Appt_Pad").toString());
        return out;
    }
};

}  // namespace kd::diary::testing
