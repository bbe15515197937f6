// The section painter's mouse driven headless on the real canvas: presses,
// drags, the rubber band, handles and line ends with QTest mouse events, the
// field list's release and double-click, and what OK then stores.
#include <designer/designer.h>
#include <designer/painter_gesture.h>
#include <designer/report_header.h>
#include <designer/section_paint.h>

#include "painter_fixture.h"

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <widgets/messages.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

using kd::designer::frmRptReport;
using kd::designer::frmRptSectionPaint;
using kd::designer::PainterKey;

namespace {

const char* kPsmDefinitions = R"(
@identity Rpt_ID=760 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Receipt
Rpt_Short = RCP
Printer_Code = 1
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Head     | 1200    | -1                | False
2      | Lines    | 300     | -1                | False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text                  | Font_Name | Font_Size | Fore_Color | Fld_Printable
1      | 1        | -1     | Frame    | rptBOX   | 300      | 300      | 600      | 300      | Box                       | Arial     | 10        | 0          | True
1      | 2        | -1     |          | rptLINE  | 1200     | 900      | 1500     | 0        | Rule                      | Arial     | 1         | 0          | True
1      | 3        | -1     | Title    | rptTEXT  | 1500     | 150      | 600      | 240      | Received with many thanks | Arial     | 10        | 0          | True
1      | 4        | -1     | ACNO     | rptFIELD | 2400     | 300      | 900      | 240      | ACNO                      | Arial     | 10        | 0          | True
)";

// A canvas point in pixels: 15 twips to a pixel, from the scrolled origin.
QPoint psmPx(double x, double y) { return QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15)); }

struct PwSectionMouseTest : kd::designer_test::DesignerFixture {
    std::string definitions() const override { return kPsmDefinitions; }

    // The head section in a painter shown 1000 by 700 pixels, modify mode on.
    std::unique_ptr<frmRptSectionPaint> painter(bool modify = true)
    {
        held = header(760);
        quillon::clsRptReport& r = *held->Report();
        auto f = std::make_unique<frmRptSectionPaint>();
        f->setTextMeasure(kd::designer_test::fixedTextWidth);
        EXPECT_TRUE(f->Load(main, 2, 760, 0, 1, r.nPaperSizeCode, *r.SectionById(1), r, nullptr, "Head", false));
        f->resize(1000, 700);
        f->show();
        if (modify) f->tbrLetMeModify->trigger();
        return f;
    }
    static QWidget* canvas(frmRptSectionPaint& f) { return f.fraRegion->viewport(); }
    static void drag(frmRptSectionPaint& f, QPoint from, std::vector<QPoint> path,
                     Qt::KeyboardModifiers keys = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(canvas(f), button, keys, from);
        for (const QPoint& p : path) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), f.fraRegion->viewport()->mapToGlobal(QPointF(p)),
                             Qt::NoButton, button, keys);
            QApplication::sendEvent(canvas(f), &move);
        }
        QTest::mouseRelease(canvas(f), button, keys, path.empty() ? from : path.back());
    }
    // The item as OK hands it to the section.
    static quillon::RptFieldPtr stored(frmRptSectionPaint& f, std::int16_t serial)
    {
        quillon::clsRptSection out;
        f.StoreInto(out);
        return out.colRptFields().Find(serial);
    }
    static QRectF rect(const quillon::RptFieldPtr& p) { return {p->iFldXPos, p->iFldYPos, p->iFldXLen, p->iFldYLen}; }
    static std::vector<int> selected(const frmRptSectionPaint& f)
    {
        std::vector<int> out;
        for (const PainterKey& k : f.model().selection()) out.push_back(k.nFldSrNo);
        return out;
    }
    static int marks(frmRptSectionPaint& f)
    {
        int n = 0;
        for (QGraphicsItem* i : f.scene()->items())
            if (i->data(2).toBool()) ++n;
        return n;
    }
};

TEST_F(PwSectionMouseTest, ABoxDraggedOnTheCanvasIsStoredWhereItWasDroppedByTheHeadersOk)
{
    auto h = header(760);
    kd::designer_test::WhenModal<frmRptSectionPaint> w([&](frmRptSectionPaint& f) {
        f.tbrLetMeModify->trigger();
        drag(f, psmPx(405, 405), {psmPx(420, 420), psmPx(450, 465)});
        // the readout follows the drag: 345, 360, 600 by 300 before the drop's snap
        EXPECT_EQ(f.lblPosition->text().toStdString(), "X1 = 0.2396 :Y1 = 0.2500: X2 = 0.6563 :Y2 = 0.4583");
        EXPECT_TRUE(f.Changed());
        f.cmdOk_Click();
    });
    h->ReportInfo_NodeClick(h->Node("PH"));
    ASSERT_TRUE(w.seen);
    h->cmdOk_Click();
    const std::string where = "FROM RptFields WHERE Rpt_ID = 760 AND Rpt_UserID = 1 AND Sec_ID = 1 AND Fld_Type = 1008";
    // moved by 45 and 60 twips, then onto the 30-twip grid
    EXPECT_EQ(count("SELECT Fld_XPos " + where), 360);
    EXPECT_EQ(count("SELECT Fld_YPos " + where), 360);
    EXPECT_EQ(count("SELECT Fld_XLen " + where), 600);
}

TEST_F(PwSectionMouseTest, ABandPicksTheLabelsAndDraggingOneMovesBoth)
{
    auto f = painter();
    drag(*f, psmPx(1440, 90), {psmPx(2000, 200), psmPx(3450, 345)});
    EXPECT_EQ(selected(*f), (std::vector<int>{1, 3}));
    EXPECT_EQ(marks(*f), 16);  // eight handles each, the band gone
    drag(*f, psmPx(1560, 210), {psmPx(1600, 240), psmPx(1665, 285)});
    // moved 105 and 75 with the pointer, then each onto the grid
    EXPECT_EQ(rect(stored(*f, 1)), QRectF(1620, 240, 600, 240));
    EXPECT_EQ(rect(stored(*f, 3)), QRectF(2520, 390, 900, 240));
    EXPECT_EQ(rect(stored(*f, 2)), QRectF(300, 300, 600, 300));
    // the click selects the label's node
    ASSERT_NE(f->trvField->currentItem(), nullptr);
    EXPECT_EQ(f->trvField->currentItem()->data(0, Qt::UserRole).toString(), "1F");
    // the readout followed the drag to its last step: the field at 2505, 375, 900 by 240
    EXPECT_EQ(f->lblPosition->text().toStdString(), "X1 = 1.7396 :Y1 = 0.2604: X2 = 2.3646 :Y2 = 0.4271");
}

TEST_F(PwSectionMouseTest, APressedLabelComesInFrontAndTakesTheNextPressWhereItOverlaps)
{
    auto f = painter();
    // the field (2400..3300) is dragged over the end of the text (1500..2100)
    drag(*f, psmPx(2430, 330), {psmPx(2400, 330), psmPx(1830, 330)});
    ASSERT_EQ(rect(stored(*f, 3)).left(), 1800);
    drag(*f, psmPx(1950, 300), {});
    EXPECT_EQ(selected(*f), (std::vector<int>{3}));
    drag(*f, psmPx(1530, 200), {});  // the text where nothing covers it
    drag(*f, psmPx(1950, 300), {});
    EXPECT_EQ(selected(*f), (std::vector<int>{1}));
}

TEST_F(PwSectionMouseTest, CtrlExtendsTheSelectionAndAClickOnEmptyCanvasEmptiesIt)
{
    auto f = painter();
    f->cboFontSize->setCurrentText("14");
    // a click on a label alone in the selection shows its font
    drag(*f, psmPx(2550, 360), {});
    EXPECT_EQ(f->cboFont->currentText(), "Arial");
    EXPECT_EQ(f->cboFontSize->currentText(), "10");
    drag(*f, psmPx(450, 450), {});
    drag(*f, psmPx(2550, 360), {}, Qt::ControlModifier);
    EXPECT_EQ(selected(*f), (std::vector<int>{2, 3}));
    drag(*f, psmPx(5000, 1050), {});
    EXPECT_TRUE(selected(*f).empty());
    EXPECT_EQ(f->lblPosition->text(), "");
    EXPECT_EQ(marks(*f), 0);
}

TEST_F(PwSectionMouseTest, AHandleResizesTheBoxAlone)
{
    auto f = painter();
    drag(*f, psmPx(450, 450), {});
    QTest::mouseMove(canvas(*f), psmPx(945, 645));
    EXPECT_EQ(canvas(*f)->cursor().shape(), Qt::SizeFDiagCursor);
    drag(*f, psmPx(945, 645), {psmPx(945, 645), psmPx(1245, 735)});
    EXPECT_EQ(rect(stored(*f, 2)), QRectF(300, 300, 900, 390));
    EXPECT_TRUE(f->Changed());
}

TEST_F(PwSectionMouseTest, ALineEndDraggedStaysWhereDroppedOnTheGrid)
{
    auto f = painter();
    drag(*f, psmPx(2700, 900), {psmPx(2700, 600), psmPx(3000, 450)});
    EXPECT_EQ(rect(stored(*f, 4)), QRectF(1200, 900, 1800, -450));
    EXPECT_TRUE(selected(*f).empty());  // an end drag picks nothing
    // a line moved by its middle moves from the second step on
    drag(*f, psmPx(1500, 825), {psmPx(1530, 840), psmPx(1560, 885)});
    EXPECT_EQ(rect(stored(*f, 4)), QRectF(1260, 960, 1800, -450));
    EXPECT_EQ(selected(*f), (std::vector<int>{4}));
}

TEST_F(PwSectionMouseTest, OutsideModifyModeTheMouseMovesNothing)
{
    auto f = painter(false);
    drag(*f, psmPx(450, 450), {psmPx(600, 600)});
    drag(*f, psmPx(1560, 210), {psmPx(1800, 300)});
    EXPECT_EQ(rect(stored(*f, 2)), QRectF(300, 300, 600, 300));
    EXPECT_EQ(rect(stored(*f, 1)), QRectF(1500, 150, 600, 240));
    EXPECT_FALSE(f->Changed());
    EXPECT_TRUE(selected(*f).empty());
    EXPECT_FALSE(f->cmdSubReport->isEnabled());
    // a label press still shows where the label is
    EXPECT_EQ(f->lblPosition->text(), "X1 = 1.0417 :Y1 = 0.1042 :X2 = 1.4583 :Y2 = 0.2708");
}

TEST_F(PwSectionMouseTest, ARightPressPopsTheItemsMenuUp)
{
    auto f = painter();
    std::vector<std::string> shown;
    QAction* align = f->SubMenuAlign->menuAction();
    QAction* stretch = nullptr;
    for (QAction* a : f->SubMenuAlign->actions())
        if (a->text() == "&Stretch to width") stretch = a;
    ASSERT_TRUE(stretch);
    for (QMenu* m : {f->MnuShapeInsert, f->MenuInsert})
        QObject::connect(m, &QMenu::aboutToShow, [m, &shown, align, stretch] {
            shown.push_back(m->objectName().toStdString() + (align->isVisible() ? "+align" : "") +
                            (stretch->isVisible() ? "+stretch" : ""));
        });
    for (const QPoint at : {psmPx(450, 450), psmPx(1560, 210), psmPx(2550, 360)}) {
        QTest::mousePress(canvas(*f), Qt::RightButton, {}, at);
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].rfind("MnuShapeInsert", 0), 0u);
    EXPECT_EQ(shown[1], "MenuInsert+align");
    EXPECT_EQ(shown[2], "MenuInsert+align+stretch");
    EXPECT_EQ(selected(*f), (std::vector<int>{3}));
}

TEST_F(PwSectionMouseTest, AReleaseOverAFieldListNodePicksItsItem)
{
    auto f = painter();
    QTreeWidget* tree = f->trvField;
    auto clickNode = [&](const char* key, Qt::MouseButton button) {
        QTreeWidgetItem* n = f->Node(key);
        ASSERT_NE(n, nullptr) << key;
        tree->scrollToItem(n);
        const QPoint at = tree->visualItemRect(n).center();
        QTest::mousePress(tree->viewport(), button, {}, at);
        QTest::mouseRelease(tree->viewport(), button, {}, at);
        QApplication::processEvents();
    };
    clickNode("1L", Qt::LeftButton);
    EXPECT_EQ(selected(*f), (std::vector<int>{4}));
    EXPECT_EQ(f->gesture().currentLine(), (PainterKey{1, 4}));
    clickNode("1S", Qt::LeftButton);
    EXPECT_EQ(selected(*f), (std::vector<int>{2}));
    EXPECT_EQ(f->Node("1F")->text(0), "Received with many thanks");  // built with up to 30 characters
    clickNode("1F", Qt::LeftButton);
    EXPECT_EQ(selected(*f), (std::vector<int>{1}));
    // the text node is written again from its item, 20 characters
    ASSERT_NE(f->Node("1F"), nullptr);
    EXPECT_EQ(f->Node("1F")->text(0), "Received with many t");
    clickNode("ndShapes", Qt::LeftButton);  // a group node picks nothing
    EXPECT_EQ(selected(*f), (std::vector<int>{1}));
}

TEST_F(PwSectionMouseTest, ADoubleClickOnANodeOpensTheItemsFirstMenuEntryOnlyInModifyMode)
{
    auto f = painter(false);
    // the line menu's first entry, in place of the dialog it opens
    QAction* first = f->MenuLineInsert->actions().first();
    QObject::disconnect(first, &QAction::triggered, nullptr, nullptr);
    int opened = 0;
    QObject::connect(first, &QAction::triggered, [&] {
        ++opened;
        EXPECT_EQ(f->gesture().currentLine(), (PainterKey{1, 4}));
        // a release reaching the tree while the dialog is open does nothing
        f->trvField->setCurrentItem(f->Node("1S"));
        f->trvField_MouseUp(1);
        EXPECT_TRUE(selected(*f).empty());
    });
    f->trvField->setCurrentItem(f->Node("1L"));
    f->trvField_DblClick();
    EXPECT_EQ(opened, 0);
    f->tbrLetMeModify->trigger();
    f->trvField_DblClick();
    EXPECT_EQ(opened, 1);
}

TEST_F(PwSectionMouseTest, ABandDrawnPastTheEdgeScrollsTheCanvas)
{
    auto f = painter();
    f->resize(500, 400);
    QApplication::processEvents();
    ASSERT_GT(f->hsbPainter->maximum(), 0);
    const int right = canvas(*f)->width();
    drag(*f, QPoint(right - 40, 10), {QPoint(right - 10, 20), QPoint(right + 30, 20), QPoint(right + 40, 25)});
    EXPECT_EQ(f->hsbPainter->value(), 2 * f->hsbPainter->singleStep());
    EXPECT_EQ(f->vsbPainter->value(), 0);
}

TEST_F(PwSectionMouseTest, TheBoundaryTimerRedrawsTheHandlesOnce)
{
    auto f = painter();
    ASSERT_NE(f->tmrBoundry, nullptr);
    EXPECT_EQ(f->tmrBoundry->interval(), 100);
    EXPECT_TRUE(f->tmrBoundry->isSingleShot());
    EXPECT_FALSE(f->tmrBoundry->isActive());
    // an end drag hides the handles of the selection until they are drawn again
    drag(*f, psmPx(450, 450), {});
    QTest::mousePress(canvas(*f), Qt::LeftButton, {}, psmPx(1200, 900));
    QMouseEvent move(QEvent::MouseMove, QPointF(psmPx(1200, 960)), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas(*f), &move);
    EXPECT_EQ(marks(*f), 2);  // the line's ends alone
    f->tmrBoundry->start();
    QTest::qWait(200);
    EXPECT_EQ(marks(*f), 10);
    EXPECT_FALSE(f->tmrBoundry->isActive());
    QTest::mouseRelease(canvas(*f), Qt::LeftButton, {}, psmPx(1200, 960));
}

}  // namespace

TEST_F(PwSectionMouseTest, AClickedLabelAloneShowsItsBoldAndJustificationOnTheToolbar)
{
    auto f = painter();
    drag(*f, psmPx(2550, 360), {});  // the field alone
    f->tbrBold->trigger();
    f->tbrCenterJustify->trigger();
    ASSERT_TRUE(stored(*f, 3)->bFontBold);
    // the text is neither bold nor centred: its click releases both
    drag(*f, psmPx(1530, 200), {});
    EXPECT_FALSE(f->tbrBold->isChecked());
    EXPECT_TRUE(f->tbrLeftJustify->isChecked());
    EXPECT_FALSE(f->tbrCenterJustify->isChecked());
    drag(*f, psmPx(2550, 360), {});
    EXPECT_TRUE(f->tbrBold->isChecked());
    EXPECT_TRUE(f->tbrCenterJustify->isChecked());
    EXPECT_FALSE(f->tbrLeftJustify->isChecked());
    // two selected: the toolbar keeps what it showed
    drag(*f, psmPx(1530, 200), {}, Qt::ControlModifier);
    EXPECT_EQ(selected(*f), (std::vector<int>{1, 3}));
    EXPECT_TRUE(f->tbrBold->isChecked());
    EXPECT_TRUE(f->tbrCenterJustify->isChecked());
}

TEST_F(PwSectionMouseTest, AFormatChangeOnASelectionRedrawsItsHandlesShortlyAfter)
{
    auto f = painter();
    f->tbrBold->trigger();  // nothing selected: no redraw due
    EXPECT_FALSE(f->tmrBoundry->isActive());
    drag(*f, psmPx(2550, 360), {});
    f->tbrItalic->trigger();
    EXPECT_TRUE(stored(*f, 3)->bFontItalic);
    EXPECT_TRUE(f->tmrBoundry->isActive());
    QTest::qWait(200);
    EXPECT_FALSE(f->tmrBoundry->isActive());
    EXPECT_EQ(marks(*f), 8);
    // a box alone takes no font, but its handles are still drawn again
    drag(*f, psmPx(450, 450), {});
    f->tbrUnderline->trigger();
    EXPECT_FALSE(stored(*f, 2)->bFontUnderline);
    EXPECT_TRUE(f->tmrBoundry->isActive());
}
