// A report form's Print Setup, on the shipped layouts: the printer set-up it
// leads to shows the orientation the form's report prints in, whatever the
// printer was left at, and showing it does not turn the printer.

#include "rd_fixture.h"

#include <rd/rpt_branch_transfer.h>
#include <rd/rpt_holder_lists.h>

#include <reporttest/golden_pages.h>
#include <ui/rptparams.h>

#include <quillon/device.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>

#include <dao/clock.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

class PrintSetupOrientationTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 3, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir_.isValid());
        ui::rptParamHooks().optionsFile = [this] { return dir_.path().toStdString() + "/KalvoDunetReports01.INI"; };
        quillon::setRptMessageHandler([this](const std::string& text, int, const std::string& title) {
            messages.push_back(title + "|" + text);
            return quillon::msgresult::Ok;
        });
        printer = std::make_shared<quillon::RptFixedPrinter>();
        printer->printers = {"Laser"};
        printer->current = "Laser";
        for (const auto& paper : quillon::rptPaperSizes())
            printer->papers.push_back({paper.code, paper.name, paper.widthTenthMm(), paper.heightTenthMm()});
        printer->SetPaperSize(9);
        quillon::setRptPrinter(printer);
        engine = std::make_shared<ui::QuillonRptEngine>([main = layouts.main()] { return main; });
    }
    void TearDown() override
    {
        engine.reset();
        quillon::setRptPrinter(nullptr);
        quillon::setRptMessageHandler({});
        ui::rptParamHooks() = ui::RptParamHooks{};
        RdTest::TearDown();
    }

    // Print Setup on the form, then the page control's own Printer Setup;
    // what that dialog shows checked, confirmed with OK as it stands.
    struct Shown {
        bool opened = false;
        bool landscape = false;
        bool portrait = false;
    };
    static Shown printerSetupFrom(ui::frmRptParams& form)
    {
        Shown shown;
        QTimer::singleShot(0, [&shown] {
            auto* page = dynamic_cast<quillon::frmRptPageControl*>(QApplication::activeModalWidget());
            if (!page) return;
            QTimer::singleShot(0, [&shown] {
                auto* setup = dynamic_cast<quillon::frmRptPrinterSetup*>(QApplication::activeModalWidget());
                if (!setup) return;
                shown.opened = true;
                shown.landscape = setup->optLandscape->isChecked();
                shown.portrait = setup->optPortrait->isChecked();
                setup->cmdOk_Click();
            });
            page->cmdPrintSetup_Click();
            page->cmdCancel_Click();
        });
        form.cmdPrintSetup->click();
        return shown;
    }

    kd::reporttest::ReportLayouts layouts;
    std::shared_ptr<quillon::RptFixedPrinter> printer;
    std::shared_ptr<ui::QuillonRptEngine> engine;
    std::vector<std::string> messages;

private:
    QTemporaryDir dir_;
};

TEST_F(PrintSetupOrientationTest, ShowsTheOrientationOfTheFormsReportNotThePrinters)
{
    struct Case {
        const char* what;
        std::function<ui::RptFormDesc()> desc;
        ui::RptStart start;
        int printerAt;
        bool landscape;
    };
    // Branch Transfer (1158) ships landscape, the holder list (1152) portrait.
    const std::vector<Case> cases = {
        {"branch transfer, printer portrait", branchTransferFormDesc, startBranchTransfer,
         quillon::orientation::Portrait, true},
        {"holder list, printer portrait", accountListForm, printAccountList, quillon::orientation::Portrait, false},
        // A portrait report keeps a printer the user turned: it prints so.
        {"holder list, printer landscape", accountListForm, printAccountList, quillon::orientation::Landscape, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printer->SetOrientation(c.printerAt);
        ui::frmRptParams form(c.desc(), c.start, engine);
        form.show();
        const Shown shown = printerSetupFrom(form);
        ASSERT_TRUE(shown.opened);
        EXPECT_EQ(shown.landscape, c.landscape);
        EXPECT_EQ(shown.portrait, !c.landscape);
        // Shown, not chosen: the printer stays as the user left it.
        EXPECT_EQ(printer->Orientation(), c.printerAt);
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kd::schemes::rd::testing
