// The NSC/KVP, time-deposit and MIS steps on scheme files in older layouts.

#include "cert_steps_fixture.h"

#include <kd/data/scheme_tables.h>

namespace kd::upgrade::testing {
namespace {

namespace tables = data::tables;
using T = dao::DataType;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CertStepTest : public MiscStepTest {};

// Works in both directions: each listed name must lead to a step, and the sizes of the three
// groups must add up to the length of the list. A step added to a group therefore has to be named
// here too.
TEST_F(CertStepTest, EveryStepOfTheThreeGroupsIsFoundByItsLadderName)
{
    const char* names[] = {
        "modLic_Conv.AddNscKvpRegNo", "DBCreate.ConvertNscKvpTranTable", "DBCreate.ConvertNscKvpTransferTable",
        "DBCreate.ResetNscKvpBookRcpt", "DBCreate.IndexMisAcntNo", "DBCreate.ConvertFdMainTable",
        "DBCreate.AddMisBookRcpt", "DBCreate.AddFdBookRcpt", "modLic_Conv.EnsureSelfTran",
        "modLic_Conv.EnsureScssTables", "modLic_Conv.EnsureHolidayTables", "modLic_Conv.EnsureSisTranChild",
        "modLic_Conv.CreateSisTables", "DBCreate.ConvertSisMaster", "modLic_Conv.RenameSisCrDr",
        "modLic_Conv.AddSisConfirmation", "DBCreate.AddDlyRdForceOB", "DBCreate.AddDlyRdUserAccNo",
        "modLic_Conv.AddDlyRdUserAccNo", "modLic_Conv.ConvertIncvNewAcnt", "DBCreate.AddCommBrncSno",
        "DBCreate.AddCommDuration", "DBCreate.ResetCashFlow", "modLic_Conv.AddNarrationFields",
        "DBCreate.RecreateSuggestivePlan", "DBCreate.AddNomineeGuardianFields", "DBCreate.AddBankSnoFields",
        "DBCreate.SetBranchType"};
    for (const char* name : names) EXPECT_NE(findStep(name), nullptr) << name;
    // The two routines of one name in different modules are two steps.
    EXPECT_NE(findStep("DBCreate.AddDlyRdUserAccNo"), findStep("modLic_Conv.AddDlyRdUserAccNo"));
    EXPECT_EQ(certificateSteps().size() + instructionSteps().size() + commissionSteps().size(), std::size(names));
}

TEST_F(CertStepTest, ACurrentFileWithRowsIsLeftAsItIsByEveryStep)
{
    // Builds the scheme file in the current layout, so no step below has a field or table left to
    // bring up to date. The common file gets only BranchMaster.
    ASSERT_EQ(data::createSchemeFileTables(pos), 0);
    make(common, tables::BranchMaster());
    add(common, "BranchMaster", {{"Brnc_Sno", std::int16_t{1}}, {"BR_TYPE", std::int16_t{1}}});
    // Mat_IntBal is the value the conversion itself computes for such a deposit: five years at
    // 866.83 make 4334.15. A step that works it out again therefore leaves the dump as it was.
    add(pos, "FD_Main", {{"FD_IdNo", 1}, {"Status", std::uint8_t{1}}, {"Pass_Date", dmy("01/04/2013")},
                         {"FD_Code", std::uint8_t{5}}, {"FD_Amt", money("10000")}, {"Wdrl_Date", dmy("31/03/2018")},
                         {"Mat_IntBal", money("4334.15")}, {"Book_No", "B1"}, {"Bank_Sno", 3}});
    add(pos, "SISTran", {{"SISNo", 1}, {"Account_Type", std::uint8_t{1}}, {"Confirmation", "CONFIRMED"}});
    add(pos, "DlyRD_Main", {{"DlyRD_IdNo", 1}, {"UserDef_AccNo", "D-7"}, {"ForceOB_Amt", money("40")}});
    add(pos, "Suggestive_Plan", {{"Suggestion_SNo", 1}, {"Customer_Name", "Meera Joshi"}});
    add(pos, "Cash_Flow", {{"Agnt_Sno", 3}, {"Scheme", std::uint8_t{7}}});
    const std::string before = dump(pos) + dump(common);
    // The steps run one after another on the same files, and the dump is compared after each, so
    // the first name reported is the step that made the change.
    for (auto group : {certificateSteps, instructionSteps, commissionSteps})
        for (const NamedStep& step : group()) {
            run(step.name);
            EXPECT_EQ(dump(pos) + dump(common), before) << step.name;
        }
}

// The older layout differs both ways: it lacks newer fields and has one the current layout does
// not know. The rebuild has to add the first, drop the second and keep the values of the fields
// common to both.
TEST_F(CertStepTest, ConversionsBringThePurchaseTablesToTheirLayoutAndGiveATermlessRowZero)
{
    struct Case {
        const char* step;
        const dao::TableDesc& desc;
        const char* work;
        std::initializer_list<const char*> missing;  // fields the older layout lacked
    };
    const Case cases[] = {
        {"DBCreate.ConvertNscKvpTranTable", tables::NscKvpTransaction(), "NscKvpTransaction_Old",
         {"Bank_Sno", "NscKvp_NARRATION", "bMat_BySIS", "NK_RegNo"}},
        {"DBCreate.ConvertNscKvpTransferTable", tables::NscKvpTransfer(), "NSCKVPTransfer_Old",
         {"NK_Reason", "NK_AccountTypeOld"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        reset();
        dao::TableDesc old = without(c.desc, c.missing);
        // If the rebuild carried this field over, the table would no longer match its description
        // in checkTable below.
        old.fields.push_back(dao::Text("NK_Gone", 10));  // only the older layout had it
        make(pos, old);
        add(pos, old.name, {{"Trans_Sno", 11}, {"NK_Year", std::int16_t{6}}, {"NK_Amount", money("500")},
                            {"NK_Date", dmy("02/05/2003")}, {"NK_Gone", "x"}});
        // NK_Year is left out and so is Null before the step; the expected row has 0 there, while
        // the year 6 of the first row stays.
        add(pos, old.name, {{"Trans_Sno", 12}, {"NK_Amount", money("1000.50")}, {"NK_Date", dmy("15/01/2004")}});

        runTwiceAsOnce(c.step);

        EXPECT_TRUE(dao::checkTable(pos, c.desc).matches());
        EXPECT_FALSE(pos.hasTable(c.work));
        // Amounts are written without trailing zeros, so 1000.50 reads 1000.5.
        EXPECT_EQ(rows(pos, "SELECT Trans_Sno, NK_Year, NK_Amount, NK_Date FROM " + c.desc.name + " ORDER BY Trans_Sno"),
                  (std::vector<std::string>{"11|6|500|02/05/2003", "12|0|1000.5|15/01/2004"}));
    }
}

// The state of a conversion cut off between making the new table and copying the rows back: the
// table is there but empty, and the only row is in the work copy. Dropping the copy as a leftover
// would lose that row.
TEST_F(CertStepTest, RowsLeftInTheWorkCopyByACutOffConversionComeBack)
{
    make(pos, tables::NscKvpTransaction());
    dao::TableDesc work = without(tables::NscKvpTransaction(), {"Bank_Sno"});
    work.name = "NscKvpTransaction_Old";
    work.indexes.clear();
    make(pos, work);
    add(pos, work.name, {{"Trans_Sno", 7}, {"NK_Amount", money("100")}});

    runTwiceAsOnce("DBCreate.ConvertNscKvpTranTable");

    EXPECT_FALSE(pos.hasTable("NscKvpTransaction_Old"));
    // The restored row gets the same treatment as a converted one: its Null NK_Year becomes 0.
    EXPECT_EQ(rows(pos, "SELECT Trans_Sno, NK_Year, NK_Amount FROM NscKvpTransaction"),
              std::vector<std::string>{"7|0|100"});
}

// FD_Main is there so that the file has something to compare; the missing NscKvpTransaction must
// give a StepError and not an empty new table.
TEST_F(CertStepTest, AConversionWithoutItsTableFailsAndLeavesTheFileAsItWas)
{
    make(pos, tables::FD_Main());
    const std::string before = dump(pos);
    EXPECT_THROW(run("DBCreate.ConvertNscKvpTranTable"), StepError);
    EXPECT_EQ(dump(pos), before);
}

TEST_F(CertStepTest, RegistrationNumberTakesEmptyTextAndTheRowsStay)
{
    dao::TableDesc old = tables::NscKvpTransaction();
    // Only this flag differs from the current layout; the field itself is present, so the step has
    // to change an existing field and not just add a missing one.
    fieldOf(old, "NK_RegNo").allowZeroLength = false;
    make(pos, old);
    add(pos, old.name, {{"Trans_Sno", 3}, {"NK_RegNo", "R-17"}, {"NK_Amount", money("250")}});
    // Shows that the older field really refuses empty text. Without this check the same INSERT
    // after the step would prove nothing.
    EXPECT_THROW(pos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_RegNo) VALUES (9, '')", dao::opt::FailOnError),
                 dao::Error);

    runTwiceAsOnce("modLic_Conv.AddNscKvpRegNo");

    EXPECT_TRUE(pos.tableDef("NscKvpTransaction").field("NK_RegNo").allowZeroLength());
    EXPECT_TRUE(dao::checkTable(pos, tables::NscKvpTransaction()).matches());
    pos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_RegNo) VALUES (9, '')", dao::opt::FailOnError);
    // Row 9 was inserted after the step with no amount, hence the Null at its end, while its empty
    // registration number shows as nothing between the bars.
    EXPECT_EQ(rows(pos, "SELECT Trans_Sno, NK_RegNo, NK_Amount FROM NscKvpTransaction ORDER BY Trans_Sno"),
              (std::vector<std::string>{"3|R-17|250", "9||~"}));
}

// The other way into the step: the field is absent altogether, and when added it must accept empty
// text from the start.
TEST_F(CertStepTest, RegistrationNumberMissingIsAdded)
{
    make(pos, without(tables::NscKvpTransaction(), {"NK_RegNo"}));
    run("modLic_Conv.AddNscKvpRegNo");
    ASSERT_TRUE(hasField(pos, "NscKvpTransaction", "NK_RegNo"));
    EXPECT_TRUE(pos.tableDef("NscKvpTransaction").field("NK_RegNo").allowZeroLength());
}

// The receipt field decides. When it is missing it is added as 0, and the book number is added as
// 0 only if that is missing too; a book number already there, such as B4, is kept.
TEST_F(CertStepTest, BookAndReceiptOfCertificatesAreAddedAsZeroOnlyWhereMissing)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> missing;
        std::vector<std::string> after;  // NK_Rcpt|NK_BookNo of the one row; "-" a field not there
    };
    const Case cases[] = {
        {"both missing", {"NK_Rcpt", "NK_BookNo"}, {"0|0"}},
        // Receipt present: the step ends, a missing book number stays missing.
        {"receipt present", {"NK_BookNo"}, {"R9|-"}},
        {"book present", {"NK_Rcpt"}, {"0|B4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const dao::TableDesc old = without(tables::NscKvpBookIssue(), c.missing);
        make(pos, old);
        // The row names only the fields this case's older layout has, as adding a value for a
        // missing field would fail.
        std::vector<std::pair<std::string, dao::Variant>> row{{"Trans_Sno", 5}};
        if (old.field("NK_Rcpt")) row.emplace_back("NK_Rcpt", "R9");
        if (old.field("NK_BookNo")) row.emplace_back("NK_BookNo", "B4");
        add(pos, old.name, row);

        runTwiceAsOnce("DBCreate.ResetNscKvpBookRcpt");

        // Selecting a field that is not there would fail, so its presence is tested first and "-"
        // stands for its absence.
        const auto value = [&](const char* f) {
            return hasField(pos, "NscKvpBookIssue", f) ? rows(pos, std::string("SELECT ") + f + " FROM NscKvpBookIssue")[0]
                                                       : std::string("-");
        };
        EXPECT_EQ(std::vector<std::string>{value("NK_Rcpt") + "|" + value("NK_BookNo")}, c.after);
    }
}

// Two rows share the account number M1, so the step could not add a unique index here; the plain
// one must take both.
TEST_F(CertStepTest, MisAccountNumberIndexIsAddedOnceAndNotUnique)
{
    dao::TableDesc old = tables::MIS_Main();
    std::erase_if(old.indexes, [](const dao::IndexDesc& i) { return i.name == "O_MIS_ACNTNO"; });
    make(pos, old);
    add(pos, "MIS_Main", {{"MIS_IdNo", 1}, {"Acnt_No", "M1"}});
    add(pos, "MIS_Main", {{"MIS_IdNo", 2}, {"Acnt_No", "M1"}});

    runTwiceAsOnce("DBCreate.IndexMisAcntNo");

    const dao::Index index = pos.tableDef("MIS_Main").index("O_MIS_ACNTNO");
    // The plus sign marks an ascending key.
    EXPECT_EQ(index.fields(), "+Acnt_No");
    EXPECT_FALSE(index.unique());
    EXPECT_TRUE(dao::checkTable(pos, tables::MIS_Main()).matches());
}

// A newly added field gets a starting value in the rows already there; a field that was already
// present is left alone, even if its value differs from that starting one.
TEST_F(CertStepTest, MisBookReceiptAndPpfRecalculationAreGivenOnlyWhereAdded)
{
    make(pos, without(tables::MIS_Main(), {"Book_No", "Rcpt_No"}));
    make(pos, without(tables::PPF_Tran(), {"ReCal_Int"}));
    add(pos, "MIS_Main", {{"MIS_IdNo", 1}});
    add(pos, "PPF_Tran", {{"PPF_Idno", 4}, {"Tran_Idno", 1}});

    runTwiceAsOnce("DBCreate.AddMisBookRcpt");

    // Both texts are empty and not Null, which would read "~|~".
    EXPECT_EQ(rows(pos, "SELECT Book_No, Rcpt_No FROM MIS_Main"), std::vector<std::string>{"|"});
    EXPECT_EQ(rows(pos, "SELECT ReCal_Int FROM PPF_Tran"), std::vector<std::string>{"True"});

    // What the user entered since is kept by a later run.
    pos.execute("UPDATE MIS_Main SET Book_No = 'B12', Rcpt_No = 'R3'");
    // The opposite of the value the step gave: if a later run filled the field again, it would
    // read True below.
    pos.execute("UPDATE PPF_Tran SET ReCal_Int = 0");
    run("DBCreate.AddMisBookRcpt");
    EXPECT_EQ(rows(pos, "SELECT Book_No, Rcpt_No FROM MIS_Main"), std::vector<std::string>{"B12|R3"});
    EXPECT_EQ(rows(pos, "SELECT ReCal_Int FROM PPF_Tran"), std::vector<std::string>{"False"});
}

// The book number B7 must survive although the step has to write the receipt of the same row; the
// empty text after the bar is the new receipt.
TEST_F(CertStepTest, TdBookPresentReceiptMissingGetsOnlyTheReceiptBlanked)
{
    make(pos, without(tables::FD_Main(), {"Rcpt_No"}));
    add(pos, "FD_Main", {{"FD_IdNo", 1}, {"Book_No", "B7"}});

    runTwiceAsOnce("DBCreate.AddFdBookRcpt");

    EXPECT_EQ(rows(pos, "SELECT Book_No, Rcpt_No FROM FD_Main"), std::vector<std::string>{"B7|"});
}

// Mat_IntBal against the published TD rates (compounded quarterly, paid
// yearly): Rs 10,000 for a year at 8.4% earns 10000 x (1.021^4 - 1) = 866.83,
// at 8.5% (1.4.2012) 877.48, at 6.9% (1.1.2024) 708.06.
TEST_F(CertStepTest, TimeDepositsGetTheirInterestDueAtMaturityFromThePublishedRates)
{
    struct Case {
        const char* name;
        int status;
        const char* open;
        const char* pass;
        int term;
        const char* wdrl;
        const char* upto;  // "" the zero date
        const char* intBal;
        const char* matIntBal;
    };
    // A passed deposit gets the interest not yet drawn plus Int_Bal. Nothing drawn: 5 x 866.83 =
    // 4334.15. Two years drawn: 3 x 866.83 + 1000 = 3600.49. With status 0 the opening date picks
    // the rate and Int_Bal is not added: 5 x 877.48 = 4387.40, not 4887.40. Matured, prematured
    // and expired rows get 0. Where no rate or no term applies the interest is 0, which leaves a
    // passed row its Int_Bal alone.
    const Case cases[] = {
        {"passed, nothing drawn", 1, "25/03/2013", "01/04/2013", 5, "31/03/2018", "", "0", "4334.15"},
        {"passed, two years drawn", 1, "25/03/2013", "01/04/2013", 5, "31/03/2018", "01/04/2015", "1000", "3600.49"},
        {"not passed: from the opening", 0, "25/03/2013", "01/04/2013", 5, "24/03/2018", "", "500", "4387.4"},
        {"one year of 2024", 1, "15/01/2024", "15/01/2024", 1, "14/01/2025", "", "0", "708.06"},
        {"transferred", 2, "25/03/2013", "01/04/2013", 5, "31/03/2018", "", "0", "4334.15"},
        {"extended, drawn to its end", 6, "25/03/2013", "01/04/2013", 5, "31/03/2018", "01/04/2018", "4334.15",
         "4334.15"},
        {"matured", 3, "25/03/2013", "01/04/2013", 5, "31/03/2018", "", "4334.15", "0"},
        {"prematured", 4, "25/03/2013", "01/04/2013", 5, "31/03/2018", "", "120", "0"},
        {"expired", 5, "25/03/2013", "01/04/2013", 5, "31/03/2018", "", "120", "0"},
        {"passed before every rate", 1, "01/01/1990", "01/01/1990", 1, "31/12/1990", "", "12.34", "12.34"},
        {"not passed before every rate", 0, "01/01/1990", "01/01/1990", 1, "31/12/1990", "", "12.34", "0"},
        {"no term", 1, "25/03/2013", "01/04/2013", 0, "31/03/2018", "", "7", "7"},
    };
    make(pos, without(tables::FD_Main(), {"Bank_Sno", "Book_No", "Rcpt_No", "FD_NARRATION", "bMat_BySIS"}));
    int id = 0;
    for (const Case& c : cases) {
        // Ids follow the order of the cases, so the rows read back by FD_IdNo line up with them.
        // Mat_IntBal starts at 99999, a value no case expects, so a row the step passed over would
        // show.
        std::vector<std::pair<std::string, dao::Variant>> row{
            {"FD_IdNo", ++id},
            {"Status", static_cast<std::uint8_t>(c.status)},
            {"Open_Date", dmy(c.open)},
            {"Pass_Date", dmy(c.pass)},
            {"FD_Code", static_cast<std::uint8_t>(c.term)},
            {"FD_Amt", money("10000")},
            {"Wdrl_Date", dmy(c.wdrl)},
            {"Int_Bal", money(c.intBal)},
            {"Mat_IntBal", money("99999")}};
        // An empty text stores the zero date, not Null, as the sign that no interest has been
        // drawn.
        row.emplace_back("IntDate_Upto", *c.upto ? dao::Variant(dmy(c.upto)) : dao::Variant(dao::Date{}));
        add(pos, "FD_Main", row);
    }

    runTwiceAsOnce("DBCreate.ConvertFdMainTable");

    EXPECT_TRUE(dao::checkTable(pos, tables::FD_Main()).matches());
    EXPECT_FALSE(pos.hasTable("FD_Main_Old"));
    const auto got = rows(pos, "SELECT Mat_IntBal, Int_Bal FROM FD_Main ORDER BY FD_IdNo");
    ASSERT_EQ(got.size(), std::size(cases));
    // Int_Bal is compared as well, since the step reads it but must not change it. Passing the
    // expected amount through money() gives it the same text form as the stored one.
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], std::string(cases[i].matIntBal) + "|" + money(cases[i].intBal).toString()) << cases[i].name;
}

// With no rows there is no interest to work out, so the layout change must succeed even with the
// rates closed.
TEST_F(CertStepTest, EmptyTimeDepositTableIsConvertedWithoutReadingRates)
{
    make(pos, without(tables::FD_Main(), {"Bank_Sno", "FD_NARRATION"}));
    gdbRates.close();  // nothing to compute: the rates are not needed
    run("DBCreate.ConvertFdMainTable");
    EXPECT_TRUE(dao::checkTable(pos, tables::FD_Main()).matches());
    EXPECT_EQ(rows(pos, "SELECT * FROM FD_Main").size(), 0u);
}

// The same closed rates as above, but now one row needs them. The exception has to undo the layout
// change along with the values, so the file still lacks Bank_Sno and FD_NARRATION and keeps its
// Mat_IntBal of 12.
TEST_F(CertStepTest, RatesThatCannotBeReadUndoTheWholeConversion)
{
    make(pos, without(tables::FD_Main(), {"Bank_Sno", "FD_NARRATION"}));
    add(pos, "FD_Main", {{"FD_IdNo", 1}, {"Status", std::uint8_t{1}}, {"Pass_Date", dmy("01/04/2013")},
                         {"FD_Code", std::uint8_t{5}}, {"FD_Amt", money("10000")}, {"Wdrl_Date", dmy("31/03/2018")},
                         {"Mat_IntBal", money("12")}});
    const std::string before = dump(pos);
    gdbRates.close();

    // Any exception will do; the test fixes what is left in the file, not the type of the error.
    EXPECT_ANY_THROW(run("DBCreate.ConvertFdMainTable"));

    EXPECT_EQ(dump(pos), before);
    EXPECT_FALSE(pos.hasTable("FD_Main_Old"));
}

}  // namespace
}  // namespace kd::upgrade::testing
