// The chart item dialog in its add and edit modes, driven as the painters
// open it: modal, the item changed only after OK.
#include <designer/chart_item.h>

#include "item_compare.h"
#include "rpt_db_fixture.h"

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>
#include <shell/agency_state.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kd::designer {
namespace {

using ::kd::designer_test::expectSameItem;

// The three entries differ only where a test needs it. Monthly has 4 as its last value, which
// comes out as iFldSetMask 4. Yearly has 2 in the place before it, and still gives a mask of 0.
// The name is what the combo shows and the text is what a pick stores in sFldText.
std::vector<ChartListEntry> someCharts()
{
    return {
        {11, "Annual", "C11", quillon::rptCHART, 0, 0},
        {12, "Monthly", "C12", quillon::rptCHART, 0, 4},
        {13, "Yearly", "C13", quillon::rptCHART, 2, 0},
    };
}

// Each test hands popUp() a callback that plays the user while the dialog is modal, then looks at
// the item and at the messages caught by answers.
struct ChartFixture : ::testing::Test {
    widgets::ScriptedAnswers answers;
    void SetUp() override { test::ensureApp(); }

    // Returns what PopUp() returned, so true means that an OK was accepted. A failing ASSERT
    // inside drive leaves only that callback, so the dialog is still closed here and the test goes
    // on after the call.
    bool popUp(std::uint8_t mode, quillon::clsRptField& item, std::function<void(frmRptChart&)> drive,
               std::vector<ChartListEntry> charts = someCharts())
    {
        frmRptChart dlg;
        bool driven = false;
        // The timer has to be started before PopUp(), which does not return while the dialog is
        // open. At 0 ms it fires as soon as the modal event loop runs. Having dlg as its context
        // ties the callback to the dialog's lifetime.
        QTimer::singleShot(0, &dlg, [&] {
            driven = true;
            drive(dlg);
            // After a refused OK, or a callback that never pressed a button, the dialog is still
            // up. Without this reject() the modal loop would not end and the test would hang.
            if (dlg.isVisible()) dlg.reject();
        });
        const bool ok = dlg.PopUp(mode, std::move(charts), item);
        // If PopUp() came back without running its event loop, the expectations inside drive would
        // be skipped silently. This makes such a run fail.
        EXPECT_TRUE(driven);
        return ok;
    }
    static QLineEdit* box(frmRptChart& d, const char* n) { return d.fields().get<QLineEdit>(n); }
    static QCheckBox* tick(frmRptChart& d, const char* n) { return d.fields().get<QCheckBox>(n); }
    static QComboBox* combo(frmRptChart& d) { return d.fields().get<QComboBox>("ssdbFieldName"); }
    // setCurrentIndex() from code does not emit activated(), which Qt keeps for a choice made by
    // the user. It is emitted by hand so that the dialog reacts as it does to a real pick.
    static void pick(frmRptChart& d, int index)
    {
        combo(d)->setCurrentIndex(index);
        emit combo(d)->activated(index);
    }
    static void ok(frmRptChart& d) { d.fields().get<QPushButton>("cmdOk")->click(); }

    // The id 99 and the text "C11-old" differ on purpose from the listed Annual chart (11, "C11"),
    // so a test can tell a kept identity from one taken again from the list.
    static quillon::clsRptField storedChart()
    {
        quillon::clsRptField f;
        f.iFldType = quillon::rptCHART;
        f.sFldName = "Annual";
        f.sFldText = dao::Variant("C11-old");
        f.nFldId = 99;
        // Deliberately no whole number of twips. 1000.7 / 1440 is shown as 0.6949, and 0.6949 *
        // 1440 is 1000.656, so reading the box back could not give the stored value.
        f.iFldXPos = 1000.7f;
        f.iFldYPos = 720;
        f.iFldXLen = 2880;
        f.iFldYLen = 1440;
        f.bFldPrintable = true;
        f.bFldNotOnLstPg = true;
        // The colour and the font name are set so that a test can see them come through an
        // accepted OK unchanged.
        f.lBackColor = 255;
        f.sFontName = "Arial";
        return f;
    }
};

// Covers the whole way of a new chart: the empty combo, the pick that fills in the identity, the
// ticks and the change from inches to twips at OK.
TEST_F(ChartFixture, AddModeGivesTheItemThePickedChart)
{
    quillon::clsRptField item;  // what the painter passes for a new chart
    const bool ok = popUp(1, item, [](frmRptChart& d) {
        ASSERT_EQ(combo(d)->count(), 3);
        EXPECT_EQ(combo(d)->itemText(1), "Monthly");
        EXPECT_EQ(combo(d)->currentText(), "");
        // Before a pick the box is ticked although the item's flag is False. The pick below is
        // what brings the item's own flag into the box.
        EXPECT_TRUE(tick(d, "chkPrintable")->isChecked());
        EXPECT_EQ(box(d, "mhXPos")->text(), "0.0000");
        pick(d, 2);
        // The painter passed printable False: the pick shows it so.
        EXPECT_FALSE(tick(d, "chkPrintable")->isChecked());
        // Yearly has no mask, so the user may still change the tick. The chart with mask 4 in the
        // next test has this box disabled.
        EXPECT_TRUE(tick(d, "chkPrintable")->isEnabled());
        tick(d, "chkPrintable")->setChecked(true);
        tick(d, "chkPrnOnlyFstPG")->setChecked(true);
        // The boxes take inches and the item holds twips, 1440 to the inch: 1 gives 1440, 0.5
        // gives 720, 2 gives 2880 and 1.25 gives 1800.
        box(d, "mhXPos")->setText("1");
        box(d, "mhYpos")->setText("0.5");
        box(d, "MhWidth")->setText("2");
        box(d, "MhHeight")->setText("1.25");
        ChartFixture::ok(d);
    });
    ASSERT_TRUE(ok);
    // The id, text and name must come from one and the same list entry, index 2 here.
    EXPECT_EQ(item.nFldId, 13);
    EXPECT_EQ(item.iFldType, 1012);
    EXPECT_EQ(item.sFldText.toString(), "C13");
    EXPECT_EQ(item.sFldName, "Yearly");
    EXPECT_EQ(item.iFldSetMask, 0);
    EXPECT_EQ(item.iFldXPos, 1440.0f);
    EXPECT_EQ(item.iFldYPos, 720.0f);
    EXPECT_EQ(item.iFldXLen, 2880.0f);
    EXPECT_EQ(item.iFldYLen, 1800.0f);
    EXPECT_TRUE(item.bFldPrintable);
    EXPECT_TRUE(item.bFldOnlyOnFstPg);
    EXPECT_FALSE(item.bFldConfirm);
    EXPECT_FALSE(item.bFldNotOnFstPg);
}

// A mask other than 0 takes the printable flag out of the user's hands: the box is cleared and
// disabled, and OK stores False even for an item that came in as True.
TEST_F(ChartFixture, AChartInFieldSetsIsNeverPrintableByItsBox)
{
    quillon::clsRptField item;
    // Set to True so that the False at the end can only come from the dialog and not from the
    // item's initial value.
    item.bFldPrintable = true;
    ASSERT_TRUE(popUp(1, item, [](frmRptChart& d) {
        pick(d, 1);  // "Monthly", mask 4
        EXPECT_FALSE(tick(d, "chkPrintable")->isChecked());
        EXPECT_FALSE(tick(d, "chkPrintable")->isEnabled());
        // The other ticks still work for a chart with a mask, as bFldConfirm shows below.
        tick(d, "chkConfirm")->setChecked(true);
        ChartFixture::ok(d);
    }));
    EXPECT_EQ(item.iFldSetMask, 4);
    EXPECT_EQ(item.nFldId, 12);
    EXPECT_FALSE(item.bFldPrintable);
    EXPECT_TRUE(item.bFldConfirm);
}

// An OK in edit mode writes only what the user changed: the identity needs a pick, and a position
// needs an edit of its box.
TEST_F(ChartFixture, EditModeWithoutAPickKeepsTheIdentityAndStoredTwips)
{
    quillon::clsRptField item = storedChart();
    ASSERT_TRUE(popUp(2, item, [](frmRptChart& d) {
        EXPECT_EQ(combo(d)->currentText(), "Annual");
        EXPECT_EQ(box(d, "mhXPos")->text(), "0.6949");
        EXPECT_TRUE(tick(d, "chkPrintable")->isChecked());
        // This box stands for bFldNotOnLstPg, so a tick means that the chart is left off the last
        // page. storedChart() sets that flag.
        EXPECT_TRUE(tick(d, "chkPrtLastPage")->isChecked());
        EXPECT_FALSE(tick(d, "chkConfirm")->isChecked());
        tick(d, "chkPrtLastPage")->setChecked(false);
        tick(d, "chkPrnOnlyLstPg")->setChecked(true);
        box(d, "MhHeight")->setText("0.5");
        ChartFixture::ok(d);
    }));
    EXPECT_EQ(item.nFldId, 99);
    // The combo shows "Annual", which is in the list with the text "C11". The stored text stays
    // all the same, because finding the name in the list is not a pick.
    EXPECT_EQ(item.sFldText.toString(), "C11-old");
    EXPECT_EQ(item.iFldXPos, 1000.7f);  // not 1001: the box was left alone
    EXPECT_EQ(item.iFldYLen, 720.0f);
    EXPECT_FALSE(item.bFldNotOnLstPg);
    EXPECT_TRUE(item.bFldOnlyOnLstPg);
    EXPECT_EQ(item.lBackColor, 255);
    EXPECT_EQ(item.sFontName, "Arial");
}

// The mask rule also holds when the dialog opens on a stored item, without any pick: the stored
// True is shown unticked, and OK gives back False.
TEST_F(ChartFixture, EditModeWithAMaskShowsPrintableDisabled)
{
    quillon::clsRptField item = storedChart();
    item.iFldSetMask = 8;
    item.bFldPrintable = true;
    ASSERT_TRUE(popUp(2, item, [](frmRptChart& d) {
        EXPECT_FALSE(tick(d, "chkPrintable")->isChecked());
        EXPECT_FALSE(tick(d, "chkPrintable")->isEnabled());
        ChartFixture::ok(d);
    }));
    EXPECT_EQ(item.iFldSetMask, 8);
    EXPECT_FALSE(item.bFldPrintable);
}

// OK checks before it writes. Each case makes one entry invalid and expects one message, an open
// dialog and an untouched item.
TEST_F(ChartFixture, RefusalsKeepTheDialogOpenAndTheItemAsItWas)
{
    struct Case {
        const char* what;
        std::uint8_t mode;
        std::function<void(frmRptChart&)> edit;
    };
    // The name must match a listed one exactly, so "annual" does not stand for "Annual". The upper
    // limit for the left edge is 20 in, and 20.01 is just past it. setText() does not emit
    // editingFinished(), so here it is OK that has to find the bad number.
    const std::vector<Case> cases = {
        {"add mode, nothing picked", 1, [](frmRptChart&) {}},
        {"a name typed that is not listed", 2, [](frmRptChart& d) { combo(d)->setEditText("Weekly"); }},
        {"a name differing only in case", 2, [](frmRptChart& d) { combo(d)->setEditText("annual"); }},
        {"left beyond 20 in", 2, [](frmRptChart& d) { box(d, "mhXPos")->setText("20.01"); }},
        {"top below 0", 2, [](frmRptChart& d) { box(d, "mhYpos")->setText("-0.01"); }},
        {"a width that is no number", 2, [](frmRptChart& d) { box(d, "MhWidth")->setText("wide"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The messages are counted for each case, so those of the case before must go first.
        answers.clear();
        quillon::clsRptField item = storedChart();
        const quillon::clsRptField before = item;
        const bool ok = popUp(c.mode, item, [&](frmRptChart& d) {
            c.edit(d);
            // A valid change beside the invalid one. If OK wrote field by field while checking,
            // bFldConfirm would already have reached the item and the comparison would fail.
            tick(d, "chkConfirm")->setChecked(true);
            ChartFixture::ok(d);
            EXPECT_TRUE(d.isVisible());
        });
        // False here comes from the reject() in popUp(), which closes the dialog that the refused
        // OK left open.
        EXPECT_FALSE(ok);
        expectSameItem(item, before);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter a Valid Value.");
        EXPECT_EQ(answers.last().title, "Field Definition");
        EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Critical);
    }
}

// A stored name that is missing from the list blocks OK even if the user changed nothing. A pick
// then replaces the whole identity: id 99 becomes 11 and "C11-old" becomes "C11".
TEST_F(ChartFixture, AChartNoLongerListedNeedsAnotherPick)
{
    quillon::clsRptField item = storedChart();
    item.sFldName = "Retired";
    ASSERT_TRUE(popUp(2, item, [this](frmRptChart& d) {
        ChartFixture::ok(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(answers.count(), 1u);
        pick(d, 0);
        ChartFixture::ok(d);
    }));
    EXPECT_EQ(item.sFldName, "Annual");
    EXPECT_EQ(item.nFldId, 11);
    EXPECT_EQ(item.sFldText.toString(), "C11");
}

// Leaving a box is checked apart from OK. Left and top are put back to "0" with a message when
// they are outside 0 to 20 or no number. 20 itself is allowed, and a width of 25 passes at this
// point.
TEST_F(ChartFixture, LeavingLeftOrTopOutOfRangeSetsItToZero)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* after;
        std::size_t messages;
    };
    for (const Case& c : {Case{"mhXPos", "20", "20", 0}, Case{"mhXPos", "20.01", "0", 1}, Case{"mhYpos", "-0.5", "0", 1},
                          Case{"mhYpos", "x", "0", 1}, Case{"MhWidth", "25", "25", 0}}) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        answers.clear();
        quillon::clsRptField item = storedChart();
        // The result is not looked at: no case presses OK, so popUp() ends the dialog with
        // reject().
        popUp(2, item, [&](frmRptChart& d) {
            box(d, c.box)->setText(c.typed);
            // setText() alone would not run the check made on leaving the box, so the signal is
            // sent by hand.
            emit box(d, c.box)->editingFinished();
            EXPECT_EQ(box(d, c.box)->text(), c.after);
        });
        ASSERT_EQ(answers.count(), c.messages);
        if (c.messages) {
            EXPECT_EQ(answers.last().text, "Enter Valid Value");
            EXPECT_EQ(answers.last().title, widgets::kProgramTitle);
        }
    }
}

// The exception to keeping an untouched box's stored value: -30 and -5 twips are shown as 0.0000,
// and OK gives back 0 although nobody typed in the boxes.
TEST_F(ChartFixture, ANegativeStoredPlaceIsShownAndGivenBackAsZero)
{
    quillon::clsRptField item = storedChart();
    item.iFldXPos = -30;
    item.iFldYLen = -5;
    ASSERT_TRUE(popUp(2, item, [](frmRptChart& d) {
        EXPECT_EQ(box(d, "mhXPos")->text(), "0.0000");
        EXPECT_EQ(box(d, "MhHeight")->text(), "0.0000");
        ChartFixture::ok(d);
    }));
    EXPECT_EQ(item.iFldXPos, 0.0f);
    EXPECT_EQ(item.iFldYLen, 0.0f);
}

// The pick, the number and the tick are all valid, so OK would have taken them. Only Cancel keeps
// them from the item.
TEST_F(ChartFixture, CancelLeavesTheItemExactlyAsItWas)
{
    quillon::clsRptField item = storedChart();
    const quillon::clsRptField before = item;
    EXPECT_FALSE(popUp(2, item, [](frmRptChart& d) {
        pick(d, 2);
        box(d, "mhXPos")->setText("3");
        tick(d, "chkConfirm")->setChecked(true);
        d.fields().get<QPushButton>("cmdCancel")->click();
    }));
    expectSameItem(item, before);
}

// Runs the list against a real database file, where the tests above pass their entries in
// directly.
struct ChartListFixture : quillon_test::RptDbFixture {
    // Writes through a connection of its own and closes it again, so the row is in the file before
    // the code under test opens the same path.
    void addListRow(int rpt, int sub, int user, int sec, int type, const std::string& text, int id)
    {
        dao::OpenOptions o;
        o.password = "t-secret";
        dao::Database db = quillon::clsRptMain::Workspace().openDatabase(dbPath, o);
        db.execute("INSERT INTO RptFieldList (Rpt_ID, Rpt_SubID, Rpt_UserID, Sec_ID, Fld_Type, Fld_Text, Fld_Id) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   dao::opt::None, {rpt, sub, user, sec, type, text, id});
        db.close();
    }
    void SetUp() override
    {
        RptDbFixture::SetUp();
        // The two spellings are stored with the small letter first. A sort that ignored case and
        // kept the order of the file would give 21 before 22, and the order test would notice.
        addListRow(700, 0, 0, 2, quillon::rptCHART, "monthly", 21);
        addListRow(700, 0, 0, 2, quillon::rptCHART, "Monthly", 22);
        addListRow(700, 0, 0, 2, quillon::rptCHART, "Annual", 23);
        addListRow(700, 0, 0, 2, quillon::rptUDF, "NAME", 24);       // not a chart
        // This row and the two below each miss the wanted key in one column: the section, the
        // variant and the report number.
        addListRow(700, 0, 0, 3, quillon::rptCHART, "Other section", 25);
        addListRow(700, 1, 0, 2, quillon::rptCHART, "A variant's", 26);
        addListRow(701, 0, 0, 2, quillon::rptCHART, "Another report", 27);
    }
};

// Binary order compares the character codes, so "Monthly" (M is 77) comes before "monthly" (m is
// 109).
TEST_F(ChartListFixture, TheShippedChartsOfTheSectionByNameInBinaryOrder)
{
    const std::vector<ChartListEntry> list = chartListOf(dbPath, 700, 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Annual");
    EXPECT_EQ(list[1].name, "Monthly");
    EXPECT_EQ(list[2].name, "monthly");
    EXPECT_EQ(list[1].fldId, 22);
    EXPECT_EQ(list[1].text, "Monthly");
    EXPECT_EQ(list[1].type, 1012);
    EXPECT_EQ(list[1].setMask, 0);
    // A section without charts gives an empty list and no error.
    EXPECT_TRUE(chartListOf(dbPath, 700, 4).empty());
}

// A field list that gives a chart by its number alone shows the name of the
// shipped chart of that number, never a user copy's; without one, the number.
TEST_F(ChartListFixture, AChartGivenByItsNumberShowsTheShippedChartsName)
{
    // Both texts are bare numbers. 702 has a shipped row in Charts, while 703 has only a variant
    // with Chrt_Sub_ID 1, which does not count.
    addListRow(702, 0, 0, 1, quillon::rptCHART, "702", 31);
    addListRow(702, 0, 0, 1, quillon::rptCHART, "703", 32);
    {
        dao::OpenOptions o;
        o.password = "t-secret";
        dao::Database db = quillon::clsRptMain::Workspace().openDatabase(dbPath, o);
        // The user copy of 702 goes in ahead of the shipped row, so simply taking the first row
        // with that number would show the wrong name.
        db.execute("INSERT INTO Charts (Chrt_ID, Chrt_Sub_ID, Chrt_User_ID, Chrt_Name) VALUES (702, 0, 3, 'A copy'), "
                   "(702, 0, 0, 'Deposits by month'), (703, 1, 0, 'A variant')",
                   dao::opt::FailOnError);
        db.close();
    }
    const std::vector<ChartListEntry> list = chartListOf(dbPath, 702, 1);
    ASSERT_EQ(list.size(), 2u);
    // The list is sorted by the name shown: "703" comes before "Deposits by month" because digits
    // have lower codes than letters. Sorted by the stored text, 702 would be first.
    EXPECT_EQ(list[0].name, "703");
    EXPECT_EQ(list[1].name, "Deposits by month");
    // Only the name is looked up. The text keeps the number, and that is what a pick would store.
    EXPECT_EQ(list[1].text, "702");
    EXPECT_EQ(list[1].fldId, 31);
}

// Uses the overload of PopUp() that reads its own list, for report 700 and section 2, from the
// file named by gsDofrelFile.
TEST_F(ChartListFixture, PopUpOffersTheShippedDefinitionsCharts)
{
    widgets::ScriptedAnswers answers;
    // gsDofrelFile is shared by the whole program, so its value is kept and put back after the
    // call.
    const std::string savedFile = kd::gsDofrelFile;
    kd::gsDofrelFile = dbPath;
    quillon::clsRptField item;
    frmRptChart dlg;
    QTimer::singleShot(0, &dlg, [&] {
        auto* c = dlg.fields().get<QComboBox>("ssdbFieldName");
        EXPECT_EQ(c->count(), 3);
        // Index 0 is Annual, first by name though it was the third row inserted, hence the id 23
        // below.
        c->setCurrentIndex(0);
        emit c->activated(0);
        dlg.fields().get<QPushButton>("cmdOk")->click();
        if (dlg.isVisible()) dlg.reject();
    });
    const bool ok = dlg.PopUp(1, 700, 0, 0, nullptr, 2, item);
    // Put back before the ASSERT, which would leave the test at once on a failure and let the
    // changed path reach later tests.
    kd::gsDofrelFile = savedFile;
    ASSERT_TRUE(ok);
    EXPECT_EQ(item.nFldId, 23);
    EXPECT_EQ(item.sFldText.toString(), "Annual");
    EXPECT_EQ(item.iFldType, 1012);
}

// No timer is started here. PopUp() has to return by itself when the list cannot be read, since
// nothing would close a dialog that did open.
TEST_F(ChartListFixture, AnUnreadableDefinitionsFileIsSaidAndChangesNothing)
{
    widgets::ScriptedAnswers answers;
    const std::string savedFile = kd::gsDofrelFile;
    kd::gsDofrelFile = dir.filePath("missing.MDB").toStdString();
    quillon::clsRptField item;
    // A marker value: any write to the item's id would replace the 5.
    item.nFldId = 5;
    frmRptChart dlg;
    const bool ok = dlg.PopUp(1, 700, 0, 0, nullptr, 2, item);
    kd::gsDofrelFile = savedFile;
    EXPECT_FALSE(ok);
    EXPECT_EQ(item.nFldId, 5);
    ASSERT_EQ(answers.count(), 1u);
    // rfind() with position 0 returns 0 only if the message begins with this sentence. What
    // follows it is left open.
    EXPECT_EQ(answers.last().text.rfind("The charts of the shipped report definitions cannot be read.", 0), 0u);
}

}  // namespace
}  // namespace kd::designer
