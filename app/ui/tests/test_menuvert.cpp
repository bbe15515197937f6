// The vertical pick-one menu.

#include <testsupport/app_environment.h>

#include <ui/menuvert.h>
#include <ui/uiglobals.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace kd::ui {
namespace {

// An option reacts to a click on its indicator or text, not on blank space.
QPoint onIndicator(QWidget* w) { return QPoint(6, w->height() / 2); }

// The menu takes its captions, title and starting choice from globals and leaves its result in
// them, so each test starts by setting them all afresh.
class MenuVertTest : public ::testing::Test {
protected:
    void SetUp() override {
        kd::test::ensureApp();
        // The empty first caption lets the index match the option numbers, which start at 1:
        // "Daily" is option 1 and "Yearly" option 3.
        gsMenuVertCaptions = {"", "Daily", "Monthly", "Yearly"};
        gsMenuVertTitle = "Report Period";
        gnMenuVertChoice = 1;
        gbDialogOk = true;
    }
    // Opens the menu and lets `act` play the user once it is shown.
    void run(frmMenuVert& menu, const std::string& exclusion, std::function<void()> act) {
        // The timer is set before Menu is called because that call returns only once the menu is
        // closed; the user's part has to run from within it.
        QTimer::singleShot(0, &menu, [act] { act(); });
        menu.Menu(exclusion);
    }
};

TEST_F(MenuVertTest, ExcludedOptionsAreHiddenAndPlacesAfterTheLastAreCleared) {
    frmMenuVert menu;
    bool checked = false;
    run(menu, "2", [&] {
        EXPECT_TRUE(menu.option(1)->isVisible());
        EXPECT_FALSE(menu.option(2)->isVisible());
        EXPECT_FALSE(menu.option(2)->isEnabled());
        EXPECT_TRUE(menu.option(3)->isVisible());
        for (int i = 4; i <= 8; ++i) {
            EXPECT_FALSE(menu.option(i)->isVisible()) << i;
            EXPECT_TRUE(menu.option(i)->text().isEmpty()) << i;
        }
        EXPECT_EQ(menu.windowTitle().toStdString(), "Report Period");
        // Read before the click below, which moves the mark to option 3.
        checked = menu.option(1)->isChecked();
        QTest::mouseClick(menu.option(3), Qt::LeftButton, {}, onIndicator(menu.option(3)));
        QTest::mouseClick(menu.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(checked);  // the preselected choice
    EXPECT_EQ(gnMenuVertChoice, 3);
    EXPECT_TRUE(gbDialogOk);
}

TEST_F(MenuVertTest, CancelKeepsTheChoice) {
    frmMenuVert menu;
    run(menu, "", [&] {
        QTest::mouseClick(menu.option(2), Qt::LeftButton, {}, onIndicator(menu.option(2)));
        QTest::mouseClick(menu.cancelButton(), Qt::LeftButton);
    });
    // Option 2 was marked, but the global is still 1: a pick counts only once it is confirmed.
    EXPECT_EQ(gnMenuVertChoice, 1);
    EXPECT_FALSE(gbDialogOk);
}

TEST_F(MenuVertTest, DoubleClickChoosesAtOnce) {
    frmMenuVert menu;
    // The exclusion text is taken digit by digit, so "13" hides options 1 and 3, not a thirteenth.
    run(menu, "13", [&] {
        EXPECT_FALSE(menu.option(1)->isVisible());
        EXPECT_FALSE(menu.option(3)->isVisible());
        // No click on OK follows; the double click both picks the option and closes the menu.
        QTest::mouseDClick(menu.option(2), Qt::LeftButton, {}, onIndicator(menu.option(2)));
    });
    EXPECT_EQ(gnMenuVertChoice, 2);
    EXPECT_TRUE(gbDialogOk);
    EXPECT_FALSE(menu.isVisible());
}

}  // namespace
}  // namespace kd::ui
