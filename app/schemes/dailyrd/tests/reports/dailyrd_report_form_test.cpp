// The Daily RD withdrawal form driven headless: what Ok hands the report,
// the refusals before any run, and the preview every run opens.

#include "dailyrd_report_fixture.h"

#include <dailyrd/rpt_frame.h>
#include <dailyrd/rpt_withdrawal.h>
#include <dailyrd/rpt_deposit.h>
#include <dailyrd/rpt_ledger.h>
#include <dailyrd/rpt_summary.h>

#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kd::schemes::dailyrd::testing {
namespace {

// Drives the parameter forms of the four Daily RD reports with clicks, keys and set values, while
// a headless engine records each run. A test opens a form from its description and start function,
// fills it and presses Ok. It then reads engine_ for the reports, print parameters and ids of a
// run, or answers for the message of a refusal. Both outlive a single form, so tests that loop
// over forms clear or replace what the next round counts. The seeded account 5 gives subscriber 4
// exactly one account, of frequency 3, which the subscriber checks rely on.
class DrdRptFormTest : public DrdRptFormBase {
protected:
    void SetUp() override
    {
        DrdRptFormBase::SetUp();
        if (HasFatalFailure()) return;
        gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Agnt_Sno, Indv_Sno, UserDef_AccNo, Depo_Dur) "
                       "VALUES (5, 1, 4, 'B-1', 3)",
                       dao::opt::FailOnError);
    }
    std::unique_ptr<ui::frmRptParams> drdWdFormOpen() { return drdFormOpen(dlyRDWdrlForm(), printDlyRDWdrl); }
    // Null both when nothing was printed and when the first report is of another class, so a
    // non-null result also proves the type. Later runs are not looked at.
    std::shared_ptr<clsPrDlyRDWdrl> drdPrinted() const { return drdFormPrinted<clsPrDlyRDWdrl>(); }
};

TEST_F(DrdRptFormTest, OpensOnTodayForEverySubscriberAndFrequency)
{
    auto f = drdWdFormOpen();
    EXPECT_EQ(f->windowTitle().toStdString(), "Daily RD Withdrawal Detail");
    const ui::RptParamValues v = f->values();
    // Both days come from the clock fixed by the base class, so the result does not depend on the
    // day the test is run.
    EXPECT_EQ(v.date(ui::selctl::From), kd::schemes::rd::testing::reportDmy("15/06/2024"));
    EXPECT_EQ(v.date(ui::selctl::Upto), kd::schemes::rd::testing::reportDmy("15/06/2024"));
    // -1 stands for no single subscriber, which is what All gives.
    EXPECT_EQ(dlyRDChosenSubscriber(v), -1);
    EXPECT_EQ(dlyRDChosenFreqs(v), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(f->offered(ui::selctl::Subscriber));
}

TEST_F(DrdRptFormTest, OneSubscriberPrintsHisAccountsFrequencyToThePreview)
{
    auto f = drdWdFormOpen();
    QTest::mouseClick(f->option(drdrpt::Who, drdrpt::One), Qt::LeftButton);
    drdTypeAndLeave(*f, ui::selctl::Subscriber, "Kum Bela Rao");
    drdOk(*f);
    // A refusal would have left a message here, so zero shows that Ok went straight through to the
    // run.
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_NE(drdPrinted(), nullptr);
    // Fatal on purpose: params[0] and ids[0] are read next and must exist.
    ASSERT_EQ(engine_->params.size(), 1u);
    // Print Setup was not asked for, yet the run goes to the screen.
    EXPECT_TRUE(engine_->params[0].bPrintToScreen);
    EXPECT_EQ(engine_->ids[0].nRptID, 1453);
    const ui::RptParamValues v = f->values();
    EXPECT_EQ(dlyRDChosenSubscriber(v), 4);
    // Her one account is Weekly.
    EXPECT_EQ(dlyRDChosenFreqs(v), (std::vector<std::int32_t>{3}));
}

TEST_F(DrdRptFormTest, LeavingTheSubscriberLocksHisFirstAccountsFrequencyUntilAllIsChosen)
{
    // Anil Mehta's first account is Monthly; his Daily one came later.
    drdRptAccount(9, 1, 2, "A-9", 1);
    // Account 9 goes in before account 7, so insertion order and number order disagree. The row
    // inserted first would give Daily (1); the {4} expected below holds only if account 7 counts
    // as the first.
    drdRptAccount(7, 1, 2, "A-7", 4);
    // One flag for each box, Daily to Periodic. drdBoxesOpen also gives false for a box that does
    // not exist, so the check against open right after opening is what proves that a later false
    // means disabled.
    const std::vector<bool> locked(5, false), open(5, true);
    const struct {
        ui::RptFormDesc desc;
        ui::RptStart start;
        const char* upto;  // where All puts the Upto day back
    } forms[] = {
        {dlyRDWdrlForm(), printDlyRDWdrl, "15/06/2024"},
        {dlyRDDepoForm(), printDlyRDDepo, "15/06/2024"},
        {dlyRDLdgrForm(), printDlyRDLdgr, "15/06/2025"},
    };
    const struct {
        QString typed;
        std::vector<std::int32_t> ticked;
    } picks[] = {{"Kum Bela Rao", {3}}, {"Shri Anil Mehta", {4}}};
    for (const auto& form : forms) {
        for (const auto& pick : picks) {
            SCOPED_TRACE(form.desc.formName + ": " + pick.typed.toStdString());
            auto f = drdFormOpen(form.desc, form.start);
            EXPECT_EQ(drdBoxesOpen(*f), open);
            QTest::mouseClick(f->option(drdrpt::Who, drdrpt::One), Qt::LeftButton);
            // January differs from the days each form opens with, so the check after All can tell
            // a real reset from dates that were never touched.
            f->setParamValue(ui::selctl::From, kd::schemes::rd::testing::reportDmy("01/01/2024"));
            f->setParamValue(ui::selctl::Upto, kd::schemes::rd::testing::reportDmy("31/01/2024"));
            drdTypeAndLeave(*f, ui::selctl::Subscriber, pick.typed);
            EXPECT_EQ(dlyRDChosenFreqs(f->values()), pick.ticked);
            EXPECT_EQ(drdBoxesOpen(*f), locked);
            // Emptied again, the box changes nothing: One still wants a subscriber.
            drdTypeAndLeave(*f, ui::selctl::Subscriber, "");
            EXPECT_EQ(dlyRDChosenFreqs(f->values()), pick.ticked);
            EXPECT_EQ(drdBoxesOpen(*f), locked);
            // All has to undo three things together: the ticks go from one frequency back to all
            // five, the boxes open again, and January gives way to the opening days. For the
            // ledger form that means 15/06/2024 to 15/06/2025.
            QTest::mouseClick(f->option(drdrpt::Who, drdrpt::All), Qt::LeftButton);
            const ui::RptParamValues v = f->values();
            EXPECT_EQ(dlyRDChosenFreqs(v), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
            EXPECT_EQ(drdBoxesOpen(*f), open);
            EXPECT_EQ(v.date(ui::selctl::From), kd::schemes::rd::testing::reportDmy("15/06/2024"));
            EXPECT_EQ(v.date(ui::selctl::Upto), kd::schemes::rd::testing::reportDmy(form.upto));
            EXPECT_EQ(answers.count(), 0u);
        }
    }
}

// One way of filling a form that Ok must refuse. With one set, One is chosen but no subscriber is
// given; with noFreq set, all five boxes are unticked. An empty from leaves that day blank, and a
// null message means that only the refusal is checked, not its wording.
struct DrdFormRefusal {
    const char* what;
    bool one;
    bool noFreq;
    const char* from;
    const char* upto;
    const char* message;
};

TEST_F(DrdRptFormTest, RefusalsKeepTheFormAndPrintNothing)
{
    // Two rows break two rules at once and so fix the order of the checks: the subscriber comes
    // before the dates, and the dates before the frequencies. With reversed days and no frequency,
    // for example, the message is the one about the date range.
    const DrdFormRefusal cases[] = {
        {"One without a subscriber", true, false, "01/06/2024", "15/06/2024", "Select subscriber"},
        {"no frequency", false, true, "01/06/2024", "15/06/2024", "Select at least one Deposit Frequency"},
        {"upto before from", false, false, "15/06/2024", "01/06/2024", "Invalid Date Range"},
        // Said first: the dates only count for a subscriber given.
        {"One without a subscriber, days reversed", true, false, "15/06/2024", "01/06/2024", "Select subscriber"},
        {"days reversed, no frequency", false, true, "15/06/2024", "01/06/2024", "Invalid Date Range"},
        {"from left blank", false, false, "", "01/06/2024", nullptr},
    };
    // The deposit and ledger forms stand on the same frame and refuse alike.
    const std::pair<ui::RptFormDesc, ui::RptStart> forms[] = {{dlyRDWdrlForm(), printDlyRDWdrl},
                                                              {dlyRDDepoForm(), printDlyRDDepo},
                                                              {dlyRDLdgrForm(), printDlyRDLdgr}};
    // The pairs are const, so drdFormOpen gets copies to move from and one entry serves every
    // case.
    for (const auto& [desc, start] : forms) {
        for (const DrdFormRefusal& c : cases) {
            SCOPED_TRACE(desc.formName + ": " + c.what);
            auto f = drdFormOpen(desc, start);
            if (c.one) f->setParamValue(drdrpt::Who, std::string(drdrpt::One));
            if (c.noFreq)
                for (const std::string& box : dlyRDFreqBoxes()) f->setParamValue(box, false);
            // The first character of an empty string is the terminator, so a blank from is entered
            // as Null and never reaches reportDmy.
            f->setParamValue(ui::selctl::From, *c.from
                                                   ? dao::Variant(kd::schemes::rd::testing::reportDmy(c.from))
                                                   : dao::Variant(dao::Null));
            f->setParamValue(ui::selctl::Upto, kd::schemes::rd::testing::reportDmy(c.upto));
            drdOk(*f);
            ASSERT_EQ(answers.count(), 1u);
            if (c.message) { EXPECT_EQ(answers.last().text, c.message); }
            // answers is shared by all rounds; without this the next refusal would make the count
            // 2.
            answers.clear();
            // The engine is never emptied in this test, so this also covers every round before
            // this one.
            EXPECT_TRUE(engine_->printed.empty());
            EXPECT_TRUE(f->isVisible());
        }
    }
}

TEST_F(DrdRptFormTest, DepositFormStartsOnTheDuesAndHandsOverTheChosenMode)
{
    for (const bool deposited : {false, true}) {
        SCOPED_TRACE(deposited ? "Deposited" : "Due Deposit");
        // One engine serves both rounds. Emptying printed makes the size check and printed[0]
        // below speak of this round's report.
        engine_->printed.clear();
        auto f = kd::schemes::rd::testing::openShownRptForm(dlyRDDepoForm(), printDlyRDDepo, engine_);
        EXPECT_EQ(f->windowTitle().toStdString(), "Daily RD Transaction");
        ASSERT_NE(f->option(drdrpt::DueDeposit, drdrpt::Due), nullptr);
        EXPECT_TRUE(f->option(drdrpt::DueDeposit, drdrpt::Due)->isChecked());
        EXPECT_EQ(f->option(drdrpt::DueDeposit, drdrpt::Due)->text().toStdString(), "Due Deposit");
        if (deposited) QTest::mouseClick(f->option(drdrpt::DueDeposit, drdrpt::Deposited), Qt::LeftButton);
        f->setParamValue(ui::selctl::From, kd::schemes::rd::testing::reportDmy("01/06/2024"));
        drdOk(*f);
        EXPECT_EQ(answers.count(), 0u);
        ASSERT_EQ(engine_->printed.size(), 1u);
        // The cast yields null for any other report class, so the mode is read only after the type
        // is proved.
        const auto r = std::dynamic_pointer_cast<clsPrDlyRDTran>(engine_->printed[0]);
        ASSERT_NE(r, nullptr);
        // The first round leaves the opening choice alone and expects true; the second clicks
        // Deposited and expects false.
        EXPECT_EQ(r->dueDeposit(), !deposited);
        EXPECT_EQ(engine_->ids[0].nRptID, 1452);
    }
}

TEST_F(DrdRptFormTest, DepositFormReopensOnTheDuesAfterARunOfTheDeposits)
{
    {
        // The inner block destroys this form before the next one opens, so a choice of Deposited
        // could only come back from something that outlives the form.
        auto f = kd::schemes::rd::testing::openShownRptForm(dlyRDDepoForm(), printDlyRDDepo, engine_);
        QTest::mouseClick(f->option(drdrpt::DueDeposit, drdrpt::Deposited), Qt::LeftButton);
        drdOk(*f);
        ASSERT_EQ(engine_->printed.size(), 1u);
        ASSERT_FALSE(std::dynamic_pointer_cast<clsPrDlyRDTran>(engine_->printed[0])->dueDeposit());
    }
    auto again = kd::schemes::rd::testing::openShownRptForm(dlyRDDepoForm(), printDlyRDDepo, engine_);
    EXPECT_TRUE(again->option(drdrpt::DueDeposit, drdrpt::Due)->isChecked());
    EXPECT_FALSE(again->option(drdrpt::DueDeposit, drdrpt::Deposited)->isChecked());
    // The value handed to a report is checked as well as the buttons, since the two are read by
    // different routes.
    EXPECT_EQ(again->values().text(drdrpt::DueDeposit), drdrpt::Due);
}

TEST_F(DrdRptFormTest, TheFrequencyBoxesStandInTheirFrameWhereverOneOrAllIsChosen)
{
    const struct {
        ui::RptFormDesc desc;
        ui::RptStart start;
        bool who;  // All and One offered
    } forms[] = {
        {dlyRDAcntSmryForm(), printDlyRDAcntSmry, false},
        {dlyRDDepoForm(), printDlyRDDepo, true},
        {dlyRDWdrlForm(), printDlyRDWdrl, true},
        {dlyRDLdgrForm(), printDlyRDLdgr, true},
    };
    for (const auto& c : forms) {
        SCOPED_TRACE(c.desc.formName);
        auto f = drdFormOpen(c.desc, c.start);
        auto* frame = f->findChild<QGroupBox*>("fraDepoFreq");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title().toStdString(), "Deposit Frequency");
        // Positions are taken relative to the form, not the frame, so a frame that shifts as a
        // whole is noticed as well as a box that moves inside it. The parent and visibility checks
        // run again on each call.
        const auto places = [&] {
            std::vector<QPoint> at;
            for (const std::string& name : dlyRDFreqBoxes()) {
                QWidget* box = f->control(name);
                EXPECT_EQ(box->parentWidget(), frame) << name;
                EXPECT_TRUE(box->isVisible()) << name;
                at.push_back(box->mapTo(f.get(), QPoint(0, 0)));
            }
            return at;
        };
        // Taken as the form opens, this is the yardstick for the comparisons after One and All.
        const std::vector<QPoint> onAll = places();
        // One line, left to right in code order.
        for (std::size_t i = 1; i < onAll.size(); ++i) {
            EXPECT_EQ(onAll[i].y(), onAll[0].y());
            EXPECT_GT(onAll[i].x(), onAll[i - 1].x());
        }
        // The summary form has no All and One to switch between, so its checks end here.
        if (!c.who) continue;
        QTest::mouseClick(f->option(drdrpt::Who, drdrpt::One), Qt::LeftButton);
        QApplication::processEvents();
        // Proves that the picker really appeared; otherwise unchanged positions would say nothing
        // about making room for it.
        ASSERT_TRUE(f->control(ui::selctl::Subscriber)->isVisible());
        EXPECT_EQ(places(), onAll);
        QTest::mouseClick(f->option(drdrpt::Who, drdrpt::All), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(places(), onAll);
    }
}

TEST_F(DrdRptFormTest, EveryReportOpensThePreviewEvenAfterPrintSetupChoseAFile)
{
    // The page control sends the output to a file and clears the screen.
    struct ToFile : kd::schemes::rd::testing::RdFormEngine {
        // Stands in for the user's choices in Print Setup by changing p in place and returning
        // true. Two copies differ from the 1 expected without Print Setup, so the number shows
        // whether these choices reached the run.
        bool pageControl(quillon::clsRptPrintParams& p, QWidget*) override
        {
            ++pageAsked;
            p.bPrintToScreen = false;
            p.bPrintToFile = true;
            p.sPrintFileName = "out.pdf";
            p.iCopies = 2;
            return true;
        }
    };
    const struct {
        ui::RptFormDesc desc;
        ui::RptStart start;
        std::int16_t id;
    } forms[] = {
        {dlyRDAcntSmryForm(), printDlyRDAcntSmry, 1451},
        {dlyRDDepoForm(), printDlyRDDepo, 1452},
        {dlyRDWdrlForm(), printDlyRDWdrl, 1453},
        {dlyRDLdgrForm(), printDlyRDLdgr, 1454},
    };
    for (const auto& c : forms) {
        for (const bool setup : {false, true}) {
            SCOPED_TRACE(c.desc.formName + (setup ? " after Print Setup" : " straight away"));
            auto toFile = std::make_shared<ToFile>();
            // The form is opened with engine_, so it must be replaced first. A new engine each
            // round keeps pageAsked at 0 or 1 and makes index 0 this round's run.
            engine_ = toFile;
            auto f = drdFormOpen(c.desc, c.start);
            if (setup) QTest::mouseClick(f->cmdPrintSetup, Qt::LeftButton);
            EXPECT_EQ(toFile->pageAsked, setup ? 1 : 0);
            drdOk(*f);
            EXPECT_EQ(answers.count(), 0u);
            // The check above does not stop the test, so an unexpected message is dropped here and
            // cannot fail later rounds too.
            answers.clear();
            ASSERT_EQ(toFile->params.size(), 1u);
            EXPECT_EQ(toFile->ids[0].nRptID, c.id);
            // After Print Setup the flag was false, so true here shows that the run itself turned
            // the screen back on.
            EXPECT_TRUE(toFile->params[0].bPrintToScreen);
            // The rest of what Print Setup chose still holds.
            EXPECT_EQ(toFile->params[0].iCopies, setup ? 2 : 1);
        }
    }
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
