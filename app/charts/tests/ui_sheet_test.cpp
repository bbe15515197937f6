#include "ui_fixture.h"

#include <charts/frm_chrt_prop.h>

#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kd::charts::testing {
namespace {

const ChartKey kSheetSales{7, 0, 0};

class SheetTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        addChart(kSheetSales, "Sales", {{"Chrt_Type", dao::Variant(std::int16_t(1))},
                                   {"Ttl_Text", dao::Variant("Monthly")}});
        addRow("ChrtElementsFont", kSheetSales,
               {{"Chrt_Element_ID", dao::Variant(std::int16_t(ElTitle))}, {"Font_Name", dao::Variant("Arial")},
                {"Font_Size", dao::Variant(dao::Currency::fromDouble(12))}, {"Font_Bold", dao::Variant(true)}});
        viewer = openViewer(kSheetSales);
        // The maximised viewer laid out, so the sheet takes its chart size.
        QApplication::processEvents();
        viewer->showProperties(0, 1);
        sheet = viewer->propertySheet();
        ASSERT_NE(sheet, nullptr);
    }
    template <class W>
    W* f(const char* name)
    {
        auto* w = qobject_cast<W*>(sheet->field(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    const ChartDefinition& working() { return viewer->workingCopy().rows(); }

    frmVuChart* viewer = nullptr;
    frmChrtProp* sheet = nullptr;
};

TEST_F(SheetTest, OpensOnTheWorkingCopyWithNothingModified)
{
    EXPECT_EQ(sheet->sstProp()->count(), 6);
    EXPECT_EQ(sheet->sstProp()->tabText(5), "Series");
    EXPECT_EQ(f<QLineEdit>("txtChrtName")->text(), "Sales");
    EXPECT_EQ(f<QComboBox>("cmbChrtType")->currentText(), "2dBar");
    EXPECT_EQ(sheet->elementList(frmChrtProp::Text)->currentText(), "FootNote");
    EXPECT_EQ(sheet->elementList(frmChrtProp::Series)->count(), 2);
    EXPECT_FALSE(sheet->modified());
    for (int t = 0; t < 6; ++t) EXPECT_FALSE(sheet->tabModified(t)) << t;
    if (qEnvironmentVariableIsSet("KD_CHART_SHOTS")) {
        sheet->sstProp()->setCurrentIndex(frmChrtProp::Series);
        sheet->grab().save("/tmp/chart_sheet_series.png");
    }
}

TEST_F(SheetTest, ApplyHandsTheGeneralTabToTheViewer)
{
    f<QLineEdit>("txtChrtName")->setText("Quarterly");
    f<QComboBox>("cmbChrtType")->setCurrentIndex(10);  // 2dPie
    f<QCheckBox>("chkStacking")->setChecked(true);
    EXPECT_TRUE(sheet->modified());
    EXPECT_TRUE(sheet->tabModified(frmChrtProp::General));
    EXPECT_EQ(working().chart().name.value_or(""), "Sales");
    sheet->cmdApply()->click();
    EXPECT_FALSE(sheet->modified());
    EXPECT_EQ(working().chart().name.value_or(""), "Quarterly");
    EXPECT_EQ(working().chart().type.value_or(-1), 14);
    EXPECT_TRUE(working().chart().stacking);
    EXPECT_TRUE(viewer->chartModified());
    // Nothing reaches the file until the viewer saves.
    EXPECT_EQ(value("Charts", "Chrt_Name", kSheetSales).toString(), "Sales");
    sheet->cmdOK()->click();
    viewer->cmdOK()->click();
    EXPECT_EQ(value("Charts", "Chrt_Name", kSheetSales).toString(), "Quarterly");
    EXPECT_EQ(value("Charts", "Chrt_Type", kSheetSales).toLong(), 14);
}

TEST_F(SheetTest, TextEditsOfTwoElementsAreBothKept)
{
    QComboBox* list = sheet->elementList(frmChrtProp::Text);
    list->setCurrentIndex(list->findText("Title"));
    EXPECT_EQ(f<QLineEdit>("txtTxtText")->text(), "Monthly");
    f<QLineEdit>("txtTxtText")->setText("Yearly");
    list->setCurrentIndex(list->findText("X-Axis-Title"));
    EXPECT_EQ(f<QLineEdit>("txtTxtText")->text(), "");
    f<QLineEdit>("txtTxtText")->setText("Months");
    sheet->cmdApply()->click();
    EXPECT_EQ(working().chart().title.value_or(""), "Yearly");
    EXPECT_EQ(working().chart().xAxisTitle.value_or(""), "Months");
}

TEST_F(SheetTest, FontKeepsBoldWithItalicAndTakeDefaultDropsTheRow)
{
    QComboBox* list = sheet->elementList(frmChrtProp::Font);
    list->setCurrentIndex(list->findText("Title"));
    EXPECT_FALSE(sheet->takeDefault(frmChrtProp::Font)->isChecked());
    EXPECT_TRUE(f<QCheckBox>("chkFontBold")->isChecked());
    f<QCheckBox>("chkFontItalic")->setChecked(true);
    f<QCheckBox>("chkFontUnderline")->setChecked(true);
    f<QCheckBox>("chkFontStrikethru")->setChecked(true);
    sheet->setColour("txtFontColor", 0x336699);
    sheet->cmdApply()->click();
    const std::optional<FontRow> r = working().font(ElTitle);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->bold);
    EXPECT_TRUE(r->italic);
    EXPECT_TRUE(r->underline);
    EXPECT_TRUE(r->strikethru);
    EXPECT_EQ(r->colour.value_or(0), 0x336699);

    sheet->takeDefault(frmChrtProp::Font)->setChecked(true);
    EXPECT_FALSE(f<QCheckBox>("chkFontBold")->isEnabled());
    sheet->cmdApply()->click();
    EXPECT_FALSE(working().font(ElTitle));
}

TEST_F(SheetTest, FontPickedInTheDialogFillsTheInputsAndTheSample)
{
    QComboBox* list = sheet->elementList(frmChrtProp::Font);
    list->setCurrentIndex(list->findText("Legend"));
    sheet->takeDefault(frmChrtProp::Font)->setChecked(false);
    QFont picked("Courier New");
    picked.setPointSizeF(14);
    picked.setItalic(true);
    sheet->pickFont(picked);
    EXPECT_EQ(f<QLineEdit>("txtFontName")->text(), "Courier New");
    EXPECT_TRUE(f<QLineEdit>("txtFontSample")->font().italic());
    EXPECT_EQ(f<QLineEdit>("txtFontSample")->text(), "AaBbYyZz");
    sheet->cmdApply()->click();
    const std::optional<FontRow> r = working().font(ElLegend);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name.value_or(""), "Courier New");
    EXPECT_EQ(r->size.value_or(dao::Currency{}), dao::Currency::fromDouble(14));
    EXPECT_TRUE(r->italic);
    EXPECT_FALSE(r->bold);
}

TEST_F(SheetTest, ElementWithoutARowShowsTakeDefaultAndClearingItAddsOne)
{
    QComboBox* list = sheet->elementList(frmChrtProp::Axis);
    list->setCurrentIndex(list->findText("Y-Axis"));
    EXPECT_TRUE(sheet->takeDefault(frmChrtProp::Axis)->isChecked());
    EXPECT_FALSE(f<widgets::IntBox>("mhiDivisions")->isEnabled());
    sheet->takeDefault(frmChrtProp::Axis)->setChecked(false);
    f<widgets::IntBox>("mhiDivisions")->setValue(5);
    sheet->cmdApply()->click();
    const std::optional<AxisRow> r = working().axis(ElYAxis);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->divisions.value_or(0), 5);
    EXPECT_FALSE(working().axis(ElXAxis));
}

TEST_F(SheetTest, SecondaryAxisStoresNoGridOrDivisions)
{
    QComboBox* list = sheet->elementList(frmChrtProp::Axis);
    list->setCurrentIndex(list->findText("X-Axis"));
    EXPECT_FALSE(f<widgets::IntBox>("mhiDivPerTic")->isHidden());
    list->setCurrentIndex(list->findText("Y-Axis"));
    EXPECT_TRUE(f<widgets::IntBox>("mhiDivPerTic")->isHidden());
    EXPECT_FALSE(f<widgets::IntBox>("mhiDivisions")->isHidden());
    list->setCurrentIndex(list->findText("Sec-Y-Axis"));
    EXPECT_TRUE(f<widgets::IntBox>("mhiDivisions")->isHidden());
    EXPECT_TRUE(f<QComboBox>("cmbAxsGrdStyl")->isHidden());
    sheet->takeDefault(frmChrtProp::Axis)->setChecked(false);
    f<widgets::IntBox>("mhiAxsWdth")->setValue(3);
    sheet->cmdApply()->click();
    const std::optional<AxisRow> r = working().axis(ElSecYAxis);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->axisWidth.value_or(0), 3);
    EXPECT_FALSE(r->gridStyle);
    EXPECT_FALSE(r->divisions);
}

TEST_F(SheetTest, SeriesTypeIsStoredAsTheSeriesCode)
{
    struct Case {
        int position;
        int code;
    };
    for (const Case c : {Case{8, 11}, Case{2, 5}, Case{9, 24}}) {
        SCOPED_TRACE(c.position);
        sheet->takeDefault(frmChrtProp::Series)->setChecked(false);
        f<QComboBox>("cmbSersType")->setCurrentIndex(c.position);
        sheet->cmdApply()->click();
        ASSERT_TRUE(working().series(1));
        EXPECT_EQ(working().series(1)->type.value_or(-1), c.code);
    }
}

TEST_F(SheetTest, HatchedStyleOffersTheHatches)
{
    QComboBox* list = sheet->elementList(frmChrtProp::BackDrop);
    list->setCurrentIndex(list->findText("Chart"));
    sheet->takeDefault(frmChrtProp::BackDrop)->setChecked(false);
    f<QComboBox>("cmbBkDrpIntStyl")->setCurrentIndex(FillHatched);
    EXPECT_EQ(f<QComboBox>("cmbBkDrpIntPtrn")->count(), 6);
    EXPECT_EQ(f<QComboBox>("cmbBkDrpIntPtrn")->itemText(4), "Cross");
    f<QComboBox>("cmbBkDrpIntStyl")->setCurrentIndex(FillPattern);
    EXPECT_EQ(f<QComboBox>("cmbBkDrpIntPtrn")->count(), 18);
}

TEST_F(SheetTest, CustomPlaceWithMinimumPastMaximumIsRefused)
{
    QComboBox* list = sheet->elementList(frmChrtProp::BackDrop);
    list->setCurrentIndex(list->findText("Legend"));
    sheet->takeDefault(frmChrtProp::BackDrop)->setChecked(false);
    EXPECT_FALSE(f<widgets::IntBox>("mhiMinX")->isEnabled());
    f<QComboBox>("cmbLocation")->setCurrentIndex(LocCustom);
    EXPECT_TRUE(f<widgets::IntBox>("mhiMinX")->isEnabled());
    f<widgets::IntBox>("mhiMinX")->setValue(3000);
    f<widgets::IntBox>("mhiMaxX")->setValue(1000);
    f<widgets::IntBox>("mhiMinY")->setValue(100);
    f<widgets::IntBox>("mhiMaxY")->setValue(900);
    widgets::ScriptedAnswers answers;
    sheet->cmdApply()->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("Min X"), std::string::npos);
    EXPECT_FALSE(working().backdrop(ElLegend));
    EXPECT_TRUE(sheet->modified());

    f<widgets::IntBox>("mhiMaxX")->setValue(5000);
    sheet->cmdApply()->click();
    const std::optional<BackdropRow> r = working().backdrop(ElLegend);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->locType.value_or(-1), LocCustom);
    EXPECT_DOUBLE_EQ(r->maxX.value_or(0), 5000);
    // Stored with the chart size the sheet was given, so it scales.
    EXPECT_GT(r->chartWidth.value_or(0), 0);
}

TEST_F(SheetTest, CancelAsksAndNoGivesTheEditsUp)
{
    f<QLineEdit>("txtChrtName")->setText("Lost");
    widgets::ScriptedAnswers answers;
    answers.no();
    sheet->cmdCancel()->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "Changes were made but not applied to the chart.\r\nWould you like to apply them now?");
    EXPECT_EQ(viewer->propertySheet(), nullptr);
    EXPECT_EQ(working().chart().name.value_or(""), "Sales");
    EXPECT_FALSE(viewer->chartModified());
}

TEST_F(SheetTest, CancelAnsweredYesApplies)
{
    f<QLineEdit>("txtChrtName")->setText("Kept");
    widgets::ScriptedAnswers answers;
    answers.yes();
    sheet->cmdCancel()->click();
    EXPECT_EQ(working().chart().name.value_or(""), "Kept");
    EXPECT_TRUE(viewer->chartModified());
}

TEST_F(SheetTest, ClosingTheViewerOffersTheSheetsEditsThenTheSave)
{
    f<QLineEdit>("txtChrtName")->setText("Closing");
    widgets::ScriptedAnswers answers;
    answers.yes().yes();
    viewer->cmdCancel()->click();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text,
              "Changes were made but not applied to the chart.\r\nWould you like to apply them now?");
    EXPECT_EQ(answers.messages()[1].text, "Do you want to save changes to chart?");
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(value("Charts", "Chrt_Name", kSheetSales).toString(), "Closing");
}

TEST_F(SheetTest, SetTabTurnsToTheElementsTab)
{
    struct Case {
        int element, series;
        int tab;
        int list;  // the tab whose list shows the element
        const char* entry;
    };
    const Case cases[] = {
        {ElPlot, 0, frmChrtProp::BackDrop, frmChrtProp::BackDrop, "Plot"},
        {ElYAxis, 0, frmChrtProp::Axis, frmChrtProp::Axis, "Y-Axis"},
        {ElXAxisLabel, 0, frmChrtProp::Font, frmChrtProp::Font, "X-Axis-Label"},
        {ElSeries, 2, frmChrtProp::Series, frmChrtProp::Series, "2"},
        {ElYAxisTitle, 0, frmChrtProp::Text, frmChrtProp::Text, "Y-Axis-Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        sheet->sstProp()->setCurrentIndex(frmChrtProp::General);
        sheet->SetTab(c.element, c.series);
        EXPECT_EQ(sheet->currentTab(), c.tab);
        EXPECT_EQ(sheet->elementList(c.list)->currentText(), c.entry);
    }
    // The legend while the Font tab shows: the tab stays, its list follows.
    sheet->sstProp()->setCurrentIndex(frmChrtProp::Font);
    sheet->SetTab(ElLegend);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::Font);
    EXPECT_EQ(sheet->elementList(frmChrtProp::Font)->currentText(), "Legend");
    // Out of range: nothing.
    sheet->SetTab(16);
    EXPECT_EQ(sheet->currentTab(), frmChrtProp::Font);
}

TEST_F(SheetTest, BackDropWithoutARowShowsWhereTheChartHasTheElement)
{
    sheet->SetTab(ElLegend);
    EXPECT_TRUE(sheet->takeDefault(frmChrtProp::BackDrop)->isChecked());
    EXPECT_EQ(f<QComboBox>("cmbLocation")->currentText(), "Right");
    const std::optional<QRectF> drawn = viewer->elementRect(ElLegend);
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(f<widgets::IntBox>("mhiMinX")->value().value_or(-1), drawn->left(), 0.5);
    EXPECT_FALSE(sheet->modified());
}

TEST_F(SheetTest, AMoveInTheViewerShowsOnTheBackDropTabUnmarked)
{
    sheet->SetTab(ElLegend);
    ASSERT_EQ(sheet->elementList(frmChrtProp::BackDrop)->currentText(), "Legend");
    EXPECT_TRUE(sheet->takeDefault(frmChrtProp::BackDrop)->isChecked());
    viewer->elementMoved(ElLegend, QRectF(QPointF(100, 200), QPointF(1100, 900)));
    EXPECT_FALSE(sheet->takeDefault(frmChrtProp::BackDrop)->isChecked());
    EXPECT_EQ(f<QComboBox>("cmbLocation")->currentText(), "Custom");
    EXPECT_EQ(f<widgets::IntBox>("mhiMinX")->value().value_or(0), 100);
    EXPECT_EQ(f<widgets::IntBox>("mhiMaxY")->value().value_or(0), 900);
    EXPECT_FALSE(sheet->modified());
    EXPECT_FALSE(sheet->tabModified(frmChrtProp::BackDrop));
    // A later Apply of another tab keeps the move.
    f<QLineEdit>("txtChrtName")->setText("Moved");
    sheet->cmdApply()->click();
    ASSERT_TRUE(working().backdrop(ElLegend));
    EXPECT_EQ(working().backdrop(ElLegend)->minX.value_or(0), 100);
}

TEST_F(SheetTest, TheViewersOwnEditsAreMirroredWithoutMarkingTheSheet)
{
    viewer->cmbType()->setCurrentIndex(3);
    EXPECT_EQ(f<QComboBox>("cmbChrtType")->currentIndex(), 3);
    viewer->txtChrtName()->setText("From viewer");
    viewer->txtChrtName()->editingFinished();
    EXPECT_EQ(f<QLineEdit>("txtChrtName")->text(), "From viewer");
    EXPECT_FALSE(sheet->modified());
    EXPECT_FALSE(sheet->tabModified(frmChrtProp::General));
}

}  // namespace
}  // namespace kd::charts::testing
