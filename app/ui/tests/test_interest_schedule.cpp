// The interest schedule window's OK on a stub scheme: the layout settled
// before anything is paid, one posting call for the accounts listed, the
// run's left-out accounts named, and nothing paid or printed on a refusal,
// a run with nothing to print or a failed posting.

#include "data_fixture.h"

#include <ui/entrygrid.h>
#include <ui/interest_schedule.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/error.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kd::ui {
namespace {

// Stands in for the report engine: it answers the questions put before printing without a dialog
// and records what would have been printed.
struct IsEngine : RptEngine {
    std::int16_t defaultUserId = 1;
    std::vector<quillon::clsRptID> printed;
    // A user id of 0 means that no default layout exists. As chooseDefinition below also declines,
    // setting defaultUserId to 0 leaves the run without a layout.
    bool defaultDefinition(quillon::clsRptID& id) override
    {
        id.nRptUserId = defaultUserId;
        return defaultUserId != 0;
    }
    bool chooseDefinition(quillon::clsRptID&, bool, QWidget*) override { return false; }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override { return true; }
    void print(const quillon::RptIPrintPtr&, const quillon::clsRptID& id, const quillon::clsRptPrintParams&) override
    {
        printed.push_back(id);
    }
};

class IsWindow : public InterestScheduleWindow {
public:
    using InterestScheduleWindow::InterestScheduleWindow;
    std::vector<data::ScheduleRun> reported;

protected:
    // Keeps the run it is given so that a test can look into it. The null report does no harm,
    // because IsEngine::print ignores that argument.
    quillon::RptIPrintPtr reportFor(const data::ScheduleRun& run) override
    {
        reported.push_back(run);
        return nullptr;
    }
};

class InterestScheduleTest : public kd::test::DataFixture {
protected:
    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
    widgets::ScriptedAnswers answers;
    std::shared_ptr<IsEngine> engine = std::make_shared<IsEngine>();
    std::vector<std::vector<std::int32_t>> posted;
    std::string refusal;
    bool anything = true;
    bool failPosting = false;

    void SetUp() override
    {
        DataFixture::SetUp();
        // The services are global, so TearDown clears them again; otherwise this test's engine
        // would still be provided to the next one.
        rptParamServices().provide(std::make_shared<GivenRptParamServices>(engine));
    }
    void TearDown() override
    {
        rptParamServices().clear();
        DataFixture::TearDown();
    }
    InterestScheduleDesc desc()
    {
        InterestScheduleDesc d;
        d.objectName = "frmStubSchedule";
        d.title = "Stub Schedule";
        d.gridName = "grdStub";
        d.amountCaption = "Interest";
        d.report = 1999;
        d.idField = "Acc_Id";
        d.accounts = [] {
            return gdbAgent.openRecordset("SELECT 7 AS Acc_Id, '107' AS Acnt_No UNION ALL SELECT 8, '108'",
                                          dao::RecordsetType::Snapshot);
        };
        d.line = [](dao::Database&, std::int32_t id, dao::Date) -> std::optional<data::ScheduleLine> {
            return data::ScheduleLine{.id = id, .acntNo = std::to_string(100 + id), .amount = *dao::Currency::parse("500")};
        };
        // These callbacks capture the fixture and read its fields when they are called, so a test
        // steers the run by setting refusal, anything or failPosting. The window must not outlive
        // the fixture.
        d.refusal = [this](dao::Database&, dao::Date, const std::vector<std::int32_t>&) { return refusal; };
        d.anything = [this](dao::Database&, dao::Date, const std::vector<std::int32_t>&) { return anything; };
        d.post = [this](dao::Database&, dao::Date date, const std::vector<std::int32_t>& ids) {
            // Thrown before the ids are noted, so posted stays empty after a failure.
            if (failPosting) throw dao::Error(3260, "Tran", "locked");
            posted.push_back(ids);
            data::ScheduleRun run;
            run.date = date;
            // Of the two accounts, 7 is paid and 8 is left out. The window therefore has to go by
            // the run that comes back and not by its own list: the total is 500, although both
            // accounts have a line of 500.
            run.postings.push_back({.id = 7, .tranId = 41, .acntNo = "107", .amount = *dao::Currency::parse("500")});
            run.skipped.push_back({.id = 8, .acntNo = "108", .reason = "Status is :Matured"});
            return run;
        };
        return d;
    }
    // A window whose grid lists accounts 7 and 8.
    std::unique_ptr<IsWindow> open()
    {
        // The rows go straight into the grid's model, so the ids posted are those in the Account
        // column, whatever the accounts query would list.
        auto w = std::make_unique<IsWindow>(desc());
        w->grid()->entryModel()->setRows({{{"Sno", 1}, {"Account", 7}}, {{"Sno", 2}, {"Account", 8}}});
        return w;
    }
    // Gives the boxes shown as "text / title" and forgets them, so that a later call starts from
    // nothing.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text + " / " + m.title);
        answers.clear();
        return out;
    }
};

TEST_F(InterestScheduleTest, OkPostsTheListedAccountsOnceThenPrintsTheRunAndNamesThoseLeftOut)
{
    auto w = open();
    w->ok();
    // One inner list holding both ids proves a single posting call; a call per account would give
    // {{7}, {8}}.
    EXPECT_EQ(posted, (std::vector<std::vector<std::int32_t>>{{7, 8}}));
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Not paid:\nA/c No. 108 : Status is :Matured / Kalvo Dunet"}));
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->printed[0].nRptID, 1999);
    ASSERT_EQ(w->reported.size(), 1u);
    // The printed run carries the paid transaction alone, with nothing for the account left out.
    EXPECT_EQ(w->reported[0].tranIds(), (std::vector<std::int32_t>{41}));
    ASSERT_TRUE(w->lastRun().has_value());
    EXPECT_EQ(w->lastRun()->total(), *dao::Currency::parse("500"));
}

TEST_F(InterestScheduleTest, NothingIsPaidWhenTheRunCannotGoAhead)
{
    struct Case {
        const char* why;
        std::string refusal;
        bool anything;
        std::int16_t layout;
        std::vector<std::string> said;
    };
    // The rows differ in which step stops the run: the scheme's refusal, the check for something
    // to print, or the missing layout. That last one ends silently, so its list of messages is
    // empty.
    const Case cases[] = {
        {"refused", "A/c No. 107 : Status is :Matured", true, 1,
         {"A/c No. 107 : Status is :Matured / Kalvo Dunet"}},
        {"nothing to print", "", false, 1, {"No Entry Found / VELTRA"}},
        {"no layout chosen", "", true, 0, {}},
    };
    // posted and the engine's record belong to the fixture and are not reset between rows, so a
    // payment or print in one row would fail the later ones too. The window is new for each row,
    // which gives lastRun a clean start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        refusal = c.refusal;
        anything = c.anything;
        engine->defaultUserId = c.layout;
        auto w = open();
        w->ok();
        EXPECT_EQ(boxes(), c.said);
        EXPECT_TRUE(posted.empty());
        EXPECT_TRUE(engine->printed.empty());
        EXPECT_FALSE(w->lastRun().has_value());
    }
}

TEST_F(InterestScheduleTest, AFailedPostingSaysSoAndPrintsNothing)
{
    failPosting = true;
    auto w = open();
    w->ok();
    // The box puts the error's own text, "locked", under the window's sentence.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"The interest was not withdrawn.\nlocked / Kalvo Dunet"}));
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_FALSE(w->lastRun().has_value());
}

}  // namespace
}  // namespace kd::ui
