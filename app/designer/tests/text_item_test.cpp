// The text item dialog driven as a user would, on a plain item.
#include <designer/text_item.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>

#include <testsupport/qtapp.h>
#include <ui/common_pickers.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace kd::designer {
namespace {

// Most tests here drive the dialog without showing it: Load fills the controls from an item, the
// click handlers are called directly, Result tells whether Ok was accepted, and WriteBack then
// copies the controls into the item.
struct TextItemFixture : ::testing::Test {
    widgets::ScriptedAnswers answers;
    void SetUp() override { kd::test::ensureApp(); }

    // A stored text item as a painter hands it over.
    static quillon::clsRptField storedItem()
    {
        // Values chosen to differ from what a new item gets, so that a property the dialog loses
        // or resets shows up. Colours hold red in the low byte: 0x0000FF is red text on 0x00FF00,
        // green. The left position has a fraction that its four-decimal display cannot carry.
        quillon::clsRptField f;
        f.iFldType = quillon::rptTEXT;
        f.sFldText = dao::Variant(std::string("Total"));
        f.nFldHorzAlign = 2;
        f.sFontName = "Arial";
        f.iFontSize = 12;
        f.bFontBold = true;
        f.lForeColor = 0x0000FF;
        f.lBackColor = 0x00FF00;
        f.BorderStyle = 1;
        f.iFldXPos = 1000.7f;
        f.iFldYPos = 360;
        f.iFldXLen = 900;
        f.bFldPrintable = true;
        f.bFldNotOnLstPg = true;
        f.bBackColor_FixedLen = true;
        return f;
    }
    // Every property of the item the same as in `was`.
    static void expectSame(const quillon::clsRptField& now, const quillon::clsRptField& was)
    {
        // Goes through the model's own property table, so a property added there with a getter is
        // compared without a change here. Entries without a getter are skipped.
        for (const quillon::RptFieldProperty& p : quillon::rptFieldProperties())
            if (p.get) { EXPECT_EQ(p.get(now), p.get(was)) << p.name; }
    }
    static QCheckBox* tick(const frmRptTextFld& d, const char* name)
    {
        return d.fields().get<QCheckBox>(name);
    }
};

// In Add mode the item supplies its position, while text, font, ticks and colour start from the
// dialog's defaults. 720 / 1440 shows as 0.5000 and 1000.7 / 1440 = 0.69493 as 0.6949.
TEST_F(TextItemFixture, AddModeGivesANewItemItsTextAndOnlyPrintable)
{
    quillon::clsRptField item;
    item.iFldXPos = 720;
    item.iFldYPos = 1000.7f;
    frmRptTextFld d;
    d.Load(frmRptTextFld::Add, item);
    EXPECT_EQ(d.windowTitle(), "Text Field");
    EXPECT_EQ(d.txtTextField->toPlainText(), "");
    EXPECT_EQ(d.cboAlign->currentText(), "Left Justify");
    EXPECT_EQ(d.cboAlign->count(), 3);
    EXPECT_EQ(d.mhXPos->text(), "0.5000");
    EXPECT_EQ(d.mhYpos->text(), "0.6949");
    EXPECT_TRUE(d.chkPrintable->isChecked());
    for (const char* name : {"chkConfirm", "chkPrtFirstPage", "chkPrtLastPage", "chkPrnOnlyFstPg", "chkPrnOnlyLstPg",
                             "chkBackColorFixedLen", "chkBackColor", "chkBorder"})
        EXPECT_FALSE(tick(d, name)->isChecked()) << name;
    // With no background colour there is nothing to pick, so the button follows the unticked box.
    EXPECT_FALSE(d.cmdBackColor->isEnabled());

    d.txtTextField->setPlainText("Agent Name");
    // The sample label follows the text as it is typed, before Ok.
    EXPECT_EQ(d.lblSampleField->text(), "Agent Name");
    d.cmdOk_Click();
    // Stops here if Ok was refused, since WriteBack would then leave the item as it was and the
    // checks below would fail for a misleading reason.
    ASSERT_TRUE(d.Result());
    d.WriteBack(item);
    EXPECT_EQ(item.sFldText.toString(), "Agent Name");
    EXPECT_EQ(item.nFldHorzAlign, 0);
    EXPECT_TRUE(item.bFldPrintable);
    EXPECT_FALSE(item.bFldConfirm || item.bFldNotOnFstPg || item.bFldNotOnLstPg || item.bFldOnlyOnFstPg ||
                 item.bFldOnlyOnLstPg || item.bBackColor_FixedLen);
    EXPECT_EQ(item.sFontName, "Times New Roman");
    EXPECT_EQ(item.iFontSize, 10);
    // -1 stands for no background colour, the counterpart of the unticked box.
    EXPECT_EQ(item.lBackColor, -1);
    EXPECT_EQ(item.BorderStyle, 0);
    // positions not edited keep their twips exactly
    EXPECT_EQ(item.iFldXPos, 720.0f);
    EXPECT_EQ(item.iFldYPos, 1000.7f);
}

TEST_F(TextItemFixture, EditModeShowsTheItemAndOkKeepsWhatWasNotChanged)
{
    quillon::clsRptField item = storedItem();
    // Copied before Load and WriteBack touch the item, as the reference for the comparison at the
    // end.
    const quillon::clsRptField was = item;
    frmRptTextFld d;
    d.Load(frmRptTextFld::Edit, item);
    EXPECT_EQ(d.txtTextField->toPlainText(), "Total");
    // The stored alignment is the index in the list: 0 is Left Justify and 2 is Center.
    EXPECT_EQ(d.cboAlign->currentText(), "Center");
    EXPECT_EQ(d.lblSampleField->font().family(), "Arial");
    EXPECT_TRUE(d.lblSampleField->font().bold());
    // The two ticks are derived, not stored as such: a background colour other than -1 ticks the
    // first, a BorderStyle of 1 the second.
    EXPECT_TRUE(d.chkBackColor->isChecked());
    EXPECT_TRUE(d.chkBorder->isChecked());
    EXPECT_TRUE(d.cmdBackColor->isEnabled());
    EXPECT_TRUE(tick(d, "chkPrtLastPage")->isChecked());
    EXPECT_TRUE(tick(d, "chkBackColorFixedLen")->isChecked());
    EXPECT_FALSE(tick(d, "chkConfirm")->isChecked());
    d.cmdOk_Click();
    ASSERT_TRUE(d.Result());
    d.WriteBack(item);
    // Includes the left position of 1000.7, which would turn into a whole number if the displayed
    // inches were converted back.
    expectSame(item, was);
}

// A non-zero iFldSetMask overrides the item's own bFldPrintable: the box shows unticked and
// disabled although storedItem sets the flag to true, and Ok writes false. The mask itself is
// kept, and the other ticks still work as usual.
TEST_F(TextItemFixture, AFieldSetMaskShowsPrintableOffAndGivesItBackFalse)
{
    quillon::clsRptField item = storedItem();
    item.iFldSetMask = 0x5;
    frmRptTextFld d;
    d.Load(frmRptTextFld::Edit, item);
    EXPECT_FALSE(d.chkPrintable->isChecked());
    EXPECT_FALSE(d.chkPrintable->isEnabled());
    tick(d, "chkConfirm")->setChecked(true);
    tick(d, "chkBackColorFixedLen")->setChecked(false);
    d.cmdOk_Click();
    d.WriteBack(item);
    EXPECT_FALSE(item.bFldPrintable);
    EXPECT_EQ(item.iFldSetMask, 0x5);
    EXPECT_TRUE(item.bFldConfirm);
    EXPECT_FALSE(item.bBackColor_FixedLen);
    // Not touched in the dialog, so the stored true must survive next to the two edited ticks.
    EXPECT_TRUE(item.bFldNotOnLstPg);
}

// Each case spoils one input and keeps the other good: three bad texts with a left position of 1,
// then a good text with a position that is no number. Blank text, spaces and line breaks included,
// is refused without a message, while the other two refusals explain themselves.
TEST_F(TextItemFixture, OkRefusesTooLongBlankAndNonNumberInput)
{
    struct Case {
        QString text;
        const char* left;
        const char* title;    // "" = no message
        const char* message;
    } cases[] = {
        {QString(255, 'x'), "1", "Type Details", "No. of Char!, More than 254 char not Allowed."},
        {"", "1", "", ""},
        {"   \n ", "1", "", ""},
        {"Fine", "one", "Text Field", "The left position must be a number of inches."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(10).toStdString() + "/" + c.left);
        // Messages add up across the loop, so each case starts from an empty list to make the
        // count of 1 or 0 its own.
        answers.clear();
        quillon::clsRptField item = storedItem();
        const quillon::clsRptField was = item;
        frmRptTextFld d;
        d.Load(frmRptTextFld::Edit, item);
        d.txtTextField->setPlainText(c.text);
        d.mhXPos->setText(c.left);
        d.cmdOk_Click();
        EXPECT_FALSE(d.Result());
        // An empty title begins with the terminating zero, which marks the cases that expect
        // silence.
        if (*c.title) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().title, c.title);
            EXPECT_EQ(answers.last().text, c.message);
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
        // WriteBack is called on purpose after a refused Ok: it must leave the item alone although
        // the controls hold new input.
        d.WriteBack(item);
        expectSame(item, was);
    }
    // the longest text taken
    quillon::clsRptField item = storedItem();
    frmRptTextFld d;
    d.Load(frmRptTextFld::Edit, item);
    // 254 characters is the last length accepted; the first case above shows 255 refused.
    d.txtTextField->setPlainText(QString(254, 'y'));
    d.cmdOk_Click();
    ASSERT_TRUE(d.Result());
    d.WriteBack(item);
    EXPECT_EQ(item.sFldText.toString().size(), 254u);
}

// An edited position is multiplied by 1440 and rounded to a whole twip, unlike an unedited one,
// which keeps its fraction. 1.5 gives 2160, and negative or large values pass through: -0.5 gives
// -720.
TEST_F(TextItemFixture, PositionsTypedInInchesBecomeTwips)
{
    struct Case {
        const char* left;
        const char* top;
        float wantLeft, wantTop;
    } cases[] = {
        {"1.5", "0.25", 2160, 360},
        {"2.54", "0", 3658, 0},       // 3657.6 rounded
        {"-0.5", "10", -720, 14400},  // not range-checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        quillon::clsRptField item = storedItem();
        frmRptTextFld d;
        d.Load(frmRptTextFld::Edit, item);
        d.mhXPos->setText(c.left);
        d.mhYpos->setText(c.top);
        d.cmdOk_Click();
        ASSERT_TRUE(d.Result());
        d.WriteBack(item);
        EXPECT_EQ(item.iFldXPos, c.wantLeft);
        EXPECT_EQ(item.iFldYPos, c.wantTop);
    }
}

TEST_F(TextItemFixture, BackColourBorderAndAlignment)
{
    ui::ScriptedPicks picks;
    // Two answers in order: a colour for the first picker, a cancel for the second. Both are used
    // up in the first block, so the second block can check that the number asked stays at 2.
    picks.colour(QColor(0x56, 0x34, 0x12)).cancel();
    {
        quillon::clsRptField item = storedItem();
        frmRptTextFld d;
        d.Load(frmRptTextFld::Edit, item);
        d.cmdBackColor_Click();
        ASSERT_EQ(picks.asked().size(), 1u);
        EXPECT_EQ(picks.asked()[0].kind, ui::PickAsked::Kind::Colour);
        EXPECT_EQ(picks.asked()[0].presetColour, QColor(0, 255, 0));  // the item's 0x00FF00
        d.cmdBackColor_Click();  // the second time the user cancels: the colour stays
        EXPECT_EQ(picks.asked().size(), 2u);
        d.cboAlign->setCurrentIndex(1);
        d.chkBorder->setChecked(false);
        d.cmdOk_Click();
        d.WriteBack(item);
        // Red 0x56 goes to the low byte and blue 0x12 to the high one, giving 0x123456; the
        // cancelled second pick has not changed it.
        EXPECT_EQ(item.lBackColor, 0x123456);
        EXPECT_EQ(item.BorderStyle, 0);
        EXPECT_EQ(item.nFldHorzAlign, 1);
    }
    {
        // unchecked: no colour, and "..." asks nothing
        quillon::clsRptField item = storedItem();
        frmRptTextFld d;
        d.Load(frmRptTextFld::Edit, item);
        d.chkBackColor->setChecked(false);
        EXPECT_FALSE(d.cmdBackColor->isEnabled());
        // Calling the handler directly bypasses the disabled button, so the handler itself has to
        // check the tick before it opens a picker.
        d.cmdBackColor_Click();
        EXPECT_EQ(picks.asked().size(), 2u);
        d.cmdOk_Click();
        d.WriteBack(item);
        // Unticking wins over the stored 0x00FF00: the item is written with no colour.
        EXPECT_EQ(item.lBackColor, -1);
    }
}

TEST_F(TextItemFixture, AFontChosenReachesTheItemOnlyOnOk)
{
    QFont courier("Courier New", 14);
    courier.setItalic(true);
    courier.setStrikeOut(true);
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok" : "cancel");
        // Declared inside the loop so that each pass has its own queue and its own list of pickers
        // asked.
        ui::ScriptedPicks picks;
        picks.font(courier, QColor(0x80, 0x80, 0x80));
        quillon::clsRptField item = storedItem();
        const quillon::clsRptField was = item;
        frmRptTextFld d;
        d.Load(frmRptTextFld::Edit, item);
        d.cmdFont_Click();
        ASSERT_EQ(picks.asked().size(), 1u);
        const ui::PickAsked& asked = picks.asked()[0];
        EXPECT_EQ(asked.kind, ui::PickAsked::Kind::Font);
        // The picker must open on the item's present font and text colour, not on defaults.
        EXPECT_EQ(asked.presetFont.family(), "Arial");
        EXPECT_EQ(asked.presetFont.pointSize(), 12);
        EXPECT_TRUE(asked.presetFont.bold());
        EXPECT_FALSE(asked.presetFont.italic());
        EXPECT_FALSE(asked.presetFont.underline());
        EXPECT_FALSE(asked.presetFont.strikeOut());
        EXPECT_EQ(asked.presetColour, QColor(255, 0, 0));  // the item's 0x0000FF
        // The choice shows in the sample at once, while the item waits for Ok.
        EXPECT_EQ(d.lblSampleField->font().family(), "Courier New");
        if (!ok) {
            d.cmdCancel_Click();
            EXPECT_FALSE(d.Result());
            d.WriteBack(item);
            expectSame(item, was);
            continue;
        }
        d.cmdOk_Click();
        d.WriteBack(item);
        EXPECT_EQ(item.sFontName, "Courier New");
        EXPECT_EQ(item.iFontSize, 14);
        // The chosen font replaces the style as a whole: the item was bold and Courier New is not,
        // so bold is cleared.
        EXPECT_FALSE(item.bFontBold);
        EXPECT_TRUE(item.bFontItalic);
        EXPECT_TRUE(item.bFontStrikethru);
        EXPECT_FALSE(item.bFontUnderline);
        EXPECT_EQ(item.lForeColor, 0x808080);
    }
    // a font dialog giving no name keeps the name the sample had
    ui::ScriptedPicks picks;
    picks.font(QFont(QString(), 8), QColor(0, 0, 0));
    quillon::clsRptField item = storedItem();
    frmRptTextFld d;
    d.Load(frmRptTextFld::Edit, item);
    d.cmdFont_Click();
    d.cmdOk_Click();
    d.WriteBack(item);
    EXPECT_EQ(item.sFontName, "Arial");
    // The size is still taken from the font chosen, though its empty name is ignored.
    EXPECT_EQ(item.iFontSize, 8);
}

TEST_F(TextItemFixture, PopUpWritesOnlyAfterOk)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "ok" : "cancel");
        quillon::clsRptField item = storedItem();
        const quillon::clsRptField was = item;
        // PopUp creates its own dialog and blocks until it closes, so the steps are queued
        // beforehand and find the dialog as the active modal widget. The cast gives null for a
        // widget of another type.
        QTimer::singleShot(0, [ok] {
            auto* d = dynamic_cast<frmRptTextFld*>(QApplication::activeModalWidget());
            if (!d) return;
            d->txtTextField->setPlainText("Changed");
            tick(*d, "chkConfirm")->setChecked(true);
            if (ok)
                d->cmdOk->click();
            else
                d->cmdCancel->click();
            // If the click did not close the dialog, this ends its event loop; otherwise PopUp
            // would not return and the test would hang.
            if (d->isVisible()) d->reject();
        });
        const bool result = frmRptTextFld::PopUp(frmRptTextFld::Edit, item);
        EXPECT_EQ(result, ok);
        if (ok) {
            EXPECT_EQ(item.sFldText.toString(), "Changed");
            EXPECT_TRUE(item.bFldConfirm);
        } else {
            expectSame(item, was);
        }
    }
}

}  // namespace
}  // namespace kd::designer
