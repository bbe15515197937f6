// The month-wise list form driven headless: what OK hands the report class,
// the report number each print takes, the refusals, and the command that
// comes later.
#include "rd_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_monthwise.h>
#include <rd/rpt_monthwise_forms.h>
#include <rd/services.h>

#include <ui/rptparams.h>

#include <dao/clock.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace kd::schemes::rd::testing {
namespace {

using MwFormEngine = RdFormEngine;

class MonthWiseFormsTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 3, 17, 10, 0, 0)};
    std::shared_ptr<MwFormEngine> engine = std::make_shared<MwFormEngine>();

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (5, 'Kapoor Family')");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5 WHERE Indv_Sno = 2");
        addAccount(40, 2, 500, ymd(2024, 3, 5), 1, 400, ymd(2024, 3, 12), "4040");
        addAccount(41, 3, 300, ymd(2024, 1, 5), 1, 410, ymd(2024, 1, 6), "4041");
        gdbPos.execute("UPDATE RD_Main SET iAcnt_No = CAST(Acnt_No AS INTEGER)");
    }

    template <class Form>
    std::unique_ptr<ui::frmRptParams> open(ui::RptFormDesc desc, void (*print)(ui::RptRequest&))
    {
        return openShownRptForm(std::move(desc), print, engine);
    }
    static void pick(ui::frmRptParams& f, const std::string& choice, const std::string& option)
    {
        f.option(choice, option)->click();
        QApplication::processEvents();
    }
    static void pickFromList(ui::frmRptParams& f, const std::string& name, const std::string& item)
    {
        auto* list = qobject_cast<QComboBox*>(f.control(name));
        ASSERT_TRUE(list) << name;
        list->setCurrentIndex(list->findText(QString::fromStdString(item)));
        QApplication::processEvents();
    }
    static void typeYear(ui::frmRptParams& f, const char* year)
    {
        qobject_cast<QLineEdit*>(f.control("Year"))->setText(year);
    }
    std::shared_ptr<clsPrRDMWAcnt> lastMonthWise() const
    {
        return std::dynamic_pointer_cast<clsPrRDMWAcnt>(engine->printed.back());
    }
};

TEST_F(MonthWiseFormsTest, MonthlyOkPrintsTheMonthOrFallsBackToItsPrematuredList)
{
    auto f = open<void>(RDMonthWiseAcntForm(), RDMonthWiseAcntPrint);
    // It opens on the monthly list of passed accounts by date, this month and year.
    EXPECT_TRUE(f->option("Period", "Monthly")->isChecked());
    EXPECT_TRUE(f->option("AcType", "Pass Account")->isChecked());
    EXPECT_TRUE(f->option("OrderBy", "Date")->isChecked());
    EXPECT_EQ(qobject_cast<QComboBox*>(f->control("Month"))->currentText().toStdString(), "March");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->control("Year"))->text().toStdString(), "2024");
    EXPECT_FALSE(f->cmdPrintSetup->isVisibleTo(f.get()));

    struct Step {
        const char* month;
        std::int16_t report;
        bool prematured;
    };
    // March has a passed account; February none (its prematured list instead); March again.
    for (const Step& s : {Step{"March", 1165, false}, Step{"February", 1166, true}, Step{"March", 1165, false}}) {
        pickFromList(*f, "Month", s.month);
        f->cmdOk_Click();
        ASSERT_FALSE(engine->printed.empty());
        EXPECT_EQ(engine->ids.back().nRptID, s.report) << s.month;
        EXPECT_EQ(engine->ids.back().nRptUserId, 1);
        EXPECT_TRUE(engine->params.back().bPrintToScreen);
        auto r = lastMonthWise();
        EXPECT_TRUE(r->bMonth);
        EXPECT_EQ(r->bPrematured, s.prematured) << s.month;
        EXPECT_EQ(r->iYear, 2024);
        EXPECT_EQ(r->bytMonth, s.month == std::string("March") ? 3 : 2);
    }
    EXPECT_EQ(engine->printed.size(), 3u);
    EXPECT_TRUE(answers.messages().empty());
    // The form stays open for the next print.
    EXPECT_TRUE(f->isVisible());
}

TEST_F(MonthWiseFormsTest, PeriodChoicesAndOrderReachTheClass)
{
    auto f = open<void>(RDMonthWiseAcntForm(), RDMonthWiseAcntPrint);
    pick(*f, "Period", "Four Month Period");
    EXPECT_FALSE(f->offered("Month"));
    EXPECT_TRUE(f->offered("FourMonth"));
    pickFromList(*f, "FourMonth", "May - Aug");
    pick(*f, "AcType", "All Account");
    pick(*f, "OrderBy", "Card No");
    typeYear(*f, "2023");
    f->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1167);
    auto r = lastMonthWise();
    EXPECT_FALSE(r->bMonth);
    EXPECT_FALSE(r->bQuarter);
    EXPECT_TRUE(r->bFourMonth);
    EXPECT_EQ(r->bytFourMonth, 2);
    EXPECT_FALSE(r->bPassAccount);
    EXPECT_EQ(r->nOrderBy, 3);
    EXPECT_EQ(r->iYear, 2023);
}

TEST_F(MonthWiseFormsTest, RefusalsLeaveTheFormAsItWas)
{
    struct Case {
        const char* period;
        const char* item;  // the period's list item to pick ("" leaves it blank)
        const char* year;
        const char* message;
    };
    const std::vector<Case> cases{
        {"Quarterly", "", "2024", "Please Select The Quarter."},
        {"Four Month Period", "", "2024", "Please Select The 4-Month Period."},
        {"Quarterly", "July - Sept", "1949", "Please Select Valid Year."},
        {"Quarterly", "July - Sept", "twenty", "Please Select Valid Year."},
        {"Quarterly", "July - Sept", "1950", nullptr},
    };
    for (const Case& c : cases) {
        answers.clear();
        engine->clearPrints();
        auto f = open<void>(RDMonthWiseAcntForm(), RDMonthWiseAcntPrint);
        pick(*f, "Period", c.period);
        if (*c.item) pickFromList(*f, c.period == std::string("Quarterly") ? "Quarter" : "FourMonth", c.item);
        typeYear(*f, c.year);
        f->cmdOk_Click();
        if (!c.message) {
            EXPECT_EQ(engine->printed.size(), 1u) << c.year;
            EXPECT_EQ(lastMonthWise()->bytQtrNo, 3);
            continue;
        }
        EXPECT_TRUE(engine->printed.empty()) << c.message;
        ASSERT_EQ(answers.count(), 1u) << c.message;
        EXPECT_EQ(answers.last().text, c.message);
    }
}

TEST_F(MonthWiseFormsTest, BothMenusOpenTheirForms)
{
    registerForms();
    // The Reports > RD items, as the menu calls them.
    struct Case {
        const char* form;
        shell::FormCall call;
        const char* caption;
    };
    for (const Case& c : {Case{"frmPrRDMWAcnt", {"Menu", {2}}, "RD Commission Certificate"},
                          Case{"frmPrRDMWAcnt", {"Menu", {1}}, "RD New A/c Details"}}) {
        ASSERT_TRUE(shell::openForm(c.form, c.call)) << c.form;
        std::vector<ui::frmRptParams*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->isVisible()) open.push_back(f);
        ASSERT_EQ(open.size(), 1u) << c.form;
        EXPECT_EQ(open[0]->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(open[0]->desc().formName, c.form);
        delete open[0];
    }
    EXPECT_EQ(answers.count(), 0u);
    for (const std::string& n : rdFormNames()) shell::unregisterForm(n);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
