// The report item's property list: it agrees with the RptFields table, and
// the definition store and the definition files carry every property through
// it.
#include <quillon/rpt_paint.h>
#include <quillon/rpt_schema.h>

#include "rpt_db_fixture.h"

#include <map>
#include <set>

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// The throw covers a missing table, since there would be nothing to return a reference to.
const dao::TableDesc& fieldsTable()
{
    for (const dao::TableDesc& t : rptDefinitionTables())
        if (std::string(t.name) == "RptFields")
            return t;
    throw std::logic_error("no RptFields table");
}

// The column type a property must have in the table. Value maps to a memo column, and Picture
// leaves the switch for the LongBinary at the end.
dao::DataType columnTypeOf(RptPropertyType t)
{
    switch (t) {
    case RptPropertyType::Boolean: return dao::DataType::Boolean;
    case RptPropertyType::Byte: return dao::DataType::Byte;
    case RptPropertyType::Integer: return dao::DataType::Integer;
    case RptPropertyType::Long: return dao::DataType::Long;
    case RptPropertyType::Single: return dao::DataType::Single;
    case RptPropertyType::Text: return dao::DataType::Text;
    case RptPropertyType::Value: return dao::DataType::Memo;
    case RptPropertyType::Picture: break;
    }
    return dao::DataType::LongBinary;
}

// A value of the property's type that is not its default and differs from
// its neighbours'; `turn` flips the Yes/No ones so each is True once.
dao::Variant distinctive(const RptFieldProperty& p, int i, int turn)
{
    // With turn 0 the even positions are True, with turn 1 the odd ones. The other types shift as
    // well: at i = 3 a Long is 100003 and then 100053, a Text "t3" and then "t53".
    switch (p.type) {
    case RptPropertyType::Boolean: return (i + turn) % 2 == 0;
    // 1 or 2: alignments stay valid
    case RptPropertyType::Byte: return static_cast<std::uint8_t>(1 + (i + turn) % 2);
    case RptPropertyType::Integer: return static_cast<std::int16_t>(100 + i + 50 * turn);
    case RptPropertyType::Long: return static_cast<std::int32_t>(100000 + i + 50 * turn);
    case RptPropertyType::Single: return static_cast<float>(100 + i + 50 * turn);
    case RptPropertyType::Text: return "t" + std::to_string(i + 50 * turn);
    case RptPropertyType::Value: return "text " + std::to_string(i + 50 * turn);
    case RptPropertyType::Picture: break;
    }
    // Pictures get no test value, so a picture property is set to Empty.
    return dao::Empty;
}

// NULL is written out for columns whose reading falls back to a default. Flag and SubRpt_SubID are
// given as 0 instead, because the last test expects those zeros to be stored as null, while
// columns left out here, such as Fld_HorzAlign, are expected to hold 0.
const char* kNullRow = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Nulls
Rpt_Short = NUL
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 1

[RptSections]
Sec_ID = 1
Sec_Name = Details
Sec_Len = 300

[RptFields]
Sec_ID = 1
Fld_Type = rptTEXT
Fld_Text = NULL
Fld_Printable = NULL
Back_Color = NULL
Font_Name = NULL
Font_Size = NULL
Fld_XPos = NULL
Fld_Id = NULL
Flag = 0
SubRpt_SubID = 0
)";

struct Properties : RptDbFixture {
    std::string definitions() const override { return kNullRow; }
};

}  // namespace

TEST(FieldProperties, AgreeWithTheRptFieldsTable)
{
    // These columns say which section of which report a row belongs to. They are not properties of
    // the item, so they stay out of the comparison.
    const std::set<std::string> keys = {"Rpt_ID", "Rpt_SubID", "Rpt_UserID", "Sec_ID"};
    std::map<std::string, const dao::FieldDesc*> columns;
    for (const dao::FieldDesc& c : fieldsTable().fields)
        if (!keys.count(c.name))
            columns[c.name] = &c;
    std::set<std::string> mapped;
    for (const RptFieldProperty& p : rptFieldProperties()) {
        // A property without a column must say so by its rule; otherwise it would be lost on
        // saving without notice.
        if (!p.column) {
            EXPECT_EQ(p.rule, RptColumnRule::NotStored) << p.name;
            continue;
        }
        auto it = columns.find(p.column);
        ASSERT_NE(it, columns.end()) << p.name << " maps to " << p.column << ", not a column of RptFields";
        EXPECT_EQ(it->second->type, columnTypeOf(p.type)) << p.column;
        // insert reports false for a name already present, which catches two properties writing to
        // the same column.
        EXPECT_TRUE(mapped.insert(p.column).second) << p.column << " mapped twice";
    }
    // The other direction: a column added to the table without a property fails here.
    for (const auto& [name, c] : columns)
        EXPECT_TRUE(mapped.count(name)) << "no property keeps column " << name;
}

TEST(FieldProperties, AddGivesItsDefaultsAndANewItemItsOwn)
{
    clsRptFields fields;
    // A reference into the collection, so fields has to outlive it.
    const clsRptField& added = *fields.Add({});
    const clsRptField fresh;
    for (const RptFieldProperty& p : rptFieldProperties()) {
        if (p.type == RptPropertyType::Picture)
            continue;
        // Each property carries two defaults: initial for an object built directly and added for
        // one made by Add. The back colour differs between them, 0 against -1.
        EXPECT_EQ(p.get(fresh), p.initial) << p.name;
        // Add's own normalising gives a font even when none was asked for
        if (std::string(p.name) == "sFontName")
            EXPECT_EQ(p.get(added).toString(), "Times New Roman");
        else if (std::string(p.name) == "iFontSize")
            EXPECT_EQ(p.get(added).toInt(), 10);
        else
            EXPECT_EQ(p.get(added), p.added) << p.name;
    }
    EXPECT_EQ(added.lBackColor, -1);
    EXPECT_EQ(added.nFldId, -1);
    EXPECT_EQ(fresh.lBackColor, 0);
}

TEST_F(Properties, EveryStoredPropertySurvivesTheStore)
{
    // Two rounds are needed because a Yes/No property stuck at one value would pass a single
    // round.
    for (int turn : {0, 1}) {
        SCOPED_TRACE(turn);
        RptReportPtr r;
        RptPaintPtr p = main->RptPaintOpen(r);
        p->Store(1, 0, 0, 0);
        // Each round saves under its own report number, 800 and then 801, so the second cannot
        // read back the first one's rows.
        r->nRptID = static_cast<std::int16_t>(800 + turn);
        r->nRptUserId = 1;
        r->sRptName = "All properties " + std::to_string(turn);
        r->sRptShort = "ALL" + std::to_string(turn);
        r->nDetailsSecID = 1;
        auto item = std::make_shared<clsRptField>();
        int i = 0;
        // The counter moves on for stored properties only, so neighbouring columns get different
        // values and two swapped columns show up.
        for (const RptFieldProperty& prop : rptFieldProperties())
            if (prop.column)
                prop.set(*item, distinctive(prop, i++, turn));
        // Set after the loop, so no test value can take its place, and before AddField, which uses
        // it as the key.
        item->nFldSrNo = 1;
        r->colSections().Add(1, "Details", 300)->colRptFields().AddField(item);
        ASSERT_TRUE(p->Update(1));

        RptReportPtr back;
        // The report is read back through a second object into its own pointer, so the values
        // compared come from the store and not from the report just built.
        RptPaintPtr q = main->RptPaintOpen(back);
        q->Store(2, r->nRptID, 0, 1);
        // Stops the test here if the item was not stored, since Item(1) would throw on an empty
        // collection.
        ASSERT_EQ(back->SectionById(1)->colRptFields().Count(), 1);
        const clsRptField& loaded = *back->SectionById(1)->colRptFields().Item(1);
        for (const RptFieldProperty& prop : rptFieldProperties())
            if (prop.column) {
                EXPECT_EQ(prop.get(loaded), prop.get(*item)) << prop.name << " / " << prop.column;
            }
    }
}

TEST_F(Properties, NullColumnsReadAsAddsDefaultsAndZeroMarksAreStoredNull)
{
    RptReportPtr r;
    RptPaintPtr p = main->RptPaintOpen(r);
    p->Store(2, 700, 0, 1);
    // The row holds NULL in these columns, and reading must give what Add gives: back colour -1,
    // id -1 and Times New Roman in size 10, not the 0 of an object built directly.
    const clsRptField& f = *r->SectionById(1)->colRptFields().Item(1);
    EXPECT_TRUE(f.sFldText.isNull());  // the item text is kept as stored
    EXPECT_FALSE(f.bFldPrintable);
    EXPECT_EQ(f.lBackColor, -1);
    EXPECT_EQ(f.sFontName, "Times New Roman");
    EXPECT_EQ(f.iFontSize, 10);
    EXPECT_EQ(f.iFldXPos, 0);
    EXPECT_EQ(f.nFldId, -1);
    // the definition files write zero marks and sub-report keys as the store does
    EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID = 700 and Flag is null and SubRpt_SubID is null "
                    "and SubRpt_ID is null and SubRpt_UserID is null"),
              1);
    // other zeros stay zeros
    EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID = 700 and Fld_HorzAlign = 0 "
                    "and Fld_SetMask = 0"),
              1);
}
