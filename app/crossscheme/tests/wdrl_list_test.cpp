// The payouts the SB-7 form lists for each scheme and kind of one day.
#include "wdrl_fixture.h"

#include <crossscheme/wdrl_list.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

class WdrlListTest : public WdrlFiles {
protected:
    void SetUp() override
    {
        WdrlFiles::SetUp();
        if (HasFatalFailure()) return;
        // NSC and KVP: paid today in each closing state, held, paid another day, another agency's.
        certificate(11, 2, 2, "N-MAT", 3, "15/06/2024", "14490");
        certificate(12, 2, 3, "N-PRE", 4, "15/06/2024", "1050");
        certificate(13, 2, 2, "N-EXP", 5, "15/06/2024", "1449");
        certificate(14, 2, 2, "N-HELD", 1, "15/06/2024", "0");
        certificate(15, 2, 2, "N-OLD", 3, "14/06/2024", "2000");
        certificate(16, 3, 2, "K-MAT", 3, "15/06/2024", "10000");
        certificate(17, 2, 2, "N-AG2", 3, "15/06/2024", "5000", 2);
        // SB: a withdrawal and a deposit today; a closed account's final payment.
        run("INSERT INTO SB_Main (Agnt_SNo, SB_IdNo, Indv_Sno, Brnc_SNo, Start_Date, Acnt_No, Status, Acnt_Bal) "
            "VALUES (1, 21, 2, 1, ?, 'SB-21', 1, 4000), (1, 22, 3, 1, ?, 'SB-22', 3, 0)",
            {wdDmy("01/01/2020"), wdDmy("01/01/2021")});
        run("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES (21, 201, 5, ?, 500), "
            "(21, 202, 1, ?, 700), (22, 203, 51, ?, 900)",
            {wdDmy("15/06/2024"), wdDmy("15/06/2024"), wdDmy("15/06/2024")});
        // RD: closed today with two deposits, closed today with none, a loan today.
        run("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Pass_Date, Deno_Amt, Status, "
            "AcMat_Date, AcMat_Amt) VALUES (1, 2, 1, 31, 'RD-31', ?, 500, 3, ?, 36000), "
            "(1, 2, 1, 32, 'RD-32', ?, 500, 3, ?, 100), (1, 3, 1, 33, 'RD-33', ?, 1000, 1, NULL, NULL)",
            {wdDmy("01/06/2019"), wdDmy("15/06/2024"), wdDmy("01/06/2019"), wdDmy("15/06/2024"),
             wdDmy("01/06/2022")});
        run("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (31, 301, ?, 500, 1), "
            "(31, 302, ?, 500, 1), (33, 303, ?, 8000, 2)",
            {wdDmy("01/05/2024"), wdDmy("01/06/2024"), wdDmy("15/06/2024")});
        // PPF: a withdrawal, a dishonoured one, a loan; the holder is Indv_Idno.
        run("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Brnc_Sno, Pass_Date, Tot_Amt, Acnt_Status) "
            "VALUES (41, 1, 3, 'PPF-41', 1, ?, 90000, 1)",
            {wdDmy("01/04/2015")});
        run("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) VALUES "
            "(41, 401, ?, 20000, 5, 0), (41, 402, ?, 3000, 5, 1), (41, 403, ?, 7000, 2, 0)",
            {wdDmy("15/06/2024"), wdDmy("15/06/2024"), wdDmy("15/06/2024")});
        // MIS: closed today, an interest drawing today and one of last month.
        misAccount(51, 2, "MIS-51", 3, "15/06/2024", "100000");
        misAccount(52, 3, "MIS-52", 1, "15/06/2029", "0");
        misDrawing(51, 501, "15/05/2024", "616.67");
        misDrawing(52, 502, "15/06/2024", "616.67");
    }
    static std::vector<std::string> listed(int scheme, WdrlKind kind, std::int32_t subscriber = -1)
    {
        std::vector<std::string> out;
        for (const WdrlRow& r : WdrlListRows(gdbPos, scheme, kind, wdDmy("15/06/2024"), subscriber))
            out.push_back(r.acntNo + " " + std::to_string(r.tranId) + " " + r.tranAmt.toString());
        return out;
    }
    using L = std::vector<std::string>;
};

TEST_F(WdrlListTest, EachSchemeAndKindListsItsPayoutsOfTheDay)
{
    using K = WdrlKind;
    const struct {
        int scheme;
        WdrlKind kind;
        L rows;
    } cases[] = {
        // Another agency's too, outside an agency group.
        {2, K::Maturity, {"N-MAT 0 14490", "N-PRE 0 1050", "N-EXP 0 1449", "N-AG2 0 5000"}},
        {3, K::Maturity, {"K-MAT 0 10000"}},
        {1, K::Withdrawal, {"SB-21 201 500"}},
        {1, K::Maturity, {"SB-22 203 900"}},
        // Closed with deposits: once; closed without any: not at all.
        {5, K::Maturity, {"RD-31 0 36000"}},
        {5, K::Loan, {"RD-33 303 8000"}},
        {6, K::Withdrawal, {"PPF-41 401 20000"}},
        {6, K::Loan, {"PPF-41 403 7000"}},
        {8, K::Maturity, {"MIS-51 0 100000"}},
        {8, K::Interest, {"MIS-52 502 616.67"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.scheme, c.kind), c.rows) << c.scheme << " " << static_cast<int>(c.kind);
}

TEST_F(WdrlListTest, KindsASchemeHasNotListNothing)
{
    using K = WdrlKind;
    for (int scheme : {2, 3})
        for (WdrlKind k : {K::Loan, K::Withdrawal, K::Interest}) {
            EXPECT_FALSE(WdrlHasList(scheme, k)) << scheme;
            EXPECT_TRUE(listed(scheme, k).empty()) << scheme;
        }
    const std::pair<int, WdrlKind> none[] = {{1, K::Loan},       {1, K::Interest},  {5, K::Withdrawal},
                                             {5, K::Interest},   {6, K::Interest},  {7, K::Loan},
                                             {8, K::Withdrawal}, {11, K::Loan}};
    for (const auto& [scheme, kind] : none) {
        EXPECT_FALSE(WdrlHasList(scheme, kind)) << scheme;
        EXPECT_TRUE(listed(scheme, kind).empty()) << scheme;
    }
    EXPECT_TRUE(WdrlHasList(11, K::Interest));
    EXPECT_TRUE(WdrlHasList(7, K::Maturity));
}

TEST_F(WdrlListTest, ASubscriberAndTheAgencyOfAGroupNarrowTheList)
{
    // PPF's holder is Indv_Idno, the others' Indv_Sno.
    EXPECT_EQ(listed(6, WdrlKind::Withdrawal, 3), (L{"PPF-41 401 20000"}));
    EXPECT_TRUE(listed(6, WdrlKind::Withdrawal, 2).empty());
    EXPECT_EQ(listed(2, WdrlKind::Maturity, 3), (L{"N-PRE 0 1050"}));
    // Another agency's certificate shows only outside a group.
    certificate(18, 2, 3, "N-AG2B", 3, "15/06/2024", "700", 2);
    EXPECT_EQ(listed(2, WdrlKind::Maturity, 3), (L{"N-PRE 0 1050", "N-AG2B 0 700"}));
    gbGroupMode = true;
    EXPECT_EQ(listed(2, WdrlKind::Maturity, 3), (L{"N-PRE 0 1050"}));
}

TEST(WdrlTicks, IdsMatchWhole)
{
    WdrlTicks t;
    t.add({.schmIdNo = 12, .tranId = 0});
    t.add({.schmIdNo = 15, .tranId = 0});
    EXPECT_TRUE(t.selects({.schmIdNo = 12, .tranId = 0}));
    EXPECT_TRUE(t.selects({.schmIdNo = 15, .tranId = 0}));
    EXPECT_FALSE(t.selects({.schmIdNo = 1, .tranId = 0}));
    EXPECT_FALSE(t.selects({.schmIdNo = 123, .tranId = 0}));
    // The account ticked, its transaction not.
    EXPECT_FALSE(t.selects({.schmIdNo = 12, .tranId = 7}));
    EXPECT_EQ(WdrlRowKey({.schmIdNo = 12, .tranId = 0}), "12/0");
}

}  // namespace
}  // namespace kd::crossscheme::testing
