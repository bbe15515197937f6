// The field item dialog driven as a user would (without showing it): the
// field list it offers, each refusal at Ok, what Ok gives back, and that
// Cancel leaves the item exactly as it was.
#include <designer/designer.h>
#include <designer/field_define.h>
#include <designer/item_dialogs.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_iprint.h>
#include <ui/common_pickers.h>
#include <widgets/messages.h>

#include "agency_rpt_main.h"
#include "rpt_db_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kd::designer;
namespace msgbox = kd::widgets::msgbox;

namespace {

// A report class offering run-time fields behind the row named "RunList".
class FieldDefineReport : public quillon::clsRptIPrint {
public:
    bool giveNone = false;
    std::vector<std::string> asked;
    std::shared_ptr<quillon::clsRptRunTimeFields> GetRunTimeField(const std::string& sFldName) override
    {
        asked.push_back(sFldName);
        if (giveNone || sFldName != "RunList") return nullptr;
        auto c = std::make_shared<quillon::clsRptRunTimeFields>();
        c->Add("Remark", "REM_TEXT");
        c->Add("Agent", "AGT_TEXT");
        return c;
    }
};

struct FieldDefineRow {
    int rpt, sub, user;
    dao::Variant sec, type;
    int id;
    const char* name;
    const char* text;
    dao::Variant subRpt, mask;
    bool confirm;
};

const dao::Variant kNull = dao::Variant();

// Report 700 section 2 offers these; the rows after the first block belong
// to other sections, reports or definitions and must never show.
const std::vector<FieldDefineRow> kFieldDefineRows = {
    {700, 0, 0, 2, 1002, 11, "Name", "AC_NAME", kNull, kNull, false},
    {700, 0, 0, 2, 1003, 12, "balance", "BAL", kNull, 0, true},
    {700, 0, 0, 2, 1010, 13, "Zone Sub", "SUB1", 45, kNull, false},
    {700, 0, 0, 2, 1001, 15, "Heading", "HEAD", kNull, kNull, false},
    {700, 0, 0, 2, 1099, 16, "RunList", "RUN", kNull, 8, true},
    {700, 0, 0, 2, kNull, 17, "NoType", "NT", kNull, kNull, false},
    {700, 0, 0, 2, 1004, 14, "Serial", "SRNO", kNull, 4, false},
    {700, 0, 0, 2, 1012, 18, "Chart", "CH", kNull, kNull, false},
    {700, 0, 0, 2, 1011, 19, "Next", "NXT", kNull, kNull, false},
    {700, 0, 0, 3, 1002, 21, "OtherSection", "OS", kNull, kNull, false},
    {700, 1, 0, 2, 1002, 22, "OtherSub", "OSUB", kNull, kNull, false},
    {700, 0, 1, 2, 1002, 23, "OtherUser", "OU", kNull, kNull, false},
    {701, 0, 0, 2, 1002, 24, "OtherReport", "OR", kNull, kNull, false},
};

struct FieldDefineFixture : quillon_test::RptDbFixture {
    kd::widgets::ScriptedAnswers answers;
    FieldDefineReport report;

    void SetUp() override
    {
        RptDbFixture::SetUp();
        main.reset();
        {
            dao::OpenOptions o;
            o.password = "t-secret";
            dao::Database db = quillon::clsRptMain::Workspace().openDatabase(dbPath, o);
            dao::TableDef def = db.tableDef("RptFieldList");
            def.appendField(def.createField("Fld_Name", dao::DataType::Text, 50));
            def.appendField(def.createField("SubRpt_ID", dao::DataType::Integer));
            def.appendField(def.createField("Fld_SetMask", dao::DataType::Long));
            def.appendField(def.createField("Fld_Confirm", dao::DataType::Boolean));
            for (const FieldDefineRow& r : kFieldDefineRows)
                db.execute("INSERT INTO RptFieldList (Rpt_ID, Rpt_SubID, Rpt_UserID, Sec_ID, Fld_Type, Fld_Id, "
                           "Fld_Name, Fld_Text, SubRpt_ID, Fld_SetMask, Fld_Confirm) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                           dao::opt::None,
                           {r.rpt, r.sub, r.user, r.sec, r.type, r.id, std::string(r.name), std::string(r.text),
                            r.subRpt, r.mask, r.confirm});
            db.close();
        }
        main = std::make_shared<quillon::clsRptMain>();
        main->Init(dbPath);
        auto engine = main;
        kd::designer::testing::useRptMain([engine] { return engine; });
    }
    void TearDown() override
    {
        agencyRptMain().clear();
        RptDbFixture::TearDown();
    }
};

// An item as a painter passes it for editing.
quillon::clsRptField editedItem()
{
    quillon::clsRptField f;
    f.nFldSrNo = 3;
    f.sFldName = "balance";
    f.iFldType = 1003;
    f.sFldText = dao::Variant(std::string("BAL"));
    f.iFldXPos = 1440;
    f.iFldYPos = 720;
    f.iFldXLen = 2000;
    f.iFldYLen = 300;
    f.sFldFormat = "#,##0.00";
    f.nFldHorzAlign = 1;
    f.nFldVertAlign = 1;
    f.sFontName = "Courier New";
    f.iFontSize = 12;
    f.bFontBold = true;
    f.lForeColor = 0x0000FF;
    f.lBackColor = 0x00FF00;
    f.BorderStyle = 1;
    f.bFldPrintable = true;
    f.bFldConfirm = true;
    f.bFldOnlyOnLstPg = true;
    f.bTrimText = true;
    f.nSubRptID = 0;
    f.iFldSetMask = 0;
    f.nFldId = 12;
    f.nFlag = 2;
    return f;
}

// Every stored property of an item, as text, to compare two items whole.
std::vector<std::string> fieldDefineProps(const quillon::clsRptField& f)
{
    std::vector<std::string> out;
    for (const quillon::RptFieldProperty& p : quillon::rptFieldProperties())
        if (p.column) out.push_back(std::string(p.name) + "=" + p.get(f).toString());
    return out;
}

QAbstractButton* fdButton(const frmRptFldDefine& d, const char* n) { return d.fields().get<QAbstractButton>(n); }
QLineEdit* fdLine(const frmRptFldDefine& d, const char* n) { return d.fields().get<QLineEdit>(n); }

std::vector<std::string> fdNames(const std::vector<FieldListEntry>& list)
{
    std::vector<std::string> n;
    for (const FieldListEntry& e : list) n.push_back(e.name);
    return n;
}

void fdType(frmRptFldDefine& d, const QString& text)
{
    d.nameBox()->setEditText(text);
    d.ssdbFieldName_Validate();
}

}  // namespace

TEST_F(FieldDefineFixture, ListOffersTheSectionsFieldsAndRunTimeFieldsSortedByCharacterCode)
{
    const std::vector<FieldListEntry> list = readFieldDefineList(dbPath, 700, 2, &report);
    // upper case before lower case; text, chart, typeless and foreign rows left out
    EXPECT_EQ(fdNames(list),
              (std::vector<std::string>{"Agent", "Name", "Next", "Remark", "Serial", "Zone Sub", "balance"}));
    EXPECT_EQ(report.asked, std::vector<std::string>{"RunList"});
    ASSERT_EQ(list.size(), 7u);
    struct Want { std::int32_t id; const char* text; int type; int sub; std::int32_t mask; bool confirm; };
    const Want want[] = {
        {0, "AGT_TEXT", 1003, 0, 8, true}, {11, "AC_NAME", 1002, 0, 0, false}, {19, "NXT", 1011, 0, 0, false},
        {0, "REM_TEXT", 1003, 0, 8, true}, {14, "SRNO", 1004, 0, 4, false},   {13, "SUB1", 1010, 45, 0, false},
        {12, "BAL", 1003, 0, 0, true},
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].name);
        EXPECT_EQ(list[i].fieldId, want[i].id);
        EXPECT_EQ(list[i].text, want[i].text);
        EXPECT_EQ(list[i].type, want[i].type);
        EXPECT_EQ(list[i].subReportId, want[i].sub);
        EXPECT_EQ(list[i].setMask, want[i].mask);
        EXPECT_EQ(list[i].confirm, want[i].confirm);
    }
}

TEST_F(FieldDefineFixture, RunTimeRowWithoutReportOrCollectionAddsNothing)
{
    const std::vector<std::string> plain{"Name", "Next", "Serial", "Zone Sub", "balance"};
    EXPECT_EQ(fdNames(readFieldDefineList(dbPath, 700, 2, nullptr)), plain);
    report.giveNone = true;
    EXPECT_EQ(fdNames(readFieldDefineList(dbPath, 700, 2, &report)), plain);
    EXPECT_TRUE(readFieldDefineList(dbPath, 700, 9, &report).empty());
    EXPECT_EQ(fdNames(readFieldDefineList(dbPath, 700, 3, &report)), std::vector<std::string>{"OtherSection"});
}

TEST(FieldDefineSort, WholeEntriesMoveWithTheirNames)
{
    std::vector<FieldListEntry> e(4);
    const char* names[] = {"beta", "Zulu", "alpha", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        e[i].name = names[i];
        e[i].fieldId = 100 + i;
        e[i].setMask = i;
    }
    sortFieldDefineList(e);
    EXPECT_EQ(fdNames(e), (std::vector<std::string>{"Alpha", "Zulu", "alpha", "beta"}));
    EXPECT_EQ(e[0].fieldId, 103);
    EXPECT_EQ(e[1].fieldId, 101);
    EXPECT_EQ(e[2].setMask, 2);
    EXPECT_EQ(e[3].fieldId, 100);
}

TEST_F(FieldDefineFixture, AddModeOpensWithOnlyPrintableTicked)
{
    quillon::clsRptField fresh;
    fresh.iFldXPos = 1440;
    fresh.iFldYPos = 720;
    fresh.lBackColor = 255;  // a new item's values other than font and place are not shown
    fresh.BorderStyle = 1;
    frmRptFldDefine d;
    d.prepare(1, 700, 2, &report, fresh, 5);
    EXPECT_EQ(d.nameBox()->currentText(), "");
    EXPECT_EQ(d.nameBox()->count(), 7);
    EXPECT_EQ(fdLine(d, "txtWidth")->text(), "");
    EXPECT_EQ(fdLine(d, "txtFormat")->text(), "");
    EXPECT_EQ(d.fields().get<QComboBox>("cboAlign")->currentText(), "Left Justify");
    EXPECT_EQ(fdLine(d, "mhXPos")->text(), "1.0000");
    EXPECT_EQ(fdLine(d, "mhYpos")->text(), "0.5000");
    EXPECT_TRUE(fdButton(d, "chkPrintable")->isChecked());
    EXPECT_TRUE(fdButton(d, "chkPrintable")->isEnabled());
    for (const char* n : {"chkConfirm", "chkPrtFirstPage", "chkPrtLastPage", "chkPrnOnlyFstPg", "chkPrnOnlyLstPg",
                          "chkBackColorFixedLen", "chkTrimText", "chkWordwrap", "chkBackColor", "chkBorder"})
        EXPECT_FALSE(fdButton(d, n)->isChecked()) << n;
    EXPECT_FALSE(fdButton(d, "cmdBackColor")->isEnabled());
    EXPECT_EQ(d.fields().get<QLabel>("lblColorCode")->text(), "-1");
    EXPECT_EQ(fdButton(d, "chkBackColorFixedLen")->text(), "Back Color on Fi&xed Length ");
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(FieldDefineFixture, OkRefusesEachBadEntryAndGivesNothingBack)
{
    struct Case { const char* what; QString name; QString width; QString left; QString top; };
    const Case cases[] = {
        {"no name", "", "10", "1", "1"},
        {"a name no entry begins", "qq", "10", "1", "1"},
        {"no width", "balance", "", "1", "1"},
        {"width 0", "balance", "0", "1", "1"},
        {"left above 20", "balance", "10", "20.0001", "1"},
        {"left below 0", "balance", "10", "-0.1", "1"},
        {"top above 20", "balance", "10", "1", "21"},
        {"empty left", "balance", "10", "", "1"},
        {"empty top", "balance", "10", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        frmRptFldDefine d;
        d.prepare(2, 700, 2, &report, editedItem(), 8);
        d.nameBox()->setEditText(c.name);
        fdLine(d, "txtWidth")->setText(c.width);
        fdLine(d, "mhXPos")->setText(c.left);
        fdLine(d, "mhYpos")->setText(c.top);
        d.cmdOk_Click();
        EXPECT_FALSE(d.accepted());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter a Valid Value.");
        EXPECT_EQ(answers.last().title, "Field Definition");
        EXPECT_EQ(answers.last().style, msgbox::Critical);
    }
}

TEST_F(FieldDefineFixture, AddModeOkWithNothingChosenIsRefused)
{
    frmRptFldDefine d;
    d.prepare(1, 700, 2, &report, quillon::clsRptField(), 0);
    fdLine(d, "txtWidth")->setText("10");
    d.cmdOk_Click();
    EXPECT_FALSE(d.accepted());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a Valid Value.");
}

TEST_F(FieldDefineFixture, PositionBoxOutsideTheRangeIsSetToZeroWhenLeft)
{
    struct Case { QString typed; QString after; bool told; };
    const Case cases[] = {{"20.0000", "20.0000", false}, {"0", "0", false}, {"20.0001", "0.0000", true},
                          {"-0.5", "0.0000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        for (const char* box : {"mhXPos", "mhYpos"}) {
            answers.clear();
            frmRptFldDefine d;
            d.prepare(2, 700, 2, &report, editedItem(), 8);
            fdLine(d, box)->setText(c.typed);
            if (std::string(box) == "mhXPos") d.mhXPos_LostFocus(); else d.mhYpos_LostFocus();
            EXPECT_EQ(fdLine(d, box)->text(), c.after);
            ASSERT_EQ(answers.count(), c.told ? 1u : 0u);
            if (c.told) {
                EXPECT_EQ(answers.last().text, "Enter Valid Value");
                EXPECT_EQ(answers.last().style, msgbox::OKOnly);
                EXPECT_EQ(answers.last().title, kd::widgets::kProgramTitle);
            }
        }
    }
}

TEST_F(FieldDefineFixture, PositionsComeBackInStoredTwipsUnlessEdited)
{
    quillon::clsRptField f = editedItem();
    f.iFldXPos = 100.25f;  // shown as 0.0696, which is 100.224 twips
    f.iFldYPos = -300;     // above the section: shown and given back as 0
    frmRptFldDefine d;
    d.prepare(2, 700, 2, &report, f, 8);
    EXPECT_EQ(fdLine(d, "mhXPos")->text(), "0.0696");
    EXPECT_EQ(fdLine(d, "mhYpos")->text(), "0.0000");
    d.cmdOk_Click();
    ASSERT_TRUE(d.accepted());
    EXPECT_EQ(d.result().iFldXPos, 100.25f);
    EXPECT_EQ(d.result().iFldYPos, 0.0f);

    frmRptFldDefine e;
    e.prepare(2, 700, 2, &report, f, 8);
    fdLine(e, "mhXPos")->setText("1.5");
    fdLine(e, "mhYpos")->setText("0.0007");  // 1.008 twips
    e.cmdOk_Click();
    ASSERT_TRUE(e.accepted());
    EXPECT_EQ(e.result().iFldXPos, 2160.0f);
    EXPECT_EQ(e.result().iFldYPos, 1.0f);
}

TEST_F(FieldDefineFixture, ChoosingAnEntryRefreshesPrintableFromWhatWasPassed)
{
    struct Case { int mode; bool passedPrintable; const char* entry; bool enabled; bool checked; };
    const Case cases[] = {
        {1, false, "Name", true, false},    // a new item: choosing a name unticks it
        {2, true, "Name", true, true},
        {2, false, "Name", true, false},
        {2, true, "Serial", false, false},  // in a field set: prints by its sets
        {1, false, "Serial", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " mode " + std::to_string(c.mode));
        quillon::clsRptField f = editedItem();
        f.bFldPrintable = c.passedPrintable;
        frmRptFldDefine d;
        d.prepare(static_cast<std::uint8_t>(c.mode), 700, 2, &report, f, 8);
        d.ssdbFieldName_CloseUp(d.nameBox()->findText(c.entry));
        EXPECT_EQ(d.nameBox()->currentText().toStdString(), c.entry);
        EXPECT_EQ(fdButton(d, "chkPrintable")->isEnabled(), c.enabled);
        EXPECT_EQ(fdButton(d, "chkPrintable")->isChecked(), c.checked);
    }
}

TEST_F(FieldDefineFixture, EntryInAFieldSetComesBackNotPrintableWithItsMask)
{
    frmRptFldDefine d;
    d.prepare(2, 700, 2, &report, editedItem(), 8);
    d.ssdbFieldName_CloseUp(d.nameBox()->findText("Serial"));
    fdButton(d, "chkPrintable")->setChecked(true);  // even if ticked somehow
    d.cmdOk_Click();
    ASSERT_TRUE(d.accepted());
    EXPECT_FALSE(d.result().bFldPrintable);
    EXPECT_EQ(d.result().iFldSetMask, 4);
    EXPECT_EQ(d.result().iFldType, 1004);
    EXPECT_EQ(d.result().nFldId, 14);
    EXPECT_EQ(d.result().sFldName, "Serial");
    EXPECT_EQ(d.result().sFldText.toString(), "SRNO");
}

TEST_F(FieldDefineFixture, TypedTextCompletesToTheEntryItBeginsOrIsCleared)
{
    frmRptFldDefine d;
    d.prepare(1, 700, 2, &report, quillon::clsRptField(), 0);
    fdType(d, "zON");
    EXPECT_EQ(d.nameBox()->currentText(), "Zone Sub");
    fdType(d, "xyz");
    EXPECT_EQ(d.nameBox()->currentText(), "");
    fdType(d, "zo");
    fdLine(d, "txtWidth")->setText("6");
    d.cmdOk_Click();
    ASSERT_TRUE(d.accepted());
    EXPECT_EQ(d.result().sFldName, "Zone Sub");
    EXPECT_EQ(d.result().nSubRptID, 45);
    EXPECT_EQ(d.result().iFldType, 1010);
    EXPECT_EQ(d.result().nFldId, 13);
    EXPECT_EQ(d.resultWidth(), 6);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(FieldDefineFixture, EditModeOpensWithTheItemsValues)
{
    quillon::clsRptField f = editedItem();
    f.iFldSetMask = 2;
    frmRptFldDefine d;
    d.prepare(2, 700, 2, &report, f, 8);
    EXPECT_EQ(d.nameBox()->currentText(), "balance");
    EXPECT_EQ(fdLine(d, "txtWidth")->text(), "8");
    EXPECT_EQ(fdLine(d, "txtFormat")->text(), "#,##0.00");
    EXPECT_EQ(d.fields().get<QComboBox>("cboAlign")->currentText(), "Right Justify");
    EXPECT_FALSE(fdButton(d, "chkPrintable")->isChecked());
    EXPECT_FALSE(fdButton(d, "chkPrintable")->isEnabled());
    EXPECT_TRUE(fdButton(d, "chkConfirm")->isChecked());
    EXPECT_TRUE(fdButton(d, "chkPrnOnlyLstPg")->isChecked());
    EXPECT_FALSE(fdButton(d, "chkPrnOnlyFstPg")->isChecked());
    EXPECT_TRUE(fdButton(d, "chkTrimText")->isChecked());
    EXPECT_FALSE(fdButton(d, "chkWordwrap")->isChecked());
    EXPECT_TRUE(fdButton(d, "chkBackColor")->isChecked());
    EXPECT_TRUE(fdButton(d, "cmdBackColor")->isEnabled());
    EXPECT_TRUE(fdButton(d, "chkBorder")->isChecked());
    EXPECT_EQ(d.fields().get<QLabel>("lblColorCode")->text(), "65280");
}

TEST_F(FieldDefineFixture, EditOkWithoutChoosingKeepsTheItemsFieldAndTakesTheRest)
{
    quillon::clsRptField f = editedItem();
    f.sFldName = "Old name";  // no longer listed: the name box still must name an entry
    frmRptFldDefine d;
    d.prepare(2, 700, 2, &report, editedItem(), 8);
    fdLine(d, "txtWidth")->setText("12");
    fdLine(d, "txtFormat")->setText("0.0");
    d.fields().get<QComboBox>("cboAlign")->setCurrentIndex(2);
    fdButton(d, "chkWordwrap")->setChecked(true);
    fdButton(d, "chkConfirm")->setChecked(false);
    fdButton(d, "chkBorder")->click();
    d.cmdOk_Click();
    ASSERT_TRUE(d.accepted());
    const quillon::clsRptField& r = d.result();
    EXPECT_EQ(d.resultWidth(), 12);
    EXPECT_EQ(r.sFldName, "balance");
    EXPECT_EQ(r.iFldType, 1003);
    EXPECT_EQ(r.sFldText.toString(), "BAL");
    EXPECT_EQ(r.nFldId, 12);
    EXPECT_EQ(r.nSubRptID, 0);
    EXPECT_EQ(r.sFldFormat, "0.0");
    EXPECT_EQ(r.nFldHorzAlign, 2);
    EXPECT_TRUE(r.bWordwrap);
    EXPECT_FALSE(r.bFldConfirm);
    EXPECT_TRUE(r.bFldPrintable);
    EXPECT_TRUE(r.bFldOnlyOnLstPg);
    EXPECT_EQ(r.BorderStyle, 0);
    EXPECT_EQ(r.lBackColor, 0x00FF00);
    EXPECT_EQ(r.sFontName, "Courier New");
    EXPECT_EQ(r.iFontSize, 12);
    // what the dialog does not edit stays
    EXPECT_EQ(r.nFldSrNo, 3);
    EXPECT_EQ(r.iFldXLen, 2000.0f);
    EXPECT_EQ(r.nFlag, 2);
    EXPECT_EQ(r.nFldVertAlign, 1);

    frmRptFldDefine g;
    g.prepare(2, 700, 2, &report, f, 8);
    g.cmdOk_Click();
    EXPECT_FALSE(g.accepted());
    EXPECT_EQ(answers.last().text, "Enter a Valid Value.");
}

TEST_F(FieldDefineFixture, BackColourAndFontPickedGoToTheItemOnOk)
{
    // The font picker gives Arial 9 bold italic in green.
    QFont arial("Arial", 9);
    arial.setBold(true);
    arial.setItalic(true);
    kd::ui::ScriptedPicks picks;
    picks.colour(QColor(0x56, 0x34, 0x12)).cancel().font(arial, QColor(0, 128, 0));

    quillon::clsRptField f = editedItem();
    f.lBackColor = -1;
    f.BorderStyle = 0;
    frmRptFldDefine d;
    d.prepare(2, 700, 2, &report, f, 8);
    EXPECT_FALSE(fdButton(d, "cmdBackColor")->isEnabled());
    fdButton(d, "chkBackColor")->click();
    EXPECT_TRUE(fdButton(d, "cmdBackColor")->isEnabled());
    fdButton(d, "cmdBackColor")->click();
    ASSERT_EQ(picks.asked().size(), 1u);
    EXPECT_EQ(picks.asked()[0].kind, kd::ui::PickAsked::Kind::Colour);
    EXPECT_EQ(picks.asked()[0].presetColour, QColor(255, 255, 255));  // no back colour: the window's
    EXPECT_EQ(d.fields().get<QLabel>("lblColorCode")->text(), "1193046");
    fdButton(d, "cmdBackColor")->click();  // a cancelled colour dialog changes nothing
    ASSERT_EQ(picks.asked().size(), 2u);
    EXPECT_EQ(picks.asked()[1].presetColour, QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(d.fields().get<QLabel>("lblColorCode")->text(), "1193046");
    fdButton(d, "cmdFont")->click();
    ASSERT_EQ(picks.asked().size(), 3u);
    EXPECT_EQ(picks.asked()[2].kind, kd::ui::PickAsked::Kind::Font);
    EXPECT_EQ(picks.asked()[2].presetColour, QColor(255, 0, 0));  // the text colour, not the back colour last chosen
    EXPECT_EQ(picks.asked()[2].presetFont.family(), "Courier New");
    EXPECT_EQ(picks.asked()[2].presetFont.pointSize(), 12);
    EXPECT_TRUE(picks.asked()[2].presetFont.bold());
    d.cmdOk_Click();
    ASSERT_TRUE(d.accepted());
    EXPECT_EQ(d.result().lBackColor, 0x123456);
    EXPECT_EQ(d.result().lForeColor, 0x008000);
    EXPECT_EQ(d.result().sFontName, "Arial");
    EXPECT_EQ(d.result().iFontSize, 9);
    EXPECT_TRUE(d.result().bFontItalic);
    EXPECT_TRUE(d.result().bFontBold);

    frmRptFldDefine e;  // Back Color unticked: no back colour
    e.prepare(2, 700, 2, &report, editedItem(), 8);
    fdButton(e, "chkBackColor")->click();
    e.cmdOk_Click();
    ASSERT_TRUE(e.accepted());
    EXPECT_EQ(e.result().lBackColor, -1);
}

TEST_F(FieldDefineFixture, CancelAfterFontAndColourLeavesTheItemExactlyAsItWas)
{
    QFont arial("Arial", 12);
    arial.setUnderline(true);
    for (const char* way : {"cmdCancel", "close"}) {
        SCOPED_TRACE(way);
        kd::ui::ScriptedPicks picks;
        picks.font(arial, QColor(255, 255, 0)).colour(QColor(0x10, 0x10, 0x10));
        quillon::clsRptField item = editedItem();
        const std::vector<std::string> before = fieldDefineProps(item);
        int width = 8;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmRptFldDefine*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ran = true;
            fdButton(*d, "cmdFont")->click();
            fdButton(*d, "cmdBackColor")->click();
            fdButton(*d, "chkBorder")->click();
            d->ssdbFieldName_CloseUp(d->nameBox()->findText("Serial"));
            fdLine(*d, "txtWidth")->setText("3");
            if (std::string(way) == "close") d->close(); else fdButton(*d, "cmdCancel")->click();
        });
        EXPECT_FALSE(frmRptFldDefine::PopUpEdit(700, 0, 0, &report, 2, item, width));
        EXPECT_TRUE(ran);
        EXPECT_EQ(picks.pending(), 0u);  // both were picked
        EXPECT_EQ(fieldDefineProps(item), before);
        EXPECT_EQ(width, 8);
    }
}

TEST_F(FieldDefineFixture, PopUpAddGivesTheNewItemBackAfterOk)
{
    quillon::clsRptField item;
    item.iFldXPos = 288;
    item.iFldYPos = 144;
    item.sFontName = "Times New Roman";
    item.iFontSize = 10;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmRptFldDefine*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->ssdbFieldName_CloseUp(d->nameBox()->findText("Remark"));
        fdLine(*d, "txtWidth")->setText("12");
        fdButton(*d, "chkPrtFirstPage")->setChecked(true);
        fdButton(*d, "cmdOk")->click();
    });
    ASSERT_TRUE(frmRptFldDefine::PopUpAdd(700, 0, 0, &report, 2, item, width));
    EXPECT_EQ(width, 12);
    EXPECT_EQ(item.sFldName, "Remark");
    EXPECT_EQ(item.sFldText.toString(), "REM_TEXT");
    EXPECT_EQ(item.iFldType, quillon::rptUDF);
    EXPECT_EQ(item.nFldId, 0);
    EXPECT_EQ(item.iFldSetMask, 8);
    EXPECT_FALSE(item.bFldPrintable);
    EXPECT_TRUE(item.bFldNotOnFstPg);
    EXPECT_FALSE(item.bFldConfirm);
    EXPECT_EQ(item.iFldXPos, 288.0f);
    EXPECT_EQ(item.iFldYPos, 144.0f);
    EXPECT_EQ(item.lBackColor, -1);
    EXPECT_EQ(item.BorderStyle, 0);
    EXPECT_EQ(item.nFldHorzAlign, 0);
}

TEST_F(FieldDefineFixture, WithoutAnOpenAgencyTheListIsEmptyAndSaidSo)
{
    agencyRptMain().clear();
    frmRptFldDefine d;
    d.prepare(1, 700, 2, &report, quillon::clsRptField(), 0);
    EXPECT_EQ(d.nameBox()->count(), 0);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Field Definition");
}

namespace {

// A file whose field list has only the older columns: names are the texts.
struct FieldDefineOldFileFixture : quillon_test::RptDbFixture {
    std::string definitions() const override
    {
        return R"(
@table RptFieldList
Rpt_ID | Rpt_SubID | Rpt_UserID | Sec_ID | Fld_Id | Fld_Type   | Fld_Text
700    | 0         | 0          | 2      | 31     | rptUDF     | Balance
700    | 0         | 0          | 2      | 33     | rptFIELD   | Holder
700    | 0         | 0          | 2      | 34     | rptTEXT    | Caption
700    | 0         | 0          | 3      | 32     | rptUDF     | Interest
)";
    }
};

}  // namespace

TEST_F(FieldDefineOldFileFixture, ListWithoutNameColumnsOffersTheTexts)
{
    const std::vector<FieldListEntry> list = readFieldDefineList(dbPath, 700, 2, nullptr);
    ASSERT_EQ(fdNames(list), (std::vector<std::string>{"Balance", "Holder"}));
    EXPECT_EQ(list[0].fieldId, 31);
    EXPECT_EQ(list[0].text, "Balance");
    EXPECT_EQ(list[0].type, 1003);
    EXPECT_EQ(list[0].setMask, 0);
    EXPECT_EQ(list[0].subReportId, 0);
    EXPECT_FALSE(list[0].confirm);
    EXPECT_EQ(list[1].fieldId, 33);
    EXPECT_EQ(list[1].type, 1002);
}

TEST_F(FieldDefineFixture, EnterMovesOnAndNeverClosesTheDialog)
{
    frmRptFldDefine d;
    d.prepare(2, 700, 2, &report, editedItem(), 8);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    fdLine(d, "txtWidth")->setFocus();
    QTest::keyClick(fdLine(d, "txtWidth"), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.accepted());
    EXPECT_EQ(QApplication::focusWidget(), fdLine(d, "txtFormat"));
    d.nameBox()->setFocus();
    d.nameBox()->setEditText("ser");
    QTest::keyClick(d.nameBox()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.nameBox()->currentText(), "Serial");  // left: completed to the entry
    EXPECT_NE(QApplication::focusWidget(), d.nameBox()->lineEdit());
}

TEST_F(FieldDefineFixture, UnreadableFieldListIsSaidAndOkCannotSucceed)
{
    auto unopened = std::make_shared<quillon::clsRptMain>();  // no file behind it
    kd::designer::testing::useRptMain([unopened] { return unopened; });
    quillon::clsRptField item = editedItem();
    frmRptFldDefine d;
    d.prepare(2, 700, 2, &report, item, 8);
    EXPECT_EQ(d.nameBox()->count(), 0);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("The field list could not be read: ", 0), 0u) << answers.last().text;
    EXPECT_EQ(answers.last().style, msgbox::Critical);
    d.cmdOk_Click();
    EXPECT_FALSE(d.accepted());
    EXPECT_EQ(answers.last().text, "Enter a Valid Value.");
}

TEST_F(FieldDefineFixture, BackColourTickedWithoutAColourTakesTheWindowColour)
{
    frmRptFldDefine d;
    d.prepare(1, 700, 2, &report, quillon::clsRptField(), 0);
    d.ssdbFieldName_CloseUp(d.nameBox()->findText("Name"));
    fdLine(d, "txtWidth")->setText("4");
    fdButton(d, "chkBackColor")->click();
    fdButton(d, "chkBorder")->click();
    d.cmdOk_Click();
    ASSERT_TRUE(d.accepted());
    EXPECT_EQ(d.result().lBackColor, 16777215);
    EXPECT_EQ(d.result().BorderStyle, 1);
}
