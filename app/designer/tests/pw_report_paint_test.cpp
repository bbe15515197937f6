// The report painter driven headless: opened from the report header's
// "Full Report" as the program opens it, its bands in print order, the
// current band, Draft Type, Save and the question on closing, view mode,
// and a definition edited, saved, stored by the header's OK and printed.
#include <designer/chart_item.h>
#include <designer/designer.h>
#include <designer/report_header.h>
#include <designer/report_paint.h>

#include "painter_fixture.h"
#include "print_fixture.h"

#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <reporttest/golden_pages.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using kd::designer::DesignerOutcome;
using kd::designer::designerWindows;
using kd::designer::frmRptPaintReport;
using kd::designer::frmRptReport;

namespace {

// Drives the painter window with real clicks and keys over two small definitions, 750 with eight
// bands and 751 with a paper and a footer section it cannot resolve. Most tests take a definition,
// open a painter on it with load() and act on the window or on f->layout(), the painter's working
// copy. A change reaches the caller's definition through Save or a Yes on closing, followed by the
// copy back. Message boxes are answered from the answers script, which also records what was
// asked. Modal dialogs need their WhenModal handler in place before the call that opens them,
// because that call returns only once the dialog is closed.
const char* kRpDefinitions = R"(
@identity Rpt_ID=750 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Branch List
Rpt_Short = BRL
Printer_Code = 1
PaperSize_Code = 9
Rpt_Header = 1
Page_Header = 2
Rpt_Details = 3
Page_Footer = 4

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | Branch   | 5          | 6
2        | 20     | Scheme   | 7          | 8

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Title    | 600     | -1                | False
2      | Head     | 480     | -1                | False
3      | Lines    | 720     | -1                | False
4      | Foot     | 300     | -1                | False
5      | BrHead   | 300     | -1                | False
6      | BrFoot   | 300     | -1                | False
7      | ScHead   | 300     | -1                | False
8      | ScFoot   | 300     | -1                | False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text    | Font_Name | Font_Size | Fore_Color | Fld_Printable
1      | 1        | -1     | Title    | rptTEXT  | 300      | 60       | 2000     | 240      | Branch List | Arial     | 10        | 0          | True
3      | 1        | -1     | ACNO     | rptFIELD | 1440     | 250      | 1440     | 240      | ACNO        | Arial     | 10        | 0          | True
3      | 2        | -1     | NAME     | rptFIELD | 3000     | 250      | 1440     | 240      | NAME        | Arial     | 10        | 0          | True
3      | 3        | -1     |          | rptLINE  | 0        | 700      | 9000     | 0        | Rule        | Arial     | 1         | 0          | True
5      | 1        | -1     | BRANCH   | rptFIELD | 300      | 0        | 1440     | 240      | BRANCH      | Arial     | 10        | 0          | True

@identity Rpt_ID=751 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Odd Paper
Rpt_Short = ODD
Printer_Code = 1
PaperSize_Code = 999
Rpt_Details = 1
Page_Footer = 9

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Lines    | 600     | -1                | False
)";

using kd::designer_test::fixedTextWidth;
using kd::designer_test::WhenModal;

// The base fixture builds its data from definitions(). The tests here take main, definition(),
// header() and the answers script from it, and the structs derived further down add ready-made
// starting states.
struct PwReportPaintTest : kd::designer_test::DesignerFixture {
    std::string definitions() const override { return kRpDefinitions; }

    // Opens the painter from the header's "Full Report" and acts while it is up.
    bool paint(frmRptReport& h, std::function<void(frmRptPaintReport&)> act)
    {
        // The handler has to exist before the click, since the click runs the painter modally. The
        // act must close the painter itself, or the click does not come back; seen then tells
        // whether the window came up at all.
        WhenModal<frmRptPaintReport> w(std::move(act));
        h.cmdCompleteReport_Click();
        return w.seen;
    }
    // A painter on a definition, shown but not modal, in modify mode.
    std::unique_ptr<frmRptPaintReport> load(const quillon::clsRptReport& r, std::uint8_t mode = 2,
                                            bool draft = false)
    {
        auto f = std::make_unique<frmRptPaintReport>();
        // A fixed text measure is set before Load so that sizes do not depend on the fonts
        // installed on the machine.
        f->setTextMeasure(fixedTextWidth);
        // EXPECT is used because the ASSERT macros need a function that returns void, and this one
        // returns the painter.
        EXPECT_TRUE(f->Load(main, mode, r, r.nRptID, 0, 1, nullptr, "Branch List", false, draft));
        f->resize(1200, 800);
        f->show();
        // In view mode the button is disabled, so modify mode is switched on for the other modes
        // alone.
        if (mode != frmRptPaintReport::ViewOnly) f->tbrLetMeModify->setChecked(true);
        return f;
    }
    static std::vector<std::string> captions(const frmRptPaintReport& f)
    {
        std::vector<std::string> out;
        for (QPushButton* b : f.cmdSection) out.push_back(b->text().toStdString());
        return out;
    }
    // The band of the details (section 3).
    static int details(const frmRptPaintReport& f) { return f.layout().bandOf(3); }
};

TEST_F(PwReportPaintTest, OpensFromFullReportWithEveryBandInPrintOrder)
{
    auto h = header(750);
    // An ASSERT inside the lambda leaves just the lambda, not the test. The flag is set on its
    // last lines, so it shows that the checks ran to the end.
    bool checked = false;
    EXPECT_TRUE(paint(*h, [&](frmRptPaintReport& f) {
        EXPECT_EQ(f.windowTitle(), "Report [Branch List][750,0,1]");
        EXPECT_EQ(captions(f), (std::vector<std::string>{"Report Header [1]", "Page Header [2]", "Before Group 1 [5]",
                                                         "Before Group 2 [7]", "Report Details [3]",
                                                         "After Group 2 [8]", "After Group 1 [6]",
                                                         "Page Footer [4]"}));
        // A4 portrait, each canvas its section's length (15 twips a pixel)
        ASSERT_EQ(f.picSection.size(), 8u);
        // A4 is 210 mm wide, about 11906 twips, which at 15 twips a pixel gives 794. The details
        // are 720 twips long, so 48 pixels high.
        EXPECT_EQ(f.picSection[4]->width(), 794);
        EXPECT_EQ(f.picSection[4]->height(), 48);
        EXPECT_EQ(f.layout().current(), 0);
        EXPECT_FALSE(f.chkDraftType->isChecked());
        EXPECT_EQ(f.tbrSave->toolTip(), "Save (Ctrl + S)");
        EXPECT_EQ(f.tbrSectionProperty->toolTip(), "Show Section Properties (Ctrl + N)");
        EXPECT_EQ(f.tbrSubreport->toolTip(), "Show SubReport");
        EXPECT_FALSE(f.tbrSubreport->isEnabled());
        // the report header's field list: seven groups and its text
        ASSERT_NE(f.Node("1T"), nullptr);
        EXPECT_EQ(f.Node("1T")->text(0), "Branch List");
        EXPECT_EQ(f.Node("1T")->parent(), f.Node("ndText"));
        EXPECT_EQ(f.trvField->topLevelItemCount(), 7);
        checked = true;
        f.close();
    }));
    EXPECT_TRUE(checked);
    EXPECT_EQ(answers.count(), 0u);  // nothing changed: nothing asked
    EXPECT_TRUE(h->isEnabled());
    EXPECT_FALSE(h->Unsaved());
}

TEST_F(PwReportPaintTest, ASectionButtonOrAPressMakesItsBandCurrent)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    f->cmdSection[d]->click();
    EXPECT_EQ(f->layout().current(), d);
    // Node keys hold the item serial without the section, so they refer to the current band. The
    // details have a third item, the report header has one, and the presence of 3T therefore tells
    // which band the list shows.
    EXPECT_NE(f->Node("3T"), nullptr);
    EXPECT_EQ(f->Node("3T")->parent(), f->Node("ndLines"));
    // Ctrl+A takes the current band's items only
    QTest::keyClick(f.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->layout().band(d).model->selection().size(), 3u);
    EXPECT_TRUE(f->layout().band(0).model->selection().empty());
    // a press on the report header's canvas: that band is current, the other's selection gone
    QTest::mousePress(f->picSection[0]->viewport(), Qt::LeftButton, {}, f->canvasPoint(0, {3000, 500}));
    QTest::mouseRelease(f->picSection[0]->viewport(), Qt::LeftButton, {}, f->canvasPoint(0, {3000, 500}));
    // The point 3000, 500 lies outside the title, which covers 300 to 2300 by 60 to 300. A press
    // on bare canvas is enough to change the band.
    EXPECT_EQ(f->layout().current(), 0);
    EXPECT_TRUE(f->layout().band(d).model->selection().empty());
    EXPECT_NE(f->Node("1T"), nullptr);
    EXPECT_EQ(f->Node("3T"), nullptr);
    // a press on a field label of the details picks it and shows where it is
    QTest::mousePress(f->picSection[d]->viewport(), Qt::LeftButton, {}, f->canvasPoint(d, {1500, 300}));
    QTest::mouseRelease(f->picSection[d]->viewport(), Qt::LeftButton, {}, f->canvasPoint(d, {1500, 300}));
    EXPECT_EQ(f->layout().current(), d);
    // The press at 1500, 300 falls inside ACNO, which covers 1440 to 2880 by 250 to 490.
    EXPECT_EQ(f->layout().band(d).model->selection(), (std::vector<kd::designer::PainterKey>{{3, 1}}));
    // The readout is in inches of 1440 twips: 250 / 1440 is 0.1736, and the lower edge 490 / 1440
    // is 0.3403.
    EXPECT_EQ(f->sbrPosition->text().toStdString(), "X1 = 1.0000 :Y1 = 0.1736 :X2 = 2.0000 :Y2 = 0.3403");
}

TEST_F(PwReportPaintTest, CtrlArrowsMoveInDraftRowsOnlyDownAndUp)
{
    quillon::clsRptReport* r = definition(750);
    // Draft Type changes the step for down and up: 250 goes to row 240 and then to 480 or 0. Left
    // and right stay at 30 twips and leave the top at 250, off the rows. Without Draft Type down
    // is 250 + 30 = 280.
    struct Case {
        bool draft;
        Qt::Key key;
        float x, y;
    } cases[] = {{true, Qt::Key_Down, 1440, 480},
                 {false, Qt::Key_Down, 1440, 280},
                 {true, Qt::Key_Up, 1440, 0},
                 {true, Qt::Key_Left, 1410, 250},
                 {true, Qt::Key_Right, 1470, 250}};
    for (const Case& c : cases) {
        auto f = load(*r, 2, c.draft);
        EXPECT_EQ(f->chkDraftType->isChecked(), c.draft);
        f->activateWindow();
        // QApplication::focusWidget() has a value only while a window of the program is active, so
        // the test waits for that before it looks at the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        const int d = details(*f);
        // a click on the bare canvas leaves the focus there; the label, off
        // the grid at 250, is picked without the snap a click on it makes
        QTest::mouseClick(f->picSection[d]->viewport(), Qt::LeftButton, {}, f->canvasPoint(d, {6000, 600}));
        f->layout().band(d).model->SelectItem({3, 1}, false);
        ASSERT_EQ(QApplication::focusWidget(), f->picSection[d]);
        // The key goes to the widget that holds the focus, as a typed key would, and not straight
        // to the painter.
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::ControlModifier);
        const quillon::clsRptField& moved = *f->layout().band(d).model->item({3, 1});
        EXPECT_EQ(moved.iFldXPos, c.x) << c.key << c.draft;
        EXPECT_EQ(moved.iFldYPos, c.y) << c.key << c.draft;
        EXPECT_TRUE(f->Changed());
        f->close();  // answered Cancel by the script's default: asked, and stays
        EXPECT_EQ(answers.last().text, "Do you want to save changes?");
        // The change is still there after the Cancel, so a No is queued to let the second close go
        // through.
        answers.no();
        f->close();
    }
}

TEST_F(PwReportPaintTest, TheSaveQuestionDecidesWhatGoesBack)
{
    quillon::clsRptReport* r = definition(750);
    // Cancel keeps the window open with action 0, No closes with 2 and Yes with 1. Yes has to come
    // last: its copy back writes 280 into the shared definition, and a case after it would no
    // longer start at 250.
    struct Case {
        int answer;
        bool closed;
        int result;
        float callerTop;
    } cases[] = {{kd::widgets::msgbox::Cancel, false, 0, 250},
                 {kd::widgets::msgbox::No, true, 2, 250},
                 {kd::widgets::msgbox::Yes, true, 1, 280}};
    for (const Case& c : cases) {
        answers.clear();
        auto f = load(*r);
        const int d = details(*f);
        f->cmdSection[d]->click();
        f->layout().band(d).model->SelectItem({3, 1}, false);
        QTest::keyClick(f.get(), Qt::Key_Down, Qt::ControlModifier);
        // The answer has to be queued before close(), which asks the question and takes the answer
        // within the same call.
        answers.answer(c.answer);
        f->close();
        ASSERT_EQ(answers.count(), 1u) << c.answer;
        EXPECT_EQ(answers.last().title, "Reports");
        EXPECT_EQ(answers.last().style, kd::widgets::msgbox::YesNoCancel | kd::widgets::msgbox::Question);
        EXPECT_EQ(f->isVisible(), !c.closed) << c.answer;
        EXPECT_EQ(f->Outcome().nAction, c.result) << c.answer;
        // CopyBack is called whatever the answer was. It is CopyBack that holds back the change
        // after Cancel and No, so a caller need not look at the outcome first.
        f->CopyBack(*r);
        EXPECT_EQ(r->SectionById(3)->colRptFields().Find(1)->iFldYPos, c.callerTop) << c.answer;
        // After Cancel the window is still up and still changed; it is closed with No so that the
        // next case starts without it.
        if (!c.closed) {
            answers.no();
            f->close();
        }
    }
}

TEST_F(PwReportPaintTest, SavedThenClosedAsksNothingAndReportsTheChange)
{
    auto h = header(750);
    DesignerOutcome o;
    {
        WhenModal<frmRptPaintReport> w([](frmRptPaintReport& f) {
            // This painter is not opened by load(), so modify mode has to be switched on here
            // before the key can move or save anything.
            f.tbrLetMeModify->trigger();
            const int d = f.layout().bandOf(3);
            f.cmdSection[d]->click();
            f.layout().band(d).model->SelectItem({3, 2}, false);
            QTest::keyClick(&f, Qt::Key_Right, Qt::ControlModifier);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            // Save clears the changed state, which is why the close that follows asks nothing. The
            // outcome still has to report the change, as the checks after the block show.
            EXPECT_FALSE(f.Changed());
            EXPECT_EQ(f.layout().current(), d);  // Save keeps the band current
            f.close();
        });
        // The call returns after the painter has closed, and by then the header's report holds the
        // saved place: 3000 + 30 = 3030.
        o = designerWindows().reportPaint(2, *h->Report(), 750, 0, 1, nullptr, "Branch List", false, false,
                                          h.get());
        EXPECT_TRUE(w.seen);
    }
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(o.nAction, 1);
    EXPECT_TRUE(o.bModified);
    EXPECT_EQ(h->Report()->SectionById(3)->colRptFields().Find(2)->iFldXPos, 3030);
}

TEST_F(PwReportPaintTest, OutsideModifyModeSaveOnlySaysWhy)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    f->tbrLetMeModify->setChecked(false);
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);  // a key outside modify mode: nothing
    EXPECT_EQ(answers.count(), 0u);
    // The toolbar button explains the refusal, while the shortcut just before it stayed silent:
    // one message in total, not two.
    f->tbrSave->trigger();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar");
}

TEST_F(PwReportPaintTest, ToolbarButtonsShowPicturesAndWordsNeverProgramNames)
{
    auto f = load(*definition(750));
    // The helper returns a list of faults, so a failure prints what is wrong with the buttons, and
    // the bar's object name tells which toolbar it was.
    for (const QToolBar* bar : {f->tlbPainter, f->tlbFormat})
        EXPECT_EQ(kd::designer_test::toolbarFaceFaults(*bar), std::vector<std::string>{})
            << bar->objectName().toStdString();
    // the tips stay the ones the user knows, shortcut included
    EXPECT_EQ(f->tbrLetMeModify->toolTip(), "Click to Modify the Section (Ctrl + M)");
    EXPECT_EQ(f->tbrExportSection->toolTip(), "Export this section to other Reports(Ctrl + T)");
}

TEST_F(PwReportPaintTest, TheModifySectionButtonTheRefusalNamesLetsChartProceed)
{
    auto f = load(*definition(750));
    f->tbrLetMeModify->setChecked(false);
    // the button the message sends the user to, found by what it shows
    QToolButton* modify = nullptr;
    // The search goes by the words on the button and skips hidden ones, so it follows the same
    // path as a user who has read the message.
    for (QToolButton* b : f->tlbPainter->findChildren<QToolButton*>())
        if (b->isVisible() && b->text() == "Modify Section") modify = b;
    ASSERT_NE(modify, nullptr);
    // Finding a button with the right words is not enough: it must drive the very action that the
    // refusal depends on.
    EXPECT_EQ(modify->defaultAction(), f->tbrLetMeModify);

    f->tbrChart->trigger();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar");

    QTest::mouseClick(modify, Qt::LeftButton);
    EXPECT_TRUE(f->modifyOn());
    // the chart dialog lists the charts of the definitions file
    const std::string dofrelBefore = kd::gsDofrelFile;
    // The file name is a global, so the old value is put back right after the dialog has run;
    // otherwise later tests would read this test's database.
    kd::gsDofrelFile = dbPath;
    // The handler does nothing itself; the second argument has the helper close the dialog, so the
    // trigger below can return.
    WhenModal<kd::designer::frmRptChart> chart([](kd::designer::frmRptChart&) {}, true);
    f->tbrChart->trigger();
    kd::gsDofrelFile = dofrelBefore;
    EXPECT_TRUE(chart.seen);
    // The count is still the one from the first refusal, so the second attempt asked and refused
    // nothing. If it did, the text is printed.
    EXPECT_EQ(answers.count(), 1u) << answers.last().text;

    QTest::mouseClick(modify, Qt::LeftButton);
    EXPECT_FALSE(f->modifyOn());
}

TEST_F(PwReportPaintTest, ViewModeEditsNothingAndHandsNothingBack)
{
    quillon::clsRptReport* r = definition(750);
    // The caller's definition gets a value that appears nowhere else in the data, so the last
    // check can tell an untouched definition from one written back.
    r->SectionById(3)->colRptFields().Find(1)->iFldXPos = 333;
    auto f = load(*r, frmRptPaintReport::ViewOnly);
    EXPECT_FALSE(f->tbrLetMeModify->isEnabled());
    EXPECT_FALSE(f->tbrSave->isEnabled());
    QTest::keyClick(f.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(f->modifyOn());
    // whatever the model is made to hold, nothing goes back
    const int d = details(*f);
    f->layout().band(d).model->SelectItem({3, 1}, false);
    // The move goes straight to the model, past the disabled tools, so that there is a change
    // which the closing and the copy back have to ignore.
    f->layout().band(d).model->MoveSelection(30, 1);
    f->close();
    EXPECT_EQ(answers.count(), 0u);
    // View mode ends with the same action as a No on closing, but without the question.
    EXPECT_EQ(f->Outcome().nAction, 2);
    f->CopyBack(*r);
    EXPECT_EQ(r->SectionById(3)->colRptFields().Find(1)->iFldXPos, 333);
}

TEST_F(PwReportPaintTest, AnUnknownPaperAndAMissingSectionAreNamed)
{
    quillon::clsRptReport* r = definition(751);
    auto f = load(*r);
    // Both messages come from Load, the paper first. The count is asserted because the next lines
    // index the list.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text, "The paper size 999 is not known: the sections are shown 12.5 inches wide.");
    EXPECT_EQ(answers.messages()[1].text,
              "The Page Footer names section 9, which the definition does not have: it has no band.");
    EXPECT_EQ(captions(*f), (std::vector<std::string>{"Report Details [1]"}));
    // 12.5 inches are 18000 twips, and at 15 twips a pixel that makes 1200.
    EXPECT_EQ(f->picSection[0]->width(), 1200);
}

TEST_F(PwReportPaintTest, GoldenPagesPrintTheLayoutAsThePainterSavedIt)
{
    kd::reporttest::ReportLayouts layouts({kRpDefinitions});
    // The designer and the printing below must share one main: what the header's OK stores there
    // is what printPages reads.
    kd::designer::testing::useRptMain([&] { return layouts.main(); });
    {
        auto h = std::make_unique<frmRptReport>();
        // The last argument turns on the header's draft type, which the painter opened from it
        // takes over.
        ASSERT_TRUE(h->Load(layouts.main(), 750, 0, 1, nullptr, true));
        h->show();
        EXPECT_TRUE(paint(*h, [&](frmRptPaintReport& f) {
            EXPECT_TRUE(f.chkDraftType->isChecked());  // the header's draft type
            f.tbrLetMeModify->trigger();
            const int d = f.layout().bandOf(3);
            f.cmdSection[d]->click();
            f.layout().band(d).model->SelectItem({3, 2}, false);
            QTest::keyClick(&f, Qt::Key_Down, Qt::ControlModifier);  // 250 to 480
            QTest::keyClick(&f, Qt::Key_Right, Qt::ControlModifier);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            f.close();
        }));
        // Saving in the painter reaches the header's report and no further. The header therefore
        // counts as unsaved until its own OK stores the definition.
        EXPECT_TRUE(h->Unsaved());
        h->cmdOk_Click();
    }
    // the groups are written again whatever their flags
    auto report = std::make_shared<quillon_test::LoggingReport>();
    // The id has to be the one just stored, or another layout would be printed.
    report->oRptID()->nRptID = 750;
    report->oRptID()->nRptUserId = 1;
    // Maps each group id of the definition to the column whose value decides when that group
    // breaks.
    report->groupColumn = {{10, "BRANCH"}, {20, "SCHEME"}};
    auto row = [](const char* acno, const char* name, const char* branch) {
        return std::map<std::string, dao::Variant>{{"ACNO", dao::Variant(std::string(acno))},
                                                   {"NAME", dao::Variant(std::string(name))},
                                                   {"BRANCH", dao::Variant(std::string(branch))},
                                                   {"SCHEME", dao::Variant(std::string("RD"))}};
    };
    // The branch changes between the second and the third row while the scheme stays the same, so
    // the outer group has to break within the data and not just at its end.
    report->src->rows = {row("RD-0042", "Asha", "Main"), row("RD-0043", "Ravi", "Main"), row("RD-0050", "Uma", "East")};
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, report);
    kd::reporttest::expectGoldenPages(KD_DESIGNER_GOLDEN_DIR, "pw_report_painted", pages);
    // pages[0] is read below, so an empty print has to stop here. The line looked for there stands
    // at 600 for the report header, 480 for the page header and 300 for each of the two group
    // headers, 1680 in all, plus the new top of 480, which is 2160.
    ASSERT_FALSE(pages.empty());
    // both group levels still print: the groups were stored again
    for (const char* group : {"BeforeGroup 10", "BeforeGroup 20", "AfterGroup 20", "AfterGroup 10"})
        EXPECT_NE(std::find(report->log.begin(), report->log.end(), group), report->log.end()) << group;
    // the moved name: Draft Type took it from 250 down to the row at 480, then 30 across
    EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), "3030,2160 Asha"), pages[0].end());
}

}  // namespace

namespace {

TEST_F(PwReportPaintTest, TheSectionButtonsStayInViewAndTheWindowKeepsItsLeastSize)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    f->resize(400, 600);
    // The narrow window is there to make the scroll bar long enough; without this check
    // setValue(1000) could be cut to a smaller maximum and the offsets below would mean nothing.
    ASSERT_GT(f->hsbScroll->maximum(), 1000);
    f->hsbScroll->setValue(1000);
    // The container moves left by 1000 / 15, rounded to 67 pixels, and each button moves right
    // inside it by the same amount, so on the screen the buttons stand still.
    for (QPushButton* b : f->cmdSection) EXPECT_EQ(b->x(), 67) << b->text().toStdString();  // 1000 twips
    EXPECT_EQ(f->picCont->x(), -67);
    f->hsbScroll->setValue(0);
    for (QPushButton* b : f->cmdSection) EXPECT_EQ(b->x(), 0);
    // 2500 twips either way at least
    f->resize(100, 900);
    // 2500 twips are 166.7 pixels, rounded to 167. The width of 100 is raised to that, while the
    // height of 900 is above the least size and stays.
    EXPECT_EQ(f->width(), 167);
    EXPECT_EQ(f->height(), 900);
}

TEST_F(PwReportPaintTest, ALongerSectionPushesTheBandsBelowItDown)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    // Measured before the length changes: the container of the next band is where a push downwards
    // shows.
    const int below = f->cmdSection[d + 1]->parentWidget()->y();
    f->layout().band(d).model->setSectionLength(1200);  // 720 before
    // The length was set on the model, not through the window; the click on the band's button
    // comes before the sizes are read.
    f->cmdSection[d]->click();
    // 1200 twips are 80 pixels where 720 were 48, so whatever lies below moves down by 32.
    EXPECT_EQ(f->picSection[d]->height(), 80);
    EXPECT_EQ(f->cmdSection[d + 1]->parentWidget()->y(), below + 32);
    // Ruler names count from 1 and bands from 0, so the band after the details, index d + 1, has
    // the ruler numbered d + 2. Its top lies 19 pixels further down than its band's.
    const auto* ruler = f->findChild<QWidget*>("picVScaleArr" + QString::number(d + 2));
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->y(), below + 32 + 19);
}

}  // namespace

#include "item_compare.h"

#include <designer/line_item.h>
#include <designer/section_paint.h>

namespace {

TEST_F(PwReportPaintTest, F2AddsALineToTheCurrentBandAtThePointersPlace)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    f->cmdSection[d]->click();
    // Puts the ruler cursors at 600 across and 360 down; a line added by key starts there, not at
    // the mouse.
    f->MarkRulers(600, 360);
    QTest::keyClick(f.get(), Qt::Key_F2);
    const kd::designer::PainterModel& m = *f->layout().band(d).model;
    // The details hold three items, so the new one gets serial 4, and with it the key {3, 4} and
    // the node 4T.
    ASSERT_EQ(m.items().size(), 4u);
    const quillon::clsRptField& line = *m.item({3, 4});
    EXPECT_EQ(line.iFldType, quillon::rptLINE);
    EXPECT_EQ(line.iFldXPos, 600);
    EXPECT_EQ(line.iFldYPos, 360);
    EXPECT_EQ(line.iFldXLen, 1500);
    EXPECT_EQ(f->layout().band(0).model->items().size(), 1u);  // no other band changed
    ASSERT_NE(f->Node("4T"), nullptr);
    // The rule with serial 3 is already Line1; the number counts the lines of the band and not the
    // serials.
    EXPECT_EQ(f->Node("4T")->text(0), "Line2");
    EXPECT_TRUE(f->Changed());
    answers.yes();
    f->close();
    f->CopyBack(*r);
    // The text is made from left, top, width and height when the band is stored, and it reaches
    // the caller through the Yes and the copy back.
    EXPECT_EQ(r->SectionById(3)->colRptFields().Find(4)->sFldText.toString(), "Line 600-360-1500-0");
}

TEST_F(PwReportPaintTest, DeleteAsksFirstAndTakesTheItemOffItsBand)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    f->cmdSection[d]->click();
    f->layout().band(d).model->SelectItem({3, 2}, false);
    // Two answers are queued and each Delete key takes one, so the same selection is first kept
    // and then deleted.
    answers.no().yes();
    QTest::keyClick(f.get(), Qt::Key_Delete);  // No: kept
    EXPECT_NE(f->layout().band(d).model->item({3, 2}), nullptr);
    QTest::keyClick(f.get(), Qt::Key_Delete);
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Do you want to delete selected control(s)?");
    EXPECT_EQ(answers.last().title, "Deletion");
    // The model no longer finds the item at once, but the working copy keeps it after Save with
    // the Remove flag, as the last check shows.
    EXPECT_EQ(f->layout().band(d).model->item({3, 2}), nullptr);
    EXPECT_EQ(f->Node("2T"), nullptr);
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f->layout().report().SectionById(3)->colRptFields().Find(2)->nFlag, quillon::rptflag::Remove);
}

TEST_F(PwReportPaintTest, ItemsCopiedInTheReportPainterPasteInTheSectionPainterWhole)
{
    quillon::clsRptReport* r = definition(750);
    // These members are set in the caller's definition before the painter loads its copy. They are
    // of the kind that a copy made member by member could easily leave out.
    quillon::clsRptField& name = *r->SectionById(3)->colRptFields().Find(2);
    name.bFldOnlyOnLstPg = true;
    name.bWordwrap = true;
    name.sFldFormat = "!";
    auto f = load(*r);
    const int d = details(*f);
    f->cmdSection[d]->click();
    f->layout().band(d).model->SelectItem({3, 2}, false);
    QTest::keyClick(f.get(), Qt::Key_C, Qt::ControlModifier);

    kd::designer::frmRptSectionPaint s;
    s.setTextMeasure(fixedTextWidth);
    // The second painter opens the page header, section 2, which has no items, so whatever it
    // holds after the paste came from the clip.
    ASSERT_TRUE(s.Load(main, 2, 750, 0, 1, 9, *r->SectionById(2), *r, nullptr, "Head", false));
    s.show();
    s.tbrLetMeModify->setChecked(true);
    QTest::keyClick(&s, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(s.model().items().size(), 1u);
    // Taken as a value so that it can be altered for the comparison without touching the painter's
    // own item.
    quillon::clsRptField pasted = *s.model().item(s.model().items().front());
    EXPECT_EQ(pasted.nFldId, -1);  // a new item to the definition's store
    EXPECT_EQ(pasted.iFldYPos, 240);  // on the grid
    // The serial, the id and the top may differ after a paste: the top went from 250 to 240. They
    // are set back to the original's, and then every other member that the helper compares has to
    // match.
    pasted.nFldSrNo = name.nFldSrNo;
    pasted.nFldId = name.nFldId;
    pasted.iFldYPos = name.iFldYPos;
    kd::designer_test::expectSameItem(pasted, name);
}

}  // namespace

namespace {

TEST_F(PwReportPaintTest, AFieldListNodePicksItsItemInModifyMode)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    f->cmdSection[d]->click();
    // The second argument tells a double click from a single one; the node's key leads to the item
    // with that serial in the current band.
    f->FieldNodeClick(f->Node("3T"), false);
    EXPECT_EQ(f->layout().band(d).model->selection(), (std::vector<kd::designer::PainterKey>{{3, 3}}));
    f->FieldNodeClick(f->Node("ndFields"), false);  // a group node picks nothing
    EXPECT_EQ(f->layout().band(d).model->selection().size(), 1u);
    // a double-click opens the line's own dialog; its Cancel changes nothing
    {
        WhenModal<kd::designer::frmRptLine> dialog([](kd::designer::frmRptLine& l) { l.reject(); });
        f->FieldNodeClick(f->Node("3T"), true);
        EXPECT_TRUE(dialog.seen);
    }
    EXPECT_FALSE(f->Changed());
    f->tbrLetMeModify->setChecked(false);
    // The earlier pick is still selected at this point. Without clearing it the last check could
    // not show that the click picked nothing.
    f->layout().band(d).model->ClearSelection();
    f->FieldNodeClick(f->Node("2T"), false);
    EXPECT_TRUE(f->layout().band(d).model->selection().empty());
}

}  // namespace

#include <QMenu>

namespace {

TEST_F(PwReportPaintTest, ARightPressOpensTheItemsMenuWithoutCutOrCopy)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    std::vector<std::string> shown;
    // The menus are watched before the first press, since a press opens its menu straight away.
    // Hidden entries are left out of the record, so the comparison covers what a user would see.
    for (QMenu* m : {f->MenuInsert, f->MenuLineInsert})
        QObject::connect(m, &QMenu::aboutToShow, [m, &shown, &f] {
            std::string entries = m->objectName().toStdString();
            for (QAction* a : m->actions())
                if (a->isVisible()) entries += "|" + a->text().toStdString();
            if (m == f->MenuInsert)
                entries += f->SubMenuAlign->actions().at(3)->isVisible() ? "+stretch" : "";
            shown.push_back(entries);
            // Closing is put off to the event loop because the menu is not yet up while
            // aboutToShow is being sent.
            QTimer::singleShot(0, m, &QMenu::close);
        });
    // The first point lies on the ACNO label and the next one, 4000 across and 700 down, on the
    // rule that runs from 0 to 9000 at that height, so each press should bring up a different
    // menu.
    QTest::mousePress(f->picSection[d]->viewport(), Qt::RightButton, {}, f->canvasPoint(d, {1500, 300}));
    QTest::mousePress(f->picSection[d]->viewport(), Qt::RightButton, {}, f->canvasPoint(d, {4000, 700}));
    QApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<std::string>{"MenuInsert|&Properties|Dele&te|&Align to form+stretch",
                                               "MenuLineInsert|Line &Width|&Delete"}));
}

}  // namespace

namespace {

TEST_F(PwReportPaintTest, ALabelClickedAloneShowsItsFontOnTheFormatToolbar)
{
    quillon::clsRptReport* r = definition(750);
    quillon::clsRptField& name = *r->SectionById(3)->colRptFields().Find(2);
    // The label gets bold, size 12 and alignment 1 before the painter loads it, so the toolbar's
    // state cannot be mistaken for its defaults. Alignment 1 is the right-justify button.
    name.bFontBold = true;
    name.nFldHorzAlign = 1;
    name.iFontSize = 12;
    auto f = load(*r);
    const int d = details(*f);
    // The point lies inside NAME, which covers 3000 to 4440 by 250 to 490.
    const QPoint at = f->canvasPoint(d, {3100, 300});
    QTest::mouseClick(f->picSection[d]->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(f->layout().band(d).model->selection(), (std::vector<kd::designer::PainterKey>{{3, 2}}));
    EXPECT_TRUE(f->tbrBold->isChecked());
    EXPECT_FALSE(f->tbrItalic->isChecked());
    EXPECT_TRUE(f->tbrRightJustify->isChecked());
    EXPECT_FALSE(f->tbrLeftJustify->isChecked());
    EXPECT_EQ(f->cboFontSize->currentText(), "12");
}

}  // namespace

TEST_F(PwReportPaintTest, TheFieldListPanelIsSizedByItsEdgesAsInTheSectionPainter)
{
    quillon::clsRptReport* r = definition(750);
    // the panel starts at 8160, 795 twips, 3165 by 3840: 544, 53, 211 by 256 pixels
    const struct {
        const char* what;
        // Both points are in the panel's own pixels. The press has to fall close to an edge for
        // the panel to be sized.
        QPoint from, to;
        Qt::CursorShape pointer;
        // Outwards the right edge adds 20: 211 becomes 231. Inwards the left edge would leave 211
        // - 200 = 11, below the least width of 48, so the right edge at 544 + 211 = 755 stays put
        // and the left one stops at 755 - 48 = 707.
        QRect geometry;
    } cases[] = {
        {"right edge out", {205, 128}, {225, 128}, Qt::SizeHorCursor, {544, 53, 231, 256}},
        {"left edge in past the least: the right edge stays", {2, 128}, {202, 128}, Qt::SizeHorCursor,
         {707, 53, 48, 256}},
        {"bottom edge down", {100, 250}, {100, 270}, Qt::SizeVerCursor, {544, 53, 211, 276}},
        {"top edge: the pointer only", {100, 3}, {100, -30}, Qt::SizeVerCursor, {544, 53, 211, 256}},
    };
    for (const auto& c : cases) {
        // A fresh painter for each case puts the panel back at its starting place and size.
        auto f = load(*r);
        EXPECT_EQ(kd::designer_test::panelEdgeDrag(f->picFieldList, c.from, c.to), c.pointer) << c.what;
        EXPECT_EQ(f->picFieldList->geometry(), c.geometry) << c.what;
    }
    // over the tree the sizing pointer comes off
    auto f = load(*r);
    // Pressing and releasing on the same point sets the sizing pointer without changing the size,
    // so there is a pointer to take off.
    kd::designer_test::panelEdgeDrag(f->picFieldList, {205, 128}, {205, 128});
    QMouseEvent over(QEvent::MouseMove, QPointF(20, 20), QPointF(), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(f->trvField->viewport(), &over);
    EXPECT_EQ(f->picFieldList->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PwReportPaintTest, CtrlArrowsTakeTheHandlesAwayUntilTheNextCommand)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    // Counts the items in the band's scene that carry a true value under data key 2, which is how
    // the selection handles can be told from the rest.
    auto handles = [&f, d] {
        int n = 0;
        for (QGraphicsItem* i : f->picSection[d]->scene()->items())
            if (i->data(2).toBool()) ++n;
        return n;
    };
    QTest::mouseClick(f->picSection[d]->viewport(), Qt::LeftButton, {}, f->canvasPoint(d, {3100, 300}));
    ASSERT_EQ(f->layout().band(d).model->selection(), (std::vector<kd::designer::PainterKey>{{3, 2}}));
    ASSERT_EQ(handles(), 8);
    // Read after the click and not taken from the definition, since a click may bring a label onto
    // the grid.
    const float left = f->layout().band(d).model->item({3, 2})->iFldXPos;
    // the keys go where the click left the focus: the band's canvas
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, f->picSection[d]);
    // Press and release are sent apart, because the handles must be gone while the key is held and
    // must not come back when it is let go.
    QTest::keyPress(focus, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f->layout().band(d).model->item({3, 2})->iFldXPos, left + 30);
    EXPECT_EQ(handles(), 0);
    QTest::keyRelease(focus, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(handles(), 0);
    // A command on the selection brings the eight handles back. The item was selected all along;
    // just its handles were hidden.
    f->tbrBold->trigger();
    EXPECT_EQ(handles(), 8);
}

#include <designer/text_item.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// The details label ACNO (1440, 250, 1440 by 240) picked by a real click,
// which leaves it on the grid at 240 and the focus on the band's canvas.
struct PwReportKeysTest : PwReportPaintTest {
    // Returns the painter and sets d to the band of the details. The window is made active before
    // the click, because the tests that use this go on to send keys to the focus widget.
    std::unique_ptr<frmRptPaintReport> clicked(quillon::clsRptReport& r, int& d)
    {
        auto f = load(r);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        d = details(*f);
        QTest::mouseClick(f->picSection[d]->viewport(), Qt::LeftButton, {}, f->canvasPoint(d, {1500, 300}));
        EXPECT_EQ(f->layout().band(d).model->selection(), (std::vector<kd::designer::PainterKey>{{3, 1}}));
        return f;
    }
};

TEST_F(PwReportKeysTest, CtrlArrowsMoveTheSelectionWhereverAClickLeftTheFocus)
{
    quillon::clsRptReport* r = definition(750);
    enum Where { Canvas, DraftBox, Tree };
    const struct {
        Where where;
        Qt::Key key;
        float x, y;
        // Moves start from the snapped top of 240: down 30 gives 270, and 270 / 1440 is 0.1875. A
        // row down gives 480, which is 0.3333, with the lower edge 720 at 0.5000. The second colon
        // follows the number directly after a move, whereas a pick shows it with a space before.
        const char* readout;
    } cases[] = {
        {Canvas, Qt::Key_Down, 1440, 270, "X1 = 1.0000 :Y1 = 0.1875: X2 = 2.0000 :Y2 = 0.3542"},
        {Canvas, Qt::Key_Right, 1470, 240, "X1 = 1.0208 :Y1 = 0.1667: X2 = 2.0208 :Y2 = 0.3333"},
        // a click ticks Draft Type and leaves the focus on it: rows of 240 down and up
        {DraftBox, Qt::Key_Down, 1440, 480, "X1 = 1.0000 :Y1 = 0.3333: X2 = 2.0000 :Y2 = 0.5000"},
        {DraftBox, Qt::Key_Up, 1440, 0, "X1 = 1.0000 :Y1 = 0.0000: X2 = 2.0000 :Y2 = 0.1667"},
        {DraftBox, Qt::Key_Left, 1410, 240, "X1 = 0.9792 :Y1 = 0.1667: X2 = 1.9792 :Y2 = 0.3333"},
        // the field list's node picked by a click keeps the focus in the tree
        {Tree, Qt::Key_Down, 1440, 270, "X1 = 1.0000 :Y1 = 0.1875: X2 = 2.0000 :Y2 = 0.3542"},
    };
    for (const auto& c : cases) {
        int d = 0;
        auto f = clicked(*r, d);
        QWidget* expected = f->picSection[d];
        if (c.where == DraftBox) {
            // The point 5 pixels in falls on the box itself. The middle of the widget could lie in
            // the blank space after its words.
            QTest::mouseClick(f->chkDraftType, Qt::LeftButton, {}, QPoint(5, f->chkDraftType->height() / 2));
            ASSERT_TRUE(f->chkDraftType->isChecked());
            expected = f->chkDraftType;
        }
        if (c.where == Tree) {
            // Node 1T stands for ACNO, the item that is already selected, so the click changes the
            // focus and leaves the item to be moved the same.
            ASSERT_NE(f->Node("1T"), nullptr);
            QTest::mouseClick(f->trvField->viewport(), Qt::LeftButton, {},
                              f->trvField->visualItemRect(f->Node("1T")).center());
            expected = f->trvField;
        }
        QWidget* focus = QApplication::focusWidget();
        // Check boxes and trees have a use of their own for arrow keys. The test therefore makes
        // sure that the focus really is there before it sends the key.
        ASSERT_EQ(focus, expected) << c.where;
        QTest::keyClick(focus, c.key, Qt::ControlModifier);
        const quillon::clsRptField& moved = *f->layout().band(d).model->item({3, 1});
        EXPECT_EQ(moved.iFldXPos, c.x) << c.where << " " << c.key;
        EXPECT_EQ(moved.iFldYPos, c.y) << c.where << " " << c.key;
        EXPECT_EQ(f->sbrPosition->text().toStdString(), c.readout) << c.where << " " << c.key;
        // Each case leaves a change behind, so closing asks; No keeps the shared definition as it
        // was for the next case.
        answers.no();
        f->close();
    }
}

TEST_F(PwReportKeysTest, AMouseDragShowsWhereTheItemIsAtEveryStep)
{
    quillon::clsRptReport* r = definition(750);
    int d = 0;
    auto f = clicked(*r, d);
    QWidget* canvas = f->picSection[d]->viewport();
    const QPoint from = f->canvasPoint(d, {1500, 300});
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    auto move = [&](const QPointF& twips) {
        const QPoint at = f->canvasPoint(d, twips);
        // The move is built by hand so that it carries the left button as held, which makes it a
        // drag and not a mere passing over.
        QMouseEvent e(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::NoButton,
                      Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &e);
    };
    // the label follows the pointer by 60 across and 90 down, then 30 back
    move({1560, 390});
    const quillon::clsRptField& label = *f->layout().band(d).model->item({3, 1});
    // The drag adds the pointer's way to where the label stood after the click: 1440 + 60 = 1500
    // and 240 + 90 = 330.
    EXPECT_EQ(label.iFldXPos, 1500);
    EXPECT_EQ(label.iFldYPos, 330);
    // Read while the button is still down: 1500 / 1440 is 1.0417 and 330 / 1440 is 0.2292. After
    // the step back of 30 the left edge is 1470, or 1.0208.
    EXPECT_EQ(f->sbrPosition->text().toStdString(), "X1 = 1.0417 :Y1 = 0.2292: X2 = 2.0417 :Y2 = 0.3958");
    move({1530, 390});
    EXPECT_EQ(f->sbrPosition->text().toStdString(), "X1 = 1.0208 :Y1 = 0.2292: X2 = 2.0208 :Y2 = 0.3958");
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, f->canvasPoint(d, {1530, 390}));
}

TEST_F(PwReportPaintTest, TheAlignmentAndSpacingEntriesNameWhatTheyDo)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    auto entries = [&f](const char* button) {
        std::vector<std::string> out;
        auto* b = f->tlbFormat->findChild<QToolButton*>(button);
        // A missing button or menu gives an empty list, so the comparison fails with a readable
        // message and no null pointer is followed.
        if (!b || !b->menu()) return out;
        for (QAction* a : b->menu()->actions()) out.push_back(a->text().toStdString());
        return out;
    };
    EXPECT_EQ(entries("tbrAlignment"),
              (std::vector<std::string>{"Align Left", "Align Right", "Align Center", "Align Top"}));
    EXPECT_EQ(entries("tbrSpacing"),
              (std::vector<std::string>{"Equal Horizontal Spacing", "Equal Vertical Spacing"}));
}

TEST_F(PwReportPaintTest, TheRulerCursorsFollowTheFieldListPanelWhileItIsDragged)
{
    quillon::clsRptReport* r = definition(750);
    auto f = load(*r);
    const int d = details(*f);
    f->cmdSection[d]->click();
    // the panel's caption pressed and dragged left and down onto the details band
    QLabel* caption = f->lblFldCaption;
    // A point on the caption away from its corner. The drag has to keep this offset, so the
    // panel's corner must not jump to the pointer.
    const QPoint grab(20, 5);
    const QPoint panelAt = f->picSection[d]->mapTo(f.get(), QPoint(300, 10));
    // In the caption's own coordinates the target is the grab point plus the distance the panel
    // has to travel.
    const QPoint to = grab + (panelAt - f->picFieldList->pos());
    auto send = [caption](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), caption->mapToGlobal(QPointF(at)), button, held, {});
        QApplication::sendEvent(caption, &e);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(f->picFieldList->pos(), panelAt);
    // its corner lies 300 and 10 pixels into the details canvas: 4500 and 150 twips
    EXPECT_EQ(f->rulerCursor(-1), 4500);
    // Index -1 is the ruler across the top and a band's index is its own upright ruler. The corner
    // is 10 pixels down in this canvas, so 150 twips.
    EXPECT_EQ(f->rulerCursor(d), 150);
    // every band's ruler marks the same height, in its own twips
    const int above = d - 1;
    // A canvas's y plus its container's y is its place in the stack. The band above starts higher,
    // so the distance between the two canvases, at 15 twips a pixel, is added to the 150.
    EXPECT_EQ(f->rulerCursor(above), 150 + 15 * (f->picSection[d]->y() + f->picSection[d]->parentWidget()->y() -
                                                            f->picSection[above]->y() -
                                                            f->picSection[above]->parentWidget()->y()));
    // a new text goes there
    EXPECT_EQ(f->markX(), 4500);
    EXPECT_EQ(f->markY(), 150);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

TEST_F(PwReportPaintTest, ANewTextStartsAtTheRulerCursorsAndANewPictureAtItsTemplatesSize)
{
    quillon::clsRptReport* r = definition(750);
    // Zero is a case of its own: a mark at 0, 0 must be taken as a place and not as if no mark had
    // been set.
    const struct {
        double x, y;
        float left, top;
    } cases[] = {{0, 0, 0, 0}, {600, 120, 600, 120}};
    for (const auto& c : cases) {
        auto f = load(*r);
        const int d = details(*f);
        f->cmdSection[d]->click();
        f->MarkRulers(c.x, c.y);
        // F5 opens the text dialog modally, so the handler that fills it in and presses OK is set
        // up before the key.
        WhenModal<kd::designer::frmRptTextFld> text([](kd::designer::frmRptTextFld& t) {
            t.txtTextField->setPlainText("Office");
            t.cmdOk_Click();
        });
        QTest::keyClick(f.get(), Qt::Key_F5);
        ASSERT_TRUE(text.seen);
        const kd::designer::PainterModel& m = *f->layout().band(d).model;
        ASSERT_EQ(m.items().size(), 4u);
        EXPECT_EQ(m.item({3, 4})->iFldXPos, c.left) << c.x;
        EXPECT_EQ(m.item({3, 4})->iFldYPos, c.top) << c.y;
        answers.no();
        f->close();
    }
    // a picture is offered at 825 by 690, down the middle of the 720-high band
    auto f = load(*r);
    const int d = details(*f);
    f->cmdSection[d]->click();
    // Filled in while the dialog is up, because its boxes can no longer be read after it has
    // closed. A box that is not found leaves no entry, and the comparison then fails.
    std::map<std::string, std::string> offered;
    WhenModal<kd::designer::frmRptLine> picture(
        [&offered](kd::designer::frmRptLine& l) {
            for (const char* box : {"txtPicWidth", "txtHt", "txtTop"})
                if (auto* e = l.findChild<QLineEdit*>(box)) offered[box] = e->text().toStdString();
        },
        true);
    QTest::keyClick(f.get(), Qt::Key_F4);
    ASSERT_TRUE(picture.seen);
    // In inches 825 / 1440 is 0.5729 and 690 / 1440 is 0.4792. In a band 720 high the middle
    // leaves (720 - 690) / 2 = 15 twips above, which is 0.0104.
    EXPECT_EQ(offered, (std::map<std::string, std::string>{
                           {"txtPicWidth", "0.5729"}, {"txtHt", "0.4792"}, {"txtTop", "0.0104"}}));
    EXPECT_EQ(f->layout().band(d).model->items().size(), 3u);  // cancelled: nothing added
}

}  // namespace

namespace {

// The details band with a box (4) and a sub-report naming report 751 (5) besides its own items.
struct PwReportFieldListTest : PwReportPaintTest {
    std::unique_ptr<frmRptPaintReport> withBoxAndSubReport(quillon::clsRptReport& r, bool modify)
    {
        auto f = load(r);
        // load() has switched modify mode on, so it is set again here to what the test asks for.
        f->tbrLetMeModify->setChecked(modify);
        const int d = details(*f);
        kd::designer::PainterModel& m = *f->layout().band(d).model;
        // Both items go straight into the model, which works outside modify mode too. They take
        // the next serials, 4 and 5, and so the nodes 4T and 5T.
        m.addItem(*kd::designer_test::makeItem(quillon::rptBOX, 6000, 100, 900, 400));
        auto sub = kd::designer_test::makeItem(quillon::rptSUBREPORT, 7500, 120, 900, 240, "Ledger");
        sub->nSubRptID = 751;
        sub->nSubRpt_UserID = 1;
        m.addItem(*sub);
        // Selecting the band comes after the items are added, so that the field list shown for it
        // includes them.
        f->SelectSection(3);
        return f;
    }
    static QPoint nodeAt(frmRptPaintReport& f, const char* key)
    {
        QTreeWidgetItem* node = f.Node(key);
        EXPECT_NE(node, nullptr) << key;
        if (!node) return {};
        // A node outside the visible part of the tree would give a point outside the viewport, and
        // the click would miss it, so it is scrolled into view first.
        f.trvField->scrollToItem(node);
        return f.trvField->visualItemRect(node).center();
    }
    // The item menus that opened, each closed at once.
    std::vector<std::string> shown;
    void watchMenus(frmRptPaintReport& f)
    {
        // The connections belong to one painter's menus, so this is called again for each new
        // painter. The names gather in the fixture's list, which a test with several cases has to
        // clear itself.
        for (QMenu* m : {f.MenuLineInsert, f.MnuShapeInsert, f.MenuInsert, f.mnuPictureInsert})
            QObject::connect(m, &QMenu::aboutToShow, [this, m] {
                shown.push_back(m->objectName().toStdString());
                QTimer::singleShot(0, m, &QMenu::close);
            });
    }
};

TEST_F(PwReportFieldListTest, ARightButtonOnALineOrBoxNodePicksItAndOpensItsMenuInEitherMode)
{
    quillon::clsRptReport* r = definition(750);
    const struct {
        bool modify;
        const char* node;
        std::int16_t serial;
        // The rule and the box each have a menu of their own, and the mode makes no difference:
        // both the pick and the menu come with modify mode off as well.
        const char* menu;
    } cases[] = {{true, "3T", 3, "MenuLineInsert"},
                 {true, "4T", 4, "MnuShapeInsert"},
                 {false, "3T", 3, "MenuLineInsert"},
                 {false, "4T", 4, "MnuShapeInsert"}};
    for (const auto& c : cases) {
        shown.clear();
        auto f = withBoxAndSubReport(*r, c.modify);
        watchMenus(*f);
        QTest::mouseClick(f->trvField->viewport(), Qt::RightButton, {}, nodeAt(*f, c.node));
        // Lets the timer that closes the menu run before the results are read.
        QApplication::processEvents();
        const int d = details(*f);
        EXPECT_EQ(f->layout().band(d).model->selection(), (std::vector<kd::designer::PainterKey>{{3, c.serial}}))
            << c.node << c.modify;
        EXPECT_EQ(shown, std::vector<std::string>{c.menu}) << c.node << c.modify;
    }
    // the box's menu opened outside modify mode runs its commands: its properties open
    auto f = withBoxAndSubReport(*r, false);
    watchMenus(*f);
    QTest::mouseClick(f->trvField->viewport(), Qt::RightButton, {}, nodeAt(*f, "4T"));
    QApplication::processEvents();
    WhenModal<kd::designer::frmRptLine> dialog([](kd::designer::frmRptLine& l) { l.reject(); });
    // The first entry opens the properties although modify mode is off. The handler rejects the
    // dialog, so the box stays as it was.
    f->MnuShapeInsert->actions().at(0)->trigger();
    EXPECT_TRUE(dialog.seen);
}

TEST_F(PwReportFieldListTest, OutsideModifyModeALeftButtonOnAFieldNodeOnlyShowsWhereItIs)
{
    quillon::clsRptReport* r = definition(750);
    auto f = withBoxAndSubReport(*r, false);
    watchMenus(*f);
    QTest::mouseClick(f->trvField->viewport(), Qt::LeftButton, {}, nodeAt(*f, "2T"));
    QTest::mouseClick(f->trvField->viewport(), Qt::RightButton, {}, nodeAt(*f, "2T"));
    QApplication::processEvents();
    // On a field's node neither button selects anything outside modify mode, and no menu opens.
    // This is where fields differ from lines and boxes.
    EXPECT_TRUE(f->layout().band(details(*f)).model->selection().empty());
    EXPECT_TRUE(shown.empty());
    // The readout describes the node's item without selecting it: 3000 / 1440 is 2.0833 and the
    // right edge 4440 / 1440 is 3.0833.
    EXPECT_EQ(f->sbrPosition->text().toStdString(), "X1 = 2.0833 :Y1 = 0.1736 :X2 = 3.0833 :Y2 = 0.3403");
    const quillon::clsRptField& name = *f->layout().band(details(*f)).model->item({3, 2});
    EXPECT_EQ(QPointF(name.iFldXPos, name.iFldYPos), QPointF(3000, 250));  // not snapped either
}

TEST_F(PwReportFieldListTest, ADoubleClickOnASubReportNodeOpensTheSubReportAsTheToolbarsButtonDoes)
{
    quillon::clsRptReport* r = definition(750);
    std::vector<int> opened;
    // Takes the place of the window that would open for the sub-report. It notes what was asked
    // for and answers with action 2 and nothing modified.
    kd::designer::designerWindows().header = [&opened](std::int16_t id, std::int32_t, std::int16_t user,
                                                        quillon::clsRptIPrint*, bool, QWidget*) {
        // One number holds both parts: report 751 of user 1 becomes 7510 + 1 = 7511, the value
        // expected below.
        opened.push_back(id * 10 + user);
        return DesignerOutcome{2, false};
    };
    for (bool modify : {false, true}) {
        opened.clear();
        auto f = withBoxAndSubReport(*r, modify);
        // a double-click as the window system delivers it: press, release,
        // press and double-click, release
        const QPoint at = nodeAt(*f, "5T");
        QTest::mouseClick(f->trvField->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(f->trvField->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f->trvField->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(f->trvField->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        // only in modify mode; the node keeps its text
        EXPECT_EQ(opened, modify ? std::vector<int>{7511} : std::vector<int>{}) << modify;
        // The node must still be there with its old words, so the double click has not been taken
        // as a wish to rename it.
        ASSERT_NE(f->Node("5T"), nullptr);
        EXPECT_EQ(f->Node("5T")->text(0), "Ledger");
    }
}

}  // namespace
