// The pass part of an account window over a small scheme table: Ok only in
// view with the detail, a passed account's date and number shown and a
// blank pair for another, the date locked when asked, the maturity shown on
// leaving a valid date, what was typed read back, and a take-back refusal
// told before any question.
#include "data_fixture.h"

#include <ui/accountwindow.h>
#include <ui/passfields.h>

#include <kd/data/databases.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>


#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kd::test {
namespace {

// Drives the pass boxes of a real account window with clicks, key presses and direct calls, then
// checks what the boxes show and what is read back. The fixture puts one row in a Dep table in
// gdbPos and shows a Window over it; a test selects that row and presses cmdZoom to bring the
// detail into view. Window takes the boxes' default names and a maturity rule, while
// NamedPassWindow names its own boxes and gives no rule. Messages go to answers, where the tests
// count them and read the last one.
dao::Date pfDmy(const char* text) { return *dao::Date::fromDmy(text); }

class PassFieldsTest : public DataFixture {
protected:
    // A fatal failure in the base set-up returns from that function alone, so it is checked here
    // before the databases are used. The window comes last, because it is built over gdbPos and
    // the Dep row.
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) return;
        addIndividual(4, "Meera Iyer");
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        gdbPos.execute("CREATE TABLE Dep (Dep_Id LONG, Indv_Sno LONG, Acnt_No TEXT(12), Agnt_Sno LONG, Due DATETIME)");
        // The window shows this Due as its first maturity, so 14/03/2016 is what the tests expect
        // wherever no new maturity has been worked out.
        gdbPos.execute("INSERT INTO Dep VALUES (10, 4, 'M-1', 3, ?)", dao::opt::FailOnError, {pfDmy("14/03/2016")});
        w_ = new Window;
        w_->show();
        // Focus and Tab are tested below, and Qt gives a widget the keyboard focus only within the
        // active window.
        QApplication::setActiveWindow(w_);
    }
    // The window goes first, since its description points at gdbPos and gdbAgent. After an early
    // return from SetUp w_ is still null, and deleting null does nothing.
    void TearDown() override
    {
        delete w_;
        DataFixture::TearDown();
    }

    class Window : public ui::AccountWindow {
    public:
        // pass starts out empty and is assigned once fieldSection has made the boxes it refers to
        // by name.
        Window() : ui::AccountWindow(desc())
        {
            ui::FormDesc d;
            QWidget* detail =
                fieldSection("fraDetail", ui::PassFields::describe(d).shown("Due", "Maturity Date", "txtMatDate",
                                                                            ui::EntryKind::Date));
            // Five years less a day, as a scheme's rule would give.
            pass = ui::PassFields(this, "txtMatDate", [](dao::Date p) {
                // Example: 01/12/2011 goes to 01/12/2016, and a day less gives 30/11/2016.
                return dao::Date::fromYmd(p.year() + 5, p.month(), p.day()).addDays(-1);
            });
            placeAndFill({detail});
        }
        // Static because it runs as an argument to the base constructor, before the window's own
        // members exist; NamedPassWindow calls it too.
        static ui::AccountWindowDesc desc()
        {
            ui::AccountWindowDesc d;
            d.objectName = "frmPassTest";
            d.schemeFile = &gdbPos;
            d.agencyFile = &gdbAgent;
            d.table = "Dep";
            d.idColumn = "Dep_Id";
            d.columns = {{"a.Acnt_No", {"AcNo", "A/c No"}}, {"a.Dep_Id", {"Id", "ID"}, true}};
            ui::PassFields::describeWindow(d);
            return d;
        }
        ui::PassFields pass;
    };

    // A window naming the boxes its own way, with no maturity to follow.
    class NamedPassWindow : public ui::AccountWindow {
    public:
        NamedPassWindow() : ui::AccountWindow(Window::desc())
        {
            QWidget* detail = fieldSection("fraDetail", ui::FormDesc()
                                                            .section("", 2)
                                                            .field("", "Pass Date", "mhdPassDate", ui::EntryKind::Date)
                                                            .field("", "Account No", "txtAcNo")
                                                            .shown("Due", "Maturity Date", "txtMatDate", ui::EntryKind::Date));
            // No maturity box or rule is passed, so txtMatDate keeps the stored Due whatever date
            // is typed.
            pass = ui::PassFields(this, {.date = "mhdPassDate", .number = "txtAcNo"});
            placeAndFill({detail});
        }
        ui::PassFields pass;
    };

    widgets::DateBox* date() const { return w_->findChild<widgets::DateBox*>("mhdAcPassDate"); }
    QLineEdit* number() const { return w_->findChild<QLineEdit*>("txtAcntNo"); }
    widgets::DateBox* maturity() const { return w_->findChild<widgets::DateBox*>("txtMatDate"); }
    QPushButton* ok() const { return w_->findChild<QPushButton*>("cmdOk"); }

    widgets::ScriptedAnswers answers;
    Window* w_ = nullptr;
};

TEST_F(PassFieldsTest, TheSubscriberIsTheOneFilterAndOkIsInViewWithTheDetailAlone)
{
    EXPECT_EQ(w_->findChild<QLineEdit*>("txtFilterAcntNo"), nullptr);
    EXPECT_EQ(ok()->text(), "       &Ok");
    EXPECT_EQ(w_->findChild<QPushButton*>("cmdDelete")->text(), "       &Delete");
    EXPECT_FALSE(ok()->isVisible());
    w_->grid()->setCurrentCell(0, 0);
    QTest::mouseClick(w_->findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
    ASSERT_TRUE(w_->inDetail());
    EXPECT_TRUE(ok()->isVisible());
}

TEST_F(PassFieldsTest, ShowsAPassedAccountsPassAndBlanksAnotherTheDateLockedWhenAsked)
{
    w_->grid()->setCurrentCell(0, 0);
    QTest::mouseClick(w_->findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
    w_->pass.show(true, pfDmy("01/04/2010"), "M-1", false);
    EXPECT_EQ(date()->date(), pfDmy("01/04/2010"));
    EXPECT_EQ(number()->text(), "M-1");
    EXPECT_TRUE(date()->isEnabled());

    // The same date and number are passed as before; the false first argument alone blanks both
    // boxes.
    w_->pass.show(false, pfDmy("01/04/2010"), "M-1", false);
    EXPECT_EQ(date()->text(), "");
    EXPECT_EQ(number()->text(), "");

    w_->pass.show(true, pfDmy("01/04/2010"), "M-1", true);
    EXPECT_FALSE(date()->isEnabled());
    // A disabled box can't take the focus, so with the date locked focus() has to land on the
    // number.
    w_->pass.focus();
    EXPECT_TRUE(number()->hasFocus()) << "the number is what may change";
}

TEST_F(PassFieldsTest, LeavingAValidDateShowsItsMaturityAndWhatWasTypedIsReadBack)
{
    w_->grid()->setCurrentCell(0, 0);
    QTest::mouseClick(w_->findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
    ASSERT_TRUE(w_->inDetail());
    EXPECT_EQ(maturity()->date(), pfDmy("14/03/2016"));
    struct Case {
        const char* typed;
        const char* maturity;  // what the box shows after leaving
        const char* read;      // the date read back; "" : the zero date
    };
    // The order matters: the two entries that give no maturity come first, while the box still
    // holds the stored 14/03/2016. Run after 01/12/2011, they would start from 30/11/2016 instead.
    for (const Case& c : {Case{"31/02/2012", "14/03/2016", ""}, Case{"", "14/03/2016", ""},
                          Case{"01/12/2011", "30/11/2016", "01/12/2011"}}) {
        date()->setFocus();
        date()->setText(c.typed);
        QTest::keyClick(date(), Qt::Key_Tab);
        EXPECT_EQ(maturity()->date(), pfDmy(c.maturity)) << c.typed;
        // *c.read is the first character, so an empty string picks the zero date and never reaches
        // pfDmy, which needs a valid date.
        EXPECT_EQ(w_->pass.passDate(), *c.read ? pfDmy(c.read) : dao::Date()) << c.typed;
    }
    number()->setText(" N-7 ");
    EXPECT_EQ(w_->pass.number(), " N-7 ") << "as typed: the pass update trims it";
}

TEST_F(PassFieldsTest, NamedBoxesAreReadAsTypedWithNoMaturityFollowingAndTheDateBoxsOwnMessage)
{
    // The kit's own boxes tell a date that is no date as it is left.
    w_->grid()->setCurrentCell(0, 0);
    QTest::mouseClick(w_->findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
    ASSERT_TRUE(w_->inDetail());
    date()->setFocus();
    date()->setText("31/02/2012");
    QTest::keyClick(date(), Qt::Key_Tab);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Pass Date");
    answers.clear();

    NamedPassWindow named;
    named.show();
    QApplication::setActiveWindow(&named);
    named.grid()->setCurrentCell(0, 0);
    QTest::mouseClick(named.findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
    ASSERT_TRUE(named.inDetail());
    auto* passDate = named.findChild<widgets::DateBox*>("mhdPassDate");
    auto* matDate = named.findChild<widgets::DateBox*>("txtMatDate");
    // Two dates, one message: 31/02/2012 is told as the box is left and 01/12/2011 passes
    // silently, so the count after the loop is 1.
    for (const char* typed : {"31/02/2012", "01/12/2011"}) {
        passDate->setFocus();
        passDate->setText(typed);
        QTest::keyClick(passDate, Qt::Key_Tab);
        EXPECT_EQ(matDate->date(), pfDmy("14/03/2016")) << typed;
    }
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Date") << "the date box's own words";
    EXPECT_EQ(named.pass.passDate(), pfDmy("01/12/2011"));
    named.findChild<QLineEdit*>("txtAcNo")->setText("N-7");
    EXPECT_EQ(named.pass.number(), "N-7");

    named.pass.show(true, pfDmy("01/04/2010"), "P-1", true);
    EXPECT_EQ(passDate->date(), pfDmy("01/04/2010"));
    EXPECT_EQ(named.findChild<QLineEdit*>("txtAcNo")->text(), "P-1");
    EXPECT_FALSE(passDate->isEnabled());
    named.pass.focus();
    EXPECT_TRUE(named.findChild<QLineEdit*>("txtAcNo")->hasFocus());
}

// A reason passed in is shown and the call returns false with no question put. An empty reason
// leads to the question, and the answer is what is returned.
TEST_F(PassFieldsTest, ARefusalIsToldBeforeAnyQuestion)
{
    EXPECT_FALSE(ui::PassFields::unpassAsked("Interest has been withdrawn"));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Interest has been withdrawn");
    answers.clear();
    answers.no();
    EXPECT_FALSE(ui::PassFields::unpassAsked(""));
    answers.yes();
    EXPECT_TRUE(ui::PassFields::unpassAsked(""));
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
}

}  // namespace
}  // namespace kd::test
