// The appointment form's client road: a client added or changed through the
// client master from the form's combo becomes the appointment's client.

#include "appoint_fixture.h"
#include "form_keys.h"

#include <diary/frm_appoint.h>
#include <diary/services.h>

#include <kd/data/lanctrl.h>
#include <masters/individual_form.h>
#include <shell/forms.h>
#include <shell/sysadmn.h>
#include <ui/picklists.h>
#include <ui/viewlist.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>
#include <kit/forms.h>

#include <dao/clock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::diary {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;

// Prepares one client with a phone, one family, and the openers that let the combo bring up the
// client form. Tests then go from the appointment form to the client form and back, and check what
// the appointment form took over.
class ApptClientRoad : public testing::AppointTest {
protected:
    void SetUp() override
    {
        AppointTest::SetUp();
        if (HasFatalFailure()) return;
        // Insert and F2 in the client combo reach the client form through these registrations.
        // TearDown takes them out again, since they would otherwise outlive this test.
        masters::installIndividualOpeners();
        // New clients are numbered from 30.
        data::modDWLanCtrl::InitGroupLanRows(1, gdbCommon);
        // The row to update must exist first, which is why the counter rows are initialised just
        // above. The first client saved in a test therefore gets number 30.
        gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 30 WHERE Agnt_Agrp = 1 AND Tabl_Code = 6");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'RAO', 'RAO', 1)");
        addClient(2, "Anil Mehta");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_Sex = 'M', Indv_TPol = 0, Indv_PhnO = '2345' "
                         "WHERE Indv_Sno = 2");
    }
    void TearDown() override
    {
        // Windows go first, while the registrations and the databases they may use are still
        // there; the base TearDown closes the agency last.
        closeAppointWindows();
        kit::unregisterForm(ui::pickerform::Individual);
        kit::unregisterDialog(ui::pickerform::Individual);
        AppointTest::TearDown();
    }
    // Adds client forms to the windows that closeAppointWindows deletes, so one left open by a
    // failed assertion does not leak into the next test.
    bool isTestWindow(QWidget* w) const override { return qobject_cast<masters::frmIndividual*>(w) != nullptr; }
    static std::vector<std::string> apclRows() { return appointRows(); }
    static masters::frmIndividual* apclClientForm()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<masters::frmIndividual*>(w); c && c->isVisible()) return c;
        return nullptr;
    }
    static frmAppoint* apclShownAppoint()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmAppoint*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    static void apclPress(widgets::QDBCombo* combo, Qt::Key key)
    {
        // The key is sent to the combo itself, and pending events are then run so that a form
        // opened by it is up when the caller looks for it.
        combo->setFocus();
        QTest::keyClick(combo, key);
        QApplication::processEvents();
    }
    // The toolbar's road on an empty day: "No Entries found", Yes to "Add appointment".
    frmAppoint* apclNewAppointment()
    {
        // The two answers must be queued before the view is opened, because the messages come up
        // during that call. Clearing them afterwards lets a test count its own messages from zero.
        answers_.ok().yes();
        const dao::Date today = dao::Date::today();
        if (!shell::openForm("modLicView.ViewAppointments", {{}, {false, 1, today, today, 0, 0, true}, 0}))
            return nullptr;
        answers_.clear();
        return apclShownAppoint();
    }
};

TEST_F(ApptClientRoad, ACancelledNewClientChangesNothing)
{
    QPointer<frmAppoint> form = apclNewAppointment();
    ASSERT_NE(form, nullptr);
    auto* combo = child<widgets::QDBCombo>(form, "txtClntName");
    ASSERT_TRUE(combo->isEnabled());
    apclPress(combo, Qt::Key_Insert);
    masters::frmIndividual* c = apclClientForm();
    ASSERT_NE(c, nullptr);
    // Insert opens the client form in mode 1, a new client, for one entry only. The appointment
    // form is disabled meanwhile, so it cannot be edited or closed underneath.
    EXPECT_EQ(c->mode(), 1);
    EXPECT_TRUE(c->onceOnly());
    EXPECT_FALSE(form->isEnabled());
    click(c, "cmdCancel");
    QApplication::processEvents();
    EXPECT_EQ(apclClientForm(), nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->clientNumber(), 0);
    EXPECT_EQ(combo->text().toStdString(), "");
    // Coming back without a client must not mark the appointment as changed, or leaving it would
    // look like losing an edit.
    EXPECT_FALSE(form->modified());
    // Still no client: Save writes nothing and says nothing.
    click(form, "cmdOk");
    EXPECT_EQ(answers_.count(), 0u);
    EXPECT_TRUE(apclRows().empty());
    // Client 2 was seeded, so a higher serial would mean the cancelled form had stored something.
    EXPECT_EQ(gdbAgent.openRecordset("SELECT COUNT(*) AS n FROM INDIVIDUAL WHERE Indv_Sno > 2",
                                     dao::RecordsetType::Snapshot).value("n").toLong(), 0);
}

TEST_F(ApptClientRoad, ANewClientSavedThereIsTheAppointmentsClient)
{
    QPointer<frmAppoint> form = apclNewAppointment();
    ASSERT_NE(form, nullptr);
    auto* combo = child<widgets::QDBCombo>(form, "txtClntName");
    apclPress(combo, Qt::Key_Insert);
    masters::frmIndividual* c = apclClientForm();
    ASSERT_NE(c, nullptr);
    c->activateWindow();
    // Focus moves properly just in an active window, and the entries below depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    type(c, "txtIndvName", "Meena");
    masters::testing::choose(c, "txtFmlyName", "RAO");
    type(c, "txtIndvPhnO", "5566");
    // Moves the focus out of the phone box before OK, as a user leaving the entry would.
    child<QWidget>(c, "txtIndvFNam")->setFocus();
    click(c, "cmdOk");
    QApplication::processEvents();
    EXPECT_EQ(apclClientForm(), nullptr);
    // The appointment form must have outlived the client form; the guarded pointer would be null
    // otherwise.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isEnabled());
    // The number comes from the counter set to 30 in SetUp. The combo has to hold the same number
    // and show the new name, which was not in its list when the form opened.
    EXPECT_EQ(form->clientNumber(), 30);
    EXPECT_EQ(combo->LongValue(), 30);
    EXPECT_EQ(combo->text().trimmed().toStdString(), "Meena");
    EXPECT_EQ(child<QLineEdit>(form, "txtClntPhnO")->text().toStdString(), "5566");
    EXPECT_TRUE(form->modified());

    type(form, "txtApptTime", "10:15");
    click(form, "cmdOk");
    EXPECT_EQ(answers_.count(), 0u);
    // The stored row is client, date and time without its colon. The closing blank is the
    // separator before an empty pad.
    EXPECT_EQ(apclRows(), (std::vector<std::string>{"30 15/12/2026 1015 "}));
    // Opened from the view's Add: once-only, so it has closed.
    EXPECT_EQ(apclShownAppoint(), nullptr);
}

TEST_F(ApptClientRoad, AChosenClientChangedThereShowsHisNewDetails)
{
    QPointer<frmAppoint> form = apclNewAppointment();
    ASSERT_NE(form, nullptr);
    auto* combo = child<widgets::QDBCombo>(form, "txtClntName");
    masters::testing::choose(form, "txtClntName", "Anil Mehta");
    QApplication::processEvents();
    ASSERT_EQ(form->clientNumber(), 2);
    EXPECT_EQ(child<QLineEdit>(form, "txtClntPhnO")->text().toStdString(), "2345");
    apclPress(combo, Qt::Key_F2);
    masters::frmIndividual* c = apclClientForm();
    ASSERT_NE(c, nullptr);
    // F2 on a chosen client opens the client form in mode 2, a change, positioned on that client's
    // code.
    EXPECT_EQ(c->mode(), 2);
    EXPECT_EQ(c->currentCode(), 2);
    EXPECT_FALSE(form->isEnabled());
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    type(c, "txtIndvName", "Anil Kumar Mehta");
    child<QWidget>(c, "txtIndvFNam")->setFocus();
    click(c, "cmdOk");
    QApplication::processEvents();
    EXPECT_EQ(apclClientForm(), nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->clientNumber(), 2);
    // The client number is the same as before, so an update that looked just for a changed number
    // would leave the old name standing.
    EXPECT_EQ(combo->text().trimmed().toStdString(), "Anil Kumar Mehta");
    EXPECT_EQ(child<QLineEdit>(form, "txtClntPhnO")->text().toStdString(), "2345");
    type(form, "txtApptTime", "11:00");
    click(form, "cmdOk");
    EXPECT_EQ(apclRows(), (std::vector<std::string>{"2 15/12/2026 1100 "}));
}

}  // namespace
}  // namespace kd::diary
