// Extending a PPF account: the block list read and written, the store's
// dates when a block is added, removed or its option changed, and each
// refusal with nothing written.
#include "ppf_fixture.h"

#include <ppf/extension.h>

#include <testsupport/table_rows.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using kd::test::scalarOf;
using testing::PPFFiles;

// Plants account rows by plain SQL, builds the request a caller would make and reads the result
// back as one line of text, so a case can be a row of literals. The helpers keep no state of their
// own: what they write and read is in the tables behind kd::gdbPos, so accounts within one test
// need different ids.
class PPFExtension : public PPFFiles {
protected:
    // Opening and passing are fixed at 05/05/2004, which puts the first maturity at 31/03/2020 and
    // each later one five years on. The other fields are stored as given, with no check against
    // each other, so a test can also plant a row whose count and list disagree. An empty `lstExt`
    // is stored as Null.
    static void extendedAccount(std::int32_t id, const std::string& mat, int extensions, const std::string& extType,
                                const std::string& lstExt, int status = 1)
    {
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Open_Date, Pass_Date, Mat_Date, Noof_Extn, Ext_Type, "
                           "Lst_ExtDate, Acnt_Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, dmy("05/05/2004"), dmy("05/05/2004"), dmy(mat), extensions, extType,
                            lstExt.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(lstExt)), status});
    }
    // Gives the list, the count, the start of the latest extension and the maturity, parted by
    // spaces, with "-" for a zero date. An account with an empty list therefore begins with a
    // blank, as in " 0 - 31/03/2020".
    static std::string fields(std::int32_t id)
    {
        PPFAccount a;
        if (!PPFAccount::find(kd::gdbPos, id, a)) return "missing";
        auto d = [](dao::Date x) { return x.isZero() ? std::string("-") : x.dateOnly().toDmy(); };
        return a.extType + " " + std::to_string(a.noofExtn) + " " + d(a.lstExtDate) + " " + d(a.matDate);
    }
    // In `blocks` the first element is block 1 and true means with deposit. An empty date text
    // becomes no date at all, which removals may leave out but additions may not.
    static ExtensionRequest request(std::vector<bool> blocks, const std::string& date)
    {
        return {std::move(blocks), date.empty() ? std::nullopt : std::optional<dao::Date>(dmy(date))};
    }
};

TEST(PPFExtensionText, BlocksReadByTheLetterBeforeEachSlash)
{
    EXPECT_EQ(ExtensionBlocks(""), std::vector<bool>{});
    EXPECT_EQ(ExtensionBlocks("1D/2W/"), (std::vector<bool>{true, false}));
    // Block 10 has a two-digit number, so entries differ in length and the letter cannot be looked
    // for at a fixed offset.
    EXPECT_EQ(ExtensionBlocks("1W/2D/3D/4W/5W/6W/7W/8W/9W/10D/"),
              (std::vector<bool>{false, true, true, false, false, false, false, false, false, true}));
    EXPECT_EQ(ExtensionText({true, false}), "1D/2W/");
    EXPECT_EQ(ExtensionText({false, false, false, false, false, false, false, false, false, true, false, true}),
              "1W/2W/3W/4W/5W/6W/7W/8W/9W/10D/11W/12D/");
}

TEST_F(PPFExtension, StoreMovesTheDatesByFiveYears)
{
    struct Case {
        const char* mat;
        int extensions;
        const char* extType;
        const char* lstExt;
        std::vector<bool> blocks;
        const char* date;
        const char* after;
    };
    // The date asked is not the date stored: 15/04/2020 on a maturity of 31/03/2020 gives a block
    // from 01/04/2020, the day after that maturity, to 31/03/2025. A removal moves both dates back
    // five years; when no block is left, the start is cleared instead.
    const std::vector<Case> cases{
        // The first extension, without and with deposit.
        {"31/03/2020", 0, "", "", {false}, "15/04/2020", "1W/ 1 01/04/2020 31/03/2025"},
        {"31/03/2020", 0, "", "", {true}, "31/12/2021", "1D/ 1 01/04/2020 31/03/2025"},
        // The third, after two with deposit.
        {"31/03/2030", 2, "1D/2D/", "01/04/2025", {true, true, true}, "01/04/2030", "1D/2D/3D/ 3 01/04/2030 31/03/2035"},
        // The last removed: the block before it is the latest again.
        {"31/03/2030", 2, "1D/2D/", "01/04/2025", {true}, "", "1D/ 1 01/04/2020 31/03/2025"},
        // The only one removed.
        {"31/03/2025", 1, "1W/", "01/04/2020", {}, "", " 0 - 31/03/2020"},
        // Only the last block's option changed.
        {"31/03/2025", 1, "1W/", "01/04/2020", {true}, "01/04/2020", "1D/ 1 01/04/2020 31/03/2025"},
        // A leap day kept where the year has one.
        {"29/02/2016", 0, "", "", {false}, "01/03/2016", "1W/ 1 01/03/2016 28/02/2021"},
        // Nothing recorded, nothing asked: nothing changes.
        {"31/03/2020", 0, "", "", {}, "", " 0 - 31/03/2020"},
    };
    std::int32_t id = 100;
    for (const Case& c : cases) {
        ++id;
        extendedAccount(id, c.mat, c.extensions, c.extType, c.lstExt);
        const ExtensionRequest req = request(c.blocks, c.date);
        // ASSERT leaves the test at once, so a refused request is never stored. The store call
        // takes the blocks without the date, which matters to the refusal check alone.
        ASSERT_EQ(PPFExtensionRefusal(kd::gdbPos, id, req), "") << c.after;
        StorePPFExtension(kd::gdbPos, id, req.blocks);
        EXPECT_EQ(fields(id), c.after);
    }
}

TEST_F(PPFExtension, RefusalsWriteNothing)
{
    // Accounts 3, 4 and 5 differ from account 1 only in status, so their refusals can come from
    // nothing else. Account 2 runs its first block from 01/04/2020 and its second from 01/04/2025
    // to 31/03/2030. Id 9 is left out on purpose.
    extendedAccount(1, "31/03/2020", 0, "", "");
    extendedAccount(2, "31/03/2030", 2, "1D/2W/", "01/04/2025");
    extendedAccount(3, "31/03/2020", 0, "", "", 3);
    extendedAccount(4, "31/03/2020", 0, "", "", 0);
    extendedAccount(5, "31/03/2020", 0, "", "", 4);
    // A deposit in block 2 (dishonoured ones do not count), one in block 1.
    addTran(2, "01/04/2025", 1, "500", true);
    addTran(2, "10/06/2026", 1, "500");
    addTran(2, "10/06/2021", 1, "500");
    struct Case {
        std::int32_t id;
        std::vector<bool> blocks;
        const char* date;
        const char* why;
    };
    // The texts are compared exactly, and a missing date reads differently when a block is added
    // than when the count stays the same. For a maturity of 31/03/2020 the deposit option passes
    // on 31/12/2021, as stored in the test above, and is refused on 01/01/2022. Changing block 2
    // on 01/01/2027 meets this limit before the one on recorded transactions.
    const std::vector<Case> cases{
        {1, {false}, "", "Invalid Extension date."},
        {2, {true, false}, "", "Invalid extension date"},
        {1, {false}, "30/03/2020", "An extension cannot begin before the maturity it extends (31/03/2020)"},
        {1, {true}, "01/01/2022", "Option Form H(With deposit) not possible later then one year of the maturity date"},
        {2, {true, true}, "01/01/2027", "Option Form H(With deposit) not possible later then one year of the maturity date"},
        {2, {true, false, true}, "01/04/2030", "An extension with deposit cannot follow one without deposit"},
        {2, {true}, "", "The last extension cannot be removed: transactions are recorded since it began"},
        {2, {true, true}, "01/04/2025", "Extension 2 holds transactions: its deposit option cannot change"},
        {2, {false, false}, "01/04/2025", "Extension 1 holds transactions: its deposit option cannot change"},
        {2, {true, false, false, false}, "01/04/2030", "Extensions are added or removed one at a time"},
        {3, {false}, "01/04/2020", "Account status is Matured"},
        {4, {false}, "01/04/2020", "Account status is Not Passed"},
        {5, {false}, "01/04/2020", "Account status is Prematured"},
        {9, {false}, "01/04/2020", "PPF Account Does not exist"},
    };
    const std::vector<std::string> before = rowsOf("PPF_Main", "PPF_Idno");
    for (const Case& c : cases)
        EXPECT_EQ(PPFExtensionRefusal(kd::gdbPos, c.id, request(c.blocks, c.date)), c.why) << c.id << " " << c.date;
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), before);
    // The same account may still add its third block and keep the options it has.
    EXPECT_EQ(PPFExtensionRefusal(kd::gdbPos, 2, request({true, false, false}, "01/04/2030")), "");
    // Both blocks hold transactions, yet the request passes because no option differs from the
    // stored one.
    EXPECT_EQ(PPFExtensionRefusal(kd::gdbPos, 2, request({true, false}, "01/04/2025")), "");
}

TEST_F(PPFExtension, TwelveBlocksAtMost)
{
    // The row agrees with itself: twelve blocks from 31/03/2020 end on 31/03/2080 and the last
    // begins on 01/04/2075. Asking for thirteen is also just one more, so only the limit of twelve
    // can refuse it.
    extendedAccount(1, "31/03/2080", 12, "1W/2W/3W/4W/5W/6W/7W/8W/9W/10W/11W/12W/", "01/04/2075");
    EXPECT_EQ(PPFExtensionRefusal(kd::gdbPos, 1, request(std::vector<bool>(13, false), "01/04/2080")),
              "No more than 12 extensions can be recorded");
}

TEST_F(PPFExtension, ExtensionFieldsThatDisagreeAreRefused)
{
    // Thirteen entries, of which the window shows twelve: twelve asked back would drop one.
    extendedAccount(1, "31/03/2085", 13, "1W/2W/3W/4W/5W/6W/7W/8W/9W/10W/11W/12W/13W/", "01/04/2080");
    // Two entries counted as one.
    extendedAccount(2, "31/03/2025", 1, "1W/2W/", "01/04/2020");
    const std::vector<std::string> before = rowsOf("PPF_Main", "PPF_Idno");
    EXPECT_EQ(PPFExtensionRefusal(kd::gdbPos, 1, request(std::vector<bool>(12, false), "")),
              "The account's extension records disagree; correct them first");
    // Against the count of one this request changes nothing; against the two entries of the list
    // it would remove one. The check refuses rather than choose between them.
    EXPECT_EQ(PPFExtensionRefusal(kd::gdbPos, 2, request({false}, "")),
              "The account's extension records disagree; correct them first");
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), before);
}

}  // namespace
}  // namespace kd::schemes::ppf
