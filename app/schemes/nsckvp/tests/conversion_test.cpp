// Converting a purchase's holding type: single to joint with its holders,
// a stored holder row rewritten rather than doubled, back to single taking
// the row away, a minor's guardian and age, the refusals that write
// nothing, a failure part way that leaves every table as it was, and an
// encashed purchase never converted.
#include "nk_fixture.h"

#include <nsckvp/conversion.h>

#include <stdexcept>

namespace kd::schemes::nsckvp {
namespace {

using testing::NkFiles;

// Stored rows are put in with plain SQL and the results read back through NkPurchase, NkHolders
// and NkConversion. Agent 3, subscriber 11 and branch 4 are the same in each purchase, and the
// expected texts below repeat them.
class Conversion : public NkFiles {
protected:
    // A purchase as another session stored it: an NSC of 10,000 at branch 4,
    // bought 15/06/2020, maturing 15/06/2025 at 14,490.
    static void addPurchase(std::int32_t id, std::int16_t accountType, const dao::Variant& prematurity = 0)
    {
        // The conversion mark starts at 0, so a mark of 5 found afterwards was set by the
        // conversion.
        kd::gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_Amount, NK_Date, "
                           "NK_MaturityDate, NK_MaturityAmount, Brnc_Sno, NK_Status, NK_AccountType, NK_Prematurity, "
                           "NK_Convert) VALUES (?, 3, 11, 2, 10000, ?, ?, 14490, 4, 1, ?, ?, 0)",
                           dao::opt::FailOnError,
                           {id, dmy("15/06/2020"), dmy("15/06/2025"), accountType, prematurity});
    }
    // The relation, the address lines and the pin differ from what holder() supplies, so a test
    // can tell a kept column from a rewritten one.
    static void addHolderRow(std::int32_t id, const std::string& name, const std::string& second)
    {
        kd::gdbPos.execute("INSERT INTO NscKvpAccount (Agnt_Sno, Indv_Sno, Trans_Sno, NK_A1Name, NK_Relation, NK_A1Add1, "
                           "NK_A1Pin, BH_Name_1, BH_Add1_1) VALUES (3, 11, ?, ?, 4, 'Old Road', '110001', ?, 'Old Lane')",
                           dao::opt::FailOnError, {id, name, second});
    }
    // What the dialog would hand over. With no second name the second person's relation is -1 and
    // the address line blank; the pin is never set here, which lets a test see that a stored one
    // survives.
    static HolderEntry holder(const std::string& name, const std::string& second = {})
    {
        HolderEntry h;
        h.name = name;
        h.relation = 3;
        h.add1 = "12 Lake Road";
        h.add2 = "Sector 4";
        h.name1 = second;
        h.relation1 = second.empty() ? -1 : 5;
        h.add1_1 = second.empty() ? "" : "14 Lake Road";
        return h;
    }
    // The default date lies between the issue and maturity days of addPurchase. The holder and the
    // birth date are left unset, so a test that needs them adds them itself.
    static ConversionEntry entry(std::int32_t id, std::int16_t type, const char* date = "01/07/2021")
    {
        ConversionEntry e;
        e.transSno = id;
        e.newType = type;
        e.date = dmy(date);
        return e;
    }
    // The purchase's holding type and conversion mark, "type/mark".
    static std::string typeOf(std::int32_t id)
    {
        // "gone" cannot be mistaken for a pair of codes, so a missing purchase fails the
        // comparison with a readable text.
        NkPurchase p;
        if (!NkPurchase::find(kd::gdbPos, id, p)) return "gone";
        return std::to_string(p.accountType) + "/" + std::to_string(p.convert);
    }
    // Each conversion record, "agent branch subscriber name oldType>newType amount issue converted".
    static std::vector<std::string> conversions(std::int32_t id)
    {
        // The texts keep the order in which ofPurchase gives the records; the tests expect the
        // earlier conversion first.
        std::vector<std::string> out;
        for (const NkConversion& c : NkConversion::ofPurchase(kd::gdbPos, id))
            out.push_back(std::to_string(c.agntSno) + " " + std::to_string(c.brncSno) + " " + std::to_string(c.indvSno) +
                          " " + std::to_string(c.type) + " " + std::to_string(c.accountType) + ">" +
                          std::to_string(c.typeNew) + " " + c.amount.toString() + " " + c.nkDate.toDmy() + " " +
                          c.transDate.toDmy());
        return out;
    }
};

TEST_F(Conversion, SingleToJointWritesTheTypeTheHoldersAndTheRecordOfWhatItWas)
{
    // A number past 16 bits.
    addPurchase(40000, CertType::Single);
    ConversionEntry e = entry(40000, CertType::JointA);
    e.holder = holder("Meena Rao", "Kiran Rao");
    // The check is asked on its own before the write, as convertPurchase makes it again inside its
    // transaction.
    ASSERT_FALSE(conversionRefusal(kd::gdbPos, e).has_value());
    EXPECT_EQ(convertPurchase(kd::gdbPos, e), ConversionOutcome::Done);

    // 3 is the joint type just asked for and 5 the conversion mark, which stays 5 whatever type is
    // chosen in the tests below.
    EXPECT_EQ(typeOf(40000), "3/5");
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(kd::gdbPos, 40000, h));
    EXPECT_EQ(h.a1Name, "Meena Rao");
    EXPECT_EQ(h.relation, 3);
    EXPECT_EQ(h.a1Add1, "12 Lake Road");
    EXPECT_EQ(h.a1Add2, "Sector 4");
    EXPECT_EQ(h.name1, "Kiran Rao");
    EXPECT_EQ(h.relation1, 5);
    EXPECT_EQ(h.add1_1, "14 Lake Road");
    // The entry carries neither subscriber nor agent, so these two can only have come from the
    // purchase.
    EXPECT_EQ(h.indvSno, 11);
    EXPECT_EQ(h.agntSno, 3);
    // Read in order: agent 3, branch 4, subscriber 11, certificate name 2, holding type 2 turned
    // into 3, then the amount, the issue date and the date of conversion.
    EXPECT_EQ(conversions(40000), std::vector<std::string>{"3 4 11 2 2>3 10000 15/06/2020 01/07/2021"});
    // Nothing of the purchase's amount or dates moves.
    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 40000, p));
    EXPECT_EQ(p.amount, rs("10000"));
    EXPECT_EQ(p.maturityAmount, rs("14490"));
    EXPECT_EQ(p.maturityDate, dmy("15/06/2025"));

    // Converted again: a second record, each keeping the codes it had then.
    ConversionEntry back = entry(40000, CertType::JointB, "02/07/2021");
    // The holder row now exists from the first conversion, yet a joint type still needs a holder
    // in the entry.
    back.holder = holder("Meena Rao", "Kiran Rao");
    convertPurchase(kd::gdbPos, back);
    EXPECT_EQ(conversions(40000), (std::vector<std::string>{"3 4 11 2 2>3 10000 15/06/2020 01/07/2021",
                                                            "3 4 11 2 3>4 10000 15/06/2020 02/07/2021"}));
}

TEST_F(Conversion, AStoredHolderRowIsRewrittenNotDoubled)
{
    // Joint to joint: the purchase has its holder row before the conversion, so a plain insert
    // would leave two rows for number 7.
    addPurchase(7, CertType::JointA);
    addHolderRow(7, "Old Holder", "Old Second");
    ConversionEntry e = entry(7, CertType::JointB);
    e.holder = holder("New Holder", "New Second");
    convertPurchase(kd::gdbPos, e);
    EXPECT_EQ(rowsOfPurchase("NscKvpAccount", 7), 1);
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(kd::gdbPos, 7, h));
    EXPECT_EQ(h.a1Name, "New Holder");
    EXPECT_EQ(h.name1, "New Second");
    // A column the dialog does not hold keeps what was stored.
    EXPECT_EQ(h.a1Pin, "110001");
    EXPECT_EQ(typeOf(7), "4/5");
}

// The holder dialog proposes the subscriber's address for both persons; a
// second person left unnamed is no person, its proposed lines not written.
TEST_F(Conversion, AnUnnamedSecondPersonWritesNoAddressLines)
{
    // Purchase 7 has no holder row and purchase 8 has one, so the same entry is tried both as a
    // new row and as a rewrite.
    addPurchase(7, CertType::Single);
    addPurchase(8, CertType::JointA);
    addHolderRow(8, "Old Holder", "Old Second");
    for (const std::int32_t id : {7, 8}) {
        ConversionEntry e = entry(id, CertType::JointB);
        e.holder = holder("Meena Rao");
        // A name of blanks counts as no name. The address lines are filled in all the same, to
        // show that it is the name that decides whether they are written.
        e.holder->name1 = "  ";
        e.holder->add1_1 = "12 Lake Road", e.holder->add2_1 = "Sector 4";
        convertPurchase(kd::gdbPos, e);
    }
    NkHolders fresh, stored;
    ASSERT_TRUE(NkHolders::find(kd::gdbPos, 7, fresh));
    EXPECT_EQ(fresh.a1Name, "Meena Rao");
    EXPECT_EQ(fresh.a1Add1, "12 Lake Road");
    EXPECT_EQ(fresh.name1, "");
    EXPECT_EQ(fresh.add1_1, "");
    EXPECT_EQ(fresh.add2_1, "");
    // A second person on file stays as it was.
    ASSERT_TRUE(NkHolders::find(kd::gdbPos, 8, stored));
    // The first person is replaced even though the second is kept: the two halves of the row are
    // decided separately.
    EXPECT_EQ(stored.a1Name, "Meena Rao");
    EXPECT_EQ(stored.name1, "Old Second");
    EXPECT_EQ(stored.add1_1, "Old Lane");
    EXPECT_EQ(stored.add2_1, "");
}

TEST_F(Conversion, JointBackToSingleTakesTheHolderRowAway)
{
    addPurchase(7, CertType::JointA);
    // Purchase 8 is not converted. Its row shows that the removal is limited to the purchase's own
    // number.
    addPurchase(8, CertType::JointA);
    addHolderRow(7, "Old Holder", "");
    addHolderRow(8, "Other Holder", "");
    // The entry has no holder, which a single holding does not need.
    EXPECT_EQ(convertPurchase(kd::gdbPos, entry(7, CertType::Single)), ConversionOutcome::Done);
    EXPECT_EQ(typeOf(7), "2/5");
    EXPECT_EQ(rowsOfPurchase("NscKvpAccount", 7), 0);
    EXPECT_EQ(rowsOfPurchase("NscKvpAccount", 8), 1) << "another purchase's holder stays";
    // The record is still written when the holder row goes, with the old type 3 and the new type
    // 2.
    EXPECT_EQ(conversions(7), std::vector<std::string>{"3 4 11 2 3>2 10000 15/06/2020 01/07/2021"});
}

// The purchase has a stored holder row from the start, yet the first check still asks for a
// guardian: what is on file does not stand in for an answer in the entry.
TEST_F(Conversion, AMinorNeedsAGuardianWhoTakesTheFirstPersonOnly)
{
    addPurchase(7, CertType::JointA);
    addHolderRow(7, "Old Holder", "Old Second");
    ConversionEntry e = entry(7, CertType::Minor);
    // Born 01/06/2012, the subscriber is 8 on the issue date of 15/06/2020. The age passes, and
    // the missing guardian is the reason left.
    e.subscriberDob = dmy("01/06/2012");
    const std::optional<ConversionRefusal> why = conversionRefusal(kd::gdbPos, e);
    ASSERT_TRUE(why.has_value());
    EXPECT_EQ(why->text, "Minor holder needs guardian information");

    // The second name is filled in on purpose. A minor's entry must not carry it into the row,
    // where "Old Second" has to remain.
    e.holder = holder("Asha Rao", "typed in the hidden panel");
    ASSERT_FALSE(conversionRefusal(kd::gdbPos, e).has_value());
    convertPurchase(kd::gdbPos, e);
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(kd::gdbPos, 7, h));
    EXPECT_EQ(h.a1Name, "Asha Rao");
    EXPECT_EQ(h.name1, "Old Second");
    // The first 5 is the minor type and the second the conversion mark; they are equal by chance.
    EXPECT_EQ(typeOf(7), "5/5");
}

// Each case breaks one rule and is put first to conversionRefusal, for its text and kind, and then
// to convertPurchase, which must refuse it too.
TEST_F(Conversion, EveryRefusalWritesNothing)
{
    addPurchase(7, CertType::Single);
    addPurchase(8, CertType::JointA);
    addHolderRow(8, "Old Holder", "");
    struct Case {
        std::int32_t id;
        std::int16_t type;
        const char* date;  // "" : none typed
        const char* dob;   // "" : none given
        bool withHolder;
        const char* holderName;
        const char* message;
        ConversionRefusal::Kind kind;
    };
    using K = ConversionRefusal::Kind;
    // The purchases run from 15/06/2020 to 15/06/2025, so 14/06/2020 and 16/06/2025 miss the range
    // by one day at either end. The subscriber born 15/06/2002 turns 18 on the issue day itself
    // and is too old. In the last case no birth date is given, so the age does not refuse and the
    // guardian is asked for.
    const Case cases[] = {
        {7, -1, "01/07/2021", "", false, "", "Please Select The Certificate Type", K::Information},
        {99, CertType::JointA, "01/07/2021", "", true, "A", "No Entry Found", K::Critical},
        {7, CertType::Single, "01/07/2021", "", false, "", "Please Select Another Certificate Type", K::Information},
        {7, CertType::JointA, "14/06/2020", "", true, "A", "Please Enter Valid date", K::Information},
        {7, CertType::JointA, "16/06/2025", "", true, "A", "Please Enter Valid date", K::Information},
        {7, CertType::JointA, "", "", true, "A", "Please Enter Valid date", K::Information},
        // A joint holding, even one whose purchase has a stored row, waits for the dialog's answer.
        {7, CertType::JointA, "01/07/2021", "", false, "", "Please enter Joint Holder Information", K::Information},
        {8, CertType::JointB, "01/07/2021", "", false, "", "Please enter Joint Holder Information", K::Information},
        {7, CertType::JointB, "01/07/2021", "", true, "   ", "Please enter Joint Holder Information", K::Information},
        {7, CertType::Minor, "01/07/2021", "15/06/2002", true, "A", kMinorTooOld, K::Plain},
        {7, CertType::Minor, "01/07/2021", "", false, "", "Minor holder needs guardian information", K::Information},
    };
    // Taken once, before the loop. As no case may write, the same rows must be found after each,
    // and a case that does write shows up at its own message.
    const std::vector<std::string> before = allRows();
    for (const Case& c : cases) {
        ConversionEntry e = entry(c.id, c.type, c.date);
        // An empty text in the table means that no date was entered, so the one entry() set is
        // taken off again.
        if (!*c.date) e.date.reset();
        if (*c.dob) e.subscriberDob = dmy(c.dob);
        if (c.withHolder) e.holder = holder(c.holderName);
        const std::optional<ConversionRefusal> why = conversionRefusal(kd::gdbPos, e);
        // Asserted, since the lines below read through `why`.
        ASSERT_TRUE(why.has_value()) << c.message;
        EXPECT_EQ(why->text, c.message);
        EXPECT_EQ(why->kind, c.kind) << c.message;
        // Made again inside the write, a check that fails takes everything back.
        if (c.id == 99)
            EXPECT_EQ(convertPurchase(kd::gdbPos, e), ConversionOutcome::PurchaseGone);
        else
            EXPECT_THROW(convertPurchase(kd::gdbPos, e), std::runtime_error) << c.message;
        EXPECT_EQ(allRows(), before) << c.message;
    }
}

// Both ends of the allowed range belong to it; the days just outside are among the refusals above.
TEST_F(Conversion, TheDateMayBeTheIssueOrTheMaturityDay)
{
    for (const char* date : {"15/06/2020", "15/06/2025"}) {
        addPurchase(7, CertType::Single);
        ConversionEntry e = entry(7, CertType::JointA, date);
        e.holder = holder("Meena Rao");
        EXPECT_FALSE(conversionRefusal(kd::gdbPos, e).has_value()) << date;
        EXPECT_EQ(convertPurchase(kd::gdbPos, e), ConversionOutcome::Done) << date;
        // Clears number 7 so that the second round can add it again. The holder and conversion
        // rows of the first round stay, so the second finds a holder row already stored.
        kd::gdbPos.execute("DELETE FROM NscKvpTransaction");
    }
}

TEST_F(Conversion, AFailurePartWayLeavesEveryTableAsItWas)
{
    addPurchase(7, CertType::JointA);
    addHolderRow(7, "Old Holder", "Old Second");
    // Just these two tables are compared, as the third is dropped below. The purchase and its
    // holder are the rows that would be left half converted if the failure were not taken back.
    const std::vector<std::string> purchases = rowsOf("NscKvpTransaction", "Trans_Sno");
    const std::vector<std::string> holders = rowsOf("NscKvpAccount", "Trans_Sno");
    // The record of the conversion, written last, cannot be added.
    kd::gdbPos.execute("DROP TABLE KVPConvertAB", dao::opt::FailOnError);
    // The entry itself is valid, so what is thrown comes from the missing table and not from a
    // refusal.
    ConversionEntry e = entry(7, CertType::JointB);
    e.holder = holder("New Holder");
    EXPECT_ANY_THROW(convertPurchase(kd::gdbPos, e));
    EXPECT_EQ(rowsOf("NscKvpTransaction", "Trans_Sno"), purchases);
    EXPECT_EQ(rowsOf("NscKvpAccount", "Trans_Sno"), holders);
    // The rollback has to end the transaction as well; one left open would take in whatever is
    // written next.
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
}

TEST_F(Conversion, OnlyAPurchaseEncashedBeforeMaturityIsRefused)
{
    struct Case {
        dao::Variant prematurity;
        const char* blocked;
    };
    // Null and 0 are a purchase still running, 6 one paid at maturity and 3 one paid before it. Of
    // these, 3 alone blocks.
    const Case cases[] = {{dao::Variant(dao::Null), ""}, {0, ""}, {6, ""}, {3, kPrematured}};
    std::int32_t id = 1;
    for (const Case& c : cases) {
        addPurchase(id, CertType::Single, c.prematurity);
        // conversionBlocked needs just the number and conversionRefusal a whole entry, yet both
        // must give the same text. The entry is otherwise valid, so no other reason can hide the
        // one looked for.
        EXPECT_EQ(conversionBlocked(kd::gdbPos, id), c.blocked) << id;
        ConversionEntry e = entry(id, CertType::JointA);
        e.holder = holder("Meena Rao");
        const std::optional<ConversionRefusal> why = conversionRefusal(kd::gdbPos, e);
        EXPECT_EQ(why ? why->text : std::string(), c.blocked) << id;
        ++id;
    }
    // A number with no purchase is blocked too, with a text of its own.
    EXPECT_EQ(conversionBlocked(kd::gdbPos, 99), "No Entry Found");
}

// The age is taken on the day the certificate was issued, not on the day of conversion.
TEST_F(Conversion, AMinorIsUnderEighteenCompletedYearsOnTheIssueDate)
{
    struct Case {
        const char* dob;
        const char* issue;
        bool minor;
    };
    // Taking one year from the other is not enough: 2019 less 2001 is 18, but on 01/01/2019 the
    // birthday of 31/12 has not come round, so the age is 17.
    const Case cases[] = {
        {"16/06/2002", "15/06/2020", true},   // 17, a day short of 18
        {"15/06/2002", "15/06/2020", false},  // 18 on the birthday itself
        {"31/12/2001", "01/01/2019", true},   // 18 calendar years apart, 18 not yet completed
        {"01/01/2002", "31/12/2020", false},  // 18 calendar years apart and completed
        {"01/06/2012", "15/06/2020", true},
    };
    for (const Case& c : cases) EXPECT_EQ(minorAgeKept(dmy(c.dob), dmy(c.issue)), c.minor) << c.dob;
    // An empty birth date cannot prove anyone too old, so it is let through.
    EXPECT_TRUE(minorAgeKept(dao::Date(), dmy("15/06/2020"))) << "no birth date given";
}

}  // namespace
}  // namespace kd::schemes::nsckvp
