// The definition model: keyed collections, the item defaults of Add, clones,
// and the value classes that travel with a report.
#include <quillon/rpt_ids.h>
#include <quillon/rpt_model.h>

#include <dao/error.h>

#include <gtest/gtest.h>

#include <QImage>

#include <testsupport/dao_errors.h>

using namespace quillon;

namespace {
using kd::test::errorOf;
}  // namespace

TEST(RptModel, DuplicateSectionIdFailsAndKeepsOne)
{
    clsRptReport r;
    r.colSections().Add(3, "Details");
    // The section number is the key. The refused Add must neither replace the first section nor
    // leave a second one behind.
    EXPECT_EQ(errorOf([&] { r.colSections().Add(3, "Again"); }), collerr::DuplicateKey);
    ASSERT_EQ(r.colSections().Count(), 1);
    EXPECT_EQ(r.colSections().Item("3")->sSecName, "Details");
}

TEST(RptModel, NewObjectsStartValues)
{
    clsRptReport r;
    EXPECT_TRUE(r.bSqueese);
    EXPECT_EQ(r.iRptOrgUserID, -1);
    EXPECT_FALSE(r.bLandScape);
    EXPECT_EQ(r.iTotalGroups(), 0);
    RptSectionPtr s = r.colSections().Add();
    EXPECT_EQ(s->lSectionBackColor, -1);
    EXPECT_TRUE(s->bSectionSqz);
    // Built directly, not through a collection's Add, which would give a back colour of -1.
    clsRptField f;
    EXPECT_EQ(f.lBackColor, 0);
    EXPECT_TRUE(f.sFldText.isEmpty());
}

TEST(RptModel, ItemWithoutNumberHasNoKey)
{
    // Number 0 means no key, so such an item is reachable by position only. Item takes a position
    // when given a number and a key when given text; Find returns null for a miss where Item
    // throws.
    clsRptFields fields;
    fields.Add({.nFldSrNo = 0, .sFldName = "loose"});
    fields.Add({.nFldSrNo = 1, .sFldName = "one"});
    EXPECT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields.Item(1)->sFldName, "loose");
    EXPECT_EQ(fields.Find(0), nullptr);
    EXPECT_EQ(errorOf([&] { fields.Item("0"); }), collerr::InvalidArgument);
    EXPECT_EQ(fields.Item("1")->sFldName, "one");
}

TEST(RptModel, AddNormalisesAlignmentFontAndSize)
{
    struct Case {
        std::uint8_t align;
        std::string font;
        std::int16_t size;
        std::uint8_t wantAlign;
        std::string wantFont;
        std::int16_t wantSize;
    };
    // Alignments run from 0 to 2, and anything above, such as 3 or 255, becomes 0. An empty font
    // name and a size of 0 are each replaced on their own: the last case gets a font but keeps its
    // size 8.
    const Case cases[] = {
        {3, "Arial", 8, 0, "Arial", 8},
        {2, "", 0, 2, "Times New Roman", 10},
        {1, "Courier New", 12, 1, "Courier New", 12},
        {255, "", 8, 0, "Times New Roman", 8},
    };
    for (const Case& c : cases) {
        clsRptFields fields;
        RptFieldPtr f = fields.Add({.nFldHorzAlign = c.align, .sFontName = c.font, .iFontSize = c.size});
        EXPECT_EQ(f->nFldHorzAlign, c.wantAlign);
        EXPECT_EQ(f->sFontName, c.wantFont);
        EXPECT_EQ(f->iFontSize, c.wantSize);
        // Add's own defaults differ from a new item's
        EXPECT_EQ(f->lBackColor, -1);
        EXPECT_EQ(f->nFldId, -1);
    }
}

TEST(RptModel, BeforeInsertsAheadOfKeyedObject)
{
    clsRptFields fields;
    fields.Add({.nFldSrNo = 1, .sFldName = "a"});
    fields.Add({.nFldSrNo = 2, .sFldName = "b"});
    // The order grows from a b to a c b, and then to d a c b once d goes ahead of a.
    fields.Add({.nFldSrNo = 3, .sFldName = "c", .Before = 2});
    fields.Add({.nFldSrNo = 0, .sFldName = "d", .Before = 1});
    std::string order;
    for (const auto& f : fields)
        order += f->sFldName;
    EXPECT_EQ(order, "dacb");
    // An unknown Before must fail without adding the item, so the count stays at 4.
    EXPECT_EQ(errorOf([&] { fields.Add({.nFldSrNo = 9, .Before = 7}); }), collerr::InvalidArgument);
    EXPECT_EQ(fields.Count(), 4);

    clsRptGroups groups;
    groups.Add(1, 10, "outer");
    groups.Add(2, 20, "inner", 0, 0, 1);
    // Position and key part here: "inner" now stands first, while key "1" still finds "outer".
    EXPECT_EQ(groups.Item(1)->sGrpName, "inner");
    EXPECT_EQ(groups.Item("1")->sGrpName, "outer");
}

TEST(RptModel, AddFieldKeepsTheObjectAndCloneSharesPicture)
{
    clsRptFields fields;
    auto f = std::make_shared<clsRptField>();
    f->nFldSrNo = 4;
    f->objPicture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    // The collection holds the very object passed in, so a later change to f is seen through the
    // collection. Its key comes from nFldSrNo, which must therefore be set before AddField.
    EXPECT_EQ(fields.AddField(f).get(), f.get());
    f->sFldName = "changed later";
    EXPECT_EQ(fields.Item("4")->sFldName, "changed later");

    // The clone is an object of its own, but the picture pointer is copied, not the pixels:
    // drawing into one picture would change both.
    RptFieldPtr c = f->Clone();
    EXPECT_NE(c.get(), f.get());
    EXPECT_EQ(c->objPicture.get(), f->objPicture.get());
    EXPECT_EQ(c->nFldSrNo, 4);
}

TEST(RptModel, RemoveByPositionAndKey)
{
    clsRptSections secs;
    secs.Add(1, "a");
    secs.Add(2, "b");
    secs.Add(3, "c");
    // Text removes by key and a number by position: a b c becomes a c, and then c alone.
    secs.Remove("2");
    EXPECT_EQ(secs.Count(), 2);
    EXPECT_EQ(secs.Find(2), nullptr);
    secs.Remove(1);
    EXPECT_EQ(secs.Item(1)->sSecName, "c");
    // a removed key can be used again
    secs.Add(1, "again");
    EXPECT_EQ(secs.Item("1")->sSecName, "again");
    EXPECT_EQ(errorOf([&] { secs.Remove(5); }), collerr::InvalidArgument);
}

TEST(RptIds, PrintParamsStartValues)
{
    clsRptPrintParams p;
    EXPECT_FALSE(p.bRptFooterOnFreshPage);
    EXPECT_EQ(p.iCopies, 1);
    EXPECT_EQ(p.iPageStart, 1);
    EXPECT_EQ(p.iPageFrom, 1);
    EXPECT_EQ(p.iPageUpto, rptPAGE_TO_END);  // to the end of the report, however long
    EXPECT_FALSE(p.bPrintToFile);
    EXPECT_TRUE(p.sPrintFileName.empty());
    EXPECT_FALSE(p.bPrintToScreen);
    EXPECT_FALSE(p.bPrintToExcel);
    EXPECT_FALSE(p.bPrintDraft);
}

TEST(RptIds, RunTimeFieldKeysIgnoreCase)
{
    clsRptRunTimeFields rt;
    rt.Add("Amount", "Amount of the deposit");
    EXPECT_EQ(errorOf([&] { rt.Add("AMOUNT", "again"); }), collerr::DuplicateKey);
    // An empty key is allowed and leaves the item reachable by position only. The refused "AMOUNT"
    // does not count, so this is the second item.
    rt.Add("", "no key");
    EXPECT_EQ(rt.Count(), 2);
    EXPECT_EQ(rt.Item("amount")->sFldText, "Amount of the deposit");
    EXPECT_EQ(rt.Item(2)->sFldText, "no key");
}
