// The PPF default view and the default details dialog driven headless: the
// years offered, what each choice lists or prints, and the view's files.

#include "ppf_default_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/default_view.h>
#include <ppf/rpt_default.h>
#include <ppf/services.h>

#include <shell/forms.h>

#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

// Drives the PPF default view and its dialog through their real widgets and compares what they
// show or hand on with the fixture's ledger. The view tests open a live window, change its filters
// as a user would and read the grid back as joined text, so window activation and focus changes
// matter. The dialog tests click options, year steps and OK, while a recording engine keeps the
// report ids, parameters and report objects. Both fixtures drop their window before the base
// fixture tears down. Two tests also touch process-wide state, the clock and the form registry.
class PPFDefaultViewTest : public PPFDefaultReportTest {
protected:
    void SetUp() override
    {
        PPFDefaultReportTest::SetUp();
        gbGroupMode = true;
    }
    void TearDown() override
    {
        // The view goes first, while what the base fixture set up still stands; its destructor
        // also has a work file to remove.
        view.reset();
        PPFDefaultReportTest::TearDown();
    }
    // The window must be active, because the tests move keyboard focus and rely on the view
    // noticing it. A failed ASSERT here ends only this helper, not the calling test.
    void open()
    {
        view = std::make_unique<frmPPFVDefault>();
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // Gives null when filter i is not a plain combo box. Filters 0 and 1 are the from and upto
    // years; filter 2 is the individual and is reached through filterCombo.
    QComboBox* yearList(int i) const { return qobject_cast<QComboBox*>(view->filterControl(i)); }
    std::vector<std::string> labels(int i) const
    {
        std::vector<std::string> out;
        for (int k = 0; k < yearList(i)->count(); ++k) out.push_back(yearList(i)->itemText(k).toStdString());
        return out;
    }
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand to make a set index count as a pick.
    void chooseYear(int i, const std::string& label)
    {
        const int at = yearList(i)->findText(QString::fromStdString(label));
        // findText gives -1 for a label that is not listed; stopping here keeps that from being
        // set as "no selection".
        ASSERT_GE(at, 0) << label;
        yearList(i)->setCurrentIndex(at);
        emit yearList(i)->activated(at);
    }
    // Each grid row, its cells joined by "|".
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        auto* g = view->grid();
        // Fetch everything before rowCount is read, so that the loop covers the whole result and
        // not just the rows loaded so far.
        view->model()->fetchAll();
        for (int r = 0; r < g->rowCount(); ++r) {
            std::string line;
            // Five columns: holder, account number, a reference that may be empty, a date and the
            // year in default. An empty cell still gets its separator, as in "1010||01/04/2020".
            for (int c = 0; c < 5; ++c) line += (c ? "|" : "") + g->item(r, c)->text().toStdString();
            out.push_back(line);
        }
        return out;
    }
    // Tab moves the focus on, so the control sees a real focus loss; the view reads again on that
    // event for the individual combo.
    static void leave(QWidget* from) { QTest::keyClick(from, Qt::Key_Tab); }

    std::unique_ptr<frmPPFVDefault> view;
};

// Oldest first, as both year lists must show them; the comparison is on order as well as content.
const std::vector<std::string> kLedgerYears = {"2020 - 2021", "2021 - 2022", "2022 - 2023", "2023 - 2024",
                                               "2024 - 2025"};

// Both lists stand on the last ledger year, so from and upto name the same year and the grid holds
// that year's one default.
TEST_F(PPFDefaultViewTest, OpensOnTheLedgersLastYear)
{
    open();
    EXPECT_EQ(view->windowTitle().toStdString(), "PPF Default Detail");
    EXPECT_EQ(labels(0), kLedgerYears);
    EXPECT_EQ(labels(1), kLedgerYears);
    EXPECT_EQ(yearList(0)->currentText().toStdString(), "2024 - 2025");
    EXPECT_EQ(yearList(1)->currentText().toStdString(), "2024 - 2025");
    EXPECT_EQ(view->model()->headerData(4, Qt::Horizontal).toString().toStdString(), "Default Fin. Year");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Anil Kapoor|1015|F-15|01/04/2021|2024 - 2025"}));
}

TEST_F(PPFDefaultViewTest, PastTheLedgerStartsOnTodaysYearThenListsTheChosenYears)
{
    // The changed clock must be in place before open(), since the starting year is taken from it,
    // and it lasts until the test ends. 10 June 2025 falls in the year April 2025 to March 2026,
    // one past the last ledger year.
    const dao::ClockScope later{dao::Date::fromYmdHms(2025, 6, 10, 9, 0, 0)};
    open();
    EXPECT_EQ(labels(0), kLedgerYears);
    for (int i : {0, 1}) {
        // "2025 - 2026" is not among the listed years, so nothing can be selected; the label shows
        // as placeholder text and the grid stays empty.
        EXPECT_EQ(yearList(i)->currentIndex(), -1);
        EXPECT_EQ(yearList(i)->placeholderText().toStdString(), "2025 - 2026");
    }
    EXPECT_TRUE(rows().empty());

    chooseYear(0, "2021 - 2022");
    chooseYear(1, "2023 - 2024");
    // Rows run by name, then account, then year, with one row for each year in default: 1010
    // appears for 2021 - 2022 and again for 2022 - 2023. The range includes both end years.
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "Anil Kapoor|1010||01/04/2020|2021 - 2022",
                          "Anil Kapoor|1010||01/04/2020|2022 - 2023",
                          "Anil Kapoor|1011||10/07/2023|2023 - 2024",
                          "Anil Kapoor|1015|F-15|01/04/2021|2022 - 2023",
                          "Anil Kapoor|1015|F-15|01/04/2021|2023 - 2024",
                          "Meera Das|1016|F-16|01/04/2022|2023 - 2024",
                      }));

    // One individual: only theirs, the namesake apart.
    view->filterCombo(2)->setFocus();
    // Setting the value alone is not the trigger here; the combo has the focus, and leaving it
    // applies the filter. Holder 3 shares the name Anil Kapoor with the holder of 1010 and 1011,
    // so the filter has to go by code, not by name.
    view->filterCombo(2)->setValue(dao::Variant(3));
    leave(view->filterCombo(2));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Anil Kapoor|1015|F-15|01/04/2021|2022 - 2023",
                                                "Anil Kapoor|1015|F-15|01/04/2021|2023 - 2024"}));
}

TEST_F(PPFDefaultViewTest, EachReadingHasAFileOfItsOwnAndLeavesNoneBehind)
{
    open();
    // Taken as a copy, because the view names another file after its next reading and the old path
    // is still needed to look for the old file.
    const std::string first = view->workFile();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(std::filesystem::exists(first));

    // Keys never move a year list; leaving one reads nothing again; leaving the combo always does.
    yearList(0)->setFocus();
    // On an ordinary combo box Up steps back, Home goes to the first entry and a typed digit
    // searches the labels, so each of these keys could have moved the selection off the last year.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Home, Qt::Key_2}) QTest::keyClick(yearList(0), key);
    EXPECT_EQ(yearList(0)->currentText().toStdString(), "2024 - 2025");
    leave(yearList(0));
    EXPECT_EQ(view->workFile(), first);
    view->filterCombo(2)->setFocus();
    leave(view->filterCombo(2));
    const std::string second = view->workFile();
    // A new reading takes a new file and removes the one before it, so at most one of the two
    // exists; the grid still shows the one row of the unchanged years.
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(rows().size(), 1u);

    // Destroying the view removes its last file too.
    view.reset();
    EXPECT_FALSE(std::filesystem::exists(second));
}

TEST_F(PPFDefaultViewTest, TheMenusNamesOpenTheViewAndTheDialog)
{
    registerForms();
    // Both forms carry the same window title, so the object name is what tells the view from the
    // dialog.
    for (const char* name : {"frmPPFVDefault", "frmPrPPFDflt"}) {
        ASSERT_TRUE(shell::openForm(name)) << name;
        QApplication::processEvents();
        // A QPointer turns null if the widget is destroyed, so the check below cannot pass on a
        // dangling pointer.
        QPointer<QWidget> opened;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name) opened = w;
        ASSERT_FALSE(opened.isNull()) << name;
        EXPECT_EQ(opened->windowTitle().toStdString(), "PPF Default Detail") << name;
        // Deleted before the next name is opened, so no window is left for later tests.
        delete opened.data();
    }
    // The registry outlives the test, so the names registered above are taken out again.
    for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
}

class PPFDefaultFormTest : public PPFDefaultReportTest {
protected:
    void TearDown() override
    {
        form.reset();
        PPFDefaultReportTest::TearDown();
    }
    // The dialog gets the recording engine in place of a printing one; what OK starts can then be
    // read from its printed, ids and params lists.
    void open() {
        form = kd::schemes::rd::testing::openShownRptForm(ppfDefaultFormDesc(), startPPFDefault, engine);
    }
    widgets::QDBCombo* combo(const char* name) const {
        return kd::schemes::rd::testing::formCombo(*form, name);
    }
    // The cast is unchecked: name must be one of the year boxes, which are line edits.
    std::string box(const char* name) const
    {
        return static_cast<QLineEdit*>(form->control(name))->text().toStdString();
    }
    void step(const char* name, bool next) { form->stepButton(name, next)->click(); }
    void choose(const char* option) { form->option("optChoice", option)->click(); }
    void pick(const char* name, int code)
    {
        combo(name)->setValue(dao::Variant(code));
    }
    // Throws when there was no such print, and gives null when the report is of another class.
    std::shared_ptr<clsPrPPFDefault> printed(std::size_t i) const
    {
        return std::dynamic_pointer_cast<clsPrPPFDefault>(engine->printed.at(i));
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFDefaultFormTest, OpensOnIndividualLettersOverEveryLedgerYear)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "PPF Default Detail");
    EXPECT_TRUE(form->option("optChoice", "Individual Wise Intimation Letter")->isChecked());
    EXPECT_TRUE(combo("qdbSubscriber")->isVisibleTo(form.get()));
    EXPECT_FALSE(combo("qdbFamily")->isVisibleTo(form.get()));
    EXPECT_EQ(box("txtFinYr0"), "2020 - 2021");
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
    // The family combo never offers the New Group.
    for (const auto& r : combo("qdbFamily")->rows()) EXPECT_GT(r.code.toLong(), 1) << r.name.toStdString();
    EXPECT_FALSE(combo("qdbFamily")->rows().empty());
}

TEST_F(PPFDefaultFormTest, OkShowsThePreviewAndNoPrintSetupIsOffered)
{
    open();
    EXPECT_FALSE(form->cmdPrintSetup->isVisibleTo(form.get()));
    EXPECT_TRUE(form->cmdDefine->isVisibleTo(form.get()));
    // OK is pressed once per option, so two recorded parameter sets are expected, both for the
    // screen, and no page setup may have been asked for.
    for (const char* option : {"Individual Wise Intimation Letter", "Default Detail List"}) {
        choose(option);
        form->cmdOk->click();
    }
    ASSERT_EQ(engine->params.size(), 2u);
    for (const auto& p : engine->params) EXPECT_TRUE(p.bPrintToScreen);
    EXPECT_EQ(engine->pageAsked, 0);
}

TEST_F(PPFDefaultFormTest, AnAgencyYearPastTheLedgerIsTheUpperBound)
{
    // Set before open(), which fixes the range. The ledger ends with 2024 - 2025, but the agency's
    // year ends on 31/03/2027, so the upper bound is 2026 - 2027 and a step forward changes
    // nothing.
    gdFinYearC = rptDmy("31/03/2027");
    open();
    EXPECT_EQ(box("txtFinYr1"), "2026 - 2027");
    step("txtFinYr1", true);
    EXPECT_EQ(box("txtFinYr1"), "2026 - 2027");
}

TEST_F(PPFDefaultFormTest, StepsStayInsideTheRangeAndOkPassesTheYears)
{
    open();
    step("txtFinYr0", false);  // at the lower bound
    step("txtFinYr1", true);   // at the upper bound
    EXPECT_EQ(box("txtFinYr0"), "2020 - 2021");
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
    // From moves up once to 2021 - 2022. Upto goes back, forward and back again, ending at 2023 -
    // 2024, which shows that a step can be undone.
    step("txtFinYr0", true);
    step("txtFinYr1", false);
    step("txtFinYr1", true);
    step("txtFinYr1", false);
    EXPECT_EQ(box("txtFinYr0"), "2021 - 2022");
    EXPECT_EQ(box("txtFinYr1"), "2023 - 2024");
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.at(0).nRptID, 1212);
    EXPECT_EQ(printed(0)->output(), PPFDefaultOutput::IndividualLetters);
    // The range is passed as days: the first day of the from year and the last day of the upto
    // year.
    EXPECT_EQ(printed(0)->dFromYear, rptDmy("01/04/2021"));
    EXPECT_EQ(printed(0)->dUptoYear, rptDmy("31/03/2024"));
    // -1 stands for no choice, so neither an individual nor a family narrows the letters.
    EXPECT_EQ(printed(0)->nIndvSno, -1);
    EXPECT_EQ(printed(0)->nFmlySno, -1);
    // The chosen years print the defaults of 2021 - 2022 to 2023 - 2024: letters to holders 2, 3, 4 and,
    // outside a group, 5; Ravi Sen's one year in default, 2020 - 2021, was stepped out.
    const auto pages = kd::reporttest::printPages(layouts_, printed(0));
    EXPECT_EQ(pages.size(), 4u);
    for (const auto& page : pages)
        EXPECT_EQ(std::count(page.begin(), page.end(), std::string("1200,440 Ravi Sen")), 0);
    EXPECT_TRUE(form->isVisible());  // stays for further runs
}

TEST_F(PPFDefaultFormTest, TheChosenHolderBoundsTheYearsAndOnlyTheShownComboFilters)
{
    open();
    pick("qdbSubscriber", 3);  // the namesake: 1012 from 2024 - 2025, 1015 from 2021 - 2022
    EXPECT_EQ(box("txtFinYr0"), "2021 - 2022");
    EXPECT_EQ(box("txtFinYr1"), "2024 - 2025");
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(printed(0)->nIndvSno, 3);

    // The list: the subscriber chosen before is hidden and filters nothing.
    choose("Default Detail List");
    // Switching to the list also drops the holder's bounds: from returns to 2020 - 2021, the start
    // of the whole ledger.
    EXPECT_EQ(box("txtFinYr0"), "2020 - 2021");
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids.at(1).nRptID, 1211);
    EXPECT_EQ(printed(1)->output(), PPFDefaultOutput::List);
    EXPECT_EQ(printed(1)->nIndvSno, -1);

    choose("Family Wise Intimation Letter");
    pick("qdbFamily", 3);
    EXPECT_EQ(box("txtFinYr0"), "2021 - 2022");
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 3u);
    // Both kinds of letter share report id 1212, while the list is 1211; only output() tells
    // family letters from individual ones.
    EXPECT_EQ(engine->ids.at(2).nRptID, 1212);
    EXPECT_EQ(printed(2)->output(), PPFDefaultOutput::FamilyLetters);
    EXPECT_EQ(printed(2)->nFmlySno, 3);
    EXPECT_EQ(printed(2)->nIndvSno, -1);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
