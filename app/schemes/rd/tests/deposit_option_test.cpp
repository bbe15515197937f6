// "RD Deposit Entry Option": Ok refuses without a branch, otherwise opens a
// lot window with the date, branch, name selection and entry kind shown;
// the dialog stays open for another.

#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/deposit_option.h>
#include <rd/lot_book.h>
#include <rd/lot_form.h>

#include <widgets/inputboxes.h>

#include <dao/clock.h>

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;

struct LotOpened {
    bool bName;
    bool bAcnt;
    dao::Date depo;
    std::int32_t branch;
};

// Today is 31/01/2027: the dialog offers it as the deposit date.
class LotOptionTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2027, 1, 31, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        dlg = new frmRDDepoOption;
        dlg->setOpener([this](bool n, bool a, dao::Date d, std::int32_t b) { opened.push_back({n, a, d, b}); });
        dlg->show();
    }
    void TearDown() override
    {
        delete dlg.data();
        deleteOpenForms<frmRDDepoWithAslass>();
        RdTest::TearDown();
    }

    QPointer<frmRDDepoOption> dlg;
    std::vector<LotOpened> opened;
};

TEST_F(LotOptionTest, OkWithoutABranchSaysSoAndOpensNothing)
{
    EXPECT_EQ(dlg->windowTitle().toStdString(), "RD Deposit Entry Option");
    answers.ok();
    click(dlg, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Branch Selection");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(LotOptionTest, OkHandsOnWhatTheDialogShowsAndStaysOpen)
{
    choose(dlg, "QDBBranch", "Civil Lines");
    click(dlg, "cmdOk");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].bName);
    EXPECT_TRUE(opened[0].bAcnt);
    EXPECT_EQ(opened[0].depo.toDmy(), "31/01/2027");
    EXPECT_EQ(opened[0].branch, 2);
    EXPECT_TRUE(dlg->isVisible());

    // Name selection and card entry, a date typed: the next Ok passes them.
    QTest::mouseClick(child<QCheckBox>(dlg, "chkName"), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(child<QRadioButton>(dlg, "optCardNo"), Qt::LeftButton, {}, QPoint(4, 4));
    auto* date = child<widgets::DateBox>(dlg, "mhdDepoDate");
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, "15082010");
    click(dlg, "cmdOk");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1].bName);
    EXPECT_FALSE(opened[1].bAcnt);
    EXPECT_EQ(opened[1].depo, ymd(2010, 8, 15));
    EXPECT_EQ(opened[1].branch, 2);
    EXPECT_EQ(answers.count(), 0u);
}

// The lots' deposits are taken on a day that has come: tomorrow is told at
// Ok and opens no lot window; today (the date offered) does.
TEST_F(LotOptionTest, ADepositDateAfterTodayOpensNoLotWindow)
{
    choose(dlg, "QDBBranch", "Civil Lines");
    auto* date = child<widgets::DateBox>(dlg, "mhdDepoDate");
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, "01022027");
    click(dlg, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Deposit Date can't be after today");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dlg->isVisible());

    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, "31012027");
    click(dlg, "cmdOk");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].depo, ymd(2027, 1, 31));
    EXPECT_EQ(answers.count(), 1u);
}

TEST_F(LotOptionTest, EachOkOpensAWindowOfItsOwn)
{
    std::vector<QPointer<frmRDDepoWithAslass>> windows;
    dlg->setOpener([&](bool n, bool a, dao::Date d, std::int32_t b) {
        auto* w = new frmRDDepoWithAslass;
        windows.emplace_back(w);
        w->Menu(n, a, d, b);
    });
    choose(dlg, "QDBBranch", "Mall Road");
    click(dlg, "cmdOk");
    QTest::mouseClick(child<QRadioButton>(dlg, "optCardNo"), Qt::LeftButton, {}, QPoint(4, 4));
    click(dlg, "cmdOk");
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_TRUE(windows[0] && windows[1]);
    EXPECT_NE(windows[0]->book()->workTable(), windows[1]->book()->workTable());
    EXPECT_TRUE(windows[0]->byAcnt());
    EXPECT_FALSE(windows[1]->byAcnt());
    EXPECT_EQ(windows[1]->branch(), 1);
    for (auto& w : windows) delete w.data();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
