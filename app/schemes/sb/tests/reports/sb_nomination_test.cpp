// The nominees of one SB account (1402) on their shipped layout, and the
// form "frmPrSBNomi" driven headless: the account and holder above the
// nominees, which nominees print and how their period reads, nothing to
// print said, the grid of the picked client's accounts and the account Ok
// hands the report.

#include "sb_list_report_fixture.h"

#include <sb/rpt_frame.h>
#include <sb/rpt_nomination.h>
#include <sb/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

using Cells = std::vector<std::string>;

// Where the layout prints a nominee's name, relation, end of nomination and whether active.
constexpr int kSbNomNameX = 720, kSbNomRelationX = 3320, kSbNomUptoX = 7420, kSbNomActiveX = 8720;

class SbNominationTest : public SbListReportTest {
protected:
    void TearDown() override
    {
        form.reset();
        for (const std::string& n : sbFormNames()) shell::unregisterForm(n);
        SbListReportTest::TearDown();
    }
    static std::shared_ptr<clsPrSBNomi> report(std::int32_t account)
    {
        auto r = std::make_shared<clsPrSBNomi>();
        r->GetSBID = account;
        return r;
    }
    // The cells of a nominee column: below its caption, above the signatures.
    static Cells nominees(const kd::reporttest::PageLines& pages, int x, const std::string& caption)
    {
        Cells out;
        bool below = false;
        for (const std::string& cell : column(pages, x)) {
            if (cell == "Signature of the Depositor") break;
            if (below) out.push_back(cell);
            below = below || cell == caption;
        }
        return out;
    }
    void open() {
        SBReportOpening o = sbReportOpening(SBRpt::Nominee);
        form = kd::schemes::rd::testing::openShownRptForm(std::move(o.desc), std::move(o.start), engine);
    }
    QTableWidget* grid() const { return qobject_cast<QTableWidget*>(form->control(sbnomctl::Accounts)); }
    // The grid's rows, each as its cells' texts joined by " | ".
    Cells gridRows() const
    {
        Cells out;
        QTableWidget* g = grid();
        for (int r = 0; r < g->rowCount(); ++r) {
            std::string row;
            for (int c = 0; c < g->columnCount(); ++c) {
                if (g->isColumnHidden(c) || !g->item(r, c)) continue;
                const std::string text = g->item(r, c)->text().toStdString();
                if (text.empty()) continue;
                row += (row.empty() ? "" : " | ") + text;
            }
            out.push_back(row);
        }
        return out;
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(SbNominationTest, TheAccountWithItsHolderAboveEachNamedNomineeOfTheScheme)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(1));
    kd::reporttest::expectGoldenPages(KD_SB_REPORT_GOLDEN_DIR, "sb_nomination_account", pages);
    ASSERT_EQ(pages.size(), 1u);
    expectPagesFit(pages, 1402);
    // Neither the unnamed entry nor the RD scheme's nominee of its account 1.
    EXPECT_EQ(nominees(pages, kSbNomNameX, "Name of Nominee"), (Cells{"Priya Mehta", "Ravi Mehta"}));
    EXPECT_EQ(nominees(pages, kSbNomRelationX, "Relation"), (Cells{"Daughter", "Son"}));
    // An end in the future prints, and the nomination is no longer counted active.
    EXPECT_EQ(nominees(pages, kSbNomUptoX, "Till"), (Cells{"Till Date", "01/05/2030"}));
    EXPECT_EQ(nominees(pages, kSbNomActiveX, "Active"), (Cells{"Yes", "No"}));
    const auto t = texts(pages);
    for (const char* shown : {"Mall Road", "15/06/2024", "Anil Mehta", "12 Park Street", "10", "12/01/2022",
                              "Single Holder", "15,250.50", "01/02/2005", "12/01/2022  To  "})
        EXPECT_GE(countOf(t, shown), 1) << shown;
    EXPECT_EQ(countOf(t, "Gopal Mehta"), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SbNominationTest, WhichAccountsNomineesPrint)
{
    struct Case {
        std::int32_t account;
        Cells names;  // none: "No Entry Found"
        Cells upto;
    };
    const std::vector<Case> cases = {
        // The zero date is no end: the nomination runs on.
        {2, {"Anil Mehta"}, {"Till Date"}},
        // No nominee at all, and an account of the RD scheme's nominee alone.
        {3, {}, {}},
        {4, {}, {}},
        // An id beyond 16 bits; its nominees by serial, though stored and dated the other way round.
        {40000, {"Bela Rao", "Dev Joshi"}, {"Till Date", "Till Date"}},
    };
    addNominee(40000, 3, 2, "Dev Joshi", 0, dao::Variant(dao::Null), sbDay("05/03/2024"), dao::Variant(dao::Null),
               50);
    addNominee(40000, 3, 1, "Bela Rao", 0, dao::Variant(dao::Null), sbDay("05/03/2024"), dao::Variant(dao::Null),
               50);
    gdbPos.execute("UPDATE Nominee SET Nomi_Date = ? WHERE Schm_Idno = 40000 AND Nomi_Sno = 1", dao::opt::FailOnError,
                   {sbDay("06/03/2024")});
    gbGroupMode = true;
    for (const Case& c : cases) {
        const auto pages = kd::reporttest::printPages(layouts_, report(c.account));
        const std::string what = std::to_string(c.account);
        if (c.names.empty()) {
            expectNoEntryFound(pages, what);
            continue;
        }
        EXPECT_EQ(nominees(pages, kSbNomNameX, "Name of Nominee"), c.names) << what;
        EXPECT_EQ(nominees(pages, kSbNomUptoX, "Till"), c.upto) << what;
    }
}

TEST_F(SbNominationTest, TheClassAnswersWhatItsLayoutPlaces)
{
    clsPrSBNomi r;
    expectReportFrame(r, 1402);
    expectLayoutListsWhatTheClassAnswers(r, 1402);
}

TEST_F(SbNominationTest, TheGridListsThePickedClientsAccountsAndOkPrintsTheCurrentOne)
{
    addSBAccount(8, 1, 2, 1, "77", "01/04/2024", 2, 1, "1234.5");
    gbGroupMode = true;
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "SB Nominee Detail");
    // Every client above 1 is offered, with an SB account or not.
    std::vector<std::string> offered;
    for (const auto& r : kd::schemes::rd::testing::formCombo(*form, sbnomctl::Subscriber)->rows())
        offered.push_back(r.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Kum Bela Rao", "Shri Anil Mehta", "Shri Chetan Das", "Shri Dev Joshi",
                                                 "Shri Hari Lal", "Smt Sunita Mehta"}));
    // Nothing picked: an empty grid, disabled, and Ok does nothing.
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(grid()->isEnabled());
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_TRUE(engine->defaultsAsked.empty());
    EXPECT_TRUE(form->isVisible());

    // A client whose only account is another agency's.
    form->setParamValue(sbnomctl::Subscriber, dao::Variant(12));
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(grid()->isEnabled());

    form->setParamValue(sbnomctl::Subscriber, dao::Variant(2));
    ASSERT_TRUE(grid()->isEnabled());
    EXPECT_EQ(gridRows(), (Cells{"1 | 10 | 12/01/2022 | 15,250.50", "2 | A1 | 02/06/2023 | 500.00",
                                 "3 | 77 | 01/04/2024 | 1,234.50"}));
    grid()->setCurrentCell(1, 1);
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto printed = std::dynamic_pointer_cast<clsPrSBNomi>(engine->printed[0]);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->GetSBID, 3);
    EXPECT_EQ(printed->GetIndvCode, 2);
    EXPECT_EQ(engine->ids[0].nRptID, 1402);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SbNominationTest, AFreshFormPicksNoClientWhateverTheLastOnePrinted)
{
    open();
    form->setParamValue(sbnomctl::Subscriber, dao::Variant(2));
    ASSERT_EQ(grid()->rowCount(), 2);
    grid()->setCurrentCell(1, 1);
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    engine->clearPrints();
    open();
    EXPECT_TRUE(form->values().value(sbnomctl::Subscriber).isNull());
    EXPECT_TRUE(kd::schemes::rd::testing::formCombo(*form, sbnomctl::Subscriber)->text().isEmpty());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(grid()->isEnabled());
    // So Ok prints nothing until another client is picked.
    form->cmdOk->click();
    EXPECT_TRUE(engine->printed.empty());
    form->setParamValue(sbnomctl::Subscriber, dao::Variant(4));
    EXPECT_EQ(gridRows(), (Cells{"1 | 9 | 01/04/2020 | 0.00"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SbNominationTest, TheMenusFormsOpenByName)
{
    registerForms();
    struct Case {
        const char* form;
        const char* caption;
        std::int16_t report;
    };
    for (const Case& c : {Case{"frmPrSBAccount", "SB A/c Details", 1401},
                          Case{"frmPrSBNomi", "SB Nominee Detail", 1402},
                          Case{"frmPrSBLedg", "SB A/c Ledger", 1403},
                          Case{"frmPrSBBrTran", "SB Branch Transfer Detail", kRptSBBrTran},
                          Case{"frmSBMatDtl", "SB Maturity Detail", 1404},
                          Case{"frmPrSBQtrDtl", "SB Quarterly Detail", kRptSBQtrDtl}}) {
        ASSERT_TRUE(shell::openForm(c.form)) << c.form;
        const auto shown = kd::schemes::rd::testing::shownRptForms();
        ASSERT_EQ(shown.size(), 1u) << c.form;
        EXPECT_EQ(shown[0]->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(shown[0]->desc().reportId, c.report);
        delete shown[0];
    }
}

}  // namespace
}  // namespace kd::schemes::sb::testing
