// The section painter's commands driven headless on the real window: the
// key table, the format toolbar and font boxes, the clipboard across
// reports, deletion, the items' menus and property dialogs, several items'
// properties, ruled tables, section properties, the copy-section refusal and
// the sub-report button. Dialogs are answered as a user would.
#include <designer/chart_item.h>
#include <designer/copy_section.h>
#include <designer/designer.h>
#include <designer/field_define.h>
#include <designer/line_item.h>
#include <designer/painter_commands.h>
#include <designer/report_header.h>
#include <designer/section_paint.h>
#include <designer/section_props.h>
#include <designer/text_item.h>

#include "item_compare.h"
#include "painter_fixture.h"

#include <quillon/rpt_chart.h>
#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <shell/agency_state.h>
#include <ui/common_pickers.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

using kd::designer::frmRptCopySection;
using kd::designer::frmRptFldDefine;
using kd::designer::frmRptLine;
using kd::designer::frmRptReport;
using kd::designer::frmRptSectionPaint;
using kd::designer::frmRptSectionProp;
using kd::designer::frmRptTextFld;
using kd::designer::PainterKey;

namespace {

// Two reports in the fixture's text form. The expected numbers below are worked out from these
// rows, so moving or resizing an item here changes several tests. Some positions are deliberately
// usable for snapping checks: 310 and 1000 are off the 30-twip grid, while 300 and 4020 are on it.
// Item 15 links the first report to the second through SubRpt_ID 751, and the ledger's 900-twip
// section is shorter than the 1,200-twip one it receives pasted items from.
const char* kPcDefinitions = R"(
@identity Rpt_ID=750 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Pay Slip
Rpt_Short = PSL
Printer_Code = 1
PaperSize_Code = 999
Page_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Head     | 1200    | -1                | False
2      | Lines    | 300     | -1                | False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type    | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size | Fore_Color | Back_Color | SubRpt_ID | Fld_Printable
1      | 1        | 11     | Pay Slip | rptTEXT     | 300      | 60       | 2000     | 240      | Pay Slip | Arial     | 10        | 0          | -1         | 0         | True
1      | 2        | 12     | ACNO     | rptFIELD    | 310      | 300      | 1200     | 240      | ACNO     | Arial     | 10        | 0          | -1         | 0         | True
1      | 3        | 14     |          | rptBOX      | 4020     | 330      | 990      | 600      | Frame    | Arial     | 10        | 255        | 65280      | 0         | True
1      | 4        | 15     | Ledger   | rptSUBREPORT| 6000     | 360      | 1200     | 240      | Ledger   | Arial     | 10        | 0          | -1         | 751       | True
1      | 5        | 16     | NOMINEE  | rptUDF      | 300      | 690      | 1200     | 240      | NOMINEE  | Arial     | 10        | 0          | -1         | 0         | True
1      | 6        | 13     |          | rptLINE     | 0        | 1000     | 9000     | 0        | Rule     | Arial     | 2         | 255        | -1         | 0         | True
2      | 1        | 21     | ACNO     | rptFIELD    | 300      | 0        | 1200     | 240      | ACNO     | Arial     | 10        | 0          | -1         | 0         | True

@identity Rpt_ID=751 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Ledger
Rpt_Short = LDG
Printer_Code = 1
PaperSize_Code = 999
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Lines    | 900     | -1                | False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size | Fore_Color | Fld_Printable
1      | 1        | 31     | Ledger   | rptTEXT  | 0        | 0        | 1000     | 240      | Ledger   | Arial     | 10        | 0          | True
)";

// Compared as a whole string, line for line with each message raised outside modify mode.
constexpr const char* kPcModifyFirst =
    "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar";

// Acts on the modal dialog of type T once it is up, closing it if the act did not.
template <class T>
struct PcWhenModal : kd::designer_test::WhenModal<T> {
    // Tests of cancelling depend on the closing flag: their act sets a value and presses no
    // button, and the dialog is then closed without its OK.
    explicit PcWhenModal(std::function<void(T&)> act) : kd::designer_test::WhenModal<T>(std::move(act), true) {}
};

// The name is the child's Qt object name. Callers use the result at once, so it must exist in that
// dialog.
QLineEdit* pcBox(QWidget& d, const char* name) { return d.findChild<QLineEdit*>(name); }
void pcClick(QWidget& d, const char* name) { d.findChild<QPushButton*>(name)->click(); }

// Finds an entry by its caption, mnemonic ampersand included, and gives null when there is none.
// Hidden entries are found too, which lets a test ask whether one is visible.
QAction* pcEntry(QMenu* menu, const char* caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

// Section 1's items, numbered in reading order as the definition loads them.
constexpr std::int16_t kPcText = 1, kPcField = 2, kPcBox = 3, kPcSub = 4, kPcUdf = 5, kPcLine = 6;

// A report class that prints the ledger's definitions.
struct PcLedgerClass : quillon::clsRptIPrint {
    // Accepting 751 and refusing 750 is what the export test needs to have the ledger's section
    // among its targets.
    bool IsCompatibleRptID(std::int16_t id, std::int32_t*, std::int16_t*) override { return id == 751; }
};

// Builds a database from the definitions, adds the lists of fields they offer, and opens painters
// on it. Each test gets fresh state, including the process-wide clipboard and file name that would
// otherwise carry over from the test before.
struct PcSectionCmds : kd::designer_test::DesignerFixture {
    std::string definitions() const override { return kPcDefinitions; }

    // The global file name as it was before SetUp, put back by TearDown.
    std::string dofrelBefore;

    // Calls RptDbFixture's SetUp directly and does the rest itself. The order matters: the
    // database is built, the first main lets go of it, the field lists are written, and then a new
    // main opens the finished file before the designer is installed.
    void SetUp() override
    {
        RptDbFixture::SetUp();
        // the fields each definition offers, in the file that is also the shipped one here
        main.reset();
        {
            // The inner scope ends the direct connection before the new main is initialised on the
            // same path.
            dao::OpenOptions o;
            o.password = "t-secret";
            dao::Database db = quillon::clsRptMain::Workspace().openDatabase(dbPath, o);
            dao::TableDef def = db.tableDef("RptFieldList");
            // The column has to exist before the inserts below can name it.
            def.appendField(def.createField("Fld_Name", dao::DataType::Text, 50));
            // These rows decide what the dialogs and pasting accept. "Nominee" is listed for the
            // ledger but not for report 750, so the same user field can be pasted in one and
            // refused in the other. "Annual" is the single chart on offer. Every row is for
            // section 1, leaving section 2 of report 750 with nothing to offer.
            const struct {
                int rpt, sec, type, id;
                const char* name;
                const char* text;
            } rows[] = {{750, 1, 1002, 41, "Branch Code", "BR_CODE"}, {751, 1, 1003, 42, "Nominee", "nominee"},
                         {750, 1, 1012, 43, "Annual", "Annual"},
                         {750, 1, 1002, 12, "ACNO", "ACNO"}};
            // Sub-report and user ids are written as 0, while the definitions above belong to user
            // 1. The tests find the rows offered to those definitions all the same.
            for (const auto& r : rows)
                db.execute("INSERT INTO RptFieldList (Rpt_ID, Rpt_SubID, Rpt_UserID, Sec_ID, Fld_Type, Fld_Id, "
                           "Fld_Name, Fld_Text) VALUES (?,0,0,?,?,?,?,?)",
                           dao::opt::None,
                           {r.rpt, r.sec, r.type, r.id, std::string(r.name), std::string(r.text)});
            db.close();
        }
        main = std::make_shared<quillon::clsRptMain>();
        main->Init(dbPath);
        dofrelBefore = kd::gsDofrelFile;
        // The same database serves as both the working file and the one named by the global, so
        // the rows just written are found through either.
        kd::gsDofrelFile = dbPath;
        // The clipboard outlives painters, as the paste tests need, so it has to be emptied
        // between tests.
        kd::designer::goClipSection() = nullptr;
        installDesigner();
    }
    // Undoes SetUp roughly in reverse. The held definition goes first, while its database is still
    // there, and the base fixture, which owns the database, is torn down last.
    void TearDown() override
    {
        held.reset();
        kd::gsDofrelFile = dofrelBefore;
        kd::designer::goClipSection() = nullptr;
        removeDesigner();
        RptDbFixture::TearDown();
    }
    // Not shown, unlike the fixture's: these tests open the painter themselves.
    quillon::clsRptReport* definition(std::int16_t id)
    {
        // Replacing the held window destroys the previous one, so a report pointer from an earlier
        // call is no longer valid. Tests that open two painters in turn close the first before
        // asking for the second.
        held = std::make_unique<frmRptReport>();
        EXPECT_TRUE(held->Load(main, id, 0, 1, nullptr, false));
        return held->Report();
    }
    // A painter on a section of a held definition, shown, in modify mode:
    // 12 twips a character and 24 a line at 10 points.
    std::unique_ptr<frmRptSectionPaint> open(std::int16_t rptId, std::int16_t secId, bool modify = true,
                                             quillon::clsRptIPrint* reportClass = nullptr)
    {
        // The section id must exist in the report, since the lookup below is dereferenced
        // directly.
        quillon::clsRptReport* r = definition(rptId);
        auto f = std::make_unique<frmRptSectionPaint>();
        // Set before Load so that sizes do not depend on the fonts installed on the machine. Both
        // measures grow with the point size: a character is 12 twips at 10 points, 14.4 at 12 and
        // 16.8 at 14.
        f->setTextMeasure(
            [](const quillon::clsRptField& i, const QString& t) { return 12.0 * t.size() * i.iFontSize / 10; },
            [](const quillon::clsRptField& i, const QString&) { return 24.0 * i.iFontSize / 10; });
        EXPECT_TRUE(f->Load(main, 2, rptId, 0, 1, r->nPaperSizeCode, *r->SectionById(secId), *r, reportClass, "Part",
                            false));
        f->resize(1000, 700);
        f->show();
        // The button is a toggle and a new painter starts with it off, so one trigger turns modify
        // mode on and a second one in a test turns it off.
        if (modify) f->tbrLetMeModify->trigger();
        // Message counts in the tests start from zero after this.
        answers.clear();  // the unknown paper's notice
        return f;
    }
    // Looks an item up by section and serial number. A missing one fails the test but returns an
    // empty item, so the remaining checks still run instead of following a null pointer. The
    // reference owns nothing and is good while the painter keeps the item.
    static const quillon::clsRptField& at(const frmRptSectionPaint& f, std::int16_t secId, std::int16_t serial)
    {
        static const quillon::clsRptField none;
        const quillon::RptFieldPtr p = f.model().item({secId, serial});
        EXPECT_TRUE(p) << serial;
        return p ? *p : none;
    }
};

TEST_F(PcSectionCmds, CtrlArrowsMoveTheSelectionAndLettingGoWithoutCtrlSnapsIt)
{
    auto f = open(750, 1);
    f->Select({{1, 2}});
    // Each arrow step is 30 twips and keeps the offset from the grid: 310 becomes 340 and, with
    // Down, 300 becomes 330.
    QTest::keyClick(f.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(f.get(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(at(*f, 1, 2).iFldXPos, 340);  // still off the grid while Ctrl is held
    EXPECT_EQ(at(*f, 1, 2).iFldYPos, 330);
    // the readout follows each step
    EXPECT_EQ(f->lblPosition->text().toStdString(), "X1 = 0.2361 :Y1 = 0.2292: X2 = 1.0694 :Y2 = 0.3958");
    // The release carries no Ctrl, which is what triggers the snap. It names Left although Right
    // and Down were pressed, so the key itself does not matter here. 340 goes to the nearest
    // multiple of 30, 330.
    QTest::keyRelease(f.get(), Qt::Key_Left);
    EXPECT_EQ(at(*f, 1, 2).iFldXPos, 330);
    EXPECT_EQ(at(*f, 1, 2).iFldYPos, 330);
    EXPECT_TRUE(f->Changed());

    // the line lies against the left edge: the selection does not move
    f->Select({{1, 2}, {1, kPcLine}});
    const QString before = f->lblPosition->text();
    // A step left would put the line at -30. The move is refused for the selection as a whole, so
    // the field does not move either and the two keep their distance.
    QTest::keyClick(f.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(at(*f, 1, 2).iFldXPos, 330);
    EXPECT_EQ(at(*f, 1, kPcLine).iFldXPos, 0);
    EXPECT_EQ(f->lblPosition->text(), before);  // a refused step shows nothing new

    QTest::keyClick(f.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->model().selection().size(), 6u);
    EXPECT_EQ(answers.count(), 0u);
}

// Covers a mixed selection of a text and a line. The line uses its font size as its thickness, so
// a format command that reached it would change how it is drawn.
TEST_F(PcSectionCmds, FormatKeysToggleTheirButtonsAndReachTheLabelsOnly)
{
    auto f = open(750, 1);
    f->Select({{1, 1}, {1, kPcLine}});
    QTest::keyClick(f.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(f->tbrBold->isChecked());
    EXPECT_TRUE(at(*f, 1, 1).bFontBold);
    EXPECT_FALSE(at(*f, 1, kPcLine).bFontBold);
    EXPECT_EQ(at(*f, 1, kPcLine).iFontSize, 2);  // a line's width stays
    QTest::keyClick(f.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(f->tbrCenterJustify->isChecked());
    EXPECT_EQ(at(*f, 1, 1).nFldHorzAlign, 2);
    // Bold is a toggle, but the alignments form a group: pressing the current one again keeps it,
    // and it is released by choosing another, as Ctrl+R does next.
    QTest::keyClick(f.get(), Qt::Key_E, Qt::ControlModifier);  // pressed again: stays centred
    EXPECT_TRUE(f->tbrCenterJustify->isChecked());
    QTest::keyClick(f.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(f->tbrCenterJustify->isChecked());
    EXPECT_EQ(at(*f, 1, 1).nFldHorzAlign, 1);
    QTest::keyClick(f.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(f->tbrBold->isChecked());
    EXPECT_FALSE(at(*f, 1, 1).bFontBold);
    f->tbrItalic->trigger();
    EXPECT_TRUE(at(*f, 1, 1).bFontItalic);
    // 8 characters of 12 twips make 96, in place of the stored width of 2,000.
    EXPECT_FLOAT_EQ(at(*f, 1, 1).iFldXLen, 96);  // "Pay Slip" fitted to its text
    EXPECT_EQ(answers.count(), 0u);
}

// Four commands are tried through the toolbar and the boxes, and each must give its own message.
// The same commands from the keyboard are silent, so the count has to stay at four.
TEST_F(PcSectionCmds, OutsideModifyModeFormatButtonsAndFontBoxesChangeNothingAndSayWhy)
{
    auto f = open(750, 1, false);
    f->Select({{1, 1}});
    f->tbrBold->trigger();
    f->tbrDelete->trigger();
    f->cboFont->setCurrentIndex(0);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test sends it
    // itself. Without it the painter would not hear of the new font.
    f->cboFont->activated(0);
    f->cboFontSize->lineEdit()->setText("14");
    f->cboFontSize_Apply();
    ASSERT_EQ(answers.count(), 4u);
    for (const auto& m : answers.messages()) EXPECT_EQ(m.text, kPcModifyFirst);
    QTest::keyClick(f.get(), Qt::Key_B, Qt::ControlModifier);  // keys: nothing, not even a message
    QTest::keyClick(f.get(), Qt::Key_Delete);
    EXPECT_EQ(answers.count(), 4u);
    const quillon::clsRptField& text = at(*f, 1, 1);
    EXPECT_FALSE(text.bFontBold);
    EXPECT_EQ(text.iFontSize, 10);
    EXPECT_EQ(text.sFontName, "Arial");
    EXPECT_EQ(f->model().items().size(), 6u);
    EXPECT_FALSE(f->Changed());
}

TEST_F(PcSectionCmds, TheFontBoxesApplyWhatIsChosenOrTypedAndTheSizeBoxKeepsItsKeys)
{
    auto f = open(750, 1);
    f->Select({{1, 1}, {1, 2}});
    // Courier New may not be installed. The first family in the list then stands in, and the
    // expected name is read from the box rather than written out.
    const int courier = f->cboFont->findText("Courier New") >= 0 ? f->cboFont->findText("Courier New") : 0;
    const std::string family = f->cboFont->itemText(courier).toStdString();
    f->cboFont->setCurrentIndex(courier);
    f->cboFont->activated(courier);
    EXPECT_EQ(at(*f, 1, 1).sFontName, family);
    EXPECT_EQ(at(*f, 1, 2).sFontName, family);

    QLineEdit* size = f->cboFontSize->lineEdit();
    QTest::keyClick(f.get(), Qt::Key_F8);
    // Focus may be reported on the combo box or on the line edit inside it, depending on which one
    // takes it, so either is accepted.
    ASSERT_TRUE(f->focusWidget() == size || f->focusWidget() == f->cboFontSize);
    size->clear();
    QTest::keyClicks(size, "11.5");
    // With the focus on the painter F2 draws a line. The item count of 6 checked below shows that
    // the box kept the key.
    QTest::keyClick(size, Qt::Key_F2);  // typed into the box: no line
    QTest::keyClick(size, Qt::Key_Return);
    // The typed 11.5 is stored as a whole number, 12, and the widths that follow are computed from
    // 12 and not from 11.5.
    EXPECT_EQ(at(*f, 1, 1).iFontSize, 12);
    EXPECT_FLOAT_EQ(at(*f, 1, 1).iFldXLen, 115);  // 8 characters of 14.4 twips, halves to even
    // A field's width stands for a number of characters: 1,200 twips at 12 each are 100, and these
    // 100 at 14.4 make 1,440.
    EXPECT_FLOAT_EQ(at(*f, 1, 2).iFldXLen, 1440);  // its hundred "X" of 14.4 twips
    EXPECT_EQ(f->model().items().size(), 6u);
    // Text that is not a number leaves the size as it was and raises no message.
    size->setText("large");
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(at(*f, 1, 1).iFontSize, 12);
    EXPECT_EQ(answers.count(), 0u);
}

// The order given to Select matters, because the last item is the one the others are lined up
// with. The text starts at 60 and the box at 330, so the text is the one that moves.
TEST_F(PcSectionCmds, TheAlignmentMenuLinesUpTheSelectionOnlyInModifyMode)
{
    auto f = open(750, 1, false);
    f->Select({{1, kPcText}, {1, kPcBox}});
    QAction* top = f->tbrAlignment->menu()->findChild<QAction*>("tbrAlignmentTop");
    ASSERT_NE(top, nullptr);
    top->trigger();  // ignored without a word
    EXPECT_EQ(at(*f, 1, kPcBox).iFldYPos, 330);
    EXPECT_EQ(answers.count(), 0u);
    f->tbrLetMeModify->trigger();
    top->trigger();
    EXPECT_EQ(at(*f, 1, kPcText).iFldYPos, 330);  // to the top of the last selected, the box
    EXPECT_EQ(at(*f, 1, kPcBox).iFldYPos, 330);
    EXPECT_TRUE(f->Changed());
    ASSERT_NE(f->tbrSpacing->menu()->findChild<QAction*>("tbrSpacingVertical"), nullptr);
}

// Runs the deletion twice on one mixed selection, first answered no and then yes. Declining must
// leave the items, the selection, the tree and the changed state as they were.
TEST_F(PcSectionCmds, DeleteAsksFirstAndNeverDeletesASubReport)
{
    auto f = open(750, 1);
    QTest::keyClick(f.get(), Qt::Key_Delete);  // nothing selected: nothing asked
    EXPECT_EQ(answers.count(), 0u);
    f->Select({{1, 1}, {1, kPcSub}});
    answers.no();
    QTest::keyClick(f.get(), Qt::Key_Delete);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Do you want to delete selected control(s)?");
    EXPECT_EQ(answers.last().title, "Deletion");
    EXPECT_EQ(f->model().items().size(), 6u);
    EXPECT_EQ(f->model().selection().size(), 2u);
    EXPECT_NE(f->Node("1F"), nullptr);
    EXPECT_FALSE(f->Changed());

    answers.yes();
    f->tbrDelete->trigger();
    // The count includes the earlier question: one declined, one accepted, and then the notice
    // that names the sub-report left in place.
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_NE(answers.last().text.find("Ledger"), std::string::npos) << answers.last().text;
    EXPECT_FALSE(f->model().item({1, 1}));
    EXPECT_TRUE(f->model().item({1, kPcSub}));
    EXPECT_EQ(f->Node("1F"), nullptr);
    EXPECT_TRUE(f->model().selection().empty());
    quillon::clsRptSection stored;
    f->StoreInto(stored);
    // A deleted item is gone from the painter's model but still handed over on storing, marked for
    // removal, so that the code that saves the section can tell it existed.
    EXPECT_EQ(stored.colRptFields().Find(1)->nFlag, quillon::rptflag::Remove);
}

// Copies five of the six items, leaving out the ordinary field, and pastes them in a different
// report after the first painter is gone. One is refused, so the ledger's section grows from one
// item to five.
TEST_F(PcSectionCmds, ItemsCopiedInOneReportArePastedInAnotherWithEveryMember)
{
    {
        auto f = open(750, 1);
        f->Select({{1, kPcText}, {1, kPcBox}, {1, kPcSub}, {1, kPcUdf}, {1, kPcLine}});
        QTest::keyClick(f.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(f->Changed());
        EXPECT_EQ(f->model().items().size(), 6u);
    }  // the painter closed; the clipboard stays
    auto f = open(751, 1);
    QTest::keyClick(f.get(), Qt::Key_V, Qt::ControlModifier);
    // the sub-report is refused, and named; the user field is offered here ("nominee")
    ASSERT_EQ(answers.count(), 1u);
    // A result of 0 from rfind with position 0 means that the message begins with this text; the
    // names of the refused items may follow.
    EXPECT_EQ(answers.last().text.rfind("Cannot add!!! \r\nField Type not supported for this section", 0), 0u);
    EXPECT_NE(answers.last().text.find("Ledger"), std::string::npos);
    EXPECT_EQ(answers.last().text.find("NOMINEE"), std::string::npos);
    ASSERT_EQ(f->model().items().size(), 5u);
    quillon::clsRptReport* source = nullptr;
    {
        // Loaded in a window of its own because definition() would replace the report the open
        // painter was loaded from. The source pointer belongs to this window and is used within
        // its scope only.
        frmRptReport other;
        ASSERT_TRUE(other.Load(main, 750, 0, 1, nullptr, false));
        source = other.Report();
        // each where it was stored, kept inside this section's 900 twips
        const struct {
            std::int16_t from, to;
            // A top is lowered until the item's bottom fits in 900: the box at 330 with height 600
            // would end at 930 and goes to 300, the user field at 690 with height 240 goes to 660,
            // and the line of no height goes from 1,000 to 900. The text already fits and stays at
            // 60.
            float top;
        } pasted[] = {{kPcText, 2, 60}, {kPcBox, 3, 300}, {kPcUdf, 4, 660}, {kPcLine, 5, 900}};
        for (const auto& p : pasted) {
            // A copy, so the expected changes do not touch the loaded source. Serial, id and top
            // are set to what pasting assigns, with -1 as the id of an item that has none yet; the
            // other members must match the original.
            quillon::clsRptField want = *source->SectionById(1)->colRptFields().Find(p.from);
            want.nFldSrNo = p.to;
            want.nFldId = -1;
            want.iFldYPos = p.top;
            kd::designer_test::expectSameItem(at(*f, 1, p.to), want);
        }
    }
    // Four more items take serials 6 to 9 in the same order as before, which makes 7 the box and 9
    // the line.
    QTest::keyClick(f.get(), Qt::Key_V, Qt::ControlModifier);  // a second, independent set
    EXPECT_EQ(f->model().items().size(), 9u);
    EXPECT_EQ(at(*f, 1, 7).iFldType, quillon::rptBOX);
    EXPECT_EQ(at(*f, 1, 7).lBackColor, 65280);
    EXPECT_EQ(at(*f, 1, 9).iFontSize, 2);  // the line's width
    EXPECT_TRUE(f->Changed());
}

// Pastes into section 2 of the same report, for which no fields are listed. The refusal of one
// item must not stop the other: the text is still added, and at 60 with height 240 it just fits
// the section's 300 twips.
TEST_F(PcSectionCmds, AUserFieldTheSectionDoesNotOfferIsNotPasted)
{
    {
        auto f = open(750, 1);
        f->Select({{1, kPcUdf}, {1, kPcText}});
        f->tbrCopy->trigger();
    }
    auto f = open(750, 2);
    f->tbrPaste->trigger();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("NOMINEE"), std::string::npos) << answers.last().text;
    ASSERT_EQ(f->model().items().size(), 2u);
    EXPECT_EQ(at(*f, 2, 2).iFldType, quillon::rptTEXT);
    EXPECT_EQ(at(*f, 2, 2).iFldYPos, 60);
    EXPECT_TRUE(f->Changed());
}

TEST_F(PcSectionCmds, CutTakesNoQuestionAndLeavesNothingSelected)
{
    auto f = open(750, 1);
    // With nothing selected a cut must not put an empty section on the clipboard, which would look
    // like something to paste.
    f->tbrCut->trigger();  // nothing selected: the clipboard stays empty
    EXPECT_FALSE(kd::designer::goClipSection());
    f->Select({{1, kPcField}, {1, kPcBox}});
    QTest::keyClick(f.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->model().item({1, kPcField}));
    EXPECT_FALSE(f->model().item({1, kPcBox}));
    ASSERT_TRUE(kd::designer::goClipSection());
    EXPECT_EQ(kd::designer::goClipSection()->colRptFields().Count(), 2);
    // The pasted items get serials 7 and 8. Numbers 2 and 3, freed by the cut, are not given out
    // again.
    QTest::keyClick(f.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(at(*f, 1, 7).sFldName, "ACNO");
    EXPECT_EQ(at(*f, 1, 7).iFldXPos, 300);  // snapped from 310
    EXPECT_EQ(at(*f, 1, 8).iFldType, quillon::rptBOX);
}

TEST_F(PcSectionCmds, TheLineMenuOpensItsDialogOnTheItemAndOkKeepsTheWidth)
{
    auto f = open(750, 1);
    // Asking for an item's menu also makes that item the target of the menu's entries, so this
    // call has to come before an entry is triggered.
    QMenu* menu = f->ItemMenu({1, kPcLine});
    ASSERT_EQ(menu, f->MenuLineInsert);
    {
        // Types a width and presses nothing, so the helper closes the dialog and the 6 must be
        // dropped.
        PcWhenModal<frmRptLine> cancel([](frmRptLine& d) { pcBox(d, "txtWidth")->setText("6"); });
        pcEntry(menu, "Line &Width")->trigger();
        EXPECT_TRUE(cancel.seen);
    }
    EXPECT_EQ(at(*f, 1, kPcLine).iFontSize, 2);
    EXPECT_FALSE(f->Changed());
    {
        PcWhenModal<frmRptLine> ok([](frmRptLine& d) {
            // The dialog opens with the stored 2, which also shows that the cancelled 6 left no
            // trace.
            EXPECT_EQ(pcBox(d, "txtWidth")->text(), "2");
            pcBox(d, "txtWidth")->setText("3");
            pcClick(d, "cmdLineOk");
        });
        pcEntry(menu, "Line &Width")->trigger();
        EXPECT_TRUE(ok.seen);
    }
    EXPECT_EQ(at(*f, 1, kPcLine).iFontSize, 3);
    EXPECT_EQ(at(*f, 1, kPcLine).iFldXLen, 9000);
    EXPECT_TRUE(f->Changed());
}

// The press must select the item under the pointer as well as show its menu. The menu does not
// block, so the test can look at it, hide it and trigger an entry afterwards.
TEST_F(PcSectionCmds, TheRightButtonOnTheCanvasShowsTheMenuOfTheItemUnderIt)
{
    auto f = open(750, 1);
    QWidget* view = f->fraRegion->viewport();
    // 15 twips a pixel: (300, 60) is inside the box at 4,020..5,010 by 330..930
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(300, 60));
    EXPECT_TRUE(f->MnuShapeInsert->isVisible());
    EXPECT_EQ(f->model().selection(), (std::vector<PainterKey>{{1, kPcBox}}));
    f->MnuShapeInsert->hide();
    answers.yes();
    pcEntry(f->MnuShapeInsert, "&Delete")->trigger();
    EXPECT_FALSE(f->model().item({1, kPcBox}));

    f->tbrLetMeModify->trigger();  // modify mode off: no menu
    // At 15 twips a pixel this is (450, 90), inside the text at 300..2300 by 60..300. A menu would
    // appear here in modify mode, so its absence is down to the mode and not to an empty spot.
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(30, 6));
    EXPECT_FALSE(f->MenuInsert->isVisible());
}

// A text's name follows its content, and so does the caption of its node, while its id and node
// key stay: the item is edited in place and not replaced. Ten characters of 12 twips give the new
// width of 120.
TEST_F(PcSectionCmds, TheLabelMenuEditsATextAndFitsItsLabel)
{
    auto f = open(750, 1);
    QMenu* menu = f->ItemMenu({1, 1});
    ASSERT_EQ(menu, f->MenuInsert);
    EXPECT_FALSE(pcEntry(f->SubMenuAlign, "&Stretch to width")->isVisible());
    PcWhenModal<frmRptTextFld> text([](frmRptTextFld& d) {
        EXPECT_EQ(d.txtTextField->toPlainText(), "Pay Slip");
        d.txtTextField->setPlainText("Pay Advice");
        d.cmdOk_Click();
    });
    pcEntry(menu, "&Properties")->trigger();
    ASSERT_TRUE(text.seen);
    EXPECT_EQ(at(*f, 1, 1).sFldText.toString(), "Pay Advice");
    EXPECT_EQ(at(*f, 1, 1).sFldName, "Pay Advice");
    EXPECT_FLOAT_EQ(at(*f, 1, 1).iFldXLen, 120);
    EXPECT_EQ(at(*f, 1, 1).nFldId, 11);
    EXPECT_EQ(f->Node("1F")->text(0), "Pay Advice");
}

// The dialog counts width in characters and the item stores twips: 1200 / 12 shows as 100, and the
// 20 entered comes back as 20 * 12 = 240. The caption is as many characters long as the field is
// wide.
TEST_F(PcSectionCmds, AFieldsDialogOpensFromItsMenuOrItsNodeAndItsWidthFollows)
{
    auto f = open(750, 1);
    {
        PcWhenModal<frmRptFldDefine> field([](frmRptFldDefine& d) {
            EXPECT_EQ(pcBox(d, "txtWidth")->text(), "100");  // 1,200 twips of 12-twip "X"
            pcBox(d, "txtWidth")->setText("20");
            d.cmdOk_Click();
        });
        // Called for its effect and not its result: it points the shared label menu at this field.
        f->ItemMenu({1, kPcField});
        pcEntry(f->MenuInsert, "&Properties")->trigger();
        ASSERT_TRUE(field.seen);
    }
    EXPECT_FLOAT_EQ(at(*f, 1, kPcField).iFldXLen, 240);
    EXPECT_EQ(at(*f, 1, kPcField).sFldName, "ACNO");
    EXPECT_EQ(at(*f, 1, kPcField).nFldId, 12);
    EXPECT_EQ(f->LabelCaption({1, kPcField}).size(), 20);
    EXPECT_TRUE(f->Changed());
    {
        PcWhenModal<frmRptFldDefine> again([](frmRptFldDefine& d) {
            EXPECT_EQ(pcBox(d, "txtWidth")->text(), "20");
            d.cmdCancel_Click();
        });
        // a double-click comes after the release that picked the node
        f->trvField->setCurrentItem(f->Node("2F"));
        // Setting the current node from code does not select the item in the painter. The release
        // handler does that, and the double-click then opens the dialog for the item picked.
        f->trvField_MouseUp(1);
        f->trvField_DblClick();
        EXPECT_TRUE(again.seen);
    }
    EXPECT_EQ(f->model().selection(), (std::vector<PainterKey>{{1, kPcField}}));
    EXPECT_FLOAT_EQ(at(*f, 1, kPcField).iFldXLen, 240);
}

TEST_F(PcSectionCmds, AlignToFormPlacesLabelsAgainstThePrintableWidth)
{
    // an unknown paper: the canvas, 18,000 wide, is the printable width
    auto f = open(750, 1);
    QMenu* menu = f->ItemMenu({1, 2});
    ASSERT_EQ(menu, f->MenuInsert);
    EXPECT_TRUE(pcEntry(f->SubMenuAlign, "&Stretch to width")->isVisible());
    pcEntry(f->SubMenuAlign, "&Stretch to width")->trigger();
    EXPECT_EQ(at(*f, 1, 2).iFldXPos, 0);
    EXPECT_EQ(at(*f, 1, 2).iFldXLen, 18000);
    // 18,000 twips of 12 each.
    EXPECT_EQ(f->LabelCaption({1, 2}).size(), 1500);
    // The alignment submenu is shared between labels, so it has to be pointed at the text before
    // its entries are used.
    f->ItemMenu({1, 1});
    pcEntry(f->SubMenuAlign, "&Right")->trigger();
    // 18000 - 2000 = 16000, and the nearest multiple of 30 is 15990. Centring halves the same
    // space to 8000, for which 8010 is nearer than 7980.
    EXPECT_EQ(at(*f, 1, 1).iFldXPos, 15990);  // 16,000 snapped
    pcEntry(f->SubMenuAlign, "&Center")->trigger();
    EXPECT_EQ(at(*f, 1, 1).iFldXPos, 8010);  // 8,000 snapped
    pcEntry(f->SubMenuAlign, "&Stretch to width")->trigger();  // not for a text
    EXPECT_EQ(at(*f, 1, 1).iFldXLen, 2000);
    EXPECT_TRUE(f->Changed());
}

// One setting is changed in the dialog and the others are left alone. Both selected items take it,
// an unselected one does not, and the printable flag nobody touched keeps its value.
TEST_F(PcSectionCmds, SeveralItemsTakeTheValuesSetForThemAll)
{
    auto f = open(750, 1);
    f->Select({{1, 1}, {1, 2}});
    PcWhenModal<frmRptLine> multi([](frmRptLine& d) {
        EXPECT_EQ(d.mode(), frmRptLine::Mode::Multi);
        d.findChild<QComboBox*>("cboMulti2")->setCurrentIndex(1);  // confirm: True
        pcClick(d, "cmdOkMulti");
    });
    QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(multi.seen);
    EXPECT_TRUE(at(*f, 1, 1).bFldConfirm);
    EXPECT_TRUE(at(*f, 1, 2).bFldConfirm);
    EXPECT_FALSE(at(*f, 1, kPcLine).bFldConfirm);
    EXPECT_TRUE(at(*f, 1, 1).bFldPrintable);
    EXPECT_TRUE(f->Changed());
}

// Sizes are entered in inches of 1,440 twips. Two columns and three rows need 4 horizontal rules
// and 3 vertical ones, so 7 lines join the 6 items. The first, item 7, is the top rule, 4 inches
// or 5,760 wide, and the last, item 13, is the right-hand edge, 3 * 720 = 2,160 high.
TEST_F(PcSectionCmds, ATableBelowTheCanvasAddsItsRulesAndGrowsTheSection)
{
    auto f = open(750, 1);
    PcWhenModal<frmRptLine> table([](frmRptLine& d) {
        pcBox(d, "MhTableCols")->setText("2");
        pcBox(d, "MhTableRows")->setText("3");
        pcBox(d, "MhTableRowHt")->setText("0.5");
        pcBox(d, "MhTableWidth")->setText("4");
        pcBox(d, "MhTableTop")->setText("0.5");
        pcClick(d, "cmdOkTable");
    });
    f->tbrTable->trigger();
    ASSERT_TRUE(table.seen);
    ASSERT_EQ(f->model().items().size(), 13u);
    EXPECT_EQ(f->canvasHeight(), 2880);  // 720 + 3 rows of 720
    EXPECT_EQ(at(*f, 1, 7).iFldYPos, 720);
    EXPECT_EQ(at(*f, 1, 7).iFldXLen, 5760);
    EXPECT_EQ(at(*f, 1, 13).iFldXPos, 5760);
    EXPECT_EQ(at(*f, 1, 13).iFldYLen, 2160);
    EXPECT_NE(f->Node("8L"), nullptr);
    for (std::int16_t n = 7; n <= 13; ++n) EXPECT_TRUE(at(*f, 1, n).bFldPrintable) << n;
    quillon::clsRptSection stored;
    f->StoreInto(stored);
    EXPECT_EQ(stored.iSecLen, 2880);
}

// With nothing selected, Ctrl+S opens the section's own properties. Half an inch would be 720
// twips, but the rule at 1,000 would fall outside, so the section shrinks from 1,200 to 1,000 and
// no further. The quarter inch of space is stored as 360.
TEST_F(PcSectionCmds, SectionPropertiesNeverCutOffTheLowestItem)
{
    auto f = open(750, 1);
    PcWhenModal<frmRptSectionProp> props([](frmRptSectionProp& d) {
        pcBox(d, "mhiSecHeight")->setText("0.5");
        pcBox(d, "mhiSecSpace")->setText("0.25");
        d.fields().get<QPushButton>("cmdOk")->click();
    });
    QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(props.seen);
    EXPECT_EQ(f->canvasHeight(), 1000);  // the line at 1,000, not 720
    quillon::clsRptSection stored;
    f->StoreInto(stored);
    EXPECT_EQ(stored.iSecLen, 1000);
    EXPECT_EQ(stored.iSecSpaces, 360);
    EXPECT_TRUE(f->Changed());
    EXPECT_TRUE(f->model().selection().empty());
}

// Section 2 is the details section of report 750. The refusal must come before the dialog appears,
// so the act given to the helper never runs and one message is all the user sees.
TEST_F(PcSectionCmds, CopySectionToReportsRefusesADetailsSectionWithTheDialogsMessage)
{
    auto f = open(750, 2);
    bool opened = false;
    {
        PcWhenModal<frmRptCopySection> dlg([&](frmRptCopySection&) { opened = true; });
        f->tbrCopySection->trigger();
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_FALSE(f->Changed());
}

// Exports to the ledger a section holding a line that has not been saved. Finding that line in the
// target's rows shows that the items come from the painter and not from the database.
TEST_F(PcSectionCmds, ExportingASectionCopiesItsItemsAsThePainterHoldsThem)
{
    // Declared before the painter, which is given its address, so that it is destroyed after it.
    PcLedgerClass ledger;
    auto f = open(750, 1, true, &ledger);
    QTest::keyClick(f.get(), Qt::Key_F2);  // a line not stored yet: at the top cursor, half-way down
    bool exported = false;
    {
        PcWhenModal<frmRptCopySection> dlg([&](frmRptCopySection& d) {
            QTreeWidgetItem* target = nullptr;
            for (QTreeWidgetItem* it : d.TV1()->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
                if (it->data(0, Qt::UserRole).toString() == "751 0 1 1") target = it;
            // A failed assertion here returns from the lambda only. The helper then closes the
            // dialog and the checks after it still run.
            ASSERT_NE(target, nullptr);
            d.addTarget(target);
            QTest::mouseClick(d.cmdOk(), Qt::LeftButton);
            // Read while the dialog is still up, right after the click, so the message is known to
            // come from the export itself.
            exported = answers.count() == 1 && answers.last().text == "Export Completed.";
        });
        QTest::keyClick(f.get(), Qt::Key_T, Qt::ControlModifier);
        ASSERT_TRUE(dlg.seen);
    }
    EXPECT_TRUE(exported) << (answers.count() ? answers.last().text : std::string());
    const std::string where = "FROM RptFields WHERE Rpt_ID = 751 AND Rpt_UserID = 1 AND Sec_ID = 1";
    // The 600 in the line's text is half of the section's 1,200 twips, where F2 places a new line.
    EXPECT_EQ(count("SELECT COUNT(*) " + where + " AND Fld_Type = 1007 AND Fld_Text = 'Line 50-600-1500-0'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) " + where + " AND Fld_Text = 'Pay Slip'"), 1);
    EXPECT_TRUE(f->Changed());  // the painter's own section is still to be stored
}

TEST_F(PcSectionCmds, TheSubReportButtonOpensThatDefinitionOnce)
{
    auto f = open(750, 1);
    std::vector<int> opened;
    // Replaces the function that opens a report's window with one that records the id, so no
    // second designer window appears.
    kd::designer::designerWindows().header = [&](std::int16_t id, std::int32_t, std::int16_t, quillon::clsRptIPrint*,
                                                 bool, QWidget*) {
        opened.push_back(id);
        return kd::designer::DesignerOutcome{};
    };
    EXPECT_FALSE(f->cmdSubReport->isEnabled());
    f->Select({{1, kPcSub}});
    ASSERT_TRUE(f->cmdSubReport->isEnabled());
    QTest::mouseClick(f->cmdSubReport, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<int>{751});
    EXPECT_FALSE(f->cmdSubReport->isEnabled());
    f->Select({{1, 1}});
    EXPECT_FALSE(f->cmdSubReport->isEnabled());
    // its label's Properties open no field dialog
    PcWhenModal<frmRptFldDefine> field([](frmRptFldDefine& d) { d.cmdCancel_Click(); });
    ASSERT_EQ(f->ItemMenu({1, kPcSub}), f->MenuInsert);
    EXPECT_FALSE(f->SubMenuAlign->menuAction()->isVisible());
    pcEntry(f->MenuInsert, "&Properties")->trigger();
    EXPECT_FALSE(field.seen);
}

// Starts with a text selected to show that the new field replaces the selection. The font chosen
// for the field is then carried to the text added after it, without one being picked again.
TEST_F(PcSectionCmds, AFieldFromTheListIsSelectedAloneAndGivesTheNextTextItsFont)
{
    auto f = open(750, 1);
    f->Select({{1, kPcText}});
    kd::ui::ScriptedPicks picks;
    QFont courier("Courier New", 14);
    courier.setItalic(true);
    // The scripted choice answers the font picker that cmdFont_Click opens inside the field
    // dialog.
    picks.font(courier, QColor(Qt::black));
    {
        PcWhenModal<frmRptFldDefine> field([](frmRptFldDefine& d) {
            d.cmdFont_Click();
            d.nameBox()->setEditText("Branch Code");
            // Setting the text from code does not run the check made when the user leaves the box,
            // so it is called by hand to have the name looked up.
            d.ssdbFieldName_Validate();
            pcBox(d, "txtWidth")->setText("6");
            d.cmdOk_Click();
        });
        QTest::keyClick(f.get(), Qt::Key_F6);
        ASSERT_TRUE(field.seen);
    }
    ASSERT_EQ(f->model().items().size(), 7u);
    const quillon::clsRptField& added = at(*f, 1, 7);
    EXPECT_EQ(added.iFldType, quillon::rptFIELD);
    EXPECT_EQ(added.sFldName, "Branch Code");
    EXPECT_EQ(added.iFontSize, 14);
    EXPECT_TRUE(added.bFontItalic);
    // 6 * 16.8 = 100.8, stored as 101.
    EXPECT_FLOAT_EQ(added.iFldXLen, 101);  // six "X" of 16.8 twips, halves to even
    EXPECT_EQ(f->model().selection(), (std::vector<PainterKey>{{1, 7}}));
    ASSERT_NE(f->Node("7F"), nullptr);
    EXPECT_EQ(f->Node("7F")->text(0), "Branch Code");
    EXPECT_TRUE(f->Changed());

    // the next text opens in the field's font
    PcWhenModal<frmRptTextFld> text([&](frmRptTextFld& d) {
        d.txtTextField->setPlainText("Office");
        d.cmdOk_Click();
    });
    QTest::keyClick(f.get(), Qt::Key_F5);
    ASSERT_TRUE(text.seen);
    EXPECT_EQ(at(*f, 1, 8).iFontSize, 14);
    EXPECT_TRUE(at(*f, 1, 8).bFontItalic);
    EXPECT_EQ(at(*f, 1, 8).sFontName, added.sFontName);
}

TEST_F(PcSectionCmds, APictureLargerThanTheCanvasIsCutToItBeforeItIsSnapped)
{
    auto f = open(750, 1);
    // The dialog loads the picture from disk, so a small real image is saved and its path is given
    // as the scripted file choice.
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = QString::fromStdString(dir.filePath("stamp.png").toStdString());
    ASSERT_TRUE(img.save(path));
    kd::ui::ScriptedPicks picks;
    picks.file(path);
    PcWhenModal<frmRptLine> picture([](frmRptLine& d) {
        pcClick(d, "cmdNewImage");
        pcBox(d, "txtHt")->setText("2");         // 2,880 on a 1,200 canvas
        pcBox(d, "txtPicWidth")->setText("15");  // 21,600 on an 18,000 one
        pcClick(d, "cmdLineOk");
    });
    QTest::keyClick(f.get(), Qt::Key_F4);
    ASSERT_TRUE(picture.seen);
    ASSERT_EQ(f->model().items().size(), 7u);
    const quillon::clsRptField& p = at(*f, 1, 7);
    EXPECT_EQ(p.iFldType, quillon::rptPICTURE);
    EXPECT_EQ(p.iFldXLen, 18000);
    EXPECT_EQ(p.iFldYLen, 1200);
    EXPECT_EQ(p.iFldXPos, 0);
    EXPECT_EQ(p.iFldYPos, 0);
    EXPECT_EQ(p.sFldName, "stamp.png");
    EXPECT_TRUE(p.bFldPrintable);
    ASSERT_TRUE(p.objPicture);
    EXPECT_NE(f->Node("1I"), nullptr);
    // The image already has its row in the database although the section has not been stored.
    EXPECT_EQ(count("select count(*) from RptImages"), 1);
}

TEST_F(PcSectionCmds, TheShapeMenuEditsTheBoxAndCancelLeavesIt)
{
    auto f = open(750, 1);
    QMenu* menu = f->ItemMenu({1, kPcBox});
    ASSERT_EQ(menu, f->MnuShapeInsert);
    // Cancel comes first, while the painter is still unchanged; after the OK round Changed would
    // be true in either case. One inch for the left edge becomes 1,440 twips.
    for (bool ok : {false, true}) {
        PcWhenModal<frmRptLine> shape([ok](frmRptLine& d) {
            pcBox(d, "txtLeft")->setText("1");
            pcClick(d, ok ? "cmdLineOk" : "cmdLineCancel");
        });
        pcEntry(menu, "&Properties")->trigger();
        ASSERT_TRUE(shape.seen);
        EXPECT_EQ(at(*f, 1, kPcBox).iFldXPos, ok ? 1440 : 4020) << ok;
        EXPECT_EQ(f->Changed(), ok);
    }
    EXPECT_EQ(at(*f, 1, kPcBox).lBackColor, 65280);
    answers.yes();
    f->Select({{1, kPcBox}});
    pcEntry(menu, "&Delete")->trigger();
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_FALSE(f->model().item({1, kPcBox}));
}

TEST_F(PcSectionCmds, AChartFromTheSectionsListIsAddedSelectedAlone)
{
    auto f = open(750, 1);
    PcWhenModal<kd::designer::frmRptChart> chart([](kd::designer::frmRptChart& d) {
        auto* c = d.fields().get<QComboBox>("ssdbFieldName");
        ASSERT_EQ(c->count(), 1);
        c->setCurrentIndex(0);
        // The signal is sent by hand because choosing an index from code does not count as a
        // user's choice.
        emit c->activated(0);
        d.fields().get<QPushButton>("cmdOk")->click();
    });
    f->tbrChart->trigger();
    ASSERT_TRUE(chart.seen);
    ASSERT_EQ(f->model().items().size(), 7u);
    EXPECT_EQ(at(*f, 1, 7).iFldType, quillon::rptCHART);
    // The id of the chart's row in the field list, so the item refers to the entry that was
    // picked.
    EXPECT_EQ(at(*f, 1, 7).nFldId, 43);
    EXPECT_EQ(f->model().selection(), (std::vector<PainterKey>{{1, 7}}));
    EXPECT_NE(f->Node("1C"), nullptr);
    EXPECT_EQ(f->ItemMenu({1, 7}), f->mnuChartInsert);
    EXPECT_TRUE(f->Changed());
}

// A chart editor that ends on user copy 5 of sub-id 2, whatever it was given.
struct PcChartEditor : quillon::RptChartEngine {
    // Points to a variable of the test, which can read the ratio after the editor itself is gone.
    double* ratio;
    explicit PcChartEditor(double* r) : ratio(r) {}
    void Init(quillon::clsRptMain*, std::int16_t, std::int32_t, std::int16_t) override {}
    void ChangeChrtID(std::int16_t, std::int32_t, std::int16_t) override {}
    void ApplyDatatoChrt(const dao::Variant&) override {}
    void ApplyChartData(const quillon::RptChartTable&) override {}
    quillon::RptPicture GetChrtPic(double) override { return nullptr; }
    bool ShowChartForm(bool, double r) override
    {
        *ratio = r;
        return true;
    }
    std::int16_t ChartSubId() const override { return 2; }
    std::int16_t ChartUserId() const override { return 5; }
};

TEST_F(PcSectionCmds, AdvancedPropertiesOpenTheChartEditorAndTheItemFollowsItsChart)
{
    auto f = open(750, 1);
    PcWhenModal<kd::designer::frmRptChart> chart([](kd::designer::frmRptChart& d) {
        auto* c = d.fields().get<QComboBox>("ssdbFieldName");
        c->setCurrentIndex(0);
        emit c->activated(0);
        d.fields().get<QPushButton>("cmdOk")->click();
    });
    f->tbrChart->trigger();
    ASSERT_TRUE(chart.seen);
    double ratio = 0;
    // The factory is global and refers to a local variable, so it is cleared as soon as the editor
    // has run. It is installed after the chart is added and before the menu entry that needs it.
    quillon::setRptChartFactory([&ratio] { return std::make_unique<PcChartEditor>(&ratio); });
    QMenu* menu = f->ItemMenu({1, 7});
    ASSERT_EQ(menu, f->mnuChartInsert);
    QAction* advanced = pcEntry(menu, "&Advanced Properties");
    ASSERT_TRUE(advanced);
    EXPECT_TRUE(advanced->isVisible());
    advanced->trigger();
    quillon::setRptChartFactory(nullptr);
    const quillon::clsRptField& item = at(*f, 1, 7);
    EXPECT_DOUBLE_EQ(ratio, 1) << "a chart not sized yet is fitted square";
    // The new ids come from the editor, not from the item: a chart saved as another copy must not
    // leave the item pointing at the old one.
    EXPECT_EQ(item.nSubRpt_SubID, 2);
    EXPECT_EQ(item.nSubRpt_UserID, 5);
    EXPECT_TRUE(f->Changed());
}

// The dialog must open for this to prove anything, so that is checked along with the unchanged
// item count.
TEST_F(PcSectionCmds, ACancelledFieldAddsNothing)
{
    auto f = open(750, 1);
    PcWhenModal<frmRptFldDefine> field([](frmRptFldDefine& d) { d.cmdCancel_Click(); });
    QTest::keyClick(f.get(), Qt::Key_F6);
    EXPECT_TRUE(field.seen);
    EXPECT_EQ(f->model().items().size(), 6u);
    EXPECT_FALSE(f->Changed());
}

}  // namespace
