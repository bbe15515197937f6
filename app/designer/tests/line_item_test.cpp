// The line, box, picture, table and several-items dialog driven headless:
// what Ok gives back, each refusal with its message and nothing given back,
// Cancel leaving the item as it came, and pictures stored only by Ok.

#include "rpt_db_fixture.h"

#include <designer/line_item.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <testsupport/qtapp.h>
#include <ui/common_pickers.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kd::designer {
namespace {

using widgets::ScriptedAnswers;
namespace msgbox = widgets::msgbox;

// Runs `act` on the dialog once its opening shows it; closes it when `act`
// left it open, so a refusal can be looked at first.
void lineDrive(frmRptLine& dlg, std::function<void(frmRptLine&)> act)
{
    // A zero timer fires only once an event loop runs, so lineDrive has to come before the PopUp
    // call, whose opening runs that loop. `act` is captured by value because the parameter is gone
    // by then; `dlg` is captured by reference and is also the timer's context, so the callback is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dlg, [&dlg, act] {
        act(dlg);
        // An ASSERT that fails inside `act` returns from `act` alone, so this line still runs and
        // PopUp comes back instead of waiting for input. Closing by reject also makes PopUp return
        // false, which tests that click neither Ok nor Cancel rely on.
        if (dlg.isVisible()) dlg.reject();
    });
}

// These lookups go by Qt object name and widget type and give nullptr when nothing matches. The
// tests use the result without checking it, so the names here must stay equal to the object names
// the dialog sets.
QLineEdit* lineBox(frmRptLine& d, const char* n) { return d.findChild<QLineEdit*>(n); }
QCheckBox* lineTick(frmRptLine& d, const char* n) { return d.findChild<QCheckBox*>(n); }
QComboBox* lineList(frmRptLine& d, const char* n) { return d.findChild<QComboBox*>(n); }
QLabel* lineLabel(frmRptLine& d, const char* n) { return d.findChild<QLabel*>(n); }
// click() runs the connected slots before it returns, so the next line of a test already sees the
// outcome. On a disabled button it does nothing.
void lineClick(frmRptLine& d, const char* n) { d.findChild<QPushButton*>(n)->click(); }

// Positions and lengths are in twips, 1440 to the inch: the line starts at 0.5 by 1 inch and runs
// 1.5 inches across, so it ends at 2 by 1. Its width is not set here; PopUp takes that as a
// separate argument.
quillon::clsRptField lineSample()
{
    quillon::clsRptField f;
    f.iFldType = quillon::rptLINE;
    f.sFldName = "Rule";
    f.iFldXPos = 720;
    f.iFldYPos = 1440;
    f.iFldXLen = 2160;
    f.iFldYLen = 0;
    // Style 2 is the one the dialog lists as "Dotted". It is neither the first entry nor the
    // fallback, so a style that was lost or reset shows up in the checks.
    f.BorderStyle = 2;
    f.lForeColor = 255;
    f.bFldPrintable = true;
    f.bFldNotOnLstPg = true;
    return f;
}

struct LineItemDialog : ::testing::Test {
    // Qt widgets cannot be built without an application object, and each test builds its dialog in
    // its body, so the application has to exist by the end of SetUp.
    void SetUp() override { kd::test::ensureApp(); }
};

// The dialog shows end points, not lengths: x2 is (720 + 2160) / 1440 = 2.0000, and y2 equals y1
// because the line has no height. The width comes from PopUp's second argument.
TEST_F(LineItemDialog, LineOpensInInchesWithItsStyleAndFlags)
{
    quillon::clsRptField line = lineSample();
    std::int16_t width = 3;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(lineBox(d, "txtX1")->text(), "0.5000");
        EXPECT_EQ(lineBox(d, "txtY1")->text(), "1.0000");
        EXPECT_EQ(lineBox(d, "txtX2")->text(), "2.0000");
        EXPECT_EQ(lineBox(d, "txtY2")->text(), "1.0000");
        EXPECT_EQ(lineBox(d, "txtWidth")->text(), "3");
        EXPECT_EQ(lineList(d, "cboLineStyle")->currentText(), "Dotted");
        EXPECT_TRUE(lineTick(d, "chkPrintable")->isChecked());
        EXPECT_TRUE(lineTick(d, "chkPrintable")->isEnabled());
        EXPECT_TRUE(lineTick(d, "chkPrtLastPage")->isChecked());
        EXPECT_FALSE(lineTick(d, "chkConfirm")->isChecked());
        EXPECT_EQ(d.windowTitle(), "Line Setting");
    });
    // No button was clicked, so lineDrive rejects the dialog and PopUp reports false.
    EXPECT_FALSE(dlg.PopUp(line, width));
}

// Moving x1 alone keeps x2 where it was, so the length is worked out again from both ends: 1.5 in
// is 2160 twips, and 2880 - 2160 leaves 720. Moving y2 to 2.25 in gives 3240 - 1440 = 1800.
TEST_F(LineItemDialog, LineOkGivesBackWhatWasEntered)
{
    quillon::clsRptField line = lineSample();
    std::int16_t width = 3;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        lineBox(d, "txtX1")->setText("1.5");
        lineBox(d, "txtY2")->setText("2.25");
        lineBox(d, "txtWidth")->setText("5");
        lineList(d, "cboLineStyle")->setCurrentIndex(3);
        lineTick(d, "chkConfirm")->setChecked(true);
        lineTick(d, "chkPrtLastPage")->setChecked(false);
        lineTick(d, "chkPrnOnlyFstPg")->setChecked(true);
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUp(line, width));
    EXPECT_EQ(line.iFldXPos, 2160.0f);
    EXPECT_EQ(line.iFldYPos, 1440.0f);
    EXPECT_EQ(line.iFldXLen, 720.0f);   // the end stays at 2 inches
    EXPECT_EQ(line.iFldYLen, 1800.0f);  // 2.25 in less 1 in
    EXPECT_EQ(line.BorderStyle, 3);
    EXPECT_EQ(width, 5);
    EXPECT_TRUE(line.bFldConfirm);
    EXPECT_FALSE(line.bFldNotOnLstPg);
    EXPECT_TRUE(line.bFldOnlyOnFstPg);
    EXPECT_TRUE(line.bFldPrintable);
    // The colour and the name have no control in this test's edits and must come through Ok
    // unchanged.
    EXPECT_EQ(line.lForeColor, 255);
    EXPECT_EQ(line.sFldName, "Rule");
}

TEST_F(LineItemDialog, UneditedPositionsKeepTheirStoredTwips)
{
    quillon::clsRptField line = lineSample();
    line.iFldXPos = 1000.5f;  // shown as 0.6948, which would come back as 1001
    // The end lies at 1333.75 twips and is shown as 0.9262, which reads back as about 1333.73.
    // Working the length out from the text would therefore drift, so a box nobody edited has to
    // give back the stored number and not its rounded text.
    line.iFldXLen = 333.25f;
    std::int16_t width = 1;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(lineBox(d, "txtX1")->text(), "0.6948");
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUp(line, width));
    EXPECT_EQ(line.iFldXPos, 1000.5f);
    EXPECT_EQ(line.iFldXLen, 333.25f);
}

// Stored styles 4 and 9 have no entry of their own: they open as "Solid" and Ok writes 0 over
// them. Style 1 opens as "Dash", but clearing the list to index -1 also gives 0, so -1 does not
// reach the item.
TEST_F(LineItemDialog, LineStyleOutsideTheListOrNoneChosenGivesSolid)
{
    struct Case {
        std::int16_t stored;
        bool clearChoice;
        const char* shown;
    };
    for (const Case c : {Case{4, false, "Solid"}, Case{9, false, "Solid"}, Case{1, true, "Dash"}}) {
        quillon::clsRptField line = lineSample();
        line.BorderStyle = c.stored;
        std::int16_t width = 1;
        frmRptLine dlg;
        lineDrive(dlg, [c](frmRptLine& d) {
            EXPECT_EQ(lineList(d, "cboLineStyle")->currentText(), c.shown) << c.stored;
            if (c.clearChoice) lineList(d, "cboLineStyle")->setCurrentIndex(-1);
            lineClick(d, "cmdLineOk");
        });
        ASSERT_TRUE(dlg.PopUp(line, width));
        EXPECT_EQ(line.BorderStyle, 0) << c.stored;
    }
}

// A non-zero field set mask takes Printable out of the user's hands: the sample has it true, yet
// the box opens unticked and disabled, and Ok stores false. The mask itself must come back with
// both its high and its low bit, which a narrower integer would lose.
TEST_F(LineItemDialog, FieldSetMaskDisablesPrintableAndIsKept)
{
    quillon::clsRptField line = lineSample();
    line.iFldSetMask = 0x40000001;
    std::int16_t width = 1;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_FALSE(lineTick(d, "chkPrintable")->isChecked());
        EXPECT_FALSE(lineTick(d, "chkPrintable")->isEnabled());
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUp(line, width));
    EXPECT_FALSE(line.bFldPrintable);
    EXPECT_EQ(line.iFldSetMask, 0x40000001);
}

// Each case spoils one box and leaves the rest valid, so the message names the box that was
// changed. The cases cover zero and empty for the width, and text, a negative and a too large
// number for the positions. The upper limit of 22.7549 inches is about 32767 twips.
TEST_F(LineItemDialog, LineRefusalsShowTheirMessageAndGiveNothingBack)
{
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"txtWidth", "0", "Width of Line must be a whole number from 1 to 99."},
        {"txtWidth", "", "Width of Line must be a whole number from 1 to 99."},
        {"txtX1", "abc", "x1 must be a number from 0 to 22.7549 inches."},
        {"txtY1", "-0.5", "y1 must be a number from 0 to 22.7549 inches."},
        {"txtY2", "30", "y2 must be a number from 0 to 22.7549 inches."},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case makes a count of 1 mean this case's own message, with
        // none carried over from the case before.
        ScriptedAnswers answers;
        const quillon::clsRptField before = lineSample();
        quillon::clsRptField line = before;
        std::int16_t width = 3;
        frmRptLine dlg;
        lineDrive(dlg, [&answers, c](frmRptLine& d) {
            lineBox(d, c.box)->setText(c.text);
            // A valid change is made next to the refused one. The style must still be 2
            // afterwards, which shows that Ok does not write back some of the values before it
            // finds the bad one.
            lineList(d, "cboLineStyle")->setCurrentIndex(0);
            lineClick(d, "cmdLineOk");
            // A refusal leaves the dialog open with the entries in it, so the user can correct
            // them. The test then leaves through Cancel.
            EXPECT_TRUE(d.isVisible()) << c.box << " " << c.text;
            ASSERT_EQ(answers.count(), 1u) << c.box;
            EXPECT_EQ(answers.last().text, c.message);
            lineClick(d, "cmdLineCancel");
        });
        EXPECT_FALSE(dlg.PopUp(line, width)) << c.box;
        EXPECT_EQ(line.iFldXPos, before.iFldXPos);
        EXPECT_EQ(line.iFldYPos, before.iFldYPos);
        EXPECT_EQ(line.iFldYLen, before.iFldYLen);
        EXPECT_EQ(line.BorderStyle, 2);
        EXPECT_EQ(width, 3);
    }
}

// Every edit here is valid, so Ok would have accepted them; only the way out differs. Both the
// item and the separate width argument have to stay as they were.
TEST_F(LineItemDialog, LineCancelLeavesEverythingAsItCame)
{
    quillon::clsRptField line = lineSample();
    std::int16_t width = 3;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        lineBox(d, "txtX1")->setText("3");
        lineBox(d, "txtWidth")->setText("7");
        lineTick(d, "chkConfirm")->setChecked(true);
        lineTick(d, "chkPrintable")->setChecked(false);
        lineClick(d, "cmdLineCancel");
    });
    EXPECT_FALSE(dlg.PopUp(line, width));
    EXPECT_EQ(line.iFldXPos, 720.0f);
    EXPECT_FALSE(line.bFldConfirm);
    EXPECT_TRUE(line.bFldPrintable);
    EXPECT_EQ(width, 3);
}

// ---- box ----

quillon::clsRptField lineBoxSample(std::int32_t fill)
{
    quillon::clsRptField f;
    f.iFldType = quillon::rptBOX;
    f.iFldXPos = 720;
    f.iFldYPos = 360;
    f.iFldXLen = 2880;
    f.iFldYLen = 1440;
    f.lForeColor = 0;
    f.lBackColor = fill;
    f.bFldConfirm = true;
    return f;
}

// With no fill, the tick is off, the code label reads -1 and the fill colour button is disabled,
// so a colour cannot be picked before the fill is ticked. Only the height is edited: 0.75 in is
// 1080 twips, and the other sizes keep their values.
TEST_F(LineItemDialog, BoxWithoutFillOpensUntickedAndStaysUnfilled)
{
    quillon::clsRptField box = lineBoxSample(-1);
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(d.windowTitle(), "Shape Setting");
        EXPECT_EQ(lineBox(d, "txtLeft")->text(), "0.5000");
        EXPECT_EQ(lineBox(d, "txtTop")->text(), "0.2500");
        EXPECT_EQ(lineBox(d, "txtHt")->text(), "1.0000");
        EXPECT_EQ(lineBox(d, "txtPicWidth")->text(), "2.0000");
        EXPECT_FALSE(lineTick(d, "chkBackColor")->isChecked());
        EXPECT_EQ(lineLabel(d, "lblColorCode")->text(), "-1");
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdBackColor")->isEnabled());
        EXPECT_TRUE(lineTick(d, "chkConfirm")->isChecked());
        lineBox(d, "txtHt")->setText("0.75");
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUpShape(box));
    EXPECT_EQ(box.lBackColor, -1);
    EXPECT_EQ(box.iFldYLen, 1080.0f);
    EXPECT_EQ(box.iFldXLen, 2880.0f);
    EXPECT_EQ(box.iFldXPos, 720.0f);
    EXPECT_TRUE(box.bFldConfirm);
}

TEST_F(LineItemDialog, BoxColoursPickedComeBackOnOk)
{
    ui::ScriptedPicks picks;
    // Picks are handed out in the order queued, so this order must match the clicks below: green
    // goes to the fill, blue to the border.
    picks.colour(QColor(0, 255, 0)).colour(QColor(0, 0, 255));
    quillon::clsRptField box = lineBoxSample(255);  // red fill
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_TRUE(lineTick(d, "chkBackColor")->isChecked());
        EXPECT_EQ(lineLabel(d, "lblColorCode")->text(), "255");
        lineClick(d, "cmdBackColor");
        EXPECT_EQ(lineLabel(d, "lblColorCode")->text(), "65280");
        lineClick(d, "cmdColor");
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUpShape(box));
    // Stored colours keep red in the lowest byte, then green, then blue. Green 255 is therefore
    // 255 * 256 = 65280, and blue 255 is 255 * 65536 = 16711680. The same rule makes 255 the red
    // fill the box started with.
    EXPECT_EQ(box.lBackColor, 65280);
    EXPECT_EQ(box.lForeColor, 16711680);
    ASSERT_EQ(picks.asked().size(), 2u);
    EXPECT_EQ(picks.asked()[0].presetColour, QColor(255, 0, 0));  // the fill it had
    EXPECT_EQ(picks.asked()[1].presetColour, QColor(0, 0, 0));    // the border it had
}

// Taking the tick off changes the label to -1 and disables the colour button at once; the item
// itself gets -1 only through Ok.
TEST_F(LineItemDialog, BoxFillUntickedGivesNoFill)
{
    quillon::clsRptField box = lineBoxSample(255);
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        lineTick(d, "chkBackColor")->setChecked(false);
        EXPECT_EQ(lineLabel(d, "lblColorCode")->text(), "-1");
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdBackColor")->isEnabled());
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUpShape(box));
    EXPECT_EQ(box.lBackColor, -1);
}

TEST_F(LineItemDialog, BoxCancelKeepsItsColoursEvenAfterAPick)
{
    ui::ScriptedPicks picks;
    // The border button is clicked first in this test, so blue is meant for the border and green
    // for the fill, the reverse of the test above.
    picks.colour(QColor(0, 0, 255)).colour(QColor(0, 255, 0));
    quillon::clsRptField box = lineBoxSample(255);
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        lineClick(d, "cmdColor");
        lineClick(d, "cmdBackColor");
        lineBox(d, "txtLeft")->setText("2");
        lineClick(d, "cmdLineCancel");
    });
    EXPECT_FALSE(dlg.PopUpShape(box));
    EXPECT_EQ(box.lForeColor, 0);
    EXPECT_EQ(box.lBackColor, 255);
    EXPECT_EQ(box.iFldXPos, 720.0f);
    // Nothing left in the queue proves both pickers really ran. Without this check the unchanged
    // colours could simply mean that no pick took place.
    EXPECT_EQ(picks.pending(), 0u);
}

// The dialog is left open after the refusal and lineDrive closes it, so PopUpShape returns false
// just as it does for Cancel.
TEST_F(LineItemDialog, BoxSizeThatIsNoNumberIsRefused)
{
    ScriptedAnswers answers;
    quillon::clsRptField box = lineBoxSample(-1);
    frmRptLine dlg;
    lineDrive(dlg, [&answers](frmRptLine& d) {
        lineBox(d, "txtPicWidth")->setText("wide");
        lineClick(d, "cmdLineOk");
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Width must be a number from 0 to 22.7549 inches.");
    });
    EXPECT_FALSE(dlg.PopUpShape(box));
    EXPECT_EQ(box.iFldXLen, 2880.0f);
}

// ---- table ----

TEST_F(LineItemDialog, TableGivesBackSizesInTwipsAndItsFlags)
{
    DrawTableValues t;
    // A position above the section's edge cannot be shown as such: -5 opens as 0.0000, while the
    // left of 720 twips opens as 0.5000.
    t.top = -5;  // opens at 0
    t.left = 720;
    t.flags.printable = true;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(d.windowTitle(), "Draw Table");
        EXPECT_EQ(lineBox(d, "MhTableTop")->text(), "0.0000");
        EXPECT_EQ(lineBox(d, "MhTableLeft")->text(), "0.5000");
        EXPECT_TRUE(lineTick(d, "chkPrintable")->isChecked());
        // Table mode has its own cmdOkTable and cmdCancelTable. The Ok button of the line and box
        // modes must not exist here at all, not merely be hidden, so findChild gives nullptr.
        EXPECT_EQ(d.findChild<QPushButton*>("cmdLineOk"), nullptr);
        lineBox(d, "MhTableCols")->setText("3");
        lineBox(d, "MhTableRows")->setText("4");
        lineBox(d, "MhTableRowHt")->setText("0.25");
        lineBox(d, "MhTableWidth")->setText("6");
        lineBox(d, "MhTableTop")->setText("0.10005");  // 144.072 twips
        lineTick(d, "chkConfirm")->setChecked(true);
        lineClick(d, "cmdOkTable");
    });
    ASSERT_TRUE(dlg.PopUpTable(t));
    // Row height and table width are floats in twips, 0.25 * 1440 = 360 and 6 * 1440 = 8640. The
    // top comes back as a whole number, 144.072 becoming 144, and the left, which was not edited,
    // stays at 720.
    EXPECT_EQ(t.rowHeight, 360.0f);
    EXPECT_EQ(t.tableWidth, 8640.0f);
    EXPECT_EQ(t.columns, 3);
    EXPECT_EQ(t.rows, 4);
    EXPECT_EQ(t.left, 720);
    EXPECT_EQ(t.top, 144);
    EXPECT_TRUE(t.flags.printable);
    EXPECT_TRUE(t.flags.confirm);
}

// Checks run in a fixed order and stop at the first failure: position, columns, rows, row height,
// table width, then the overall extent. The case with both counts at 0 pins this down, since only
// the columns message appears.
TEST_F(LineItemDialog, TableRefusalsInTheirOrder)
{
    struct Case {
        const char* cols;
        const char* rows;
        const char* height;
        const char* width;
        const char* message;
        // The default lets the other cases leave the top out. They type "0" over a stored top of
        // 100, so finding 100 afterwards shows that a refused Ok dropped the typed position.
        const char* top = "0";
    };
    const Case cases[] = {
        {"3", "2", "0.25", "6", "Top must be a number from 0 to 22.7549 inches.", "up"},
        {"0", "0", "0.25", "6", "No. of Columns must be greater than Zero"},
        {"", "2", "0.25", "6", "No. of Columns must be greater than Zero"},
        {"3", "0", "0.25", "6", "No. of Rows must be greater than Zero"},
        {"3", "2", "0", "6", "Row Height must be greater than Zero"},
        {"3", "2", "x", "6", "Row Height must be greater than Zero"},
        {"3", "2", "0.25", "-1", "Table Width must be greater than Zero"},
        {"3", "2", "0.25", "23", "The table must end within 22.7549 inches of the section's top and left."},
        {"3", "100", "0.25", "6", "The table must end within 22.7549 inches of the section's top and left."},
    };
    // The last two cases pass every single check and fail on the extent: a width of 23 inches is
    // over the limit by itself, and 100 rows of 0.25 inch come to 25 inches.
    for (const Case& c : cases) {
        ScriptedAnswers answers;
        DrawTableValues t;
        t.top = 100;
        t.left = 200;
        frmRptLine dlg;
        lineDrive(dlg, [&answers, c](frmRptLine& d) {
            lineBox(d, "MhTableCols")->setText(c.cols);
            lineBox(d, "MhTableRows")->setText(c.rows);
            lineBox(d, "MhTableRowHt")->setText(c.height);
            lineBox(d, "MhTableWidth")->setText(c.width);
            lineBox(d, "MhTableTop")->setText(c.top);
            lineClick(d, "cmdOkTable");
            EXPECT_TRUE(d.isVisible()) << c.message;
            ASSERT_EQ(answers.count(), 1u) << c.message;
            EXPECT_EQ(answers.last().text, c.message);
            lineClick(d, "cmdCancelTable");
        });
        EXPECT_FALSE(dlg.PopUpTable(t)) << c.message;
        EXPECT_EQ(t.top, 100);
        EXPECT_EQ(t.left, 200);
        // Columns and row height were never set on `t`, so they must still hold their defaults
        // after the refusal, even where the typed values were valid.
        EXPECT_EQ(t.columns, 0);
        EXPECT_EQ(t.rowHeight, 0.0f);
    }
    // the checks on counts and sizes carry the program's title and the error icon
    ScriptedAnswers answers;
    DrawTableValues t;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        lineBox(d, "MhTableCols")->setText("0");
        lineClick(d, "cmdOkTable");
    });
    EXPECT_FALSE(dlg.PopUpTable(t));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, widgets::kProgramTitle);
    // The style value is masked down to its icon part before the comparison, so the buttons in the
    // same value do not matter here.
    EXPECT_EQ(answers.last().style & msgbox::IconMask, msgbox::Critical);
}

// Horizontal lines come first, from top to bottom, then the vertical ones from left to right. One
// row gives lines at y 100 and 460. Two columns share the width evenly, 2880 / 2 = 1440, so the
// verticals stand at x 200, 1640 and 3080, each as tall as all rows together.
TEST_F(LineItemDialog, TableLinesAreRowsPlusOneAcrossAndColumnsPlusOneDown)
{
    DrawTableValues t;
    t.columns = 2;
    t.rows = 1;
    t.rowHeight = 360;
    t.tableWidth = 2880;
    t.top = 100;
    t.left = 200;
    t.flags.confirm = true;
    t.flags.notOnFirst = true;
    const std::vector<quillon::clsRptField> lines = tableLineItems(t);
    struct Expect {
        float x, y, w, h;
    };
    const Expect want[] = {{200, 100, 2880, 0}, {200, 460, 2880, 0},
                           {200, 100, 0, 360}, {1640, 100, 0, 360}, {3080, 100, 0, 360}};
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].iFldType, quillon::rptLINE) << i;
        EXPECT_EQ(lines[i].iFldXPos, want[i].x) << i;
        EXPECT_EQ(lines[i].iFldYPos, want[i].y) << i;
        EXPECT_EQ(lines[i].iFldXLen, want[i].w) << i;
        EXPECT_EQ(lines[i].iFldYLen, want[i].h) << i;
        // Each line carries the table's flags, both those that are set and those left off.
        EXPECT_TRUE(lines[i].bFldConfirm) << i;
        EXPECT_TRUE(lines[i].bFldNotOnFstPg) << i;
        EXPECT_FALSE(lines[i].bFldPrintable) << i;
    }
    // With no rows there is nothing to enclose, so not even the vertical lines are made.
    t.rows = 0;
    EXPECT_TRUE(tableLineItems(t).empty());
}

// ---- several items ----

TEST_F(LineItemDialog, MultiDifferingValuesOpenAsDifferingAndComeBackSo)
{
    // Where the selected items disagree, a number or colour holds -1 and a flag holds
    // TriState::None. The dialog has to show these markers and hand them back untouched, or Ok
    // would force one value on items that were meant to stay different.
    MultiItemValues v;
    v.alignment = -1;
    v.top = -1;
    v.left = 720;
    v.confirm = TriState::True;
    v.border = TriState::False;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(d.windowTitle(), "Multi Select Properties");
        EXPECT_EQ(lineList(d, "cboAlignment")->currentIndex(), -1);
        // The marker is shown as a plain "-1" and is not turned into inches, unlike the real
        // position of 720 twips next to it.
        EXPECT_EQ(lineBox(d, "txtMultiTop")->text(), "-1");
        EXPECT_EQ(lineBox(d, "txtMultiLeft")->text(), "0.5000");
        EXPECT_EQ(lineList(d, "cboMulti1")->currentText(), "None");
        EXPECT_TRUE(lineList(d, "cboMulti1")->isEnabled());
        EXPECT_EQ(lineList(d, "cboMulti2")->currentText(), "True");
        EXPECT_EQ(lineList(d, "cboMulti6")->currentText(), "False");
        EXPECT_FALSE(lineTick(d, "chkForeColorMulti")->isChecked());
        EXPECT_EQ(lineLabel(d, "lblforeColorCodeMulti")->text(), "-1");
        lineBox(d, "txtMultiLeft")->setText("-1");  // leaves the left as it came
        lineList(d, "cboMulti3")->setCurrentIndex(1);
        // Entry 1 of these lists is True and entry 2 is None. Choosing None turns the shared
        // confirm value back into "leave each item as it is".
        lineList(d, "cboMulti2")->setCurrentIndex(2);
        lineClick(d, "cmdOkMulti");
    });
    ASSERT_TRUE(dlg.PopUpMultiSelect(0, v));
    EXPECT_EQ(v.alignment, -1);
    EXPECT_EQ(v.top, -1.0f);
    // Typing -1 over a real shared position does not store -1: the 720 twips that came in are
    // kept.
    EXPECT_EQ(v.left, 720.0f);
    EXPECT_EQ(v.notOnFirst, TriState::True);
    EXPECT_EQ(v.confirm, TriState::None);
    EXPECT_EQ(v.border, TriState::False);
    EXPECT_EQ(v.printable, TriState::None);
    EXPECT_EQ(v.foreColor, -1);
}

// Only the left is edited, 1.25 * 1440 = 1800. The top is shown as 0.6948, which would read back
// as about 1000.51, so the stored 1000.5 has to be returned without going through the text. Taking
// the colour tick off gives -1, the marker for no change.
TEST_F(LineItemDialog, MultiEnteredValuesComeBackInTwips)
{
    MultiItemValues v;
    v.alignment = 2;
    v.top = 1000.5f;
    v.left = -1;
    v.foreColor = 255;
    v.backColor = -1;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(lineList(d, "cboAlignment")->currentText(), "Center");
        EXPECT_EQ(lineBox(d, "txtMultiTop")->text(), "0.6948");
        EXPECT_TRUE(lineTick(d, "chkForeColorMulti")->isChecked());
        EXPECT_EQ(lineLabel(d, "lblforeColorCodeMulti")->text(), "255");
        lineBox(d, "txtMultiLeft")->setText("1.25");
        lineList(d, "cboAlignment")->setCurrentIndex(1);
        lineTick(d, "chkForeColorMulti")->setChecked(false);
        lineClick(d, "cmdOkMulti");
    });
    ASSERT_TRUE(dlg.PopUpMultiSelect(0, v));
    EXPECT_EQ(v.top, 1000.5f);  // not edited: the stored twips exactly
    EXPECT_EQ(v.left, 1800.0f);
    EXPECT_EQ(v.alignment, 1);
    EXPECT_EQ(v.foreColor, -1);
    EXPECT_EQ(v.backColor, -1);
}

// A non-zero mask makes the list show False and disables it, but the value given back is still the
// True that came in. This differs from the single line dialog, where Ok stores false under a mask.
TEST_F(LineItemDialog, MultiMaskShowsPrintableFalseDisabledAndKeepsIt)
{
    MultiItemValues v;
    v.printable = TriState::True;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(lineList(d, "cboMulti1")->currentText(), "False");
        EXPECT_FALSE(lineList(d, "cboMulti1")->isEnabled());
        lineClick(d, "cmdOkMulti");
    });
    ASSERT_TRUE(dlg.PopUpMultiSelect(4, v));
    EXPECT_EQ(v.printable, TriState::True);
}

// The font picker returns a colour as well, so one pick fills the font box, ticks the text colour
// and sets its code. Blue 128 gives 128 * 65536 = 8388608, and green 128 for the background gives
// 128 * 256 = 32768.
TEST_F(LineItemDialog, MultiFontAndBackColourPicked)
{
    ui::ScriptedPicks picks;
    QFont f("Courier New", 12);
    f.setItalic(true);
    picks.font(f, QColor(0, 0, 128)).colour(QColor(0, 128, 0));
    MultiItemValues v;
    v.foreColor = -1;
    v.backColor = 16777215;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        lineClick(d, "cmdFontMulti");
        EXPECT_EQ(lineBox(d, "txtFontMulti")->text(), "Courier New");
        EXPECT_TRUE(lineTick(d, "chkForeColorMulti")->isChecked());
        EXPECT_EQ(lineLabel(d, "lblforeColorCodeMulti")->text(), "8388608");
        lineClick(d, "cmdBackColorMulti");
        EXPECT_EQ(lineLabel(d, "lblColorCodeMulti")->text(), "32768");
        lineClick(d, "cmdOkMulti");
    });
    ASSERT_TRUE(dlg.PopUpMultiSelect(0, v));
    ASSERT_TRUE(v.font.has_value());
    EXPECT_EQ(v.font->name, "Courier New");
    EXPECT_EQ(v.font->size, 12);
    EXPECT_TRUE(v.font->italic);
    EXPECT_FALSE(v.font->bold);
    EXPECT_EQ(v.foreColor, 8388608);
    EXPECT_EQ(v.backColor, 32768);
    ASSERT_EQ(picks.asked().size(), 2u);
    // The background picker opens on the colour that came in: 16777215 has all three bytes at 255,
    // which is white.
    EXPECT_EQ(picks.asked()[1].presetColour, QColor(255, 255, 255));
}

// The font and its colour are picked and the alignment is changed before the top is refused. All
// of this lives in the dialog only, so after Cancel the values still hold the old colour and
// alignment, and no font.
TEST_F(LineItemDialog, MultiCancelAndRefusedTopGiveNothingBack)
{
    ui::ScriptedPicks picks;
    picks.font(QFont("Arial", 9), QColor(0, 0, 128));
    ScriptedAnswers answers;
    MultiItemValues v;
    v.alignment = 0;
    v.top = 720;
    v.foreColor = 255;
    frmRptLine dlg;
    lineDrive(dlg, [&answers](frmRptLine& d) {
        lineClick(d, "cmdFontMulti");
        lineList(d, "cboAlignment")->setCurrentIndex(2);
        lineBox(d, "txtMultiTop")->setText("top");
        lineClick(d, "cmdOkMulti");
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Top must be a number up to 22.7549 inches, or -1.");
        lineClick(d, "cmdCancelMulti");
    });
    EXPECT_FALSE(dlg.PopUpMultiSelect(0, v));
    EXPECT_EQ(v.alignment, 0);
    EXPECT_EQ(v.top, 720.0f);
    EXPECT_EQ(v.foreColor, 255);
    EXPECT_FALSE(v.font.has_value());
}

// A negative entry means "do not move the items", so the shared top of 720 comes back and not the
// -1 that was typed.
TEST_F(LineItemDialog, MultiTopEnteredNegativeKeepsTheSharedTop)
{
    MultiItemValues v;
    v.top = 720;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) {
        EXPECT_EQ(lineBox(d, "txtMultiTop")->text(), "0.5000");
        lineBox(d, "txtMultiTop")->setText("-1");
        lineClick(d, "cmdOkMulti");
    });
    ASSERT_TRUE(dlg.PopUpMultiSelect(0, v));
    EXPECT_EQ(v.top, 720.0f);
}

// Items made here share the font, the size, the missing fill and confirm, and differ only in what
// the caller passes. They are shared pointers, so a test can change one after it has been put into
// a list.
quillon::RptFieldPtr lineText(float x, float y, std::uint8_t align, std::int32_t fore, bool printable, std::int16_t border)
{
    auto f = std::make_shared<quillon::clsRptField>();
    f->iFldType = quillon::rptTEXT;
    f->iFldXPos = x;
    f->iFldYPos = y;
    f->nFldHorzAlign = align;
    f->lForeColor = fore;
    f->lBackColor = -1;
    f->sFontName = "Arial";
    f->iFontSize = 10;
    f->bFldPrintable = printable;
    f->bFldConfirm = true;
    f->BorderStyle = border;
    return f;
}

TEST_F(LineItemDialog, SharedValuesOfSeveralItemsMarkWhatDiffers)
{
    const std::vector<quillon::RptFieldPtr> items = {lineText(720, 360, 1, 255, true, 1),
                                                     lineText(1440, 360, 2, 255, false, 0)};
    // One mask is 0 and the other 2, so they differ and the result is 0. Starting `mask` at -5
    // shows that the function really writes it.
    items[1]->iFldSetMask = 2;
    std::int32_t mask = -5;
    const MultiItemValues v = multiItemValuesOf(items, &mask);
    EXPECT_EQ(v.alignment, -1);
    EXPECT_EQ(v.top, 360.0f);
    EXPECT_EQ(v.left, -1.0f);
    EXPECT_EQ(v.foreColor, 255);
    // Both items have no fill, so -1 is their true shared value here; it looks the same as the
    // marker for differing colours.
    EXPECT_EQ(v.backColor, -1);
    ASSERT_TRUE(v.font.has_value());
    EXPECT_EQ(v.font->name, "Arial");
    EXPECT_EQ(v.printable, TriState::None);
    EXPECT_EQ(v.confirm, TriState::True);
    EXPECT_EQ(v.notOnFirst, TriState::False);
    EXPECT_EQ(v.border, TriState::None);
    EXPECT_EQ(mask, 0);  // the masks differ

    // The font is taken as a whole: one differing size is enough to leave it empty, even though
    // the names still match.
    items[1]->iFontSize = 12;
    items[1]->iFldSetMask = 0;
    EXPECT_FALSE(multiItemValuesOf(items).font.has_value());
    // a line's style is no border
    auto line = std::make_shared<quillon::clsRptField>(lineSample());
    // The text has a border and the line has style 2. If the line were counted, the two would
    // differ and give None; the result True shows that it is left out.
    const std::vector<quillon::RptFieldPtr> withLine = {lineText(0, 0, 0, 0, true, 1), line};
    EXPECT_EQ(multiItemValuesOf(withLine).border, TriState::True);
}

// Alignment, left and text colour hold the differ marker, so each item keeps its own. Top, fill,
// font and the flags hold real values and are written to the items. A border of True becomes style
// 1 on the text items.
TEST_F(LineItemDialog, SharedValuesApplyAllButTheDifferMarkers)
{
    auto line = std::make_shared<quillon::clsRptField>(lineSample());
    const std::vector<quillon::RptFieldPtr> items = {lineText(720, 360, 1, 255, true, 1),
                                                     lineText(1440, 500, 2, 65280, false, 0), line};
    MultiItemValues v;
    v.alignment = -1;
    v.top = 900;
    v.left = -1;
    v.foreColor = -1;
    v.backColor = 16777215;
    v.font = ItemFont{"Courier New", 9, true, false, false, false};
    v.printable = TriState::True;
    v.confirm = TriState::False;
    v.border = TriState::True;
    applyMultiItemValues(v, 0, items);
    EXPECT_EQ(items[0]->nFldHorzAlign, 1);
    EXPECT_EQ(items[1]->nFldHorzAlign, 2);
    EXPECT_EQ(items[0]->iFldYPos, 900.0f);
    EXPECT_EQ(items[1]->iFldXPos, 1440.0f);
    EXPECT_EQ(items[1]->lForeColor, 65280);
    EXPECT_EQ(items[1]->lBackColor, 16777215);
    EXPECT_EQ(items[1]->sFontName, "Courier New");
    EXPECT_TRUE(items[1]->bFontBold);
    EXPECT_TRUE(items[1]->bFldPrintable);
    EXPECT_FALSE(items[0]->bFldConfirm);
    EXPECT_EQ(items[0]->BorderStyle, 1);
    EXPECT_EQ(items[1]->BorderStyle, 1);
    EXPECT_EQ(line->BorderStyle, 2);  // its line style stays

    // with a mask printable is not the dialog's to set
    items[1]->bFldPrintable = false;
    applyMultiItemValues(v, 8, items);
    EXPECT_FALSE(items[1]->bFldPrintable);
}

// The second call has no lineDrive before it. It has to return false at once without opening,
// since nothing would close the dialog, and the mode stays the one of the first opening.
TEST_F(LineItemDialog, AnInstanceServesOneOpening)
{
    quillon::clsRptField line = lineSample();
    std::int16_t width = 1;
    frmRptLine dlg;
    lineDrive(dlg, [](frmRptLine& d) { lineClick(d, "cmdLineOk"); });
    ASSERT_TRUE(dlg.PopUp(line, width));
    quillon::clsRptField box = lineBoxSample(-1);
    EXPECT_FALSE(dlg.PopUpShape(box));
    EXPECT_EQ(dlg.mode(), frmRptLine::Mode::Line);
}

// ---- picture ----

struct LineImageDialog : quillon_test::RptDbFixture {
    // Writes a picture of one plain colour into the fixture's directory, in the format its
    // extension names. Tests tell pictures apart later by a single pixel or by size, which is why
    // some pass a size other than 8 by 6.
    std::string picture(const char* name, Qt::GlobalColor c, int w = 8, int h = 6)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        const QString path = dir.filePath(name);
        img.save(path);
        return path.toStdString();
    }
    // A picture item keeps the code of its image as text in sFldText. The top has a half twip, so
    // a trip through the four decimals shown would be noticed.
    quillon::clsRptField item(const std::string& code)
    {
        quillon::clsRptField f;
        f.iFldType = quillon::rptPICTURE;
        f.sFldText = dao::Variant(code);
        f.iFldXPos = 720;
        f.iFldYPos = 1000.5f;
        f.iFldXLen = 1440;
        f.iFldYLen = 2880;
        f.bFldPrintable = true;
        return f;
    }
    long images() { return count("select count(*) from RptImages"); }
};

TEST_F(LineImageDialog, EmptyTableSaysSoAndOkWantsAPicture)
{
    ScriptedAnswers answers;
    quillon::clsRptField pic = item("");
    frmRptLine dlg;
    // The report object has to be set before the dialog opens, because the list of pictures is
    // loaded during the opening.
    dlg.setRptMain(main);
    lineDrive(dlg, [&answers](frmRptLine& d) {
        EXPECT_EQ(d.windowTitle(), "Image Setting");
        // The message about the empty table is already counted when the driver starts, as it is
        // raised while the dialog opens. Ok with nothing selected then adds the second one and
        // leaves the dialog open.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "There is no images to display. you have to Add them.");
        EXPECT_EQ(answers.last().style & msgbox::IconMask, msgbox::Information);
        lineClick(d, "cmdLineOk");
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(answers.count(), 2u);
        EXPECT_EQ(answers.last().text, "Please select an image or add from Add Button.");
    });
    EXPECT_FALSE(dlg.PopUpImageEx(1, pic));
    EXPECT_EQ(pic.sFldText.toString(), "");
}

// A picture that was added appears in the list at once, but the dialog only holds it; the row is
// written by Ok. Cancel therefore has nothing to take out of the table.
TEST_F(LineImageDialog, PictureAddedThenCancelledLeavesNoRow)
{
    ScriptedAnswers answers;
    ui::ScriptedPicks picks;
    picks.file(QString::fromStdString(picture("red.bmp", Qt::red)));
    quillon::clsRptField pic = item("");
    frmRptLine dlg;
    dlg.setRptMain(main);
    lineDrive(dlg, [](frmRptLine& d) {
        lineClick(d, "cmdNewImage");
        EXPECT_EQ(lineList(d, "icboImage")->currentText(), "red.bmp");
        lineClick(d, "cmdLineCancel");
    });
    EXPECT_FALSE(dlg.PopUpImageEx(1, pic));
    EXPECT_EQ(images(), 0);
    EXPECT_EQ(pic.sFldText.toString(), "");
    EXPECT_EQ(pic.objPicture, nullptr);
}

TEST_F(LineImageDialog, PictureAddedIsStoredByOkAndGivenBack)
{
    ScriptedAnswers answers;
    ui::ScriptedPicks picks;
    picks.file(QString::fromStdString(picture("blue.bmp", Qt::blue, 5, 4)))
        .file(QString::fromStdString(picture("red.bmp", Qt::red)));
    quillon::clsRptField pic = item("");
    frmRptLine dlg;
    dlg.setRptMain(main);
    lineDrive(dlg, [](frmRptLine& d) {
        lineClick(d, "cmdNewImage");
        lineClick(d, "cmdNewImage");
        lineList(d, "icboImage")->setCurrentIndex(0);  // the blue one
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUpImageEx(1, pic));
    // Both added pictures are stored, not just the selected one, and they get codes 101 and 102 in
    // the order they were added. The item receives the code, the name and the image of the
    // selected one; its size of 5 by 4 sets it apart from the red one.
    EXPECT_EQ(images(), 2);
    EXPECT_EQ(scalar("select Image_Name from RptImages where Image_Code = 101").toString(), "blue.bmp");
    EXPECT_EQ(scalar("select Image_Name from RptImages where Image_Code = 102").toString(), "red.bmp");
    EXPECT_EQ(pic.sFldText.toString(), "101");
    EXPECT_EQ(pic.sFldName, "blue.bmp");
    ASSERT_NE(pic.objPicture, nullptr);
    EXPECT_EQ(pic.objPicture->size(), QSize(5, 4));
    EXPECT_EQ(QColor(pic.objPicture->pixel(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(pic.iFldXPos, 720.0f);
    EXPECT_EQ(pic.iFldYPos, 1000.5f);  // not edited: kept exactly
    EXPECT_TRUE(pic.bFldPrintable);
}

TEST_F(LineImageDialog, PicturesAddedAreStoredAllOrNone)
{
    ScriptedAnswers answers;
    ui::ScriptedPicks picks;
    const std::string red = picture("red.bmp", Qt::red);
    picks.file(QString::fromStdString(picture("blue.bmp", Qt::blue))).file(QString::fromStdString(red));
    quillon::clsRptField pic = item("");
    frmRptLine dlg;
    dlg.setRptMain(main);
    lineDrive(dlg, [&answers, red](frmRptLine& d) {
        lineClick(d, "cmdNewImage");
        lineClick(d, "cmdNewImage");
        QFile::remove(QString::fromStdString(red));  // the second cannot be stored now
        lineClick(d, "cmdLineOk");
        EXPECT_TRUE(d.isVisible());
        // The first of the two messages is the one about the empty table, shown at opening; the
        // second is the failed store.
        ASSERT_EQ(answers.count(), 2u);
        EXPECT_EQ(answers.last().text, "Unable to store the pictures added.\r\nError : The picture red.bmp could not be "
                                       "stored. The picture file " + red + " was not found.");
        // The failed store must also have ended its transaction. Left open, it would take in
        // whatever is written to the workspace next.
        EXPECT_FALSE(quillon::clsRptMain::Workspace().inTransaction());
        lineClick(d, "cmdLineCancel");
    });
    EXPECT_FALSE(dlg.PopUpImageEx(1, pic));
    EXPECT_EQ(images(), 0);  // the first one was taken back with it
    EXPECT_EQ(pic.sFldText.toString(), "");
}

TEST_F(LineImageDialog, StoredPictureIsSelectedByItsCode)
{
    main->OpenReportDb(false);
    // AddImage returns the code with a "c" in front, while the item and the table hold the bare
    // number.
    ASSERT_EQ(main->AddImage(picture("red.bmp", Qt::red)), "c101");
    ASSERT_EQ(main->AddImage(picture("green.bmp", Qt::green, 3, 3)), "c102");
    // a row whose bytes are no picture is left out
    main->oReportDb().execute("insert into RptImages (Image_Code, Image_Name, Image_Data) values (103, 'bad.bmp', ?)", dao::opt::None,
                              {dao::Variant(dao::Bytes{1, 2, 3})});
    struct Case {
        const char* code;
        int selected;
        const char* text;
    };
    // Only 102 finds a picture, at index 0 because "green.bmp" sorts before "red.bmp". The codes
    // "0", empty and 999 have no row, and 103 has a row that is no picture; these open with
    // nothing selected rather than with the first entry.
    for (const Case c : {Case{"102", 0, "green.bmp"}, Case{"0", -1, ""}, Case{"", -1, ""}, Case{"103", -1, ""},
                         Case{"999", -1, ""}}) {
        ScriptedAnswers answers;
        quillon::clsRptField pic = item(c.code);
        frmRptLine dlg;
        dlg.setRptMain(main);
        lineDrive(dlg, [c](frmRptLine& d) {
            QComboBox* combo = lineList(d, "icboImage");
            ASSERT_EQ(combo->count(), 2) << c.code;
            EXPECT_EQ(combo->itemText(0), "green.bmp");  // by name
            EXPECT_EQ(combo->currentIndex(), c.selected) << c.code;
            EXPECT_EQ(combo->currentText(), c.text) << c.code;
            if (c.selected >= 0) lineClick(d, "cmdLineOk");
        });
        // Cases without a selection click nothing and are closed by lineDrive, so the expected
        // result is false for them.
        EXPECT_EQ(dlg.PopUpImageEx(2, pic), c.selected >= 0) << c.code;
        if (c.selected >= 0) {
            EXPECT_EQ(pic.sFldText.toString(), "102");
            EXPECT_EQ(pic.sFldName, "green.bmp");
            ASSERT_NE(pic.objPicture, nullptr);
            EXPECT_EQ(pic.objPicture->size(), QSize(3, 3));
        }
        // Leaving out the unreadable row is silent: no message is shown, although the table holds
        // three rows and the list only two.
        EXPECT_EQ(answers.count(), 0u) << c.code;
    }
    EXPECT_EQ(images(), 3);
}

// Opening a file here only puts its full path into the name box. Ok makes that path the item's
// name, while the code, the image shown and the table stay with the stored red picture, so no row
// is added.
TEST_F(LineImageDialog, PictureFileNamePickedBecomesTheNameNotTheCode)
{
    main->OpenReportDb(false);
    ASSERT_EQ(main->AddImage(picture("red.bmp", Qt::red)), "c101");
    const std::string other = picture("other.bmp", Qt::yellow);
    ui::ScriptedPicks picks;
    picks.file(QString::fromStdString(other));
    quillon::clsRptField pic = item("101");
    frmRptLine dlg;
    dlg.setRptMain(main);
    lineDrive(dlg, [&other](frmRptLine& d) {
        lineClick(d, "cmdOpen");
        EXPECT_EQ(lineBox(d, "txtPicName")->text().toStdString(), other);
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUpImageEx(2, pic));
    EXPECT_EQ(pic.sFldText.toString(), "101");
    EXPECT_EQ(pic.sFldName, other);
    ASSERT_NE(pic.objPicture, nullptr);
    EXPECT_EQ(QColor(pic.objPicture->pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(images(), 1);
}

TEST_F(LineImageDialog, UnreadableFilesAddNothing)
{
    const QString notPicture = dir.filePath("note.bmp");
    QFile f(notPicture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    ScriptedAnswers answers;
    ui::ScriptedPicks picks;
    picks.file(notPicture);
    quillon::clsRptField pic = item("");
    pic.sFldName = "Logo";
    frmRptLine dlg;
    dlg.setRptMain(main);
    lineDrive(dlg, [&answers, notPicture](frmRptLine& d) {
        // The count is taken now and not assumed to be 0, because opening on an empty table has
        // already raised a message.
        const std::size_t before = answers.count();
        lineClick(d, "cmdNewImage");
        EXPECT_EQ(lineList(d, "icboImage")->count(), 0);
        ASSERT_EQ(answers.count(), before + 1);  // told why
        EXPECT_EQ(answers.last().text, "The file note.bmp is not a picture.");
        // typed and Entered: the file is there but is no picture
        lineBox(d, "txtPicName")->setText(notPicture);
        // Emitting the signal stands in for the Enter key, since setText alone does not make the
        // dialog try the file. After the refusal, the box goes back to the item's name.
        emit lineBox(d, "txtPicName")->returnPressed();
        ASSERT_EQ(answers.count(), before + 2);
        EXPECT_EQ(answers.last().text, "Error Loading Image");
        EXPECT_EQ(lineBox(d, "txtPicName")->text(), "Logo");
    });
    EXPECT_FALSE(dlg.PopUpImageEx(1, pic));
    EXPECT_EQ(images(), 0);
}

// Add refuses, with its reason, a file that is no picture by its content
// whatever its name, and one over the size a report keeps; nothing of it is
// held or stored, and a small real picture still goes in.
TEST_F(LineImageDialog, AddRefusesWhatIsNoPictureOrTooBig)
{
    const QString text = dir.filePath("scan.jpg");
    {
        // The inner block closes the file at its end, which flushes the text to disk before the
        // dialog reads it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Account 1234 deposit slip\n");
    }
    const QString big = QString::fromStdString(picture("big.png", Qt::green));
    ASSERT_TRUE(QFile(big).resize(3 * 1024 * 1024));  // a picture with a long tail: only its size is wrong
    const QString small = QString::fromStdString(picture("small.png", Qt::red));
    struct Case {
        QString file;
        const char* message;  // nullptr: added
    } cases[] = {
        {text, "The file scan.jpg is not a picture."},
        {big, "The picture big.png is larger than 2 MB. A report keeps pictures of up to 2 MB."},
        {small, nullptr},
    };
    ScriptedAnswers answers;
    ui::ScriptedPicks picks;
    // The picks are queued in the order of the cases, as each click below takes the next one. The
    // good picture comes last, so the list must stay empty through both refusals.
    for (const Case& c : cases) picks.file(c.file);
    quillon::clsRptField pic = item("");
    frmRptLine dlg;
    dlg.setRptMain(main);
    lineDrive(dlg, [&](frmRptLine& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file.toStdString());
            const std::size_t before = answers.count();
            lineClick(d, "cmdNewImage");
            if (c.message) {
                ASSERT_EQ(answers.count(), before + 1);
                EXPECT_EQ(answers.last().text, c.message);
                EXPECT_EQ(answers.last().style & msgbox::IconMask, msgbox::Exclamation);
                EXPECT_EQ(lineList(d, "icboImage")->count(), 0);
            } else {
                EXPECT_EQ(answers.count(), before);
                EXPECT_EQ(lineList(d, "icboImage")->count(), 1);
                EXPECT_EQ(lineList(d, "icboImage")->currentText(), "small.png");
            }
        }
        // typed and Entered, the big one is refused for its size too
        lineBox(d, "txtPicName")->setText(big);
        // This counts from the messages already shown for the refused cases, so exactly one more
        // has to come from Enter.
        const std::size_t before = answers.count();
        emit lineBox(d, "txtPicName")->returnPressed();
        ASSERT_EQ(answers.count(), before + 1);
        EXPECT_EQ(answers.last().text, "The picture big.png is larger than 2 MB. A report keeps pictures of up to 2 MB.");
        EXPECT_EQ(lineBox(d, "txtPicName")->text(), "small.png");  // the image name back
        lineClick(d, "cmdLineOk");
    });
    ASSERT_TRUE(dlg.PopUpImageEx(1, pic));
    EXPECT_EQ(images(), 1);
    EXPECT_EQ(scalar("select Image_Name from RptImages").toString(), "small.png");
    // The two refused files used up no code: the only picture stored gets 101, the first one.
    EXPECT_EQ(pic.sFldText.toString(), "101");
}

TEST_F(LineImageDialog, NoPictureTableDisablesOk)
{
    ScriptedAnswers answers;
    quillon::clsRptField pic = item("101");
    frmRptLine dlg;
    // Without a report object the pictures cannot be loaded. This is reported as an error, unlike
    // the plain notice for an empty table, and Ok is disabled so that only Cancel or closing is
    // left.
    dlg.setRptMain(nullptr);
    lineDrive(dlg, [&answers](frmRptLine& d) {
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Unable to Load Images. \r\nError : No report file is open.");
        EXPECT_EQ(answers.last().style & msgbox::IconMask, msgbox::Critical);
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdLineOk")->isEnabled());
        lineClick(d, "cmdLineCancel");
    });
    EXPECT_FALSE(dlg.PopUpImageEx(2, pic));
}

}  // namespace
}  // namespace kd::designer
