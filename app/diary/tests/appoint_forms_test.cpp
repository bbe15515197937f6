// The appointment view and form as the user meets them: offscreen windows,
// typed entries, clicks and the rows written.

#include "appoint_fixture.h"

#include <diary/frm_appoint.h>
#include <diary/frm_view_appoint.h>
#include <diary/services.h>

#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <shell/sysadmn.h>
#include <ui/viewlist.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/clock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::diary {
namespace {

// Finds a visible top-level window by object name and by type. A null result doubles as the proof
// that a form has closed, since hidden windows are passed over.
template <class W>
W* apptShownForm(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* f = qobject_cast<W*>(w)) return f;
    return nullptr;
}

// Supplies two clients, of whom just client 2 has phone numbers, and small helpers that find a
// control by name and act on it. Tests open the view the way the shell does, so the real path from
// view to form is used.
class ApptForms : public testing::AppointTest {
protected:
    void SetUp() override
    {
        AppointTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(2, "Anil Mehta");
        addClient(3, "Bina Rao");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_PhnO = '2345', Indv_PhnR = '6789' WHERE Indv_Sno = 2");
    }
    void closeAll() const { closeAppointWindows(); }
    // Dereferences the parsed date without a check, so it must be given a valid dd/mm/yyyy text.
    static dao::Date dmy(const char* t) { return *dao::Date::fromDmy(t); }
    // Writes straight to the table, bypassing the form's checks. The time is kept as four digits,
    // "0930" for 09:30, and the day the appointment was fixed on is 10/12/2026 throughout.
    static void appt(int clnt, const char* date, const char* time, const char* pad)
    {
        gdbAgent.execute("INSERT INTO APPT_DBF (Clnt_Sno, Curr_Date, Appt_Date, Appt_Time, Appt_Pad) "
                         "VALUES (?, ?, ?, ?, ?)",
                         dao::opt::FailOnError, {clnt, dmy("10/12/2026"), dmy(date), std::string(time), std::string(pad)});
    }
    static std::vector<std::string> rows() { return appointRows(); }
    // Opens the view for today alone, as a reminder or as the ordinary pad. Messages may come up
    // during the call, so a test must queue its answers beforehand.
    static void openToday(bool reminder)
    {
        const dao::Date today = dao::Date::today();
        ASSERT_TRUE(shell::openForm("modLicView.ViewAppointments", {{}, {reminder, 1, today, today, 0, 0, true}, 0}));
    }
    static void setText(QWidget* form, const char* name, const char* text)
    {
        auto* box = form->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        // Setting the text from code does not emit editingFinished, so the checks made on leaving
        // a box are not triggered; what OK checks is tested by itself.
        box->setText(text);
    }
    static void click(QWidget* form, const char* name)
    {
        auto* b = form->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
};

TEST_F(ApptForms, AnEmptyPadOffersANewAppointmentAndStoresIt)
{
    // Answers for the two messages of an empty day: OK to the notice, then Yes to the offer, which
    // opens the form.
    answers_.ok().yes();
    openToday(false);
    ASSERT_GE(answers_.count(), 2u);
    EXPECT_EQ(answers_.messages()[0].text, "No Entries found");
    EXPECT_EQ(answers_.messages()[1].text, "Add appointment");
    frmAppoint* form = apptShownForm<frmAppoint>("frmAppoint");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->mode(), 1);
    // A new entry starts at midnight on the day of the test clock, 15/12/2026.
    EXPECT_EQ(form->findChild<QLineEdit*>("txtApptTime")->text().toStdString(), "00:00");
    EXPECT_EQ(form->findChild<QLineEdit*>("txtApptDate")->text().toStdString(), "15/12/2026");
    auto* combo = form->findChild<widgets::QDBCombo*>("txtClntName");
    ASSERT_TRUE(combo->isEnabled());
    // Without a client nothing is saved and nothing said.
    setText(form, "txtApptTime", "09:30");
    // Drops the two opening messages so that the count below covers OK alone.
    answers_.clear();
    click(form, "cmdOk");
    EXPECT_EQ(answers_.count(), 0u);
    EXPECT_TRUE(rows().empty());
    combo->setValue(2);
    // setValue just sets the combo; the signal stands for the user's choice and makes the form
    // fetch the client's details.
    emit combo->ItemChosen();
    EXPECT_EQ(form->findChild<QLineEdit*>("txtClntPhnO")->text().toStdString(), "2345");
    // 24:00 is outside the day, whose last minute is 23:59. The form reports it and writes
    // nothing, and stays open for the correction below.
    setText(form, "txtApptTime", "24:00");
    click(form, "cmdOk");
    ASSERT_EQ(answers_.count(), 1u);
    EXPECT_EQ(answers_.last().text, "invalid Appointment Time...");
    EXPECT_TRUE(rows().empty());
    setText(form, "txtApptTime", "09:30");
    click(form, "cmdOk");
    EXPECT_EQ(rows(), (std::vector<std::string>{"2 15/12/2026 0930 "}));
    // Opened from the view's offer, the form takes one entry and closes once it is stored.
    EXPECT_EQ(apptShownForm<frmAppoint>("frmAppoint"), nullptr);
}

TEST_F(ApptForms, TheClientsTitleShowsAndCtrlEnterSaves)
{
    // Code 1 of the titles is the list's "* New *" entry, never a title.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Ttle = 5 WHERE Indv_Sno = 2");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Ttle = 1 WHERE Indv_Sno = 3");
    answers_.ok().yes();
    openToday(false);
    frmAppoint* form = apptShownForm<frmAppoint>("frmAppoint");
    ASSERT_NE(form, nullptr);
    auto* combo = form->findChild<widgets::QDBCombo*>("txtClntName");
    auto* title = form->findChild<QLineEdit*>("txtClntTItle");
    ASSERT_NE(title, nullptr);
    combo->setValue(2);
    emit combo->ItemChosen();
    EXPECT_EQ(title->text().toStdString(), "Mr.");
    combo->setValue(3);
    emit combo->ItemChosen();
    // The previous client's "Mr." has to disappear as well, so a client without a usable title
    // must clear the box, not leave it alone.
    EXPECT_EQ(title->text().toStdString(), "");
    auto* time = form->findChild<QLineEdit*>("txtApptTime");
    time->setText("11:45");
    time->setFocus();
    // The key goes to the time box, not to a button, so the row below shows that the form handles
    // Ctrl+Enter from within an entry.
    QTest::keyClick(time, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(rows(), (std::vector<std::string>{"3 15/12/2026 1145 "}));
}

// The client's title, post-name, address and phones are shown, never typed:
// they look so, Tab and the mouse pass them, and keys leave them alone.
TEST_F(ApptForms, TheClientsShownBoxesTakeNoFocusAndLookReadOnly)
{
    answers_.ok().yes();
    openToday(false);
    frmAppoint* form = apptShownForm<frmAppoint>("frmAppoint");
    ASSERT_NE(form, nullptr);
    auto* combo = form->findChild<widgets::QDBCombo*>("txtClntName");
    combo->setValue(2);
    emit combo->ItemChosen();
    auto* address = form->findChild<QLineEdit*>("txtClntAdd1");
    ASSERT_NE(address, nullptr);
    const QString shownAddress = address->text();
    // Read-only boxes are expected to take the window's own background. The check after the loop
    // that this is not white matters: with a white window they would look like boxes to type in,
    // and the comparison would prove nothing.
    const QColor window = QApplication::palette().color(QPalette::Window);
    for (const char* name : {"txtClntTItle", "txtClntPostNm", "txtClntAdd1", "txtClntAdd2", "txtClntAdd3",
                             "txtClntAdd4", "txtClntPhnO", "txtClntPhnR"}) {
        auto* box = form->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isReadOnly()) << name;
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_EQ(box->palette().color(QPalette::Base), window) << name;
    }
    EXPECT_NE(window, QColor(Qt::white));

    QApplication::setActiveWindow(form);
    // Without an active window Tab would not move the focus and focusWidget could be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* time = form->findChild<QLineEdit*>("txtApptTime");
    time->setFocus();
    QTest::keyClick(time, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), combo) << "the title is passed";
    QTest::mouseClick(address, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), combo);
    // The keys are delivered directly to the box although it has no focus, so it is its read-only
    // state that must keep the text unchanged.
    QTest::keyClicks(address, "Shimla");
    EXPECT_EQ(address->text(), shownAddress);
    // Tab from the name passes the post-name, the address and the phones; a
    // box the user types in still turns white again after its focus colour.
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(Qt::white));
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    // Whatever comes after the combo may be another kind of control, but if it is a line edit it
    // must be one that can be typed in.
    EXPECT_FALSE(qobject_cast<QLineEdit*>(next) && qobject_cast<QLineEdit*>(next)->isReadOnly())
        << next->objectName().toStdString();
    closeAll();
}

TEST_F(ApptForms, ZoomAltersRefusesAClashAndReturnsToTheView)
{
    // The first and third rows belong to one client and the second to another, which lets the same
    // form try both a clash and a mere coincidence of time.
    appt(2, "15/12/2026", "0930", "Renewal");
    appt(3, "15/12/2026", "1100", "KYC");
    appt(2, "15/12/2026", "1415", "Maturity");
    openToday(false);
    frmViewAppoint* view = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->periodLabel()->text().toStdString(), "Dec 15 2026");
    EXPECT_EQ(view->pager().rows(), 3);
    // The client and what the appointment is about, the phones, then when
    // it was fixed and when it is due, under their two captions.
    EXPECT_EQ(view->cellText(0, 0).toStdString(), "Anil Mehta\nRenewal");
    EXPECT_EQ(view->cellText(0, 1).toStdString(), "2345 (O)\n6789 (R)");
    EXPECT_EQ(view->cellText(0, 2).toStdString(), "10/12/2026");
    EXPECT_EQ(view->cellText(0, 3).toStdString(), "15/12/2026");
    // Rows are in time order, so index 2 is the 14:15 appointment, shown with the colon that the
    // table does not store.
    EXPECT_EQ(view->cellText(2, 4).toStdString(), "14:15");
    auto* heads = view->findChild<QTableWidget*>("grdAppointVw");
    ASSERT_NE(heads, nullptr);
    std::vector<std::string> headings;
    for (int c = 0; c < heads->columnCount(); ++c)
        headings.push_back(heads->horizontalHeaderItem(c)->text().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Client Name", "Phone No.", "Fixed On", "Due On", "Time"}));
    ASSERT_NE(view->groupHeader(), nullptr);
    ASSERT_EQ(view->groupHeader()->groupCount(), 2);
    EXPECT_EQ(view->groupHeader()->caption(0).toStdString(), "Client Information");
    // A span gives the first and last column, both included: columns 0 and 1 lie under the first
    // caption, 2 to 4 under the second.
    EXPECT_EQ(view->groupHeader()->span(0), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(view->groupHeader()->caption(1).toStdString(), "Appointment");
    EXPECT_EQ(view->groupHeader()->span(1), (std::pair<int, int>{2, 4}));
    auto* grid = view->findChild<QTableWidget*>("grdAppointVw");
    // The zoom opens the appointment of the current row, here the third, Maturity at 14:15.
    grid->setCurrentCell(2, 0);
    click(view, "cmdZoom");
    frmAppoint* form = apptShownForm<frmAppoint>("frmAppoint");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->mode(), 2);
    EXPECT_EQ(form->findChild<QLineEdit*>("txtApptTime")->text().toStdString(), "14:15");
    // An existing appointment cannot be handed to another client; date, time and pad are what a
    // change is about.
    EXPECT_FALSE(form->findChild<widgets::QDBCombo*>("txtClntName")->isEnabled());
    // The same client's 09:30 is taken; another client's 11:00 is not.
    setText(form, "txtApptTime", "09:30");
    click(form, "cmdOk");
    ASSERT_GE(answers_.count(), 1u);
    EXPECT_EQ(answers_.last().text, "This appointment time is already engaged.");
    setText(form, "txtApptTime", "11:00");
    click(form, "cmdOk");
    // Two rows now share 11:00, ordered by client number. The 14:15 row was changed in place, so
    // there are still three.
    EXPECT_EQ(rows(), (std::vector<std::string>{"2 15/12/2026 0930 Renewal", "2 15/12/2026 1100 Maturity",
                                                "3 15/12/2026 1100 KYC"}));
    frmViewAppoint* back = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pager().rows(), 3);
    // The place remembered for the return has been used up; a leftover would send a later view to
    // the wrong spot.
    EXPECT_EQ(ui::LicLib::gnViewListCount(), 0);
}

TEST_F(ApptForms, CancellingAZoomComesBackOnThatAppointment)
{
    for (int i = 0; i < 16; ++i) {
        // Builds four-digit times one minute apart: 4 gives "0804" and 12 gives "0812".
        const std::string t = (i < 10 ? "080" : "08") + std::to_string(i);
        appt(2, "15/12/2026", t.c_str(), "");
    }
    openToday(false);
    frmViewAppoint* view = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(view, nullptr);
    view->findChild<QTableWidget*>("grdAppointVw")->setCurrentCell(4, 0);
    click(view, "cmdZoom");
    frmAppoint* form = apptShownForm<frmAppoint>("frmAppoint");
    ASSERT_NE(form, nullptr);
    click(form, "cmdCancel");
    frmViewAppoint* back = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(back, nullptr);
    // The view comes back with the zoomed entry as its top row instead of at the start of the
    // list: index 4 of 08:00, 08:01 and so on is 08:04.
    EXPECT_EQ(back->pager().top(), 4);
    EXPECT_EQ(back->cellText(0, 4).toStdString(), "08:04");
}

TEST_F(ApptForms, GridKeysPageFifteenEntries)
{
    for (int i = 0; i < 15; ++i) {
        const std::string t = (i < 10 ? "080" : "08") + std::to_string(i);
        appt(2, "15/12/2026", t.c_str(), "");
    }
    openToday(false);
    frmViewAppoint* view = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(view, nullptr);
    auto* grid = view->findChild<QTableWidget*>("grdAppointVw");
    // Sends the key press to the grid directly, so the test depends neither on focus nor on an
    // active window.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(grid, &down);
    };
    // The grid shows fourteen rows, so index 13 is the last one on screen and the fifteenth entry
    // is just below it.
    grid->setCurrentCell(13, 0);
    press(Qt::Key_Down, Qt::ControlModifier);  // discarded
    EXPECT_EQ(view->pager().top(), 0);
    press(Qt::Key_Down);
    // Down on the last visible row scrolls by one and keeps the cursor there: top 1 plus row 13 is
    // entry 14, which is 08:14.
    EXPECT_EQ(view->pager().top(), 1);
    EXPECT_EQ(view->cellText(13, 4).toStdString(), "08:14");
    EXPECT_EQ(grid->currentRow(), 13);
    press(Qt::Key_Home);
    EXPECT_EQ(view->pager().top(), 0);
    EXPECT_EQ(view->cellText(0, 4).toStdString(), "08:00");
    press(Qt::Key_End);
    // End goes to the last full screen, 15 entries less 14 rows, which makes the top 1 and puts
    // the cursor on the last row.
    EXPECT_EQ(view->pager().top(), 1);
    EXPECT_EQ(grid->currentRow(), 13);
}

TEST_F(ApptForms, DeletingTheOnlyAppointmentEndsInNoEntries)
{
    appt(2, "15/12/2026", "0930", "Renewal");
    openToday(false);
    frmViewAppoint* view = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(view, nullptr);
    click(view, "cmdZoom");
    frmAppoint* form = apptShownForm<frmAppoint>("frmAppoint");
    ASSERT_NE(form, nullptr);
    answers_.clear();
    // The answers follow the order of the messages: Yes confirms the deletion, OK closes the
    // notice from the view as it reopens on an empty day, No declines a new appointment.
    answers_.yes().ok().no();
    click(form, "cmdDelete");
    EXPECT_TRUE(rows().empty());
    ASSERT_EQ(answers_.count(), 3u);
    EXPECT_NE(answers_.messages()[0].text.find(" Delete Information of this Appointment"), std::string::npos);
    EXPECT_EQ(answers_.messages()[1].text, "No Entries found");
    EXPECT_EQ(answers_.messages()[2].text, "Add appointment");
    EXPECT_EQ(ui::LicLib::gnViewListCount(), 0);
    // The deletion mark tells the view that a record went. It must be down again by now, or it
    // would be taken for a deletion in the next view.
    EXPECT_FALSE(ui::gbRecordDeleted);
}

TEST_F(ApptForms, TheReminderShowsTodaysAndNeverAsks)
{
    appt(3, "15/12/2026", "1100", "KYC");
    appt(2, "16/12/2026", "0930", "Tomorrow");
    openToday(true);
    frmViewAppoint* view = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pager().rows(), 1);
    // Just today's row counts, although tomorrow's is also on file.
    EXPECT_EQ(view->cellText(0, 0).toStdString(), "Bina Rao\nKYC");
    EXPECT_EQ(answers_.count(), 0u);
    closeAll();
    gdbAgent.execute("DELETE FROM APPT_DBF WHERE Clnt_Sno = 3");
    openToday(true);
    // On an empty day the reminder gives the notice alone. The ordinary pad would follow it with
    // "Add appointment", making the count 2.
    ASSERT_EQ(answers_.count(), 1u);
    EXPECT_EQ(answers_.last().text, "No Entries found");
}

TEST_F(ApptForms, AUserWithoutTheRightIsToldAndTheViewForgetsItsPlace)
{
    appt(2, "15/12/2026", "0930", "Renewal");
    // The right is taken away before the view opens. Looking is still allowed, and just adding is
    // refused; TearDown puts the old value back.
    glEditRight = 0;
    openToday(false);
    frmViewAppoint* view = apptShownForm<frmViewAppoint>("frmViewAppoint");
    ASSERT_NE(view, nullptr);
    click(view, "cmdAddAppointment");
    EXPECT_EQ(apptShownForm<frmAppoint>("frmAppoint"), nullptr);
    ASSERT_EQ(answers_.count(), 1u);
    EXPECT_EQ(answers_.last().text, "You have no right to make or change appointments");
    // The view notes its place before going to the form, so a refusal has to drop that note too,
    // or the list would keep an entry nobody returns to.
    EXPECT_EQ(ui::LicLib::gnViewListCount(), 0);
}

TEST_F(ApptForms, AFormThatStaysOpenSavesOnlyAfterAnEdit)
{
    auto* form = new frmAppoint();
    // Opened directly for client 2, not from the view, so this form stays open after a save.
    form->Addn(2, false, true);
    setText(form, "txtApptTime", "10:00");
    click(form, "cmdOk");
    EXPECT_EQ(rows(), (std::vector<std::string>{"2 15/12/2026 1000 "}));
    auto* addition = form->findChild<QLabel*>("lblEntryAddition");
    ASSERT_NE(addition, nullptr);
    EXPECT_EQ(addition->text().toStdString(), "(New - Entry Addition)");
    EXPECT_EQ(form->mode(), 1);
    // The save leaves the form ready for a new entry with nothing modified, and that is what stops
    // the next OK.
    EXPECT_FALSE(form->modified());
    click(form, "cmdOk");
    // A second save of the same client and time would have added a row or raised the clash
    // message; neither happens.
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(answers_.count(), 0u);
    delete form;
}

TEST_F(ApptForms, TheAppointmentPadToolListsTodaysInTheMainWindow)
{
    appt(2, "15/12/2026", "0930", "Renewal");
    appt(3, "16/12/2026", "1100", "Tomorrow");
    const std::string savedSettings = widgets::goUiHelper().settingsFile();
    // The main window gets a settings file in the scratch folder, so the test leaves the real one
    // alone. The former path is put back at the end.
    widgets::goUiHelper().setSettingsFile(root + "/settings.ini");
    {
        frmAppMain main;
        main.resize(1000, 700);
        main.show();
        main.toolButtonClicked("AppointmentPad", 23);
        // The view is searched for among the main window's children, because here it lives inside
        // that window and is not a top-level one.
        auto* view = main.findChild<frmViewAppoint*>("frmViewAppoint");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->pager().rows(), 1);
        EXPECT_EQ(view->cellText(0, 0).toStdString(), "Anil Mehta\nRenewal");
        // The main window's own question about the screen may come; none of the pad's.
        for (const widgets::Message& m : answers_.messages())
            EXPECT_EQ(m.text.find("ppointment"), std::string::npos) << m.text;
        // Confirmed beforehand, so that closing does not stop to ask.
        main.setQuitConfirmed(true);
        main.close();
    }
    widgets::goUiHelper().setSettingsFile(savedSettings);
}

TEST_F(ApptForms, LeavingTheTimeOrTheDateOnlyWarns)
{
    appt(2, "16/12/2026", "0930", "Renewal");
    auto* form = new frmAppoint();
    // A new entry: without it the form would open the client's 09:30 itself.
    form->setViewContext(0, 0, ApptHandOver{1, dmy("15/12/2026"), {}});
    form->Addn(2, true, true);
    EXPECT_EQ(form->mode(), 1);
    auto* time = form->findChild<QLineEdit*>("txtApptTime");
    auto* date = form->findChild<widgets::DateBox*>("txtApptDate");
    ASSERT_NE(date, nullptr);
    time->setText("12:60");
    // The signal is emitted by hand because text set from code does not raise it. 12:60 fails on
    // its minutes.
    emit time->editingFinished();
    date->setDate(dmy("16/12/2026"));
    time->setText("09:30");
    // On the 16th the client already has 09:30, so leaving the time box finds the clash before OK
    // is pressed.
    emit time->editingFinished();
    date->setDate(dmy("14/12/2026"));
    // The 14th lies before the test clock's today, the 15th, which is also the date quoted in the
    // warning.
    emit date->editingFinished();
    ASSERT_EQ(answers_.count(), 3u);
    EXPECT_EQ(answers_.messages()[0].text, "invalid Appointment Time...");
    EXPECT_EQ(answers_.messages()[1].text, "This appointment time is already engaged.");
    EXPECT_EQ(answers_.messages()[2].text, "Appointment Date is less than 15/12/2026");
    EXPECT_TRUE(form->isVisible());
    // None of the three warnings closed the form or stored anything; the single row is the one
    // inserted at the start.
    EXPECT_EQ(rows().size(), 1u);
    delete form;
}

TEST(ApptPhoneText, BothOneOrNone)
{
    // Two numbers are joined by a line break with nothing after them, while a single number keeps
    // a trailing blank. A number of blanks alone counts as missing, so no empty "(O)" is shown.
    EXPECT_EQ(frmViewAppoint::PhoneText("2345", "6789"), "2345 (O)\n6789 (R)");
    EXPECT_EQ(frmViewAppoint::PhoneText("2345", ""), "2345 (O) ");
    EXPECT_EQ(frmViewAppoint::PhoneText("  ", "6789"), "6789 (R) ");
    EXPECT_EQ(frmViewAppoint::PhoneText("", ""), "");
}

}  // namespace
}  // namespace kd::diary
