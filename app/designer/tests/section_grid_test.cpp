// The section item grid driven as a user would: rows typed, refused,
// added, deleted, units switched, Ok and Cancel.
#include <designer/designer.h>
#include <designer/section_grid.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>

#include <testsupport/qtapp.h>
#include <ui/choices.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "item_compare.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kd::designer {
namespace {

using quillon::clsRptField;
using quillon::clsRptSection;
using quillon::RptFieldPtr;

// A test font every grid offers: an item's own font is in its list.
constexpr const char* kSectGridTestFont = "Arial";

// Builds an item with sizes in twips, 1440 to the inch. Colors, mask and flag get distinct values,
// though no test types into them, so an edit or an undo that disturbs them shows up in a
// comparison.
RptFieldPtr sectGridItem(std::int16_t serial, std::int16_t type, float x, float y, float w, float h,
                         const std::string& name)
{
    auto f = std::make_shared<clsRptField>();
    f->nFldSrNo = serial;
    f->iFldType = type;
    f->iFldXPos = x;
    f->iFldYPos = y;
    f->iFldXLen = w;
    f->iFldYLen = h;
    f->sFldName = name;
    // Differs from sFldName on purpose: the grid's Text column shows and writes sFldName, so a
    // mix-up of the two would show in the cells.
    f->sFldText = std::string("text of ") + name;
    f->sFontName = kSectGridTestFont;
    f->iFontSize = 10;
    // Codes 1 and 3 appear in the grid as "Right" and "Center". The two lists number their entries
    // differently: horizontal Center is 2, vertical Center is 3.
    f->nFldHorzAlign = 1;
    f->nFldVertAlign = 3;
    f->lForeColor = 0x112233;
    f->lBackColor = 0x445566;
    f->iFldSetMask = 5;
    f->nFlag = quillon::rptflag::Changed;
    return f;
}

using ::kd::designer_test::expectSameItem;

// The form writes into section while it is open, so section is declared first and destroyed after
// it. The form is a pointer because widgets need the application that SetUp ensures, and because a
// test may open more than once.
struct SectGridFixture : ::testing::Test {
    clsRptSection section;
    std::unique_ptr<frmRptSectionEdit> form;
    widgets::ScriptedAnswers answers;

    void SetUp() override
    {
        kd::test::ensureApp();
        section.nSecID = 7;
        // The serials 2, 5 and 9 leave gaps, so a serial can't be mistaken for a place: grid row 1
        // is item 2 by position and "5" by key. The 100.5 is there for the rounding tests.
        section.colRptFields().AddField(sectGridItem(2, quillon::rptTEXT, 1440, 100, 2880, 240, "Name"));
        section.colRptFields().AddField(sectGridItem(5, quillon::rptFIELD, 100.5f, 600, 1000, 250, "Amount"));
        section.colRptFields().AddField(sectGridItem(9, quillon::rptLINE, 0, 0, 5000, 0, "Rule"));
    }

    // Mode 2 opens for editing, mode 4 for viewing. The section is handed over as SetUp or the
    // test left it, so changes to it must come before this call.
    void open(std::uint8_t mode = 2, const QString& name = "Detail-[Deposits]")
    {
        form = std::make_unique<frmRptSectionEdit>();
        form->Load(mode, 12, 70000, 3, section, name);
        form->show();
    }
    ui::EntryGridModel* model() const { return form->grid()->entryModel(); }
    std::string cell(int row, const char* column) const { return model()->value(row, column).toString(); }
    // Types into a cell as the user does and leaves the row.
    void set(int row, const char* column, const dao::Variant& v) { model()->setValue(row, column, v); }
    // Makes the row current first, since commitRow takes no row number. Returns false when the row
    // is refused; the typed text then stays in the grid and the item is unchanged.
    bool leave(int row)
    {
        form->grid()->setCurrentIndex(model()->index(row, 1));
        return form->grid()->commitRow();
    }
    // Positions count from 1 and grid rows from 0, so row r is item(r + 1).
    RptFieldPtr item(long pos) const { return section.colRptFields().Item(pos); }
};

TEST_F(SectGridFixture, OpensOneRowPerItemNumberedByPlaceInInches)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Fields Details - Detail-[Deposits]");
    ASSERT_EQ(model()->rowCount(), 4);  // three items and the new-row line
    struct Row {
        const char *srNo, *type, *x, *y, *w, *h, *text, *horz, *vert;
    };
    // Three decimals of twips / 1440: 100 gives 0.069, 240 gives 0.167, and 5000 gives 3.472.
    // Sr_No is the row's place, not the stored serial 2, 5 or 9.
    const Row expected[] = {
        {"1", "1001", "1.000", "0.069", "2.000", "0.167", "Name", "Right", "Center"},
        {"2", "1002", "0.070", "0.417", "0.694", "0.174", "Amount", "Right", "Center"},
        {"3", "1007", "0.000", "0.000", "3.472", "0.000", "Rule", "Right", "Center"},
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const Row& e = expected[r];
        EXPECT_EQ(cell(r, "Sr_No"), e.srNo);
        EXPECT_EQ(cell(r, "Type"), e.type);
        EXPECT_EQ(cell(r, "X_Pos"), e.x);
        EXPECT_EQ(cell(r, "Y_Pos"), e.y);
        EXPECT_EQ(cell(r, "X_Len"), e.w);
        EXPECT_EQ(cell(r, "Y_Len"), e.h);
        EXPECT_EQ(cell(r, "Text"), e.text);
        EXPECT_EQ(cell(r, "HoriAlign"), e.horz);
        EXPECT_EQ(cell(r, "VerAlign"), e.vert);
        EXPECT_EQ(cell(r, "FontName"), kSectGridTestFont);
        EXPECT_EQ(cell(r, "Size"), "10");
    }
    // The new-row line already carries its number and still counts as blank, so a number alone
    // doesn't make it a row to store.
    EXPECT_EQ(cell(3, "Sr_No"), "4");
    EXPECT_TRUE(model()->isBlankRow(3));
    EXPECT_EQ(form->fields().get<QLineEdit>("mhIRptID")->text(), "12");
    EXPECT_EQ(form->fields().get<QLineEdit>("mhiRptSubID")->text(), "70000");
    EXPECT_EQ(form->fields().get<QLineEdit>("mhiRptUserID")->text(), "3");
    EXPECT_FALSE(form->fields().control("mhIRptID")->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SectGridFixture, TheListsOfferTheTypesAlignmentsAndFonts)
{
    open();
    const ui::EntryColumn& type = model()->column(model()->columnOf("Type"));
    const std::vector<std::string> codes = {"1001", "1002", "1003", "1004", "1005", "1006",
                                            "1007", "1008", "1009", "1010", "1011"};
    const std::vector<std::string> names = {"Text", "KeyTable Field", "UDF",     "Srl.No.",    "Page No.", "Memo",
                                            "Line", "Box",            "Picture", "Sub-Report", "Next-Page"};
    // Choices hold the codes a cell stores, and the notes hold their names in the same order; a
    // code added to one list needs its name at the same place in the other.
    EXPECT_EQ(type.choices, codes);
    EXPECT_EQ(type.choiceNotes, names);
    // Names and fonts as long as their stored columns.
    EXPECT_EQ(model()->maxLength(model()->columnOf("Text")), 50);
    EXPECT_EQ(model()->maxLength(model()->columnOf("FontName")), 50);
    EXPECT_EQ(model()->column(model()->columnOf("HoriAlign")).choices,
              (std::vector<std::string>{"Right", "Left", "Center"}));
    EXPECT_EQ(model()->column(model()->columnOf("VerAlign")).choices,
              (std::vector<std::string>{"Center", "Top", "Bottom"}));
    const std::vector<std::string>& fonts = model()->column(model()->columnOf("FontName")).choices;
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), kSectGridTestFont), fonts.end());
    // Order ignores case, so a plain byte-wise sort would fail here as soon as a font name starts
    // with a small letter.
    EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    }));
}

TEST_F(SectGridFixture, ABlankNameCaptionsWithTheSectionNumber)
{
    // Spaces count as no name, so the caption falls back to nSecID, set to 7 in SetUp.
    open(2, "   ");
    EXPECT_EQ(form->windowTitle(), "Fields Details - 7");
}

TEST_F(SectGridFixture, EachUnitShowsTheSameStoredTwipsAndChangesNone)
{
    open();
    struct Case {
        int unit;
        const char* button;
        const char* x;
        const char* y;
    };
    // Units are 0 inch, 1 centimetre, 2 millimetre. A centimetre is taken as 567 whole twips,
    // hence 1440 / 56.7 = 25.397 mm and not 25.4. The list ends on inches to prove the way back as
    // well.
    for (const Case& c : {Case{1, "optNumber1", "2.540", "0.176"}, Case{2, "optNumber2", "25.397", "1.764"},
                          Case{0, "optNumber0", "1.000", "0.069"}}) {
        SCOPED_TRACE(c.unit);
        form->fields().get<ui::OptionGroup>("optNumber")->button(QString::number(c.unit))->click();
        EXPECT_EQ(form->unit(), c.unit);
        EXPECT_EQ(cell(0, "X_Pos"), c.x);
        EXPECT_EQ(cell(0, "Y_Pos"), c.y);
        // The stored values are checked after each switch: converting the shown text back would
        // turn 100.5 into a whole number.
        EXPECT_EQ(item(1)->iFldXPos, 1440.0f);
        EXPECT_EQ(item(1)->iFldYPos, 100.0f);
        EXPECT_EQ(item(2)->iFldXPos, 100.5f);
    }
}

TEST_F(SectGridFixture, ARefusedRowKeepsTheUnitItWasTypedIn)
{
    open();
    set(0, "X_Pos", std::string("-1"));
    // Makes the edited row current without committing it, so the click on the unit button is what
    // brings the row to its check.
    form->grid()->setCurrentIndex(model()->index(0, 2));
    form->fields().get<ui::OptionGroup>("optNumber")->button("1")->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Negative not allowed !.");
    // The switch must fail as a whole. Were the unit to change while "-1" stayed in the cell, the
    // same text would mean another length. The button group therefore also goes back to "0".
    EXPECT_EQ(form->unit(), 0);
    EXPECT_EQ(form->fields().get<ui::OptionGroup>("optNumber")->value(), "0");
    EXPECT_EQ(cell(0, "X_Pos"), "-1");
    EXPECT_EQ(item(1)->iFldXPos, 1440.0f);
}

TEST_F(SectGridFixture, TheCurrentColumnsHeadingIsMarked)
{
    open();
    const auto bold = [&](int column) {
        return model()->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    };
    const int x = model()->columnOf("X_Pos");
    const int text = model()->columnOf("Text");
    form->grid()->setCurrentIndex(model()->index(1, x));
    EXPECT_TRUE(bold(x));
    form->grid()->setCurrentIndex(model()->index(1, text));
    EXPECT_TRUE(bold(text));
    EXPECT_FALSE(bold(x));
    // Column 0 takes no mark itself, yet moving there must still clear the mark on the column just
    // left.
    form->grid()->setCurrentIndex(model()->index(1, 0));
    EXPECT_FALSE(bold(0));
    EXPECT_FALSE(bold(text));
}

TEST_F(SectGridFixture, AValueTypedInAUnitIsStoredInWholeTwips)
{
    open();
    struct Case {
        int unit;
        const char* typed;
        float twips;
    };
    // Typed text times the unit's twips, rounded: 2.540 cm is 1440.18 and stores 1440, 0.5 in is
    // 720, 10 mm is 567. Zero is a valid length.
    for (const Case& c : {Case{1, "2.540", 1440}, Case{0, "0.5", 720}, Case{2, "10", 567}, Case{1, "0.0", 0}}) {
        SCOPED_TRACE(c.typed);
        // Each pass commits its row before the next switch, because a refused row would block the
        // change of unit.
        ASSERT_TRUE(form->chooseUnit(c.unit));
        set(1, "X_Len", std::string(c.typed));
        ASSERT_TRUE(leave(1));
        EXPECT_EQ(item(2)->iFldXLen, c.twips);
    }
}

TEST_F(SectGridFixture, TypingIntoTheCellEditorStoresTheTypedValue)
{
    open();
    ASSERT_TRUE(form->chooseUnit(1));
    const QModelIndex at = model()->index(0, model()->columnOf("Y_Pos"));
    form->grid()->setCurrentIndex(at);
    // The cast gives null if the column opens some other kind of editor, so it is checked before
    // keys are sent.
    auto* box = qobject_cast<QLineEdit*>(form->grid()->openEditor());
    ASSERT_NE(box, nullptr);
    // Without the selection the keys would be added to the old text instead of replacing it.
    box->selectAll();
    QTest::keyClicks(box, "2.540");
    // The editor is still open here, so commitRow has to take its text into the model before it
    // writes the row.
    ASSERT_TRUE(form->grid()->commitRow());
    EXPECT_EQ(item(1)->iFldYPos, 1440.0f);
}

TEST_F(SectGridFixture, AnEditOfAnotherCellKeepsTheStoredTwipsExactly)
{
    // 100 twips shows 0.069 in, 100.5 shows 0.070: neither may come back changed.
    open();
    set(0, "Text", std::string("Name2"));
    set(1, "Text", std::string("Amount2"));
    // Reading the cells back would give 0.069 * 1440 = 99.36 and 0.070 * 1440 = 100.8, so 99 and
    // 101. A measure may be written only when its own cell was edited.
    ASSERT_TRUE(leave(0));
    ASSERT_TRUE(leave(1));
    EXPECT_EQ(item(1)->sFldName, "Name2");
    EXPECT_EQ(item(1)->iFldYPos, 100.0f);
    EXPECT_EQ(item(2)->iFldXPos, 100.5f);
    // And again after a unit switch, in a row written twice.
    ASSERT_TRUE(form->chooseUnit(2));
    // Both switches rewrite the shown text of every measure, which must not count as the user's
    // edit when the row is committed next.
    ASSERT_TRUE(form->chooseUnit(0));
    set(1, "Size", std::string("12"));
    ASSERT_TRUE(leave(1));
    EXPECT_EQ(item(2)->iFldXPos, 100.5f);
    EXPECT_EQ(item(2)->iFldYPos, 600.0f);
    EXPECT_EQ(item(2)->iFldXLen, 1000.0f);
    EXPECT_EQ(item(2)->iFontSize, 12);
    // The unshown properties stay.
    EXPECT_EQ(item(2)->lForeColor, 0x112233);
    EXPECT_EQ(item(2)->nFlag, quillon::rptflag::Changed);
}

TEST_F(SectGridFixture, EachRefusalTellsItsCellAndWritesNothing)
{
    struct Case {
        const char* column;
        dao::Variant value;
        const char* title;
        const char* message;
    };
    // Each case spoils one cell of an otherwise good row, so the message can come from that cell
    // alone. An entry outside a list, such as "Middle", is refused like a blank one. Y_Len 23 in
    // is 33120 twips, above the limit of 32767.
    const Case cases[] = {
        {"Type", std::string("abc"), "Field Details(Type)", "Invalid Type !,Empty or Blank not Allowed."},
        {"Type", std::string("0"), "Field Details(Type)", "Zero or Negative not allowed !."},
        {"X_Pos", std::string(""), "Field Details(X Pos)", "Invalid Type !,Empty or Blank not Allowed."},
        {"X_Pos", std::string("-0.001"), "Field Details(X Pos)", "Negative not allowed !."},
        {"Y_Pos", std::string("x"), "Field Details(Y Pos)", "Invalid Type !,Empty or Blank not Allowed."},
        {"Y_Pos", std::string("-1"), "Field Details(Y Pos)", "Negative not allowed !."},
        {"X_Len", std::string("-2"), "Field Details(X Len)", "Negative not allowed !."},
        {"Y_Len", std::string(""), "Field Details(Y Len)", "Invalid Type !,Empty or Blank not Allowed."},
        {"Y_Len", std::string("23"), "Field Details(Y Len)", "Too large !, at most 32767 twips (22.755 in, 57.790 cm)."},
        {"Text", std::string(""), "Field Details(Text)", "Empty or Blank not Allowed."},
        {"HoriAlign", std::string("Middle"), "Field Details(HorzAlign)", "Blank not Allowed."},
        {"VerAlign", std::string(""), "Field Details(VerAlign)", "Blank not Allowed."},
        {"FontName", std::string("No Such Font Here"), "Field Details(FontName)", "Empty Font Name not Allowed."},
        {"FontName", std::string(""), "Field Details(FontName)", "Font Name !, Empty or Blank not Allowed."},
        {"Size", std::string("big"), "Field Details(Font Size)", "Invalid Size !,Empty or Blank not Allowed."},
        {"Size", std::string("0"), "Field Details(Font Size)", "Zero or Negative not allowed !."},
    };
    // A copy of the values, not the pointer: the form edits items in place, and a pointer would
    // compare the item with itself.
    const clsRptField before = *section.colRptFields().Item(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + "=" + c.value.toString());
        open();
        // Resets the count, since the answers object lives through all the cases and each one
        // expects exactly one message.
        answers.clear();
        set(0, c.column, c.value);
        EXPECT_FALSE(leave(0));
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().title, c.title);
        EXPECT_EQ(answers.last().text, c.message);
        expectSameItem(*item(1), before);
        // A refused row keeps Ok from closing (told again).
        form->cmdOK_Click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(answers.count(), 2u);
        // Drops the refused text before Cancel, so the window closes with the section untouched
        // and the next case starts from the same items.
        form->grid()->revertRow(0);
        form->cmdCancel_Click();
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(SectGridFixture, ALineWithNoNameIsNotCheckedForItsFont)
{
    open();
    // A type typed by hand that the list does not offer passes, too.
    set(2, "Text", std::string(""));
    set(2, "FontName", std::string(""));
    set(2, "Size", std::string(""));
    set(2, "Type", std::string("1012"));
    // Whether a blank Text is allowed depends on the type: the same entry is refused on row 0, a
    // text item, and passes here.
    ASSERT_TRUE(leave(2));
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(item(3)->iFldType, 1012);
    EXPECT_EQ(item(3)->sFldName, "");
    // The blank font and size are skipped rather than stored, so the item keeps the values it had.
    EXPECT_EQ(item(3)->sFontName, kSectGridTestFont);
    EXPECT_EQ(item(3)->iFontSize, 10);
}

TEST_F(SectGridFixture, ARowTypedOnTheLastLineBecomesAnItemUnderTheNextSerial)
{
    open();
    // The unit is chosen before typing, so the measures below are centimetres: 2.540 becomes 1440
    // twips, 1 becomes 567, 5 becomes 2835.
    ASSERT_TRUE(form->chooseUnit(1));
    set(3, "Type", std::string("1001"));
    set(3, "X_Pos", std::string("2.540"));
    set(3, "Y_Pos", std::string("1"));
    set(3, "X_Len", std::string("5"));
    set(3, "Y_Len", std::string("0.5"));
    set(3, "Text", std::string("Total"));
    set(3, "HoriAlign", std::string("Center"));
    set(3, "VerAlign", std::string("Bottom"));
    set(3, "FontName", std::string(kSectGridTestFont));
    set(3, "Size", std::string("14"));
    set(3, "Bold", true);
    ASSERT_TRUE(leave(3));
    ASSERT_EQ(section.colRptFields().Count(), 4);
    // Find takes the serial as text. The highest serial was 9, so the new item gets 10, although
    // it stands in place 4 and its row shows "4".
    const RptFieldPtr added = section.colRptFields().Find("10");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(item(4), added);
    EXPECT_EQ(added->iFldType, 1001);
    EXPECT_EQ(added->iFldXPos, 1440.0f);
    EXPECT_EQ(added->iFldYPos, 567.0f);
    EXPECT_EQ(added->iFldXLen, 2835.0f);
    EXPECT_EQ(added->iFldYLen, 284.0f);  // 283.5 to the even twip
    EXPECT_EQ(added->sFldName, "Total");
    EXPECT_EQ(added->nFldHorzAlign, 2);
    EXPECT_EQ(added->nFldVertAlign, 2);
    EXPECT_EQ(added->iFontSize, 14);
    EXPECT_TRUE(added->bFontBold);
    EXPECT_FALSE(added->bFontItalic);
    // New sets it apart from the fixture's items, which carry Changed.
    EXPECT_EQ(added->nFlag, quillon::rptflag::New);
    EXPECT_EQ(added->lBackColor, -1);  // no fill, as a new item
    // Storing the last line opens a fresh blank one below it, numbered 5.
    EXPECT_EQ(model()->rowCount(), 5);
    EXPECT_EQ(cell(3, "Sr_No"), "4");
    EXPECT_EQ(cell(4, "Sr_No"), "5");
    // A later edit of the added row writes that same item.
    set(3, "Text", std::string("Grand Total"));
    // The row must now be tied to its item. Otherwise this commit would add a second one, which
    // the final count of 4 rules out.
    ASSERT_TRUE(leave(3));
    EXPECT_EQ(added->sFldName, "Grand Total");
    form->cmdOK_Click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->outcome().nAction, 1);
    EXPECT_TRUE(form->outcome().bModified);
    EXPECT_EQ(section.colRptFields().Count(), 4);
}

TEST_F(SectGridFixture, TheFirstRowOfAnEmptySectionGetsSerialOne)
{
    // Cleared before opening, so the grid starts with nothing but the new-row line.
    section.colRptFields().Clear();
    open();
    ASSERT_EQ(model()->rowCount(), 1);
    set(0, "Type", std::string("1007"));
    // A line needs no text or font, so the type and four measures are enough for the row to be
    // accepted.
    for (const char* c : {"X_Pos", "Y_Pos", "X_Len", "Y_Len"}) set(0, c, std::string("1"));
    ASSERT_TRUE(leave(0));
    ASSERT_EQ(section.colRptFields().Count(), 1);
    EXPECT_EQ(item(1)->nFldSrNo, 1);
    EXPECT_EQ(section.colRptFields().Find("1"), item(1));
    EXPECT_EQ(item(1)->sFontName, "Times New Roman");  // a new item's font
}

TEST_F(SectGridFixture, DeletedRowsLeaveTheSectionAndTheOthersKeepTheirSerials)
{
    section.colRptFields().AddField(sectGridItem(11, quillon::rptBOX, 0, 0, 10, 10, "Box"));
    section.colRptFields().AddField(sectGridItem(12, quillon::rptTEXT, 0, 0, 10, 10, "Last"));
    open();
    form->grid()->setCurrentIndex(model()->index(1, 1));
    // Select without a clearing flag adds to the selection, so rows 1 and 2, serials 5 and 9, are
    // deleted together.
    form->grid()->selectionModel()->select(model()->index(1, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->grid()->selectionModel()->select(model()->index(2, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->cmdDeleteRow_Click();
    ASSERT_EQ(section.colRptFields().Count(), 3);
    // Serials survive the delete as 2, 11 and 12, while the shown Sr_No closes up to 1, 2, 3.
    EXPECT_EQ(item(1)->nFldSrNo, 2);
    EXPECT_EQ(item(2)->nFldSrNo, 11);
    EXPECT_EQ(item(3)->nFldSrNo, 12);
    EXPECT_EQ(section.colRptFields().Find("5"), nullptr);
    EXPECT_EQ(section.colRptFields().Find("11"), item(2));
    ASSERT_EQ(model()->rowCount(), 4);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(r, "Sr_No"), std::to_string(r + 1));
    EXPECT_EQ(cell(1, "Text"), "Box");
    // A later edit of a row after the deleted ones writes its own item.
    set(2, "Text", std::string("Last2"));
    // Row 2 held serial 9 before the delete and now holds 12. A link from rows to items that was
    // not moved along would write the wrong item.
    ASSERT_TRUE(leave(2));
    EXPECT_EQ(item(3)->sFldName, "Last2");
}

TEST_F(SectGridFixture, DeleteOnTheNewRowLineDropsOnlyWhatWasTyped)
{
    open();
    set(3, "Text", std::string("half typed"));
    // The typed text is not committed by this, so the delete has no item to remove and the count
    // stays 3.
    form->grid()->setCurrentIndex(model()->index(3, 1));
    form->cmdDeleteRow_Click();
    EXPECT_EQ(section.colRptFields().Count(), 3);
    EXPECT_EQ(model()->rowCount(), 4);
    EXPECT_TRUE(model()->isBlankRow(3));
}

TEST_F(SectGridFixture, CancelPutsTheSectionBackExactlyAsItCame)
{
    // Both the pointers and copies of the values are kept: Cancel must bring back the same
    // objects, and their contents, which the edits change in place.
    std::vector<RptFieldPtr> objects(section.colRptFields().begin(), section.colRptFields().end());
    std::vector<clsRptField> values;
    for (const RptFieldPtr& f : objects) values.push_back(*f);
    open();
    set(0, "X_Pos", std::string("3"));
    set(0, "Bold", true);
    ASSERT_TRUE(leave(0));
    ASSERT_EQ(item(1)->iFldXPos, 4320.0f);
    form->grid()->setCurrentIndex(model()->index(1, 1));
    // Takes out serial 5, which moves the new-row line up to index 2, where the next item is
    // typed.
    form->cmdDeleteRow_Click();
    set(2, "Type", std::string("1008"));
    for (const char* c : {"X_Pos", "Y_Pos", "X_Len", "Y_Len"}) set(2, c, std::string("1"));
    ASSERT_TRUE(leave(2));
    // One deleted and one added gives 3 again, the count it began with, so the count alone can't
    // prove the undo; the loop at the end compares each item.
    ASSERT_EQ(section.colRptFields().Count(), 3);

    // No to the close question keeps the window and the edits.
    answers.no();
    // The scripted answer has to be set before the click, because the question is asked and
    // answered inside it.
    form->cmdCancel_Click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(answers.last().title, form->windowTitle().toStdString());
    EXPECT_EQ(item(1)->iFldXPos, 4320.0f);

    answers.yes();
    form->cmdCancel_Click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->outcome().nAction, 2);
    EXPECT_FALSE(form->outcome().bModified);
    // Asserted, not just expected: with fewer items the loop would dereference entries that are
    // not there.
    ASSERT_EQ(section.colRptFields().Count(), 3);
    for (long i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item(i), objects[static_cast<std::size_t>(i - 1)]);
        expectSameItem(*item(i), values[static_cast<std::size_t>(i - 1)]);
    }
    // The deleted item must be back under its key as well as in its place, and the added one,
    // serial 10, must be gone from the keys.
    EXPECT_EQ(section.colRptFields().Find("5"), objects[1]);
    EXPECT_EQ(section.colRptFields().Find("10"), nullptr);
}

TEST_F(SectGridFixture, TheCloseBoxUndoesLikeCancel)
{
    const clsRptField before = *item(1);
    open();
    set(0, "Text", std::string("Changed"));
    ASSERT_TRUE(leave(0));
    answers.yes();
    // Closes the window directly, without the Cancel handler being called by the test; the
    // question and the undo must come on this path too.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->outcome().nAction, 2);
    expectSameItem(*item(1), before);
}

TEST_F(SectGridFixture, OkWithNoChangeClosesAsModified)
{
    open();
    form->cmdOK_Click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->outcome().nAction, 1);
    // Ok reports a modification even when nothing was edited, so a caller can't read bModified as
    // proof of a real change.
    EXPECT_TRUE(form->outcome().bModified);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SectGridFixture, OkTakesInTheRowInEditing)
{
    open();
    set(1, "Text", std::string("Sum"));
    form->grid()->setCurrentIndex(model()->index(1, 1));
    // No leave() before this: Ok itself must commit the current row, or "Sum" would be lost
    // without a message.
    form->cmdOK_Click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(item(2)->sFldName, "Sum");
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SectGridFixture, ViewOnlySaysSoAndOffersNoOk)
{
    open(4);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Someone else is updating, Hence View Only");
    EXPECT_EQ(answers.last().title, "Fields Details - Detail-[Deposits]");
    EXPECT_FALSE(form->fields().get<QPushButton>("cmdOK")->isEnabled());
    // The handler is called directly, past the disabled button, so it must refuse by itself and
    // leave the window open.
    form->cmdOK_Click();
    EXPECT_TRUE(form->isVisible());
    form->cmdCancel_Click();
    EXPECT_EQ(form->outcome().nAction, 2);
    EXPECT_FALSE(form->outcome().bModified);
}

TEST_F(SectGridFixture, TheDesignerOpensTheGridThroughItsWindows)
{
    installDesigner();
    ASSERT_TRUE(static_cast<bool>(designerWindows().sectionEdit));
    bool seen = false;
    // Queued before the call below, which returns once the window is closed. The timer fires while
    // that call waits, and the captured reference to seen stays valid throughout.
    QTimer::singleShot(0, [&] {
        // The window is created inside the call, so the test has no pointer to it and looks for it
        // among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmRptSectionEdit*>(w); f && f->isVisible()) {
                seen = f->grid()->entryModel()->rowCount() == 4;
                // Ends the wait and supplies the outcome checked below; without it the call would
                // not come back.
                f->cmdOK_Click();
            }
    });
    const DesignerOutcome o = designerWindows().sectionEdit(2, 12, 0, 1, section, "Detail", nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(o.nAction, 1);
    EXPECT_TRUE(o.bModified);
}

}  // namespace
}  // namespace kd::designer
