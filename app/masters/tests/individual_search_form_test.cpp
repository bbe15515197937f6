// "Search Pattern Name": the piece of a name typed and searched, the lines
// listed, and Zoom opening the line's client while the window steps aside.

#include "fixture.h"
#include "form_keys.h"

#include <masters/individual_form.h>

#include <kd/data/agency_file.h>
#include <shell/sysadmn.h>
#include <ui/fitform.h>

#include <testsupport/main_area.h>

#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <set>

namespace kd::masters::testing {
namespace {

using dao::Variant;

// Runs frmsubname over seven clients of one family. The window is already on screen when a test
// starts, and the client forms it opens may outlive it as top-level windows.
class IndividualSearchTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // glEditRight is global, so its value is kept for TearDown to put back. Here -1 lets the
        // client form open; one test sets 0 to have it refused.
        rightsBefore = glEditRight;
        glEditRight = -1;
        gdbAgent = ws().createDatabase(gsDataFolder + "/AGENT03.QDW");
        data::modLic2Cret::CreateTblFAMILY(gdbAgent);
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        data::modLic2Cret::CreateTblINDV_PADD(gdbAgent);
        data::modLic2Cret::CreateTblINDV_OADD(gdbAgent);
        AgencyServiceCalls s;
        s.showForm = [](QWidget* w, bool) { w->show(); };
        useAgencyServices(s);
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'SHARMA', 'SHARMA', 5)");
        const std::pair<int, const char*> clients[] = {{1, "** * New Individual * **"}, {11, "Ramesh"}, {12, "SHRIRAM"},
                                                       {13, "Param"}, {14, "Sita"}, {15, "O'Brien"}, {16, "Mo Ramos"}};
        // Leaves exactly the seven clients added below, with number 1 free for the first of them.
        gdbAgent.execute("DELETE FROM INDIVIDUAL");
        for (const auto& [sno, name] : clients)
            gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, Indv_Sex, Indv_TPol) "
                             "VALUES (?, ?, '', 5, 'M', 0)",
                             dao::opt::FailOnError, {Variant(sno), Variant(name)});
        window = new frmsubname;
        window->show();
    }
    void TearDown() override
    {
        delete window;
        // Deleting one form takes its pop-ups along: collect first.
        std::vector<QPointer<frmIndividual>> forms;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmIndividual*>(w)) forms.emplace_back(f);
        // A form deleted along with an earlier one has turned its QPointer null, and deleting null
        // does nothing.
        for (auto& f : forms) delete f.data();
        glEditRight = rightsBefore;
        MastersTest::TearDown();
    }

    void search(const QString& text)
    {
        type(window, "Text1", text);
        click(window, "CmdSearch");
    }
    QTableWidget* grid() { return child<QTableWidget>(window, "GrdLedger"); }
    // The names are compared as a set, so their order does not matter, but two clients of one name
    // would count once. Tests that depend on the number of lines read rowCount.
    std::set<std::string> listed()
    {
        std::set<std::string> names;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            const long sno = grid()->item(r, 0)->text().toLong();
            const std::string name = grid()->item(r, 1)->text().toStdString();
            // Each line is the client's own serial and name.
            EXPECT_EQ(value(gdbAgent, "SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = ?", {Variant(sno)}).toString(),
                      name);
            names.insert(name);
        }
        return names;
    }

    long rightsBefore = 0;
    frmsubname* window = nullptr;
};

// Each search replaces the lines of the one before, and the grid is disabled when nothing is
// found. Client 1, "New Individual", is listed like the others, and an apostrophe is matched as a
// plain character.
TEST_F(IndividualSearchTest, APieceOfANameListsEveryClientHoldingItInAnyCase)
{
    struct Case {
        const char* typed;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"ram", {"Ramesh", "SHRIRAM", "Param", "Mo Ramos"}},
        {" ram", {"Mo Ramos"}},  // the space counts
        {"o'b", {"O'Brien"}},
        {"new ind", {"** * New Individual * **"}},
        {"r?m", {"Ramesh", "SHRIRAM", "Param", "Mo Ramos"}},
        {"100%", {}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        search(c.typed);
        EXPECT_EQ(listed(), c.names);
        EXPECT_EQ(grid()->isEnabled(), !c.names.empty());
    }
}

// A pattern far longer than any name is refused before the engine sees it; a
// search the engine fails is told. Either way the window and its lines stay.
TEST_F(IndividualSearchTest, APatternTooLongOrASearchThatFailsIsToldAndTheLinesStay)
{
    search("ram");
    ASSERT_EQ(grid()->rowCount(), 4);
    const std::string tooLong = "The pattern is too long to search by: type at most 255 characters of the name.";
    struct Case {
        const char* what;
        QString pasted;
        std::string told;  // empty: searched, nothing found
    };
    const Case cases[] = {
        {"11,000 digit places", QString(11000, QLatin1Char('#')), tooLong},
        {"a long set", "[" + QString(300, QLatin1Char('A')) + "]", tooLong},
        {"256 letters", QString(256, QLatin1Char('a')), tooLong},
        {"255 digit places", QString(255, QLatin1Char('#')), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the four lines back, so the count afterwards shows whether this case kept or
        // cleared them.
        search("ram");
        answers.clear();
        auto* text = child<QLineEdit>(window, "Text1");
        text->clear();
        text->insert(c.pasted);  // as a paste puts it
        click(window, "CmdSearch");
        EXPECT_TRUE(window->isVisible());
        if (c.told.empty()) {
            EXPECT_EQ(answers.count(), 0u);
            EXPECT_EQ(grid()->rowCount(), 0);
        } else {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.told);
            // A refused pattern changes nothing: the lines stay, and the pasted text is still
            // whole in the box.
            EXPECT_EQ(grid()->rowCount(), 4);
            EXPECT_EQ(text->text(), c.pasted);
        }
    }

    search("ram");
    answers.clear();
    // With the table gone the engine itself has to fail. The message then gives the engine's words
    // after a line of the window's own.
    gdbAgent.execute("DROP TABLE INDIVIDUAL");
    search("sita");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The names could not be searched.\nThe database engine cannot find the input table or "
                                   "query 'INDIVIDUAL'. Make sure it exists and that its name is spelled correctly.");
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_TRUE(window->isVisible());
}

// From the keyboard: Enter leaves the text for the Search button, and Enter
// on the button searches.
TEST_F(IndividualSearchTest, EnterMovesToSearchAndPressesIt)
{
    type(window, "Text1", "ram");
    auto* text = child<QLineEdit>(window, "Text1");
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), child<QWidget>(window, "CmdSearch"));
    // Sent to whatever has the focus now, so it reaches the button because the first Enter moved
    // there.
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(listed(), (std::set<std::string>{"Ramesh", "SHRIRAM", "Param", "Mo Ramos"}));
    EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), "Individual ID");
}

// Blank text is no search and keeps the old lines, whereas a search that finds nothing clears
// them. With no line left, Zoom has no client to open and the window stays up.
TEST_F(IndividualSearchTest, BlankTextKeepsTheLinesAndAnEmptyGridOpensNothing)
{
    search("ram");
    ASSERT_EQ(grid()->rowCount(), 4);
    search("   ");
    EXPECT_EQ(grid()->rowCount(), 4);

    search("zzz");
    EXPECT_EQ(grid()->rowCount(), 0);
    click(window, "cmdZoom");
    EXPECT_EQ(window->openedForm(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

// The window is hidden and disabled while the client form is open, and comes back when OK saves
// and closes that form.
TEST_F(IndividualSearchTest, ZoomOpensTheClientAndTheWindowComesBackWhenTheFormCloses)
{
    search("sita");
    ASSERT_EQ(grid()->rowCount(), 1);
    const long sno = grid()->item(0, 0)->text().toLong();
    click(window, "cmdZoom");
    frmIndividual* f = window->openedForm();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->onceOnly());
    EXPECT_EQ(f->currentCode(), sno);
    EXPECT_EQ(child<QLineEdit>(f, "txtIndvName")->text(), "Sita");

    // A name changed there stays as it was in the grid until the next search.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    type(f, "txtIndvName", "Savita");
    click(f, "cmdOk");
    EXPECT_EQ(value(gdbAgent, "SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = ?", {Variant(sno)}).toString(),
              "Savita");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    // The grid is not read again on the return, so it differs from the table until the next
    // search.
    EXPECT_EQ(grid()->item(0, 1)->text(), "Sita");

    // A double-click opens the line's client too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A form closed this way is deleted by a posted event, which is delivered by hand above;
    // without that, openedForm could still give the old form.
    ASSERT_EQ(window->openedForm(), nullptr) << "the closed form is gone";
    QCoreApplication::processEvents();
    // visualItemRect gives a place within the viewport, so the mouse events go to the viewport and
    // not to the grid.
    const QPoint at = grid()->visualItemRect(grid()->item(0, 1)).center();
    // A real double-click begins with a plain click, so one is sent first.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_NE(window->openedForm(), nullptr);
    EXPECT_EQ(window->openedForm()->currentCode(), sno);
    EXPECT_FALSE(window->isVisible());
}

// Zoom hides the window in favour of the client form. When that form is refused there is none
// whose closing would bring the window back, so it has to stay shown and enabled.
TEST_F(IndividualSearchTest, AFormRefusedForWantOfTheRightLeavesTheWindowShown)
{
    search("ram");
    glEditRight = 0;
    click(window, "cmdZoom");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

// Opened as the main window opens it, the window comes up in the middle of the
// work area with a page of names in view and the longest name whole.
TEST_F(IndividualSearchTest, OpensCentredInTheMainWindowWithAPageOfNamesInView)
{
    kd::test::ShownMainArea shown;
    QMdiArea* area = shown.area;
    auto* form = new frmsubname;
    QMdiSubWindow* frame = ui::addFramed(area, form);
    frame->show();
    QApplication::processEvents();

    const QRect client = area->viewport()->contentsRect();
    // The position is first turned into the viewport's coordinates. Centred means half the free
    // space on each side: a frame 400 wide in an area of 1000 starts at 300.
    EXPECT_EQ(area->viewport()->mapFrom(frame->parentWidget(), frame->pos()),
              QPoint((client.width() - frame->width()) / 2, (client.height() - frame->height()) / 2));
    EXPECT_TRUE(client.contains(QRect(frame->pos(), frame->size())));

    // The longer name still holds "ram", so the search gives four lines as before.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Name = 'SHRIRAMCHANDRA MURTHY VENKATA' WHERE Indv_Sno = 12");
    type(form, "Text1", "ram");
    click(form, "CmdSearch");
    auto* g = child<QTableWidget>(form, "GrdLedger");
    ASSERT_EQ(g->rowCount(), 4);
    // Whole division counts full lines only: a height of 615 with lines of 30 gives 20.
    const int rowsInView = g->viewport()->height() / g->verticalHeader()->defaultSectionSize();
    EXPECT_GE(rowsInView, 20);
    const QFontMetrics fm(g->font());
    // The name has to fit with six pixels to spare, and without making the columns wider than the
    // view.
    EXPECT_GE(g->columnWidth(1), fm.horizontalAdvance("SHRIRAMCHANDRA MURTHY VENKATA") + 6);
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    // The form is a child of its frame, so this deletes both.
    delete frame;
}

}  // namespace
}  // namespace kd::masters::testing
