#pragma once
// The columns an income-scheme account record shares (kd/data/deposit_columns.h),
// proved the same way on each scheme's record: one stored row whose shared
// columns hold the values below, and what the record reads of them. `F` is
// the scheme's file fixture (its dmy and rs); the scheme's test adds its own
// id, deposit and further columns and checks those itself.

#include <testsupport/dao_print.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::data::testing {

template <class F>
std::vector<std::pair<std::string, dao::Variant>> depositRowShared(const std::string& narrationColumn)
{
    return {{"Agnt_Sno", 3},          {"Indv_Sno", 70001},
            {"Brnc_Sno", 2},          {"Acnt_No", "  123456 "},
            {"Book_No", "B7"},        {"Rcpt_No", "R9"},
            {"Acnt_Type", 2},         {"Open_Date", F::dmy("01/04/2019")},
            {"Pass_Date", dao::Null}, {"Depo_By", 1},
            {"Chk_No", "445566"},     {"Chk_Date", F::dmy("30/03/2019")},
            {"Chk_Bank", "State Bank"}, {"Mat_Date", F::dmy("31/03/2024")},
            {"AcMat_Date", dao::Null}, {"AcMat_Amt", dao::Null},
            {"Status", 0},            {"IntDate_Upto", dao::Null},
            {"Int_Bal", dao::Null},   {"Bank_Sno", 5},
            {narrationColumn, "joint with wife"}};
}

// What the record reads of depositRowShared: the number trimmed, Nulls as zero.
template <class F, class A>
void expectDepositRowShared(const A& a)
{
    EXPECT_EQ(a.agntSno, 3);
    EXPECT_EQ(a.indvSno, 70001);
    EXPECT_EQ(a.brncSno, 2);
    EXPECT_EQ(a.acntNo, "123456");
    EXPECT_EQ(a.bookNo, "B7");
    EXPECT_EQ(a.rcptNo, "R9");
    EXPECT_EQ(a.acntType, 2);
    EXPECT_EQ(a.openDate, F::dmy("01/04/2019"));
    EXPECT_TRUE(a.passDate.isZero());
    EXPECT_EQ(a.depoBy, 1);
    EXPECT_EQ(a.chkNo, "445566");
    EXPECT_EQ(a.chkDate, F::dmy("30/03/2019"));
    EXPECT_EQ(a.chkBank, "State Bank");
    EXPECT_EQ(a.matDate, F::dmy("31/03/2024"));
    EXPECT_TRUE(a.acMatDate.isZero());
    EXPECT_EQ(a.acMatAmt, F::rs("0"));
    EXPECT_EQ(a.status, 0);
    EXPECT_TRUE(a.intDateUpto.isZero());
    EXPECT_EQ(a.intBal, F::rs("0"));
    EXPECT_EQ(a.bankSno, 5);
    EXPECT_EQ(a.narration, "joint with wife");
}

}  // namespace kd::data::testing
