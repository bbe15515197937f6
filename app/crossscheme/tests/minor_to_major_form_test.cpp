// The minor-to-major form as the user drives it: the list follows the on
// date, the scheme and the ages; an age below 18 or a range upside down is
// told and nothing prints; each Ok prints the list afresh.

#include "minor_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <crossscheme/minor_to_major_form.h>
#include <crossscheme/rpt_minor_to_major.h>

#include <testsupport/typing.h>
#include <ui/fitform.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <QPushButton>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

namespace mf = mtmform;

// Builds the report form over the fixture's accounts with a recording engine in place of a
// printer, then changes its boxes by code or by keystrokes. What the form did is read back from
// the grid, from the messages caught in `answers` and from the reports kept in `engine`. An answer
// is queued before the step that raises its message, and messages are cleared once checked, since
// the base TearDown fails the test for each one left. The expected lists rest on the clock fixed
// at 31/12/2025.
class MinorToMajorFormTest : public MinorFiles {
protected:
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    std::unique_ptr<ui::frmRptParams> form;

    void SetUp() override
    {
        MinorFiles::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the form would be built on databases that never opened.
        if (HasFatalFailure()) return;
        const std::string root = gsDataFolder;
        // Set before the form is built. The lambda holds its own copy of the folder, so it stays
        // valid whatever later happens to the global.
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        form = std::make_unique<ui::frmRptParams>(minorToMajorFormDesc(), startMinorToMajor, engine);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes first, while its hooks, the fixture's globals and the databases still
        // stand. A test may already have reset it, which does no harm.
        form.reset();
        ui::rptParamHooks() = ui::RptParamHooks{};
        MinorFiles::TearDown();
    }
    QTableWidget* grid() const { return qobject_cast<QTableWidget*>(form->control(mf::Grid)); }
    // Each row's account number (the grid's fifth column after its ticks).
    std::vector<std::string> accounts() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid()->rowCount(); ++r) out.push_back(grid()->item(r, 5)->text().toStdString());
        return out;
    }
    // Column 8 holds the amount; its heading changes with the scheme.
    std::string amountHeading() const { return grid()->horizontalHeaderItem(8)->text().toStdString(); }
};

TEST_F(MinorToMajorFormTest, OpensOnTodayWithNscAndTheWholeRange)
{
    EXPECT_EQ(form->windowTitle().toStdString(), "Minor To Major Conversion");
    const ui::RptParamValues v = form->values();
    EXPECT_EQ(v.date(mf::OnDate), mtmDmy("31/12/2025"));
    EXPECT_EQ(v.text(mf::Scheme), "NSC");
    EXPECT_EQ(v.text(mf::AgeFrom), "18");
    EXPECT_EQ(v.text(mf::AgeUpto), "99");
    // Holders come by name, two of one name by number, and a holder's certificates by date: N-99
    // of 2002 precedes N-23 of 2008. Left out are N-24 (holding 3, not 5), N-41 (holder aged 15)
    // and N-51 (no birth date). N-99 belongs to agency 2 and is listed because group mode is off.
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-21", "N-22", "N-99", "N-23", "N-11", "N-12"}));
    EXPECT_EQ(grid()->item(0, 2)->text().toStdString(), "Kum Asha Verma");
    EXPECT_EQ(grid()->item(0, 4)->text().toStdString(), "35");
    EXPECT_EQ(amountHeading(), "Denomination");
}

TEST_F(MinorToMajorFormTest, TheListFollowsDateSchemeAndAges)
{
    // One day earlier holder 11, born 31/12/2007, is still 17, so N-11 drops out.
    form->setParamValue(mf::OnDate, mtmDmy("30/12/2025"));
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-21", "N-22", "N-99", "N-23", "N-12"}));
    // Asha is 35 and falls outside 18 to 18; holder 12, born 01/01/2007, is 18 for two more days.
    form->setParamValue(mf::AgeUpto, std::string("18"));
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-12"}));
    // The one KVP certificate listed is Asha's, so it stays hidden until the upper age is raised
    // again.
    form->setParamValue(mf::Scheme, std::string("KVP"));
    EXPECT_TRUE(accounts().empty());
    form->setParamValue(mf::AgeUpto, std::string("99"));
    EXPECT_EQ(accounts(), (std::vector<std::string>{"K-31"}));
    // The fixture adds no MIS or FD accounts, so the heading has to follow the scheme even with no
    // rows.
    form->setParamValue(mf::Scheme, std::string("MIS"));
    EXPECT_EQ(amountHeading(), "Amount");
    form->setParamValue(mf::Scheme, std::string("FD"));
    EXPECT_EQ(amountHeading(), "Denomination");
}

TEST_F(MinorToMajorFormTest, AnAgeBelowEighteenIsToldAndSetBack)
{
    struct Case {
        const char* box;
        const char* message;
    };
    // Texts are compared exactly, the blank at the end included. Both cases run on one form, so
    // the first leaves From at 18 for the second.
    for (const Case& c : {Case{mf::AgeFrom, "Minimum age must be more than 18Yrs. "},
                          Case{mf::AgeUpto, "Maximum age must be more than 18Yrs. "}}) {
        SCOPED_TRACE(c.box);
        answers.clear();
        answers.ok();
        form->setParamValue(c.box, std::string("10"));
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(form->values().text(c.box), "18");
        answers.clear();
    }
    // 18 to 18 once both were set back.
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-11", "N-12"}));
}

// Typed and left with Tab as the user does: a From above the Upto is told
// as the box is left, whichever box made it so, and the list stays empty
// until the range is put right.
TEST_F(MinorToMajorFormTest, ARangeUpsideDownIsToldAsTheAgeBoxIsLeft)
{
    form->activateWindow();
    // Tab moves the focus, and so leaves the box, only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* from = qobject_cast<QLineEdit*>(form->control(mf::AgeFrom));
    auto* upto = qobject_cast<QLineEdit*>(form->control(mf::AgeUpto));
    ASSERT_TRUE(from && upto);
    const auto typeAndLeave = [](QLineEdit* box, const char* text) {
        kd::test::typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    typeAndLeave(from, "30");
    EXPECT_EQ(answers.count(), 0u) << "30 to 99 is a range";
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-21", "N-22", "N-99", "N-23"}));
    // Queued ahead because the message comes up while the Tab key is still being handled.
    answers.ok();
    typeAndLeave(upto, "25");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Age Range.");
    EXPECT_TRUE(accounts().empty());
    // Made so from the other box too.
    answers.clear();
    typeAndLeave(upto, "60");
    EXPECT_EQ(answers.count(), 0u);
    // 30 to 60 takes in Asha's 35, which brings back her four certificates.
    EXPECT_EQ(accounts().size(), 4u);
    answers.ok();
    typeAndLeave(from, "61");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Age Range.");
    EXPECT_TRUE(accounts().empty());
    // An Upto below 18 is set back to 18 and, under a From of 61, told as a range upside down.
    answers.clear();
    // Two answers, since one Tab raises two messages: first the age below 18, then the range of 61
    // to 18 that the reset leaves.
    answers.ok().ok();
    typeAndLeave(upto, "10");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text, "Maximum age must be more than 18Yrs. ");
    EXPECT_EQ(answers.messages()[1].text, "Invalid Age Range.");
    EXPECT_EQ(upto->text().toStdString(), "18");
    // Put right, the list is back without a word.
    answers.clear();
    typeAndLeave(from, "18");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-11", "N-12"}));
}

TEST_F(MinorToMajorFormTest, OkRefusesWhatCannotBeListedAndPrintsNothing)
{
    struct Case {
        const char *from, *upto, *message;
    };
    for (const Case& c : {Case{"40", "30", "Invalid Age Range."},
                          Case{"abc", "30", "Enter the \"From\" age in whole years."},
                          Case{"18", "", "Enter the \"Upto\" age in whole years."}}) {
        SCOPED_TRACE(c.message);
        form->setParamValue(mf::AgeFrom, std::string(c.from));
        form->setParamValue(mf::AgeUpto, std::string(c.upto));
        EXPECT_TRUE(accounts().empty());
        // Drops anything told while the boxes were being set, so that the count below is of Ok's
        // message alone.
        answers.clear();
        answers.ok();
        form->cmdOk_Click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        answers.clear();
        // The engine is shared by the three cases, so this also shows that no earlier one printed.
        EXPECT_TRUE(engine->printed.empty());
    }
}

TEST_F(MinorToMajorFormTest, EachOkPrintsTheListOfTheValuesShown)
{
    form->setParamValue(mf::AgeUpto, std::string("18"));
    for (int i = 0; i < 2; ++i) {
        form->cmdOk_Click();
        // The form stays usable after Ok, and each click adds exactly one report.
        ASSERT_EQ(engine->printed.size(), static_cast<std::size_t>(i + 1));
        const auto* r = dynamic_cast<const clsPrMinorToMajor*>(engine->printed.back().get());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(engine->ids.back().nRptID, kRptMinorToMajor);
        // Scheme 2 is the NSC the form opened with.
        EXPECT_EQ(r->bytSchmNo, 2);
        EXPECT_EQ(r->dOnDate, mtmDmy("31/12/2025"));
        EXPECT_EQ(r->nAgeFrom, 18);
        EXPECT_EQ(r->nAgeUpto, 18);
        EXPECT_EQ(r->dYearEnd, mtmDmy("31/03/2026"));
        EXPECT_TRUE(engine->params.back().bPrintToScreen);
    }
    // The class reads its rows itself at each run.
    auto r = std::const_pointer_cast<quillon::clsRptIPrint>(engine->printed.back());
    ASSERT_TRUE(r->Load());
    r->Unload(false);
    // A second Load after Unload shows that one report object can be run again.
    ASSERT_TRUE(r->Load());
    r->Unload(false);
}

TEST_F(MinorToMajorFormTest, ViewOnlyHasNoWayToPrint)
{
    // Closes the fixture's own form, so that the one opened next stands alone.
    form.reset();
    QPointer<ui::frmRptParams> viewed = openMinorToMajorForm(1);
    ASSERT_FALSE(viewed.isNull());
    EXPECT_FALSE(viewed->cmdOk->isVisible());
    EXPECT_FALSE(viewed->cmdDefine->isVisible());
    EXPECT_FALSE(viewed->cmdPrintSetup->isVisible());
    EXPECT_TRUE(viewed->cmdCancel->isVisible());
    // QPointer watches the form without owning it, so the test deletes it by hand.
    delete viewed.data();
    QPointer<ui::frmRptParams> printing = openMinorToMajorForm(0);
    ASSERT_FALSE(printing.isNull());
    EXPECT_TRUE(printing->cmdOk->isVisible());
    EXPECT_TRUE(printing->cmdDefine->isVisible());
    delete printing.data();
}

// Opened from the menu in a larger font than the design's: every heading and
// every value, a large amount too, shows whole and the list needs no
// sideways scrolling.
TEST_F(MinorToMajorFormTest, EveryColumnShowsItsHeadingAndItsValuesWhole)
{
    // Shown with Indian grouping, the last three digits and then pairs: 9999999 becomes
    // 99,99,999.00.
    certificate(111, 1, 13, 2, 5, "N-25", "10/01/2003", "9999999");
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * 1.5);
    // Set before the window and form are created, so that they are laid out in the larger font.
    QApplication::setFont(larger);
    ui::keepAllHeadingsWhole();
    QMainWindow main;
    main.setCentralWidget(new QMdiArea);
    main.resize(1280, 900);
    main.show();
    QPointer<ui::frmRptParams> f = openMinorToMajorForm(1);
    // Several rounds, as handling one layout or resize event can post further ones.
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    auto* g = qobject_cast<QTableWidget*>(f->control(mf::Grid));
    ASSERT_TRUE(g);
    const QFontMetrics fm(g->font());
    const QHeaderView* h = g->horizontalHeader();
    bool sawLarge = false;
    // Starts at 1 to pass over the tick column.
    for (int c = 1; c < g->columnCount(); ++c) {
        const QString heading = g->horizontalHeaderItem(c)->text();
        // Headings are measured in the header's font and values in the grid's, each with 6 pixels
        // to spare.
        EXPECT_GE(h->sectionSize(c), QFontMetrics(h->font()).horizontalAdvance(heading) + 6) << heading.toStdString();
        for (int r = 0; r < g->rowCount(); ++r) {
            const QString text = g->item(r, c)->text();
            sawLarge = sawLarge || text == "99,99,999.00";
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(text) + 6) << text.toStdString();
        }
    }
    // Without this the test could pass with the large amount never listed, and so never measured.
    EXPECT_TRUE(sawLarge);
    EXPECT_GE(g->viewport()->width(), h->length());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    delete f.data();
    // The font belongs to the whole application and would otherwise carry over into later tests.
    QApplication::setFont(before);
}

}  // namespace
}  // namespace kd::crossscheme::testing
