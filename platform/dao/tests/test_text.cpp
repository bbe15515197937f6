// The shared text helpers: case folding of every letter, and trimming of
// spaces only.

#include <dao/rowvalues.h>
#include <dao/text.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row gives one text with both of its folded forms, so upper and lower are checked from the
// same mixed input. The accented Latin, Greek and Cyrillic rows fail if folding handles bare ASCII
// bytes alone. Devanagari has no case, so that row must come back unchanged from both.
TEST(Text, CaseFoldsEveryLetter)
{
    struct Case {
        const char* mixed;
        const char* up;
        const char* down;
    };
    for (const Case& c : {Case{"Agnt_Sno 12 ä", "AGNT_SNO 12 Ä", "agnt_sno 12 ä"},
                          Case{"José Pereira", "JOSÉ PEREIRA", "josé pereira"},
                          Case{"Müller", "MÜLLER", "müller"},
                          Case{"Ωμέγα", "ΩΜΈΓΑ", "ωμέγα"},
                          Case{"Иван Петров", "ИВАН ПЕТРОВ", "иван петров"},
                          Case{"रमेश 7", "रमेश 7", "रमेश 7"}}) {
        SCOPED_TRACE(c.mixed);
        EXPECT_EQ(dao::upper(c.mixed), c.up);
        EXPECT_EQ(dao::lower(c.mixed), c.down);
        EXPECT_TRUE(dao::iequals(c.up, c.down));
        EXPECT_EQ(dao::compareNoCase(c.down, c.mixed), 0);
    }
    // Folding changes case but keeps accents, so É matches é and never a plain e.
    EXPECT_FALSE(dao::iequals("JOSÉ", "jose"));
    EXPECT_TRUE(dao::startsWithNoCase("JOSÉ PEREIRA", "josé"));
    EXPECT_TRUE(dao::startsWithNoCase("ИВАН ПЕТРОВ", "иван п"));
    EXPECT_TRUE(dao::startsWithNoCase("Müller", "MÜL"));
    // Both texts are eight bytes in UTF-8 and agree for three letters, so length cannot settle
    // this one: the space against н has to.
    EXPECT_FALSE(dao::startsWithNoCase("Иван", "ива a"));
    EXPECT_FALSE(dao::startsWithNoCase("José", "jose"));
    EXPECT_EQ(dao::lower("RD_Main [X]"), "rd_main [x]");
    EXPECT_EQ(dao::upper(""), "");
    // '@' and '[' sit either side of the capitals, '`' and '{' of the small letters.
    EXPECT_EQ(dao::upper("@`az{["), "@`AZ{[");
    EXPECT_EQ(dao::lower("@`AZ{["), "@`az{[");
}

TEST(Text, ComparesWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        int order;  // sign of compareNoCase
    };
    // Letters fold to capitals, which sort below '_'; other bytes are not folded.
    for (const Case& c : {Case{"O_AGNT_SNO", "o_agnt_sno", 0}, Case{"", "", 0}, Case{"abc", "ABD", -1},
                          Case{"ab", "AB_", -1}, Case{"B", "a", 1}, Case{"_", "a", 1}, Case{"é", "É", 0},
                          Case{"é", "F", 1}, Case{"abcé", "ABCÉ", 0}, Case{"abcé", "ABD", -1},
                          Case{"ab", "ABé", -1}, Case{"xé", "Yé", -1}, Case{"Naïve_", "NAÏVEa", 1}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int got = dao::compareNoCase(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because callers may rely on its sign but not on its
        // size.
        EXPECT_EQ((got > 0) - (got < 0), c.order);
        // Swapping the arguments must turn a positive order negative, and an equal pair must not
        // come out below zero either way round.
        EXPECT_EQ(dao::compareNoCase(c.b, c.a) < 0, c.order > 0);
        EXPECT_EQ(dao::iequals(c.a, c.b), c.order == 0);
    }
    EXPECT_TRUE(dao::startsWithNoCase("ODBC;DSN=agency", "odbc;"));
    // An empty prefix matches, while a prefix longer than the text does not.
    EXPECT_TRUE(dao::startsWithNoCase("abc", ""));
    EXPECT_FALSE(dao::startsWithNoCase("ab", "abc"));
    EXPECT_FALSE(dao::startsWithNoCase("xabc", "abc"));
}

TEST(Text, TrimsSpacesOnly)
{
    struct Case {
        const char* in;
        const char* both;
        const char* left;
        const char* right;
    };
    // A tab or newline stops the trimming: " \tx\t " loses its outer spaces, but the tabs stay and
    // shield whatever lies inside them.
    for (const Case& c : {Case{"  a b  ", "a b", "a b  ", "  a b"}, Case{"", "", "", ""}, Case{"   ", "", "", ""},
                          Case{"\tx \n", "\tx \n", "\tx \n", "\tx \n"}, Case{" \tx\t ", "\tx\t", "\tx\t ", " \tx\t"},
                          Case{"x", "x", "x", "x"}}) {
        SCOPED_TRACE(std::string("[") + c.in + "]");
        EXPECT_EQ(dao::trim(c.in), c.both);
        EXPECT_EQ(dao::trimLeft(c.in), c.left);
        EXPECT_EQ(dao::trimRight(c.in), c.right);
    }
    EXPECT_TRUE(dao::isBlank(""));
    EXPECT_TRUE(dao::isBlank("   "));
    // Blank means empty or made of spaces, the same rule as trim, so a tab counts as content.
    EXPECT_FALSE(dao::isBlank(" \t "));
    EXPECT_FALSE(dao::isBlank("  0"));
}

TEST(Text, RowValuesFindColumnsWhateverTheCase)
{
    dao::RowValues row;
    row["Agnt_Sno"] = 5;
    row["AGNT_NAME"] = "Ravi";
    // Assigning under another spelling overwrites the 5 stored above, which leaves two columns and
    // not three.
    row["agnt_sno"] = 6;  // the same column
    EXPECT_EQ(row.size(), 2u);
    EXPECT_EQ(row.at("AGNT_SNO").toLong(), 6);
    EXPECT_EQ(row.at("agnt_name").toString(), "Ravi");
    // A key that is merely the start of a column name finds nothing.
    EXPECT_EQ(row.count("Agnt_Sn"), 0u);
}

}  // namespace
