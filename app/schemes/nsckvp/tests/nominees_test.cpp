// The check of a purchase's nominee list and the nominee form's save: every
// row is checked, the save replaces the purchase's rows in one transaction.
#include "nk_fixture.h"

#include <nsckvp/nominees.h>

#include <gtest/gtest.h>

namespace kd::schemes::nsckvp {
namespace {

using testing::NkFiles;

class NomineeList : public NkFiles {};

// One line of the table in the test below. With an empty message the case must pass, and row and
// plain are then not compared.
struct CheckCase {
    const char* what;
    std::vector<NomineeEntry> rows;
    const char* purchaseDate;  // dd/mm/yyyy, "" for none
    const char* message;       // "" = passes
    // Counted from 0; -1 when the fault lies with the list as a whole, as with four active
    // nominees.
    int row;                   // the row at fault
    // True for one case in the table: an empty list where there were no nominees to begin with.
    bool plain;
    bool hadNominees = false;  // the purchase had nominees when they were shown
};

// Both dates are set here, so the start date nominee() fills in is overwritten. An empty string
// gives a default Date, which stands for no date.
NomineeEntry nomineeRow(const std::string& name, const char* from = "15/06/2020", const char* upto = "")
{
    NomineeEntry n = NkFiles::nominee(name);
    n.from = *from ? NkFiles::dmy(from) : dao::Date();
    n.upto = *upto ? NkFiles::dmy(upto) : dao::Date();
    return n;
}

NomineeEntry withAddress(NomineeEntry n, const std::string& add1)
{
    n.add1 = add1;
    return n;
}

TEST_F(NomineeList, EveryRowIsCheckedInOrder)
{
    const char* const noDate = "Please Enter the Date Of Nomination";
    const char* const early = "Date of Nomination can't be less than A/c Date.";
    // The date cases mark the limit from both sides: for a purchase of 15/06/2020 a nomination of
    // 14/06 passes and one of 13/06 is refused. The limit of three counts active rows, so four
    // rows with one closed pass while four open ones do not. An empty list is refused or accepted
    // by hadNominees alone.
    const std::vector<CheckCase> cases = {
        {"empty list, none to begin with", {}, "15/06/2020", "No Nominee available to update", -1, true},
        {"every nominee removed", {}, "15/06/2020", "", -1, false, true},
        {"a row kept of those there were", {nomineeRow("Asha")}, "15/06/2020", "", -1, false, true},
        {"two good rows", {nomineeRow("Asha"), nomineeRow("Ravi")}, "15/06/2020", "", -1, false},
        {"second row without a name", {nomineeRow("Asha"), nomineeRow("   ")}, "15/06/2020",
         "Please Enter the Name Of Nominee", 1, false},
        {"no nomination date", {nomineeRow("Asha"), nomineeRow("Ravi", "")}, "15/06/2020", noDate, 1, false},
        {"one day before the purchase", {nomineeRow("Asha", "14/06/2020")}, "15/06/2020", "", -1, false},
        {"two days before the purchase", {nomineeRow("Asha"), nomineeRow("Ravi", "13/06/2020")}, "15/06/2020", early,
         1, false},
        {"after the purchase", {nomineeRow("Asha", "20/07/2021")}, "15/06/2020", "", -1, false},
        {"no purchase date to compare", {nomineeRow("Asha", "01/01/2001")}, "", "", -1, false},
        {"first row without an address", {withAddress(nomineeRow("Asha"), "  "), nomineeRow("Ravi")}, "15/06/2020",
         "Please Enter the Address", 0, false},
        {"three active and a closed one",
         {nomineeRow("A"), nomineeRow("B", "15/06/2020", "01/01/2021"), nomineeRow("C"), nomineeRow("D")},
         "15/06/2020", "", -1, false},
        {"four active", {nomineeRow("A"), nomineeRow("B"), nomineeRow("C"), nomineeRow("D")}, "15/06/2020",
         "Nominee Cannot be more than three", -1, false},
    };
    for (const CheckCase& c : cases) {
        const std::optional<NomineeRefusal> r =
            checkNominees(c.rows, *c.purchaseDate ? dmy(c.purchaseDate) : dao::Date(), c.hadNominees);
        if (!*c.message) {
            EXPECT_FALSE(r.has_value()) << c.what << ": " << (r ? r->text : "");
            continue;
        }
        // Fatal, because the lines below read through r; a missing refusal would otherwise be
        // dereferenced.
        ASSERT_TRUE(r.has_value()) << c.what;
        EXPECT_EQ(r->text, c.message) << c.what;
        EXPECT_EQ(r->row, c.row) << c.what;
        EXPECT_EQ(r->plain, c.plain) << c.what;
    }
}

TEST_F(NomineeList, AnEndDateClosesANomination)
{
    EXPECT_TRUE(isActiveNominee(nomineeRow("Open")));
    EXPECT_FALSE(isActiveNominee(nomineeRow("Closed", "15/06/2020", "31/03/2022")));
    // Three rows, of which B has an end date, so two are counted.
    EXPECT_EQ(activeNominees({nomineeRow("A"), nomineeRow("B", "15/06/2020", "31/03/2022"), nomineeRow("C")}), 2);
}

TEST_F(NomineeList, TheSaveReplacesThePurchasesRowsUnderItsOwnSubscriber)
{
    // Another purchase's nominees stay and do not push the serials on.
    PurchaseEntry other = kvp();
    // A subscriber other than the 11 of nsc(), so that a nominee row filed under the wrong
    // subscriber would show in the checks below.
    other.indvSno = 12;
    other.nominees = std::vector<NomineeEntry>{nominee("Kept1"), nominee("Kept2")};
    const std::int32_t otherId = saved(other);
    PurchaseEntry e = nsc();
    // This row must be gone after the save; it would otherwise make a fourth row and push the new
    // serials on from 1.
    e.nominees = std::vector<NomineeEntry>{nominee("Old")};
    const std::int32_t id = saved(e);

    // The name is longer than the 30 characters stored, and the guardian's name has blanks on both
    // sides, so one row covers both cutting and trimming.
    NomineeEntry closed = nomineeRow("Closed one with a name far longer than thirty", "15/06/2020", "31/03/2021");
    closed.guardianName = "  Guardian  ";
    closed.guardianRelation = 3;
    const NomineeSaveResult r = saveNominees(kd::gdbPos, id, {nomineeRow("Asha"), closed, nomineeRow("Ravi")});
    ASSERT_TRUE(r.saved) << r.refusal;
    // The closed nominee is written and counted too; an end date matters to the limit of three,
    // not to what is stored.
    EXPECT_EQ(r.written, 3);

    const std::vector<NkNominee> rows = NkNominee::ofPurchase(kd::gdbPos, id);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Serials count from 1 within the purchase, in the order the list was passed.
        EXPECT_EQ(rows[i].sno, i + 1);
        EXPECT_EQ(rows[i].indvSno, 11);
        EXPECT_EQ(rows[i].agntSno, 3);
        EXPECT_EQ(rows[i].type, CertName::NSC);
        EXPECT_EQ(rows[i].date, dmy("15/06/2020"));
        // Date and amount are the purchase's own; the rows passed in set no amount.
        EXPECT_EQ(rows[i].amount, rs("10000"));
    }
    EXPECT_EQ(rows[0].name, "Asha");
    EXPECT_EQ(rows[1].name, "Closed one with a name far lon");
    EXPECT_EQ(rows[1].guardianName, "Guardian");
    EXPECT_EQ(rows[1].guardianRelation, 3);
    EXPECT_EQ(rows[1].upto, dmy("31/03/2021"));
    EXPECT_EQ(rows[2].name, "Ravi");
    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    // The purchase row carries the number of its nominees, which must be rewritten together with
    // the nominee rows.
    EXPECT_EQ(p.nomination, 3);
    EXPECT_EQ(rowsOfPurchase("NscKvpNomination", otherId), 2);

    // Fewer rows later: the count follows.
    ASSERT_TRUE(saveNominees(kd::gdbPos, id, {nomineeRow("Mina")}).saved);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    EXPECT_EQ(p.nomination, 1);
    ASSERT_EQ(NkNominee::ofPurchase(kd::gdbPos, id).size(), 1u);
    EXPECT_EQ(NkNominee::ofPurchase(kd::gdbPos, id).front().sno, 1);
}

TEST_F(NomineeList, AnEmptyListRemovesEveryNomineeOfThePurchaseOnly)
{
    PurchaseEntry other = kvp();
    other.indvSno = 12;
    other.nominees = std::vector<NomineeEntry>{nominee("Kept")};
    const std::int32_t otherId = saved(other);
    PurchaseEntry e = nsc();
    e.nominees = std::vector<NomineeEntry>{nominee("Asha"), nominee("Ravi")};
    const std::int32_t id = saved(e);
    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    ASSERT_EQ(p.nomination, 2);

    // The save takes an empty list as an order to remove all nominees. Whether an empty list makes
    // sense for the form is for checkNominees to decide, and this call does not test that.
    const NomineeSaveResult r = saveNominees(kd::gdbPos, id, {});
    ASSERT_TRUE(r.saved) << r.refusal;
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(rowsOfPurchase("NscKvpNomination", id), 0);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    EXPECT_EQ(p.nomination, 0);
    EXPECT_EQ(rowsOfPurchase("NscKvpNomination", otherId), 1);
}

TEST_F(NomineeList, AddressLinesAreStoredWithThirtyCharacters)
{
    const std::int32_t id = saved(nsc());
    NomineeEntry n = nomineeRow("Asha");
    n.add1 = "Flat 12, Shanti Apartments Block C";    // 34
    n.add2 = "Near the Old Municipal Water Tank";     // 33
    n.add3 = "Mahatma Gandhi Road, Second Cross";     // 33
    n.add4 = "Shimla, Himachal Pradesh 171001";       // 31
    // Trimming comes before cutting. Cut first, the two leading blanks would use up two of the 30
    // places and the stored text would end at "Bazaar", without the "R" expected below.
    n.guardianAdd1 = "  Guardian House, Upper Bazaar Road  ";
    ASSERT_TRUE(saveNominees(kd::gdbPos, id, {n}).saved);
    const std::vector<NkNominee> rows = NkNominee::ofPurchase(kd::gdbPos, id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].add1, "Flat 12, Shanti Apartments Blo");
    EXPECT_EQ(rows[0].add2, "Near the Old Municipal Water T");
    EXPECT_EQ(rows[0].add3, "Mahatma Gandhi Road, Second Cr");
    EXPECT_EQ(rows[0].add4, "Shimla, Himachal Pradesh 17100");
    EXPECT_EQ(rows[0].guardianAdd1, "Guardian House, Upper Bazaar R");
}

TEST_F(NomineeList, APurchaseDeletedMeanwhileIsRefusedWithNothingWritten)
{
    PurchaseEntry e = nsc();
    e.nominees = std::vector<NomineeEntry>{nominee("Asha")};
    const std::int32_t id = saved(e);
    // Keeps a purchase in the tables after the delete, so the before and after snapshots do not
    // merely compare empty tables.
    saved(kvp());  // another purchase, with no nominees
    ASSERT_TRUE(deletePurchase(kd::gdbPos, id));
    // Taken after the delete, so any row the refused save wrote would show as a difference.
    const std::vector<std::string> before = allRows();
    const NomineeSaveResult r = saveNominees(kd::gdbPos, id, {nomineeRow("Ravi")});
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.refusal, "This purchase is no longer stored: another workstation deleted it.");
    EXPECT_EQ(allRows(), before);
}

TEST_F(NomineeList, ASaveThatFailsPartWayLeavesTheTableAsItWas)
{
    PurchaseEntry e = nsc();
    e.nominees = std::vector<NomineeEntry>{nominee("Asha"), nominee("Ravi")};
    const std::int32_t id = saved(e);
    // Two nominees of one name cannot both be stored: the second row fails
    // after the old rows are gone and the first new one is written.
    kd::gdbPos.execute("CREATE UNIQUE INDEX OneName ON NscKvpNomination (NK_A1Name)", dao::opt::FailOnError);
    const std::vector<std::string> before = allRows();
    EXPECT_THROW(saveNominees(kd::gdbPos, id, {nomineeRow("Mina"), nomineeRow("Mina")}), dao::Error);
    EXPECT_EQ(allRows(), before);
    // The rollback must also end the transaction, or the next save on this shared handle would
    // start inside it.
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
}

}  // namespace
}  // namespace kd::schemes::nsckvp
