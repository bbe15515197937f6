// The suggestion form and the suggestion view, opened for real offscreen:
// typed entries, refusals, rows stored and deleted in two agencies.
#include <plans/frm_schm_features.h>
#include <plans/frm_view_scheme_features.h>

#include "agency_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <plans/pr_schm_feature_new.h>
#include <plans/pr_schm_features.h>
#include <ui/rptparams.h>

#include <kd/data/current_agency.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kd::plans {
namespace {

using masters::testing::AgencyTest;

// Takes the day first, so that dates in the tests read as the form shows them, and turns the order
// round for fromYmd: sftD(18, 7, 2000) is the 18 July 2000 that the table holds as '2000-07-18'.
dao::Date sftD(int d, int m, int y) { return dao::Date::fromYmd(y, m, d); }

// Stands in for the user tabbing out of a box. The real keyboard focus does not move; the widget
// just receives the event its leave handling waits for.
void sftLeave(QWidget* w)
{
    // sendEvent delivers at once, so whatever the form does on leaving the box is finished when
    // this helper returns, and the event can live on the stack.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Puts a recording report engine in place of the real one, so a test can follow an Ok to both of
// its ends: the rows in Suggestive_Plan through rows(), and the sheet sent to print through engine
// and printed(). The agency and its databases come from AgencyTest.
class SuggestionForms : public AgencyTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base's SetUp leaves that function but not this one. Without the
        // check after it, the statements below would run against a setup that is incomplete.
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        // The agents of the group, under their names alone.
        gdbCommon.execute("DELETE FROM AGENT WHERE Agnt_Sno IN (1, 2)");
        // The view test reads these names back from the list's agent column, so agency 1 must stay
        // Ramesh Sharma and agency 2 Sunita Verma.
        gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name) VALUES (1, 'Ramesh Sharma')");
        gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name) VALUES (2, 'Sunita Verma')");
        // Provided before a test builds its form, and shared with the fixture, so the prints the
        // form asks for land in the same object the test inspects.
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    }
    void TearDown() override
    {
        // Withdraws this test's engine while the agency still stands; the base takes the agency
        // down afterwards.
        ui::rptParamServices().clear();
        AgencyTest::TearDown();
    }
    // Gives the sheet printed last. It is null when nothing was printed, and also when the last
    // sheet does not cast to this type, so a test asserts on it before reading its fields.
    std::shared_ptr<clsPrSchmFeatures> printed() const
    {
        return engine->printed.empty() ? nullptr : std::dynamic_pointer_cast<clsPrSchmFeatures>(engine->printed.back());
    }
    // GoogleTest builds a new fixture object for each test, so the recorded lists start empty and
    // can be compared whole.
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    // Counts over both agencies unless the condition names Agnt_Sno. The condition is pasted into
    // the SQL as it stands, so text in it carries its own quotes; the default keeps the WHERE
    // clause valid when every row is to be counted.
    static long rows(const std::string& where = "1 = 1")
    {
        dao::Recordset rs = gdbPos.openRecordset("SELECT Count(*) AS n FROM Suggestive_Plan WHERE " + where,
                                                 dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
        const long n = rs.value("n").toLong();
        rs.close();
        return n;
    }
    // Writes a row straight into the table, past the form's checks and its numbering. The amount
    // is fixed at 1000 and the suggestion date at 01/01/2020, so a row that later carries another
    // amount or date has been written by the code under test.
    static void put(std::int16_t agency, std::int32_t number, std::int32_t scheme, const std::string& name)
    {
        gdbPos.execute("INSERT INTO Suggestive_Plan (Agnt_Sno, Suggestion_SNo, Suggestion_Date, Account_Type, "
                       "Customer_Name, Proposed_Amount, Proposed_Date) VALUES (?, ?, ?, ?, ?, 1000, ?)",
                       dao::opt::FailOnError, {agency, number, sftD(1, 1, 2020), scheme, name, sftD(2, 1, 2020)});
    }
    // Zoom on the view's first row: the suggestion form it shows, nullptr for none.
    static frmSchmFeatures* zoomFirstRow(frmViewSchemeFeatures& v)
    {
        // Zoom acts on the grid's current row, so the cursor has to be placed first. The model
        // needs at least one row by then, which is why the tests refresh the view before calling
        // this.
        v.grid()->setCurrentIndex(v.model()->index(0, 0));
        if (!v.Zoom()) return nullptr;
        // The form opens as a window of its own, so it is looked for among the top-level widgets.
        // The visibility test passes over a suggestion form that exists but is not shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sf = qobject_cast<frmSchmFeatures*>(w); sf && sf->isVisible()) return sf;
        return nullptr;
    }
    // Types a suggestion into the form as a user would.
    static void fill(frmSchmFeatures& f, const QString& name, const QString& scheme, dao::Date date,
                     const QString& amount)
    {
        auto* txtName = f.findChild<QLineEdit*>("txtCustomerName");
        // keyClicks adds to what the box holds, so the previous case's name has to go first.
        txtName->clear();
        QTest::keyClicks(txtName, name);
        sftLeave(txtName);
        auto* cmb = f.findChild<QComboBox*>("cmbSchm");
        // The entry is set as text and not picked from the list, which lets a test give one the
        // list does not have, such as "nsc".
        cmb->setEditText(scheme);
        sftLeave(cmb);
        f.findChild<widgets::DateBox*>("mhdAcStartdate")->setDate(date);
        auto* amt = f.findChild<widgets::RealBox*>("mhrAmt");
        // The value of the previous case is reset before its text is cleared, and then the new
        // amount is typed key by key. The box is not left afterwards, so Ok has to work with the
        // amount as typed.
        amt->setCurrency(dao::Currency());
        amt->clear();
        QTest::keyClicks(amt, amount);
    }
    // The form is shown, not just built: a child widget counts as visible only while its window
    // is, and several tests ask isVisible(). The caller owns the form.
    std::unique_ptr<frmSchmFeatures> form()
    {
        auto f = std::make_unique<frmSchmFeatures>();
        f->show();
        return f;
    }
};

// The box was laid out before its entries were in it, and a 660-pixel form
// then showed "Seni...izen" in its list and "or Citizen" in the box.
TEST_F(SuggestionForms, SchemeBoxAndItsListShowSeniorCitizenWhole)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    auto f = form();
    // The width matters here, since this is the size at which the entry was cut. The events are
    // then processed so that the new layout is in force before anything is measured.
    f->resize(660, f->height());
    QApplication::processEvents();
    auto* cmb = f->findChild<QComboBox*>("cmbSchm");
    ASSERT_NE(cmb, nullptr);
    ASSERT_NE(cmb->lineEdit(), nullptr);
    // Measured in the box's own font, so the test holds whatever font the platform supplies.
    const int need = cmb->fontMetrics().horizontalAdvance(QStringLiteral("Senior Citizen"));
    // The edit line keeps a margin of a few pixels inside its frame.
    EXPECT_GE(cmb->lineEdit()->width(), need + 4);

    // The list gets its geometry when it pops up, so it is opened and its events processed before
    // its rows are measured.
    cmb->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = cmb->view();
    const int row = cmb->findText(QStringLiteral("Senior Citizen"));
    ASSERT_GE(row, 0);
    const QRect item = list->visualRect(cmb->model()->index(row, 0));
    EXPECT_GE(item.width(), need);
    // A viewport narrower than the widest entry would shorten the text of that entry, even if the
    // row checked above fits.
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    cmb->hidePopup();
}

// One form goes through every refusal in turn. Since none of them may store or print, the counts
// at the end cover all the attempts together.
TEST_F(SuggestionForms, OkRefusesAmountsOffTheirRuleAndStoresNothing)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    auto f = form();
    EXPECT_EQ(f->findChild<QLineEdit*>("txtSuggestionSNo")->text(), "1");
    struct Case {
        QString scheme;
        dao::Date date;
        QString amount;
        const char* message;
        int icon;
    };
    // Each entry fails on one point. The dates choose the rule: 50 for RD is refused in April 2020
    // for the minimum of 100, while in 2015 the minimum was 10 and 12 fails for not being a
    // multiple of 5. MIS 7000 is refused on 17/07/2000 because 6000 does not divide it, and the
    // next day's rule is met by the test that follows. "nsc" fails because entries are matched
    // with their case.
    const Case cases[] = {
        {"NSC", sftD(1, 4, 2005), "150", "Invalid Denomination(Must be in multiply of 100) !!",
         widgets::msgbox::Critical},
        {"RD", sftD(1, 4, 2015), "9", "Invalid Denomination(Must be greater than 10) !!",
         widgets::msgbox::Critical},
        {"RD", sftD(1, 4, 2015), "12", "Invalid Denomination(Must be in multiply of 5) !!",
         widgets::msgbox::Critical},
        {"RD", sftD(1, 4, 2020), "50", "Invalid Denomination(Must be greater than 100) !!",
         widgets::msgbox::Critical},
        {"MIS", sftD(17, 7, 2000), "7000", "Denomination must be in multiple of 6000",
         widgets::msgbox::Information},
        {"MIS", sftD(18, 7, 2000), "0", "Invalid Denomination (can't be 0) !!", widgets::msgbox::Critical},
        {"nsc", sftD(1, 4, 2005), "200", "Invalid Scheme !!", widgets::msgbox::Critical},
        {"NSC", dao::Date(), "200", "Please enter Proposed Date", widgets::msgbox::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme.toStdString() + " " + c.amount.toStdString());
        fill(*f, "Anil Kumar", c.scheme, c.date, c.amount);
        // A zero date stands for a date not entered, so the box is emptied outright after fill has
        // handed it the zero value.
        if (c.date.isZero()) f->findChild<widgets::DateBox*>("mhdAcStartdate")->setDate(std::nullopt);
        // Cleared after the form is filled, so that a message raised while typing would not be
        // counted as Ok's.
        answers.clear();
        // The amount and scheme code are added to a failure's output, to show what the form had
        // understood from the typing.
        EXPECT_FALSE(f->Ok()) << f->findChild<widgets::RealBox*>("mhrAmt")->currency().toString() << " "
                              << int(f->nSchmCode());
        // Exactly one message: a refusal ends the checks, and last() would have nothing to give if
        // no message had come.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, "VELTRA");
        // The mask leaves the icon part of the style, so the comparison does not depend on which
        // buttons the message had.
        EXPECT_EQ(answers.last().style & 0x70, c.icon);
    }
    // A name of spaces alone counts as no name.
    fill(*f, "   ", "RD", sftD(1, 4, 2015), "100");
    answers.clear();
    EXPECT_FALSE(f->Ok());
    EXPECT_EQ(answers.last().text, "Please enter Customer Name");
    fill(*f, "Anil Kumar", "FD", sftD(1, 4, 2015), "1000");
    // Set after fill, so that the rest of the form is good and the number is the one thing left to
    // refuse.
    f->findChild<QLineEdit*>("txtSuggestionSNo")->setText("12a");
    answers.clear();
    EXPECT_FALSE(f->Ok());
    EXPECT_EQ(answers.last().text, "SuggestionNo Should be Numeric");
    // Ten refusals have gone by, eight from the table and two after it, and the table is still
    // empty, nothing was printed and the exit action has not moved from 0.
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(f->nExitAction(), 0);
}

// The first Ok inserts and the second must update, although the form stays open and the number in
// it does not change. 7000 is accepted on 18/07/2000, the first day on which MIS goes by multiples
// of 1000.
TEST_F(SuggestionForms, OkStoresMisOnTheNewRuleDateAndUpdatesOnTheSecondOk)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    // Another agency holds number 1, so the form must propose 2: the numbers run through the whole
    // table, not through each agency's rows.
    put(2, 1, 5, "Other Agency");
    auto f = form();
    QSignalSpy over(f.get(), &frmSchmFeatures::ProcessOver);
    fill(*f, "  Anil Kumar ", "MIS", sftD(18, 7, 2000), "7000");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtSuggestionSNo")->text(), "2");
    EXPECT_EQ(f->reportNumber(), 1271);
    ASSERT_TRUE(f->Ok()) << (answers.count() ? answers.last().text : "");
    // The condition checks each stored column at once. The name has lost its outer spaces, and the
    // suggestion date is the day set by the clock scope, not the proposed date.
    EXPECT_EQ(rows("Suggestion_SNo = 2 AND Agnt_Sno = 1 AND Account_Type = 8 AND Customer_Name = 'Anil Kumar' AND "
                   "Proposed_Amount = 7000 AND Proposed_Date = '2000-07-18' AND Suggestion_Date = '2021-03-15'"),
              1);
    // Stored first, then printed to the screen with the MIS layout.
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1271);
    EXPECT_EQ(engine->ids.back().nRptUserId, 1);
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    ASSERT_TRUE(printed());
    EXPECT_EQ(printed()->GetSchm, 8);
    EXPECT_EQ(printed()->GetAmount, dao::Currency::fromWhole(7000));
    EXPECT_EQ(printed()->GetDate, sftD(18, 7, 2000));
    EXPECT_EQ(printed()->GetCustomerName, "Anil Kumar");
    EXPECT_EQ(printed()->GetSuggestionNo, 2);
    EXPECT_EQ(printed()->GetSuggestionDate, sftD(15, 3, 2021));
    // Compared whole, so it shows both that the MIS layout was the one looked up and that it was
    // looked up once.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1271}));
    // A second OK after a change updates the same row.
    auto* amt = f->findChild<widgets::RealBox*>("mhrAmt");
    amt->clear();
    QTest::keyClicks(amt, "12000");
    ASSERT_TRUE(f->Ok());
    // Still two rows, the other agency's and this one: an insert by mistake would make three.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(rows("Suggestion_SNo = 2 AND Proposed_Amount = 12000"), 1);
    EXPECT_EQ(rows("Suggestion_SNo = 1 AND Customer_Name = 'Other Agency'"), 1);
    // The definition settled by the first print is not asked for again.
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(printed()->GetAmount, dao::Currency::fromWhole(12000));
    EXPECT_EQ(engine->defaultsAsked.size(), 1u);
    f->close();
    // The signal comes once, at the end of the form's work, and not once for each Ok. The value 1
    // tells of stored suggestions; the delete test receives 2.
    ASSERT_EQ(over.count(), 1);
    EXPECT_EQ(over.at(0).at(0).toInt(), 1);
}

// The choice of the new report type changes the sheet and not the storing. KVP has a band sheet
// under report 1477, and a scheme without one has to fall back to its own layout instead of
// printing nothing.
TEST_F(SuggestionForms, NewReportTypeOfKvpStoresThenPrintsTheBandSheetAndMisFallsBackToTheOld)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    auto f = form();
    fill(*f, "Raju", "KVP", sftD(1, 6, 2004), "5000");
    // Chosen after the form is filled, so that nothing done while filling can undo the choice
    // before Ok reads it.
    f->findChild<QRadioButton*>("OptNewReport")->setChecked(true);
    ASSERT_TRUE(f->Ok()) << (answers.count() ? answers.last().text : "");
    EXPECT_EQ(rows("Suggestion_SNo = 1 AND Account_Type = 3 AND Customer_Name = 'Raju'"), 1);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1477);
    // The type is checked as well as the report number, since the number alone would not show that
    // the band sheet's own class was printed.
    auto band = std::dynamic_pointer_cast<clsPrSchmFeatureNew>(engine->printed.back());
    ASSERT_TRUE(band);
    EXPECT_EQ(band->GetSuggestionNo, 1);

    // MIS has no band sheet: its own layout prints, and the choice turns back to Old.
    f->NewSuggestion();
    fill(*f, "Meena", "MIS", sftD(18, 7, 2000), "7000");
    // The new type is asked for again, so the check at the end sees Ok itself turn the choice back
    // to Old.
    f->findChild<QRadioButton*>("OptNewReport")->setChecked(true);
    ASSERT_TRUE(f->Ok()) << (answers.count() ? answers.last().text : "");
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids.back().nRptID, 1271);
    EXPECT_TRUE(f->findChild<QRadioButton*>("OptOldReport")->isChecked());
}

// Storing comes before printing and does not hang on it: with no definition chosen, Ok still
// succeeds, and one message explains why there is no sheet.
TEST_F(SuggestionForms, CancelledChooserStoresAndSaysTheSheetIsNotPrinted)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    // With 0 for both, the engine has no default definition to offer and its chooser returns none,
    // as when the user cancels it.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    auto f = form();
    fill(*f, "Kiran Rao", "FD", sftD(1, 4, 2015), "5000");
    ASSERT_TRUE(f->Ok()) << answers.last().text;
    EXPECT_EQ(rows("Suggestion_SNo = 1 AND Account_Type = 7 AND Proposed_Amount = 5000"), 1);
    EXPECT_TRUE(engine->printed.empty());
    // The chooser is asked once, for the FD report, with its flag for getting a default set.
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{1270}));
    EXPECT_EQ(engine->chooserGetDefault, (std::vector<bool>{true}));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The suggestion is stored; no report definition was chosen, so its sheet is not printed.");
    // The next OK asks again; a chosen definition prints with the term of one year.
    engine->chooserUserId = 3;
    // The cancelled choice was not kept, so the chooser gets its turn again and its answer,
    // definition 3, is printed.
    ASSERT_TRUE(f->Ok());
    ASSERT_TRUE(printed());
    EXPECT_EQ(engine->ids.back().nRptUserId, 3);
    EXPECT_EQ(printed()->GetDuration, 1);
    // The repeated Ok wrote to the row already stored and did not add a second.
    EXPECT_EQ(rows(), 1);
}

// The term offered for NSC is the one in force on the proposed date, read from the rates tables,
// so the test fills those tables with one change of term and looks at both sides of it.
TEST_F(SuggestionForms, NscTermFollowsTheProposedDateAndRefusesATermNotInForce)
{
    widgets::ScriptedAnswers answers;
    createRatesTables();
    for (const auto& [years, text] : {std::pair{5, "Five Year"}, std::pair{6, "Six Year"}})
        gdbRates.execute("INSERT INTO NSC_NoOfYear (NoOfYear, NoOfYearDesc) VALUES (?, ?)", dao::opt::FailOnError,
                         {years, text});
    // Six years apply from 01/03/2003 and five from 01/12/2011, so 30/11/2011 is the last day of
    // the six-year term.
    gdbRates.execute("INSERT INTO NSCInterestRates (NSC_InterestDate, NSC_NoOfYears) VALUES (?, 6), (?, 5)",
                     dao::opt::FailOnError, {sftD(1, 3, 2003), sftD(1, 12, 2011)});
    auto f = form();
    auto* term = f->findChild<widgets::QDBCombo*>("qdbNoOfYear");
    auto* date = f->findChild<widgets::DateBox*>("mhdAcStartdate");
    auto* cmb = f->findChild<QComboBox*>("cmbSchm");
    // The date goes in before the scheme, because the term is looked up when the scheme is
    // entered.
    date->setDate(sftD(30, 11, 2011));
    cmb->setEditText("NSC");
    EXPECT_EQ(term->LongValue(), 6);
    EXPECT_TRUE(term->isEnabled());
    EXPECT_EQ(f->reportNumber(), 1267);
    // The scheme is emptied first: setting the same text again would raise no change, and the
    // six-year term would have no reason to give way.
    cmb->setEditText("");
    date->setDate(sftD(1, 12, 2011));
    cmb->setEditText("NSC");
    EXPECT_EQ(term->LongValue(), 5);
    // Six years on 01/12/2011 is no term in force.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // The box is entered before its value changes and left after it, the order in which a user's
    // visit reaches the form.
    QApplication::sendEvent(term, &in);
    term->setValue(dao::Variant(6));
    sftLeave(term);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select Proper Year");
    // A refused term is taken out of the box and not left standing; -1 is the box's value for no
    // choice.
    EXPECT_EQ(term->LongValue(), -1);
    // Leaving the scheme box brings the default term back.
    sftLeave(cmb);
    EXPECT_EQ(term->LongValue(), 5);
    cmb->setEditText("KVP");
    // KVP has no term to choose, so the box is closed to the user.
    EXPECT_FALSE(term->isEnabled());
    EXPECT_EQ(f->reportNumber(), 1268);
}

// Leaving the number box decides between three cases: a number the agency has is loaded, a missing
// one within the range in use is reported, and one beyond the largest is taken as asked for,
// without a message.
TEST_F(SuggestionForms, TypedNumbersLoadTheAgencysOwnAndKeepAskedForOnes)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    // Number 5 is left out on purpose. The form still proposes 8, one past the largest, and does
    // not fill the gap.
    for (int i : {1, 2, 3, 4, 7}) put(1, i, 5, "Client " + std::to_string(i));
    put(1, 6, 11, "Senior One");
    auto f = form();
    auto* num = f->findChild<QLineEdit*>("txtSuggestionSNo");
    EXPECT_EQ(num->text(), "8");
    num->setText("6");
    sftLeave(num);
    EXPECT_EQ(f->findChild<QLineEdit*>("txtCustomerName")->text(), "Senior One");
    EXPECT_EQ(f->findChild<QComboBox*>("cmbSchm")->currentText(), "Senior Citizen");
    EXPECT_EQ(f->reportNumber(), 1465);
    // Entry mode 2 means that a stored suggestion is loaded and Ok will update it; 1 means that Ok
    // will store a new one.
    EXPECT_EQ(f->nEntryMode(), 2);
    num->setText("5");
    sftLeave(num);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Suggestion No Not Found");
    // The number stays as typed after the message, and the form goes back from the loaded
    // suggestion to a new one.
    EXPECT_EQ(num->text(), "5");
    EXPECT_EQ(f->nEntryMode(), 1);
    // Larger than the last number, 7, so it is no failed search: the count of messages stays at
    // one. It is also past 32767, which a 16-bit number could not hold.
    num->setText("40000");
    sftLeave(num);
    EXPECT_EQ(answers.count(), 1u);
    auto* amt = f->findChild<widgets::RealBox*>("mhrAmt");
    amt->clear();
    QTest::keyClicks(amt, "2000");
    ASSERT_TRUE(f->Ok());
    EXPECT_EQ(engine->ids.back().nRptID, 1465);
    EXPECT_EQ(printed()->GetSuggestionNo, 40000);
    // The name and scheme loaded from suggestion 6 were still in the form, so they go into the new
    // row.
    EXPECT_EQ(rows("Suggestion_SNo = 40000 AND Customer_Name = 'Senior One' AND Account_Type = 11"), 1);
    // The row they came from stays; had the form kept its update mode, number 6 would have been at
    // risk.
    EXPECT_EQ(rows("Suggestion_SNo = 6 AND Customer_Name = 'Senior One'"), 1);
}

// The same button first asks, then turns into the Ok of a delete panel, and on the next click
// deletes. The numbers alternate between the agencies, odd ones to agency 2 and even ones to
// agency 1, so any range holds rows of both.
TEST_F(SuggestionForms, FormDeletesOnlyItsAgencysSuggestions)
{
    widgets::ScriptedAnswers answers;
    for (int i = 1; i <= 7; ++i) put(static_cast<std::int16_t>(i % 2 + 1), i, 2, "Client " + std::to_string(i));
    auto f = form();
    QSignalSpy over(f.get(), &frmSchmFeatures::ProcessOver);
    auto* del = f->findChild<QPushButton*>("cmdDelete");
    // The answer is set before the click, because the question is asked and answered inside it.
    // After No the button keeps its caption, which shows that the panel did not open.
    answers.no();
    del->click();
    EXPECT_EQ(answers.last().text, "Are you Sure,you want to delete Suggestions");
    EXPECT_EQ(answers.last().title, "Kalvo Dunet");
    EXPECT_EQ(del->text(), "  &Delete");
    answers.yes();
    del->click();
    EXPECT_EQ(del->text(), "&Ok");
    EXPECT_FALSE(f->findChild<QPushButton*>("cmdOK")->isVisible());
    // Clicked and not just checked, so that whatever the form ties to a user's click runs too and
    // swaps the single number box for the range boxes.
    f->findChild<QRadioButton*>("optRange")->click();
    auto* from = f->findChild<widgets::IntBox*>("mhSuggNofrD");
    auto* upto = f->findChild<widgets::IntBox*>("mhSuggNoToD");
    EXPECT_TRUE(from->isVisible());
    EXPECT_FALSE(f->findChild<widgets::IntBox*>("mhSuggNoD")->isVisible());
    from->setValue(5);
    upto->setValue(3);
    del->click();
    EXPECT_EQ(answers.last().text, "Invalid Suggestion No Range");
    // The range 5 to 8 is in order, but the last number stored is 7, so it is refused before any
    // row is touched.
    upto->setValue(8);
    del->click();
    EXPECT_EQ(answers.last().text, "Suggestion No is Greater than the Last.");
    EXPECT_EQ(rows(), 7);
    from->setValue(3);
    upto->setValue(5);
    del->click();
    EXPECT_EQ(answers.last().text, "Suggestion Records Are Deleted.");
    // Of 3, 4 and 5 only agency 1's 4 goes; 3 and 5 are agency 2's.
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(rows("Suggestion_SNo = 4"), 0);
    // Deleting ends the form's work by itself: the signal arrives without the test closing the
    // form, and its value 2 sets it apart from a store.
    ASSERT_EQ(over.count(), 1);
    EXPECT_EQ(over.at(0).at(0).toInt(), 2);

    // Agency 2 deletes all of its own, and agency 1's stay.
    gnAgntSno = 2;
    // A second form is opened after the agency has changed, so it works for agency 2 from the
    // start.
    auto g = form();
    answers.yes();
    g->findChild<QPushButton*>("cmdDelete")->click();
    g->findChild<QRadioButton*>("optAll")->click();
    g->findChild<QPushButton*>("cmdDelete")->click();
    EXPECT_EQ(answers.last().text, "All Suggestion Records Are Deleted.");
    // Agency 1 began with 2, 4 and 6 and lost 4 to the range above, so two rows are left.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(rows("Agnt_Sno = 1"), 2);  // 2 and 6
}

// Listing and deleting have different reach: the view shows the rows of both agencies, while its
// deletes remove those of the current agency. The three rows are followed through filters, a
// single delete and a delete of the whole list.
TEST_F(SuggestionForms, ViewListsFiltersAsksAndDeletesWithinTheAgency)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    put(1, 1, 11, "O'Brien");
    put(2, 2, 5, "Meena");
    put(1, 3, 2, "Raju");
    frmViewSchemeFeatures v;
    v.show();
    QApplication::processEvents();
    // Opened empty, with nothing to zoom on or delete, until Ok.
    EXPECT_EQ(v.model()->rowCount(), 0);
    EXPECT_FALSE(v.cmdZoom()->isEnabled());
    EXPECT_FALSE(v.button("cmdDelete")->isEnabled());
    EXPECT_FALSE(v.button("cmdDeleteAll")->isEnabled());
    auto* ok = v.findChild<QPushButton*>("cmdOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text().toStdString(), "       &Ok");
    ok->click();
    ASSERT_EQ(v.model()->rowCount(), 3);
    EXPECT_EQ(v.model()->text(0, 0), "O'Brien");
    // The list uses its own short name for the scheme that the form calls Senior Citizen.
    EXPECT_EQ(v.model()->text(0, 2), "SCSS");
    EXPECT_EQ(v.model()->text(1, 5), "Sunita Verma");
    EXPECT_EQ(v.model()->text(2, 5), "Ramesh Sharma");
    EXPECT_TRUE(v.button("cmdDeleteAll")->isEnabled());
    // The senior citizens' suggestion has a filter of its own.
    v.setChoice(1, 7);
    ASSERT_TRUE(v.Refresh());
    ASSERT_EQ(v.model()->rowCount(), 1);
    EXPECT_EQ(v.model()->text(0, 1), "1");
    // Back to no scheme filter, so that the name filter below is tested by itself.
    v.setChoice(1, 0);
    // The name picker offers the stored suggestions' names; one chosen lists
    // every suggestion under that very name, apostrophe and all.
    auto* name = v.findChild<widgets::QDBCombo*>("QDBIndivisual");
    ASSERT_NE(name, nullptr);
    name->setValue(1);
    EXPECT_EQ(name->text().toStdString(), "O'Brien");
    // Added after the name was chosen, under another agency, number and scheme. It can be listed
    // only if the filter goes by the name, not by the row the name was picked from.
    put(2, 7, 8, "O'Brien");
    ASSERT_TRUE(v.Refresh());
    ASSERT_EQ(v.model()->rowCount(), 2);
    EXPECT_EQ(v.model()->text(0, 1), "1");
    EXPECT_EQ(v.model()->text(1, 1), "7");
    // Removed again, so that the delete checks below start from the three rows put in at the top.
    gdbPos.execute("DELETE FROM Suggestive_Plan WHERE Suggestion_SNo = 7", dao::opt::FailOnError);
    name->setValue(-1);
    ASSERT_TRUE(v.Refresh());
    ASSERT_EQ(v.model()->rowCount(), 3);

    // Delete asks first; No keeps the row.
    v.grid()->setCurrentIndex(v.model()->index(0, 0));
    answers.no();
    // A refusal by the user reports false, so a caller can tell it from a delete that took place.
    EXPECT_FALSE(v.DeleteCurrent());
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(answers.last().style & 0x70, widgets::msgbox::Question);
    answers.yes();
    EXPECT_TRUE(v.DeleteCurrent());
    EXPECT_EQ(rows("Suggestion_SNo = 1"), 0);
    ASSERT_EQ(v.model()->rowCount(), 2);
    // Delete All with the cursor on the last row: agency 1's rows go, agency 2's stay and are told of.
    v.grid()->setCurrentIndex(v.model()->index(1, 0));
    answers.yes();
    // Two rows are listed, Meena of agency 2 and Raju of agency 1. Raju's goes, and the message
    // counts the one that was kept.
    EXPECT_TRUE(v.DeleteAll());
    EXPECT_EQ(answers.last().text, "1 of the suggestions listed are other agencies': they were not deleted.");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(rows("Suggestion_SNo = 2 AND Agnt_Sno = 2"), 1);
    ASSERT_EQ(v.model()->rowCount(), 1);
}

// Follows the round trip from the view to the form and back: the view is closed to the user while
// the form is open, and opens again with the changed row once the form has closed.
TEST_F(SuggestionForms, ZoomOpensTheSuggestionAndOkRefreshesTheView)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    put(1, 4, 5, "Meena");
    frmViewSchemeFeatures v;
    v.show();
    ASSERT_TRUE(v.Refresh());
    frmSchmFeatures* f = zoomFirstRow(v);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(v.isEnabled());
    EXPECT_EQ(f->findChild<QLineEdit*>("txtCustomerName")->text(), "Meena");
    // The number cannot be changed here, so the form stays on the suggestion it was opened for.
    EXPECT_FALSE(f->findChild<QLineEdit*>("txtSuggestionSNo")->isEnabled());
    EXPECT_EQ(f->nEntryMode(), 2);
    auto* amt = f->findChild<widgets::RealBox*>("mhrAmt");
    amt->clear();
    // 250 passes the RD rule for the row's proposed date, 02/01/2020: it is above 100 and a
    // multiple of 10.
    QTest::keyClicks(amt, "250");
    ASSERT_TRUE(f->Ok());
    f->close();
    // Gives the view the chance to act on the form's closing before it is looked at.
    QApplication::processEvents();
    EXPECT_TRUE(v.isEnabled());
    // An update also moves the suggestion date, from the 01/01/2020 that put() wrote to the day of
    // the clock scope.
    EXPECT_EQ(rows("Suggestion_SNo = 4 AND Proposed_Amount = 250 AND Suggestion_Date = '2021-03-15'"), 1);
    EXPECT_EQ(v.model()->text(0, 4), "250.00");
}

// The view lists every agency's suggestions: Zoom on another's shows it, and
// Ok stores it as this agency's own under a new number, the other left as it was.
TEST_F(SuggestionForms, ZoomOnAnotherAgencysSuggestionShowsIt)
{
    dao::ClockScope clock(sftD(15, 3, 2021));
    widgets::ScriptedAnswers answers;
    put(2, 4, 5, "Meena");
    gnAgntSno = 1;
    frmViewSchemeFeatures v;
    v.show();
    ASSERT_TRUE(v.Refresh());
    ASSERT_EQ(v.model()->rowCount(), 1);
    frmSchmFeatures* f = zoomFirstRow(v);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->findChild<QLineEdit*>("txtCustomerName")->text(), "Meena");
    // The form shows the other agency's number, though this agency cannot store under it: 4 is
    // taken, so Ok moves on to 5.
    EXPECT_EQ(f->findChild<QLineEdit*>("txtSuggestionSNo")->text(), "4");
    EXPECT_EQ(f->findChild<QComboBox*>("cmbSchm")->currentText(), "RD");
    EXPECT_EQ(f->findChild<widgets::RealBox*>("mhrAmt")->currency(), dao::Currency::fromWhole(1000));
    ASSERT_TRUE(f->Ok());
    f->close();
    QApplication::processEvents();
    // The date is the one put() wrote, which shows that the other agency's row was not written to.
    EXPECT_EQ(rows("Suggestion_SNo = 4 AND Agnt_Sno = 2 AND Suggestion_Date = '2020-01-01'"), 1);
    EXPECT_EQ(rows("Suggestion_SNo = 5 AND Agnt_Sno = 1 AND Customer_Name = 'Meena'"), 1);
    ASSERT_EQ(v.model()->rowCount(), 2);
}

}  // namespace
}  // namespace kd::plans
