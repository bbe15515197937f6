// The checks a purchase passes before it is stored: each refusal's message
// and kind, in the order they run, and that checking writes nothing.
#include "nk_fixture.h"

#include <functional>

namespace kd::schemes::nsckvp {
namespace {

using testing::NkFiles;
using Kind = Refusal::Kind;

// Hands purchase entries to validatePurchase and compares the refusal that comes back, or its
// absence, by text and kind. Most tests go through runCases, which takes a valid sample entry and
// a table of cases; each case alters its own copy of the sample, so one case cannot spoil the
// next. Rows that a case depends on, such as stored purchases and cash limits, are put in before
// runCases is called, because it also demands that the tables look the same afterwards. What the
// rate look-up tells the user is gathered apart from the returned refusal, in messages_, and adds
// up over the cases of one test.
class PurchaseValidation : public NkFiles {};

// One row of a table. The members are filled by position, so a new one belongs at the end with a
// default, or the existing tables no longer line up.
struct Case {
    const char* what;
    std::function<void(PurchaseEntry&)> change;
    const char* text;  // nullptr: the purchase passes
    // Compared for each refused case, so a row that leaves it out still demands Information. It is
    // not looked at when text is null.
    Kind kind = Kind::Information;
};

// Runs the cases in order against copies of base. A case that passes where a refusal is expected
// ends this function at once, so the cases after it and the final comparison of rows are skipped,
// while the calling test goes on.
void runCases(NkFiles& files, PurchaseEntry base, const std::vector<Case>& cases)
{
    // Taken once, before the first case. A write by any case therefore shows at the end, though
    // not which case made it.
    const std::vector<std::string> before = NkFiles::allRows();
    for (const Case& c : cases) {
        PurchaseEntry e = base;
        c.change(e);
        const std::optional<Refusal> r = validatePurchase(e);
        if (!c.text) {
            EXPECT_FALSE(r) << c.what << ": " << (r ? r->text : "");
            continue;
        }
        // ASSERT and not EXPECT: the lines below read through r, which must not happen when it is
        // empty.
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->text, c.text) << c.what;
        EXPECT_EQ(r->kind, c.kind) << c.what;
    }
    EXPECT_EQ(NkFiles::allRows(), before);
    (void)files;
}

// Expected where no limit row exists for the scheme and type. Texts are compared whole, so the
// line break and the blank that starts the second line count.
const char* const kNoLimit50000 =
    "Amount Greater than Rs. 50,000 cannot be Deposited as Cash.\n"
    " If you want to change or Add Limit then Add Cash Limit thru File->Cash Limit.";
// Expected where a limit row exists and the cash amount is above it.
const char* const kOverLimit =
    "Amount Greater than Cash Limit Cannot be Deposited as Cash.\n"
    "Enter the Amount within Cash Limit or Change the limit through File->Cash Limit.";

// Sets the amount and one certificate of it.
std::function<void(PurchaseEntry&)> amount(const char* rupees)
{
    // Keeps the pointer, not a copy of the text. That holds because the callers pass literals,
    // which outlive the returned function.
    return [rupees](PurchaseEntry& e) {
        e.amount = NkFiles::rs(rupees);
        // Replaces the whole grid, so its total equals the amount and the grid check cannot refuse
        // before or instead of the rule a case is after.
        e.certificates = {{"X1", "", "", NkFiles::rs(rupees)}};
    };
}

// The sample passes as it stands, so a case with one change is refused for that change alone.
// Lengths are measured without the blanks round a text: the registration number " ABCDEFGHIJ " is
// 12 characters as typed but 10 when trimmed, and passes.
TEST_F(PurchaseValidation, EachFieldIsCheckedInTurn)
{
    runCases(*this, nsc(),
             {
                 {"the sample", [](PurchaseEntry&) {}, nullptr},
                 {"no type", [](PurchaseEntry& e) { e.certType = -1; }, "Please select the Certificate Type"},
                 {"type 6", [](PurchaseEntry& e) { e.certType = 6; }, "Please select the Certificate Type"},
                 {"type before name",
                  [](PurchaseEntry& e) {
                      // Both fields are wrong here. The message about the type shows that it is
                      // checked first.
                      e.certType = 1;
                      e.certName = 1;
                  },
                  "Please select the Certificate Type"},
                 {"name New", [](PurchaseEntry& e) { e.certName = 1; }, "Please select the Certificate Name"},
                 {"name 5", [](PurchaseEntry& e) { e.certName = 5; }, "Please select the Certificate Name"},
                 {"no subscriber", [](PurchaseEntry& e) { e.indvSno = -1; }, "Please select the Name."},
                 {"no branch", [](PurchaseEntry& e) { e.brncSno = -1; }, "Please select the Branch Name."},
                 {"deposit New", [](PurchaseEntry& e) { e.depositBy = 1; }, "Please select the Deposited by."},
                 {"no deposit", [](PurchaseEntry& e) { e.depositBy = -1; }, "Please select the Deposited by."},
                 {"below 100", amount("99"), "The amount should be greater than 100."},
                 {"100 itself", amount("100"), nullptr},
                 {"150", amount("150"), "Please enter a valid Amount. The amount should be in multiples of 100."},
                 {"1000.40 counts as 1000", amount("1000.40"), nullptr},
                 {"1000.40 against a grid of 1000",
                  [](PurchaseEntry& e) {
                      // The two amount checks differ in how they treat paise. The multiple of 100
                      // is taken from 1000, so 1000.40 gets past it, but the grid is compared with
                      // the full 1000.40 and a total of 1000 falls short.
                      e.amount = rs("1000.40");
                      e.certificates = {{"X1", "", "", rs("1000")}};
                  },
                  "Please check the amount entered in grid"},
                 {"grid short", [](PurchaseEntry& e) { e.certificates.pop_back(); },
                  "Please check the amount entered in grid"},
                 {"no grid", [](PurchaseEntry& e) { e.certificates.clear(); },
                  "Please check the amount entered in grid"},
                 {"joint without holders", [](PurchaseEntry& e) { e.certType = CertType::JointA; },
                  "Please enter Joint Holder Information", Kind::Plain},
                 {"joint B, a blank name",
                  [](PurchaseEntry& e) {
                      e.certType = CertType::JointB;
                      // A name made of blanks counts as no holder at all.
                      e.holders = HolderEntry{"   "};
                  },
                  "Please enter Joint Holder Information", Kind::Plain},
                 {"joint with holders",
                  [](PurchaseEntry& e) {
                      e.certType = CertType::JointA;
                      e.holders = HolderEntry{"Second"};
                  },
                  nullptr},
                 {"minor without guardian", [](PurchaseEntry& e) { e.certType = CertType::Minor; },
                  "Minor holder needs guardian information", Kind::Plain},
                 {"empty registration number", [](PurchaseEntry& e) { e.regNo = "  "; },
                  "Registration No. is Empty!!Continue", Kind::Question},
                 {"empty registration number, Yes",
                  [](PurchaseEntry& e) {
                      e.regNo = "";
                      // The question is a refusal like the others until the entry carries the
                      // answer. With Yes recorded, the same empty number passes.
                      e.emptyRegNoAccepted = true;
                  },
                  nullptr},
                 {"registration number of 11", [](PurchaseEntry& e) { e.regNo = "ABCDEFGHIJK"; },
                  "The Registration No. can have at most 10 characters."},
                 {"registration number of 10, blanks round it", [](PurchaseEntry& e) { e.regNo = " ABCDEFGHIJ "; },
                  nullptr},
                 {"no term", [](PurchaseEntry& e) { e.term = -1; }, "Select Proper Year", Kind::Plain},
                 {"six years after 1.12.2011", [](PurchaseEntry& e) { e.term = 6; }, "Select Proper Year",
                  Kind::Plain},
                 {"ten years before NSC IX",
                  [](PurchaseEntry& e) {
                      e.term = 10;
                      // Ten years is bound to a span of purchase dates. This date lies before it,
                      // so the term is refused although the same term passes in 2012.
                      e.date = dmy("30/11/2011");
                  },
                  "Select Proper Year", Kind::Plain},
                 {"ten years in 2012",
                  [](PurchaseEntry& e) {
                      e.term = 10;
                      e.date = dmy("01/04/2012");
                  },
                  nullptr},
                 {"ten years on the last day NSC IX was sold",
                  [](PurchaseEntry& e) {
                      e.term = 10;
                      // The last day belongs to the span: 19/12/2015 passes, and 20/12/2015 in the
                      // next case is refused.
                      e.date = dmy("19/12/2015");
                  },
                  nullptr},
                 {"ten years after NSC IX was withdrawn",
                  [](PurchaseEntry& e) {
                      e.term = 10;
                      e.date = dmy("20/12/2015");
                  },
                  "Select Proper Year", Kind::Plain},
                 {"six years in 2003",
                  [](PurchaseEntry& e) {
                      e.term = 6;
                      // Six years is refused at the sample's date and allowed here, so a term can
                      // only be judged together with the date.
                      e.date = dmy("01/03/2003");
                  },
                  nullptr},
                 {"NSC before every rate", [](PurchaseEntry& e) { e.date = dmy("01/01/1980"); }, "Select Proper Year",
                  Kind::Plain},
             });
    // The NSC dated 1980 is refused through the returned text alone. Nothing is told on the way,
    // unlike a KVP whose date has no rate.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PurchaseValidation, ACertificateWithoutAValueIsRefusedThoughTheTotalComesRight)
{
    // Copies the rows into the returned function, so each case owns its grid.
    auto grid = [](std::vector<CertificateEntry> certs) {
        return [certs](PurchaseEntry& e) { e.certificates = certs; };
    };
    // Each grid adds up to the sample's 10000, for example 10500 - 500, so the total check has
    // nothing to object to and only the check of single rows can refuse. The message names the
    // certificate in upper case, NA12 for na12; a row without a number gets the general text
    // instead.
    runCases(*this, nsc(),
             {
                 {"a numbered certificate of nothing",
                  grid({{"na11", "B1", "70", rs("10000")}, {"na12", "B1", "70", rs("0")}}),
                  "Enter the Value of Certificate No NA12 in the grid."},
                 {"a negative one making up for another",
                  grid({{"na11", "", "", rs("10500")}, {"na12", "", "", rs("-500")}}),
                  "Enter the Value of Certificate No NA12 in the grid."},
                 {"a row of a book number only", grid({{"", "B1", "", rs("0")}, {"na11", "", "", rs("10000")}}),
                  "Enter the Value of each certificate in the grid."},
                 {"every certificate valued", grid({{"na11", "", "", rs("9000")}, {"na12", "", "", rs("1000")}}),
                  nullptr},
             });
}

// KVP and IVP share one path: the term is not held against the date as it is for NSC, and a
// missing date gets a text of its own. The look-up still speaks once for each of the two cases
// without a date, which is why two messages are expected at the end.
TEST_F(PurchaseValidation, AKvpOrIvpFollowsTheKvpRules)
{
    runCases(*this, kvp(),
             {
                 {"the sample", [](PurchaseEntry&) {}, nullptr},
                 {"any term passes", [](PurchaseEntry& e) { e.term = 10; }, nullptr},
                 {"IVP", [](PurchaseEntry& e) { e.certName = CertName::IVP; }, nullptr},
                 {"no purchase date", [](PurchaseEntry& e) { e.date = dao::Date(); },
                  "Not a valid purchase date for KVP"},
                 {"IVP, no purchase date",
                  [](PurchaseEntry& e) {
                      e.certName = CertName::IVP;
                      e.date = dao::Date();
                  },
                  "Not a valid purchase date for KVP"},
             });
    // The look-up told "Invalid purchase Date" for each date without a rate.
    EXPECT_EQ(messages_, (std::vector<std::string>{"Invalid purchase Date", "Invalid purchase Date"}));
}

TEST_F(PurchaseValidation, AKvpDateWithoutARateIsRefusedAndToldOnce)
{
    PurchaseEntry e = kvp();
    // A real date, but one without a rate. An empty date gets a different text and kind.
    e.date = dmy("01/01/1980");
    const std::optional<Refusal> r = validatePurchase(e);
    ASSERT_TRUE(r);
    // Shown goes with a text the look-up has already told. The single entry in messages_ proves
    // that validation does not tell it a second time.
    EXPECT_EQ(r->kind, Kind::Shown);
    EXPECT_EQ(r->text, "Invalid purchase Date");
    EXPECT_EQ(messages_, std::vector<std::string>{"Invalid purchase Date"});
}

// The steps build on each other. The first table needs the limits to be absent, so it has to run
// before the rows are added.
TEST_F(PurchaseValidation, CashIsHeldAgainstTheLimitOfItsSchemeAndType)
{
    // No limit row: up to 50,000 in cash.
    runCases(*this, nsc(),
             {
                 {"50,000", amount("50000"), nullptr},
                 {"50,100", amount("50100"), kNoLimit50000, Kind::Error},
                 {"50,100 by cheque",
                  [](PurchaseEntry& e) {
                      amount("50100")(e);
                      // Only cash is held against a limit; the same 50,100 is refused when paid in
                      // cash.
                      e.depositBy = DepositMode::Cheque;
                  },
                  nullptr},
             });
    // These rows stay for the rest of the test. NSC purchases meet the two under 2 and KVP
    // purchases the one under 3. They are added between two calls of runCases, so its comparison
    // of rows does not see them as a write.
    addCashLimit(2, CertType::Single, "20000");
    addCashLimit(2, CertType::JointA, "0");
    addCashLimit(3, CertType::Single, "1000");
    runCases(*this, nsc(),
             {
                 {"NSC up to its limit", amount("20000"), nullptr},
                 {"NSC over its limit", amount("20100"), kOverLimit, Kind::Error},
                 {"a limit of 0 refuses any cash",
                  [](PurchaseEntry& e) {
                      // 100 is the smallest amount the earlier checks let through, so a limit of 0
                      // leaves no cash amount that passes. A stored 0 is a limit, not the same as
                      // having no row.
                      amount("100")(e);
                      e.cashLimitType = CertType::JointA;
                  },
                  kOverLimit, Kind::Error},
                 {"type without a row: the 50,000 rule",
                  [](PurchaseEntry& e) {
                      // NSC has rows for other types, but they are not borrowed: without a row for
                      // this very type the 50,000 rule applies.
                      amount("50100")(e);
                      e.cashLimitType = CertType::JointB;
                  },
                  kNoLimit50000, Kind::Error},
                 {"the type picked last counts, not the one shown",
                  [](PurchaseEntry& e) {
                      // 20000 is just within the limit for Single, and certType stays as in the
                      // sample. The refusal can only come from cashLimitType, whose row holds 0.
                      amount("20000")(e);
                      e.cashLimitType = CertType::JointA;
                  },
                  kOverLimit, Kind::Error},
             });
    runCases(*this, kvp(),
             {
                 {"KVP within KVP's limit", amount("1000"), nullptr},
                 {"KVP over KVP's limit", amount("2000"), kOverLimit, Kind::Error},
                 {"IVP is held against KVP's limit",
                  [](PurchaseEntry& e) {
                      // No row was added for IVP. 2000 is refused against KVP's 1000, and not
                      // passed under the 50,000 rule.
                      amount("2000")(e);
                      e.certName = CertName::IVP;
                  },
                  kOverLimit, Kind::Error},
             });
}

// An edit is known by its transSno. With it set, the purchase's own registration number is no
// duplicate, and the holders already stored stand in for those the entry does not bring.
TEST_F(PurchaseValidation, StoredHoldersAndRegistrationNumbersCountAsTheFileHoldsThem)
{
    PurchaseEntry joint = nsc();
    joint.certType = CertType::JointA;
    joint.holders = HolderEntry{"Second"};
    const std::int32_t id = saved(joint);  // R100 at branch 4
    PurchaseEntry minor = nsc();
    minor.certType = CertType::Minor;
    minor.holders = HolderEntry{"Guardian"};
    // A registration number and a certificate number of its own keep this purchase from clashing
    // with the joint one stored before it at the same branch.
    minor.regNo = "M1";
    minor.certificates[0].number = "MN1";
    const std::int32_t minorId = saved(minor);
    // Certificates neither holds: the registration number and the holders are what count here.
    PurchaseEntry base = nsc();
    base.certificates[0].number = "NEW1";

    runCases(*this, base,
             {
                 {"another purchase, same branch", [](PurchaseEntry&) {}, "Invalid Registration No!! Duplicate a/c no not allowed",
                  Kind::Plain},
                 {"another branch", [](PurchaseEntry& e) { e.brncSno = 5; }, nullptr},
                 {"its own stored number",
                  [id](PurchaseEntry& e) {
                      // The entry still carries the number that was refused as a duplicate in the
                      // first case. Only the id makes it the purchase's own.
                      e.transSno = id;
                      e.certType = CertType::JointA;
                  },
                  nullptr},
                 {"edit of a joint purchase, dialog not opened",
                  [id](PurchaseEntry& e) {
                      e.transSno = id;
                      // Stored as JointA and changed to JointB: the stored holder satisfies either
                      // joint type.
                      e.certType = CertType::JointB;
                  },
                  nullptr},
                 {"edit of a minor's purchase, dialog not opened",
                  [minorId](PurchaseEntry& e) {
                      e.transSno = minorId;
                      e.certType = CertType::Minor;
                      e.regNo = "M1";
                  },
                  nullptr},
                 {"a new minor's purchase needs the guardian",
                  [](PurchaseEntry& e) {
                      e.certType = CertType::Minor;
                      // No stored purchase holds M2, so the missing guardian is all that is wrong.
                      // The guardian stored for M1 does not count for a new purchase.
                      e.regNo = "M2";
                  },
                  "Minor holder needs guardian information", Kind::Plain},
             });
}


// A certificate number is the certificate's own: refused when another
// purchase, at any branch, holds it as stored (upper case, eleven
// characters), or when the grid gives it twice.
TEST_F(PurchaseValidation, ACertificateNumberIssuedAlreadyOrTwiceInTheGridIsRefused)
{
    // Stored as an NSC, while the cases below enter a KVP: a number is taken whatever the
    // certificate it was issued for.
    const std::int32_t id = saved(nsc());  // AB123456789 and a certificate without a number
    const char* const issued = "Invalid Certificate No!! AB123456789 is already issued for another purchase";
    auto numbers = [](const char* a, const char* b) {
        return [a, b](PurchaseEntry& e) {
            // Changes the numbers only and leaves the values, so the grid total still fits. The
            // base entry must have at least two certificates.
            e.certificates[0].number = a;
            e.certificates[1].number = b;
        };
    };
    // Numbers are compared in the form they would be stored in. "ab123456789xyz" becomes
    // AB123456789 and meets the stored one; "KV100000001A" and "kv100000001B" differ only in the
    // twelfth character, so both become KV100000001. Blank numbers are left out of the comparison,
    // however many there are.
    runCases(*this, kvp(),
             {
                 {"numbers of its own", [](PurchaseEntry&) {}, nullptr},
                 {"another purchase's, as typed there", numbers("ab123456789xyz", ""), issued, Kind::Plain},
                 {"another purchase's, blanks and case aside", numbers("KV1", " Ab123456789 "), issued, Kind::Plain},
                 {"another purchase's, at another branch",
                  [numbers](PurchaseEntry& e) {
                      numbers("AB123456789", "")(e);
                      // Moving to another branch does not help here, whereas a registration number
                      // may be used again at another branch.
                      e.brncSno = 5;
                  },
                  issued, Kind::Plain},
                 {"two certificates without a number", numbers("", " "), nullptr},
                 {"the same number twice", numbers("KV1", " kv1"),
                  "Invalid Certificate No!! KV1 is entered twice in the grid", Kind::Plain},
                 {"the same once cut to eleven", numbers("KV100000001A", "kv100000001B"),
                  "Invalid Certificate No!! KV100000001 is entered twice in the grid", Kind::Plain},
                 {"its own stored numbers on an edit",
                  [id, numbers](PurchaseEntry& e) {
                      numbers("AB123456789", "")(e);
                      // With the id set, the stored number belongs to this purchase and is not
                      // counted against it.
                      e.transSno = id;
                  },
                  nullptr},
             });
}

TEST_F(PurchaseValidation, NomineesGivenAreCheckedAgainstThePurchaseDateAsItStands)
{
    auto withNominees = [](std::vector<NomineeEntry> rows) {
        return [rows](PurchaseEntry& e) { e.nominees = rows; };
    };
    NomineeEntry noAddress = nominee("Ravi");
    // Blanks alone count as no address.
    noAddress.add1 = "  ";
    runCases(*this, nsc(),
             {
                 {"dated with the purchase", withNominees({nominee("Asha"), nominee("Ravi")}), nullptr},
                 {"the purchase moved a day on", [](PurchaseEntry& e) {
                      e.nominees = std::vector<NomineeEntry>{nominee("Asha")};
                      // The nominee keeps the date it was given while the purchase moves on. One
                      // day of difference is let through; with 17/06/2020 in the next case it is
                      // two days, and the nomination is refused as too early.
                      e.date = dmy("16/06/2020");
                  },
                  nullptr},
                 {"the purchase moved two days on after the nominee form", [](PurchaseEntry& e) {
                      e.nominees = std::vector<NomineeEntry>{nominee("Asha")};
                      e.date = dmy("17/06/2020");
                  },
                  "Date of Nomination can't be less than A/c Date."},
                 {"a row without an address", withNominees({nominee("Asha"), noAddress}), "Please Enter the Address"},
                 {"four active",
                  withNominees({nominee("Asha"), nominee("Ravi"), nominee("Mina"), nominee("Kiran")}),
                  "Nominee Cannot be more than three"},
                 {"an empty list takes them away", withNominees({}), nullptr},
                 {"a minor's list is not written, nor checked",
                  [noAddress](PurchaseEntry& e) {
                      e.certType = CertType::Minor;
                      e.holders = HolderEntry{"Guardian"};
                      // This row would be refused for its address on the sample. Here it is
                      // ignored because of the type, and the guardian is given so that the minor's
                      // own check passes.
                      e.nominees = std::vector<NomineeEntry>{noAddress};
                  },
                  nullptr},
             });
}

// Each case pairs the empty registration number with another fault, and the text that comes back
// shows which check runs first. Holders, grid and nominees come before the question, the term
// after it.
TEST_F(PurchaseValidation, TheEmptyRegistrationQuestionComesAfterTheHoldersAndBeforeTheTerm)
{
    NomineeEntry noAddress = nominee("Ravi");
    noAddress.add1.clear();
    runCases(*this, nsc(),
             {
                 {"no term: asked first", [](PurchaseEntry& e) {
                      e.regNo.clear();
                      e.term = -1;
                  },
                  "Registration No. is Empty!!Continue", Kind::Question},
                 {"no term, Yes answered", [](PurchaseEntry& e) {
                      e.regNo.clear();
                      // Yes only takes the question out of the way. The checks behind it still
                      // run, and the term now refuses.
                      e.emptyRegNoAccepted = true;
                      e.term = -1;
                  },
                  "Select Proper Year", Kind::Plain},
                 {"a joint purchase without its holders", [](PurchaseEntry& e) {
                      e.regNo.clear();
                      e.certType = CertType::JointA;
                  },
                  "Please enter Joint Holder Information", Kind::Plain},
                 {"a grid short of the amount", [](PurchaseEntry& e) {
                      e.regNo.clear();
                      e.certificates.pop_back();
                  },
                  "Please check the amount entered in grid"},
                 {"a nominee without an address", [noAddress](PurchaseEntry& e) {
                      e.regNo.clear();
                      e.nominees = std::vector<NomineeEntry>{noAddress};
                  },
                  "Please Enter the Address"},
                 {"nothing else wrong", [](PurchaseEntry& e) { e.regNo.clear(); },
                  "Registration No. is Empty!!Continue", Kind::Question},
             });
    // A KVP without a rate: refused as the look-up tells it, once, without the question.
    PurchaseEntry e = kvp();
    // Two faults again: had the question come first, the kind would be Question and messages_
    // would be empty.
    e.regNo.clear();
    e.date = dmy("01/01/1985");
    const std::optional<Refusal> r = validatePurchase(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, Kind::Shown);
    EXPECT_EQ(messages_, std::vector<std::string>{"Invalid purchase Date"});
}

// While an edit keeps the stored figures that the maturity is worked out from, the rate is not
// looked up again, so a purchase whose date has no rate can still have its other fields changed.
TEST_F(PurchaseValidation, AnEditLeavingWhatTheMaturityDependsOnNeedsNoRateInForce)
{
    // A KVP stored by another session, dated where no rate row is in force.
    kd::gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_Year, NK_DepositBy, "
                       "NK_Amount, NK_Date, NK_MaturityDate, NK_MaturityAmount, Brnc_Sno, NK_Status, NK_AccountType) "
                       "VALUES (8, 3, 11, 3, 0, 2, 10000, ?, ?, 20000, 4, 1, 2)",
                       dao::opt::FailOnError, {dmy("01/01/1985"), dmy("01/07/1990")});
    PurchaseEntry e = kvp();
    // Makes the entry an edit of the row inserted above. The date set next has to equal the stored
    // one, or the look-up would run.
    e.transSno = 8;
    e.date = dmy("01/01/1985");
    e.narration = "a remark";
    EXPECT_FALSE(validatePurchase(e));
    // An empty list shows that the look-up had nothing to tell, not merely that its result was
    // passed over.
    EXPECT_TRUE(messages_.empty());

    // The amount bears on the maturity, so the rate is needed again, and 01/01/1985 has none.
    e.amount = rs("5000");
    // Keeps the grid in step with the new amount; otherwise the grid check would be the one to
    // refuse.
    e.certificates = {{"K1", "", "", rs("5000")}};
    const std::optional<Refusal> r = validatePurchase(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Invalid purchase Date");
    EXPECT_EQ(messages_, std::vector<std::string>{"Invalid purchase Date"});
}

}  // namespace
}  // namespace kd::schemes::nsckvp
