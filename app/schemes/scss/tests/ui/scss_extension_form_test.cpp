// The SCSS extension window driven headless: the list by account number,
// an account picked and its extension worked out on leaving the date (three
// years after the first maturity, no day late), Ok writing it and closing,
// and the refusals told with nothing written.
#include "scss_pass_fixture.h"

#include <scss/extension.h>
#include <scss/extension_form.h>

#include <shell/menus.h>
#include <testsupport/typing.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace kd::schemes::scss::testing {
namespace {

class ScssExtensionFormTest : public ScssPassWindowTest {
protected:
    // The hidden "ID" column of the list.
    static constexpr int kIdColumn = 6;

    void SetUp() override
    {
        ScssPassWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // Passed 15/02/2012, due 14/02/2017.
        addScssRow({.id = 42001, .client = 7, .acntNo = "E-1", .amount = "150000"});
        // Extended already: due 14/02/2020 from 14/02/2017.
        addScssRow({.id = 42002, .client = 8, .acntNo = "E-2", .mat = "14/02/2020"});
        gdbPos.execute("UPDATE SCSS_MAIN SET Extn_Yrs = 3, LstExtn_From = ?, ExtOn_Date = ?, ExtMat_Date = ? "
                       "WHERE SCSS_IdNo = 42002",
                       dao::opt::FailOnError, {scssDmy("14/02/2017"), scssDmy("01/02/2017"), scssDmy("14/02/2020")});
        // Closed as matured.
        addScssRow({.id = 42003, .client = 8, .acntNo = "E-3", .status = 3});
    }
    static void zoomInto(ui::AccountWindow* w, int id) { ScssUiTest::zoomInto(w, id, kIdColumn); }
    static widgets::QDBCombo* subscriber(QWidget* f) { return child<widgets::QDBCombo>(f, "qdbSubscriber"); }
    // A new window, its subscriber box left without a choice: every account listed.
    static frmSCSSExtension* openListed()
    {
        auto* f = openShown<frmSCSSExtension>();
        leave(subscriber(f));
        return f;
    }
    static widgets::DateBox* dateBox(QWidget* f, const char* name) { return child<widgets::DateBox>(f, name); }
    void typeDate(QWidget* f, const char* text)
    {
        type(f, "mhdExtnOnDate", text);
        leave(dateBox(f, "mhdExtnOnDate"));
    }
};

TEST_F(ScssExtensionFormTest, ListsTheAccountsByNumberFromTheMenu)
{
    const shell::MenuEntry* entry = menuEntryFor("frmSCSSExtension");
    ASSERT_NE(entry, nullptr);
    auto* f = openByName<frmSCSSExtension>(entry->target, entry->call);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Senior Citizen Extension Account");
    EXPECT_TRUE(f->grid()->isColumnHidden(kIdColumn));
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisible());
    using R = std::vector<std::string>;
    // Nothing listed until asked; the subscriber box left without a choice lists every account.
    EXPECT_EQ(listed(f, kIdColumn), R{});
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled());
    EXPECT_TRUE(subscriber(f)->isEnabled());
    leave(subscriber(f));
    EXPECT_EQ(listed(f, kIdColumn), (R{"42001", "42002", "42003"}));
    EXPECT_FALSE(subscriber(f)->isEnabled()) << "the holder is chosen once";
    // The extended maturity where one is stored.
    EXPECT_EQ(rowCells(f, 0, kIdColumn), (R{"E-1", "15/02/2012", "1,50,000.00", "14/02/2017", "0", "Normal"}));
    EXPECT_EQ(rowCells(f, 1, kIdColumn), (R{"E-2", "15/02/2012", "1,00,000.00", "14/02/2020", "3", "Normal"}));

    // A number narrows the list; blanks leave it; a number no account bears empties it.
    type(f, "txtFilterAcntNo", " E-3 ");
    leave(child<QLineEdit>(f, "txtFilterAcntNo"));
    EXPECT_EQ(listed(f, kIdColumn), R{"42003"});
    type(f, "txtFilterAcntNo", "   ");
    leave(child<QLineEdit>(f, "txtFilterAcntNo"));
    EXPECT_EQ(listed(f, kIdColumn), R{"42003"});
    type(f, "txtFilterAcntNo", "E-9' OR 'x'='x");
    leave(child<QLineEdit>(f, "txtFilterAcntNo"));
    EXPECT_EQ(listed(f, kIdColumn), R{});
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled());
}

// The list is asked for by a holder or by a number; either way the holder
// box is done with, while the number box stays usable until an account opens.
TEST_F(ScssExtensionFormTest, TheListIsAskedForAndTheHolderChosenOnce)
{
    using R = std::vector<std::string>;
    auto* f = openShown<frmSCSSExtension>();
    EXPECT_EQ(child<QLabel>(f, "lblFilterAcntno")->text(), "A/c No. :");
    bool captioned = false;
    for (QLabel* l : f->findChildren<QLabel*>()) captioned = captioned || l->text() == "Subscriber :";
    EXPECT_TRUE(captioned);

    EXPECT_EQ(listed(f, kIdColumn), R{});
    EXPECT_TRUE(subscriber(f)->isEnabled());
    // On to the number box: the holder box is left, done with.
    type(f, "txtFilterAcntNo", "E-2");
    EXPECT_FALSE(subscriber(f)->isEnabled());
    leave(child<QLineEdit>(f, "txtFilterAcntNo"));
    EXPECT_EQ(listed(f, kIdColumn), R{"42002"});
    // Blanks ask for nothing; another number lists again.
    type(f, "txtFilterAcntNo", "   ");
    leave(child<QLineEdit>(f, "txtFilterAcntNo"));
    EXPECT_EQ(listed(f, kIdColumn), R{"42002"});
    type(f, "txtFilterAcntNo", "E-3");
    leave(child<QLineEdit>(f, "txtFilterAcntNo"));
    EXPECT_EQ(listed(f, kIdColumn), R{"42003"});
    EXPECT_FALSE(subscriber(f)->isEnabled());
    delete f;

    // A holder picked: only hers, and the box disabled with her in it.
    f = openShown<frmSCSSExtension>();
    kd::test::pickFromList(subscriber(f), "Bela Iyer");
    leave(subscriber(f));
    EXPECT_EQ(listed(f, kIdColumn), (R{"42002", "42003"}));
    EXPECT_FALSE(subscriber(f)->isEnabled());
    EXPECT_EQ(subscriber(f)->text(), "Bela Iyer");
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 42003));
    EXPECT_FALSE(subscriber(f)->isEnabled());
}

TEST_F(ScssExtensionFormTest, ExtendsThreeYearsFromTheFirstMaturityThenCloses)
{
    auto* f = openListed();
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 42001));
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isVisible());
    EXPECT_EQ(text(f, "txtAccountNo"), "E-1");
    EXPECT_EQ(dateBox(f, "mhdAcStartDate")->date(), scssDmy("15/02/2012"));
    EXPECT_EQ(dateBox(f, "mhdMaturityDate")->date(), scssDmy("14/02/2017"));
    EXPECT_EQ(moneyIn(f, "mhrMaturityAmount"), "150000");
    EXPECT_EQ(text(f, "txtExtnPeriod"), "0");
    EXPECT_EQ(moneyIn(f, "mhrExtMatAmt"), "0");
    EXPECT_EQ(dateBox(f, "MhDNewMat")->date(), std::nullopt);

    // Text that is no date: told as the box is left, nothing worked out.
    typeDate(f, "31/02/2018");
    ASSERT_EQ(answers.count(), 1U);
    EXPECT_EQ(answers.last().title, "Senior Citizen Extension Account");
    EXPECT_EQ(oneMessage(), "Enter the Valid Date");
    EXPECT_EQ(text(f, "txtExtnPeriod"), "0");

    // 365 days after the maturity: exactly three years on, no day late.
    typeDate(f, "14/02/2018");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(text(f, "txtExtnPeriod"), "3 Years");
    EXPECT_EQ(dateBox(f, "MhDNewMat")->date(), scssDmy("14/02/2020"));
    EXPECT_EQ(moneyIn(f, "mhrExtMatAmt"), "150000");
    click(f, "cmdOk");
    EXPECT_EQ(oneMessage(), "");
    EXPECT_EQ(scssExtension(42001), "1 14/02/2020 3 14/02/2017 14/02/2018 14/02/2020");
    EXPECT_EQ(scssPassed(42001), "1 15/02/2012 E-1 14/02/2020");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(ScssExtensionFormTest, RefusalsAreToldAndWriteNothing)
{
    auto* f = openListed();
    const std::vector<std::string> before = scssPassFiles();
    struct Step {
        int id;
        const char* date;
        std::string message;
        std::string title;
    };
    for (const Step& s : {
             Step{42001, "", kExtensionInvalidDate, widgets::kProgramTitle},
             Step{42001, "15/02/2018", kExtensionExpired, "Extension"},
             Step{42001, "01/01/2016", "This account matures on 14/02/2017: it can be extended from 15/02/2016 on.",
                  widgets::kProgramTitle},
             Step{42002, "01/02/2020", kExtensionOnce, widgets::kProgramTitle},
             Step{42003, "01/02/2017", "A/c is Matured...it cannot be extended", widgets::kProgramTitle},
         }) {
        if (f->inDetail()) {
            // An account opened has no way back to the list: a fresh window.
            delete f;
            f = openListed();
        }
        ASSERT_NO_FATAL_FAILURE(zoomInto(f, s.id));
        typeDate(f, s.date);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1U) << s.message;
        EXPECT_EQ(answers.last().title, s.title) << s.message;
        EXPECT_EQ(oneMessage(), s.message);
        EXPECT_TRUE(f->isVisible()) << s.message;
        EXPECT_TRUE(f->inDetail()) << s.message;
        EXPECT_EQ(scssPassFiles(), before) << s.message;
    }
}

TEST_F(ScssExtensionFormTest, CancelAsksBeforeClosing)
{
    auto* f = openListed();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 42001));
    cancelAsksQuit(f);
    EXPECT_FALSE(f->isVisible());
}

}  // namespace
}  // namespace kd::schemes::scss::testing
