/*
 * Drives the chart viewer window from outside, through its widgets, its public calls and mouse,
 * focus and click events sent to it, and checks the result in three places: what the window shows,
 * the rows of its working copy, and the rows stored in the database. An edit first changes the
 * working copy and sets chartModified(); the tables change on a save, so several tests look at
 * both. ScriptedAnswers supplies replies to message boxes and records them, and has to exist
 * before the action that raises one. The first fixture leaves opening the viewer to each test,
 * while the second opens it at a fixed size for work with picture positions. Those positions are
 * in twips with y upwards, 15 to a pixel, whereas scene pixels count y downwards.
 */
#include "ui_fixture.h"

#include <charts/chart_drawing.h>
#include <charts/chart_print.h>
#include <charts/frm_chrt_prop.h>
#include <charts/frm_sel_chart.h>

#include <widgets/inputboxes.h>

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>

namespace kd::charts::testing {
namespace {

namespace msgbox = widgets::msgbox;

// The three parts show up again in messages as "7.0.0", and the raw SQL further down finds this
// chart by its first part, 7.
const ChartKey kViewerSales{7, 0, 0};

// Stores one chart and leaves the window closed, so that a test can add further charts or change
// the tables before it opens a viewer.
class ViewerTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        // This override replaces the inherited SetUp, so the base set-up would not run without the
        // call.
        ChartWindowTest::SetUp();
        // Type code 1 is what the viewer shows as "2dBar". Tests that refuse or drop an edit
        // compare with this 1 afterwards.
        addChart(kViewerSales, "Sales", {{"Chrt_Type", dao::Variant(std::int16_t(1))}});
    }
    // 3 data points under a label row, 2 series.
    static ChartData labelled()
    {
        // The first row and first column hold labels, so rowCount() is 4 where the viewer speaks
        // of 3 rows.
        return ChartData({{"", "North", "South"}, {"Jan", 1, 2}, {"Feb", 3, 4}, {"Mar", 5, 6}});
    }
};

TEST_F(ViewerTest, OpensOnTheStoredNameAndType)
{
    frmVuChart* v = openViewer(kViewerSales);
    EXPECT_EQ(v->txtChrtName()->text(), "Sales");
    EXPECT_EQ(v->cmbType()->currentText(), "2dBar");
    EXPECT_FALSE(v->chartModified());
    // Before any data the range frame is off.
    EXPECT_FALSE(v->fraVuRows()->isEnabled());
}

TEST_F(ViewerTest, OpensMaximised)
{
    frmVuChart* v = openViewer(kViewerSales);
    EXPECT_TRUE(v->windowState() & Qt::WindowMaximized);
    // The whole screen, also where no window manager maximises it.
    QApplication::processEvents();
    EXPECT_EQ(v->frameGeometry().size(), v->screen()->availableGeometry().size());
    // The limit is 7380 twips, or 492 pixels, so a window left at a small size fails here even if
    // its state flag says maximised.
    EXPECT_GT(v->chartSize().width, 9225 * 0.8);
}

// The X axis title's top and the plot's bottom edge, scene pixels; the
// title's top is below nought when there is no such title.
std::pair<double, double> xTitleAndPlotBottom(const QGraphicsScene& scene, const QString& title)
{
    // The -1 marks "not found" for both values. Scene y grows downwards, so a title under the plot
    // has the larger number. If several items match, the last one visited counts.
    double titleTop = -1, plotBottom = -1;
    for (QGraphicsItem* it : scene.items()) {
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(it); t && t->toPlainText() == title)
            titleTop = t->sceneBoundingRect().top();
        // plotArea() is given in the chart's own coordinates and must be mapped to the scene
        // before it can be compared with the title's rectangle.
        if (auto* chart = dynamic_cast<QChart*>(it))
            plotBottom = chart->mapRectToScene(chart->plotArea()).bottom();
    }
    return {titleTop, plotBottom};
}

TEST_F(ViewerTest, WithoutDataTheXAxisTitleStandsUnderTheAxis)
{
    const ChartKey titled{8, 0, 0};
    addChart(titled, "Empty",
             {{"X_Axis_Ttl_Text", dao::Variant("Months")}, {"Y_Axis_Ttl_Text", dao::Variant("Amount")}});
    // One measurement for each way of drawing the chart, so that the viewer and the print have to
    // meet the same conditions.
    struct Place {
        const char* where;
        std::pair<double, double> at;
        double height;
    };
    std::vector<Place> places;
    frmVuChart* v = openViewer(titled);
    // Pending layout and paint events are handled before positions are read, so that the numbers
    // belong to the settled window.
    QApplication::processEvents();
    places.push_back({"viewer", xTitleAndPlotBottom(*v->chartView()->scene(), "Months"),
                      v->chartView()->scene()->sceneRect().height()});
    // The second drawing goes round the viewer: the engine is bound to the same stored chart,
    // gives a model, and that model fills a scene of its own.
    ChartPrintEngine engine(paintChartPicture);
    ASSERT_TRUE(engine.bind(db, titled));
    const std::optional<ChartModel> model = engine.modelAt(0.5);
    ASSERT_TRUE(model);
    QGraphicsScene printed;
    populateChartScene(*model, printed, QSizeF(picturePixels(model->size)));
    places.push_back({"print", xTitleAndPlotBottom(printed, "Months"), printed.sceneRect().height()});
    for (const Place& p : places) {
        SCOPED_TRACE(p.where);
        const auto [titleTop, plotBottom] = p.at;
        // Rules out the -1 of a scene without a chart. With the plot's bottom above 0, a missing
        // title at -1 must also fail the next comparison.
        ASSERT_GT(plotBottom, 0);
        // Under the plot, inside the chart: not left at the top corner.
        EXPECT_GT(titleTop, plotBottom);
        EXPECT_LT(titleTop, p.height);
    }
    // The value axis is drawn too, its title with it.
    EXPECT_GT(xTitleAndPlotBottom(printed, "Amount").first, 0);
}

TEST_F(ViewerTest, TypeChangeIsSavedByOkInOneRowWithUsrModified)
{
    frmVuChart* v = openViewer(kViewerSales);
    // The combo box works with list positions, not type codes. Here the two agree at 3, but
    // position 10 stands for code 14, so a test must not take one for the other.
    v->cmbType()->setCurrentIndex(3);  // "2dLine", code 3
    EXPECT_TRUE(v->chartModified());
    // Placed before the click so that a question raised by the save would be counted. The zero
    // below shows that a plain OK asks nothing.
    widgets::ScriptedAnswers answers;
    v->cmdOK()->click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(value("Charts", "Chrt_Type", kViewerSales).toLong(), 3);
    EXPECT_TRUE(value("Charts", "Usr_Modified", kViewerSales).toBool());
    // A single row after the save shows that the stored chart was updated in place and not added a
    // second time under its key.
    EXPECT_EQ(count("Charts", kViewerSales), 1);
}

TEST_F(ViewerTest, ChoosingTheTypeItHasIsNoChange)
{
    frmVuChart* v = openViewer(kViewerSales);
    // Position 1 is already current, and Qt reports no index change when the same position is set
    // again, so the chart stays unmodified.
    v->cmbType()->setCurrentIndex(1);
    EXPECT_FALSE(v->chartModified());
    v->cmbType()->setCurrentIndex(10);  // "2dPie", code 14
    v->cmbType()->setCurrentIndex(1);
    // Going to the pie and back ends at the stored type 1, yet the flag stays set: it records that
    // an edit took place, not that the values differ from the stored ones.
    EXPECT_TRUE(v->chartModified());
    EXPECT_EQ(v->workingCopy().rows().chart().type.value_or(-1), 1);
}

TEST_F(ViewerTest, CancelOnAChangedChartAsksAndNoKeepsTheStoredChart)
{
    frmVuChart* v = openViewer(kViewerSales);
    v->txtChrtName()->setText("Renamed");
    // In Qt, setText() does not emit textEdited, which is kept for typing by the user. The test
    // therefore emits the signal itself; without it, code that listens for typing would not hear
    // of the new name.
    v->txtChrtName()->textEdited("Renamed");
    widgets::ScriptedAnswers answers;
    // The reply is put in place before the click because the question is asked and answered while
    // click() is still running.
    answers.no();
    v->cmdCancel()->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Do you want to save changes to chart?");
    EXPECT_EQ(answers.last().title, "Chart Engine");
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(value("Charts", "Chrt_Name", kViewerSales).toString(), "Sales");
}

TEST_F(ViewerTest, CancelAnsweredYesSaves)
{
    frmVuChart* v = openViewer(kViewerSales);
    v->txtChrtName()->setText("Renamed");
    v->txtChrtName()->textEdited("Renamed");
    widgets::ScriptedAnswers answers;
    // With Yes, Cancel takes the saving way: the window closes as after No, but the new name
    // reaches the table.
    answers.yes();
    v->cmdCancel()->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(value("Charts", "Chrt_Name", kViewerSales).toString(), "Renamed");
}

TEST_F(ViewerTest, BlankNameIsRefusedAndNothingStored)
{
    frmVuChart* v = openViewer(kViewerSales);
    // Two spaces and not an empty text, so the test shows that a name made of blanks alone counts
    // as blank.
    v->txtChrtName()->setText("  ");
    v->txtChrtName()->textEdited("  ");
    widgets::ScriptedAnswers answers;
    v->cmdOK()->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Chrt Name can not be blank.");
    EXPECT_TRUE(v->isVisible());
    // The refused edit is still pending, so the user can correct the name in the open window and
    // save again.
    EXPECT_TRUE(v->chartModified());
    EXPECT_EQ(value("Charts", "Chrt_Name", kViewerSales).toString(), "Sales");
    // The flag column is checked as well as the name, to show that the refusal comes before any
    // part of the row is written.
    EXPECT_FALSE(value("Charts", "Usr_Modified", kViewerSales).toBool());
}

TEST_F(ViewerTest, ChangedOnAnotherWorkstationIsNamedBeforeTheSave)
{
    frmVuChart* v = openViewer(kViewerSales);
    v->cmbType()->setCurrentIndex(3);
    // Changes the stored row behind the open viewer's back. It touches the title, while the
    // viewer's edit is to the type, so the conflict is noticed although the two edits do not
    // overlap.
    db.execute("UPDATE Charts SET Ttl_Text = 'Theirs' WHERE Chrt_ID = 7");
    widgets::ScriptedAnswers answers;
    // No gives up the save but not the edit: the window stays open, the table keeps type 1, and
    // the second OK below can still write the 3.
    answers.no();
    v->cmdOK()->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("Sales (7.0.0) was changed on another workstation"), std::string::npos);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(value("Charts", "Chrt_Type", kViewerSales).toLong(), 1);

    // The same conflict is met again on the second OK, and this time Yes lets the save go ahead
    // over it.
    answers.yes();
    v->cmdOK()->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(value("Charts", "Chrt_Type", kViewerSales).toLong(), 3);
}

TEST_F(ViewerTest, DataSetsUpTheRangeFrame)
{
    frmVuChart* v = openViewer(kViewerSales);
    // Data turns the range frame on and presets it to the full range, 1 to 3. The label row is not
    // counted, so four rows of cells give a total of 3.
    ASSERT_TRUE(v->ApplyData(labelled()));
    EXPECT_TRUE(v->fraVuRows()->isEnabled());
    EXPECT_TRUE(v->optViewAllRows()->isChecked());
    EXPECT_EQ(v->lblTotRows()->text(), "3");
    EXPECT_EQ(v->mhiRowsFrm()->value(), 1);
    EXPECT_EQ(v->mhiRowsUpto()->value(), 3);
    // The number boxes stay off while "all rows" is chosen; picking the range option is what
    // enables them.
    EXPECT_FALSE(v->mhiRowsFrm()->isEnabled());
}

TEST_F(ViewerTest, RangeIsCheckedInTheOrderTheUserReadsIt)
{
    // One wrong range, with the message it must give and the object name of the box that must
    // receive the focus.
    struct Case {
        int from, upto;
        const char* message;
        const char* focus;
    };
    // Several cases break more than one rule, which fixes the order of the checks. 0 to 9 has both
    // ends wrong but reports the From box; 4 to 3 is also reversed but reports the total; 1 to 0
    // is also reversed but reports the positive rule. Only 3 to 2, with both ends within 1 to 3,
    // reaches the last check.
    const Case cases[] = {
        {0, 9, "'Row From' must be positive.", "mhiRowsFrm"},
        {4, 3, "'Row From' can not be more than total rowcount.", "mhiRowsFrm"},
        {1, 0, "'Row Upto' must be positive.", "mhiRowsUpto"},
        {1, 4, "'Row Upto' can not be more than total rowcount.", "mhiRowsUpto"},
        {3, 2, "'Row From' can not be more than 'Row Upto'.", "mhiRowsUpto"},
    };
    frmVuChart* v = openViewer(kViewerSales);
    ASSERT_TRUE(v->ApplyData(labelled()));
    v->optViewRowsSel()->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        v->mhiRowsFrm()->setValue(c.from);
        v->mhiRowsUpto()->setValue(c.upto);
        // A new object for every case starts the count at nought, so the check for exactly one
        // message holds in each round.
        widgets::ScriptedAnswers answers;
        v->cmdApply()->click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().style & msgbox::IconMask, msgbox::Critical);
        // With no focus widget the comparison uses an empty text, so the case fails with a
        // readable difference instead of reading through a null pointer.
        EXPECT_EQ(v->focusWidget() ? v->focusWidget()->objectName().toStdString() : "", c.focus);
        // The chart keeps showing all the data.
        EXPECT_EQ(v->shownData()->rowCount(), 4);
    }
}

TEST_F(ViewerTest, RangeShowsTheLabelRowThenThePoints)
{
    frmVuChart* v = openViewer(kViewerSales);
    ASSERT_TRUE(v->ApplyData(labelled()));
    v->optViewRowsSel()->setChecked(true);
    EXPECT_TRUE(v->mhiRowsFrm()->isEnabled());
    // Points 2 to 3 of Jan, Feb and Mar are Feb and Mar. With the label row kept in front, three
    // rows of cells are shown.
    v->mhiRowsFrm()->setValue(2);
    v->mhiRowsUpto()->setValue(3);
    widgets::ScriptedAnswers answers;
    v->cmdApply()->click();
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_TRUE(v->shownData());
    const auto& cells = v->shownData()->cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0][1].toString(), "North");
    EXPECT_EQ(cells[1][0].toString(), "Feb");
    EXPECT_EQ(cells[2][0].toString(), "Mar");
    // The count beside stays that of all the data; the hint counts the range.
    EXPECT_EQ(v->lblTotRows()->text(), "3");
    EXPECT_EQ(v->totalDataPoints(), 3);
    // The focus events are sent by hand, so the hint does not depend on whether the test's window
    // is really active on the desktop.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(v->mhiRowsFrm(), &in);
    EXPECT_EQ(v->statusText(1), " Enter the starting rowno. in the range of rows that you want to view.");
    // The range 2 to 3 holds 3 - 2 + 1 = 2 points, while lblTotRows and totalDataPoints() keep the
    // 3 of the full data.
    EXPECT_EQ(v->statusText(2), "Total Rows = 2");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(v->mhiRowsFrm(), &out);
    EXPECT_EQ(v->statusText(1), "");

    v->optViewAllRows()->setChecked(true);
    // Applying "all rows" brings back the label row and three points, so the narrower view has not
    // thrown away the data behind it.
    v->cmdApply()->click();
    EXPECT_EQ(v->shownData()->rowCount(), 4);
}

TEST_F(ViewerTest, MissingChartIsSaidAndTheViewerIsNotInitialised)
{
    // Set up before Init, because the failing Init already shows a message box.
    widgets::ScriptedAnswers answers;
    auto* v = keep(new frmVuChart());
    // The key differs from the stored chart's in its third part alone, so the lookup has to use
    // the whole key and not just the 7.
    EXPECT_FALSE(v->Init(db, {7, 0, 9}));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Chart with ID 7.0.9 not found in DataBase.\nCan not Initiate.");
    // After a failed Init the later calls must refuse as well. Each returns false with a message
    // of its own, which last() picks up before the next call adds another.
    EXPECT_FALSE(v->ShowForm(false));
    EXPECT_EQ(answers.last().text, "You must call function 'Init' before showing the form.");
    EXPECT_FALSE(v->ApplyData(labelled()));
    EXPECT_EQ(answers.last().text, "No Chart ID selected.");
    EXPECT_FALSE(v->isVisible());
}

TEST_F(ViewerTest, RaggedDataIsRefused)
{
    frmVuChart* v = openViewer(kViewerSales);
    widgets::ScriptedAnswers answers;
    // One row has two cells and the next has one. Such data is turned down as a whole, and
    // shownData() stays empty.
    EXPECT_FALSE(v->ApplyData(ChartData({{1, 2}, {3}})));
    EXPECT_EQ(answers.last().text, "Data array is not valid.Can not apply.");
    EXPECT_FALSE(v->shownData());
}

TEST_F(ViewerTest, MovedLegendIsStoredAsACustomPlaceAtTheDrawnSize)
{
    frmVuChart* v = openViewer(kViewerSales);
    // Pictures are saved only when the variable is set. This branch also resizes the window and
    // applies data, so the checks below read chartSize() from the viewer instead of relying on
    // fixed numbers.
    if (qEnvironmentVariableIsSet("KD_CHART_SHOTS")) {
        v->resize(900, 600);
        v->ApplyData(labelled());
        v->grab().save("/tmp/chart_viewer_before.png");
    }
    // The rectangle is given as left, lower edge, width and height, but stored as two corners:
    // 1000 + 2000 gives maxX 3000 and 600 + 900 gives maxY 1500.
    v->elementMoved(ElLegend, QRectF(1000, 600, 2000, 900));
    const std::optional<BackdropRow> r = v->workingCopy().rows().backdrop(ElLegend);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->locType.value_or(-1), LocCustom);
    EXPECT_DOUBLE_EQ(r->minX.value_or(0), 1000);
    EXPECT_DOUBLE_EQ(r->minY.value_or(0), 600);
    EXPECT_DOUBLE_EQ(r->maxX.value_or(0), 3000);
    EXPECT_DOUBLE_EQ(r->maxY.value_or(0), 1500);
    // The chart's size at the time of the move is stored beside the corners; the corners are
    // measured against that size.
    EXPECT_DOUBLE_EQ(r->chartWidth.value_or(0), v->chartSize().width);
    EXPECT_DOUBLE_EQ(r->chartHeight.value_or(0), v->chartSize().height);
    EXPECT_TRUE(v->chartModified());
    if (qEnvironmentVariableIsSet("KD_CHART_SHOTS")) v->grab().save("/tmp/chart_viewer_after.png");
    // Only the save writes it.
    EXPECT_EQ(count("ChrtElementsBkgrnd", kViewerSales), 0);
    v->cmdOK()->click();
    EXPECT_EQ(value("ChrtElementsBkgrnd", "Loc_Type", kViewerSales, " AND Chrt_Element_ID = 5").toLong(), LocCustom);
}

TEST_F(ViewerTest, PickingAnotherChartAsksAboutUnsavedEditsFirst)
{
    const ChartKey mine{7, 0, 1};
    addChart(mine, "Mine");
    frmVuChart* v = openViewer(kViewerSales);
    v->cmbType()->setCurrentIndex(3);
    std::vector<std::pair<std::int16_t, std::int16_t>> switched;
    // Connected before the click so that the switch is caught. The signal carries the second and
    // third parts of the key, which for 7.0.1 are 0 and 1.
    QObject::connect(v, &frmVuChart::ChngChrtID, [&](std::int16_t s, std::int16_t u) { switched.emplace_back(s, u); });
    widgets::ScriptedAnswers answers;
    answers.no();
    // The selection dialog: the second row, then OK.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sel = qobject_cast<frmSelChart*>(w); sel && sel->isVisible()) {
                sel->grdChrts()->setCurrentCell(1, 1);
                sel->grdChrts()->selectRow(1);
                sel->cmdOK()->click();
            }
    });
    // This click returns after the dialog has been answered and the chart switched. The timer
    // therefore has to be started beforehand, to fire while the dialog is running, and its
    // captures by reference stay valid for that time.
    v->cmdSelChart()->click();
    // At least one message is asked for and the first is examined, since it is the question about
    // unsaved edits that must come before the dialog.
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.messages().front().text, "Do you want to save changes to chart?");
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0], std::make_pair(std::int16_t(0), std::int16_t(1)));
    EXPECT_EQ(v->key(), mine);
    EXPECT_EQ(v->txtChrtName()->text(), "Mine");
    EXPECT_FALSE(v->chartModified());
    // The edit given up never reached the stored chart.
    EXPECT_EQ(value("Charts", "Chrt_Type", kViewerSales).toLong(), 1);
}

}  // namespace
}  // namespace kd::charts::testing

namespace kd::charts::testing {
namespace {

// Keeps one viewer open for each test and works on where elements are drawn. In the rectangles
// from elementRect(), y runs upwards, so QRectF's top() is the lower edge on screen and bottom()
// the upper one. A point goes to the scene as x / 15 and height / 15 - y / 15.
class ViewerPickTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        addChart({7, 0, 0}, "Sales");
        viewer = openViewer({7, 0, 0});
        // The size is set, the resize events are delivered, and then the chart is redrawn. In
        // another order elementRect() could report places that belong to the former size.
        viewer->resize(900, 600);
        QCoreApplication::processEvents();
        viewer->redraw();
    }
    frmVuChart* viewer = nullptr;
};

TEST_F(ViewerPickTest, SelectedLegendIsNamedWithItsPlace)
{
    viewer->elementSelected(ElLegend);
    EXPECT_EQ(viewer->statusText(1), "Selected Legend");
    const std::optional<QRectF> r = viewer->elementRect(ElLegend);
    ASSERT_TRUE(r);
    EXPECT_TRUE(viewer->statusText(2).startsWith("(X1,Y1) , (X2,Y2) :  ( "));
    // An axis is named without a place. This also shows that the legend's place is cleared from
    // the second field and does not linger there.
    viewer->elementSelected(ElXAxis);
    EXPECT_EQ(viewer->statusText(1), "Selected X-Axis");
    EXPECT_EQ(viewer->statusText(2), "");
}

TEST_F(ViewerPickTest, CtrlRightMovesTheLegendAndStoresIt)
{
    const std::optional<QRectF> before = viewer->elementRect(ElLegend);
    ASSERT_TRUE(before);
    // nudgeSelected() works on the current selection, so an element has to be selected before the
    // key is passed on.
    viewer->elementSelected(ElLegend);
    ASSERT_TRUE(viewer->nudgeSelected(Qt::Key_Right, Qt::ControlModifier));
    const std::optional<BackdropRow> row = viewer->workingCopy().rows().backdrop(ElLegend);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->locType.value_or(-1), LocCustom);
    // One step with Ctrl is 25 twips. Both sides of the move matter: the left edge shifts by 25
    // and the vertical edge below stays where it was.
    EXPECT_NEAR(row->minX.value_or(0), before->left() + 25, 0.01);
    EXPECT_NEAR(row->maxY.value_or(0), before->bottom(), 0.01);
    EXPECT_TRUE(viewer->chartModified());
    // Drawn where it was stored.
    const std::optional<QRectF> after = viewer->elementRect(ElLegend);
    ASSERT_TRUE(after);
    // The stored place is exact, while the drawn one may be off by up to a pixel, which is 15
    // twips.
    EXPECT_NEAR(after->left(), before->left() + 25, 15);
}

TEST_F(ViewerPickTest, ShiftLeftNarrowsThePlotAndItIsDrawnSo)
{
    const std::optional<QRectF> before = viewer->elementRect(ElPlot);
    ASSERT_TRUE(before);
    viewer->elementSelected(ElPlot);
    // With Shift the arrow changes the size instead of the place. Eight steps of 25 take 200 twips
    // off the right edge, enough to stand out clearly from the 16 allowed for drawing.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(viewer->nudgeSelected(Qt::Key_Left, Qt::ShiftModifier));
    const std::optional<BackdropRow> row = viewer->workingCopy().rows().backdrop(ElPlot);
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->maxX.value_or(0), before->right() - 200, 0.01);
    const std::optional<QRectF> after = viewer->elementRect(ElPlot);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->width(), before->width() - 200, 16);
}

// Press on the plot, move, release: the plot is stored where the mouse took
// it (pixels of 15 twips, down on screen is up in twips), at its own size and
// never past the chart's edges.
TEST_F(ViewerPickTest, DraggedPlotIsStoredAsACustomPlace)
{
    // The distances in twips follow from the move in pixels: 40 right is 600, and 20 up, given as
    // -20, is +300. When toLeftEdge is set, dxTwips is not used.
    struct Case {
        QPoint move;         // pixels
        bool toLeftEdge;     // the drag overshoots the chart's left edge
        double dxTwips, dyTwips;
    };
    for (const Case& c : {Case{{40, -20}, false, 600, 300}, Case{{-3000, 10}, true, 0, -150}}) {
        SCOPED_TRACE(c.move.x());
        // The second round starts from the place the first one left, so the chart is redrawn and
        // the starting rectangle read afresh.
        viewer->redraw();
        const std::optional<QRectF> before = viewer->elementRect(ElPlot);
        ASSERT_TRUE(before);
        QWidget* vp = viewer->chartView()->viewport();
        // The middle of the plot in scene pixels. As y runs upwards in twips, it is taken from the
        // chart's height: with a height of 6000 and a middle at 4500, the pixel is 400 - 300 =
        // 100.
        const QPointF mid((before->left() + before->right()) / 2 / 15, viewer->chartSize().height / 15 -
                                                                             (before->top() + before->bottom()) / 2 / 15);
        // The view rounds to a whole pixel, but press and release differ by exactly c.move. The
        // stored place can therefore be checked to 0.01 twips.
        const QPoint at = viewer->chartView()->mapFromScene(mid);
        const QPoint to = at + c.move;
        QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        EXPECT_EQ(viewer->selectedElement(), ElPlot);
        // Qt describes a drag by an event with no button of its own and the left one among those
        // held down. Without the held button it would be a mere hover.
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vp, &release);

        const std::optional<BackdropRow> row = viewer->workingCopy().rows().backdrop(ElPlot);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->locType.value_or(-1), LocCustom);
        // 3000 pixels to the left is far beyond the edge, so the plot stops at 0. Its right edge
        // must then be 0 plus the old width: it is pushed back, not cut off.
        const double left = c.toLeftEdge ? 0.0 : before->left() + c.dxTwips;
        EXPECT_NEAR(row->minX.value_or(-1), left, 0.01);
        EXPECT_NEAR(row->minY.value_or(-1), before->top() + c.dyTwips, 0.01);
        EXPECT_NEAR(row->maxX.value_or(-1), left + before->width(), 0.01);
        EXPECT_NEAR(row->maxY.value_or(-1), before->bottom() + c.dyTwips, 0.01);
        EXPECT_TRUE(viewer->chartModified());
        EXPECT_EQ(viewer->statusText(1), "Selected Plot");
        // Drawn where it was stored.
        const std::optional<QRectF> after = viewer->elementRect(ElPlot);
        ASSERT_TRUE(after);
        EXPECT_NEAR(after->left(), left, 16);
    }
}

TEST_F(ViewerPickTest, AClickOnThePlotMovesNothing)
{
    const std::optional<QRectF> before = viewer->elementRect(ElPlot);
    ASSERT_TRUE(before);
    QWidget* vp = viewer->chartView()->viewport();
    // The sum of two edges divided by 30 is their middle divided by 15, so this is the centre of
    // the plot in pixels.
    const QPoint at = viewer->chartView()->mapFromScene(
        QPointF((before->left() + before->right()) / 30, viewer->chartSize().height / 15 - (before->top() + before->bottom()) / 30));
    QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    EXPECT_EQ(viewer->selectedElement(), ElPlot);
    // Press and release at one point select the plot but create no row for it. A row here would
    // turn an automatic place into a custom one through a simple click.
    EXPECT_FALSE(viewer->workingCopy().rows().backdrop(ElPlot));
    EXPECT_FALSE(viewer->chartModified());
}

TEST_F(ViewerPickTest, LeavingTheChartClearsTheStatusBar)
{
    viewer->elementSelected(ElLegend);
    ASSERT_EQ(viewer->statusText(1), "Selected Legend");
    // Both fields must be filled before the focus leaves, or the empty texts below would prove
    // nothing.
    ASSERT_FALSE(viewer->statusText(2).isEmpty());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(viewer->chartView(), &out);
    EXPECT_EQ(viewer->statusText(1), "");
    EXPECT_EQ(viewer->statusText(2), "");
}

// The drawn bar of a series, found by the colour its set was given.
std::optional<QPoint> viewerBarOf(frmVuChart* v, int seriesIndex)
{
    // Takes the series number from 0, finds its bar set and then looks for a rectangle of that
    // colour in the scene. The result is a viewport position ready for mouse events, or nothing if
    // the series or a fitting bar is not there, so callers check it before use.
    QGraphicsScene* scene = v->chartView()->scene();
    QBarSet* set = nullptr;
    for (QGraphicsItem* it : scene->items())
        if (auto* chart = dynamic_cast<QChart*>(it))
            for (QAbstractSeries* s : chart->series())
                if (auto* bars = qobject_cast<QAbstractBarSeries*>(s); bars && bars->count() > seriesIndex)
                    set = bars->barSets().at(seriesIndex);
    if (!set) return std::nullopt;
    // The legend may hold rectangles in the series' colour too. Walking up the parents tells these
    // from real bars, and without it a click could land on the legend.
    const auto inLegend = [](QGraphicsItem* it) {
        for (; it; it = it->parentItem())
            if (dynamic_cast<QLegend*>(it)) return true;
        return false;
    };
    // Any bar of the set will do, so the first match is returned. Rectangles of 2 pixels or less
    // in either direction are passed over because their centre is hard to hit.
    for (QGraphicsItem* it : scene->items())
        if (auto* bar = dynamic_cast<QGraphicsRectItem*>(it); bar && !inLegend(bar) &&
                                                               bar->brush().color() == set->color() &&
                                                               bar->rect().width() > 2 && bar->rect().height() > 2)
            return v->chartView()->mapFromScene(bar->mapToScene(bar->rect().center()));
    return std::nullopt;
}

// Sends one left-button event straight to the viewport. Moves during a drag are built separately,
// since they need the button held but not named as the cause.
void viewerMouse(QWidget* vp, QEvent::Type type, QPoint at)
{
    // Qt lists the buttons held after the event, so the left one is included for a press or double
    // click and left out for a release.
    const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    QMouseEvent e(type, at, vp->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
}

TEST_F(ViewerPickTest, ClickedAndDoubleClickedSeriesCarryTheirNumber)
{
    viewer->ApplyData(ChartData({{"", "North", "South"}, {"Jan", 1, 2}, {"Feb", 3, 4}, {"Mar", 5, 6}}));
    QWidget* vp = viewer->chartView()->viewport();
    // Index 1 is the second series, South. The property sheet counts from 1 and must therefore
    // show "2" for it.
    const std::optional<QPoint> south = viewerBarOf(viewer, 1);
    ASSERT_TRUE(south);
    viewerMouse(vp, QEvent::MouseButtonPress, *south);
    viewerMouse(vp, QEvent::MouseButtonRelease, *south);
    EXPECT_EQ(viewer->selectedElement(), ElSeries);
    EXPECT_EQ(viewer->statusText(1), "Selected Series");
    EXPECT_EQ(viewer->statusText(2), "");

    // "&Properties" opens on the selected series.
    viewer->cmdProperties()->click();
    frmChrtProp* sheet = viewer->propertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::Series);
    EXPECT_EQ(sheet->elementList(frmChrtProp::Series)->currentText(), "2");
    // The first sheet must be gone before the next clicks. An open sheet follows the selection, so
    // the press alone would turn it to series 1 and the double click would not be tested.
    sheet->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(viewer->propertySheet(), nullptr);

    const std::optional<QPoint> north = viewerBarOf(viewer, 0);
    ASSERT_TRUE(north);
    // A real double click arrives as press, release, double click, release, so the viewer sees a
    // selection first and then the activation.
    viewerMouse(vp, QEvent::MouseButtonPress, *north);
    viewerMouse(vp, QEvent::MouseButtonRelease, *north);
    viewerMouse(vp, QEvent::MouseButtonDblClick, *north);
    viewerMouse(vp, QEvent::MouseButtonRelease, *north);
    QCoreApplication::processEvents();
    sheet = viewer->propertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::Series);
    EXPECT_EQ(sheet->elementList(frmChrtProp::Series)->currentText(), "1");
}

TEST_F(ViewerPickTest, DoubleClickOnTheLegendOpensTheSheetOnIt)
{
    const std::optional<QRectF> r = viewer->elementRect(ElLegend);
    ASSERT_TRUE(r);
    // Converts the legend's centre from twips to scene pixels and then to the viewport, where the
    // events are delivered.
    const QPoint at = viewer->chartView()->mapFromScene(
        QPointF(r->center().x() / 15, viewer->chartSize().height / 15 - r->center().y() / 15));
    QWidget* vp = viewer->chartView()->viewport();
    viewerMouse(vp, QEvent::MouseButtonPress, at);
    viewerMouse(vp, QEvent::MouseButtonRelease, at);
    viewerMouse(vp, QEvent::MouseButtonDblClick, at);
    viewerMouse(vp, QEvent::MouseButtonRelease, at);
    QCoreApplication::processEvents();
    frmChrtProp* sheet = viewer->propertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::BackDrop);
    EXPECT_EQ(sheet->elementList(frmChrtProp::BackDrop)->currentText(), "Legend");
}

// A click just off the plot's edges picks the axis there, further out its
// labels; the status bar names it and shows no place.
TEST_F(ViewerPickTest, ClickOffThePlotPicksTheAxisOrItsLabels)
{
    viewer->ApplyData(ChartData({{"", "North"}, {"Jan", 1}, {"Feb", 3}, {"Mar", 5}}));
    const std::optional<QRectF> plot = viewer->elementRect(ElPlot);
    ASSERT_TRUE(plot);
    const double h = viewer->chartSize().height / 15;
    const double left = plot->left() / 15, right = plot->right() / 15;
    // The edges swap names on the way to pixels: the smaller y in twips lies lower on screen. With
    // h at 400 and plot->top() at 1500, the bottom edge is at pixel 400 - 100 = 300.
    const double bottom = h - plot->top() / 15, top = h - plot->bottom() / 15;
    const double midX = (left + right) / 2, midY = (top + bottom) / 2;
    struct Case {
        QPointF scene;
        const char* shown;
    };
    // Two pixels off an edge still count as the axis line; 12 below or 15 to the left fall on the
    // labels. The last point, 2 pixels inside the corner, belongs to the plot.
    const Case cases[] = {
        {{midX, bottom + 2}, "Selected X-Axis"},
        {{midX, bottom + 12}, "Selected X-Axis-Label"},
        {{left - 2, midY}, "Selected Y-Axis"},
        {{left - 15, midY}, "Selected Y-Axis-Label"},
        {{left + 2, top + 2}, "Selected Plot"},
    };
    QWidget* vp = viewer->chartView()->viewport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const QPoint at = viewer->chartView()->mapFromScene(c.scene);
        viewerMouse(vp, QEvent::MouseButtonPress, at);
        viewerMouse(vp, QEvent::MouseButtonRelease, at);
        EXPECT_EQ(viewer->statusText(1), c.shown);
        // The plot is the one case here that can show a place in the second field, so it is left
        // out of this check.
        if (QString(c.shown) != "Selected Plot") { EXPECT_EQ(viewer->statusText(2), ""); }
    }
    EXPECT_FALSE(viewer->chartModified());
}

TEST_F(ViewerPickTest, ClickOnAnAxisTitlePicksTheTitle)
{
    addChart({8, 0, 0}, "Axes", {{"X_Axis_Ttl_Text", dao::Variant(std::string("Months"))}});
    // The viewer is already open on another chart, so the new one is stored first and then
    // switched to by its key.
    ASSERT_TRUE(viewer->ChangeChrtID({8, 0, 0}));
    viewer->ApplyData(ChartData({{"", "North"}, {"Jan", 1}, {"Feb", 3}}));
    std::optional<QPoint> at;
    // The title is found by its text in the drawn scene, so the click goes where it really stands
    // and not where a calculation would put it.
    for (QGraphicsItem* it : viewer->chartView()->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(it); t && t->isVisible() && t->toPlainText() == "Months")
            at = viewer->chartView()->mapFromScene(t->mapToScene(t->boundingRect().center()));
    ASSERT_TRUE(at);
    QWidget* vp = viewer->chartView()->viewport();
    viewerMouse(vp, QEvent::MouseButtonPress, *at);
    viewerMouse(vp, QEvent::MouseButtonRelease, *at);
    EXPECT_EQ(viewer->selectedElement(), ElXAxisTitle);
    EXPECT_EQ(viewer->statusText(1), "Selected X-Axis-Title");
    EXPECT_EQ(viewer->statusText(2), "");
}

// The legend dragged with the mouse is stored where it was dropped; dropped
// past the chart's right edge it stays inside, at its own size.
TEST_F(ViewerPickTest, DraggedLegendIsStoredAndKeptInsideTheChart)
{
    // A sideways move in pixels, with a flag for the case where the chart's right edge, and not
    // the move, decides the result.
    struct Case {
        int dx;
        bool atRightEdge;
    };
    for (const Case& c : {Case{-30, false}, Case{3000, true}}) {
        SCOPED_TRACE(c.dx);
        const std::optional<QRectF> before = viewer->elementRect(ElLegend);
        ASSERT_TRUE(before);
        const QPoint at = viewer->chartView()->mapFromScene(
            QPointF(before->center().x() / 15, viewer->chartSize().height / 15 - before->center().y() / 15));
        const QPoint to = at + QPoint(c.dx, 0);
        QWidget* vp = viewer->chartView()->viewport();
        viewerMouse(vp, QEvent::MouseButtonPress, at);
        EXPECT_EQ(viewer->selectedElement(), ElLegend);
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        viewerMouse(vp, QEvent::MouseButtonRelease, to);
        const std::optional<BackdropRow> row = viewer->workingCopy().rows().backdrop(ElLegend);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->locType.value_or(-1), LocCustom);
        // 30 pixels to the left is 450 twips less. 3000 to the right would be 45000 twips, so
        // there the right edge is expected at the chart's full width.
        const double right = c.atRightEdge ? viewer->chartSize().width : before->right() + c.dx * 15;
        EXPECT_NEAR(row->maxX.value_or(-1), right, 16);
        // Compared with the width before the drag, so a legend squeezed to fit inside the chart
        // fails here even if its right edge is correct.
        EXPECT_NEAR(row->maxX.value_or(0) - row->minX.value_or(0), before->width(), 1);
        EXPECT_NEAR(row->minY.value_or(-1), before->top(), 16);
    }
}

// The title dragged through the scene is stored where it was dropped; dropped
// above the chart's top it stays inside.
TEST_F(ViewerPickTest, DraggedTitleIsStoredAndKeptInsideTheChart)
{
    addChart({9, 0, 0}, "Titled", {{"Ttl_Text", dao::Variant(std::string("Yearly sales"))}});
    ASSERT_TRUE(viewer->ChangeChrtID({9, 0, 0}));
    struct Case {
        QPoint move;
        bool atTop;
    };
    // The moves are in screen pixels, where negative is up, so -3000 goes far beyond the top. The
    // second round starts from where the first one dropped the title.
    for (const Case& c : {Case{{40, 20}, false}, Case{{0, -3000}, true}}) {
        SCOPED_TRACE(c.move.y());
        const std::optional<QRectF> before = viewer->elementRect(ElTitle);
        ASSERT_TRUE(before);
        const QPoint at = viewer->chartView()->mapFromScene(
            QPointF(before->center().x() / 15, viewer->chartSize().height / 15 - before->center().y() / 15));
        const QPoint to = at + c.move;
        QWidget* vp = viewer->chartView()->viewport();
        viewerMouse(vp, QEvent::MouseButtonPress, at);
        ASSERT_EQ(viewer->selectedElement(), ElTitle);
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        viewerMouse(vp, QEvent::MouseButtonRelease, to);
        const std::optional<BackdropRow> row = viewer->workingCopy().rows().backdrop(ElTitle);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->locType.value_or(-1), LocCustom);
        // before->bottom() is the title's upper edge. Moving 20 pixels down lowers it by 300
        // twips, hence the minus sign; past the top it is held at the chart's height.
        const double top = c.atTop ? viewer->chartSize().height : before->bottom() - c.move.y() * 15;
        EXPECT_NEAR(row->maxY.value_or(-1), top, 16);
        EXPECT_NEAR(row->maxY.value_or(0) - row->minY.value_or(0), before->height(), 1);
        EXPECT_NEAR(row->minX.value_or(-1), before->left() + c.move.x() * 15, 16);
    }
}

TEST_F(ViewerPickTest, ClickTurnsAnOpenSheetButADoubleClickOpensNoSecond)
{
    // With no sheet open, an activation opens one on the tab and list entry of the element.
    viewer->elementActivated(ElSecYAxis);
    frmChrtProp* sheet = viewer->propertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::Axis);
    EXPECT_EQ(sheet->elementList(frmChrtProp::Axis)->currentText(), "Sec-Y-Axis");
    // Selecting is enough to turn the open sheet. The second argument is the series number counted
    // from 1, and it appears unchanged in the list.
    viewer->elementSelected(ElSeries, 2);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::Series);
    EXPECT_EQ(sheet->elementList(frmChrtProp::Series)->currentText(), "2");
    // An activation while a sheet is open neither makes another nor changes its tab. With a real
    // mouse the press before it has already selected the element and turned the sheet.
    viewer->elementActivated(ElTitle);
    EXPECT_EQ(viewer->propertySheet(), sheet);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::Series);
}

TEST_F(ViewerPickTest, TooltipGivesTheMouseWithYUpwards)
{
    QWidget* vp = viewer->chartView()->viewport();
    const double h = viewer->chartSize().height;
    // 150 twips right, 300 below the top: the pixel (10, 20) of a screen of 15 twips a pixel.
    const QPoint at = viewer->chartView()->mapFromScene(QPointF(10, 20));
    // No button is held, so this is a hover and not a drag, and nothing is moved.
    QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    // x is 10 * 15 = 150. y is the height less 20 * 15, so a chart 6000 twips high would give
    // "150, 5700".
    EXPECT_EQ(vp->toolTip(), QStringLiteral("150, %1").arg(h - 300));
}

}  // namespace
}  // namespace kd::charts::testing
