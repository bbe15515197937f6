// Growing, scanning, sorting, copying and shrinking the callers' arrays.

#include <sorvik/libremote.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <testsupport/dao_errors.h>

using dao::Variant;
using sorvik::ArrayVariant;
using sorvik::LibRemote;
using sorvik::VariantList;
using sorvik::VbList;
using sorvik::VbTable;

namespace {

using kd::test::errorOf;

// One recorded call of the messageBox hook, so that ACopy's report can be checked without a
// window.
struct ShownBox {
    std::string text, title;
    int style;
};

}  // namespace

// A list without elements gets its first one at index 1. A list that already has bounds grows only
// at the top, so 0 to 2 becomes 0 to 3.
TEST(Append, StartsAtOneAndKeepsALowerBound)
{
    LibRemote lib;
    VbList<std::int32_t> list;
    lib.iAAdd(list, 42);
    EXPECT_EQ(list.lbound(), 1);
    EXPECT_EQ(list.ubound(), 1);
    EXPECT_EQ(list[1], 42);

    VbList<std::int32_t> zeroBased(0, 2);
    lib.lAAdd(zeroBased, 9);
    EXPECT_EQ(zeroBased.lbound(), 0);
    EXPECT_EQ(zeroBased.ubound(), 3);
    EXPECT_EQ(zeroBased[3], 9);

    VbList<dao::Currency> money;
    lib.fAADD(money, dao::Currency::fromWhole(5));
    // A single unit next to a whole amount shows that appending keeps the full precision of
    // Currency.
    lib.fAADD(money, dao::Currency::fromUnits(1));
    EXPECT_EQ(money.values(), (std::vector<dao::Currency>{dao::Currency::fromWhole(5), dao::Currency::fromUnits(1)}));
}

TEST(Append, SixteenBitBoundsStopQuietly)
{
    LibRemote lib;
    // Starting at 32760 puts the upper bound at the 16-bit limit with only eight elements. The
    // append must then leave the list as it is and raise nothing.
    VbList<std::int16_t> full(32760, 32767);
    lib.iAAddForInt(full, 1);
    EXPECT_EQ(full.ubound(), 32767);
    VbList<std::int16_t> small;
    lib.iAAddForInt(small, 3);
    lib.iAAddForInt(small, 4);
    EXPECT_EQ(small.values(), (std::vector<std::int16_t>{3, 4}));
}

TEST(Scan, FindsFromIndexOne)
{
    LibRemote lib;
    VbList<std::int32_t> none;
    EXPECT_EQ(lib.iAScan(none, 7), -1);
    auto list = VbList<std::int32_t>::oneBased({5, 7});
    EXPECT_EQ(lib.iAScan(list, 7), 2);
    EXPECT_EQ(lib.iAScan(list, 9), -1);
    EXPECT_EQ(lib.lAScan(list, 5), 1);

    // Index 0 of a 0-based list is never examined.
    VbList<std::int32_t> zeroBased(0, std::vector<std::int32_t>{7, 8});
    // The 7 sits at index 0 and so is not found, while the 8 at index 1 is.
    EXPECT_EQ(lib.iAScan(zeroBased, 7), -1);
    EXPECT_EQ(lib.iAScan(zeroBased, 8), 1);

    auto shorts = VbList<std::int16_t>::oneBased({1, 2, 3});
    EXPECT_EQ(lib.iAScanForInt(shorts, 3), 3);
    // An upper bound beyond the 16-bit index: the scan gives up with 0.
    VbList<std::int32_t> big(1, 40000);
    // 0 is a different answer from -1, "not found". The same list and value give 1 through iAScan,
    // so the value is there and only lAScan gives up.
    EXPECT_EQ(lib.lAScan(big, 0), 0);
    EXPECT_EQ(lib.iAScan(big, 0), 1);
}

TEST(AScan, UsesValueEqualityAndRaisesOnNoElements)
{
    LibRemote lib;
    VariantList none;
    // Unlike iAScan, which answers -1 for a list without elements, AScan raises error 9.
    EXPECT_EQ(errorOf([&] { lib.AScan(none, Variant(1)); }), 9);
    auto list = VariantList::oneBased({Variant("a"), Variant(static_cast<std::int16_t>(2)), dao::Null, Variant("A")});
    EXPECT_EQ(lib.AScan(list, Variant(2.0)), 2);  // numbers by value
    // The "a" at index 1 is passed over, so case counts.
    EXPECT_EQ(lib.AScan(list, Variant("A")), 4);  // texts by character code
    EXPECT_EQ(lib.AScan(list, dao::Null), -1);    // Null equals nothing
}

TEST(AAdd2D, GrowsRowsAndRefusesTooManyValues)
{
    LibRemote lib;
    VbTable table;
    // The first call fixes the number of columns from its values. The first index is the column
    // and the second the row, so table(2, 1) is the second value of row 1.
    EXPECT_EQ(lib.AAdd2D(table, {Variant(1), Variant("x"), Variant(2.5)}), 1);
    EXPECT_EQ(table.lbound(1), 1);
    EXPECT_EQ(table.ubound(1), 3);
    EXPECT_EQ(table.ubound(2), 1);
    EXPECT_EQ(table(2, 1), Variant("x"));

    EXPECT_EQ(lib.AAdd2D(table, {Variant(4), Variant(5)}), 2);
    EXPECT_EQ(table(1, 1), Variant(1));  // earlier rows kept
    EXPECT_EQ(table(2, 2), Variant(5));
    // A row given fewer values than there are columns is accepted, and the rest stays Empty.
    EXPECT_TRUE(table(3, 2).isEmpty());

    try {
        lib.AAdd2D(table, {Variant(1), Variant(2), Variant(3), Variant(4)});
        FAIL() << "four values in three columns";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 9182);
        EXPECT_EQ(e.source(), "aAdd2D");
        EXPECT_EQ(e.description(), "Too many arguments for array.");
    }
    // The upper bound is 3 although the call failed: a caller that catches the error finds one
    // more row than before.
    EXPECT_EQ(table.ubound(2), 3);  // the new row stays, empty
    EXPECT_TRUE(table(1, 3).isEmpty());
}

TEST(AScan2, ScansOneColumnForEqualOrDifferent)
{
    LibRemote lib;
    VbTable table;
    lib.AAdd2D(table, {Variant("A"), Variant(1)});
    lib.AAdd2D(table, {Variant("A"), Variant(2)});
    lib.AAdd2D(table, {Variant("B"), Variant(2)});
    // The arguments are value and column, then an optional switch and an optional first row. Value
    // 2 is in column 2 of rows 2 and 3, so the scan gives 2, or 3 when it starts at row 3.
    EXPECT_EQ(lib.AScan2(table, Variant(2), 2), 2);
    EXPECT_EQ(lib.AScan2(table, Variant(2), 2, std::nullopt, 3), 3);
    // With the switch true the scan looks for the first row that differs from the value: rows 1
    // and 2 hold "A", so the answer is 3.
    EXPECT_EQ(lib.AScan2(table, Variant("A"), 1, Variant(true)), 3);
    EXPECT_EQ(lib.AScan2(table, Variant("A"), 1, Variant(false)), 1);
    EXPECT_EQ(lib.AScan2(table, Variant(9), 2), -1);
    // A first row beyond the last one gives -1, whereas a column that does not exist, or a table
    // without elements, raises error 9 below.
    EXPECT_EQ(lib.AScan2(table, Variant(1), 2, std::nullopt, 4), -1);

    VbTable twoRows(1, 1, 1, 2);
    EXPECT_EQ(lib.AScan2(twoRows, Variant(1), 1, std::nullopt, 3), -1);
    EXPECT_EQ(errorOf([&] { lib.AScan2(table, Variant(1), 5); }), 9);
    EXPECT_EQ(errorOf([&] { lib.AScan2(VbTable(), Variant(1), 1); }), 9);
}

TEST(LASort, OrdersByDecimalText)
{
    LibRemote lib;
    struct Case {
        std::vector<std::int32_t> in, out;
    } cases[] = {
        {{100, 20, 3}, {100, 20, 3}},
        {{3, 20, 100}, {100, 20, 3}},
        {{9, 10, 2, -1, -2}, {-1, -2, 10, 2, 9}},
        {{5}, {5}},
    };
    for (const auto& c : cases) {
        auto list = VbList<std::int32_t>::oneBased(c.in);
        lib.lASort(list);
        EXPECT_EQ(list.values(), c.out);
    }
    VbList<std::int32_t> none;
    // Sorting a list without elements must raise nothing and leave it without elements.
    lib.lASort(none);
    EXPECT_FALSE(none.hasElements());
    // Index 0 stays where it is.
    VbList<std::int32_t> zeroBased(0, std::vector<std::int32_t>{99, 3, 1});
    lib.lASort(zeroBased);
    EXPECT_EQ(zeroBased.values(), (std::vector<std::int32_t>{99, 1, 3}));
}

TEST(ACopy, CopiesWithBoundsOrReportsInABox)
{
    LibRemote lib;
    std::vector<ShownBox> boxes;
    // Replaces the message box with a recorder that answers OK, so the failing copies below can
    // run unattended.
    lib.messageBox = [&](const std::string& text, const std::string& title, int style) {
        boxes.push_back({text, title, style});
        return sorvik::msgbox::OK;
    };
    // The lower bound of 2 is unusual on purpose of the check: a copy that rebuilt the list from 1
    // would fail the comparison of bounds.
    ArrayVariant source = VariantList(2, std::vector<Variant>{Variant(1), Variant("b"), dao::Null});
    ArrayVariant dest = Variant(5);
    EXPECT_TRUE(lib.ACopy(source, dest));
    ASSERT_TRUE(std::holds_alternative<VariantList>(dest));
    EXPECT_EQ(std::get<VariantList>(dest), std::get<VariantList>(source));
    EXPECT_EQ(std::get<VariantList>(dest).lbound(), 2);
    EXPECT_TRUE(boxes.empty());

    ArrayVariant notAList = Variant(3);
    ArrayVariant kept = Variant("kept");
    // A failed copy returns false, shows one box and leaves the destination's old value in place.
    EXPECT_FALSE(lib.ACopy(notAList, kept));
    EXPECT_EQ(std::get<Variant>(kept), Variant("kept"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ACopy");
    EXPECT_EQ(boxes[0].text, "Type mismatch");
    // The style also carries other bits, so the icon is masked out before it is compared.
    EXPECT_EQ(boxes[0].style & sorvik::msgbox::IconMask, sorvik::msgbox::Critical);

    ArrayVariant empty = VariantList();
    EXPECT_FALSE(lib.ACopy(empty, kept));
    EXPECT_EQ(boxes.back().text, "Subscript out of range");
}

TEST(A2DelShrink, RemovesARowAndClosesTheGap)
{
    LibRemote lib;
    // Builds a new table for each case, because A2DelShrink changes its argument in place.
    auto threeRows = [&] {
        VbTable t;
        lib.AAdd2D(t, {Variant("r1"), Variant(1)});
        lib.AAdd2D(t, {Variant("r2"), Variant(2)});
        lib.AAdd2D(t, {Variant("r3"), Variant(3)});
        return ArrayVariant(t);
    };
    ArrayVariant a = threeRows();
    lib.A2DelShrink(a, 2);
    // The reference is taken after the call, since the call can switch the variant to another
    // type, as the single-row case below shows.
    const auto& t = std::get<VbTable>(a);
    EXPECT_EQ(t.ubound(2), 2);
    EXPECT_EQ(t(1, 1), Variant("r1"));
    // Row 3 has moved down into the place of the deleted row 2, with both of its columns.
    EXPECT_EQ(t(1, 2), Variant("r3"));
    EXPECT_EQ(t(2, 2), Variant(3));

    ArrayVariant b = threeRows();
    lib.A2DelShrink(b, 3);
    EXPECT_EQ(std::get<VbTable>(b).ubound(2), 2);
    EXPECT_EQ(std::get<VbTable>(b)(1, 2), Variant("r2"));

    ArrayVariant c = threeRows();
    lib.A2DelShrink(c, 7);  // beyond the last row: the last row goes
    EXPECT_EQ(std::get<VbTable>(c).ubound(2), 2);
    EXPECT_EQ(std::get<VbTable>(c)(1, 2), Variant("r2"));

    VbTable single;
    lib.AAdd2D(single, {Variant(1), Variant(2)});
    ArrayVariant d = single;
    lib.A2DelShrink(d, 1);
    // Removing the only row turns the table into a one-dimensional list from 0 to 1 with Empty
    // elements, so callers must check which type they hold afterwards.
    ASSERT_TRUE(std::holds_alternative<VariantList>(d));
    const auto& list = std::get<VariantList>(d);
    EXPECT_EQ(list.lbound(), 0);
    EXPECT_EQ(list.ubound(), 1);
    EXPECT_TRUE(list[0].isEmpty() && list[1].isEmpty());
}

TEST(A2DelShrink, RefusesBeforeChangingAnything)
{
    LibRemote lib;
    ArrayVariant list = VariantList::oneBased({Variant(1)});
    // The error tells the cases apart: a one-dimensional list gives 9, a plain value 13, and row 0
    // of a real table 9 again.
    EXPECT_EQ(errorOf([&] { lib.A2DelShrink(list, 1); }), 9);
    ArrayVariant value = Variant(1);
    EXPECT_EQ(errorOf([&] { lib.A2DelShrink(value, 1); }), 13);
    VbTable t;
    lib.AAdd2D(t, {Variant(1)});
    lib.AAdd2D(t, {Variant(2)});
    ArrayVariant table = t;
    EXPECT_EQ(errorOf([&] { lib.A2DelShrink(table, 0); }), 9);
    // Comparing with the untouched original `t` shows that the row number is refused before any
    // row is moved.
    EXPECT_EQ(std::get<VbTable>(table), t);
}
