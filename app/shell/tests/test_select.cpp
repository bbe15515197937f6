// The agency selection list: what it lists and how it pages.
#include "shell_fixture.h"

#include <shell/selectdialog.h>
#include <ui/fitform.h>

#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdio>

namespace kd::test {
namespace {

class Selection : public ShellTest {
protected:
    // Agencies "Agency 01" ... in name order, numbered from 3; the first is a group.
    void addAgencies(int n)
    {
        for (int i = 1; i <= n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Agency %02d", i);
            addAgentRow(2 + i, i == 1 ? 2 : 3, name);
        }
    }
    static std::string first(const frmAgntSele& d) { return d.pageNames().front(); }
    static std::string last(const frmAgntSele& d) { return d.pageNames().back(); }
};

TEST_F(Selection, SeventeenRowsPageByRowAndByPage)
{
    addAgencies(17);
    frmAgntSele d;
    d.ReloadList();
    ASSERT_EQ(d.pageNames().size(), 16u);
    EXPECT_EQ(first(d), "Agency 01");
    EXPECT_EQ(d.grid()->item(0, 1)->text().toStdString(), "< Group >");
    EXPECT_EQ(d.grid()->item(1, 1)->text().toStdString(), "  ");

    EXPECT_FALSE(d.ShowFirstPage());  // already there
    EXPECT_FALSE(d.PageUp());
    EXPECT_TRUE(d.ShowLastPage());
    EXPECT_EQ(first(d), "Agency 02");
    EXPECT_EQ(last(d), "Agency 17");
    EXPECT_EQ(d.highlightedRow(), 15);
    EXPECT_FALSE(d.OneDown());
    EXPECT_TRUE(d.ShowFirstPage());
    EXPECT_EQ(first(d), "Agency 01");

    EXPECT_TRUE(d.PageDown());
    ASSERT_EQ(d.pageNames().size(), 1u);  // row 17 alone
    EXPECT_EQ(first(d), "Agency 17");
    EXPECT_TRUE(d.OneUp());  // a short page grows at the top
    EXPECT_EQ(d.pageNames(), (std::vector<std::string>{"Agency 16", "Agency 17"}));
    EXPECT_FALSE(d.OneDown());

    EXPECT_TRUE(d.PageUp());
    EXPECT_EQ(first(d), "Agency 01");
    EXPECT_EQ(d.pageNames().size(), 16u);
    EXPECT_TRUE(d.OneDown());
    EXPECT_EQ(first(d), "Agency 02");
    EXPECT_EQ(last(d), "Agency 17");
    EXPECT_TRUE(d.OneUp());
    EXPECT_EQ(first(d), "Agency 01");
    EXPECT_EQ(last(d), "Agency 16");
}

TEST_F(Selection, SelectReturnsTheHighlightedAgencyAndCancelTheGivenOne)
{
    addAgencies(3);
    {
        whenModal([](QWidget* w) {
            auto* d = static_cast<frmAgntSele*>(w);
            d->setHighlightedRow(1);
            d->cmdSelect()->click();
        }, "frmAgntSele");
        frmAgntSele d;
        EXPECT_EQ(d.Menu(5, false, 0), 4);
        EXPECT_TRUE(gbAgntSelected);
    }
    {
        whenModal([](QWidget* w) { static_cast<frmAgntSele*>(w)->cmdCancel()->click(); }, "frmAgntSele");
        frmAgntSele d;
        EXPECT_EQ(d.Menu(2, false, 9), 9);
        EXPECT_FALSE(gbAgntSelected);
    }
}

// Enter on the list opens the agency the user highlighted with the arrow
// keys, also after the page has moved; a form-wide Enter-as-Tab must not
// move the row first.
TEST_F(Selection, EnterOnTheListSelectsTheHighlightedRow)
{
    addAgencies(18);
    const struct {
        std::vector<Qt::Key> keys;
        int serial;  // of the row highlighted when Enter is pressed
    } cases[] = {
        {{}, 3},
        {{Qt::Key_Down}, 4},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 6},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 4},
        {{Qt::Key_End, Qt::Key_Up}, 19},  // last page: Agency 03 .. Agency 18
        {{Qt::Key_PageDown, Qt::Key_PageDown}, 20},  // row 15, then the short page of the last two
    };
    for (const auto& c : cases) {
        QString focusName;
        whenModal([&](QWidget* w) {
            // The window system may not have activated the dialog yet.
            QApplication::setActiveWindow(w);
            QApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            if (!focus) {
                static_cast<frmAgntSele*>(w)->cmdCancel()->click();
                return;
            }
            focusName = focus->objectName();
            for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }, "frmAgntSele");
        frmAgntSele d;
        EXPECT_EQ(d.Menu(5, false, 0), c.serial) << c.keys.size() << " keys";
        EXPECT_TRUE(gbAgntSelected);
        EXPECT_EQ(focusName, "grdAgntSele");
    }
}

// At load the dialog is fitted like every form (stretched when the user chose
// so), then put 1000 twips from the top.
TEST_F(Selection, TheDialogIsFittedAtLoad)
{
    addAgencies(3);
    ui::setScreenSizeOverride(QSize(1200, 900));  // 1.5 both ways
    for (bool on : {true, false}) {
        ui::gbAdjustToReso = on;
        QSize shown;
        int top = -1;
        whenModal([&](QWidget* w) {
            shown = w->size();
            top = w->pos().y();
            static_cast<frmAgntSele*>(w)->cmdCancel()->click();
        }, "frmAgntSele");
        frmAgntSele d;
        const QSize designed = d.size();
        d.Menu(5, false, 0);
        if (on)
            EXPECT_EQ(shown, QSize(qRound(designed.width() * 1.5), qRound(designed.height() * 1.5)));
        else  // its width may grow to what its buttons need; its height is as designed
            EXPECT_EQ(shown.height(), designed.height());
        EXPECT_EQ(top, 1000 / 15) << on;
    }
    ui::gbAdjustToReso = false;
    ui::setScreenSizeOverride(QSize());
}

// Over a main window as wide as the screen the dialog stands in its middle as
// it is shown, however much wider than designed its buttons make it.
TEST_F(Selection, TheDialogIsCentredOverTheMainWindowAtItsShownWidth)
{
    addAgencies(3);
    QMainWindow host;
    host.setCentralWidget(new QWidget);
    host.setGeometry(0, 0, 1280, 900);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (bool stretched : {false, true}) {
        SCOPED_TRACE(stretched);
        ui::gbAdjustToReso = stretched;
        ui::setScreenSizeOverride(QSize(1280, 1024));
        QRect shown;
        whenModal([&](QWidget* w) {
            shown = w->frameGeometry();
            static_cast<frmAgntSele*>(w)->cmdCancel()->click();
        }, "frmAgntSele");
        frmAgntSele d(&host);
        d.Menu(5, false, 0);
        ASSERT_TRUE(shown.isValid());
        const QWidget* room = host.centralWidget();
        const int middle = room->mapToGlobal(room->rect().center()).x();
        EXPECT_NEAR(shown.center().x(), middle, 3) << shown.x() << ".." << shown.right();
        EXPECT_EQ(shown.y(), 1000 / 15);
    }
    ui::gbAdjustToReso = false;
    ui::setScreenSizeOverride(QSize());
}

TEST_F(Selection, OnlyBuiltInRowsGiveAnEmptyListThatSelectsNothing)
{
    frmAgntSele d;
    d.ReloadList();
    EXPECT_TRUE(d.pageNames().empty());
    for (bool moved : {d.ShowFirstPage(), d.PageUp(), d.OneUp(), d.OneDown(), d.PageDown(), d.ShowLastPage()})
        EXPECT_FALSE(moved);
    gbAgntSelected = false;
    d.Select();
    EXPECT_FALSE(gbAgntSelected);
}

}  // namespace
}  // namespace kd::test
