// The format toolbar's operation on the painters' model: which items take a
// font property or justification, the sizes kept, and the labels fitted.
#include <designer/painter_format.h>
#include <designer/painter_model.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>

#include <gtest/gtest.h>

namespace kd::designer {
namespace {

// Builds a PainterModel from one four-item section for each case, runs ApplyFormat over the
// selection and reads the items back by their key of section and serial. The section mixes a text
// and a field with a line and a box, so one call shows both the items that take a property and
// those that must keep theirs. Text sizes come from a measure of plain arithmetic, which lets the
// tests name the exact width and height after a refit.
quillon::RptFieldPtr pfItem(int type, std::int16_t serial, const char* text, float x, float w, float h)
{
    auto f = std::make_shared<quillon::clsRptField>();
    f->iFldType = static_cast<std::int16_t>(type);
    f->nFldSrNo = serial;
    f->iFldXPos = x;
    f->iFldYPos = 0;
    f->iFldXLen = w;
    f->iFldYLen = h;
    f->sFontName = "Arial";
    f->iFontSize = 10;
    f->sFldText = std::string(text);
    return f;
}

// 12 twips a character and 24 a line at 10 points, in proportion to the size.
PainterMeasure pfMeasure()
{
    // Both functions follow iFontSize, so a refit shows in the numbers: "Branch" is 72 by 24 at 10
    // points and 144 by 48 at 20. The font name plays no part, so changing it alone leaves the
    // sizes as they were.
    PainterMeasure m;
    m.width = [](const QString& t, const quillon::clsRptField& f) { return 12.0 * t.size() * f.iFontSize / 10; };
    m.height = [](const QString&, const quillon::clsRptField& f) { return 24.0 * f.iFontSize / 10; };
    return m;
}

class PmFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.nSecID = 3;
        source.iSecLen = 600;
        // The starting widths already agree with pfMeasure at 10 points (6 x 12 = 72, 10 x 12 =
        // 120), so a later difference comes from the format applied.
        source.colRptFields().AddField(pfItem(quillon::rptTEXT, 1, "Branch", 0, 72, 24));
        source.colRptFields().AddField(pfItem(quillon::rptFIELD, 2, "ACNO", 600, 120, 24));  // ten "X"
        source.colRptFields().AddField(pfItem(quillon::rptLINE, 3, "", 0, 3000, 0));
        source.colRptFields().AddField(pfItem(quillon::rptBOX, 4, "", 0, 900, 300));
    }
    PainterModel selectAll()
    {
        PainterModel m(main, source, 6000, 600);
        m.SelectAll();
        // Cleared last, so that changed() afterwards tells of the format alone and not of the
        // steps that set the model up.
        m.clearChanged();
        return m;
    }
    quillon::clsRptMain main;
    quillon::clsRptSection source;
};

// Three calls run on the same model, and the size checks come after the last one: setting the font
// name refits too, and must keep what the 20 points gave.
TEST_F(PmFormat, FontPropertiesReachLabelsOnlyAndRefitThem)
{
    PainterModel m = selectAll();
    ASSERT_TRUE(ApplyFormat(m, FormatProperty::Bold, true, pfMeasure()));
    ASSERT_TRUE(ApplyFormat(m, FormatProperty::FontSize, QString("20"), pfMeasure()));
    ASSERT_TRUE(ApplyFormat(m, FormatProperty::FontName, QString("Courier New"), pfMeasure()));
    EXPECT_TRUE(m.changed());
    const quillon::clsRptField& text = *m.item({3, 1});
    EXPECT_TRUE(text.bFontBold);
    EXPECT_EQ(text.iFontSize, 20);
    EXPECT_EQ(text.sFontName, "Courier New");
    EXPECT_FLOAT_EQ(text.iFldXLen, 144);  // "Branch" at 24 twips a character
    EXPECT_FLOAT_EQ(text.iFldYLen, 48);
    // the field keeps its ten "X", measured in the new size
    const quillon::clsRptField& field = *m.item({3, 2});
    EXPECT_TRUE(field.bFontBold);
    EXPECT_FLOAT_EQ(field.iFldXLen, 240);
    EXPECT_FLOAT_EQ(field.iFldYLen, 48);
    for (std::int16_t other : {3, 4}) {
        EXPECT_FALSE(m.item({3, other})->bFontBold) << other;
        EXPECT_EQ(m.item({3, other})->iFontSize, 10) << other;
        EXPECT_EQ(m.item({3, other})->sFontName, "Arial") << other;
    }
}

TEST_F(PmFormat, ASizeIsKeptAsTheNearestWholeNumberHalvesToEven)
{
    // The two halves tell the rounding apart: 10.5 goes down to 10 and 11.5 up to 12, both to the
    // even number. Blanks around the number are accepted.
    const struct {
        const char* typed;
        std::int16_t kept;
    } cases[] = {{"10.5", 10}, {"11.5", 12}, {"9.4", 9}, {" 14 ", 14}};
    for (const auto& c : cases) {
        PainterModel m = selectAll();
        ASSERT_TRUE(ApplyFormat(m, FormatProperty::FontSize, QString(c.typed), pfMeasure())) << c.typed;
        EXPECT_EQ(m.item({3, 1})->iFontSize, c.kept) << c.typed;
    }
}

TEST_F(PmFormat, AnUnreadableValueOrNoSelectionChangesNothing)
{
    // Zero and negative numbers can be read but are refused like text: ApplyFormat returns false
    // and leaves the changed flag down.
    for (const char* typed : {"big", "", "0", "-4"}) {
        PainterModel m = selectAll();
        EXPECT_FALSE(ApplyFormat(m, FormatProperty::FontSize, QString(typed), pfMeasure())) << typed;
        EXPECT_EQ(m.item({3, 1})->iFontSize, 10) << typed;
        EXPECT_FALSE(m.changed()) << typed;
    }
    PainterModel none(main, source, 6000, 600);
    EXPECT_FALSE(ApplyFormat(none, FormatProperty::Bold, true, pfMeasure()));
    EXPECT_FALSE(none.item({3, 1})->bFontBold);
    EXPECT_FALSE(none.changed());
}

// Left comes last because 0 is also the value of an untouched item; after right has set 1, a 0
// shows that left was really written. The box stays at 0 throughout.
TEST_F(PmFormat, JustificationGivesLeftCentreAndRightTheirNumbers)
{
    const struct {
        FormatProperty code;
        int align;
    } cases[] = {{FormatProperty::CenterJustify, 2}, {FormatProperty::RightJustify, 1},
                 {FormatProperty::LeftJustify, 0}};
    PainterModel m = selectAll();
    for (const auto& c : cases) {
        ASSERT_TRUE(ApplyFormat(m, c.code, {}, pfMeasure()));
        EXPECT_EQ(m.item({3, 1})->nFldHorzAlign, c.align);
        EXPECT_EQ(m.item({3, 2})->nFldHorzAlign, c.align);
        EXPECT_EQ(m.item({3, 4})->nFldHorzAlign, 0);
    }
}

// The new size is 500 x 600 / 1200 = 250. The field shrinks by the same rule, and its ten "X" then
// measure 10 x 12 x 25 = 3000.
TEST_F(PmFormat, ALabelTallerThanTheCanvasShrinksItsFontInProportion)
{
    PainterModel m = selectAll();
    // 1200 twips high at 500 points on a 600 canvas: half the size, the canvas's height
    ASSERT_TRUE(ApplyFormat(m, FormatProperty::FontSize, QString("500"), pfMeasure()));
    const quillon::clsRptField& text = *m.item({3, 1});
    EXPECT_EQ(text.iFontSize, 250);
    EXPECT_FLOAT_EQ(text.iFldYLen, 600);
    EXPECT_FLOAT_EQ(text.iFldXLen, 1800);  // measured again in the smaller font
    EXPECT_EQ(m.item({3, 2})->iFontSize, 250);
    EXPECT_FLOAT_EQ(m.item({3, 2})->iFldXLen, 3000);
}

}  // namespace
}  // namespace kd::designer
