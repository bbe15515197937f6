// The search-by-name picker over the common file's BRANCH table.

#include "data_fixture.h"

#include <ui/getdname.h>
#include <ui/libmisc.h>

#include <widgets/messages.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace kd::ui {
namespace {

using kd::widgets::ScriptedAnswers;
using namespace modGetDProc;

// The picker takes its orders from the globals of modGetDProc and leaves its answer there, in
// gbGetDChosen and gvGetDValue. A test therefore changes the globals before it constructs
// frmGetDName, since the form reads them as it opens.
class GetDNameTest : public kd::test::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The tests count rows and name whole pages, so the table must hold just the records added
        // below.
        gdbCommon.execute("DELETE FROM BRANCH");
        auto add = [](int sno, const std::string& name) {
            gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::None, {sno, name});
        };
        add(1, "* New *");  // hidden by the branch filter
        add(2, "ABC");
        add(3, "abd");
        add(4, "ABZ");
        add(5, "Baker");
        add(6, "Camp");
        // Keys 11 to 40 carry the names N01 to N30. With the five letter names that makes 35
        // records the filter lets through, or seven full pages of five.
        for (int i = 1; i <= 30; ++i) {
            char name[8];
            // Two digits keep the order of the names the same as that of the numbers; without the
            // padding N10 would sort before N2.
            std::snprintf(name, sizeof name, "N%02d", i);
            add(10 + i, name);
        }
        tbl = gdbCommon.openRecordset("BRANCH", dao::RecordsetType::Table);
        // The picker lists by name, so starting on the key index lets the tests see that it is
        // current again afterwards.
        tbl.setIndex("O_BRNC_SNO");
        target.resize(200, 24);
        // The reset comes before the assignments, so that nothing from an earlier test is left and
        // nothing set below is wiped.
        ResetBlock();
        goGetDTarget = &target;
        gtblGetD = tbl;
        gsGetDCodeField = "Brnc_Sno";
        gsGetDNameField = "Brnc_Name";
        gsGetDCodeIndex = "O_BRNC_SNO";
        gsGetDNameIndex = "O_BRNC_NAME";
        gvGetDFilter = 531;
        gnGetDLen = 10;
        gnGetDPageRows = 5;
    }
    void TearDown() override {
        // goGetDTarget points at a member of this fixture, so the globals are reset while the
        // target and the table still exist.
        ResetBlock();
        tbl.close();
        DataFixture::TearDown();
    }
    static std::vector<std::string> names(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

    dao::Recordset tbl;
    QLineEdit target;
};

TEST_F(GetDNameTest, DefaultPageAndListHeight) {
    // Zero rows a page asks for the default, which is 22.
    gnGetDPageRows = 0;
    frmGetDName f;
    EXPECT_EQ(f.rowsPerPage(), 22);
    // The multiplication comes first: 23 * 4320 is 99360, and divided by 22 that gives 4516.
    // Dividing first would lose the fraction early and give 23 * 196 = 4508.
    EXPECT_EQ(f.listHeightTwips(), 23 * 4320 / 22);
    EXPECT_EQ(f.shownNames().front(), "ABC");  // the filter hides "* New *"
    EXPECT_EQ(f.shownNames().size(), 22u);
}

TEST_F(GetDNameTest, TypingNarrowsHighlightsAndCompletes) {
    frmGetDName f;
    QTest::keyClicks(f.txtSrchName(), "ab");
    EXPECT_EQ(f.matchCount(), 3);  // ABC, abd, ABZ: case is ignored
    EXPECT_EQ(f.highlighted(), (std::vector<bool>{true, true, true, false, false}));
    // With three names still matching there is no single choice, so OK waits.
    EXPECT_FALSE(f.cmdOk()->isEnabled());
    // The third letter leaves one match, and the text takes the record's own capitals: "abc" typed
    // becomes "ABC".
    QTest::keyClicks(f.txtSrchName(), "c");
    EXPECT_EQ(f.matchCount(), 1);
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "ABC");
    EXPECT_TRUE(f.cmdOk()->isEnabled());
}

TEST_F(GetDNameTest, BackspaceDoesNotComplete) {
    frmGetDName f;
    QTest::keyClicks(f.txtSrchName(), "bak");
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "Baker");
    QTest::keyClick(f.txtSrchName(), Qt::Key_Backspace);
    // One letter goes, and although "Bake" still fits Baker alone it is not completed again.
    // Completing here would put the letter straight back, and Backspace would have no effect.
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "Bake");
    EXPECT_EQ(f.matchCount(), 1);
}

TEST_F(GetDNameTest, TextWithoutMatchLosesItsLastCharacter) {
    frmGetDName f;
    QTest::keyClicks(f.txtSrchName(), "ca");
    // Only the difference is compared, so beeps from opening or from the first two letters don't
    // matter.
    const int before = f.beeps();
    QTest::keyClicks(f.txtSrchName(), "x");
    EXPECT_EQ(f.beeps(), before + 1);
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "Camp");  // completed from "ca", the x dropped
}

TEST_F(GetDNameTest, UpperBoundsWithZAndNine) {
    frmGetDName f;
    QTest::keyClicks(f.txtSrchName(), "n0");
    // Nine names begin with N0, yet the count is 5: matches are counted among the rows the list
    // shows.
    EXPECT_EQ(f.matchCount(), 5);  // a full page of N01..N09 is highlighted
    f.txtSrchName()->clear();
    gnGetDLen = 10;
    QTest::keyClicks(f.txtSrchName(), "n2");
    EXPECT_EQ(f.matchCount(), 5);
    // N20 to N29 are ten matches, again counted as 5, and the list has moved so that the first of
    // them stands on top.
    EXPECT_EQ(f.shownNames().front(), "N20");
}

TEST_F(GetDNameTest, OkWritesTheNameAndTheKeyBack) {
    frmGetDName f;
    QTest::keyClicks(f.txtSrchName(), "cam");
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(gbGetDChosen);
    EXPECT_EQ(gvGetDValue.toLong(), 6);
    EXPECT_EQ(target.text().toStdString(), "Camp");
    EXPECT_EQ(tbl.index(), "O_BRNC_SNO");
    // The picker worked through gtblGetD, yet tbl stands on Camp's record: both share one open
    // recordset, and the caller can read the chosen record from it directly.
    EXPECT_EQ(tbl.value("Brnc_Sno").toLong(), 6);
}

TEST_F(GetDNameTest, CancelKeepsTheValueAndTheIndex) {
    // A key already in gvGetDValue is the start key, so it has to be set before the form is made.
    gvGetDValue = 5;
    frmGetDName f;
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "Baker");  // the start key
    EXPECT_EQ(f.shownNames().front(), "Baker");
    QTest::keyClick(f.txtSrchName(), Qt::Key_Escape);
    EXPECT_FALSE(gbGetDChosen);
    EXPECT_EQ(gvGetDValue.toLong(), 5);
    EXPECT_EQ(tbl.index(), "O_BRNC_SNO");
}

TEST_F(GetDNameTest, FilteredStartKeyStartsFromTheFirstCharacter) {
    gvGetDValue = 1;  // exists, but the filter hides it
    // Key 1 can't be the start, so the first character decides, and Camp is the one name under C.
    gnGetDFirstChar = 'C';
    frmGetDName f;
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "Camp");
}

TEST_F(GetDNameTest, BlankOkWhenAllowed) {
    gbGetDAllowBlank = true;
    // A text other than blank, so that the empty one at the end proves that OK wrote it.
    target.setText("old");
    frmGetDName f;
    // A name is matched first and then cleared, so that OK must go by the empty text and not by
    // the earlier match.
    QTest::keyClicks(f.txtSrchName(), "baker");
    f.txtSrchName()->clear();
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(gbGetDChosen);
    EXPECT_EQ(target.text().toStdString(), "");
    // A blank choice stands on no record, which the caller sees as the end of the table.
    EXPECT_TRUE(tbl.eof());
}

TEST_F(GetDNameTest, PagingAtTheEnds) {
    // One more name makes 36, so paging by five ends with a page of a single row.
    gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (41, 'N31')");
    frmGetDName f;
    EXPECT_EQ(f.shownNames(), names({"ABC", "abd", "ABZ", "Baker", "Camp"}));
    int beeps = f.beeps();
    // Already at the top, each of the three moves beeps once and leaves the list alone.
    f.ShowFirstPage();
    f.OneUp();
    f.PageUp();
    EXPECT_EQ(f.beeps(), beeps + 3);
    f.OneDown();
    EXPECT_EQ(f.shownNames(), names({"abd", "ABZ", "Baker", "Camp", "N01"}));
    f.OneUp();
    EXPECT_EQ(f.shownNames(), names({"ABC", "abd", "ABZ", "Baker", "Camp"}));
    // Seven pages down from row 1 start the list at row 36, where N31 stands alone.
    for (int i = 0; i < 7; ++i) f.PageDown();
    EXPECT_EQ(f.shownNames(), names({"N31"}));  // the last page may be short
    beeps = f.beeps();
    f.PageDown();
    f.OneDown();
    f.ShowLastPage();
    EXPECT_EQ(f.beeps(), beeps + 3);
    // From row 36 back by five: rows 31 to 35, N26 to N30.
    f.PageUp();
    EXPECT_EQ(f.shownNames(), names({"N26", "N27", "N28", "N29", "N30"}));
    f.ShowLastPage();  // as many rows as the list held, ending at the last
    EXPECT_EQ(f.shownNames(), names({"N27", "N28", "N29", "N30", "N31"}));
    // The last page starts at row 32, and six pages up are 30 rows, so the list starts at row 2,
    // abd.
    for (int i = 0; i < 6; ++i) f.PageUp();
    EXPECT_EQ(f.shownNames(), names({"abd", "ABZ", "Baker", "Camp", "N01"}));
    // Only one row is left above, so the page stops at row 1 and is filled from there instead of
    // showing a single name.
    f.PageUp();  // near the start: a full first page
    EXPECT_EQ(f.shownNames(), names({"ABC", "abd", "ABZ", "Baker", "Camp"}));
}

TEST_F(GetDNameTest, ListKeysPageAndScroll) {
    frmGetDName f;
    f.show();
    f.lstSelect()->setFocus();
    // Row 4 is the last of five, so Down has nowhere to go inside the list and must scroll it by
    // one record.
    f.lstSelect()->setCurrentRow(4);
    QTest::keyClick(f.lstSelect(), Qt::Key_Down);
    EXPECT_EQ(f.shownNames().back(), "N01");
    QTest::keyClick(f.lstSelect(), Qt::Key_End);
    EXPECT_EQ(f.shownNames().back(), "N30");
    QTest::keyClick(f.lstSelect(), Qt::Key_Home);
    EXPECT_EQ(f.shownNames().front(), "ABC");
    QTest::keyClicks(f.lstSelect(), "n");  // typing in the list searches
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "n");
    EXPECT_EQ(f.shownNames().front(), "N01");
    EXPECT_EQ(f.matchCount(), 5);
}

TEST_F(GetDNameTest, OverAGridTheChoiceGoesIntoTheCurrentCell) {
    QStandardItemModel model(3, 2);
    QTableView grid;
    grid.setModel(&model);
    grid.resize(300, 200);
    // The picker writes into the current cell, so it must be set before the form opens.
    grid.setCurrentIndex(model.index(1, 1));
    goGetDTarget = &grid;
    gnGetDTargetKind = 2;
    gnGetDPlacement = 1;
    frmGetDName f;
    QTest::keyClicks(f.txtSrchName(), "abd");
    QTest::keyClick(f.txtSrchName(), Qt::Key_Return);
    EXPECT_TRUE(gbGetDChosen);
    EXPECT_EQ(gvGetDValue.toLong(), 3);
    EXPECT_EQ(model.index(1, 1).data().toString().toStdString(), "abd");
    EXPECT_FALSE(model.index(0, 0).data().isValid());
}

TEST_F(GetDNameTest, NoAcceptedRecordLeavesOnlyCancel) {
    // Key 1 stays, but the filter hides it, so the table isn't empty and yet offers nothing.
    gdbCommon.execute("DELETE FROM BRANCH WHERE Brnc_Sno > 1");
    tbl.requery();
    // The message comes while the form is being constructed, so the scripted answers must already
    // be in place.
    ScriptedAnswers sa;
    frmGetDName f;
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Selection Index!!..No Entry Found.");
    EXPECT_EQ(sa.last().title, "KALVO DUNET");
    EXPECT_TRUE(f.noEntries());
    EXPECT_FALSE(f.picScroll()->isEnabled());
    QTest::keyClicks(f.txtSrchName(), "ab");
    // With no entries the box takes no text at all, rather than dropping one letter at a time.
    EXPECT_EQ(f.txtSrchName()->text().toStdString(), "");
    QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(gbGetDChosen);
}

}  // namespace
}  // namespace kd::ui
