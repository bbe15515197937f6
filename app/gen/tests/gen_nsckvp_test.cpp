// The generated NSC and KVP purchases: every state in the numbers planned,
// each purchase holding what its certificates, holders and nominees say,
// maturities as the rate tables give them, and the same seed the same rows.

#include "gen_fixture.h"

#include <nsckvp/encash.h>
#include <nsckvp/purchase.h>
#include <nsckvp/records.h>

#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

namespace kd::gen::testing {
namespace {

using namespace kd::schemes::nsckvp;

class GenNscKvp : public GenTest {
protected:
    // Every purchase's stored row in a fixed order, for comparing two agencies.
    static std::vector<std::string> purchaseRows()
    {
        return RowsAsText(gdbPos,
                          {"SELECT Trans_Sno, Indv_Sno, NK_Type, NK_Date, NK_Amount, NK_AccountType, NK_MaturityDate, "
                           "NK_MaturityAmount, NK_RegNo, NK_Prematurity, NK_PrematAmt, NK_PrematDate, Brnc_Sno "
                           "FROM NscKvpTransaction ORDER BY Trans_Sno",
                           "SELECT Trans_Sno, NK_Sno, NK_PageNo, NK_Amount, NK_Rcpt, NK_BookNo FROM NscKvpBookIssue ORDER BY NK_Sno",
                           "SELECT Trans_Sno, NK_SNO, NK_A1Name, Nomi_From FROM NscKvpNomination ORDER BY Trans_Sno, NK_SNO",
                           "SELECT Trans_Sno, NK_A1Name, NK_Relation FROM NscKvpAccount ORDER BY Trans_Sno"});
    }
};

TEST_F(GenNscKvp, EveryStateIsOnFileInThePlannedNumbers)
{
    // Five purchases of each at this scale: one paid out, one matured and waiting, three running.
    const dao::Date asOf = dao::Date::fromYmd(2026, 12, 15);
    for (const auto& [key, type] : {std::pair{"NSC", CertName::NSC}, std::pair{"KVP", CertName::KVP}}) {
        SCOPED_TRACE(key);
        const SchemeCounts& c = counts_.schemes.at(key);
        EXPECT_EQ(c.transactions, 5);
        EXPECT_EQ(c.closed, 1);
        EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM NscKvpTransaction WHERE NK_Type = ?", {type}), 5);
        EXPECT_EQ(countOf(gdbPos,
                          "SELECT Count(*) FROM NscKvpBookIssue b JOIN NscKvpTransaction t ON t.Trans_Sno = b.Trans_Sno "
                          "WHERE t.NK_Type = ?",
                          {type}),
                  c.accounts);
        EXPECT_GE(c.accounts, 5);
        // Paid out at maturity: on or after the maturity date, by asOf.
        EXPECT_EQ(countOf(gdbPos,
                          "SELECT Count(*) FROM NscKvpTransaction WHERE NK_Type = ? AND NK_Prematurity = 6 AND "
                          "NK_Status = 6 AND NK_PrematDate >= NK_MaturityDate AND NK_PrematDate <= ? AND NK_PrematAmt > 0",
                          {type, asOf}),
                  1);
        EXPECT_EQ(countOf(gdbPos,
                          "SELECT Count(*) FROM NscKvpTransaction WHERE NK_Type = ? AND NK_Prematurity = 0 AND "
                          "NK_Status = 1 AND NK_MaturityDate <= ?",
                          {type, asOf}),
                  1);
        EXPECT_EQ(countOf(gdbPos,
                          "SELECT Count(*) FROM NscKvpTransaction WHERE NK_Type = ? AND NK_Prematurity = 0 AND "
                          "NK_Status = 1 AND NK_MaturityDate > ? AND NK_Date <= ?",
                          {type, asOf, asOf}),
                  3);
    }
    // NSC and KVP certificates are extra, not among the other schemes' accounts.
    EXPECT_EQ(counts_.otherAccounts, 30);
}

TEST_F(GenNscKvp, EachPurchaseHoldsWhatItsCertificatesHoldersAndNomineesSay)
{
    dao::Recordset r = gdbPos.openRecordset("SELECT Trans_Sno FROM NscKvpTransaction ORDER BY Trans_Sno",
                                            dao::RecordsetType::Snapshot);
    std::set<std::string> numbers;
    int purchases = 0, joint = 0, minors = 0, nominated = 0, certificates = 0;
    for (; !r.eof(); r.moveNext(), ++purchases) {
        const std::int32_t id = r.value("Trans_Sno").toLong();
        SCOPED_TRACE("purchase " + std::to_string(id));
        NkPurchase p;
        ASSERT_TRUE(NkPurchase::find(gdbPos, id, p));
        const std::vector<NkCertificate> certs = NkCertificate::ofPurchase(gdbPos, id);
        dao::Currency sum;
        for (const NkCertificate& c : certs) {
            sum += c.amount;
            ASSERT_TRUE(c.pageNo.has_value());
            EXPECT_EQ(c.pageNo->substr(0, 2), p.type == CertName::NSC ? "NS" : "KV");
            EXPECT_TRUE(numbers.insert(*c.pageNo).second) << *c.pageNo << " issued twice";
            EXPECT_EQ(c.indvSno, p.indvSno);
        }
        certificates += static_cast<int>(certs.size());
        EXPECT_EQ(sum, p.amount);
        EXPECT_EQ(p.noOfPages, static_cast<std::int16_t>(certs.size()));
        EXPECT_EQ(p.nomination, static_cast<std::int16_t>(NkNominee::ofPurchase(gdbPos, id).size()));
        // The maturity the rate tables give on the purchase day.
        const std::optional<Maturity> m = maturityOf(p.date, p.type, p.type == CertName::NSC ? 5 : -1, p.amount);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(p.maturityDate, m->date);
        EXPECT_EQ(p.maturityAmount, m->amount);
        // Paid out: what the encashment proposes on that day.
        if (isEncashed(p)) { EXPECT_EQ(p.prematAmt, proposedEncashment(p, p.prematDate, gdbRates)); }
        NkHolders h;
        const bool hasHolders = NkHolders::find(gdbPos, id, h);
        if (p.accountType == CertType::JointA) {
            ++joint;
            EXPECT_TRUE(hasHolders && !h.a1Name.empty());
        } else if (p.accountType == CertType::Minor) {
            ++minors;
            EXPECT_TRUE(hasHolders && !h.a1Name.empty()) << "a minor's purchase names its guardian";
            EXPECT_EQ(p.nomination, 0);
        } else {
            EXPECT_EQ(p.accountType, CertType::Single);
            EXPECT_FALSE(hasHolders);
        }
        if (p.nomination > 0) ++nominated;
    }
    r.close();
    EXPECT_EQ(purchases, 10);
    EXPECT_EQ(certificates, counts_.schemes.at("NSC").accounts + counts_.schemes.at("KVP").accounts);
    // The second of each is joint, the fourth a minor's (one in six, one in twenty);
    // the first, third and fifth have nominees.
    EXPECT_EQ(joint, 2);
    EXPECT_EQ(minors, 2);
    EXPECT_EQ(nominated, 6);
}

TEST_F(GenNscKvp, TheSameSeedMakesTheSamePurchases)
{
    const std::vector<std::string> first = purchaseRows();
    ASSERT_GE(first.size(), 10u + 10u);
    generateAgain();
    EXPECT_EQ(purchaseRows(), first);
}

}  // namespace
}  // namespace kd::gen::testing
