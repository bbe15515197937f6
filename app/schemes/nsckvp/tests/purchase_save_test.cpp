// Storing and deleting a purchase: what each table holds afterwards, the
// numbers drawn, and the refusals that leave every table as it was.
#include <dao/clock.h>
#include "nk_fixture.h"

#include <functional>
#include <tuple>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using testing::NkFiles;

class PurchaseSave : public NkFiles {};

TEST_F(PurchaseSave, ANewNscIsStoredWithItsRateTableMaturityCertificatesAndNominees)
{
    PurchaseEntry e = nsc();
    e.nominees = std::vector<NomineeEntry>{nominee("Asha"), nominee("Ravi")};
    // Numbers start from 1 in an empty table.
    EXPECT_EQ(saved(e), 1);

    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 1, p));
    EXPECT_EQ(p.type, CertName::NSC);
    EXPECT_EQ(p.year, 5);
    EXPECT_EQ(p.date, dmy("15/06/2020"));
    // 6.8% from 1.4.2020: Rs 1000 grows to 1389.50 in five years.
    EXPECT_EQ(p.maturityDate, dmy("15/06/2025"));
    // 10,000 is ten times the 1000 the rate is quoted for: 10 x 1389.50 = 13,895, with nothing
    // left to round.
    EXPECT_EQ(p.maturityAmount, rs("13895"));
    EXPECT_EQ(p.amount, rs("10000"));
    EXPECT_EQ(p.accountType, CertType::Single);
    EXPECT_EQ(p.indvSno, 11);
    EXPECT_EQ(p.brncSno, 4);
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.agntSno, 3);
    // Pages and nominations are counts of the rows written to the other tables: two certificates
    // and two nominees.
    EXPECT_EQ(p.noOfPages, 2);
    EXPECT_EQ(p.nomination, 2);
    EXPECT_EQ(p.regNo, "R100");
    EXPECT_EQ(p.narration, "first");
    // nsc() pays in cash, so no cheque details are stored: the number is empty and the date is
    // zero.
    EXPECT_EQ(p.chkNumb, "");
    EXPECT_TRUE(p.chkDate.isZero());

    const std::vector<NkCertificate> certs = NkCertificate::ofPurchase(kd::gdbPos, 1);
    ASSERT_EQ(certs.size(), 2u);
    EXPECT_EQ(certs[0].nkSno, 1);
    // Entered as ab123456789xyz: the number is put in capitals and cut to 11 characters.
    EXPECT_EQ(certs[0].pageNo, std::optional<std::string>("AB123456789"));
    EXPECT_EQ(certs[0].bookNo, "BK1");
    EXPECT_EQ(certs[0].rcpt, "RC1");
    EXPECT_EQ(certs[0].amount, rs("5000"));
    EXPECT_EQ(certs[1].nkSno, 2);
    // Blank fields are stored in two ways. A missing certificate number becomes null, while a
    // missing book or receipt becomes "0"; the book was entered as two blanks, which count as
    // empty.
    EXPECT_EQ(certs[1].pageNo, std::nullopt);
    EXPECT_EQ(certs[1].bookNo, "0");
    EXPECT_EQ(certs[1].rcpt, "0");
    // Counts in the table itself, so a number stored as an empty string instead of null would be
    // noticed even if the reader treated both alike.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM NscKvpBookIssue WHERE NK_PageNo IS NULL"), 1);

    const std::vector<NkNominee> noms = NkNominee::ofPurchase(kd::gdbPos, 1);
    ASSERT_EQ(noms.size(), 2u);
    EXPECT_EQ(noms[0].sno, 1);
    EXPECT_EQ(noms[0].name, "Asha");
    EXPECT_EQ(noms[1].sno, 2);
    EXPECT_EQ(noms[1].name, "Ravi");
    EXPECT_EQ(noms[1].relate, 4);
    // The nominee entries set no amount; each row takes the purchase's 10,000.
    EXPECT_EQ(noms[1].amount, rs("10000"));
    EXPECT_EQ(noms[1].date, dmy("15/06/2020"));

    // The next purchase takes the next numbers; its nominees count from 1 again.
    PurchaseEntry second = kvp();
    second.nominees = std::vector<NomineeEntry>{nominee("Mina")};
    // Both purchases hold a certificate without a number, and the second is still stored: blank
    // numbers do not count as duplicates of each other.
    EXPECT_EQ(saved(second), 2);
    // Certificate serials run on over the whole table, so after 1 and 2 this one is 3, whereas
    // nominee serials belong to their purchase.
    EXPECT_EQ(NkCertificate::ofPurchase(kd::gdbPos, 2).front().nkSno, 3);
    EXPECT_EQ(NkNominee::ofPurchase(kd::gdbPos, 2).front().sno, 1);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PurchaseSave, MaturityComesFromTheRateTableInForceOnThePurchaseDate)
{
    struct Case {
        const char* what;
        std::int16_t name;
        std::int16_t term;
        const char* date;
        const char* amount;
        const char* matDate;
        const char* matAmount;
    };
    // The KVP dates follow from the months in force on the purchase date: 100 months are 8 years
    // and 4 months, from 18/11/2014 to 18/03/2023, and 113 months are 9 years and 5 months, from
    // 01/07/2019 to 01/12/2028. The amount doubles in both. A term of -1 goes with the
    // certificates whose length comes from the rate table and not from the form.
    const Case cases[] = {
        {"NSC VIII, six years", CertName::NSC, 6, "01/03/2003", "1000", "01/03/2009", "1601"},
        {"NSC VIII, five years", CertName::NSC, 5, "15/06/2020", "10000", "15/06/2025", "13895"},
        {"NSC IX, ten years", CertName::NSC, 10, "01/04/2012", "10000", "01/04/2022", "23887"},
        {"KVP relaunch, 100 months", CertName::KVP, -1, "18/11/2014", "10000", "18/03/2023", "20000"},
        {"KVP 2019, 113 months", CertName::KVP, -1, "01/07/2019", "5000", "01/12/2028", "10000"},
        {"IVP matures as a KVP", CertName::IVP, -1, "01/07/2019", "5000", "01/12/2028", "10000"},
    };
    for (const Case& c : cases) {
        const std::optional<Maturity> m = maturityOf(dmy(c.date), c.name, c.term, rs(c.amount));
        // Fatal, since the next lines read through m, which is empty when no rate applies.
        ASSERT_TRUE(m) << c.what;
        EXPECT_EQ(m->date, dmy(c.matDate)) << c.what;
        EXPECT_EQ(m->amount, rs(c.matAmount)) << c.what;
    }
}

TEST_F(PurchaseSave, NumbersAbove32767AreDrawnStoredAndReadBack)
{
    // 32767 is the largest signed 16-bit value. Starting above it shows that no step on the way,
    // drawing, binding or reading, narrows the number; 70000 below is also beyond the unsigned
    // 16-bit range.
    kd::gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type) VALUES (40000, 2)", dao::opt::FailOnError);
    kd::gdbPos.execute("INSERT INTO NscKvpBookIssue (Trans_Sno, NK_Sno) VALUES (40000, 70000)", dao::opt::FailOnError);
    PurchaseEntry e = nsc();
    e.nominees = std::vector<NomineeEntry>{nominee("Asha")};
    EXPECT_EQ(saved(e), 40001);

    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 40001, p));
    EXPECT_EQ(p.transSno, 40001);
    std::vector<NkCertificate> certs = NkCertificate::ofPurchase(kd::gdbPos, 40001);
    ASSERT_EQ(certs.size(), 2u);
    EXPECT_EQ(certs[0].nkSno, 70001);
    EXPECT_EQ(certs[1].nkSno, 70002);
    EXPECT_EQ(NkNominee::ofPurchase(kd::gdbPos, 40001).size(), 1u);

    // Edited, it keeps its number; its certificates are replaced under new serials.
    e.transSno = 40001;
    e.certificates = {{"N1", "", "", rs("10000")}};
    EXPECT_EQ(saved(e), 40001);
    certs = NkCertificate::ofPurchase(kd::gdbPos, 40001);
    ASSERT_EQ(certs.size(), 1u);
    // The old certificates are deleted before the new serial is drawn. With 70001 and 70002 gone,
    // the largest left is the seeded 70000, so 70001 is given out again.
    EXPECT_EQ(certs[0].nkSno, 70001);
    // The seeded row and the edited purchase: the edit added no third row.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM NscKvpTransaction"), 2);
}

TEST_F(PurchaseSave, AnEditRewritesWhatTheFormHoldsAndKeepsWhatLaterWorkSet)
{
    // The entry fills everything an edit could lose: cheque details, two further holders, three
    // nominees and three certificates. Each is then either rewritten, kept or removed by the edits
    // below.
    PurchaseEntry e = nsc();
    e.certName = CertName::KVP;
    e.term = -1;
    e.certType = CertType::JointA;
    e.depositBy = DepositMode::Cheque;
    e.chkNumb = "123456";
    e.chkDate = dmy("14/06/2020");
    e.bankName = "State Bank";
    e.bankSno = 9;
    e.holders = HolderEntry{"Second", 2, "a1", "a2", "a3", "a4", "Third", -1, "b1", "", "", ""};
    e.nominees = std::vector<NomineeEntry>{nominee("Asha"), nominee("Ravi"), nominee("Mina")};
    e.certificates = {{"C1", "", "", rs("4000")}, {"C2", "", "", rs("3000")}, {"C3", "", "", rs("3000")}};
    const std::int32_t id = saved(e);
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(kd::gdbPos, id, h));
    EXPECT_EQ(h.a1Name, "Second");
    EXPECT_EQ(h.relation, 2);
    EXPECT_EQ(h.name1, "Third");
    // The third holder was entered with a relation of -1, which is stored as 0.
    EXPECT_EQ(h.relation1, 0);
    EXPECT_EQ(h.add1_1, "b1");
    NkPurchase p;
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    EXPECT_EQ(p.chkNumb, "123456");
    EXPECT_EQ(p.bankSno, 9);
    // Encashed later: the edit must not undo it.
    kd::gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = 4, NK_PrematAmt = 10500, NK_PrematDate = ? "
                       "WHERE Trans_Sno = ?",
                       dao::opt::FailOnError, {dmy("01/01/2021"), id});

    // Reopened: cash now, the holder dialog and nominee list not opened.
    PurchaseEntry edit = e;
    edit.transSno = id;
    edit.depositBy = DepositMode::Cash;
    // An absent value means the dialog was not opened, so the stored rows stay. This differs from
    // an empty nominee list, which removes them.
    edit.holders.reset();
    edit.nominees.reset();
    // C1 and C2 are already stored for this very purchase. The check for issued certificates must
    // leave the purchase's own rows out, or no edit could keep its numbers.
    edit.certificates = {{"C1", "", "", rs("5000")}, {"C2", "", "", rs("5000")}};
    EXPECT_EQ(saved(edit), id);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    EXPECT_EQ(p.chkNumb, "");
    EXPECT_EQ(p.bankName, "");
    EXPECT_EQ(p.bankSno, 0);
    EXPECT_TRUE(p.chkDate.isZero());
    // Status and premature closing were written by the UPDATE above and are not part of the form,
    // so the edit has to leave those columns alone.
    EXPECT_EQ(p.status, 4);
    EXPECT_EQ(p.prematAmt, rs("10500"));
    EXPECT_EQ(p.prematDate, dmy("01/01/2021"));
    // The nominee count stays at 3 with the rows that were kept, while the page count drops from 3
    // to 2 with the certificates that were replaced.
    EXPECT_EQ(p.nomination, 3);
    EXPECT_EQ(p.noOfPages, 2);
    const std::vector<NkCertificate> certs = NkCertificate::ofPurchase(kd::gdbPos, id);
    ASSERT_EQ(certs.size(), 2u);
    EXPECT_EQ(certs[0].nkSno, 1);  // the three old ones are gone; serials start over at the table's largest
    EXPECT_EQ(rowsOfPurchase("NscKvpAccount", id), 1);
    EXPECT_EQ(rowsOfPurchase("NscKvpNomination", id), 3);

    // A single holder has no further holders; a minor has no nominees.
    edit.certType = CertType::Single;
    saved(edit);
    EXPECT_EQ(rowsOfPurchase("NscKvpAccount", id), 0);
    edit.certType = CertType::Minor;
    // The entry names a guardian and no third holder. A fresh holder row is written, so nothing of
    // the earlier "Third" may come back.
    edit.holders = HolderEntry{"Guardian", 3};
    saved(edit);
    // The nominee list is still absent, which would normally keep the three rows; for a minor they
    // are removed and the count goes to 0.
    EXPECT_EQ(rowsOfPurchase("NscKvpNomination", id), 0);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    EXPECT_EQ(p.nomination, 0);
    ASSERT_TRUE(NkHolders::find(kd::gdbPos, id, h));
    EXPECT_EQ(h.a1Name, "Guardian");
    EXPECT_EQ(h.name1, "");
}

TEST_F(PurchaseSave, AnEditKeepsTheStoredMaturityUnlessWhatItDependsOnChanged)
{
    // Stored by another session: a KVP of 10,000 from 18/11/2014 whose maturity
    // is not the table's (18/03/2023, 20,000), and an NSC dated before every rate.
    for (const auto& [sno, type, year, amount, date, matDate, matAmount] :
         {std::tuple{5, CertName::KVP, 0, 10000, "18/11/2014", "18/01/2023", 19500},
          std::tuple{6, CertName::NSC, 5, 1000, "01/01/1980", "01/01/1985", 1300}})
        kd::gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_Year, "
                           "NK_DepositBy, NK_Amount, NK_Date, NK_MaturityDate, NK_MaturityAmount, Brnc_Sno, "
                           "NK_Status, NK_AccountType) VALUES (?, 3, 11, ?, ?, 2, ?, ?, ?, ?, 4, 1, 2)",
                           dao::opt::FailOnError, {sno, type, year, amount, dmy(date), dmy(matDate), matAmount});
    PurchaseEntry e = kvp();
    // Date, name and amount of kvp() match the seeded row 5; registration number and narration
    // differ, and neither may cause a new maturity.
    e.transSno = 5;
    e.regNo = "K5";
    e.narration = "remark only";
    NkPurchase p;

    EXPECT_EQ(saved(e), 5);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 5, p));
    EXPECT_EQ(p.narration, "remark only");
    EXPECT_EQ(p.maturityDate, dmy("18/01/2023"));
    EXPECT_EQ(p.maturityAmount, rs("19500"));

    // The same date, name and amount as the form holds them after a change of
    // deposit mode and certificates: still the stored maturity.
    e.depositBy = DepositMode::Cheque;
    e.chkNumb = "12";
    e.certificates = {{"K1", "", "", rs("10000")}};
    EXPECT_EQ(saved(e), 5);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 5, p));
    EXPECT_EQ(p.maturityDate, dmy("18/01/2023"));

    // The amount changed: the rate table's maturity of the new amount.
    e.amount = rs("20000");
    // The single certificate is raised with the amount so that the two still agree.
    e.certificates = {{"K1", "", "", rs("20000")}};
    EXPECT_EQ(saved(e), 5);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 5, p));
    // The date was not touched, but the whole maturity is worked out afresh: 18/01/2023 becomes
    // the table's 18/03/2023, and 20,000 doubles to 40,000.
    EXPECT_EQ(p.maturityDate, dmy("18/03/2023"));
    EXPECT_EQ(p.maturityAmount, rs("40000"));

    // No rate in force on its date: unchanged, it is saved with its own
    // maturity and nothing told; with a new date in force, recomputed.
    PurchaseEntry old = nsc();
    old.transSno = 6;
    old.date = dmy("01/01/1980");
    old.amount = rs("1000");
    old.certificates = {{"N1", "", "", rs("1000")}};
    old.narration = "kept";
    // Emptied so that the check after the save sees messages from that save alone.
    messages_.clear();
    // A new purchase of this date is refused for want of a rate. The edit passes because nothing
    // the maturity depends on has changed, so no rate has to be looked up.
    EXPECT_EQ(saved(old), 6);
    EXPECT_TRUE(messages_.empty());
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 6, p));
    EXPECT_EQ(p.maturityDate, dmy("01/01/1985"));
    EXPECT_EQ(p.maturityAmount, rs("1300"));
    old.date = dmy("15/06/2020");
    EXPECT_EQ(saved(old), 6);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, 6, p));
    EXPECT_EQ(p.maturityDate, dmy("15/06/2025"));
    // 1000 grows to 1389.50, which is stored as the whole amount 1390. The 13,895 for 10,000
    // elsewhere does not show this rounding.
    EXPECT_EQ(p.maturityAmount, rs("1390"));
}

TEST_F(PurchaseSave, NoNomineeListKeepsTheStoredOnesAndAnEmptyListTakesThemAway)
{
    PurchaseEntry e = nsc();
    e.nominees = std::vector<NomineeEntry>{nominee("Asha"), nominee("Ravi")};
    const std::int32_t id = saved(e);
    ASSERT_EQ(rowsOfPurchase("NscKvpNomination", id), 2);
    NkPurchase p;

    PurchaseEntry edit = e;
    edit.transSno = id;
    // No list at all: the form never opened it, so both rows and the count of 2 must survive.
    edit.nominees.reset();
    saved(edit);
    EXPECT_EQ(rowsOfPurchase("NscKvpNomination", id), 2);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    EXPECT_EQ(p.nomination, 2);

    // A list that is present but empty: the user removed everyone, so rows and count both go.
    edit.nominees = std::vector<NomineeEntry>{};
    saved(edit);
    EXPECT_EQ(rowsOfPurchase("NscKvpNomination", id), 0);
    ASSERT_TRUE(NkPurchase::find(kd::gdbPos, id, p));
    EXPECT_EQ(p.nomination, 0);
}

TEST_F(PurchaseSave, ARefusedSaveWritesNothing)
{
    // Stored first under the registration number and certificate of nsc(). The refused entries
    // built from nsc() repeat both, so their expected texts also show that length, date and a
    // deleted purchase are reported ahead of duplicates.
    PurchaseEntry other = nsc();
    other.nominees = std::vector<NomineeEntry>{nominee("Asha")};
    saved(other);

    struct Case {
        const char* what;
        PurchaseEntry entry;
        const char* refusal;
        bool shown;
    };
    PurchaseEntry longRegNo = nsc();
    // 13 characters as typed and 11 once the blanks are trimmed, still one above the limit of 10.
    longRegNo.regNo = " ABCDEFGHIJK ";
    PurchaseEntry noRate = nsc();
    noRate.date = dmy("01/01/1980");
    PurchaseEntry noKvpRate = kvp();
    noKvpRate.date = dmy("01/01/1980");
    PurchaseEntry gone = nsc();
    gone.transSno = 7;
    gone.nominees = std::vector<NomineeEntry>{nominee("Ravi")};
    PurchaseEntry issued = kvp();
    // Matches the stored AB123456789 only after trimming and capitals; that number was itself cut
    // from ab123456789xyz when it was saved.
    issued.certificates[1].number = " ab123456789 ";
    PurchaseEntry twice = kvp();
    // The same number as the first certificate in another case, so the comparison inside the grid
    // must ignore case as well.
    twice.certificates[1].number = "kv100000001";
    const Case cases[] = {
        {"registration number of 11", longRegNo, "The Registration No. can have at most 10 characters.", false},
        {"NSC before every rate", noRate, "Invalid purchase Date", true},
        {"KVP before every rate", noKvpRate, "Invalid purchase Date", true},
        {"deleted meanwhile", gone, "This purchase is no longer stored: another workstation deleted it.", false},
        {"a certificate already issued", issued,
         "Invalid Certificate No!! AB123456789 is already issued for another purchase", false},
        {"a certificate twice in the grid", twice, "Invalid Certificate No!! KV100000001 is entered twice in the grid",
         false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> before = allRows();
        messages_.clear();
        const SaveResult r = savePurchase(kd::gdbPos, c.entry);
        EXPECT_FALSE(r.saved) << c.what;
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
        EXPECT_EQ(r.refusalShown, c.shown) << c.what;
        EXPECT_EQ(allRows(), before) << c.what;
        // A refusal the rate look-up told is told once.
        EXPECT_EQ(messages_.size(), c.shown ? 1u : 0u) << c.what;
    }
}

// Whatever the form checked, a purchase dated after today is refused by the
// check and by the save itself, nothing written; one of today is stored.
TEST_F(PurchaseSave, APurchaseDatedAfterTodayIsRefusedByTheCheckAndTheSave)
{
    // Pins the clock to the date of nsc(), which makes 16/06/2020 the first day refused and
    // 15/06/2020 the last one accepted. Without it the result would depend on the day the tests
    // are run.
    const dao::ClockScope today(dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0));
    const std::vector<std::string> before = allRows();
    for (const char* ahead : {"16/06/2020", "15/08/2099"}) {
        SCOPED_TRACE(ahead);
        PurchaseEntry e = nsc();
        e.date = dmy(ahead);
        const std::optional<Refusal> r = validatePurchase(e);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, "Purchase Date can't be after today");
        EXPECT_EQ(r->kind, Refusal::Kind::Information);
        EXPECT_EQ(r->focus, Refusal::Focus::Date);
        // The save is called although the check has refused, to show that it holds the rule by
        // itself.
        const SaveResult s = savePurchase(kd::gdbPos, e);
        EXPECT_FALSE(s.saved);
        EXPECT_EQ(s.refusal, "Purchase Date can't be after today");
        EXPECT_EQ(allRows(), before);
    }
    // The same entry with its own date, equal to today, must pass: the limit is after today, not
    // from today on.
    EXPECT_TRUE(savePurchase(kd::gdbPos, nsc()).saved);
}

// Two desks store purchases at once, each having checked its own before the
// other desk's was stored. Read again inside the save's transaction, a
// registration number of the branch or a certificate number of any purchase
// stored meanwhile refuses the save with nothing written.
TEST_F(PurchaseSave, NumbersStoredAtAnotherDeskSinceTheCheckAreRefusedAtTheSave)
{
    PurchaseEntry theirs = nsc();
    theirs.regNo = "R777";
    theirs.certificates = {{"C101", "", "", rs("5000")}, {"C102", "", "", rs("5000")}};
    PurchaseEntry mine = nsc();
    mine.regNo = "R778";
    mine.certificates = {{"D101", "", "", rs("5000")}, {"D102", "", "", rs("5000")}};

    struct Case {
        const char* what;
        // Each change is applied to a copy of mine, so a case clashes with the other desk's
        // purchase in one number only.
        std::function<void(PurchaseEntry&)> change;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"the registration number at the branch", [](PurchaseEntry& e) { e.regNo = "R777"; },
         "Invalid Registration No!! Duplicate a/c no not allowed"},
        {"a certificate number typed in lower case", [](PurchaseEntry& e) { e.certificates[1].number = " c102 "; },
         "Invalid Certificate No!! C102 is already issued for another purchase"},
        {"a certificate number at another branch",
         [](PurchaseEntry& e) {
             e.brncSno = 5;
             e.certificates[0].number = "C101";
         },
         "Invalid Certificate No!! C101 is already issued for another purchase"},
    };
    std::vector<PurchaseEntry> entries;
    for (const Case& c : cases) {
        PurchaseEntry e = mine;
        c.change(e);
        // Has to run before the other desk's purchase is stored. All entries pass here, so the
        // refusals further down can come only from the reading done again inside the save.
        const std::optional<Refusal> r = validatePurchase(e);
        EXPECT_FALSE(r) << c.what << ": " << (r ? r->text : "");
        entries.push_back(e);
    }

    // A workspace of its own gives the other desk a separate session on the same file, with
    // transactions apart from those of gdbPos.
    dao::Database other = dao::Engine::instance().createWorkspace().openDatabase(kd::gdbPos.name());
    const SaveResult first = savePurchase(other, theirs);
    other.close();
    ASSERT_TRUE(first.saved) << first.refusal;

    const std::vector<std::string> before = allRows();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SaveResult r = savePurchase(kd::gdbPos, entries[i]);
        EXPECT_FALSE(r.saved) << cases[i].what;
        EXPECT_EQ(r.refusal, cases[i].refusal) << cases[i].what;
        EXPECT_EQ(allRows(), before) << cases[i].what;
        // A refusal found inside the transaction has to end it; the next case uses the same
        // handle.
        EXPECT_FALSE(kd::gdbPos.workspace().inTransaction()) << cases[i].what;
    }
    EXPECT_TRUE(messages_.empty());

    // The registration number is the branch's: at another branch, in
    // certificates of its own, the purchase is stored.
    PurchaseEntry elsewhere = mine;
    elsewhere.regNo = "R777";
    elsewhere.brncSno = 5;
    // The other desk's purchase took number 1 and this one gets 2: the three refused saves used up
    // no number.
    EXPECT_EQ(saved(elsewhere), 2);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM NscKvpTransaction WHERE NK_RegNo = 'R777'"), 2);
}

TEST_F(PurchaseSave, ASaveThatFailsPartWayTakesBackEverythingItWrote)
{
    // No certificate serial is left to draw: the purchase row is written
    // before the certificates fail, and must go with them.
    kd::gdbPos.execute("INSERT INTO NscKvpBookIssue (Trans_Sno, NK_Sno) VALUES (1, 2147483647)",
                       dao::opt::FailOnError);
    PurchaseEntry e = nsc();
    e.nominees = std::vector<NomineeEntry>{nominee("Asha")};
    // Includes the seeded certificate row, which has to survive the rollback.
    const std::vector<std::string> before = allRows();
    EXPECT_THROW(savePurchase(kd::gdbPos, e), dao::Error);
    EXPECT_EQ(allRows(), before);
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
}

TEST_F(PurchaseSave, ADeleteRemovesThePurchaseFromEverySixTablesAndNothingElse)
{
    PurchaseEntry keep = nsc();
    keep.nominees = std::vector<NomineeEntry>{nominee("Asha")};
    const std::int32_t kept = saved(keep);
    PurchaseEntry e = kvp();
    // A joint type with a holder entry is needed to get a row into NscKvpAccount; the purchase
    // that is kept has none there.
    e.certType = CertType::JointB;
    e.holders = HolderEntry{"Second", 2};
    e.nominees = std::vector<NomineeEntry>{nominee("Ravi"), nominee("Mina")};
    const std::int32_t id = saved(e);
    // Conversion and transfer rows are added by hand to both purchases, so every table holds
    // something to delete and these two also hold something to spare.
    for (std::int32_t t : {kept, id}) {
        kd::gdbPos.execute("INSERT INTO KVPConvertAB (Trans_Sno, NK_Type) VALUES (?, 3)", dao::opt::FailOnError, {t});
        kd::gdbPos.execute("INSERT INTO NscKvpTransferBranch (Trans_Sno, Brnc_SnoOld, Brnc_SnoNew) VALUES (?, 4, 5)",
                           dao::opt::FailOnError, {t});
    }
    const char* const tables[] = {"KVPConvertAB",     "NscKvpAccount",      "NscKvpBookIssue",
                                  "NscKvpNomination", "NscKvpTransaction", "NscKvpTransferBranch"};
    // Without this the zero counts after the delete would prove nothing for a table that had been
    // empty all along.
    for (const char* t : tables) ASSERT_GT(rowsOfPurchase(t, id), 0) << t;
    const long keptRows = [&] {
        long n = 0;
        for (const char* t : tables) n += rowsOfPurchase(t, kept);
        return n;
    }();

    EXPECT_TRUE(deletePurchase(kd::gdbPos, id));
    for (const char* t : tables) EXPECT_EQ(rowsOfPurchase(t, id), 0) << t;
    long keptAfter = 0;
    for (const char* t : tables) keptAfter += rowsOfPurchase(t, kept);
    EXPECT_EQ(keptAfter, keptRows);
    EXPECT_EQ(keptRows, 6);  // purchase, 2 certificates, a nominee, a conversion, a transfer

    // Gone already: nothing to delete, nothing changed.
    const std::vector<std::string> before = allRows();
    // The result tells whether a purchase was there to delete; a second call is no error and
    // simply gives false.
    EXPECT_FALSE(deletePurchase(kd::gdbPos, id));
    EXPECT_EQ(allRows(), before);
}

TEST_F(PurchaseSave, SaveThenDeleteLeavesEveryTableEmpty)
{
    // A minor's purchase with a guardian, so a holder row is among what has to go.
    PurchaseEntry e = nsc();
    e.certType = CertType::Minor;
    e.holders = HolderEntry{"Guardian", 3};
    const std::int32_t id = saved(e);
    EXPECT_TRUE(deletePurchase(kd::gdbPos, id));
    for (const char* t : {"KVPConvertAB", "NscKvpAccount", "NscKvpBookIssue", "NscKvpNomination", "NscKvpTransaction",
                          "NscKvpTransferBranch"})
        EXPECT_EQ(countOf(std::string("SELECT COUNT(*) AS N FROM ") + t), 0) << t;
}

}  // namespace
}  // namespace kd::schemes::nsckvp
