/*
 * Exercises the property sheet that a chart viewer opens, from the inputs on its six tabs to the
 * rows that end up stored. Edits pass through three stages: the sheet's own copy, the viewer's
 * working copy on Apply or OK, and the file on the viewer's OK or its save question. The tests
 * check that each stage holds back what has not been passed on. An element either has a row of its
 * own or is marked as taking the default, and much here is about moving between the two without
 * marking the sheet modified by mere display. The later tests cover tab switching, keyboard order
 * and the right to save over shipped charts.
 */
#include "ui_fixture.h"

#include <charts/frm_chrt_prop.h>

#include <quillon/rpt_main.h>
#include <shell/agency_state.h>
#include <shell/sysadmn.h>
#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTabBar>

namespace kd::charts::testing {
namespace {

const ChartKey kSheetSales{7, 0, 0};

// Each test starts with a viewer on the "Sales" chart and its sheet open. The pointers do not own
// the windows: the viewer is deleted in TearDown, and the sheet is gone once closed, so a test
// that closes it must fetch propertySheet() again before using the pointer.
class SheetTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        addChart(kSheetSales, "Sales", {{"Chrt_Type", dao::Variant(std::int16_t(1))},
                                   {"Ttl_Text", dao::Variant("Monthly")}});
        // Only the title has a font row, 12 points and bold. The other elements have none, which
        // the tests of the default tick rely on.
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
        // Input names are checked at run time only. A wrong name or type is reported with the name
        // and null is returned; EXPECT is used because ASSERT cannot leave a function that returns
        // a value.
        auto* w = qobject_cast<W*>(sheet->field(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads the viewer's copy in memory, which changes on Apply. What is stored in the file is
    // read with value() instead.
    const ChartDefinition& working() { return viewer->workingCopy().rows(); }
    // The caption beside an input of a form row.
    static QString labelOf(QWidget* input)
    {
        // Works only for an input placed directly in a form row. If its parent has another kind of
        // layout, or the row has no label, the answer is "(none)".
        auto* form = qobject_cast<QFormLayout*>(input->parentWidget()->layout());
        auto* label = form ? qobject_cast<QLabel*>(form->labelForField(input)) : nullptr;
        return label ? label->text() : QString("(none)");
    }
    // A colour swatch counts as enabled with its ".." button beside it.
    bool enabled(const char* name)
    {
        return sheet->field(name)->isEnabled() && sheet->field(name)->parentWidget()->isEnabled();
    }
    void chooseIn(int tab, const char* entry)
    {
        QComboBox* list = sheet->elementList(tab);
        // For an unknown entry findText gives -1, which clears the list, and the check below then
        // fails. That ASSERT leaves only this helper; the calling test goes on.
        list->setCurrentIndex(list->findText(entry));
        ASSERT_EQ(list->currentText(), entry);
    }
    void pressTab(bool back = false)
    {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        // sendEvent delivers the key at once, so the focus has already moved when this returns and
        // the caller can look at it directly.
        QApplication::sendEvent(at, &press);
    }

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
    // Filling the inputs sets off their change signals too, so a clean start on each tab shows
    // that loading is not taken for editing.
    for (int t = 0; t < 6; ++t) EXPECT_FALSE(sheet->tabModified(t)) << t;
    if (qEnvironmentVariableIsSet("KD_CHART_SHOTS")) {
        sheet->sstProp()->setCurrentIndex(frmChrtProp::Series);
        sheet->grab().save("/tmp/chart_sheet_series.png");
    }
}

TEST_F(SheetTest, ApplyHandsTheGeneralTabToTheViewer)
{
    f<QLineEdit>("txtChrtName")->setText("Quarterly");
    // List positions are not the stored codes: position 10 is stored as 14, which is checked both
    // in the working copy and in the file.
    f<QComboBox>("cmbChrtType")->setCurrentIndex(10);  // 2dPie
    f<QCheckBox>("chkStacking")->setChecked(true);
    EXPECT_TRUE(sheet->modified());
    EXPECT_TRUE(sheet->tabModified(frmChrtProp::General));
    // Typing alone changes only the sheet; the viewer still has the old name until Apply.
    EXPECT_EQ(working().chart().name.value_or(""), "Sales");
    sheet->cmdApply()->click();
    EXPECT_FALSE(sheet->modified());
    EXPECT_EQ(working().chart().name.value_or(""), "Quarterly");
    EXPECT_EQ(working().chart().type.value_or(-1), 14);
    EXPECT_TRUE(working().chart().stacking);
    EXPECT_TRUE(viewer->chartModified());
    // Nothing reaches the file until the viewer saves.
    EXPECT_EQ(value("Charts", "Chrt_Name", kSheetSales).toString(), "Sales");
    // The sheet's OK closes it with nothing left to apply, and only the viewer's OK after it
    // writes the file.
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
    // Turning the list to another element loads that element into the same input, so the sheet
    // must first put away "Yearly" for the title. One Apply then delivers both texts.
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
    // Bold came from the stored row and is not touched here, so it has to survive beside the three
    // styles being added.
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

    // Ticking the default takes the row away rather than writing default values into it: after
    // Apply the lookup for the title is empty.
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
    // Hands the sheet a font as the font dialog would return it, so no dialog has to be opened.
    // The size travels as points and is stored as a Currency, which is why 14 is compared in that
    // type.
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
    // No row means the default tick is on and the inputs are locked. Clearing the tick unlocks
    // them and makes Apply add a row for this element alone; the X axis still has none.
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
    // isHidden tells whether the input itself was hidden, so it works even while another tab
    // covers this page.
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
    // What the secondary axis has no input for is stored as null, not as 0, so a reader can tell
    // it from a chosen value.
    EXPECT_FALSE(r->gridStyle);
    EXPECT_FALSE(r->divisions);
}

TEST_F(SheetTest, SeriesTypeIsStoredAsTheSeriesCode)
{
    struct Case {
        int position;
        int code;
    };
    // The series list has an order of its own: positions 8, 2 and 9 stand for codes 11, 5 and 24.
    // The rounds change the same series one after another, so each Apply also has to overwrite the
    // code before it.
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
    // The fill constants double as positions in the style list. Changing the style refills the
    // pattern list: 6 entries for hatches, 18 for patterns.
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
    // 3000 to 1000 is the wrong way round for X, while Y, 100 to 900, is in order, so the message
    // must name Min X.
    f<widgets::IntBox>("mhiMinX")->setValue(3000);
    f<widgets::IntBox>("mhiMaxX")->setValue(1000);
    f<widgets::IntBox>("mhiMinY")->setValue(100);
    f<widgets::IntBox>("mhiMaxY")->setValue(900);
    widgets::ScriptedAnswers answers;
    sheet->cmdApply()->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("Min X"), std::string::npos);
    EXPECT_FALSE(working().backdrop(ElLegend));
    // A refused Apply stores nothing and keeps the inputs as typed. Correcting the one value to
    // 5000 is then enough for the next Apply to pass.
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
    // Answering no still closes the sheet, so from here on only the viewer may be used.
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
    // Yes does the work of Apply and no more: the change is in the working copy, and the viewer
    // now has something to save.
    EXPECT_TRUE(viewer->chartModified());
}

TEST_F(SheetTest, ClosingTheViewerOffersTheSheetsEditsThenTheSave)
{
    f<QLineEdit>("txtChrtName")->setText("Closing");
    widgets::ScriptedAnswers answers;
    // The order matters. The first yes moves the sheet's name into the working copy, the second
    // saves that copy; asked the other way round, the save would miss "Closing".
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
        // Back to the first tab each round, so that SetTab itself has to do the turning.
        sheet->sstProp()->setCurrentIndex(frmChrtProp::General);
        // The second number matters for a series only, where 2 selects the entry "2"; the other
        // elements pass 0.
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
    // The place shown comes from what the viewer has drawn, as there is no row to read. The box
    // holds whole twips, so it may differ from the drawn edge by up to 0.5.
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
    // Stands in for a drag in the viewer, from (100, 200) to (1100, 900). The move is already in
    // the working copy, so the sheet takes it over with location Custom but has nothing of its own
    // to apply.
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
    // Applying the name must not put back an older state of the legend: the sheet's copy has to
    // contain the move by now.
    EXPECT_EQ(working().backdrop(ElLegend)->minX.value_or(0), 100);
}

TEST_F(SheetTest, TheViewersOwnEditsAreMirroredWithoutMarkingTheSheet)
{
    viewer->cmbType()->setCurrentIndex(3);
    EXPECT_EQ(f<QComboBox>("cmbChrtType")->currentIndex(), 3);
    viewer->txtChrtName()->setText("From viewer");
    // setText does not emit editingFinished, so the signal is raised by hand to make the viewer
    // accept the name.
    viewer->txtChrtName()->editingFinished();
    EXPECT_EQ(f<QLineEdit>("txtChrtName")->text(), "From viewer");
    EXPECT_FALSE(sheet->modified());
    EXPECT_FALSE(sheet->tabModified(frmChrtProp::General));
}

TEST_F(SheetTest, BackDropStylesEnableAndStoreOnlyWhatTheyHave)
{
    struct Case {
        int fill, pattern, border;  // pattern -1: none picked
        bool colour, patterned, frame, space;
        int storedPattern, storedPatternColour, storedSpace;
    };
    // The rounds run on one row, so each also has to clear what the last one left. After a pattern
    // fill with a double border, which stores 4, 0x112233 and 0x445566, the last case is solid
    // with a thick border: pattern and pattern colour return to 0 and only the space colour stays.
    const Case cases[] = {
        {FillNull, -1, BorderNull, false, false, false, false, 0, 0, 0},
        {FillSolid, -1, BorderSingle, true, false, true, false, 0, 0, 0},
        {FillPattern, 4, BorderDouble, true, true, true, true, 4, 0x112233, 0x445566},
        // A fresh list of hatches with none picked is stored as -1.
        {FillHatched, -1, BorderThickOuter, true, true, true, true, -1, 0x112233, 0x445566},
        {FillSolid, -1, BorderThickInner, true, false, true, true, 0, 0, 0x445566},
    };
    chooseIn(frmChrtProp::BackDrop, "Chart");
    sheet->takeDefault(frmChrtProp::BackDrop)->setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill " << c.fill << " border " << c.border);
        f<QComboBox>("cmbBkDrpIntStyl")->setCurrentIndex(c.fill);
        if (c.pattern >= 0) f<QComboBox>("cmbBkDrpIntPtrn")->setCurrentIndex(c.pattern);
        f<QComboBox>("cmbBkDrpBrdStyl")->setCurrentIndex(c.border);
        // Both colours are set in each round, even where the input is locked. A stored 0 therefore
        // means that the style discarded the colour, not that none was given.
        sheet->setColour("txtBkDrpPtrnClr", 0x112233);
        sheet->setColour("txtBkDrpBrdSpcClr", 0x445566);
        EXPECT_EQ(enabled("txtBkDrpIntClr"), c.colour);
        EXPECT_EQ(f<QComboBox>("cmbBkDrpIntPtrn")->isEnabled(), c.patterned);
        EXPECT_EQ(enabled("txtBkDrpPtrnClr"), c.patterned);
        EXPECT_EQ(enabled("txtBkDrpBrdClr"), c.frame);
        EXPECT_EQ(f<widgets::IntBox>("mhiBkDrpBrdrWdth")->isEnabled(), c.frame);
        EXPECT_EQ(enabled("txtBkDrpBrdSpcClr"), c.space);
        EXPECT_EQ(labelOf(f<widgets::IntBox>("mhiBkDrpBrdrWdth")), "Width");
        // The chart itself has no place.
        EXPECT_FALSE(f<QComboBox>("cmbLocation")->isEnabled());
        EXPECT_FALSE(f<widgets::IntBox>("mhiMinX")->isEnabled());
        sheet->cmdApply()->click();
        const std::optional<BackdropRow> r = working().backdrop(ElChart);
        ASSERT_TRUE(r);
        // -9 stands for null in these checks, because -1 can be a stored pattern.
        EXPECT_EQ(r->style.value_or(-9), c.fill);
        EXPECT_EQ(r->pattern.value_or(-9), c.storedPattern);
        EXPECT_EQ(r->patternColour.value_or(-9), c.storedPatternColour);
        EXPECT_EQ(r->borderStyle.value_or(-9), c.border);
        EXPECT_EQ(r->spaceColour.value_or(-9), c.storedSpace);
        // The chart fills the whole picture and has no place of its own, so location, corners and
        // chart size stay null.
        EXPECT_FALSE(r->locType);
        EXPECT_FALSE(r->minX);
        EXPECT_FALSE(r->chartWidth);
    }
}

TEST_F(SheetTest, PlotAndLegendPlacesFollowTheirLocation)
{
    chooseIn(frmChrtProp::BackDrop, "Plot");
    sheet->takeDefault(frmChrtProp::BackDrop)->setChecked(false);
    // The plot can only be placed by its corners: the location is fixed at Custom and locked,
    // while the corner inputs are open. For the legend below it is the other way round until
    // Custom is chosen.
    EXPECT_FALSE(f<QComboBox>("cmbLocation")->isEnabled());
    EXPECT_EQ(f<QComboBox>("cmbLocation")->currentText(), "Custom");
    EXPECT_TRUE(f<widgets::IntBox>("mhiMinX")->isEnabled());
    chooseIn(frmChrtProp::BackDrop, "Legend");
    // Turning to the legend has put the plot's row into the sheet's copy only. The chain gives -1
    // both for no row and for a row without a location; here it shows that nothing has reached the
    // viewer yet.
    EXPECT_EQ(working().backdrop(ElPlot).value_or(BackdropRow{}).locType.value_or(-1), -1);
    sheet->takeDefault(frmChrtProp::BackDrop)->setChecked(false);
    EXPECT_TRUE(f<QComboBox>("cmbLocation")->isEnabled());
    EXPECT_FALSE(f<widgets::IntBox>("mhiMinX")->isEnabled());
    f<QComboBox>("cmbLocation")->setCurrentIndex(LocTop);
    sheet->cmdApply()->click();
    // Turning from the plot stored it, always Custom; the legend keeps its type.
    ASSERT_TRUE(working().backdrop(ElPlot));
    EXPECT_EQ(working().backdrop(ElPlot)->locType.value_or(-1), LocCustom);
    ASSERT_TRUE(working().backdrop(ElLegend));
    EXPECT_EQ(working().backdrop(ElLegend)->locType.value_or(-1), LocTop);
    // The place is kept beside any type, with the sheet's chart size.
    EXPECT_EQ(working().backdrop(ElLegend)->chartWidth.value_or(0), viewer->chartSize().width);
}

TEST_F(SheetTest, SeriesStylesEnableAndStoreOnlyWhatTheyHave)
{
    struct Case {
        int fill, pattern, line;
        bool colour, patterned, pen;
        int storedPattern, storedPatternColour;
    };
    // Unlike the backdrop, a series with no pattern picked stores 0 instead of -1. A fill that has
    // no pattern stores 0 for the pattern colour as well.
    const Case cases[] = {
        {FillNull, -1, 0, false, false, false, 0, 0},
        {FillSolid, -1, 1, true, false, true, 0, 0},
        // No pattern picked is stored as the first one here.
        {FillPattern, -1, 2, true, true, true, 0, 0x112233},
        {FillHatched, 2, 0, true, true, false, 2, 0x112233},
    };
    sheet->takeDefault(frmChrtProp::Series)->setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill " << c.fill << " line " << c.line);
        f<QComboBox>("cmbSrsIntStyle")->setCurrentIndex(c.fill);
        if (c.pattern >= 0) f<QComboBox>("cmbSrsIntPtrn")->setCurrentIndex(c.pattern);
        f<QComboBox>("cmbSersLineStyl")->setCurrentIndex(c.line);
        // Set even when the line style is Null and the input is locked. The width 3 has to be
        // stored all the same, so the pen is complete if the style is changed later.
        f<widgets::IntBox>("mhiSersLineWdth")->setValue(3);
        sheet->setColour("txtSrsIntPtrnClr", 0x112233);
        EXPECT_EQ(enabled("txtSrsIntClr"), c.colour);
        EXPECT_EQ(f<QComboBox>("cmbSrsIntPtrn")->isEnabled(), c.patterned);
        EXPECT_EQ(enabled("txtSrsIntPtrnClr"), c.patterned);
        EXPECT_EQ(enabled("txtSersLineClr"), c.pen);
        EXPECT_EQ(f<widgets::IntBox>("mhiSersLineWdth")->isEnabled(), c.pen);
        sheet->cmdApply()->click();
        const std::optional<SeriesRow> r = working().series(1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->style.value_or(-9), c.fill);
        EXPECT_EQ(r->pattern.value_or(-9), c.storedPattern);
        EXPECT_EQ(r->patternColour.value_or(-9), c.storedPatternColour);
        // Every pen is stored whatever its style.
        EXPECT_EQ(r->lineStyle.value_or(-9), c.line);
        EXPECT_EQ(r->lineWidth.value_or(-9), 3);
        // These test for the presence of a value, so a stored 0 passes and only null fails.
        EXPECT_TRUE(r->borderWidth && r->guideWidth && r->guideColour && r->borderColour);
    }
}

TEST_F(SheetTest, OnePenSetIsShownAtATimeAndChoosingOneChangesNothing)
{
    // This page must be the current one, since isVisibleTo reports inputs on the pages behind it
    // as hidden.
    sheet->sstProp()->setCurrentIndex(frmChrtProp::Series);
    EXPECT_TRUE(f<QRadioButton>("optSersLine")->isChecked());
    sheet->takeDefault(frmChrtProp::Series)->setChecked(false);
    f<QComboBox>("cmbSersLineStyl")->setCurrentIndex(0);       // Null
    f<QComboBox>("cmbSersGuideLineStyl")->setCurrentIndex(1);  // Solid
    sheet->cmdApply()->click();
    // A clean state before the clicks, so that a modified mark found below can only come from
    // choosing an option.
    ASSERT_FALSE(sheet->modified());
    struct Case {
        const char* option;
        const char* style;  // the set's inputs shown
        const char* colour;
        const char* width;
        bool pen;  // colour and width enabled
    };
    const Case cases[] = {
        {"optSersGuideLine", "cmbSersGuideLineStyl", "txtSersGuideLineClr", "mhiSrsGuideLineWdth", true},
        {"optSersLine", "cmbSersLineStyl", "txtSersLineClr", "mhiSersLineWdth", false},
        {"optSersBorderLine", "cmbSrsBrdrStyl", "txtSersBrdrLineClr", "mhiSersBrdrLinWidth", true},
    };
    const char* styles[] = {"cmbSersLineStyl", "cmbSrsBrdrStyl", "cmbSersGuideLineStyl"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        f<QRadioButton>(c.option)->click();
        // Exactly one of the three style lists may show, the one belonging to the option clicked.
        // Being asked relative to the sheet, the answer does not depend on the sheet itself being
        // on screen.
        for (const char* st : styles)
            EXPECT_EQ(sheet->field(st)->isVisibleTo(sheet), std::string(st) == c.style) << st;
        EXPECT_TRUE(sheet->field(c.colour)->isVisibleTo(sheet));
        EXPECT_EQ(enabled(c.colour), c.pen);
        EXPECT_EQ(f<widgets::IntBox>(c.width)->isEnabled(), c.pen);
        EXPECT_EQ(labelOf(f<widgets::IntBox>(c.width)), "Width");
        EXPECT_FALSE(sheet->modified());
        EXPECT_FALSE(sheet->tabModified(frmChrtProp::Series));
    }
}

TEST_F(SheetTest, AxisDivisionCaptionsFollowTheAxis)
{
    struct Case {
        const char* axis;
        const char* divisions;  // caption of the first input
        bool perTick;
    };
    // The X axis comes twice, so the caption has to change back as well. The second caption stays
    // the same throughout; only its input is hidden for the Y axis.
    for (const Case& c : {Case{"X-Axis", "Divisions per Label", true}, Case{"Y-Axis", "Divisions", false},
                          Case{"X-Axis", "Divisions per Label", true}}) {
        SCOPED_TRACE(c.axis);
        chooseIn(frmChrtProp::Axis, c.axis);
        EXPECT_EQ(labelOf(f<widgets::IntBox>("mhiDivisions")), c.divisions);
        EXPECT_EQ(labelOf(f<widgets::IntBox>("mhiDivPerTic")), "Divisions per Tick");
        EXPECT_EQ(!f<widgets::IntBox>("mhiDivPerTic")->isHidden(), c.perTick);
    }
}

TEST_F(SheetTest, TakeDefaultShowsWhatTheChartDrawsAndStoresNoBlankFont)
{
    struct Case {
        const char* element;
        int id;
        double size;
        bool bold;
    };
    for (const Case& c : {Case{"Legend", ElLegend, 10, false}, Case{"FootNote", ElFootNote, 10, false},
                          Case{"X-Axis-Label", ElXAxisLabel, 10, false}}) {
        SCOPED_TRACE(c.element);
        chooseIn(frmChrtProp::Font, c.element);
        EXPECT_TRUE(sheet->takeDefault(frmChrtProp::Font)->isChecked());
        EXPECT_EQ(f<QLineEdit>("txtFontName")->text(), "Arial");
        // Without a row the inputs show the font the chart would draw with, Arial 10 in colour 0,
        // instead of staying blank.
        EXPECT_DOUBLE_EQ(f<widgets::RealBox>("mhiFontSize")->value().value_or(0), c.size);
        EXPECT_EQ(f<QCheckBox>("chkFontBold")->isChecked(), c.bold);
        EXPECT_EQ(f<QLineEdit>("txtFontColor")->property("kdColour").toLongLong(), 0);
        // Cleared with the name and size blanked: the row still names a font.
        sheet->takeDefault(frmChrtProp::Font)->setChecked(false);
        f<QLineEdit>("txtFontName")->clear();
        // An empty optional blanks the size box. Apply then fills both gaps with the default
        // again, so the stored row holds Arial and 10 rather than nulls.
        f<widgets::RealBox>("mhiFontSize")->setValue(std::nullopt);
        sheet->cmdApply()->click();
        const std::optional<FontRow> r = working().font(c.id);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->name.value_or("(null)"), "Arial");
        EXPECT_EQ(r->size.value_or(dao::Currency{}), dao::Currency::fromDouble(c.size));
        EXPECT_EQ(r->colour.value_or(-1), 0);
    }
    // The title's own row is shown as stored.
    chooseIn(frmChrtProp::Font, "Title");
    EXPECT_FALSE(sheet->takeDefault(frmChrtProp::Font)->isChecked());
    EXPECT_DOUBLE_EQ(f<widgets::RealBox>("mhiFontSize")->value().value_or(0), 12);

    // The Y axis and the first series as the chart draws them.
    chooseIn(frmChrtProp::Axis, "Y-Axis");
    EXPECT_EQ(f<widgets::IntBox>("mhiAxsWdth")->value().value_or(-1), 1);
    // These are the values drawn when no row exists: axis width 1, 4 divisions and grid style 1.
    // None of them is stored by being shown.
    EXPECT_EQ(f<widgets::IntBox>("mhiDivisions")->value().value_or(-1), 4);
    EXPECT_EQ(f<QComboBox>("cmbAxsGrdStyl")->currentIndex(), 1);
    sheet->sstProp()->setCurrentIndex(frmChrtProp::Series);
    EXPECT_TRUE(sheet->takeDefault(frmChrtProp::Series)->isChecked());
    EXPECT_EQ(f<QComboBox>("cmbSersType")->currentText(), "2dBar");
    EXPECT_EQ(f<QComboBox>("cmbSrsIntStyle")->currentText(), "Solid");
    const std::optional<std::uint32_t> drawn = viewer->seriesColour(1);
    ASSERT_TRUE(drawn);
    // The swatch keeps its colour as a number in a property. It must equal the colour the viewer
    // really gave the first series, so the sheet does not show a default of its own.
    EXPECT_EQ(f<QLineEdit>("txtSrsIntClr")->property("kdColour").toLongLong(), *drawn);
    EXPECT_FALSE(sheet->modified());
}

TEST_F(SheetTest, LegendWithoutARowIsStoredNeutralAtItsPlace)
{
    chooseIn(frmChrtProp::BackDrop, "Legend");
    ASSERT_TRUE(sheet->takeDefault(frmChrtProp::BackDrop)->isChecked());
    EXPECT_EQ(f<QComboBox>("cmbBkDrpIntStyl")->currentText(), "Null");
    // Nothing is picked in the pattern list, shown as -1, yet 0 is stored below because a Null
    // fill has no pattern. In the same way the pattern and space swatches show white, 16777215 or
    // 0xFFFFFF, but are stored as 0.
    EXPECT_EQ(f<QComboBox>("cmbBkDrpIntPtrn")->currentIndex(), -1);
    EXPECT_EQ(f<widgets::IntBox>("mhiBkDrpBrdrWdth")->value().value_or(-1), 0);
    for (const char* swatch : {"txtBkDrpIntClr", "txtBkDrpPtrnClr", "txtBkDrpBrdClr", "txtBkDrpBrdSpcClr"})
        EXPECT_EQ(f<QLineEdit>(swatch)->property("kdColour").toLongLong(), 16777215) << swatch;
    // Read before the tick is cleared, so the stored corner can be compared with what was on show.
    // Clearing the tick and applying must not shift the legend.
    const long long minX = f<widgets::IntBox>("mhiMinX")->value().value_or(-1);
    sheet->takeDefault(frmChrtProp::BackDrop)->setChecked(false);
    sheet->cmdApply()->click();
    const std::optional<BackdropRow> r = working().backdrop(ElLegend);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->style.value_or(-1), 0);
    EXPECT_EQ(r->colour.value_or(-1), 16777215);
    EXPECT_EQ(r->pattern.value_or(-1), 0);
    EXPECT_EQ(r->patternColour.value_or(-1), 0);
    EXPECT_EQ(r->borderStyle.value_or(-1), 0);
    EXPECT_EQ(r->borderWidth.value_or(-1), 0);
    EXPECT_EQ(r->borderColour.value_or(-1), 16777215);
    EXPECT_EQ(r->spaceColour.value_or(-1), 0);
    // The location stays Right, and still the corners and the chart size are stored with it.
    EXPECT_EQ(r->locType.value_or(-1), LocRight);
    EXPECT_EQ(r->minX.value_or(-1), static_cast<double>(minX));
    EXPECT_EQ(r->chartWidth.value_or(0), viewer->chartSize().width);
    EXPECT_EQ(r->chartHeight.value_or(0), viewer->chartSize().height);
}

TEST_F(SheetTest, StoredPlaceIsShownAndKeptAtTheSheetsChartSize)
{
    struct Case {
        std::optional<double> width, height;  // the size stored beside the corners
        long long minX, minY, maxX, maxY;     // shown on a sheet of 3000 x 2000
    };
    // Corners scale by the sheet's size over the stored one. With 6000 x 4000 stored and 3000 x
    // 2000 shown, the factor is 0.5: 1000 becomes 500 and 1800 becomes 900. With width 3000 it is
    // 1, so 1000 and 2000 stay. A null or zero size gives 0 for that direction only; the other
    // still scales.
    const Case cases[] = {
        {6000, 4000, 500, 300, 1000, 900},
        {std::nullopt, 4000, 0, 300, 0, 900},
        {0, 4000, 0, 300, 0, 900},
        {3000, std::nullopt, 1000, 0, 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width.value_or(-1) << " x " << c.height.value_or(-1));
        // A separate copy in each round: the stored place goes into this definition and the second
        // sheet, and not into the viewer's working copy.
        ChartDefinition d = viewer->workingCopy().snapshot();
        BackdropRow stored;
        stored.element = ElLegend;
        stored.style = FillSolid;
        stored.colour = 0x00FFFF;
        stored.borderStyle = BorderSingle;
        stored.borderWidth = 1;
        stored.borderColour = 0;
        stored.locType = LocCustom;
        stored.minX = 1000;
        stored.minY = 600;
        stored.maxX = 2000;
        stored.maxY = 1800;
        stored.chartWidth = c.width;
        stored.chartHeight = c.height;
        d.put(stored);
        auto* other = keep(new frmChrtProp(viewer, d, SizeTwips{3000, 2000}));
        other->SetTab(ElLegend);
        const auto shown = [&](const char* n) {
            return qobject_cast<widgets::IntBox*>(other->field(n))->value().value_or(-1);
        };
        EXPECT_EQ(shown("mhiMinX"), c.minX);
        EXPECT_EQ(shown("mhiMinY"), c.minY);
        EXPECT_EQ(shown("mhiMaxX"), c.maxX);
        EXPECT_EQ(shown("mhiMaxY"), c.maxY);
        EXPECT_FALSE(other->modified());
        // Only the border changes; the place goes back at the sheet's size.
        qobject_cast<widgets::IntBox*>(other->field("mhiBkDrpBrdrWdth"))->setValue(3);
        other->cmdApply()->click();
        const std::optional<BackdropRow> r = other->definition().backdrop(ElLegend);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->borderWidth.value_or(0), 3);
        EXPECT_EQ(r->colour.value_or(0), 0x00FFFF);
        EXPECT_EQ(r->minX.value_or(-1), c.minX);
        EXPECT_EQ(r->maxY.value_or(-1), c.maxY);
        // The row now carries the sheet's size in place of the old one, including where that was
        // null or 0. Corners and size are always replaced together, otherwise the next sheet would
        // scale them a second time.
        EXPECT_EQ(r->chartWidth.value_or(0), 3000);
        EXPECT_EQ(r->chartHeight.value_or(0), 2000);
        widgets::ScriptedAnswers quiet;
        other->close();
    }
}

TEST_F(SheetTest, LegendKeepsItsPlaceWhenOnlyItsBorderChanges)
{
    // The legend was placed on a viewer of another size.
    const SizeTwips now = viewer->chartSize();
    BackdropRow placed;
    placed.element = ElLegend;
    placed.locType = LocCustom;
    // Written as fractions of a 6000 x 4000 chart: the legend runs from 4200 to 5700 across and
    // from 1200 to 2400 in Y.
    placed.minX = 0.70 * 6000;
    placed.minY = 0.30 * 4000;
    placed.maxX = 0.95 * 6000;
    placed.maxY = 0.60 * 4000;
    placed.chartWidth = 6000;
    placed.chartHeight = 4000;
    placed.borderStyle = BorderSingle;
    placed.borderWidth = 1;
    ChartDefinition d = viewer->workingCopy().snapshot();
    d.put(placed);
    // This goes round the open sheet, which still holds the older rows. It is therefore closed and
    // opened again below, so that the new sheet loads the placed legend.
    viewer->workingCopy().apply(d);
    viewer->redraw();
    const std::optional<QRectF> before = viewer->elementRect(ElLegend);
    ASSERT_TRUE(before);

    widgets::ScriptedAnswers quiet;
    sheet->close();
    viewer->showProperties(ElLegend, 0);
    sheet = viewer->propertySheet();
    ASSERT_EQ(sheet->elementList(frmChrtProp::BackDrop)->currentText(), "Legend");
    f<widgets::IntBox>("mhiBkDrpBrdrWdth")->setValue(4);
    sheet->cmdOK()->click();
    const std::optional<BackdropRow> r = working().backdrop(ElLegend);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->borderWidth.value_or(0), 4);
    // The same fraction of the chart, to the twip the inputs round to.
    EXPECT_NEAR(r->minX.value_or(0) / r->chartWidth.value_or(1), 0.70, 1.0 / now.width);
    EXPECT_NEAR(r->maxX.value_or(0) / r->chartWidth.value_or(1), 0.95, 1.0 / now.width);
    EXPECT_NEAR(r->maxY.value_or(0) / r->chartHeight.value_or(1), 0.60, 1.0 / now.height);
    const std::optional<QRectF> after = viewer->elementRect(ElLegend);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->left(), before->left(), 8);
    EXPECT_NEAR(after->right(), before->right(), 8);
    EXPECT_LT(after->right(), now.width);
}

// A drop-down used on a page, then a tab clicked: the bar highlights the tab
// whose page shows, on every click after it too.
TEST_F(SheetTest, ATabClickedAfterADropDownShowsItsOwnPageUnderItsHighlight)
{
    sheet->show();
    QApplication::setActiveWindow(sheet);
    // Focus, popups and tab clicks behave as for a user only in the active window, so the test
    // stops here if the sheet does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    QTabWidget* tabs = sheet->sstProp();
    QTabBar* bar = tabs->tabBar();
    // Each entry is the tab to click next, starting from the one that is showing. Series is
    // reached twice, from Axis and from General.
    const int order[] = {frmChrtProp::Text, frmChrtProp::BackDrop, frmChrtProp::Font, frmChrtProp::Axis,
                         frmChrtProp::Series, frmChrtProp::General, frmChrtProp::Series};
    for (int next : order) {
        const int at = tabs->currentIndex();
        SCOPED_TRACE(std::to_string(at) + " to " + std::to_string(next));
        // The General tab has no element list, so its chart type list is used there.
        QComboBox* drop = at == frmChrtProp::General ? f<QComboBox>("cmbChrtType") : sheet->elementList(at);
        ASSERT_NE(drop, nullptr);
        // The list opened and closed again from the keyboard.
        drop->setFocus();
        QTest::keyClick(drop, Qt::Key_F4);
        QApplication::processEvents();
        // Where no popup opened, there is nothing to close. One still open would take the mouse
        // click meant for the tab bar, which is why the next check stops the test.
        if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        // The focus has to be inside the page about to be hidden: leaving such a page is the case
        // under test.
        ASSERT_TRUE(tabs->widget(at)->isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(next).center());
        QApplication::processEvents();
        // The bar's highlight and the page shown.
        EXPECT_EQ(bar->currentIndex(), next);
        EXPECT_EQ(tabs->currentWidget(), tabs->widget(next));
        EXPECT_TRUE(tabs->widget(next)->isVisible());
        EXPECT_FALSE(tabs->widget(at)->isVisible());
    }
}

TEST_F(SheetTest, TabWalksOnAcrossTheTabsAndCancelLeadsBackToTheFirst)
{
    sheet->show();
    QApplication::setActiveWindow(sheet);
    struct Step {
        const char* from;
        bool back;
        const char* to;
        int tab;
    };
    // Each step names the input with the focus, the direction, and the input and tab expected.
    // Elements that take the default have their inputs locked, so going back from the Font list
    // lands on chkBkDrpDflt, the last stop left on that page.
    const Step steps[] = {
        {"chkStacking", false, "cmbTxtElmNm", frmChrtProp::Text},
        {"cmbTxtElmNm", true, "chkStacking", frmChrtProp::General},
        {"txtTxtText", false, "cmbBkDrpElmNm", frmChrtProp::BackDrop},
        {"cmbFontElmNm", true, "chkBkDrpDflt", frmChrtProp::BackDrop},
        // The X axis takes its defaults: its inputs are no stops.
        {"cmbSeriesNo", true, "chkAxisDflt", frmChrtProp::Axis},
        {"chkAxisDflt", false, "cmbSeriesNo", frmChrtProp::Series},
        {"cmdCancel", false, "txtChrtName", frmChrtProp::General},
        {"txtChrtName", true, "cmdCancel", frmChrtProp::General},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from);
        QWidget* from = sheet->field(s.from);
        ASSERT_NE(from, nullptr);
        // An input on a hidden page cannot take the focus, so its page is turned to first.
        // cmdCancel lies on no page: its step starts on the Series tab left by the step before,
        // and Tab has to lead to the General tab by itself.
        for (int t = 0; t < sheet->sstProp()->count(); ++t)
            if (sheet->sstProp()->widget(t)->isAncestorOf(from)) sheet->sstProp()->setCurrentIndex(t);
        from->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), from);
        pressTab(s.back);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), s.to);
        EXPECT_EQ(sheet->currentTab(), s.tab);
    }
}

// A chart shipped with the program (its key in the shipped file) is saved
// over only with the administrator's right: the name changed on the sheet
// and both windows' OK leave the stored chart as it was for an Operator,
// who is told why. A chart the shipped file does not hold is anyone's.
TEST_F(ChartWindowTest, AShippedChartIsSavedOverOnlyWithTheAdministratorsRight)
{
    const ChartKey sales{7, 0, 0};
    addChart(sales, "Sales", {{"Chrt_Type", dao::Variant(std::int16_t(1))}});
    // Two shipped files: one holding this chart, one another chart only.
    auto shippedFile = [this](const char* name, const ChartKey& k) {
        const std::string p = path(name);
        dao::Database d =
            dao::Engine::instance().defaultWorkspace().createDatabase(p, quillon::clsRptMain::ReportDbPassword());
        quillon::rptCreateDefinitionTables(d);
        d.addRow("Charts", keyed(k, {{"Chrt_Name", dao::Variant("Shipped")}, {"No_of_Cols", dao::Variant(std::int16_t(2))}}));
        // Closed before its path is returned, so the viewer opens a finished file.
        d.close();
        return p;
    };
    const std::string holdsIt = shippedFile("Dofrel.MDB", sales);
    const std::string holdsOther = shippedFile("Other.MDB", ChartKey{7, 0, 1});
    // Both settings are global to the program. The destructor puts them back on every way out,
    // also when an ASSERT leaves the test early, so later tests are not affected.
    struct Restore {
        std::string file = kd::gsDofrelFile;
        long admn = kd::glAdmnRight;
        ~Restore()
        {
            kd::gsDofrelFile = file;
            kd::glAdmnRight = admn;
        }
    } restore;
    const std::string refusal = "You have no right to change the charts shipped with the program";
    struct Case {
        const char* what;
        long admn;
        bool shipped;
        bool saved;
    } cases[] = {
        {"Operator, shipped", 28303, true, false},
        {"Keeper, shipped", 64, true, true},
        {"Operator, own chart", 28303, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier round may have saved "Quarterly", so the name is reset before the next viewer
        // loads the chart.
        db.execute("UPDATE Charts SET Chrt_Name = 'Sales' WHERE Chrt_ID = 7");
        // The right and the shipped file are set before the viewer is opened. In the third case
        // the same Operator may save, because the shipped file named here holds only {7, 0, 1}.
        kd::gsDofrelFile = c.shipped ? holdsIt : holdsOther;
        kd::glAdmnRight = c.admn;
        frmVuChart* v = openViewer(sales);
        QApplication::processEvents();
        v->showProperties(0, 1);
        frmChrtProp* sheet = v->propertySheet();
        ASSERT_NE(sheet, nullptr);
        auto* name = qobject_cast<QLineEdit*>(sheet->field("txtChrtName"));
        ASSERT_NE(name, nullptr);
        name->setText("Quarterly");
        widgets::ScriptedAnswers answers;
        // The sheet's OK passes the name to the working copy for everyone. The right matters only
        // at the viewer's OK, which would write the file.
        sheet->cmdOK()->click();
        v->cmdOK()->click();
        EXPECT_EQ(value("Charts", "Chrt_Name", sales).toString(), c.saved ? "Quarterly" : "Sales");
        // A refusal leaves the viewer open with the change still in it. That is why it then has to
        // be closed by Cancel, with no as the answer to the save question.
        EXPECT_EQ(v->isVisible(), !c.saved);
        if (c.saved) {
            EXPECT_EQ(answers.count(), 0u);
        } else {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, refusal);
            // leaving without the change
            answers.no();
            v->cmdCancel()->click();
            EXPECT_FALSE(v->isVisible());
            EXPECT_EQ(value("Charts", "Chrt_Name", sales).toString(), "Sales");
        }
    }
}

}  // namespace
}  // namespace kd::charts::testing
