// Where each Reports > SB form's run goes after Print Setup turned the
// screen off: the account list, nominee detail, ledger, branch-transfer
// list and quarterly ledger still open the preview; the maturity details
// print where Print Setup sent them.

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

// Print Setup answered with the screen switched off.
struct SbSetupPrinterEngine : kd::rd::testing::RdFormEngine {
    bool pageControl(quillon::clsRptPrintParams& p, QWidget*) override
    {
        ++pageAsked;
        p.bPrintToScreen = false;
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
        bool preview;
    };
    const std::vector<Case> cases = {
        {"account list", sbAccountListOpening, nullptr, kRptSBAcnt, true},
        {"nominee detail", sbNomineeOpening, "QDBSubscriber", kRptSBNomi, true},
        {"ledger", sbLedgerOpening, "qdbSubscriber", kRptSBLedg, true},
        {"branch transfer", sbBranchTransferOpening, nullptr, kRptSBBrTran, true},
        {"maturity details", sbMatDtlOpening, nullptr, kRptSBMatDtl, false},
        {"quarterly ledger", sbQtrDtlOpening, "qdbSubscriber", kRptSBQtrDtl, true},
    };
    for (const Case& c : cases) {
        auto engine = std::make_shared<SbSetupPrinterEngine>();
        SBReportOpening o = c.opening();
        auto f = kd::rd::testing::openShownRptForm(std::move(o.desc), std::move(o.start), engine);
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
