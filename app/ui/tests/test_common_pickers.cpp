// The common pickers answered by a script: answers in order, a wrong kind
// or an empty queue counts as cancelled, and the questions are recorded;
// and the stored colour numbers the pickers' colours are kept as.

#include <ui/common_pickers.h>

#include <gtest/gtest.h>

namespace kd::ui {
namespace {

TEST(CommonPickers, StoredColourNumbersHoldRedInTheLowByte)
{
    struct Case {
        QColor colour;
        std::int32_t number;
    };
    // The first three cases fix the place of each channel: 255, 255 * 256 = 65280 and 255 * 65536
    // = 16711680.
    for (const Case& c : {Case{QColor(255, 0, 0), 255}, Case{QColor(0, 255, 0), 65280}, Case{QColor(0, 0, 255), 16711680},
                          Case{QColor(255, 255, 255), 16777215}, Case{QColor(0x12, 0x34, 0x56), 0x563412}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(colourNumber(c.colour), c.number);
        EXPECT_EQ(colourOf(c.number), c.colour);
    }
    // The low 24 bits of -1 are all set, yet it must give an invalid colour and not white, which
    // is 16777215.
    EXPECT_FALSE(colourOf(-1).isValid());
}

TEST(CommonPickers, ScriptAnswersInOrderAndRecordsPresets)
{
    // While this object lives it answers the pickers, so it has to exist before the first pick.
    ScriptedPicks picks;
    picks.colour(QColor(10, 20, 30)).file("/tmp/a.bmp").cancel();
    const std::optional<QColor> c = pickColour(nullptr, QColor(Qt::red));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(*c, QColor(10, 20, 30));
    EXPECT_EQ(pickOpenFile(nullptr, "Open", "Pictures (*.bmp)"), "/tmp/a.bmp");
    EXPECT_FALSE(pickColour(nullptr, QColor(Qt::blue)).has_value());  // the queued cancel
    EXPECT_FALSE(pickColour(nullptr, QColor(Qt::blue)).has_value());  // queue empty
    // The cancelled call and the one on the empty queue are recorded as well, which makes four.
    ASSERT_EQ(picks.asked().size(), 4u);
    EXPECT_EQ(picks.asked()[0].presetColour, QColor(Qt::red));
    EXPECT_EQ(picks.asked()[1].kind, PickAsked::Kind::File);
    EXPECT_EQ(picks.asked()[1].filter, "Pictures (*.bmp)");
}

TEST(CommonPickers, SaveFileScriptSeesTheSuggestionAndCanBeCancelled)
{
    ScriptedPicks picks;
    picks.file("/data/out/ledger.pdf").cancel().colour(QColor(Qt::green));
    EXPECT_EQ(pickSaveFile(nullptr, "Save", "/home/agent/report.pdf", "PDF files (*.pdf)"), "/data/out/ledger.pdf");
    // A cancelled file pick gives an empty string, where a colour or font pick gives an empty
    // optional.
    EXPECT_EQ(pickSaveFile(nullptr, "Save", "/data/out/report.pdf", "PDF files (*.pdf)"), "");
    EXPECT_EQ(pickSaveFile(nullptr, "Save", "/data/out/report.pdf", "PDF files (*.pdf)"), "");  // a colour is no file
    ASSERT_EQ(picks.asked().size(), 3u);
    // Opening and saving both take their answer from file(), but they are recorded as different
    // kinds.
    EXPECT_EQ(picks.asked()[0].kind, PickAsked::Kind::SaveFile);
    EXPECT_EQ(picks.asked()[0].suggested, "/home/agent/report.pdf");
    EXPECT_EQ(picks.asked()[0].filter, "PDF files (*.pdf)");
}

TEST(CommonPickers, AnswerOfAnotherKindCountsAsCancelled)
{
    ScriptedPicks picks;
    picks.file("/tmp/x.bmp").colour(QColor(Qt::green));
    // A wrong answer is still used up: the colour pick takes the file and the font pick takes the
    // colour, so none is left pending.
    EXPECT_FALSE(pickColour(nullptr, QColor(Qt::red)).has_value());
    EXPECT_FALSE(pickFont(nullptr, QFont("Arial", 10), QColor(Qt::black)).has_value());
    EXPECT_EQ(picks.pending(), 0u);
}

TEST(CommonPickers, FontPickGivesFontAndColourAndInnerScriptRestoresOuter)
{
    ScriptedPicks outer;
    outer.colour(QColor(1, 2, 3));
    {
        // The inner script takes over until its block ends. Its destructor hands the pickers back
        // to the outer one, whose queued colour is still unused.
        ScriptedPicks inner;
        QFont f("Courier New", 14);
        f.setBold(true);
        inner.font(f, QColor(0, 0, 255));
        const std::optional<FontPick> p = pickFont(nullptr, QFont("Arial", 10), QColor(Qt::red));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->font.family(), "Courier New");
        EXPECT_EQ(p->font.pointSize(), 14);
        EXPECT_TRUE(p->font.bold());
        EXPECT_EQ(p->colour, QColor(0, 0, 255));
        ASSERT_EQ(inner.asked().size(), 1u);
        EXPECT_EQ(inner.asked()[0].presetFont.family(), "Arial");
        EXPECT_EQ(inner.asked()[0].presetColour, QColor(Qt::red));
    }
    const std::optional<QColor> c = pickColour(nullptr, QColor(Qt::white));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(*c, QColor(1, 2, 3));
    // The font pick went to the inner script alone, so the outer one has recorded just the colour
    // pick.
    EXPECT_EQ(outer.asked().size(), 1u);
}

}  // namespace
}  // namespace kd::ui
