// The forms of the SB maturity detail and quarterly ledger driven headless:
// what Ok hands each report, where the run goes, the account grid and the
// years that follow its current row, and a second opening that starts
// empty whatever the first one printed.

#include "sb_quarter_maturity_fixture.h"

#include <sb/rpt_maturity_detail.h>
#include <sb/rpt_quarter_ledger.h>

#include <testsupport/typing.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

// Each test opens a form through open(), fills it, presses Ok and then reads engine_, which keeps
// the reports, print parameters and report ids it was handed. The form and the test share that
// engine, so the record outlives a form that has been destroyed. No page is printed here: the
// checks look at the report object and the values Ok gave it. Messages raised on the way are
// counted in answers, so a silent refusal and a spoken one can be told apart.
class SbDetailFormsTest : public SbQuarterMaturityTest {
protected:
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine_ =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();

    std::unique_ptr<ui::frmRptParams> open(SBReportOpening o)
    {
        return kd::schemes::rd::testing::openShownRptForm(std::move(o.desc), std::move(o.start), engine_);
    }
    // Gives null both when no run with that index was recorded and when the recorded report is of
    // another class, so the ASSERT_NE that follows a call covers the two failures at once.
    template <class Report>
    std::shared_ptr<Report> printed(std::size_t i) const
    {
        return i < engine_->printed.size() ? std::dynamic_pointer_cast<Report>(engine_->printed[i]) : nullptr;
    }
    // The cast is unchecked: the named control has to be a QLineEdit, which here includes the
    // financial year boxes as well as the date boxes.
    static std::string box(const ui::frmRptParams& f, const char* name)
    {
        return static_cast<QLineEdit*>(f.control(name))->text().toStdString();
    }
    // Reads columns 1 and 2 and leaves column 0 out. A row missing either item would be
    // dereferenced as null, so this suits a grid whose rows are filled.
    static std::vector<std::string> gridAccounts(const ui::frmRptParams& f)
    {
        std::vector<std::string> out;
        auto* g = static_cast<QTableWidget*>(f.control("ssdbgAcInfo"));
        // The row's number, then its account number.
        for (int r = 0; r < g->rowCount(); ++r)
            out.push_back((g->item(r, 1)->text() + " " + g->item(r, 2)->text()).toStdString());
        return out;
    }
    // Clicks the real button, then lets queued events run, so that what Ok posted is done before
    // the test reads engine_.
    static void ok(ui::frmRptParams& f)
    {
        QTest::mouseClick(f.cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(SbDetailFormsTest, MaturityDetailBlankDatesSetNoBoundAndTheRunGoesToTheScreen)
{
    auto f = open(sbMatDtlOpening());
    EXPECT_EQ(f->windowTitle().toStdString(), "SB Maturity Detail");
    ok(*f);
    auto r = printed<clsPrSBMAtDtl>(0);
    ASSERT_NE(r, nullptr);
    // A box left blank reaches the report as a zero date, which stands for an open bound.
    EXPECT_TRUE(r->startDate().isZero());
    EXPECT_TRUE(r->endDate().isZero());
    ASSERT_EQ(engine_->params.size(), 1u);
    EXPECT_TRUE(engine_->params[0].bPrintToScreen);
    EXPECT_EQ(engine_->ids[0].nRptID, 1404);
}

// The start lies a year after the end on purpose: the form neither swaps the two dates nor raises
// a message, and the report receives them as entered.
TEST_F(SbDetailFormsTest, MaturityDetailDatesGoAsTheyStandFromAfterUptoIncluded)
{
    auto f = open(sbMatDtlOpening());
    f->setParamValue("mhdStartDate", sbDay("01/01/2024"));
    f->setParamValue("mhdEndDate", sbDay("01/01/2023"));
    ok(*f);
    EXPECT_EQ(answers.count(), 0u);
    auto r = printed<clsPrSBMAtDtl>(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->startDate(), sbDay("01/01/2024"));
    EXPECT_EQ(r->endDate(), sbDay("01/01/2023"));
}

TEST_F(SbDetailFormsTest, QuarterlyLedgerYearsFollowTheCurrentAccountAndOkPrintsIt)
{
    auto f = open(sbQtrDtlOpening());
    EXPECT_EQ(f->windowTitle().toStdString(), "SB Quarterly Detail");
    f->setParamValue("qdbSubscriber", 2);
    QApplication::processEvents();
    // Anil's accounts of this agency, by number; "44" is current, its one transaction in 2022.
    EXPECT_EQ(gridAccounts(*f), (std::vector<std::string>{"1 44", "2 77", "3 1001", "4 1201"}));
    // Both boxes name the same year because a single transaction is at once the first and the
    // last.
    EXPECT_EQ(box(*f, "cmbFinYear0"), "2022 - 2023");
    EXPECT_EQ(box(*f, "cmbFinYear1"), "2022 - 2023");
    // "1201": transactions from 15/05/2010 to 10/04/2012.
    static_cast<QTableWidget*>(f->control("ssdbgAcInfo"))->setCurrentCell(3, 1);
    // A financial year runs from 1 April to 31 March. So 15/05/2010 falls in 2010 - 2011, while
    // 10/04/2012, ten days into the new year, falls in 2012 - 2013.
    EXPECT_EQ(box(*f, "cmbFinYear0"), "2010 - 2011");
    EXPECT_EQ(box(*f, "cmbFinYear1"), "2012 - 2013");
    // One step up moves the first year from 2010 - 2011 to 2011 - 2012, which gives the start
    // 01/04/2011 below. The last year is untouched and ends on 31/03/2013.
    QTest::mouseClick(f->stepButton("cmbFinYear0", true), Qt::LeftButton);
    ok(*f);
    auto r = printed<clsPrSBQtrDtl>(0);
    ASSERT_NE(r, nullptr);
    // The report gets the account's id, 1, and not the number "1201" shown in the grid.
    EXPECT_EQ(r->idNo(), 1);
    EXPECT_EQ(r->startYear(), sbDay("01/04/2011"));
    EXPECT_EQ(r->endYear(), sbDay("31/03/2013"));
    // Unless Print Setup says otherwise, to the printer: no output flag is set.
    ASSERT_EQ(engine_->params.size(), 1u);
    EXPECT_FALSE(engine_->params[0].bPrintToScreen);
    EXPECT_FALSE(engine_->params[0].bPrintToFile);
    EXPECT_FALSE(engine_->params[0].bPrintDraft);
    EXPECT_EQ(engine_->ids[0].nRptID, kRptSBQtrDtl);
    // The class prints that range.
    EXPECT_EQ(r->rangeText(), " From Fin.Year : 2011 - 2012 To Fin.Year : 2012 - 2013");
}

TEST_F(SbDetailFormsTest, QuarterlyLedgerAnAccountWithoutTransactionsLeavesTheRangeAsItWas)
{
    auto f = open(sbQtrDtlOpening());
    f->setParamValue("qdbSubscriber", 3);
    QApplication::processEvents();
    EXPECT_EQ(gridAccounts(*f), (std::vector<std::string>{"1 1203", "2 1305"}));
    // "1203" (id 40000) has no transaction: nothing listed yet.
    EXPECT_EQ(box(*f, "cmbFinYear0"), "");
    static_cast<QTableWidget*>(f->control("ssdbgAcInfo"))->setCurrentCell(1, 1);
    EXPECT_EQ(box(*f, "cmbFinYear0"), "2022 - 2023");
    // Back on the account without transactions, the boxes keep the years of "1305". The range is
    // therefore left over from another account, yet Ok still prints the current one.
    static_cast<QTableWidget*>(f->control("ssdbgAcInfo"))->setCurrentCell(0, 1);
    EXPECT_EQ(box(*f, "cmbFinYear1"), "2022 - 2023");
    ok(*f);
    auto r = printed<clsPrSBQtrDtl>(0);
    ASSERT_NE(r, nullptr);
    // 40000 is above 32767, the largest signed 16-bit value, so this also shows that the id is not
    // narrowed on its way from the grid to the report.
    EXPECT_EQ(r->idNo(), 40000);
}

// With no subscriber chosen there is no current row to print. Ok then starts no run, says nothing
// and leaves the form open.
TEST_F(SbDetailFormsTest, QuarterlyLedgerOkWithoutAnAccountDoesNothing)
{
    auto f = open(sbQtrDtlOpening());
    ok(*f);
    EXPECT_TRUE(engine_->printed.empty());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(SbDetailFormsTest, ASecondOpeningStartsEmptyWhateverTheFirstPrinted)
{
    struct Case {
        const char* what;
        SBRpt which;
        const char* subscriber;  // chosen at the first opening; nullptr: none
        std::vector<std::pair<const char*, const char*>> typed;  // at the first opening
        std::vector<const char*> boxes;                          // all empty at the second
    };
    const Case cases[] = {
        {"maturity details", SBRpt::MaturityDetail, nullptr,
         {{"mhdStartDate", "01/01/2023"}, {"mhdEndDate", "31/03/2023"}}, {"mhdStartDate", "mhdEndDate"}},
        // The years follow the account the subscriber's choice listed.
        {"quarterly ledger", SBRpt::QuarterlyLedger, "qdbSubscriber", {}, {"cmbFinYear0", "cmbFinYear1"}},
        {"ledger", SBRpt::Ledger, "qdbSubscriber", {{"mhdFrom", "01/04/2011"}, {"mhdUpto", "31/03/2012"}},
         {"mhdFrom", "mhdUpto"}},
    };
    for (const Case& c : cases) {
        // engine_ is shared by the cases, so its record grows from one to the next; the check
        // after Ok compares with this count and not with 1.
        const std::size_t before = engine_->printed.size();
        {
            // The inner block destroys the first form before the second is opened, so whatever the
            // second shows cannot come from a form still alive.
            auto first = open(sbReportOpening(c.which));
            if (c.subscriber) {
                first->setParamValue(c.subscriber, 2);
                QApplication::processEvents();
            }
            for (const auto& [name, text] : c.typed)
                kd::test::typeInto(static_cast<QLineEdit*>(first->control(name)), text);
            // Guards the test itself: were the box empty already at the first opening, finding it
            // empty at the second would prove nothing.
            ASSERT_FALSE(box(*first, c.boxes.front()).empty()) << c.what;
            ok(*first);
            ASSERT_EQ(engine_->printed.size(), before + 1) << c.what;
        }
        // Drops messages left by the first opening, so they do not carry over into the second.
        answers.clear();
        auto second = open(sbReportOpening(c.which));
        for (const char* name : c.boxes) EXPECT_EQ(box(*second, name), "") << c.what << " " << name;
        if (c.subscriber) {
            // The choice is checked in three places, since the stored value, the combo's text and
            // the account grid could each be left behind separately.
            EXPECT_TRUE(second->values().value(c.subscriber).isNull()) << c.what;
            EXPECT_TRUE(kd::schemes::rd::testing::formCombo(*second, c.subscriber)->text().isEmpty()) << c.what;
            EXPECT_EQ(static_cast<QTableWidget*>(second->control("ssdbgAcInfo"))->rowCount(), 0) << c.what;
        }
    }
}

}  // namespace
}  // namespace kd::schemes::sb::testing
