/*
 * Checks the parameters that addHolderModes and blankDateRange append to a report form's
 * description. addHolderModes puts the choice of mode first, then the pickers it is given names
 * for, and ties each picker to its mode through whenChoice and whenOptions. expectHolderParams
 * compares that whole list in order, and the tests then look at captions, the starting mode and
 * the lookups on their own. No window is opened; only the description is read.
 */
#include <ui/rpt_holder_modes.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

struct HolderModesExpected {
    std::string name;
    RptParamKind kind;
    std::string offeredWith;  // "": always
};

void expectHolderParams(const RptFormDesc& d, const std::vector<HolderModesExpected>& expected) {
    // Stops here on a length mismatch, since the loop indexes d.params by the length of expected.
    ASSERT_EQ(d.params.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const RptParam& p = d.params[i];
        EXPECT_EQ(p.name, expected[i].name);
        EXPECT_EQ(p.kind, expected[i].kind);
        if (expected[i].offeredWith.empty()) {
            EXPECT_TRUE(p.whenOptions.empty());
        } else {
            EXPECT_EQ(p.whenChoice, "Mode");
            EXPECT_EQ(p.whenOptions, std::vector<std::string>{expected[i].offeredWith});
        }
    }
}

// There are four modes but five pickers: the city and the locality picker both belong to Locality
// Wise.
TEST(RptHolderModes, FourModesOfferEachPickerWithItsOwnModeOnly) {
    RptFormDesc d;
    addHolderModes(d, "Mode", "Select", rptHolderModes(), {"S", "F", "C", "L", "B"},
                   {"&S", "&F", "&C", "&L", "&B"});
    expectHolderParams(d, {{"Mode", RptParamKind::Choice, ""},
                           {"S", RptParamKind::Subscriber, "Subcriber Wise"},
                           {"F", RptParamKind::Family, "Family Wise"},
                           {"C", RptParamKind::City, "Locality Wise"},
                           {"L", RptParamKind::Locality, "Locality Wise"},
                           {"B", RptParamKind::Branch, "Branch/Account No Wise"}});
    const RptParam& mode = d.params.front();
    EXPECT_EQ(mode.options, (std::vector<std::string>{"Subcriber Wise", "Family Wise", "Locality Wise",
                                                      "Branch/Account No Wise"}));
    EXPECT_EQ(mode.start.toString(), "Subcriber Wise");
    // whenOptions and start match the value as it is spelt, Subcriber Wise; only the caption shown
    // differs.
    EXPECT_EQ(mode.optionCaptions.at("Subcriber Wise"), "Subscriber Wise");
    EXPECT_TRUE(d.params.back().useBranchMaster);
    EXPECT_EQ(d.params[2].lookupName, "");
}

TEST(RptHolderModes, ModesInAnotherOrderStartOnTheSubscriberAndKeepThePickerOrder) {
    RptFormDesc d;
    addHolderModes(d, "Mode", "",
                   {{"Branch Wise", RptHolderPick::Branch},
                    {kRptModeSubscriber, RptHolderPick::Subscriber, "&Subscriber"},
                    {"Family Wise", RptHolderPick::Family}},
                   {.subscriber = "S", .family = "F", .branch = "B"},
                   {.subscriber = "&S", .family = "&F", .branch = "&B"}, "FamilyNames");
    // The modes were given as branch, subscriber, family, but the pickers still come as
    // subscriber, family, branch.
    expectHolderParams(d, {{"Mode", RptParamKind::Choice, ""},
                           {"S", RptParamKind::Subscriber, "Subcriber Wise"},
                           {"F", RptParamKind::Family, "Family Wise"},
                           {"B", RptParamKind::Branch, "Branch Wise"}});
    EXPECT_EQ(d.params[0].options.front(), "Branch Wise");
    EXPECT_EQ(d.params[0].start.toString(), "Subcriber Wise");
    // Only the mode given a caption of its own has an entry here.
    EXPECT_EQ(d.params[0].optionCaptions,
              (std::map<std::string, std::string>{{"Subcriber Wise", "&Subscriber"}}));
    // The last argument of addHolderModes ends up on the family picker; left out, as in the test
    // before, it is blank.
    EXPECT_EQ(d.params[2].lookupName, "FamilyNames");
    EXPECT_EQ(d.params[2].caption, "&F");
}

TEST(RptHolderModes, ABlankDateRangeStartsBlankAndMayStayBlank) {
    RptFormDesc d;
    blankDateRange(d, "From", "Upto", "F&rom", "&To").last().frame = "Dates";
    ASSERT_EQ(d.params.size(), 1u);
    const RptParam& p = d.params.front();
    EXPECT_EQ(p.kind, RptParamKind::DateRange);
    EXPECT_EQ(p.name2, "Upto");
    EXPECT_EQ(p.caption2, "&To");
    EXPECT_TRUE(p.allowBlank);
    // A blank end is a date that is present but zero, not a missing one. The check also guards the
    // dereferences below.
    ASSERT_TRUE(p.from && p.upto);
    EXPECT_TRUE(p.from->isZero());
    EXPECT_TRUE(p.upto->isZero());
    EXPECT_EQ(p.frame, "Dates");
}

}  // namespace
}  // namespace kd::ui
