// The NSC/KVP nomination report form driven as the user drives it: the
// subscriber's purchases listed, "No Entry Found" for a subscriber without
// any, Ok waiting for a click on a purchase, and what Ok hands the report.

#include "views_fixture.h"
#include "form_keys.h"

#include <nsckvp/rpt_nomination.h>
#include <nsckvp/rpt_nomination_class.h>
#include <nsckvp/services.h>

#include <shell/forms.h>
#include <testsupport/typing.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

namespace kd::schemes::nsckvp::testing {
namespace {

// One print as the engine received it: the first two values come from the report object, the other
// two from the layout id and the print parameters. It is filled by position, so the order of the
// members matters.
struct Handed {
    std::int32_t indv, trans;
    std::int16_t reportId;
    bool toScreen;
};

// A default layout for every report; prints are only recorded.
struct FakeEngine : ui::RptEngine {
    std::vector<std::int16_t> defaultsAsked;
    std::vector<quillon::clsRptPrintParams> params;
    std::vector<Handed> handed;
    // Answering true with a user id filled in means a default layout exists, so OK can go straight
    // on to print; the choosing and page dialogs below answer false.
    bool defaultDefinition(quillon::clsRptID& id) override
    {
        defaultsAsked.push_back(id.nRptID);
        id.nRptUserId = 1;
        return true;
    }
    bool chooseDefinition(quillon::clsRptID&, bool, QWidget*) override { return false; }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override { return false; }
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& p) override
    {
        // A report of another class gives null. The assertion then leaves print before anything is
        // recorded, so the size checks in the tests fail as well.
        auto nomination = std::dynamic_pointer_cast<clsPrNKINomination>(report);
        ASSERT_TRUE(nomination);
        handed.push_back({nomination->GetIndvCode, nomination->GetTransno, id.nRptID, p.bPrintToScreen});
    }
};

// Runs the real form description and start function against the fake engine. A test picks a
// subscriber, clicks a row, presses OK, and reads the outcome from handed_.
class NominationFormTest : public NkViewsTest {
protected:
    std::shared_ptr<FakeEngine> engine_ = std::make_shared<FakeEngine>();
    // Refers into the engine, so engine_ must be declared before it and must not be replaced by
    // another one.
    std::vector<Handed>& handed_ = engine_->handed;

    void SetUp() override
    {
        NkViewsTest::SetUp();
        if (HasFatalFailure()) return;
        // Anil (2) has two purchases, Zeba (3) one with an empty registration number, and Bela (4)
        // one of her own agency and one, 105, of agency 2. Chetan Das gets none, which the "No
        // Entry Found" tests rely on.
        addPurchase({101, 2, 2, 1, std::string("R1"), 1, "1000", ymd(2023, 1, 10)});
        addPurchase({40000, 2, 3, 1, std::string("R9"), 2, "300", ymd(2023, 4, 1)});
        addPurchase({102, 3, 3, 1, std::string(""), 2, "2000", ymd(2023, 3, 15)});
        addPurchase({103, 4, 2, 2, dao::Null, 1, "500", ymd(2023, 3, 31)});
        addPurchase({105, 4, 2, 1, std::string("R5"), 1, "700", ymd(2023, 2, 1), 2});
    }
    void TearDown() override
    {
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        NkViewsTest::TearDown();
    }

    // Each call makes a fresh form sharing the fixture's engine. The pending events are run so
    // that the form is shown before a test starts typing.
    std::unique_ptr<ui::frmRptParams> open()
    {
        auto f = std::make_unique<ui::frmRptParams>(nominationFormDesc(), startNomination, engine_);
        f->show();
        QApplication::processEvents();
        return f;
    }
    static QTableWidget* grid(ui::frmRptParams& f) { return static_cast<QTableWidget*>(f.control("ssdbgCerInfo")); }
    // Picked from the list, then on to the next control, as the user goes.
    static void pick(ui::frmRptParams& f, const char* name)
    {
        auto* box = static_cast<widgets::QDBCombo*>(f.control("qdbSubscriber"));
        kd::test::pickFromList(box, name);
        // Picking alone does not fill the list; it is read when the focus leaves the box, which
        // the Tab brings about.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static void clickRow(ui::frmRptParams& f, int row)
    {
        // A table takes mouse events on its viewport, and visualItemRect is in viewport
        // coordinates, so the click lands in the middle of the cell. The row must exist, as its
        // item is used unchecked.
        QTableWidget* g = grid(f);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, 1)).center());
    }
    static std::vector<std::string> rowOf(ui::frmRptParams& f, int row)
    {
        std::vector<std::string> out;
        // Column 0 is left out, so index 0 here is the certificate name in grid column 1, and
        // index 1 the denomination in column 2.
        for (int c = 1; c < grid(f)->columnCount(); ++c) out.push_back(grid(f)->item(row, c)->text().toStdString());
        return out;
    }
};

TEST_F(NominationFormTest, ListsTheSubscribersPurchases)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle().toStdString(), "NSC/KVP Nomination Detail");
    EXPECT_FALSE(f->cmdOk->isEnabled());
    pick(*f, "Shri Anil Kapoor");
    ASSERT_EQ(grid(*f)->rowCount(), 2);
    EXPECT_EQ(rowOf(*f, 0), (std::vector<std::string>{"NSC", "1,000.00", "10/01/2023", "R1"}));
    EXPECT_EQ(rowOf(*f, 1), (std::vector<std::string>{"KVP", "300.00", "01/04/2023", "R9"}));
    std::vector<std::string> headings;
    for (int c = 1; c < grid(*f)->columnCount(); ++c)
        headings.push_back(grid(*f)->horizontalHeaderItem(c)->text().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Certificate Name", "Denomination", "Issue Date", "Reg. No."}));
    EXPECT_TRUE(grid(*f)->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
    // Ok waits for a purchase clicked.
    EXPECT_FALSE(f->cmdOk->isEnabled());
    clickRow(*f, 1);
    EXPECT_TRUE(f->cmdOk->isEnabled());
}

// Grouped as every list's amounts, to two decimals.
TEST_F(NominationFormTest, TheDenominationIsShownAsEveryListsAmount)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Digits are grouped the Indian way, the last three and then pairs: 1234567.25 becomes
    // 12,34,567.25.
    for (const Case& c : {Case{"1000", "1,000.00"}, Case{"1000.5", "1,000.50"}, Case{"1234567.25", "12,34,567.25"},
                          Case{"0.75", "0.75"}}) {
        SCOPED_TRACE(c.stored);
        gdbPos.execute("UPDATE NscKvpTransaction SET NK_Amount = ? WHERE Trans_Sno = 40000", dao::opt::FailOnError,
                       {*dao::Currency::parse(c.stored)});
        // Opened anew for each amount, so the list is read after the update and not left over from
        // the case before.
        auto f = open();
        pick(*f, "Shri Anil Kapoor");
        ASSERT_EQ(grid(*f)->rowCount(), 2);
        EXPECT_EQ(rowOf(*f, 1)[1], c.shown);
        // The mask drops the vertical part of the alignment, which is not under test.
        EXPECT_EQ(grid(*f)->item(1, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
}

TEST_F(NominationFormTest, NoEntryFoundThenASubscriberWithPurchases)
{
    auto f = open();
    pick(*f, "Shri Chetan Das");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(answers.last().style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
    // Cleared so that the zero expected further down speaks for the second subscriber alone.
    answers.clear();
    EXPECT_EQ(grid(*f)->rowCount(), 0);
    EXPECT_FALSE(grid(*f)->isEnabled());
    EXPECT_FALSE(f->cmdOk->isEnabled());

    masters::testing::chooseAfresh(f.get(), "qdbSubscriber", "Mrs Zeba Khan");
    QTest::keyClick(f->control("qdbSubscriber"), Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(grid(*f)->rowCount(), 1);
    EXPECT_TRUE(grid(*f)->isEnabled());
    EXPECT_EQ(rowOf(*f, 0), (std::vector<std::string>{"KVP", "2,000.00", "15/03/2023", ""}));
}

// A name typed letter by letter passes other clients' names ("Shri Chetan
// Das" has no purchase) without a word; the list comes as the focus leaves.
TEST_F(NominationFormTest, TypingANameSaysNothingUntilTheFocusLeaves)
{
    // One letter short, this name is exactly that of the client without purchases. A lookup at
    // each key would bring up "No Entry Found" just before the last letter.
    addHolder(7, "Chetan Dass", "Shri Chetan Dass", 0);
    addPurchase({106, 7, 2, 1, std::string("R7"), 1, "900", ymd(2023, 5, 1)});
    auto f = open();
    QWidget* box = f->control("qdbSubscriber");
    masters::testing::type(f.get(), "qdbSubscriber", "Shri Chetan Dass");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(grid(*f)->rowCount(), 0);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(grid(*f)->rowCount(), 1);
    EXPECT_EQ(rowOf(*f, 0)[3], "R7");
    // Left again on a client without any: said once.
    masters::testing::type(f.get(), "qdbSubscriber", "Shri Chetan Das");
    EXPECT_EQ(answers.count(), 0u);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    // The row of the subscriber listed before must go too, not stay under the new name.
    EXPECT_EQ(grid(*f)->rowCount(), 0);
    answers.clear();
    // The box still holds a name without purchases; destroying the form must not set off the
    // lookup and its message again.
    f.reset();
    EXPECT_EQ(answers.count(), 0u) << "closing says nothing";
}

TEST_F(NominationFormTest, OkHandsTheClickedPurchaseAndItsSubscriberToTheReport)
{
    auto f = open();
    pick(*f, "Shri Anil Kapoor");
    clickRow(*f, 1);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].indv, 2);
    // A number beyond 16 bits has to reach the report uncut.
    EXPECT_EQ(handed_[0].trans, 40000);
    EXPECT_EQ(handed_[0].reportId, 1101);
    EXPECT_TRUE(handed_[0].toScreen);
    EXPECT_EQ(engine_->defaultsAsked, (std::vector<std::int16_t>{1101}));
    // The form stays open: Ok again prints the same purchase; another row, that one.
    EXPECT_TRUE(f->isVisible());
    // No row is clicked in between: the form keeps the last purchase chosen after printing it.
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    clickRow(*f, 0);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(handed_.size(), 3u);
    EXPECT_EQ(handed_[1].trans, 40000);
    EXPECT_EQ(handed_[2].trans, 101);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NominationFormTest, InAGroupAnotherAgencysPurchaseIsNotListed)
{
    gbGroupMode = true;
    auto f = open();
    pick(*f, "Kum Bela Rao");
    ASSERT_EQ(grid(*f)->rowCount(), 1);
    // 500.00 is purchase 103; the 700.00 of 105 is left out because it belongs to agency 2.
    EXPECT_EQ(rowOf(*f, 0)[1], "500.00");
    clickRow(*f, 0);
    QTest::mouseClick(f->cmdOk, Qt::LeftButton);
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].trans, 103);
}

TEST_F(NominationFormTest, TheReportsMenuNameOpensTheForm)
{
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmPrNKINomination"));
    ASSERT_TRUE(shell::openForm("frmPrNKINomination", {}));
    // openForm hands back no pointer, so the form is looked for among the visible top-level
    // windows, and exactly one is expected.
    std::vector<QPointer<ui::frmRptParams>> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->isVisible()) shown.emplace_back(f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->windowTitle().toStdString(), "NSC/KVP Nomination Detail");
    // Deleted by hand, since the TearDown above unregisters the names but does not close windows.
    delete shown[0].data();
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
