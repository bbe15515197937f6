// The arithmetic of a run of certificates: how many receipts its total takes,
// the last numbers and the amount left, and the certificate rows made of it.
#include <nsckvp/range_entry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

// Checks the sums behind entering a run of certificates, with plain values and no stored data.
// receiptNotes breaks a total into receipts, rangeFigures uses such a count to find the last
// receipt number, and runRows spreads the receipts over the certificates of the run. The smaller
// tests cover reading a certificate's value from text and rounding to whole rupees. This helper
// builds the amounts used in the tables.
dao::Currency rs(std::int64_t rupees) { return dao::Currency::fromWhole(rupees); }

TEST(ReceiptNotes, ATotalBreaksIntoNotesLargestFirst)
{
    struct Case {
        std::int64_t total;
        std::int64_t notes;
    };
    const Case cases[] = {
        {16600, 5},  // 10000 + 5000 + 1000 + 500 + 100
        {15000, 2},  // three certificates of 5000: 10000 + 5000
        {150, 1},    // 100, the 50 on no receipt
        {2000, 2},   // twenty certificates of 100: 1000 + 1000
        {600, 2},    // 500 + 100
        {99, 0},
        {0, 0},
        {50000, 1},
        {110000, 3},  // 50000 + 50000 + 10000
        {12750000, 255},
        // The notes of 50000 are counted whole past 255.
        {12800000, 256},
        {12866600, 262},  // 257 x 50000, 1 x 10000, 1 x 5000, 1 x 1000, 1 x 500, 1 x 100
        {100000000, 2000},
    };
    for (const Case& c : cases) EXPECT_EQ(receiptNotes(c.total), c.notes) << c.total;
}

// Blanks in front are skipped and anything after the number is ignored. Text that starts with
// something else gives 0 even when digits follow, as in "Rs. 100".
TEST(CertificateValue, IsTheNumberTheEntryStartsWith)
{
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"5000", "5000"}, {"100", "100"}, {" 500 ", "500"}, {"1000 (KVP)", "1000"},
        {"* New *", "0"}, {"", "0"},      {"Rs. 100", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(certificateValue(c.text).toString(), c.value) << c.text;
}

TEST(WholeRupees, AHalfGoesToTheEvenRupee)
{
    struct Case {
        const char* amount;
        std::int64_t whole;
    };
    // Halves go to the even neighbour on both sides of zero: 5000.5 falls to 5000, 5001.5 rises to
    // 5002, and -3.5 goes to -4. Anything past the half, like 5000.51, goes up as usual.
    const Case cases[] = {{"5000", 5000}, {"5000.49", 5000}, {"5000.5", 5000}, {"5001.5", 5002},
                          {"5000.51", 5001}, {"-2.5", -2}, {"-3.5", -4}, {"0", 0}};
    for (const Case& c : cases) EXPECT_EQ(wholeRupees(*dao::Currency::parse(c.amount)), c.whole) << c.amount;
}

TEST(RangeFigures, TotalAmountLeftAndLastNumbers)
{
    struct Case {
        const char* what;
        RangeEntry entry;
        RangeFigures figures;
    };
    // The last receipt follows from the notes of the total, not from the count. Three certificates
    // of 5000 make 15000, which is two notes, so receipts from 1 end at 1 + 2 - 1 = 2, while
    // certificates from 7 end at 7 + 3 - 1 = 9. The amount left is 20000 - 0 - 15000 = 5000, and
    // it may go below zero.
    const std::vector<Case> cases{
        {"four of 1000 from 101, receipts from 55", {5000, 1000, 101, 4, 55, rs(1000)}, {4000, 0, 104, 58}},
        {"three of 5000 take two receipts", {20000, 0, 7, 3, 1, rs(5000)}, {15000, 5000, 9, 2}},
        {"twenty of 100 take two receipts", {2000, 0, 1, 20, 10, rs(100)}, {2000, 0, 20, 11}},
        {"one of 600 takes two receipts", {600, 0, 1, 1, 40, rs(600)}, {600, 0, 1, 41}},
        {"more than is left: negative", {5000, 4000, 1, 2, 1, rs(1000)}, {2000, -1000, 2, 2}},
        {"no value chosen: one receipt less than the first", {5000, 1000, 1, 3, 20, rs(0)}, {0, 4000, 3, 19}},
        {"no count: no last numbers", {5000, 0, 101, 0, 55, rs(1000)}, {0, 5000, 0, 0}},
        {"no first certificate number", {5000, 0, 0, 4, 55, rs(1000)}, {4000, 1000, 0, 58}},
        {"no first receipt", {5000, 0, 101, 4, 0, rs(1000)}, {4000, 1000, 104, 0}},
        {"a run of 12,800,000", {12800000, 0, 1, 256, 1000, rs(50000)}, {12800000, 0, 256, 1255}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, as the comparisons carry no text of their own.
        SCOPED_TRACE(c.what);
        const RangeFigures f = rangeFigures(c.entry);
        EXPECT_EQ(f.totalValue, c.figures.totalValue);
        EXPECT_EQ(f.amountLeft, c.figures.amountLeft);
        EXPECT_EQ(f.certUpto, c.figures.certUpto);
        EXPECT_EQ(f.receiptUpto, c.figures.receiptUpto);
    }
}

// "certificate book receipt value" of each row.
std::vector<std::string> rowsText(const std::vector<CertificateRow>& rows)
{
    // An empty book number still leaves its two blanks, hence "998  0 500".
    std::vector<std::string> out;
    for (const CertificateRow& r : rows)
        out.push_back(r.certificateNo + " " + r.bookNo + " " + std::to_string(r.receiptNo) + " " + r.value.toString());
    return out;
}

TEST(RunRows, CertificatesNumberedUpWithTheirReceipts)
{
    struct Case {
        const char* what;
        CertificateRun run;
        bool byCheque;
        std::vector<std::string> rows;
    };
    // In cash the receipt goes up with each certificate until the last one of the run and then
    // stays there: 55 to 56 over four certificates gives 55, 56, 56, 56. By cheque they all carry
    // the first. Certificate numbers are not padded, so 999 is followed by 1000.
    const std::vector<Case> cases{
        {"cash: a receipt each", {4, rs(1000), "7", 55, 58, "A", 101}, false,
         {"A101 7 55 1000", "A102 7 56 1000", "A103 7 57 1000", "A104 7 58 1000"}},
        {"cheque: one receipt", {4, rs(1000), "7", 55, 58, "A", 101}, true,
         {"A101 7 55 1000", "A102 7 55 1000", "A103 7 55 1000", "A104 7 55 1000"}},
        {"fewer receipts than certificates: the last one shared", {4, rs(1000), "7", 55, 56, "A", 101}, false,
         {"A101 7 55 1000", "A102 7 56 1000", "A103 7 56 1000", "A104 7 56 1000"}},
        {"no prefix, numbers past a power of ten", {3, rs(500), "", 0, 0, "", 998}, false,
         {"998  0 500", "999  0 500", "1000  0 500"}},
        {"no certificates", {0, rs(1000), "7", 55, 58, "A", 101}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rowsText(runRows(c.run, c.byCheque)), c.rows);
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp
