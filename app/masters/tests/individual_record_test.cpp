// The client record: loading, saving with its companions (family counts,
// permanent address, husband row, address history), the delete guard for
// clients holding accounts, and the search by name.

#include "fixture.h"
#include "small_agency.h"

#include <masters/individual.h>

#include <kd/data/agency_file.h>
#include <kd/data/datevalid.h>
#include <kd/data/lanctrl.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>
#include <ui/chngconf.h>
#include <widgets/inputboxes.h>

#include <QRadioButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <QPushButton>

namespace kd::masters::testing {
namespace {

using dao::Variant;

// Each test gets a small agency built afresh and drives the record through clsIndvUpdt: Store with
// 1 starts a new client, Store with 2 reads one by number, and Update with the same 1 or 2 saves
// it. Rows a test needs beforehand go in by plain SQL. Message boxes are answered through answers
// or ScriptedAnswers, the "Change Address" dialog through dialogAnswers.
class IndividualTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        // The 6 and the 40 come back in the tests as Tabl_Code 6 and its Next_ID in LAN_CTRL, so
        // the first client a test saves gets number 40. The agency also starts with one INDIVIDUAL
        // row, which counts of the whole table include.
        makeSmallAgency(ws(), 6, 40, true);
        updtHolder = std::make_unique<clsIndvUpdt>();
        updtHolder->init(gdbAgent);
        // The timer works on the fixture's own queue and counter, so a test can queue its answers
        // after SetUp and read dialogsShown afterwards.
        dialogTimer = answerChangeAddress(dialogAnswers, dialogsShown);
    }
    void TearDown() override
    {
        // The timer goes first, while the queue and the counter it works on still exist; the
        // updater, which was given gdbAgent, goes before the base class tears down what it set up.
        delete dialogTimer;
        updtHolder.reset();
        MastersTest::TearDown();
    }

    // Members are numbered from sno * 100, so addFamily(7, 3) adds clients 700, 701 and 702.
    // Fmly_INum is written to agree with the rows added.
    void addFamily(int sno, int members)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_INum) VALUES (?, 'F', ?)", dao::opt::None,
                         {Variant(sno), Variant(members)});
        for (int i = 0; i < members; ++i) addIndividual(sno * 100 + i, "MEMBER" + std::to_string(sno * 100 + i), sno);
    }
    // Inserts the row directly, past Update: the name keeps its blanks and case, Next_ID does not
    // move and Indv_NmPst is not filled. City 5 and locality 6 are the values the address history
    // test looks for later. FmlySno_Id is 1 whatever the family.
    void addIndividual(int sno, const std::string& name, int family = 0, const std::string& add1 = "",
                       const std::string& post = "")
    {
        gdbAgent.execute(
            "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, FmlySno_Id, Indv_Add1, Indv_PhnR, "
            "Indv_City, City_Locat, Indv_Sex, Indv_TPol) VALUES (?, ?, ?, ?, 1, ?, '', 5, 6, 'M', 0)",
            dao::opt::None, {Variant(sno), Variant(name), Variant(post), Variant(family), Variant(add1)});
    }
    long n(const std::string& sql, const std::vector<Variant>& p = {}) { return count(gdbAgent, sql, p); }
    Variant v(const std::string& sql, const std::vector<Variant>& p = {}) { return value(gdbAgent, sql, p); }

    // Answers the next "Change Address" dialog: a real change from `date`, or a correction.
    void answerChangeDialog(bool change, dao::Date date) { dialogAnswers.emplace_back(change, date); }

    // Reads a stored client as the start of an edit. Store also fills the earlier values
    // (npFmlySno, sPrevIndvName, soIndvPPhnR), so a test that sets the plain fields afterwards
    // changes the new side alone.
    clsIndvData loaded(int sno)
    {
        clsIndvData d;
        d.init();
        updtHolder->Store(d, 2, sno);
        return d;
    }

    std::unique_ptr<clsIndvUpdt> updtHolder;
    clsIndvUpdt& updt() { return *updtHolder; }
    QTimer* dialogTimer = nullptr;
    // True in a pair is a real change and false a correction; the date is the day of the change.
    std::deque<std::pair<bool, dao::Date>> dialogAnswers;
    // Counts over the whole test, so a loop has to set it back to 0 for each round.
    int dialogsShown = 0;
};

// Three fields are set before Store to show what it leaves alone. A new record carries number 1
// until a save draws the real one.
TEST_F(IndividualTest, ANewRecordStartsFromTheAgencyDefaults)
{
    clsIndvData d;
    d.init();
    d.iCategory = 9;
    d.sReference = "ref";
    d.addrModified = true;
    updt().Store(d, 1, 0);
    // In memory the base date stands for no date; the table holds Null in its place.
    const dao::Date base = data::ComnConvZenw::GetBaseDate();
    EXPECT_EQ(d.nIndvSno, 1);
    EXPECT_EQ(d.sIndvSex, "M");
    EXPECT_EQ(d.nIndvCity, 17);
    EXPECT_EQ(d.noIndvCity, 17);
    EXPECT_EQ(d.sEmail2, "0");
    for (dao::Date x : {d.dIndvDob, d.dIndvDobAc, d.dIndvDoM, d.dIndvDoExp, d.dPreIndvDob, d.dPreIndvDobAc,
                        d.dPreIndvDoM, d.dPreIndvDoExpr})
        EXPECT_EQ(x, base);
    // Three month-and-day keys of four digits each, all 0000 because none of the three dates is
    // set.
    EXPECT_EQ(d.sIndvDobMmDd + d.sIndvDobAcMmDd + d.sIndvDoMMmDd, "000000000000");
    // -1 stands for none chosen. It does not survive a save, which writes it as 0.
    EXPECT_EQ(d.iAgeProof, -1);
    EXPECT_EQ(d.iMrgStat, -1);
    // What only the address book and the form set is left alone.
    EXPECT_EQ(d.iCategory, 9);
    EXPECT_EQ(d.sReference, "ref");
    EXPECT_TRUE(d.addrModified);
}

// Follows one record through Store, Update and a second Store, because some values change on the
// way: a date out of range becomes Null and comes back as the base date, and a choice of -1 comes
// back as 0.
TEST_F(IndividualTest, ANewClientIsNumberedCountedAndStoredAsTheFormHadIt)
{
    addFamily(7, 3);
    clsIndvData d;
    d.init();
    updt().Store(d, 1, 0);
    d.sIndvName = "  ABC  ";
    d.sIndvPostN = "D";
    d.nFmlySno = 7;
    d.dIndvDob = dao::Date::fromYmd(1970, 8, 5);
    d.dIndvDoM = dao::Date::fromYmd(2199, 12, 31);  // outside the dates the program keeps
    d.sIndvAdd1 = " 12 Main Road ";
    updt().Update(d, 1);

    // Next_ID was 40, so the client gets 40 and the counter moves on to 41.
    EXPECT_EQ(d.nIndvSno, 40);
    // The family had 3 members, so the newcomer is the fourth, and Fmly_INum becomes 4 as well.
    EXPECT_EQ(d.nFmlySnoId, 4);
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 7").toInt(), 4);
    EXPECT_EQ(value(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 6").toLong(), 41);
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 40", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Indv_Name").toString(), "ABC");
    // The name is trimmed before the post name is joined to it with one blank.
    EXPECT_EQ(rs.value("Indv_NmPst").toString(), "ABC D");
    EXPECT_EQ(rs.value("Indv_Add1").toString(), "12 Main Road");
    // Month before day: 5 August gives 0805. The date in 2199 gives 0000, as a date not set does.
    EXPECT_EQ(rs.value("IndvDob_MmDd").toString(), "0805");
    EXPECT_EQ(rs.value("IndvDoM_MmDd").toString(), "0000");
    EXPECT_TRUE(rs.value("Indv_DoM").isNull());
    EXPECT_TRUE(rs.value("Indv_DobAc").isNull());
    EXPECT_TRUE(rs.value("Indv_DoExp").isNull());
    EXPECT_EQ(rs.value("Indv_Expir").toString(), " ");
    EXPECT_EQ(rs.value("Indv_MStat").toInt(), 0);
    EXPECT_EQ(rs.value("Indv_AgeProof").toInt(), 0);
    rs.close();
    // A new client has no earlier address, so neither a history row nor the dialog is due.
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD"), 0);
    EXPECT_EQ(dialogsShown, 0);

    const clsIndvData back = loaded(40);
    EXPECT_EQ(back.dIndvDob, dao::Date::fromYmd(1970, 8, 5));
    // The date in 2199 is lost for good: it was stored as Null, and Null is read as the base date.
    EXPECT_EQ(back.dIndvDoM, data::ComnConvZenw::GetBaseDate());
    EXPECT_EQ(back.iMrgStat, 0);  // a stored 0 stays 0
    EXPECT_EQ(back.npFmlySno, 7);
    EXPECT_EQ(back.sPrevIndvName, "ABC");
}

// The number comes from LAN_CTRL in gdbCommon while the row goes into gdbAgent, so one workspace
// transaction has to cover both. Without it a failed save could use up a number.
TEST_F(IndividualTest, TheRecordDrawsTheClientNumberInsideTheSaveAndARollbackReturnsIt)
{
    clsIndvData d;
    d.init();
    d.sIndvName = "NEW";
    d.sIndvSex = "F";
    // Outside a transaction insert throws, and Next_ID still reads 40 afterwards.
    EXPECT_THROW(clsIndvData::record().insert(gdbAgent, d), std::logic_error);
    EXPECT_EQ(value(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 6").toLong(), 40);
    dao::Workspace w = gdbAgent.workspace();
    w.beginTrans();
    clsIndvData::record().insert(gdbAgent, d);
    EXPECT_EQ(d.nIndvSno, 40);
    // The rollback takes back the row and the counter together, which is why the next insert draws
    // 40 again.
    w.rollback();
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 40"), 0);
    EXPECT_EQ(value(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 6").toLong(), 40);
    dao::inTransaction(w, [&] { clsIndvData::record().insert(gdbAgent, d); });
    EXPECT_EQ(d.nIndvSno, 40);
    EXPECT_EQ(v("SELECT Indv_Sex FROM INDIVIDUAL WHERE Indv_Sno = 40").toString(), "F");
    // The blank after the name stays even when the post name is empty.
    EXPECT_EQ(v("SELECT Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno = 40").toString(), "NEW ");
}

// quickRecord leaves out Indv_Add1, a column of the same table. Such a column must not be written
// by an insert, read by find or blanked by an update, and the test follows Indv_Add1 through all
// three.
TEST_F(IndividualTest, TheQuickEntryRecordWritesItsOwnColumnsAndDrawsItsNumberInsideTheSave)
{
    clsIndvData d;
    d.init();
    d.sIndvName = "  RAVI ";
    d.sIndvPostN = "RAO ";
    d.sIndvSex = "M";
    d.nFmlySno = 7;
    d.dIndvDob = dao::Date::fromYmd(1980, 3, 15);
    d.dIndvDobAc = d.dIndvDoM = data::ComnConvZenw::GetBaseDate();
    d.cIndvInPm = dao::Currency::fromWhole(1500);
    d.bIndvIcTx = true;
    d.sIndvAdd1 = "NOT ITS OWN";  // the client master's column: never written by the quick entry
    // Reads the counter anew at each call, since it is compared after a rollback, an insert and an
    // update.
    const auto next = [] {
        return value(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 6").toLong();
    };
    EXPECT_THROW(clsIndvData::quickRecord().insert(gdbAgent, d), std::logic_error);
    dao::Workspace w = gdbAgent.workspace();
    w.beginTrans();
    clsIndvData::quickRecord().insert(gdbAgent, d);
    EXPECT_EQ(d.nIndvSno, 40);
    EXPECT_EQ(next(), 41);
    w.rollback();
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 40"), 0);
    EXPECT_EQ(next(), 40);

    dao::inTransaction(w, [&] { clsIndvData::quickRecord().insert(gdbAgent, d); });
    ASSERT_EQ(d.nIndvSno, 40);
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 40", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("Indv_Name").toString(), "RAVI");
    EXPECT_EQ(rs.value("Indv_PostN").toString(), "RAO");
    EXPECT_EQ(rs.value("Indv_NmPst").toString(), "RAVI RAO");
    EXPECT_EQ(rs.value("Fmly_Sno").toLong(), 7);
    EXPECT_EQ(rs.value("Indv_Dob").toDate(), dao::Date::fromYmd(1980, 3, 15));
    EXPECT_TRUE(rs.value("Indv_DoM").isNull());  // no date is written as Null
    EXPECT_EQ(rs.value("IndvDob_MmDd").toString() + rs.value("IndvDoM_MmDd").toString(), "03150000");
    EXPECT_EQ(rs.value("Indv_InPm").toCurrency(), dao::Currency::fromWhole(1500));
    EXPECT_TRUE(rs.value("Indv_IcTx").toBool());
    // Null, and not the text set in the record, shows that the insert left the column out.
    EXPECT_TRUE(rs.value("Indv_Add1").isNull());
    rs.close();

    // Read back: Null dates as the base date, the number as its key.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_FNam = '  GOPAL ', Indv_Add1 = 'MG ROAD' WHERE Indv_Sno = 40");
    // A fresh record, so that a field find fails to read would not pass with a value left over
    // from the insert.
    clsIndvData back;
    back.init();
    ASSERT_TRUE(clsIndvData::quickRecord().find(gdbAgent, {Variant(40)}, back));
    EXPECT_EQ(back.nIndvSno, 40);
    EXPECT_EQ(back.sIndvFNam, "GOPAL");
    EXPECT_EQ(back.dIndvDoM, data::ComnConvZenw::GetBaseDate());
    EXPECT_EQ(back.dIndvDob, dao::Date::fromYmd(1980, 3, 15));
    EXPECT_EQ(back.cIndvInPm, dao::Currency::fromWhole(1500));
    // The row holds MG ROAD by now, yet the field stays empty because the column is not among
    // those read.
    EXPECT_TRUE(back.sIndvAdd1.empty());

    back.sIndvName = "RAVI KUMAR";
    // The record has no address in it, so an update that wrote this column too would wipe out MG
    // ROAD. An update draws no number either: the counter stays at 41.
    dao::inTransaction(w, [&] { clsIndvData::quickRecord().update(gdbAgent, back); });
    // The joined name is built again from the new name and the post name read back.
    EXPECT_EQ(v("SELECT Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno = 40").toString(), "RAVI KUMAR RAO");
    EXPECT_EQ(v("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 40").toString(), "MG ROAD");
    EXPECT_EQ(next(), 41);
}

// sharedRowMap writes what a couple has in common. The address and the marital status go over to
// his row, while his name, father's name and sex stay his own.
TEST_F(IndividualTest, AHusbandTakesOnlyTheSharedColumnsOfHisWife)
{
    addIndividual(20, "HUSBAND", 0, "OLD ROAD");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_FNam = 'HIS FATHER', Indv_Sex = 'M' WHERE Indv_Sno = 20");
    // The record starts as a copy of his own row, so differences can come only from the five
    // fields set below.
    clsIndvData wife = loaded(20);
    wife.sIndvName = "WIFE";
    wife.sIndvFNam = "HER FATHER";
    wife.sIndvSex = "F";
    wife.sIndvAdd1 = "NEW ROAD";
    wife.iMrgStat = -1;
    dao::Recordset rs = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    // seek searches the index chosen here, so setIndex comes first; edit then works on the row
    // that seek made current.
    rs.setIndex("O_INDV_SNO");
    rs.seek("=", {Variant(20)});
    ASSERT_FALSE(rs.noMatch());
    rs.edit();
    clsIndvData::sharedRowMap().write(wife, rs);
    // The map fills the row being edited; update is what stores it.
    rs.update();
    rs.close();
    EXPECT_EQ(v("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "NEW ROAD");
    EXPECT_EQ(v("SELECT Indv_MStat FROM INDIVIDUAL WHERE Indv_Sno = 20").toInt(), 0) << "none chosen is stored as 0";
    EXPECT_EQ(v("SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "HUSBAND");
    EXPECT_EQ(v("SELECT Indv_FNam FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "HIS FATHER");
    EXPECT_EQ(v("SELECT Indv_Sex FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "M");
}

// Null and 0 are told apart on loading: Null becomes -1, while a stored 0 is read as 0. Since a
// save writes -1 as 0, the difference lasts until the first save.
TEST_F(IndividualTest, ANullMaritalStatusLoadsAsNoneChosen)
{
    addIndividual(20, "X");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_MStat = NULL, Indv_AgeProof = 2 WHERE Indv_Sno = 20");
    const clsIndvData d = loaded(20);
    EXPECT_EQ(d.iMrgStat, -1);
    EXPECT_EQ(d.iAgeProof, 2);
}

// The check is made at the moment of saving, as the same name may have been stored after this
// record was begun. On a match the record takes over the number of the row found, 20, and nothing
// is inserted.
TEST_F(IndividualTest, AClientStoredMeanwhileByAnotherUserIsNotAddedTwice)
{
    addIndividual(20, "RAMA", 0, "", "K");
    clsIndvData d;
    d.init();
    updt().Store(d, 1, 0);
    d.sIndvName = "rama";
    d.sIndvPostN = "k";
    answers.ok();
    updt().Update(d, 1);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Individual Name!!..Same Individual Added by other User");
    EXPECT_EQ(d.nIndvSno, 20);
    // The row the agency starts with and number 20; there is no third.
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL"), 2);
    // The refused save uses up no number.
    EXPECT_EQ(value(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 6").toLong(), 40);

    // Its own row is no duplicate.
    clsIndvData own = loaded(20);
    own.sIndvFNam = "FATHER";
    updt().Update(own, 2);
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(v("SELECT Indv_FNam FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "FATHER");
}

// The same-name check finds a client whatever the case and the blanks
// around the stored name, never a longer or shorter name.
TEST_F(IndividualTest, TheSameNameCheckIgnoresCaseAndBlanksAtTheEnds)
{
    addIndividual(21, "  Sita Devi  ", 0, "", "K");
    addIndividual(22, "SITA DEVIKA", 0, "", "K");
    addIndividual(23, "Gopal", 0, "", "");
    // In character order "Gopal!" comes right after "Gopal" followed by blanks, because ! is the
    // next character after the blank. It is the first name a search reaching too far would let in.
    addIndividual(24, "Gopal!", 0, "", "");
    struct Case {
        const char* name;
        const char* post;
        // The client number left out of the search, 0 for none. It lets a stored client be saved
        // under the name it already has.
        std::int32_t except;
        std::int32_t found;
    } cases[] = {
        {"sita devi", "k", 0, 21}, {" SITA DEVI ", " K", 0, 21}, {"Sita Devi", "", 0, 0},
        {"Sita Dev", "K", 0, 0},   {"sita devika", "k", 0, 22},  {"gopal", "", 0, 23},
        {"GOPAL", "", 23, 0},      {"gopal!", "", 0, 24},        {"Gopa", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.post);
        EXPECT_EQ(FindSameIndividual(gdbAgent, c.name, c.post, c.except), c.found);
    }
}

// Each save's check reads through the name index, never every client: the
// work of a save does not grow with the agency.
TEST_F(IndividualTest, TheSameNameCheckSearchesTheNameIndexInsteadOfReadingEveryClient)
{
    for (int i = 0; i < 300; ++i) addIndividual(1000 + i, "CLIENT " + std::to_string(i));
    // EXPLAIN QUERY PLAN gives the steps the engine would take without running the query, one row
    // a step, with the wording in the fourth column. In character order, CLIENT 7 up to CLIENT 7!
    // takes in the name with blanks after it, and a blank up to ! takes in names that begin with a
    // blank.
    dao::Recordset rs = gdbAgent.openRecordset(std::string("EXPLAIN QUERY PLAN ") + kSameIndividualQuery,
                                               dao::RecordsetType::Snapshot, dao::opt::None,
                                               {Variant("CLIENT 7"), Variant("CLIENT 7!"), Variant(" "), Variant("!"),
                                                Variant("CLIENT 7"), Variant("")});
    std::string steps;
    for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
    rs.close();
    EXPECT_NE(steps.find("USING INDEX INDIVIDUAL__O_INDV_NAME"), std::string::npos) << steps;
    // Checked as well as the index, because a plan can use the index for one part of a query and
    // still read the whole table for another.
    EXPECT_EQ(steps.find("SCAN INDIVIDUAL"), std::string::npos) << steps;
}

// Client 700 leaves family 7, which goes from 2 members to 1, and joins family 9, which goes from
// 3 to 4. Its place in the family changes from 1 to 4, following the new count.
TEST_F(IndividualTest, MovingAClientRecountsBothFamilies)
{
    addFamily(7, 2);
    addFamily(9, 3);
    clsIndvData d = loaded(700);
    d.nFmlySno = 9;
    updt().Update(d, 2);
    EXPECT_EQ(d.nFmlySnoId, 4);
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 7").toInt(), 1);
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 9").toInt(), 4);
    EXPECT_EQ(v("SELECT FmlySno_Id FROM INDIVIDUAL WHERE Indv_Sno = 700").toInt(), 4);
}

// Once the permanent lines are empty the INDV_PADD row is deleted, not kept as a blank one. The
// dialog is answered as a correction, which leads to no question about posting.
TEST_F(IndividualTest, EmptyPermanentLinesRemoveThePermanentAddress)
{
    addIndividual(20, "X");
    gdbAgent.execute("INSERT INTO INDV_PADD (Indv_Sno, Indv_PAdd1, Indv_PPhnR) VALUES (20, 'Village', '555')");
    clsIndvData d = loaded(20);
    EXPECT_EQ(d.sIndvPAdd1, "Village");
    EXPECT_EQ(d.soIndvPPhnR, "555");
    d.sIndvPAdd1.clear();
    d.sIndvPPhnR.clear();
    d.addrModified = true;
    answerChangeDialog(false, {});
    updt().Update(d, 2);
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_PADD"), 0);
}

// One Update saves the wife and then her husband: family 7 had one member, she becomes the second
// and he the third. The record is left with his place, so nFmlySnoId reads 3 and not her 2.
TEST_F(IndividualTest, AWifesSaveCarriesHerAddressToTheHusbandAddedFromTheForm)
{
    addFamily(7, 1);
    addIndividual(30, "HUSBAND", 0, "old lane");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Dob = ?, Indv_FNam = 'HIS FATHER' WHERE Indv_Sno = 30", dao::opt::None,
                     {Variant(dao::Date::fromYmd(1960, 1, 2))});
    clsIndvData d;
    d.init();
    updt().Store(d, 1, 0);
    d.sIndvName = "WIFE";
    d.sIndvSex = "F";
    d.nFmlySno = 7;
    d.nIndvHSno = 30;
    d.sIndvAdd1 = "New Colony";
    d.sIndvPhnR = "2233";
    d.isAddedHusband = true;
    updt().Update(d, 1);
    // The save clears the flag once the husband has been dealt with.
    EXPECT_FALSE(d.isAddedHusband);
    EXPECT_EQ(d.nFmlySnoId, 3);  // the husband's number after the two before him
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 30", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.value("Fmly_Sno").toLong(), 7);
    EXPECT_EQ(rs.value("FmlySno_Id").toInt(), 3);
    EXPECT_EQ(rs.value("Indv_Add1").toString(), "New Colony");
    EXPECT_EQ(rs.value("Indv_PhnR").toString(), "2233");
    // His name, father's name and birth date stay as they were, while family, address and phone
    // are now hers.
    EXPECT_EQ(rs.value("Indv_Name").toString(), "HUSBAND");
    EXPECT_EQ(rs.value("Indv_FNam").toString(), "HIS FATHER");
    EXPECT_EQ(rs.value("Indv_Dob").toDate(), dao::Date::fromYmd(1960, 1, 2));
    rs.close();
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 7").toInt(), 3);
}

// Number 31 has no row and 30 is the number just before it. Writing after a search that found
// nothing could land on another client, so the address of 30 is checked.
TEST_F(IndividualTest, AHusbandNumberWithNoRowChangesNoOtherRow)
{
    addIndividual(30, "OTHER", 0, "keep");
    clsIndvData d;
    d.init();
    updt().Store(d, 1, 0);
    d.sIndvName = "WIFE";
    d.nIndvHSno = 31;
    d.sIndvAdd1 = "elsewhere";
    d.isAddedHusband = true;
    updt().Update(d, 1);
    EXPECT_EQ(v("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 30").toString(), "keep");
}

// One stored client with a mailing and a permanent address; each case edits
// the record, answers the questions and expects the history rows written.
struct AddrCase {
    const char* what;
    // Applied to a record just loaded, so whatever it leaves alone still equals the stored row.
    std::function<void(clsIndvData&)> edit;
    bool dialog;        // whether "Change Address" is asked at all
    // Used when dialog is true; otherwise no answer is queued.
    bool change;        // "Change in Address" rather than "Only Correction"
    int postAnswer;     // the answer to "Post Changes ..." (0: not asked)
    // M is the mailing address and P the permanent one: MP means a row of each, empty text means
    // no history.
    const char* kinds;  // the Indv_MorP letters of the history, in order
};

// A history row needs three things in turn: an address line that differs in more than letter case,
// "Change in Address" in the dialog, and Yes to posting. Some cases stop short at each of these.
// Mobile, mail, city and locality change without a question.
TEST_F(IndividualTest, TheAddressHistoryKeepsRealChangesOnly)
{
    const std::vector<AddrCase> cases = {
        {"mailing change posted", [](clsIndvData& d) { d.sIndvAdd2 = "Sector 9"; }, true, true, widgets::msgbox::Yes, "M"},
        {"permanent change posted", [](clsIndvData& d) { d.sIndvPPhnO = "999"; }, true, true, widgets::msgbox::Yes, "P"},
        {"both posted, one question", [](clsIndvData& d) { d.sIndvAdd1 = "x"; d.sIndvPAdd1 = "y"; }, true, true,
         widgets::msgbox::Yes, "MP"},
        {"only a correction", [](clsIndvData& d) { d.sIndvAdd1 = "x"; }, true, false, 0, ""},
        {"change not posted", [](clsIndvData& d) { d.sIndvAdd1 = "x"; }, true, true, widgets::msgbox::No, ""},
        {"letter case only", [](clsIndvData& d) { d.sIndvAdd1 = "MAIN ROAD"; }, false, false, 0, ""},
        {"mobile, mail, city and locality", [](clsIndvData& d) {
             d.sIndvMobil = "98"; d.sIndvEMail = "a@b"; d.nIndvCity = 2; d.nCityLocat = 3; }, false, false, 0, ""},
    };
    for (const AddrCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same rows; a history row left by the case before would add
        // its letter to kinds.
        gdbAgent.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 20");
        gdbAgent.execute("DELETE FROM INDV_PADD");
        gdbAgent.execute("DELETE FROM INDV_OADD");
        addIndividual(20, "X", 0, "main road");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add2 = 'Sector 4', Indv_PhnR = '111' WHERE Indv_Sno = 20");
        gdbAgent.execute("INSERT INTO INDV_PADD (Indv_Sno, Indv_PAdd1, Indv_PPhnO) VALUES (20, 'Village', '222')");
        clsIndvData d = loaded(20);
        c.edit(d);
        // Set in every case, also where no dialog is due, so the flag by itself does not bring up
        // the dialog.
        d.addrModified = true;
        dialogsShown = 0;
        if (c.dialog) answerChangeDialog(c.change, dao::Date::fromYmd(2010, 4, 1));
        // New for each case, so its count covers the questions of this one save.
        widgets::ScriptedAnswers sa;
        if (c.postAnswer) sa.answer(c.postAnswer);
        updt().Update(d, 2);
        EXPECT_EQ(dialogsShown, c.dialog ? 1 : 0);
        EXPECT_EQ(sa.count(), c.postAnswer ? 1u : 0u);
        if (c.postAnswer) {
            EXPECT_EQ(sa.last().text, "Post Changes in Address change File");
        }

        std::string kinds;
        dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDV_OADD ORDER BY Indv_MorP",
                                                   dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const std::string k = rs.value("Indv_MorP").toString();
            kinds += k;
            // The date given in the dialog, not the day of the save.
            EXPECT_EQ(rs.value("Chng_Date").toDate(), dao::Date::fromYmd(2010, 4, 1));
            EXPECT_EQ(rs.value("Indv_Sno").toLong(), 20);
            // A permanent row has to carry this city and locality too, although the INDV_PADD row
            // above was inserted with neither.
            EXPECT_EQ(rs.value("Indv_City").toInt(), 5);
            EXPECT_EQ(rs.value("City_Locat").toInt(), 6);
            // The history holds the address as it was before the edit, not the new text.
            if (k == "M") {
                EXPECT_EQ(rs.value("Indv_Add1").toString(), "main road");
                EXPECT_EQ(rs.value("Indv_Add2").toString(), "Sector 4");
                EXPECT_EQ(rs.value("Indv_PhnR").toString(), "111");
            } else {
                // Permanent lines go into the same columns as mailing lines; Indv_MorP tells the
                // two apart.
                EXPECT_EQ(rs.value("Indv_Add1").toString(), "Village");
                EXPECT_EQ(rs.value("Indv_PhnO").toString(), "222");
            }
        }
        rs.close();
        EXPECT_EQ(kinds, c.kinds);
    }
}

// Going from no address to a first one leaves nothing old to keep, so the save goes through
// without the dialog.
TEST_F(IndividualTest, AClientWithNoAddressBeforeGetsNoHistory)
{
    addIndividual(20, "X");
    clsIndvData d = loaded(20);
    d.sIndvAdd1 = "first address";
    updt().Update(d, 2);
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD"), 0);
    EXPECT_EQ(v("SELECT Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 20").toString(), "first address");
}

// A later history row replaces one of the same client, kind and date. The first save keeps the 40
// letters; the second, dated the same day, puts "second" in their place, so what remains is the
// address just before the latest change.
TEST_F(IndividualTest, AFullWidthOldLineIsKeptWholeAndASecondChangeThatDayOverwrites)
{
    const std::string longLine(40, 'L');
    addIndividual(20, "X", 0, longLine);
    clsIndvData d = loaded(20);
    d.sIndvAdd1 = "second";
    answerChangeDialog(true, dao::Date::fromYmd(2010, 4, 1));
    answers.yes();
    updt().Update(d, 2);
    EXPECT_EQ(v("SELECT Indv_Add1 FROM INDV_OADD").toString(), longLine);

    // Loaded again, so that "second" is the old address this time.
    d = loaded(20);
    d.sIndvAdd1 = "third";
    answerChangeDialog(true, dao::Date::fromYmd(2010, 4, 1));
    answers.yes();
    updt().Update(d, 2);
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD"), 1);
    EXPECT_EQ(v("SELECT Indv_Add1 FROM INDV_OADD").toString(), "second");
}

// The history carries its own copy of the name, so a rename has to reach it. RAVI for Ravi counts
// as the same name and leaves the copy alone. A different name is written, with the post name, to
// the rows of this client and not to those of client 21.
TEST_F(IndividualTest, ARenameRenamesTheHistoryButACaseChangeDoesNot)
{
    addIndividual(20, "Ravi", 0, "", "K");
    gdbAgent.execute("INSERT INTO INDV_OADD (Indv_Sno, Indv_Name, Indv_PostN, Indv_MorP, Chng_Date) "
                     "VALUES (20, 'Ravi', 'K', 'M', ?), (21, 'Other', 'Z', 'M', ?)",
                     dao::opt::None, {Variant(dao::Date::fromYmd(2001, 1, 1)), Variant(dao::Date::fromYmd(2001, 1, 1))});
    clsIndvData d = loaded(20);
    d.sIndvName = "RAVI";
    updt().Update(d, 2);
    EXPECT_EQ(v("SELECT Indv_Name FROM INDV_OADD WHERE Indv_Sno = 20").toString(), "Ravi");

    d = loaded(20);
    d.sIndvName = "Ravi Kumar";
    d.sIndvPostN = "R";
    updt().Update(d, 2);
    EXPECT_EQ(v("SELECT Indv_Name || '/' || Indv_PostN FROM INDV_OADD WHERE Indv_Sno = 20").toString(), "Ravi Kumar/R");
    EXPECT_EQ(v("SELECT Indv_Name FROM INDV_OADD WHERE Indv_Sno = 21").toString(), "Other");
    EXPECT_EQ(dialogsShown, 0);
}

// One row in any of the ten tables created here must hold the client back. They are filled one at
// a time, so a table the guard passes over shows up by name.
TEST_F(IndividualTest, AClientHoldingAnyAccountIsNotDeleted)
{
    gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
    using namespace data::modLic_Conv;
    CreateTblNscKvpTransaction(gdbPos);
    data::DBCreate::CreateTblDlyRD_Main(gdbPos);
    CreateTblFD_Main(gdbPos);
    CreateTblMIS_Main(gdbPos);
    CreateTblPPF_Main(gdbPos);
    CreateTblRD_Main(gdbPos);
    data::DBCreate::CreateTblSB_Main(gdbPos);
    CreateTblSCSS_MAIN(gdbPos);
    CreateTblSISMaster(gdbPos, false);
    data::DBCreate::CreateTblSELFTRAN(gdbPos);
    addIndividual(20, "HOLDER");
    // The client's number is not in a column of the same name everywhere: PPF_Main has Indv_Idno
    // and SISMaster has IndividualSNo.
    const std::vector<std::pair<std::string, std::string>> accounts = {
        {"NscKvpTransaction", "Indv_Sno"}, {"DlyRD_Main", "Indv_Sno"}, {"FD_Main", "Indv_Sno"},
        {"MIS_Main", "Indv_Sno"},          {"PPF_Main", "Indv_Idno"},  {"RD_Main", "Indv_Sno"},
        {"SB_Main", "Indv_Sno"},           {"SCSS_MAIN", "Indv_Sno"},  {"SISMaster", "IndividualSNo"},
        {"SELFTRAN", "Indv_Sno"},
    };
    for (const auto& [table, column] : accounts) {
        SCOPED_TRACE(table);
        gdbPos.execute("INSERT INTO [" + table + "] ([" + column + "]) VALUES (20)");
        clsIndvData d = loaded(20);
        answers.clear();
        EXPECT_FALSE(updt().Delete(d));
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "A/c(s) Exists Deletion not allowed");
        EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 20"), 1);
        // Emptied before the next round, or this row would refuse the deletion on behalf of the
        // next table. The deletion after the loop needs all ten empty.
        gdbPos.execute("DELETE FROM [" + table + "]");
    }
    clsIndvData d = loaded(20);
    answers.clear();
    EXPECT_TRUE(updt().Delete(d));
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno = 20"), 0);
}

// Neither reading nor saving goes on without the row; both raise SysError. closeSysErrorSoon comes
// before each of the two, because the error is raised inside the call that follows it.
TEST_F(IndividualTest, AMissingClientEndsTheProgram)
{
    clsIndvData d;
    d.init();
    closeSysErrorSoon();
    EXPECT_THROW(updt().Store(d, 2, 99), SysError);
    d.nIndvSno = 99;
    d.sIndvName = "GONE";
    closeSysErrorSoon();
    EXPECT_THROW(updt().Update(d, 2), SysError);
    // The failed update has not added client 99 as a new row.
    EXPECT_EQ(n("SELECT Count(*) FROM INDIVIDUAL"), 1);
}

// Few signs differ between the two: # becomes [0-9], the ! that opens a set becomes ^, and a [
// without its ] is wrapped as [[] to stand for itself. The rest passes unchanged, including % and
// _, which are plain characters to GLOB.
TEST(IndividualSearch, JetPatternsBecomeGlobPatternsOfTheSameMeaning)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"RAM", "RAM"},         {"R*M", "R*M"},       {"R?M", "R?M"},     {"NO#", "NO[0-9]"},
        {"[AB]X", "[AB]X"},     {"[!AB]X", "[^AB]X"}, {"[A-C]", "[A-C]"}, {"50%_OFF", "50%_OFF"},
        {"OPEN[", "OPEN[[]"},   {"A]B", "A]B"},
    };
    for (const auto& [jet, glob] : cases) EXPECT_EQ(JetPatternToGlob(jet), glob) << jet;
}

// The typed text is a piece of a name: it may match anywhere and needs no * at its ends. Within it
// * spans any length and ? takes one character.
TEST_F(IndividualTest, TheSearchFindsANamePieceInAnyCaseWithJetPatterns)
{
    addIndividual(20, "Ram Kumar");
    addIndividual(21, "SHRI RAMA");
    addIndividual(22, "Sita 100%");
    addIndividual(23, "A_B Traders");
    addIndividual(24, "AXB Traders");
    addIndividual(25, "Flat 7 Rao");
    addIndividual(26, "JOSÉ PEREIRA");
    addIndividual(27, "Ёлкин Пётр");
    addIndividual(28, "Jose Peres");
    auto found = [](const std::string& typed) {
        std::vector<int> snos;
        for (const auto& [sno, name] : FindIndividualsByName(gdbAgent, typed)) snos.push_back(sno);
        // Sorted because the tests compare which clients are found, not their order.
        std::sort(snos.begin(), snos.end());
        return snos;
    };
    EXPECT_EQ(found("ram"), (std::vector<int>{20, 21}));
    EXPECT_EQ(found("r?m"), (std::vector<int>{20, 21}));
    EXPECT_EQ(found("0%"), (std::vector<int>{22}));        // % is a plain character
    EXPECT_EQ(found("a_b"), (std::vector<int>{23}));       // so is _
    EXPECT_EQ(found("flat # "), (std::vector<int>{25}));   // # one digit, the blank counts
    // A set takes one character: x or _ finds both 23 and 24, while "not _" in the next search
    // drops 23.
    EXPECT_EQ(found("a[x_]b"), (std::vector<int>{23, 24}));
    EXPECT_EQ(found("a[!_]b"), (std::vector<int>{24}));
    // Ram Kumar has the first part and the two Traders the second, but no single name has both.
    EXPECT_EQ(found("ram*traders"), (std::vector<int>{}));
    // Every letter has its case, not only the English ones.
    EXPECT_EQ(found("josé"), (std::vector<int>{26}));
    // Case is ignored but the accent is not, so jose leaves out JOSÉ.
    EXPECT_EQ(found("jose"), (std::vector<int>{28}));
    EXPECT_EQ(found("ёлк"), (std::vector<int>{27}));
    EXPECT_EQ(found("ПЁТР"), (std::vector<int>{27}));
    // Blank text finds nobody, though an empty piece would fit every name.
    EXPECT_TRUE(found("   ").empty());
    const auto rows = FindIndividualsByName(gdbAgent, "sita");
    ASSERT_EQ(rows.size(), 1u);
    // The name comes back as stored, not in the form used for comparing.
    EXPECT_EQ(rows[0].second, "Sita 100%");
}

}  // namespace
}  // namespace kd::masters::testing
