// The section properties dialog driven as the painter opens it: modal, its
// values given back only after OK.
#include <designer/section_props.h>

#include <testsupport/qtapp.h>
#include <ui/common_pickers.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kd::designer {
namespace {

// The eight arguments of PopUp gathered in one value, so that a test can copy them before the
// dialog and compare them after. A backColor of -1 means no colour. len is a double: it can carry
// a fraction of a twip, and the 25 inch height limit is 36000 twips, more than the 16 bits of
// width and space can hold.
struct SectionValues {
    double len = 1000;
    std::int16_t width = 1000;
    std::int16_t space = 0;
    std::int32_t attrib = 5;
    bool bottomAlign = true;
    std::int32_t backColor = -1;
    bool squeeze = false;
    bool onSamePage = true;

    // Compares len with no tolerance, so a length that went through its rounded display text and
    // back counts as changed.
    bool operator==(const SectionValues&) const = default;
};

struct SectionPropFixture : ::testing::Test {
    // Collects the dialog's messages so that tests can count them and read their title and text.
    // GoogleTest builds a new fixture for each test, so the count starts at zero.
    widgets::ScriptedAnswers answers;
    void SetUp() override { test::ensureApp(); }

    // Opens the dialog on `v` and runs `drive` on it once it is showing.
    bool popUp(SectionValues& v, std::function<void(frmRptSectionProp&)> drive)
    {
        frmRptSectionProp dlg;
        bool driven = false;
        // Queued before PopUp, because PopUp does not return until the dialog ends; the 0 ms timer
        // fires inside the dialog's own event loop. Passing dlg as context drops the call if dlg
        // is destroyed first.
        QTimer::singleShot(0, &dlg, [&] {
            driven = true;
            drive(dlg);
            // Whatever the drive left open ends here, as the close button would.
            if (dlg.isVisible()) dlg.reject();
        });
        // The members go in by reference, so v afterwards holds exactly what a caller of the
        // dialog would get.
        const bool ok = dlg.PopUp(v.len, v.width, v.space, v.attrib, v.bottomAlign, v.backColor, v.squeeze, v.onSamePage);
        // Without this, a PopUp that returned before its event loop ran would skip the checks
        // inside drive unnoticed.
        EXPECT_TRUE(driven);
        return ok;
    }
    static QLineEdit* box(frmRptSectionProp& d, const char* name) { return d.fields().get<QLineEdit>(name); }
    static QCheckBox* tick(frmRptSectionProp& d, const char* name) { return d.fields().get<QCheckBox>(name); }
    // Tests write SectionPropFixture::ok because a local `bool ok` initialised from popUp hides
    // the short name inside the lambda.
    static void ok(frmRptSectionProp& d) { d.fields().get<QPushButton>("cmdOk")->click(); }
};

TEST_F(SectionPropFixture, ValuesLeftAloneComeBackExactly)
{
    SectionValues v;
    // The fraction shows whether the stored number or the displayed one comes back: 1000.4 / 1440
    // = 0.6947, shown as 0.69.
    v.len = 1000.4;
    const SectionValues before = v;
    const bool ok = popUp(v, [](frmRptSectionProp& d) {
        EXPECT_EQ(box(d, "mhiSecHeight")->text(), "0.69");
        EXPECT_EQ(box(d, "mhiSecWidth")->text(), "0.69");
        EXPECT_EQ(box(d, "mhiSecSpace")->text(), "0.00");
        EXPECT_EQ(box(d, "mhiSecAttrib")->text(), "5");
        EXPECT_TRUE(tick(d, "chkBottomAlign")->isChecked());
        EXPECT_FALSE(tick(d, "chkSectionSqz")->isChecked());
        EXPECT_TRUE(tick(d, "chkSecOnSamePg")->isChecked());
        EXPECT_EQ(d.windowTitle(), "Section Properties");
        SectionPropFixture::ok(d);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, before);  // not 993.6 and 994, as 0.69 in would give
}

// Inches times 1440 give the twips: 2.5 becomes 3600, 20 becomes 28800 and 0.25 becomes 360. The
// attribute is rounded to a whole number, so 7.6 becomes 8.
TEST_F(SectionPropFixture, EditedValuesComeBackInTwips)
{
    ui::ScriptedPicks picks;
    picks.colour(QColor(0, 0, 255));
    SectionValues v;
    const bool ok = popUp(v, [](frmRptSectionProp& d) {
        box(d, "mhiSecHeight")->setText("2.5");
        box(d, "mhiSecWidth")->setText("20");
        box(d, "mhiSecSpace")->setText("0.25");
        box(d, "mhiSecAttrib")->setText("7.6");
        tick(d, "chkBottomAlign")->setChecked(false);
        tick(d, "chkSectionSqz")->setChecked(true);
        // Must come before the click below: the button is disabled while the box is unticked, and
        // click() on a disabled button does nothing.
        tick(d, "chkBackColor")->setChecked(true);
        d.findChild<QPushButton*>("cmdBackColor")->click();
        // The colour number keeps blue in its high byte and red in its low one: blue 255 is 255 *
        // 65536 = 16711680.
        EXPECT_EQ(d.findChild<QLabel*>("lblColorCode")->text(), "16711680");
        SectionPropFixture::ok(d);
    });
    // Nothing left in the queue proves that the click really asked for a colour.
    EXPECT_EQ(picks.pending(), 0u);
    EXPECT_TRUE(ok);
    // Starts from the same defaults as v, so the untouched onSamePage is checked as well.
    SectionValues expected;
    expected.len = 3600;
    expected.width = 28800;
    expected.space = 360;
    expected.attrib = 8;
    expected.bottomAlign = false;
    expected.squeeze = true;
    expected.backColor = 16711680;
    EXPECT_EQ(v, expected);
}

// A refused Ok gives one message, sets the offending box to 0 and leaves the dialog open. popUp
// then rejects the open dialog, which is why the result is false and the values are unchanged.
TEST_F(SectionPropFixture, ASizeOutOfRangeIsRefusedAndSetToZero)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* title;
    };
    // The sizes sit just outside the range: 25.01 against a limit of 25 for the height, 20.01
    // against 20 for the width, and -0.01 below zero. Text that is no number gets the same answer
    // as a number out of range.
    for (const Case& c : {Case{"mhiSecHeight", "25.01", "Height"}, Case{"mhiSecHeight", "-0.01", "Height"},
                          Case{"mhiSecWidth", "20.01", "Width"}, Case{"mhiSecSpace", "20.5", "Spaces"},
                          Case{"mhiSecSpace", "abc", "Spaces"}}) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // The fixture's message list lives through the whole loop; uncleared, the second case
        // would count 2 messages.
        answers.clear();
        SectionValues v;
        const SectionValues before = v;
        const bool ok = popUp(v, [&](frmRptSectionProp& d) {
            box(d, c.box)->setText(c.typed);
            SectionPropFixture::ok(d);
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            EXPECT_EQ(box(d, c.box)->text(), "0");
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(v, before);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "should be Valid Value, greater than or Less than current Value.");
        // The message text is the same for all three boxes, so the title alone tells the user
        // which one was refused.
        EXPECT_EQ(answers.last().title, c.title);
        EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Critical);
    }
}

// The limits are inclusive: 25 * 1440 = 36000 and 20 * 1440 = 28800, the latter still within a
// 16-bit integer.
TEST_F(SectionPropFixture, TheLimitsThemselvesAreAccepted)
{
    SectionValues v;
    EXPECT_TRUE(popUp(v, [](frmRptSectionProp& d) {
        box(d, "mhiSecHeight")->setText("25");
        box(d, "mhiSecWidth")->setText("20");
        box(d, "mhiSecSpace")->setText("20");
        SectionPropFixture::ok(d);
    }));
    EXPECT_EQ(v.len, 36000.0);
    EXPECT_EQ(v.width, 28800);
    EXPECT_EQ(v.space, 28800);
    EXPECT_EQ(answers.count(), 0u);
}

// The boxes are checked height first, and checking stops at the first failure. Here 30 is over 25
// and 25 is over 20, so it takes two refused clicks to clear both; the third is accepted, since 0
// is in range.
TEST_F(SectionPropFixture, EachOkResetsOnlyTheFirstBoxOutOfRange)
{
    SectionValues v;
    const bool ok = popUp(v, [this](frmRptSectionProp& d) {
        box(d, "mhiSecHeight")->setText("30");
        box(d, "mhiSecWidth")->setText("25");
        SectionPropFixture::ok(d);
        EXPECT_EQ(box(d, "mhiSecHeight")->text(), "0");
        EXPECT_EQ(box(d, "mhiSecWidth")->text(), "25");
        SectionPropFixture::ok(d);
        EXPECT_EQ(box(d, "mhiSecWidth")->text(), "0");
        // A failed ASSERT leaves just this lambda, before messages() is indexed; popUp still
        // closes the dialog.
        ASSERT_EQ(answers.count(), 2u);
        EXPECT_EQ(answers.messages()[0].title, "Height");
        EXPECT_EQ(answers.messages()[1].title, "Width");
        SectionPropFixture::ok(d);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(v.len, 0.0);
    EXPECT_EQ(v.width, 0);
}

TEST_F(SectionPropFixture, AnAttributeThatIsNoNumberIsRefused)
{
    SectionValues v;
    const SectionValues before = v;
    EXPECT_FALSE(popUp(v, [](frmRptSectionProp& d) {
        box(d, "mhiSecAttrib")->setText("x1");
        SectionPropFixture::ok(d);
        EXPECT_TRUE(d.isVisible());
    }));
    EXPECT_EQ(v, before);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a whole number for the Section Attribute.");
}

TEST_F(SectionPropFixture, BackColourShownAndGivenBack)
{
    // No colour: the box unticked, "-1", "..." disabled; ticked and unticked
    // again it gives back -1.
    SectionValues v;
    EXPECT_TRUE(popUp(v, [](frmRptSectionProp& d) {
        EXPECT_FALSE(tick(d, "chkBackColor")->isChecked());
        EXPECT_EQ(d.findChild<QLabel*>("lblColorCode")->text(), "-1");
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdBackColor")->isEnabled());
        tick(d, "chkBackColor")->setChecked(true);
        EXPECT_TRUE(d.findChild<QPushButton*>("cmdBackColor")->isEnabled());
        tick(d, "chkBackColor")->setChecked(false);
        SectionPropFixture::ok(d);
    }));
    EXPECT_EQ(v.backColor, -1);

    // A colour: ticked with its number; a picker cancelled keeps it.
    ui::ScriptedPicks picks;
    // Queued after the first dialog has closed, so this cancel answers the click in the second
    // one.
    picks.cancel();
    v.backColor = 255;
    EXPECT_TRUE(popUp(v, [](frmRptSectionProp& d) {
        EXPECT_TRUE(tick(d, "chkBackColor")->isChecked());
        EXPECT_EQ(d.findChild<QLabel*>("lblColorCode")->text(), "255");
        d.findChild<QPushButton*>("cmdBackColor")->click();
        SectionPropFixture::ok(d);
    }));
    ASSERT_EQ(picks.asked().size(), 1u);
    // 255 is 0x0000FF with red in the low byte, so the picker must open on pure red.
    EXPECT_EQ(picks.asked()[0].presetColour, QColor(255, 0, 0));  // the section's 255
    EXPECT_EQ(v.backColor, 255);
}

TEST_F(SectionPropFixture, CancelAndClosingLeaveTheValues)
{
    for (bool viaCancel : {true, false}) {
        SCOPED_TRACE(viaCancel);
        SectionValues v;
        const SectionValues before = v;
        EXPECT_FALSE(popUp(v, [viaCancel](frmRptSectionProp& d) {
            // Edits are made before leaving either way, so unchanged values show that they were
            // dropped and not merely absent.
            box(d, "mhiSecHeight")->setText("3");
            tick(d, "chkSectionSqz")->setChecked(true);
            if (viaCancel)
                d.fields().get<QPushButton>("cmdCancel")->click();
            else
                d.close();
        }));
        EXPECT_EQ(v, before);
    }
}

}  // namespace
}  // namespace kd::designer
