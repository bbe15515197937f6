// The layout a grid form prints with: the printer's default, else the one
// chosen; kept for later prints only when asked; Define Rpt. fixes it.

#include "recording_rpt_engine.h"

#include <ui/rptlayout.h>
#include <ui/rptparams.h>

#include <quillon/rpt_ids.h>

#include <gtest/gtest.h>

#include <vector>

namespace kd::ui {
namespace {

// Answers as set (no default stored, the chooser cancelled, unless a test
// says otherwise); records which report each dialog was asked about.
struct LayoutChoiceEngine : testing::RecordingRptEngine {
    LayoutChoiceEngine() { defaultUserId = 0; }
};

TEST(RptLayoutChoice, DefaultElseChosenKeptOnlyWhenAsked)
{
    struct Case {
        bool keepFirst;
        std::int16_t defaultUser, chosenUser;
        bool settled;
        std::int16_t user;
        std::size_t defaultsAfterTwo;  // lookups after two prints
    };
    for (const Case& c : {Case{false, 4, 9, true, 4, 2}, Case{false, 0, 9, true, 9, 2}, Case{true, 0, 9, true, 9, 1},
                          Case{false, 0, 0, false, 0, 2}}) {
        LayoutChoiceEngine engine;
        engine.defaultUserId = c.defaultUser;
        engine.chooserUserId = c.chosenUser;
        RptLayoutChoice choice{.report = 1210, .keepFirst = c.keepFirst};
        quillon::clsRptID id;
        EXPECT_EQ(choice.settle(engine, id, nullptr), c.settled) << c.defaultUser << "/" << c.chosenUser;
        EXPECT_EQ(id.nRptID, 1210);
        if (c.settled) { EXPECT_EQ(id.nRptUserId, c.user); }
        quillon::clsRptID again;
        choice.settle(engine, again, nullptr);
        EXPECT_EQ(engine.defaultsAsked.size(), c.defaultsAfterTwo);
        for (std::int16_t asked : engine.defaultsAsked) EXPECT_EQ(asked, 1210);
    }
}

TEST(RptLayoutChoice, DefineFixesTheChosenLayout)
{
    LayoutChoiceEngine engine;
    engine.defaultUserId = 4;
    RptLayoutChoice choice{.report = 1162};
    EXPECT_FALSE(choice.define(engine, nullptr)) << "cancelled: nothing fixed";
    engine.chooserUserId = 6;
    EXPECT_TRUE(choice.define(engine, nullptr));
    EXPECT_EQ(engine.chooserAsked, (std::vector<std::int16_t>{1162, 1162}));
    EXPECT_EQ(engine.chooserGetDefault, (std::vector<bool>{false, false}));
    quillon::clsRptID id;
    ASSERT_TRUE(choice.settle(engine, id, nullptr));
    EXPECT_EQ(id.nRptUserId, 6);
    EXPECT_TRUE(engine.defaultsAsked.empty());
}

// Print Setup names the layout the next print takes, so its printer set-up
// shows that one's orientation: the fixed one, else the default (-1).
TEST(RptLayoutChoice, PageSetupNamesTheLayoutToPrint)
{
    struct PageForEngine : LayoutChoiceEngine {
        std::vector<quillon::clsRptID> pageFor;
        bool pageControlFor(quillon::clsRptPrintParams& p, const quillon::clsRptID& id, QWidget* w) override
        {
            pageFor.push_back(id);
            return pageControl(p, w);
        }
    };
    PageForEngine engine;
    RptLayoutChoice choice{.report = 1251};
    quillon::clsRptPrintParams params;
    choice.pageSetup(engine, params, nullptr);
    engine.chooserUserId = 3;
    ASSERT_TRUE(choice.define(engine, nullptr));
    choice.pageSetup(engine, params, nullptr);
    ASSERT_EQ(engine.pageFor.size(), 2u);
    EXPECT_EQ(engine.pageAsked, 2);
    EXPECT_EQ(engine.pageFor[0].nRptID, 1251);
    EXPECT_EQ(engine.pageFor[0].nRptUserId, -1);
    EXPECT_EQ(engine.pageFor[1].nRptID, 1251);
    EXPECT_EQ(engine.pageFor[1].nRptUserId, 3);
}

}  // namespace
}  // namespace kd::ui
