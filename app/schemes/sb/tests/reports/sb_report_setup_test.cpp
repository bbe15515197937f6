// Where each Reports > SB form's run goes after Print Setup chose an output:
// the account list, nominee detail, ledger and branch-transfer list still
// open the preview; the maturity details and the quarterly ledger print
// where Print Setup sent them.

#include "sb_report_fixture.h"

#include <sb/rpt_account_list.h>
#include <sb/rpt_ledger.h>
#include <sb/rpt_maturity_detail.h>
#include <sb/rpt_nomination.h>
#include <sb/rpt_quarter_ledger.h>

#include <ui/rptparams.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

// Print Setup answered with the screen switched on or off.
struct SbSetupPrinterEngine : kd::schemes::rd::testing::RdFormEngine {
    explicit SbSetupPrinterEngine(bool screen) : screen(screen) {}
    bool screen;
    bool pageControl(quillon::clsRptPrintParams& p, QWidget*) override
    {
        ++pageAsked;
        p.bPrintToScreen = screen;
        return true;
    }
};

class SbReportSetupTest : public SbReportTest {};

TEST_F(SbReportSetupTest, PrintSetupToThePrinterLeavesTheFourListsOnThePreview)
{
    struct Case {
        const char* form;
        std::function<SBReportOpening()> opening;
        const char* subscriber;  // the picker to choose Anil Mehta (2) in, when the form has one
        std::int16_t report;
        bool setupScreen;  // what Print Setup chose
        bool preview;
    };
    const std::vector<Case> cases = {
        {"account list", sbAccountListOpening, nullptr, 1401, false, true},
        {"nominee detail", sbNomineeOpening, "QDBSubscriber", 1402, false, true},
        {"ledger", sbLedgerOpening, "qdbSubscriber", 1403, false, true},
        {"branch transfer", sbBranchTransferOpening, nullptr, kRptSBBrTran, false, true},
        {"maturity details", sbMatDtlOpening, nullptr, 1404, false, false},
        {"quarterly ledger to the printer", sbQtrDtlOpening, "qdbSubscriber", kRptSBQtrDtl, false, false},
        {"quarterly ledger to the screen", sbQtrDtlOpening, "qdbSubscriber", kRptSBQtrDtl, true, true},
    };
    for (const Case& c : cases) {
        auto engine = std::make_shared<SbSetupPrinterEngine>(c.setupScreen);
        SBReportOpening o = c.opening();
        auto f = kd::schemes::rd::testing::openShownRptForm(std::move(o.desc), std::move(o.start), engine);
        if (c.subscriber) {
            f->setParamValue(c.subscriber, 2);
            QApplication::processEvents();
        }
        QTest::mouseClick(f->cmdPrintSetup, Qt::LeftButton);
        ASSERT_EQ(engine->pageAsked, 1) << c.form;
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(engine->printed.size(), 1u) << c.form;
        EXPECT_EQ(engine->ids[0].nRptID, c.report) << c.form;
        EXPECT_EQ(engine->params[0].bPrintToScreen, c.preview) << c.form;
        EXPECT_EQ(answers.count(), 0u) << c.form;
    }
}

}  // namespace
}  // namespace kd::schemes::sb::testing
