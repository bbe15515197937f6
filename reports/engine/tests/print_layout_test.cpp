// Layout pieces of the print run: styled lines and boxes, floating-decimal
// formats, wrapping and alignment, squeezing, item rules and the neutral
// answers of the callback interface.
#include "print_fixture.h"

#include "rpt_buffer.h"

#include <quillon/rpt_cells.h>
#include <quillon/rpt_chart.h>

#include <gtest/gtest.h>

#include <dao/error.h>

#include <cmath>
#include <set>

using namespace quillon;
using namespace quillon_test;

namespace {

// w and h hold the last two arguments of Line(), which are extents from the start and not an end
// point: a dot starting at 160 has w 30. A line going up has a negative h.
struct Seg {
    int flags;
    float x, y, w, h;
    Colour c;
};

// Keeps the numbers of each Line() call instead of the recorder's text form, so they can be
// compared with a tolerance. The base class is not called, so these lines don't appear in pages.
class LineCapture : public FixedRecorder {
public:
    std::vector<Seg> segs;
    void Line(int flags, float x1, float y1, float x2, float y2, Colour c) override
    {
        segs.push_back({flags, x1, y1, x2, y2, c});
    }
};

using quillon_test::L;

}  // namespace

// Dots are 30 long with a gap of 30, so they start 60 apart: 100, 160, 220. A fourth would start
// at 280, past the end point at 230, while the third is drawn in full although it crosses that
// end. The second argument of PrintYourself is added to the item's own y, 1000 + 50 = 1050.
TEST(SelfPrintingItem, DottedLineOf130TwipsIsThreeDots)
{
    LineCapture dev;
    clsRptSpcl line;
    line.iType = clsRptSpcl::Line;
    line.nLineStyle = LineDotted;
    line.iXPos = 100;
    line.iYPos = 50;
    line.iXLen = 130;
    line.lColor = 0x0000FF;
    line.PrintYourself(dev, 1000);
    ASSERT_EQ(dev.segs.size(), 3u);
    const float starts[] = {100, 160, 220};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dev.segs[i].flags, linekind::Line);
        EXPECT_NEAR(dev.segs[i].x, starts[i], 0.01);
        EXPECT_NEAR(dev.segs[i].w, 30, 0.01);
        EXPECT_NEAR(dev.segs[i].y, 1050, 0.01);
        EXPECT_NEAR(dev.segs[i].h, 0, 0.01);
        EXPECT_EQ(dev.segs[i].c, 0x0000FFu);
    }
    // The last dot reaches 20 twips past the end point.
    EXPECT_NEAR(dev.segs[2].x + dev.segs[2].w, 100 + 130 + 20, 0.01);
}

// The pattern is laid along the line's own direction, so starts and extents shrink in y. The first
// dash goes from 1000 to 850, the second from 750 to 600, past the end point at 700, because a
// dash that has begun is not shortened. iType is left at its default, which draws a line.
TEST(SelfPrintingItem, DashedLineGoingUpIsDrawnUpwardFromItsStart)
{
    LineCapture dev;
    clsRptSpcl line;
    line.nLineStyle = LineDash;
    line.iXPos = 100;
    line.iYPos = 1000;
    line.iYLen = -300;  // end point above the start
    line.PrintYourself(dev, 0);
    ASSERT_EQ(dev.segs.size(), 2u);  // 150 dash, 100 gap, then a dash from 250 to 400
    EXPECT_NEAR(dev.segs[0].y, 1000, 0.01);
    EXPECT_NEAR(dev.segs[0].h, -150, 0.5);
    EXPECT_NEAR(dev.segs[1].y, 750, 0.5);
    EXPECT_NEAR(dev.segs[1].h, -150, 0.5);
    EXPECT_NEAR(dev.segs[1].x, 100, 1.0);
}

TEST(SelfPrintingItem, DashDottedPatternAndUnknownStyleSolid)
{
    LineCapture dev;
    clsRptSpcl line;
    line.nLineStyle = LineDashDotted;
    line.iXLen = 250;
    // The dot starts at 150 + 60 = 210 and ends at 240. The next dash would start at 300, beyond
    // the length of 250, so the round gives two segments.
    line.PrintYourself(dev, 0);
    // One round of the pattern: dash 150, gap 60, dot 30, gap 60.
    ASSERT_EQ(dev.segs.size(), 2u);
    EXPECT_NEAR(dev.segs[0].w, 150, 0.01);
    EXPECT_NEAR(dev.segs[1].x, 210, 0.01);
    EXPECT_NEAR(dev.segs[1].w, 30, 0.01);

    // The capture only ever appends, so it is emptied before the same item is printed again.
    dev.segs.clear();
    // A style outside the known patterns falls back to one unbroken segment of the full length.
    line.nLineStyle = 7;
    line.PrintYourself(dev, 0);
    ASSERT_EQ(dev.segs.size(), 1u);
    EXPECT_NEAR(dev.segs[0].w, 250, 0.01);
}

// The order matters on paper: a fill drawn second would cover the inner part of the outline. Both
// parts are separate Line() calls, told apart by their flags and colours.
TEST(SelfPrintingItem, BoxFillComesBeforeItsOutline)
{
    LineCapture dev;
    clsRptSpcl box;
    box.iType = clsRptSpcl::Box;
    box.iXPos = 10;
    box.iYPos = 20;
    box.iXLen = 300;
    box.iYLen = 400;
    box.lColor = 0x000001;
    box.lBackColor = 0x00FF00;
    box.PrintYourself(dev, 100);
    ASSERT_EQ(dev.segs.size(), 2u);
    EXPECT_EQ(dev.segs[0].flags, linekind::FilledBox);
    EXPECT_EQ(dev.segs[0].c, 0x00FF00u);
    EXPECT_EQ(dev.segs[1].flags, linekind::Box);
    EXPECT_NEAR(dev.segs[1].y, 120, 0.01);

    dev.segs.clear();
    // A back colour of -1 stands for no fill, which leaves the outline as the single call.
    box.lBackColor = -1;
    box.PrintYourself(dev, 0);
    ASSERT_EQ(dev.segs.size(), 1u);
    EXPECT_EQ(dev.segs[0].flags, linekind::Box);
}

// The colon marks where the decimals go. With zero or a negative count it turns into a blank. One
// decimal leaves the places before the point alone, "###0:" becoming "###0.0", while two take one
// place away, "#,##,##0:" becoming "#,##,#0.00". The leading 0 stays even when there is no place
// left to give up, as "0:" with three decimals shows.
TEST(FloatingDecimals, FormatTable)
{
    struct Case {
        const char* format;
        int decimals;
        const char* expected;
    } cases[] = {
        {"#,##,##0:", 2, "#,##,#0.00"},
        {"#####0:", 0, "#####0 "},
        {"###0:", 1, "###0.0"},
        {"###0:", -1, "###0 "},
        {"0.00", 3, "0.00"},     // no colon: unchanged
        {"0:", 3, "0.000"},      // more decimals than the format has places
        {"", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsRptPrint::FloatingDecFormat(c.format, c.decimals), c.expected) << c.format;
}

namespace {

// A controller on a fixed-metric device, for the buffer's text operations.
struct BufferRig {
    // Declared first because the constructor opens the output device through it; buf() is used
    // after that. Printer and draft rigs both end up on a FixedRecorder, so the same widths apply
    // and differences come from the buffer's own draft rules.
    PrintRun run;
    clsRptPrintParams params;
    explicit BufferRig(bool draft = false)
    {
        params.bPrintDraft = draft;
        run.pm->InitOutputDevice(params);
    }
    clsRptPrBuffer& buf() { return *run.pm->oRptPrBuffer(); }
    // Makes a loose item that belongs to no section, enough for the text operations. At 100 twips
    // a character, a width of 1000 has room for ten characters.
    clsRptField item(std::int16_t type, float width)
    {
        clsRptField f;
        f.iFldType = type;
        f.iFldXLen = width;
        f.sFontName = "Arial";
        f.iFontSize = 10;
        return f;
    }
};

}  // namespace

// A line has to be narrower than the item: "aaaa bbbb" takes 900 of 1000 and stays together, "aaaa
// bbbbb" takes the full 1000 and is broken. The space at a break belongs to neither line.
TEST(TextLayout, WrapParagraphCases)
{
    BufferRig rig;
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"aaaa bbbb cc", L({"aaaa bbbb", "cc"})},
        {"aaaa bbbbb", L({"aaaa", "bbbbb"})},           // exactly as wide: wraps
        {"abcdefghijkl x", L({"abcdefghijkl", "x"})},   // too wide a word stays whole
        {"short", L({"short"})},
        {"aaaa bbbb cc ", L({"aaaa bbbb", "cc"})},      // a trailing space keeps the last line
    };
    for (const auto& c : cases) {
        QStringList lines;
        EXPECT_TRUE(rig.buf().WrapParagraph(c.text, rig.item(rptUDF, 1000), lines)) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // Shared by both refused calls, so the last check shows that neither the empty text nor the
    // literal one left a line behind.
    QStringList none;
    EXPECT_FALSE(rig.buf().WrapParagraph("", rig.item(rptUDF, 1000), none));
    EXPECT_FALSE(rig.buf().WrapParagraph("aaaa bbbb cc", rig.item(rptTEXT, 1000), none));
    EXPECT_TRUE(none.isEmpty());
}

TEST(TextLayout, SplitLinesAtCarriageReturns)
{
    QStringList lines;
    // A line feed alone is no break for this function, and the answer false says that there was
    // nothing to split.
    EXPECT_FALSE(clsRptPrBuffer::SplitLines("a\nb", lines));
    // The carriage return is the break; blanks and line feeds at the start of the next piece are
    // dropped, while blanks at the end of a piece stay. So "\nb  " gives "b  " and " c" gives "c",
    // and two breaks in a row leave an empty line between them.
    EXPECT_TRUE(clsRptPrBuffer::SplitLines("a\r\n\r\nb  \r c", lines));
    EXPECT_EQ(lines, L({"a", "", "b  ", "c"}));
    // A literal text is never wrapped but still split.
    BufferRig rig;
    QStringList out;
    // The item is three characters wide and "one two three" still stays in one piece, because
    // rptTEXT skips the wrapping step; the carriage return alone divides it.
    EXPECT_TRUE(rig.buf().WrapText("one two three\rfour", rig.item(rptTEXT, 300), out));
    EXPECT_EQ(out, L({"one two three", "four"}));
}

// The text is 300 wide in a field from 1000 to 3000. Right alignment gives 3000 - 300 = 2700,
// centring gives 1000 + (2000 - 300) / 2 = 1850, and left alignment ignores the text's width.
TEST(TextLayout, AlignedXOnPrinterAndDraft)
{
    BufferRig rig;
    EXPECT_FLOAT_EQ(rig.buf().AlignedX(rptFLD_HORZ_ALIGN_LEFT, 1000, 2000, "abc"), 1000);
    EXPECT_FLOAT_EQ(rig.buf().AlignedX(rptFLD_HORZ_ALIGN_RIGHT, 1000, 2000, "abc"), 2700);
    EXPECT_FLOAT_EQ(rig.buf().AlignedX(rptFLD_HORZ_ALIGN_CENTER, 1000, 2000, "abc"), 1850);

    // In draft mode the position follows a character grid instead of the device's text width. The
    // right edge is rounded down to a whole column and one column is taken off per character: at
    // size 8 that is 3000 - 120 - 432 = 2448.
    BufferRig draft(true);
    struct Case {
        float size;
        float expected;
    } cases[] = {
        {8, 3000 - 120 - 3 * 144},   // 3000 mod 144 = 120
        {7, 3000 - 40 - 3 * 80},     // 3000 mod 80 = 40
        {14, 3000 - 120 - 3 * 288},  // 3000 mod 288 = 120
    };
    for (const auto& c : cases) {
        // The column width is chosen by the font size set on the device, not by the item, so the
        // size has to be set before each call.
        draft.run.pm->oOutputDevice->SetFontSize(c.size);
        EXPECT_FLOAT_EQ(draft.buf().AlignedX(rptFLD_HORZ_ALIGN_RIGHT, 1000, 2000, "abc"), c.expected)
            << c.size;
    }
}

// Every entry says that an item at some y grew by an extra height. ShiftAbove adds up the entries
// strictly above the given y, so an item isn't pushed down by growth on its own line: 100 gives 0,
// 101 gives 50. Past 300 it is 50 + 100 = 150, the 40 having lost to the 100 at the same y. The
// entries needn't be added in order of y.
TEST(TextLayout, ExpansionTableMergesAndSumsAbove)
{
    BufferRig rig;
    auto& b = rig.buf();
    EXPECT_FLOAT_EQ(b.ShiftAbove(500), 0);
    b.AddExpansion(300, 100);
    b.AddExpansion(100, 50);
    b.AddExpansion(300, 40);  // same y: the larger extra stays
    EXPECT_FLOAT_EQ(b.ShiftAbove(100), 0);
    EXPECT_FLOAT_EQ(b.ShiftAbove(101), 50);
    EXPECT_FLOAT_EQ(b.ShiftAbove(301), 150);
}

namespace {

// A one-section report whose detail items are given; one row of values.
struct OneSection {
    PrintRun run;
    // Has to stay above det, whose initialiser already adds the section to this definition.
    DefBuilder d{1};
    RptSectionPtr det = d.section(2, 200);
    std::shared_ptr<LoggingReport> rep = std::make_shared<LoggingReport>();
    OneSection()
    {
        d.r->nDetailsSecID = 2;
        // The environment shares the definition with the builder, so items a test adds later
        // through d are part of the run, as long as they are added before go().
        run.env->definitions[1] = d.r;
        rep->oRptID()->nRptID = 1;
    }
    QStringList go(std::map<std::string, dao::Variant> row)
    {
        // Replaces the rows, so exactly one detail row is printed; the result holds the texts of
        // the first page.
        rep->src->rows = {std::move(row)};
        run.go(rep);
        return run.env->printer->placed(1);
    }
};

}  // namespace

TEST(TextLayout, WrappedItemPushesLaterItemsDown)
{
    OneSection s;
    auto w = s.d.item(s.det, rptUDF, "W", 0, 0, 1000);
    w->bWordwrap = true;
    w->iFldYLen = 50;  // replaced by the text height
    s.d.item(s.det, rptUDF, "SIDE", 3000, 0);
    s.d.item(s.det, rptUDF, "BELOW", 0, 200);
    // Nine characters fit a line, so W takes three lines and 600 twips, 400 more than one line.
    // BELOW moves from 200 to 600 by that amount, while SIDE stays because it starts at the same y
    // as W. The later lines of W come out after SIDE, since the output goes from line to line and
    // not item by item.
    QStringList out = s.go({{"W", "aaaa bbbb cccc dddd eeee"}, {"SIDE", "side"}, {"BELOW", "below"}});
    EXPECT_EQ(out, L({"0,0 aaaa bbbb", "3000,0 side", "0,200 cccc dddd", "0,400 eeee", "0,600 below"}));
}

// The backticks are dropped from the printed text. A text with a back colour gets two spaces
// added, which widen the coloured area behind it, unless bBackColor_FixedLen keeps it at its own
// length.
TEST(TextLayout, BackticksRemovedAndBackgroundSpacesAdded)
{
    OneSection s;
    s.d.item(s.det, rptUDF, "A", 0, 0);
    auto b = s.d.item(s.det, rptUDF, "B", 3000, 0);
    b->lBackColor = 0x00FFFF;
    auto fixed = s.d.item(s.det, rptUDF, "C", 6000, 0);
    fixed->lBackColor = 0x00FFFF;
    fixed->bBackColor_FixedLen = true;
    QStringList out = s.go({{"A", "``hi"}, {"B", "bg"}, {"C", "fx"}});
    EXPECT_EQ(out, L({"0,0 hi", "3000,0 bg  ", "6000,0 fx"}));
}

// A line of items with nothing to print gives its room to what follows. With the blank at 300, C
// moves from 600 to 300. With the blank at 100, the text "a" still reaches down to 200, so C can
// rise no further than 200 + 50 = 250.
TEST(Squeeze, EmptyRowsCloseUpButNeverMoveDown)
{
    struct Case {
        float blankY;
        const char* lastPlaced;
    } cases[] = {
        {300, "0,300 c"},  // the next row starts where the blank one did
        {100, "0,250 c"},  // the blank row overlapped "a": 50 below its bottom
        {700, "0,600 c"},  // a blank row below everything moves nothing
    };
    for (const auto& c : cases) {
        OneSection s;
        s.d.item(s.det, rptUDF, "A", 0, 0);
        s.d.item(s.det, rptUDF, "BLANK", 0, static_cast<std::int16_t>(c.blankY));
        s.d.item(s.det, rptUDF, "C", 0, 600);
        // A value made of spaces counts as empty: it takes no room and isn't drawn, which is why
        // two texts come out.
        QStringList out = s.go({{"A", "a"}, {"BLANK", "   "}, {"C", "c"}});
        EXPECT_EQ(out.value(0), "0,0 a");
        EXPECT_EQ(out.value(1), c.lastPlaced) << c.blankY;
        EXPECT_EQ(out.size(), 2);
    }
}

// The section is 1000 long with 50 of spaces after it. Squeezed, row 1 takes 200 + 50 and the
// blank row 50, so row 3 starts at 300. Unsqueezed, every row takes 1050 and the blank value is
// still sent out as an empty text.
TEST(Squeeze, UnsqueezedSectionKeepsItsDesignedLength)
{
    for (bool squeeze : {true, false}) {
        PrintRun run;
        DefBuilder d(1);
        auto det = d.section(2, 1000, 50);
        det->bSectionSqz = squeeze;
        d.item(det, rptUDF, "A", 0, 0);
        d.r->nDetailsSecID = 2;
        run.env->definitions[1] = d.r;
        auto rep = std::make_shared<LoggingReport>();
        rep->oRptID()->nRptID = 1;
        rep->src->rows = {{{"A", "1"}}, {{"A", ""}}, {{"A", "3"}}};
        run.go(rep);
        // Row 2 is blank: squeezed it takes only its spaces.
        if (squeeze)
            EXPECT_EQ(run.env->printer->placed(1), L({"0,0 1", "0,300 3"}));
        else
            EXPECT_EQ(run.env->printer->placed(1), L({"0,0 1", "0,1050 ", "0,2100 3"}));
    }
}

namespace {

// Lets a test refuse single items by their text and switch item sets off from within the run.
struct RulesReport : LoggingReport {
    std::set<std::string> refuse;
    std::int32_t disable = 0;
    bool PrintField(const clsRptField& f) override
    {
        log.push_back("PrintField " + f.sFldText.toString());
        return !refuse.count(f.sFldText.toString());
    }
    void InitPrint(std::string& a, std::string& b, std::string& c) override
    {
        // The base class goes first because it rewinds the source and hands it over; the sets are
        // switched off once the run has begun, which is when a report class can reach oReport().
        LoggingReport::InitPrint(a, b, c);
        if (disable)
            oReport()->DisableFldSet(disable);
    }
};

}  // namespace

// Each item carries one rule. set4 isn't printable by itself and appears through its set mask, so
// disabling set 4 removes it; disabling set 1 or the top bit changes nothing here. always has the
// same mask but is printable anyway, so it stays in every case.
TEST(ItemRules, FieldSetsConfirmationAndDeletedItems)
{
    struct Case {
        std::int32_t disable;
        QStringList printed;
    } cases[] = {
        {1, L({"set4", "always", "confirmed", "notlast"})},
        {4, L({"always", "confirmed", "notlast"})},
        {static_cast<std::int32_t>(0x80000000), L({"set4", "always", "confirmed", "notlast"})},
    };
    for (const auto& c : cases) {
        PrintRun run;
        DefBuilder d(1);
        auto det = d.section(2, 200);
        auto mk = [&](const char* text, int x) { return d.item(det, rptTEXT, text, static_cast<std::int16_t>(x), 0, 900); };
        auto set4 = mk("set4", 0);
        set4->bFldPrintable = false;
        set4->iFldSetMask = 4;
        auto always = mk("always", 1000);
        always->iFldSetMask = 4;
        auto confirmed = mk("confirmed", 2000);
        confirmed->bFldConfirm = true;
        auto refused = mk("refused", 3000);
        refused->bFldConfirm = true;
        auto deleted = mk("deleted", 4000);
        // A removed item drops out before the confirmation, so the report class isn't asked about
        // it although bFldConfirm is set.
        deleted->nFlag = rptflag::Remove;
        deleted->bFldConfirm = true;
        auto onlyLast = mk("onlylast", 5000);
        // This item stays out and notLast goes in, even though the run has a single row: while
        // details are printed, the page isn't treated as the last one.
        onlyLast->bFldOnlyOnLstPg = true;
        auto notLast = mk("notlast", 6000);
        notLast->bFldNotOnLstPg = true;
        d.r->nDetailsSecID = 2;
        run.env->definitions[1] = d.r;
        auto rep = std::make_shared<RulesReport>();
        rep->oRptID()->nRptID = 1;
        rep->refuse = {"refused"};
        rep->disable = c.disable;
        rep->src->rows = {{}};
        run.go(rep);
        EXPECT_EQ(run.env->printer->texts(1), c.printed) << c.disable;
        // Asked only for confirmed items that are not deleted; told of every
        // confirmed item that went out, drawn or not.
        EXPECT_EQ(rep->only("PrintField"),
                  (std::vector<std::string>{"PrintField confirmed", "PrintField refused"}));
        EXPECT_EQ(rep->only("Printed"), (std::vector<std::string>{"Printed confirmed", "Printed refused"}));
    }
}

// The argument is a bit mask, and -1 names every bit. Disabling clears them all, the sign bit
// included; enabling sets the lower 31, so the mask never turns negative this way.
TEST(ItemRules, EnableAllSetsLeavesTheTopBit)
{
    PrintRun run;
    run.print->DisableFldSet(-1);
    EXPECT_EQ(run.print->EnabledFldSets(), 0);
    run.print->EnableFldSet(-1);
    EXPECT_EQ(run.print->EnabledFldSets(), 0x7FFFFFFF);
}

TEST(CallbackInterface, NeutralAnswersAndTemplate)
{
    clsRptIPrint neutral;
    auto id = neutral.oRptID();
    EXPECT_EQ(id, neutral.oRptID());  // kept for later reads
    EXPECT_EQ(neutral.oRptPrintParams()->iPageUpto, rptPAGE_TO_END);
    // Written through the pointer obtained above. IsCompatibleRptID compares with this value,
    // which works because oRptID() returns the same object on each call.
    id->nRptID = 1157;
    std::int32_t sub = 99;
    std::int16_t user = 42;
    EXPECT_TRUE(neutral.IsCompatibleRptID(1157, &sub, &user));
    EXPECT_FALSE(neutral.IsCompatibleRptID(1158));
    // The plain interface refuses to load, so a report class has to override Load() to be printed;
    // the template further down answers true.
    EXPECT_FALSE(neutral.Load());
    EXPECT_TRUE(neutral.GetFldValue("X").isEmpty());
    EXPECT_EQ(neutral.GetGroupKey(1), dao::Variant(std::string()));
    EXPECT_EQ(neutral.GetCallBackObject(1), nullptr);

    RptIPrntTemplate tpl;
    EXPECT_TRUE(tpl.Load());
    EXPECT_FALSE(tpl.PrintField(clsRptField{}));
    // The template raises an error for values and callback objects instead of giving a neutral
    // answer, each with its own number. FAIL() leaves the test when no error is thrown.
    try {
        tpl.GetFldValue("name");
        FAIL();
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 12345);
    }
    try {
        tpl.GetCallBackObject(3);
        FAIL();
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 59751);
    }
}

TEST(CallbackInterface, ErrorOfACallbackReachesTheCaller)
{
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "A", 0, 0);
    d.r->nDetailsSecID = 2;
    run.env->definitions[1] = d.r;
    // The template serves as the report class because its GetFldValue raises error 12345, here in
    // the middle of the first detail row.
    auto tpl = std::make_shared<RptIPrntTemplate>();
    tpl->oRptID()->nRptID = 1;
    auto src = std::make_shared<VectorSource>();
    src->rows = {{{"A", 1}}};
    // The template is given its source from outside, as opposed to LoggingReport, which hands over
    // its own in InitPrint.
    tpl->tblSource(src);
    try {
        run.go(tpl);
        FAIL();
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 12345);
    }
    // The error passes through PrintIt unchanged, but the document is cancelled on the way out;
    // KillDoc is the one event recorded, with no normal end of the document.
    EXPECT_EQ(run.env->printer->events, L({"KillDoc"}));
}

TEST(SubReports, MissingReportClassLeavesTheItemEmpty)
{
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 200);
    d.item(det, rptTEXT, "before", 0, 0);
    auto sub = d.item(det, rptSUBREPORT, "", 0, 200);
    // No callback object is registered under 9, so LoggingReport answers null for it. The run
    // carries on without an error and prints the rest of the section.
    sub->nSubRptID = 9;
    d.item(det, rptTEXT, "after", 0, 400);
    d.r->nDetailsSecID = 2;
    d.r->bHasSubRpt = true;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->src->rows = {{}};
    run.go(rep);
    // Nothing cuts the section: "after" keeps its place below "before".
    EXPECT_EQ(run.env->printer->placed(1), L({"0,0 before", "0,400 after"}));
}

// Lines are kept by number, which Item() takes as text. A second Add with the same number raises
// DuplicateKey and leaves the collection as it was, so the count is still 2.
TEST(DraftLines, OneLinePerLineNumber)
{
    clsRptPrBufRows rows;
    rows.Add(3, 0);
    rows.Add(1, 0);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Item("3")->iCurrentY, 3);
    try {
        rows.Add(3, 0);
        FAIL() << "second line 3 accepted";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), collerr::DuplicateKey);
    }
    EXPECT_EQ(rows.Count(), 2);
}

namespace {

// Returns the line and picture calls of a page in drawing order, leaving the texts out. Page
// numbers start at 1, and a page that wasn't printed makes at() throw.
QStringList linesOf(const FixedRecorder& dev, int page)
{
    QStringList out;
    for (const QString& c : dev.pages.at(std::size_t(page - 1)))
        if (c.startsWith(QLatin1String("line ")) || c.startsWith(QLatin1String("picture ")))
            out << c;
    return out;
}

}  // namespace

// The flag covers section, text and box fills, the text's border and its own colour; without it
// the text is black and the box keeps a bare outline. The two spaces after "hi" are added in both
// cases, which makes the text background 4 * 100 = 400 wide. The section's band is 200 high, as
// tall as the text, and not the 300 of iSecLen.
TEST(Backgrounds, OnlyWhenTheReportEnablesThem)
{
    for (bool bg : {true, false}) {
        OneSection s;
        s.d.r->bEnableBGPrinting = bg;
        s.det->iSecLen = 300;
        s.det->lSectionBackColor = 0x00CCCC;
        auto a = s.d.item(s.det, rptUDF, "A", 100, 0, 1000);
        a->lBackColor = 0x0000FF;
        // The border starts 10 twips left of and above the text, hence 90,-10, and measures 10
        // more than the background each way.
        a->BorderStyle = 1;
        a->lForeColor = 0x00FF00;
        auto box = s.d.item(s.det, rptBOX, "", 2000, 0, 500, 100);
        box->lBackColor = 0x00FF00;
        QStringList texts = s.go({{"A", "hi"}});
        EXPECT_EQ(texts, L({"100,0 hi  "}));
        const auto& dev = *s.run.env->printer;
        if (bg) {
            EXPECT_EQ(linesOf(dev, 1), L({"line 46 0,5 6000x200 #00cccc",   // section, once
                                          "line 46 100,0 400x200 #0000ff",  // text background
                                          "line 30 90,-10 410x210 #000000", // its border
                                          "line 46 2000,0 500x100 #00ff00", // box fill
                                          "line 30 2000,0 500x100 #000000"}));
            EXPECT_TRUE(dev.pages[0].filter("text ").value(0).contains("#00ff00"));
        } else {
            EXPECT_EQ(linesOf(dev, 1), L({"line 30 2000,0 500x100 #000000"}));
            EXPECT_TRUE(dev.pages[0].filter("text ").value(0).contains("#000000"));
        }
    }
}

// The section is 200 high and has to end at the foot of the usable page. Portrait gives 3000 - 600
// - 200 = 2200 and landscape 3000 - 200 = 2800. With a scale height below the page height, that
// height replaces the 600 allowance: 2500 - 200 = 2300.
TEST(SectionPlacement, BottomAlignedSectionEndsAboveThePageFoot)
{
    struct Case {
        int orientation;
        float scaleHeight;
        const char* placed;
    } cases[] = {
        {orientation::Portrait, 3000, "0,2200 rf"},   // 600 kept free in portrait
        {orientation::Landscape, 3000, "0,2800 rf"},
        {orientation::Portrait, 2500, "0,2300 rf"},   // a printer: its printable height
    };
    for (const auto& c : cases) {
        PrintRun run;
        run.env->printer->SetOrientation(c.orientation);
        run.env->printer->SetScaleHeight(c.scaleHeight);
        DefBuilder d(1);
        auto det = d.section(2, 200);
        d.item(det, rptUDF, "N", 0, 0);
        auto rf = d.section(4, 200);
        rf->bBottomAlign = true;
        d.item(rf, rptTEXT, "rf", 0, 0);
        d.r->nDetailsSecID = 2;
        d.r->nRptFooterSecID = 4;
        run.env->definitions[1] = d.r;
        auto rep = std::make_shared<LoggingReport>();
        rep->oRptID()->nRptID = 1;
        rep->src->rows = {{{"N", "d"}}};
        run.go(rep);
        EXPECT_EQ(run.env->printer->placed(1), L({"0,0 d", c.placed})) << c.orientation << " " << c.scaleHeight;
    }
}

TEST(SectionPlacement, KeepTogetherMovesTheWholeSection)
{
    for (bool keep : {true, false}) {
        PrintRun run;
        DefBuilder d(1);
        auto det = d.section(2, 200);
        d.item(det, rptUDF, "N", 0, 0);
        auto rf = d.section(4, 400);
        rf->bSectionOnSamePg = keep;
        d.item(rf, rptTEXT, "f1", 0, 0);
        d.item(rf, rptTEXT, "f2", 0, 200);
        d.r->nDetailsSecID = 2;
        d.r->nRptFooterSecID = 4;
        run.env->definitions[1] = d.r;
        auto rep = std::make_shared<LoggingReport>();
        rep->oRptID()->nRptID = 1;
        // Eleven rows of 200 end at 2200. The footer needs 400 and would reach 2600, past the 2400
        // usable in portrait, while its first line alone still fits. That makes the two settings
        // differ: the whole section moves, or just f2 does.
        for (int i = 0; i < 11; ++i)
            rep->src->rows.push_back({{"N", "d"}});
        run.go(rep);
        auto& dev = *run.env->printer;
        ASSERT_EQ(dev.pageCount(), 2);
        if (keep) {
            EXPECT_FALSE(dev.texts(1).contains("f1"));
            EXPECT_EQ(dev.placed(2), L({"0,0 f1", "0,200 f2"}));
        } else {
            EXPECT_EQ(dev.placed(1).last(), "0,2200 f1");
            EXPECT_EQ(dev.placed(2), L({"0,0 f2"}));
        }
    }
}

TEST(SpecialItems, PicturesLinesAndMissingPictures)
{
    OneSection s;
    auto pic = s.d.item(s.det, rptPICTURE, "c1", 500, 100, 300, 200);
    // The image is 10 by 20 pixels but is drawn into the item's 300 by 200 twips; its own
    // proportions don't matter. The second item has no image and is passed over without a drawing
    // call or an error.
    pic->objPicture = std::make_shared<QImage>(10, 20, QImage::Format_RGB32);
    s.d.item(s.det, rptPICTURE, "c2", 900, 100, 300, 200);  // its picture is missing
    auto line = s.d.item(s.det, rptLINE, "", 0, 400, 3000, 0);
    line->lForeColor = 0x123456;
    s.go({});
    EXPECT_EQ(linesOf(*s.run.env->printer, 1),
              L({"picture 10x20 at 500,100 300x200", "line 14 0,400 3000x0 #123456"}));
}

// The item has room for five characters. The end that is cut is the one away from the alignment,
// so a right-aligned value keeps its last characters. A literal text is returned whole even when
// it is too wide.
TEST(TextLayout, TrimToWidthKeepsTheAlignedEnd)
{
    BufferRig rig;
    auto item = rig.item(rptUDF, 500);
    EXPECT_EQ(rig.buf().TrimToWidth("abcdefghij", item), "abcde");
    item.nFldHorzAlign = rptFLD_HORZ_ALIGN_RIGHT;
    EXPECT_EQ(rig.buf().TrimToWidth("abcdefghij", item), "fghij");
    EXPECT_EQ(rig.buf().TrimToWidth("abc", item), "abc");
    EXPECT_EQ(rig.buf().TrimToWidth("abcdefghij", rig.item(rptTEXT, 500)), "abcdefghij");
}

TEST(Charts, NothingWithoutAChartEngineAndTheDataWithOne)
{
    // Stands in for a chart engine and writes each call to a log owned by the test, so the order
    // of the calls can be compared. The log has to outlive the engine.
    struct FakeChart : RptChartEngine {
        std::vector<std::string>* log;
        explicit FakeChart(std::vector<std::string>* l) : log(l) {}
        void Init(clsRptMain*, std::int16_t id, std::int32_t sub, std::int16_t user) override
        {
            log->push_back("Init " + std::to_string(id) + "/" + std::to_string(sub) + "/" + std::to_string(user));
        }
        void ChangeChrtID(std::int16_t id, std::int32_t, std::int16_t) override
        {
            log->push_back("Change " + std::to_string(id));
        }
        void ApplyDatatoChrt(const dao::Variant& data) override { log->push_back("Data " + data.toString()); }
        void ApplyChartData(const RptChartTable& table) override
        {
            // Records the row count, heading row included, and the last cell; the table must not
            // be empty, since back() is called on it.
            log->push_back("Table " + std::to_string(table.size()) + " rows, " + table.back().back().toString());
        }
        std::int16_t ChartSubId() const override { return 0; }
        std::int16_t ChartUserId() const override { return 0; }
        RptPicture GetChrtPic(double ratio) override
        {
            // The ratio is the item's height over its width, 1000 / 2000; the first four
            // characters of "0.500000" give "0.50".
            log->push_back("Pic " + std::to_string(ratio).substr(0, 4));
            return std::make_shared<QImage>(4, 2, QImage::Format_RGB32);
        }
    };
    for (int pass : {0, 1, 2}) {
        const bool engine = pass > 0;
        std::vector<std::string> chartLog;
        // The factory holds a reference to this pass's log, so it is taken back right after the
        // run, before the log goes away and before a pass without an engine could meet it.
        if (engine)
            setRptChartFactory([&] { return std::make_unique<FakeChart>(&chartLog); });
        OneSection s;
        // The text "12" works twice: as the chart id passed to Init and as the name under which
        // the row's value and the table are looked up.
        auto chart = s.d.item(s.det, rptCHART, "12", 100, 0, 2000, 1000);
        chart->nSubRpt_SubID = 3;
        chart->nSubRpt_UserID = 4;
        // Two rows show that the engine is kept between details: the first calls Init, the second
        // calls ChangeChrtID on the same engine. With no table from the report class the row's
        // value is applied; in the third pass the table takes its place and no Data entry appears.
        s.rep->src->rows = {{{"12", "sales"}}, {{"12", "costs"}}};
        // The third pass: the class gives the chart its table.
        if (pass == 2)
            s.rep->chartTables["12"] = {{"", "Sales"}, {"Jan", 5}, {"Feb", 7}};
        s.run.go(s.rep);
        setRptChartFactory(nullptr);
        QStringList drawn = linesOf(*s.run.env->printer, 1);
        if (pass == 2) {
            EXPECT_EQ(chartLog, (std::vector<std::string>{"Init 12/3/4", "Table 3 rows, 7", "Pic 0.50",
                                                          "Change 12", "Table 3 rows, 7", "Pic 0.50"}));
        } else if (engine) {
            EXPECT_EQ(chartLog, (std::vector<std::string>{"Init 12/3/4", "Data sales", "Pic 0.50",
                                                          "Change 12", "Data costs", "Pic 0.50"}));
        }
        if (engine) {
            EXPECT_EQ(drawn.size(), 2);
            // The 4 by 2 picture is stretched to the size of the item, like an ordinary picture.
            EXPECT_EQ(drawn.value(0), "picture 4x2 at 100,0 2000x1000");
        } else {
            EXPECT_TRUE(chartLog.empty());
            EXPECT_TRUE(drawn.isEmpty());
        }
    }
}

// Widths come from added-up advances where the font allows: always the width
// Qt shapes, ligatures ("ffi" in DejaVu, Tahoma's stand-in) and other scripts
// included.
TEST(TextLayout, MeasuredWidthIsTheShapedWidth)
{
    kd::test::ensureApp();
    struct Case {
        const char* font;
        float size;
        bool bold;
        QString text;
    } cases[] = {
        {"Times New Roman", 9, false, QStringLiteral("Depositor number 996")},
        {"Arial", 12, true, QStringLiteral("12,34,567.00 RD/100030")},
        {"Courier New", 10, false, QStringLiteral("  spaced  ")},
        {"Tahoma", 9, false, QStringLiteral("post office fixed")},
        {"Tahoma", 10, true, QStringLiteral("affluent")},
        {"Arial", 10, false, QStringLiteral("नमस्ते agent")},
        {"Arial", 10, false, QStringLiteral("wide line\r\nnarrow")},
    };
    for (const auto& c : cases) {
        const DeviceFont f{QString::fromLatin1(c.font), c.size, c.bold};
        const QFontMetricsF fm(twipsFont(f));
        qreal shaped = 0;
        // The width of a text with breaks is that of its widest line, so the expected value is the
        // maximum over the lines. The comparison is exact on purpose: both sides are rounded to
        // float once, at the end.
        for (const QString& line : splitTextLines(c.text))
            shaped = std::max(shaped, fm.horizontalAdvance(line));
        EXPECT_EQ(measureTextWidth(f, c.text), float(shaped)) << c.font << " " << c.text.toStdString();
    }
}

// A CR, an LF or both end a line wherever they stand; a text without one
// is one line, however long.
TEST(TextLayout, EveryKindOfBreakEndsALine)
{
    kd::test::ensureApp();
    const DeviceFont f{QStringLiteral("Arial"), 10, false};
    const QFontMetricsF fm(twipsFont(f));
    struct Case {
        QString text;
        int lines;
        QString widest;
    } cases[] = {
        {QStringLiteral("Balance 1,200.00"), 1, QStringLiteral("Balance 1,200.00")},
        {QString(), 1, QString()},
        {QStringLiteral("ab\rwide line"), 2, QStringLiteral("wide line")},
        {QStringLiteral("wide line\nab"), 2, QStringLiteral("wide line")},
        {QStringLiteral("ab\r\nwide line"), 2, QStringLiteral("wide line")},
        {QStringLiteral("ab\n\rwide line"), 3, QStringLiteral("wide line")},
        {QStringLiteral("wide line\r"), 2, QStringLiteral("wide line")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(hasLineBreak(c.text), c.lines > 1);
        EXPECT_EQ(measureTextHeight(f, c.text), float(fm.height() * c.lines));
        EXPECT_EQ(measureTextWidth(f, c.text), float(fm.horizontalAdvance(c.widest)));
    }
}

// A class that hands out one value per place across (a sheet of labels)
// counts on the items of a line being asked for from the left, whatever
// order the definition lists them in; the items still print as listed.
TEST(ItemOrder, TheItemsOfALineAreAskedForFromTheLeftAndPrintedAsListed)
{
    // Values are requested line by line from the top and from the left within a line, here A1, B1,
    // C1 and then A2, B2. Drawing keeps the definition's order, so each value has to be held with
    // its item between the two steps. The literal "label" takes part in the drawing but is not
    // asked for.
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 600);
    // Listed right to left on the first line, the second line mixed.
    d.item(det, rptUDF, "C1", 6000, 0, 900);
    d.item(det, rptUDF, "B1", 3000, 0, 900);
    d.item(det, rptUDF, "A1", 0, 0, 900);
    d.item(det, rptUDF, "B2", 3000, 300, 900);
    d.item(det, rptTEXT, "label", 4500, 300, 900);
    d.item(det, rptUDF, "A2", 0, 300, 900);
    d.r->nDetailsSecID = 2;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->src->rows = {{{"A1", std::string("a1")}, {"B1", std::string("b1")}, {"C1", std::string("c1")},
                       {"A2", std::string("a2")}, {"B2", std::string("b2")}}};
    run.go(rep);
    EXPECT_EQ(rep->only("Get "), (std::vector<std::string>{"Get A1", "Get B1", "Get C1", "Get A2", "Get B2"}));
    // Each value went to its own item.
    EXPECT_EQ(run.env->printer->texts(1), L({"c1", "b1", "a1", "b2", "label", "a2"}));
}
