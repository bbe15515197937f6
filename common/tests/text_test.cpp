// Text, number and value helpers: the callers rely on each quirk below.

#include <sorvik/libremote.h>

#include <gtest/gtest.h>

#include <cstdint>

#include <testsupport/dao_errors.h>

using dao::Variant;
using sorvik::LibRemote;

namespace {

using kd::test::errorOf;

Variant i16(int v) { return Variant(static_cast<std::int16_t>(v)); }

}  // namespace

TEST(StrZero, PadsWithZerosAndNeverCuts)
{
    LibRemote lib;
    struct Case {
        Variant number;
        int len;
        const char* expected;
    } cases[] = {
        {2, 2, "02"},        {12, 2, "12"},     {123, 2, "123"},  {0, 3, "000"},   {1.5, 4, "01.5"},
        {-5, 3, "0-5"},      {7, 3, "007"},     {1234, 3, "1234"}, {Variant(), 2, "00"}, {5, 0, "5"},
        {5, -2, "5"},        {"12", 4, "0012"}, {" 7 ", 3, "007"}, {i16(9), 2, "09"},
        {dao::Currency::fromUnits(25000), 5, "002.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib.StrZero(c.number, static_cast<std::int16_t>(c.len)), c.expected) << c.expected;
}

TEST(StrZero, RefusesNullAndText)
{
    LibRemote lib;
    EXPECT_EQ(errorOf([&] { lib.StrZero(dao::Null, 2); }), 94);
    EXPECT_EQ(errorOf([&] { lib.StrZero("abc", 2); }), 13);
}

TEST(FDPicConv, BuildsDisplayPatterns)
{
    LibRemote lib;
    struct Case {
        const char* pic;
        int dec;
        const char* expected;
    } cases[] = {
        {"#######", 0, "####### "}, {"#######:", 0, "####### "}, {"#######", 2, "#####0.00"},
        {"#######:", 2, "#####0.00"}, {"###", 3, "0.000"},     {"##.####", 2, "##0.00"},
        {"####", -1, "#### "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib.FDPicConv(c.pic, static_cast<std::int16_t>(c.dec)), c.expected) << c.pic << "," << c.dec;
    EXPECT_EQ(errorOf([&] { lib.FDPicConv("##", 3); }), 5);
}

TEST(STUFF, ReplacesInsertsAppends)
{
    LibRemote lib;
    EXPECT_EQ(lib.STUFF("abcdef", 3, 2, "XY"), "abXYef");
    EXPECT_EQ(lib.STUFF("abc", 4, 0, "d"), "abcd");
    EXPECT_EQ(lib.STUFF("abc", 1, 0, "Z"), "Zabc");
    EXPECT_EQ(lib.STUFF("abc", 1, 3, ""), "");
    EXPECT_EQ(lib.STUFF("aé€b", 2, 2, "-"), "a-b");  // counts characters, not bytes
    EXPECT_EQ(errorOf([&] { lib.STUFF("abc", 0, 1, "x"); }), 5);
    EXPECT_EQ(errorOf([&] { lib.STUFF("abc", 3, 2, "x"); }), 5);
}

TEST(NullHandling, NullAndEmptyBecomeWhatCallersExpect)
{
    LibRemote lib;
    EXPECT_EQ(lib.Null_NullStr(dao::Null), "");
    EXPECT_EQ(lib.Null_NullStr(Variant()), "");
    EXPECT_EQ(lib.Null_NullStr(Variant(12)), "12");
    EXPECT_EQ(lib.Null_NullStr(Variant(true)), "True");

    Variant zero = lib.Null_Zero(dao::Null);
    EXPECT_EQ(zero.type(), dao::VarType::Integer);
    EXPECT_EQ(zero.toInt(), 0);
    EXPECT_EQ(lib.Null_Zero(Variant("")), Variant(""));
    EXPECT_TRUE(lib.Null_Zero(Variant()).isEmpty());
    EXPECT_EQ(lib.Null_Zero(Variant(2.5)), Variant(2.5));
}

TEST(BlankAndDateTests, FollowTheirTables)
{
    LibRemote lib;
    struct Case {
        Variant v;
        bool blankDate, varDate;
    } cases[] = {
        {dao::Null, true, false},
        {Variant(), false, false},
        {Variant(""), true, false},  // Q_IsVarDate("") is a type mismatch: checked below
        {Variant(" "), false, false},
        {Variant(dao::Date()), false, true},
        {Variant(0), false, false},
        {Variant("0"), false, false},
        {Variant(5), false, true},
        {Variant(false), false, false},
        {Variant(true), false, true},
        {Variant("12"), false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib.IsBlankDate(c.v), c.blankDate) << c.v.toString();
        if (c.v.isText() && !c.v.isNumeric()) continue;
        EXPECT_EQ(lib.Q_IsVarDate(c.v), c.varDate) << (c.v.isNull() ? "Null" : c.v.toString());
    }
    EXPECT_EQ(errorOf([&] { lib.Q_IsVarDate(Variant("abc")); }), 13);
}

TEST(QEmpty, OnlyTheEmptyTextIsEmpty)
{
    LibRemote lib;
    EXPECT_TRUE(lib.QEmpty(Variant("")));
    EXPECT_TRUE(lib.QEmpty(Variant()));
    EXPECT_FALSE(lib.QEmpty(Variant(" ")));
    EXPECT_FALSE(lib.QEmpty(Variant(0)));
    EXPECT_EQ(errorOf([&] { lib.QEmpty(dao::Null); }), 94);
}

TEST(Default, FillsOnlyAnOmittedArgument)
{
    LibRemote lib;
    std::optional<Variant> omitted;
    lib.Default(omitted, Variant(7));
    EXPECT_EQ(*omitted, Variant(7));
    std::optional<Variant> given = Variant();
    lib.Default(given, Variant(7));
    EXPECT_TRUE(given->isEmpty());
}

TEST(MakeQuotedString, DoublesInnerQuotes)
{
    LibRemote lib;
    EXPECT_EQ(lib.MakeQuotedString("ab\"c"), "\"ab\"\"c\"");
    EXPECT_EQ(lib.MakeQuotedString(""), "\"\"");
    EXPECT_EQ(lib.MakeQuotedString("a b "), "\"a b \"");
}

TEST(MinMax, EqualValuesAndNullPickTheDocumentedSide)
{
    LibRemote lib;
    Variant five = i16(5), fiveD = Variant(5.0);
    // Which side comes back shows in the value's type.
    EXPECT_EQ(lib.Min(five, fiveD).type(), dao::VarType::Integer);
    EXPECT_EQ(lib.Max(five, fiveD).type(), dao::VarType::Integer);
    EXPECT_EQ(lib.MinVar(five, fiveD).type(), dao::VarType::Double);
    EXPECT_EQ(lib.MaxVar(five, fiveD).type(), dao::VarType::Double);

    EXPECT_EQ(lib.Min(dao::Null, Variant(3)), Variant(3));
    EXPECT_TRUE(lib.Min(Variant(3), dao::Null).isNull());
    EXPECT_TRUE(lib.Max(Variant(3), dao::Null).isNull());

    EXPECT_EQ(lib.Min(Variant(2), Variant(10)), Variant(2));
    EXPECT_EQ(lib.Max(Variant(2), Variant(10)), Variant(10));
    // Texts compare by character code: "B" < "a", and "10" < "9".
    EXPECT_EQ(lib.Min(Variant("a"), Variant("B")), Variant("B"));
    EXPECT_EQ(lib.MaxVar(Variant("10"), Variant("9")), Variant("9"));
    // A number sorts before a text; Empty is 0 against a number.
    EXPECT_EQ(lib.Min(Variant("1"), Variant(500)), Variant(500));
    EXPECT_TRUE(lib.Min(Variant(), Variant(1)).isEmpty());
    EXPECT_EQ(lib.Min(Variant(), Variant(-1)), Variant(-1));

    EXPECT_EQ(lib.MinInt(3, 3), 3);
    EXPECT_EQ(lib.Maxint(-2, 4), 4);
    EXPECT_EQ(lib.MaxLong(70000, 69999), 70000);
    EXPECT_EQ(lib.MinDbl(0.5, -0.5), -0.5);
    EXPECT_EQ(lib.MaxDbl(0.5, -0.5), 0.5);
}

TEST(Between, InclusiveBoundsAndNullRules)
{
    LibRemote lib;
    EXPECT_EQ(lib.Between(Variant(5), Variant(1), Variant(5)), -1);
    EXPECT_EQ(lib.Between(Variant(1), Variant(1), Variant(5)), -1);
    EXPECT_EQ(lib.Between(Variant(0), Variant(1), Variant(9999)), 0);
    EXPECT_EQ(lib.Between(Variant(65), Variant(48), Variant(57)), 0);
    EXPECT_EQ(errorOf([&] { lib.Between(dao::Null, Variant(1), Variant(5)); }), 94);
    // A Null bound decides nothing unless the other bound already excludes the value.
    EXPECT_EQ(lib.Between(Variant(9), dao::Null, Variant(5)), 0);
    EXPECT_EQ(errorOf([&] { lib.Between(Variant(3), dao::Null, Variant(5)); }), 94);
}

TEST(Pad, FillsCutsAndCentres)
{
    LibRemote lib;
    EXPECT_EQ(lib.PadL("7", 2, "0"), "07");
    EXPECT_EQ(lib.PadL("2009", 2, "0"), "09");
    EXPECT_EQ(lib.PadL("12345", 3), "345");
    EXPECT_EQ(lib.PadL("abc", 0), "abc");
    EXPECT_EQ(lib.PadL("abc", -1), "abc");
    EXPECT_EQ(lib.PadL("ab", 4, "xyz"), "xxab");  // first character of the fill
    EXPECT_EQ(lib.PadR("12345", 3), "123");
    EXPECT_EQ(lib.PadR("ab", 4), "ab  ");
    EXPECT_EQ(lib.PadR("ab", 0), "");
    EXPECT_EQ(lib.PadC("ab", 5, "*"), "*ab**");
    EXPECT_EQ(lib.PadC("abc", 8, "-"), "--abc---");
    EXPECT_EQ(lib.PadC("abc", 3, "-"), "abc");
    EXPECT_EQ(lib.PadC("abcdef", 3, "-").size(), 3u);
    EXPECT_EQ(lib.PadC("abc", 0), "");
    EXPECT_EQ(lib.PadL("é", 3, "·"), "··é");

    EXPECT_EQ(errorOf([&] { lib.PadL("a", 3, ""); }), 5);
    EXPECT_EQ(errorOf([&] { lib.PadC("a", 3, ""); }), 5);
    EXPECT_EQ(errorOf([&] { lib.PadR("a", -1); }), 5);
    EXPECT_EQ(lib.PadL("abc", 3, ""), "abc");  // no fill needed, no error
}

TEST(Round, HalfAwayFromZeroInDoubleArithmetic)
{
    LibRemote lib;
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {1.005, 2, 1.00}, {0.125, 2, 0.13}, {2.5, 0, 3},       {-2.5, 0, -3},      {-0.5, 0, -1},
        {0.49999, 0, 0},  {1234.5678, 2, 1234.57}, {-1234.5678, 3, -1234.568}, {7, 9, 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(lib.Round(c.value, static_cast<std::int16_t>(c.decimals)), c.expected)
            << c.value << "," << c.decimals;
    EXPECT_EQ(errorOf([&] { lib.Round(1.5, 10); }), 6);
    EXPECT_EQ(errorOf([&] { lib.Round(1.5, -1); }), 6);
}

TEST(RoundAmt, RoundsToUnitsWithTheAmountsSign)
{
    LibRemote lib;
    auto cur = [](double d) { return dao::Currency::fromDouble(d); };
    struct Case {
        double amount;
        int type;
        double toRs;
        int decimals;
        double expected;
    } cases[] = {
        {1234.56, 1, 10, 0, 1240}, {1234.56, 3, 10, 0, 1230}, {1235, 3, 10, 0, 1240},  {-1235, 3, 10, 0, -1240},
        {1234.56, 2, 1, 0, 1234},  {1234.56, 0, 1, 0, 1234},  {1234.56, 4, 1, 0, 1234}, {-1234.56, 0, 100, 0, -1200},
        {1200.0001, 1, 1, 0, 1201}, {1200, 1, 100, 0, 1200},  {0, 1, 10, 0, 0},         {1234.5, 3, 1, 0, 1235},
        {-1234.5, 3, 1, 0, -1235},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib.RoundAmt(cur(c.amount), static_cast<std::uint8_t>(c.type), cur(c.toRs),
                               static_cast<std::int16_t>(c.decimals)),
                  cur(c.expected))
            << c.amount << " type " << c.type << " to " << c.toRs;
    EXPECT_EQ(errorOf([&] { lib.RoundAmt(cur(0), 1, cur(0), 0); }), 6);
    EXPECT_EQ(errorOf([&] { lib.RoundAmt(cur(5), 1, cur(0), 0); }), 11);
}

TEST(InStrRev, FindsTheLastOccurrenceInEachForm)
{
    LibRemote lib;
    auto pos = [](const Variant& v) {
        EXPECT_EQ(v.type(), dao::VarType::Integer);
        return v.toInt();
    };
    EXPECT_EQ(pos(lib.InStrRev(Variant("a.b.c"), ".")), 4);
    EXPECT_EQ(pos(lib.InStrRev(Variant(5), "a.b.c", Variant("."))), 0);
    EXPECT_EQ(pos(lib.InStrRev(Variant(3), "a.b.c", Variant("."))), 4);
    EXPECT_EQ(pos(lib.InStrRev(Variant(1), "AbAB", Variant("ab"), Variant(1))), 3);
    EXPECT_EQ(pos(lib.InStrRev(Variant(1), "AbAB", Variant("ab"), Variant(0))), 0);
    EXPECT_EQ(pos(lib.InStrRev(Variant(1), "AbAB", Variant("ab"))), 0);
    EXPECT_EQ(pos(lib.InStrRev(Variant("aaa"), "aa")), 2);
    EXPECT_EQ(pos(lib.InStrRev(Variant(-4), "x.y", Variant("."))), 2);
    EXPECT_EQ(pos(lib.InStrRev(Variant("abc"), "z")), 0);
}

TEST(GetFileExtn, TakesEverythingFromTheLastDot)
{
    LibRemote lib;
    std::int16_t dot = -1;
    EXPECT_EQ(lib.GetFileExtn("/WORK/NOTES.TXT", dot), ".TXT");
    EXPECT_EQ(dot, 12);
    EXPECT_EQ(lib.GetFileExtn("/MY.DIR/FILE", dot), ".DIR/FILE");
    EXPECT_EQ(dot, 4);
    EXPECT_EQ(lib.GetFileExtn("NOTES", dot), "");
    EXPECT_EQ(dot, 0);
}
