// The relationship grid filled as the user fills it: the individual picked
// in a row brings in his account, the SB row balances the others, and OK
// saves the rows with their dues.
#include "sis_grid_fixture.h"

#include <QPointer>

namespace kd::schemes::sis::testing {
namespace {

TEST_F(SisGridTest, PickedIndividualsFillTheRowsAndOkSavesThem)
{
    addMis(1, 2, "M-1", "100000", "05/05/2024", "05/05/2029");
    addRd(1, 2, "R-1", "1200", "03/03/2024", "03/03/2029");
    addSb(1, 2, "S-1");
    QPointer<frmSISMaster> f = openMaster();
    typeCell(f, "IndividualSNo", "Shri Anil");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00"}));
    EXPECT_EQ(rowDetails(f, 0), "05/05 Mall Road 05/2029");
    click(f, "cmdAddNewRow");
    typeCell(f, "AccountType", "rd");
    typeCell(f, "IndividualSNo", "Shri Anil");
    click(f, "cmdAddNewRow");
    typeCell(f, "AccountType", "SB");
    typeCell(f, "IndividualSNo", "Shri Anil");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"MIS M-1 667.00 0.00", "RD R-1 0.00 1,200.00",
                                                     "SB S-1 533.00 0.00"}));
    // A deficit: the SB row's maturity is the latest RD maturity.
    EXPECT_EQ(rowDetails(f, 2), "10/01 Mall Road 03/2029");
    EXPECT_EQ(label(f, "lblTotalAmountReceived"), "1,200.00");
    EXPECT_EQ(label(f, "lblTotalAmountDeposited"), "1,200.00");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdEffectiveDateFrom")->date(), dao::Date::fromDmy("05/06/2021"));
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdEffectiveDateUpto")->date(), dao::Date::fromDmy("03/03/2029"));
    type(f, "txtSISNo", "4");
    click(f, "cmdOK");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Updated"});
    EXPECT_EQ(savedRows(4), (std::vector<std::string>{"8 M-1 DEPOSIT 667 2", "5 R-1 WITHDRAWAL 1200 2",
                                                   "1 S-1 DEPOSIT 533 2"}));
    EXPECT_GT(countOf("SELECT Count(*) AS N FROM SISTran WHERE SISNo = 4 AND Account_IdNo = 'R-1'"), 0);
}

}  // namespace
}  // namespace kd::schemes::sis::testing
