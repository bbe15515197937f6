// The agency and group rows: numbering through LAN_CTRL inside one
// transaction, no half-made group or agency, the agent details of a new
// agency under the number it really gets, and the name checks.

#include "fixture.h"
#include "service_doubles.h"

#include <masters/agency_record.h>
#include <masters/agent_master.h>

#include <kd/data/lanctrl.h>
#include <kd/data/schema.h>
#include <kd/data/tables.h>

using namespace kd;
using namespace kd::masters;
using kd::masters::testing::MastersTest;

namespace {

// Stores groups and agencies as rows of AGENT and reads the columns back with SQL, so the checks
// see the database and not the records passed in. Groups and agencies draw their numbers from one
// counter, so a test stores its group first and hands the number it got to the agency. StoreAgency
// adds a row in mode 1 and changes one in mode 2. The later tests feed tables of good and bad
// entries to the name, pin, date and scheme checks, where an empty message means accepted.
GroupRecord group(const std::string& name)
{
    GroupRecord g;
    g.name = name;
    // The blanks around the address and the eight digits of the pin make the store's clean-up
    // visible: they must arrive as "12 Mall Road" and "110001".
    g.add1 = "  12 Mall Road ";
    g.pinCd = "11000199";
    g.eMail = "grp@example.in";
    g.finYearB = dao::Date::fromYmd(2026, 4, 1);
    return g;
}

// Starts from the defaults of a new agency and sets only name and group, so a test changes just
// the fields it is about. In each call here grp is a number that StoreGroup returned.
AgencyRecord agency(const std::string& name, std::int16_t grp)
{
    AgencyRecord r = newAgencyRecord(dao::Date::fromYmd(2027, 3, 15));
    r.name = name;
    r.agrp = grp;
    return r;
}

}  // namespace

TEST_F(MastersTest, GroupGetsRowFilesAndCounters)
{
    const std::int16_t n = StoreGroup(group("North Group"), gdbCommon);
    EXPECT_EQ(n, 3);
    // A group's own row carries 2 in Agnt_Agrp, not its own number. The agencies under it carry
    // the group's number in that column.
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Agrp FROM AGENT WHERE Agnt_Sno = 3").toLong(), 2);
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = 3").toString(), "North Group");
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_PinCd FROM AGENT WHERE Agnt_Sno = 3").toString(), "110001");
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Add1 FROM AGENT WHERE Agnt_Sno = 3").toString(), "12 Mall Road");
    // The record gives only the first day of the year, 1 April 2026; the last day is worked out
    // when the row is stored.
    EXPECT_EQ(value(gdbCommon, "SELECT Fin_YearC FROM AGENT WHERE Agnt_Sno = 3").toDate(),
              dao::Date::fromYmd(2027, 3, 31));
    EXPECT_EQ(value(gdbCommon, "SELECT Ind_Language FROM AGENT WHERE Agnt_Sno = 3").toString(), "HINDI");
    // Each new group gets its own seven counter rows, keyed by its number. The counter that
    // numbers the AGENT rows themselves is kept under Agnt_Agrp 0.
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = 3"), 7);
    // The number in a file name is padded to two digits, so 3 gives 03, while a longer number such
    // as 300 is written whole.
    EXPECT_TRUE(exists("AGENT03.QDW"));
    EXPECT_TRUE(exists("POS03.QDW"));
    EXPECT_TRUE(exists("Report03.QDW"));
    // The next group takes the next number.
    EXPECT_EQ(StoreGroup(group("South Group"), gdbCommon), 4);
}

// The group's row through its record: blanks around its texts dropped, the
// pin code cut to six, the columns every group holds, and read back whole.
TEST_F(MastersTest, GroupRowIsWrittenAndReadThroughItsRecord)
{
    // The values go in by position, so a field inserted or moved in GroupRecord would put these
    // texts in other columns without an error, as nearly all of them are strings.
    GroupRecord g{"  East Group ", " 4 Park Lane ", "", "", "", "4000012345", " 022-1 ", "", " 98200 ", "", "e@x.in ",
                  "", dao::Date::fromYmd(2026, 4, 1)};
    // This call stores the row without going through StoreGroup and still returns 3, so the number
    // is drawn together with the row.
    const std::int16_t n = StoreGroupRow(g, gdbCommon);
    EXPECT_EQ(n, 3);
    // The column name is joined into the SQL text because a parameter can stand only for a value,
    // not for a column.
    const auto col = [&](const char* name) {
        return value(gdbCommon, std::string("SELECT ") + name + " FROM AGENT WHERE Agnt_Sno = 3");
    };
    EXPECT_EQ(col("Agnt_Name").toString(), "East Group");
    EXPECT_EQ(col("Agnt_Add1").toString(), "4 Park Lane");
    EXPECT_EQ(col("Agnt_PinCd").toString(), "400001");
    EXPECT_EQ(col("Agnt_PhnO").toString(), "022-1");
    EXPECT_EQ(col("Agnt_EMail").toString(), "e@x.in");
    // An empty code is stored as one blank, unlike the trimmed texts above, so a reader must not
    // test this column for an empty string.
    EXPECT_EQ(col("Agnt_Code").toString(), " ");
    EXPECT_EQ(col("Agnt_City").toLong(), 0);
    // From here on come values that g never set; the store supplies them for every group.
    EXPECT_EQ(col("ACapt_Sno").toLong(), 2);
    EXPECT_EQ(col("Stamp_Val").toCurrency(), dao::Currency::fromWhole(2));
    EXPECT_EQ(col("Ver_No").toCurrency(), dao::Currency::fromWhole(1));
    EXPECT_FALSE(col("Multi_Lang").toBool());
    EXPECT_EQ(col("Fin_YearC").toDate(), dao::Date::fromYmd(2027, 3, 31));
    EXPECT_EQ(col("Agnt_Pnum").toLong(), 0);  // the defaults of every new AGENT row
    EXPECT_FALSE(col("Agnt_Ask2").toBool());

    GroupRecord back;
    ASSERT_TRUE(GroupRecord::record().find(gdbCommon, {dao::Variant(std::int16_t{3})}, back));
    EXPECT_EQ(back.sno, 3);
    EXPECT_EQ(back.name, "East Group");
    EXPECT_EQ(back.mobil, "98200");
    EXPECT_EQ(back.finYearB, dao::Date::fromYmd(2026, 4, 1));
    // Row values without a date leave the financial year as it was.
    GroupRecord::rowMap().fromValues({{"Fin_YearB", dao::Variant(dao::Null)}, {"Agnt_Name", dao::Variant("West")}},
                                     back);
    // Values are applied one column at a time: the Null date is passed over and keeps what the
    // record held, while the name in the same call is replaced.
    EXPECT_EQ(back.finYearB, dao::Date::fromYmd(2026, 4, 1));
    EXPECT_EQ(back.name, "West");
}

TEST_F(MastersTest, GroupWhoseFilesFailLeavesNothingBehind)
{
    // The fake hands this function the name of each creation step. Throwing at one of them stands
    // for a disk that fills up while the group's files are being made.
    kd::data::creationSteps().provide(std::make_shared<kd::test::FakeCreationSteps>([](const std::string& step) {
        if (step == "scheme: tables")
            throw dao::Error(3026, "test", "Not enough space on disk.");
    }));
    // Counted before the attempt, so the check does not depend on how many rows the fixture puts
    // in.
    const long agents = count(gdbCommon, "SELECT Count(*) FROM AGENT");
    EXPECT_ANY_THROW(StoreGroup(group("Broken Group"), gdbCommon));
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT"), agents);
    // 3 is the number this group would have got, as the first group stored in a test does. Counter
    // rows left under it would belong to no group.
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = 3"), 0);
    // Rolling back a database transaction does not remove files from the disk, so their absence
    // has to be checked apart from the rows.
    EXPECT_FALSE(exists("AGENT03.QDW"));
    EXPECT_FALSE(exists("POS03.QDW"));
}

TEST_F(MastersTest, NewAgencyAgentDetailsGoUnderTheNumberTheAgencyGets)
{
    const std::int16_t grp = StoreGroup(group("North Group"), gdbCommon);
    // Another workstation drew a number that it never stored: the last row
    // plus one is no longer the next number.
    const auto burnt = data::modDWLanCtrl::GetNextId(data::modDWLanCtrl::LanTablCode::Agent, 0, true, gdbCommon);
    // The group has 3 and the drawn number is 4, with no AGENT row behind it. The rest of the test
    // means nothing without this gap, hence the assert.
    ASSERT_EQ(burnt, grp + 1);

    AgentSchemeValues rd;
    rd.since = dao::Date::fromYmd(2026, 5, 1);
    rd.renewal = dao::Date::fromYmd(2027, 4, 30);
    rd.authority = "AUTH-7";
    rd.certificate = "CERT-9";
    rd.aslassLimit = dao::Currency::fromWhole(10000);
    AgencyRecord r = agency("Ravi Kumar", grp);
    // The scheme details travel in the same call as the agency, because the caller cannot know its
    // number beforehand. The key 5 selects the RD columns.
    const std::int16_t sno = StoreAgency(r, 1, gdbCommon, {{5, rd}});
    // The agency becomes 5. Working from the last stored row would give 3 + 1 = 4 and file the
    // details under a number that is not this agency's.
    EXPECT_EQ(sno, burnt + 1);
    EXPECT_EQ(value(gdbCommon, "SELECT RD_CertificateNo FROM AgentMaster WHERE Agnt_Sno = ?", {dao::Variant(sno)})
                  .toString(),
              "CERT-9");
    // One row in all shows that nothing was also written under the skipped number.
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AgentMaster"), 1);
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Agrp FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(sno)}).toLong(), grp);
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Class FROM AGENT WHERE Agnt_Sno = ?", {dao::Variant(sno)}).toLong(), 2);
}

TEST_F(MastersTest, FailedAgencySaveAddsNoRowAndKeepsTheCounter)
{
    const std::int16_t grp = StoreGroup(group("North Group"), gdbCommon);
    const long before = count(gdbCommon, "SELECT Count(*) FROM AGENT");
    // Tabl_Code 1 with Agnt_Agrp 0 is the row that numbers groups and agencies alike. It is read
    // after the group is stored, since that store moves it on too.
    const long next = value(gdbCommon, "SELECT Next_Id FROM LAN_CTRL WHERE Tabl_Code = 1 AND Agnt_Agrp = 0").toLong();
    AgencyRecord r = agency("Ravi Kumar", grp);
    r.eMail = std::string(45, 'x');  // wider than its column
    EXPECT_ANY_THROW(StoreAgency(r, 1, gdbCommon));
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT"), before);
    // The counter must come back with the failed row. If the number were drawn outside the
    // transaction, each refused save would leave a gap.
    EXPECT_EQ(value(gdbCommon, "SELECT Next_Id FROM LAN_CTRL WHERE Tabl_Code = 1 AND Agnt_Agrp = 0").toLong(), next);
}

TEST_F(MastersTest, AgencyNumbersAbove255)
{
    // A common file made before the key was 16-bit.
    data::TableDesc byteKey = data::tables::AgentMaster();
    // The key has to be the first field of the description for this to change the right one; the
    // assert below confirms that it was Agnt_Sno.
    byteKey.fields.front().type = dao::DataType::Byte;
    // The fixture's table has to go first, as the one with the byte key is built under the same
    // name.
    gdbCommon.deleteTableDef("AgentMaster");
    dao::TableDef def = data::appendTable(gdbCommon, byteKey);
    data::appendIndexes(def, byteKey.indexes);
    ASSERT_EQ(gdbCommon.tableDef("AgentMaster").field("Agnt_Sno").type(), dao::DataType::Byte);

    AgentSchemeValues old;
    old.certificate = "OLD";
    // Number 9 fits a byte, so this row can be stored under the old key and later show whether
    // widening lost anything.
    StoreAgentMaster(gdbCommon, 9, 5, old);
    // A byte ends at 255. Setting the counter to 300 makes the next group 300 and the agency after
    // it 301, and neither would fit the old key.
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_Id = 300 WHERE Tabl_Code = 1 AND Agnt_Agrp = 0");
    const std::int16_t grp = StoreGroup(group("Big Group"), gdbCommon);
    EXPECT_EQ(grp, 300);
    EXPECT_TRUE(exists("POS300.QDW"));
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = 300"), 7);
    AgentSchemeValues ppf;
    ppf.since = dao::Date::fromYmd(2026, 5, 1);
    ppf.renewal = dao::Date::fromYmd(2027, 4, 30);
    ppf.authority = "A";
    ppf.certificate = "C";
    AgencyRecord r = agency("Wide Agency", grp);
    // The details must go under 301, which is possible only once the key column has been widened.
    const std::int16_t sno = StoreAgency(r, 1, gdbCommon, {{6, ppf}});
    EXPECT_EQ(sno, 301);
    EXPECT_EQ(value(gdbCommon, "SELECT PPF_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 301").toString(), "C");
    // The rows stored before the key was widened are kept, and so is its index.
    EXPECT_EQ(value(gdbCommon, "SELECT RD_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 9").toString(), "OLD");
    EXPECT_TRUE(gdbCommon.tableDef("AgentMaster").hasIndex("OPPF_AGNT_SNO"));
    // In DAO an Integer is 16 bits wide, the same width as the std::int16_t numbers used here.
    EXPECT_EQ(gdbCommon.tableDef("AgentMaster").field("Agnt_Sno").type(), dao::DataType::Integer);
}

TEST_F(MastersTest, EditRulesOfTheAgencyRow)
{
    const std::int16_t grp = StoreGroup(group("North Group"), gdbCommon);
    AgencyRecord r = agency("Ravi Kumar", grp);
    r.dob = dao::Date::fromYmd(1970, 1, 2);
    r.qualSince = dao::Date::fromYmd(2001, 1, 1);
    const std::int16_t sno = StoreAgency(r, 1, gdbCommon);
    // Puts in values by plain SQL, behind the store's back, so that loading and the later save
    // have something to correct.
    gdbCommon.execute("UPDATE AGENT SET Agnt_NameH = 'x', Ind_Language = '' WHERE Agnt_Sno = ?", dao::opt::None,
                      {dao::Variant(sno)});

    AgencyRecord e;
    ASSERT_TRUE(LoadAgencyRow(sno, e, gdbCommon));
    EXPECT_EQ(e.language, "ENGLISH");  // an empty language reads as the program's
    // Both dates are removed from the record, but the save treats them differently. A missing
    // birth date leaves the stored 2 January 1970 alone, while a missing qualification date
    // overwrites the stored one with an empty date.
    e.dob.reset();
    e.qualSince.reset();
    e.pinCd = "56001234";
    StoreAgency(e, 2, gdbCommon);
    const std::vector<dao::Variant> key{dao::Variant(sno)};
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_DOB FROM AGENT WHERE Agnt_Sno = ?", key).toDate(),
              dao::Date::fromYmd(1970, 1, 2));
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Qual_Since FROM AGENT WHERE Agnt_Sno = ?", key).toDate(), dao::Date());
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_PinCd FROM AGENT WHERE Agnt_Sno = ?", key).toString(), "560012");
    // Changing the agency clears the 'x' set above, so this column does not keep its old content
    // across an edit.
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_NameH FROM AGENT WHERE Agnt_Sno = ?", key).toString(), "");
    EXPECT_EQ(value(gdbCommon, "SELECT Ind_Language FROM AGENT WHERE Agnt_Sno = ?", key).toString(), "ENGLISH");
    // A single row under the name shows that mode 2 changed the agency in place and did not add a
    // second one.
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT WHERE Agnt_Name = 'Ravi Kumar'"), 1);
}

TEST_F(MastersTest, LogoIsStoredOnlyFromAnExistingFile)
{
    const std::int16_t grp = StoreGroup(group("North Group"), gdbCommon);
    const std::string logo = root + "/logo.bin";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before StoreAgency reads it.
    std::ofstream(logo, std::ios::binary) << "PICTURE";
    AgencyRecord r = agency("Ravi Kumar", grp);
    r.logoPath = logo;
    const std::int16_t sno = StoreAgency(r, 1, gdbCommon);
    const std::vector<dao::Variant> key{dao::Variant(sno)};
    const dao::Bytes stored = value(gdbCommon, "SELECT Agnt_Logo FROM AGENT WHERE Agnt_Sno = ?", key).toBytes();
    // The column holds the file's bytes as they are. Seven letters pass as a logo, so the content
    // is not checked for being a picture.
    EXPECT_EQ(std::string(stored.begin(), stored.end()), "PICTURE");
    r.logoPath.clear();
    StoreAgency(r, 2, gdbCommon);
    r.logoPath = root + "/gone.bmp";
    StoreAgency(r, 2, gdbCommon);
    // Checked after two saves, one with an empty path and one naming a file that is not there.
    // Neither may wipe the stored logo.
    EXPECT_EQ(value(gdbCommon, "SELECT Agnt_Logo FROM AGENT WHERE Agnt_Sno = ?", key).toBytes(), stored);
}

TEST_F(MastersTest, NameChecks)
{
    const std::int16_t grp = StoreGroup(group("North Group"), gdbCommon);
    AgencyRecord r = agency("Ravi Kumar", grp);
    const std::int16_t sno = StoreAgency(r, 1, gdbCommon);

    // With mode 1 the name is checked for a new agency and sel is 0; with mode 2 sel is the agency
    // being edited.
    struct Case {
        const char* name;
        int mode;
        std::int16_t sel;
        const char* expect;
    };
    // Two names are stored at this point, "North Group" and "Ravi Kumar". Case and outer blanks do
    // not matter in the comparison, and an agency may not take a group's name either. " Ravi Kumar
    // " passes in mode 2 because the only match is the edited row itself. A leading digit is
    // allowed.
    const Case cases[] = {
        {"", 1, 0, "Agency Name!!..Invalid Character"},
        {"   ", 1, 0, "Agency Name!!..Invalid Character"},
        {"  *Star", 1, 0, "Agency Name!!..Invalid Character"},
        {"(Paren", 1, 0, "Agency Name!!..Invalid Character"},
        {"&Co", 1, 0, "Agency Name!!..Invalid Character"},
        {"RAVI kumar", 1, 0, "Agency Name!!..Duplicate "},
        {"north group", 2, sno, "Agency Name!!..Duplicate "},
        {" Ravi Kumar ", 2, sno, ""},
        {"1st Agency", 1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAgencyName(c.name, c.mode, c.sel, "Agency", gdbCommon), c.expect) << c.name;

    // The check works in the other direction too: a group may not take an agency's name. The
    // ending of this message differs from the agency's.
    EXPECT_EQ(CheckGroupName("ravi KUMAR", gdbCommon), "Group Name!!..Duplicate..");
    EXPECT_EQ(CheckGroupName("!Bang", gdbCommon), "Group Name!!..Invalid Character");
    EXPECT_EQ(CheckGroupName("East Group", gdbCommon), "");
}

// What the agency and group forms refuse before a save: a pin code that is
// not six digits, a financial year that does not begin on 1 April, a birth
// after today.
TEST(AgencyEntryChecks, PinCodeFinancialYearAndBirthDate)
{
    // A blank pin is accepted, so the field is optional. Outer blanks are dropped before counting,
    // but a blank inside or a sign is refused: "-11000" has six characters and only five digits.
    const std::pair<const char*, const char*> pins[] = {
        {"", ""},
        {"   ", ""},
        {"110001", ""},
        {" 110001 ", ""},
        {"ABCDEF", "Pin Code should be of 6 digits"},
        {"11000A", "Pin Code should be of 6 digits"},
        {"11001", "Pin Code should be of 6 digits"},
        {"1100011", "Pin Code should be of 6 digits"},  // cut to six, it would name another place
        {"110 001", "Pin Code should be of 6 digits"},
        {"-11000", "Pin Code should be of 6 digits"},
    };
    for (const auto& [pin, told] : pins) EXPECT_EQ(CheckPinCode(pin), told) << "'" << pin << "'";

    const char* const badYear = "Financial Year Beginning...should be 1st April !";
    // A missing date has its own message. Otherwise only day and month decide, so 1991 passes as
    // well as 2026, and the days on both sides of 1 April fail.
    const std::pair<std::optional<dao::Date>, const char*> years[] = {
        {std::nullopt, "Financial Year Beginning...Invalid Date !"},
        {dao::Date::fromYmd(2026, 4, 1), ""},
        {dao::Date::fromYmd(1991, 4, 1), ""},
        {dao::Date::fromYmd(2026, 7, 15), badYear},
        {dao::Date::fromYmd(2026, 4, 2), badYear},
        {dao::Date::fromYmd(2026, 3, 31), badYear},
        {dao::Date::fromYmd(2026, 1, 1), badYear},
    };
    for (const auto& [begin, told] : years)
        EXPECT_EQ(CheckFinYearStart(begin), told) << (begin ? begin->toDmy() : "none");

    // The day is passed in and not read from the clock, so the results stay the same whenever the
    // test runs.
    const dao::Date today = dao::Date::fromYmd(2026, 6, 15);
    const char* const ahead = "Date of Birth can't be after today";
    const std::pair<std::optional<dao::Date>, const char*> births[] = {
        {std::nullopt, ""},
        {dao::Date::fromYmd(1960, 5, 20), ""},
        {today, ""},
        {dao::Date::fromYmd(2026, 6, 16), ahead},
        {dao::Date::fromYmd(2030, 12, 12), ahead},
    };
    for (const auto& [dob, told] : births) EXPECT_EQ(CheckBirthDate(dob, today), told) << (dob ? dob->toDmy() : "none");
    // A clock reading later in the day is still today.
    EXPECT_EQ(CheckBirthDate(today, dao::Date::fromYmdHms(2026, 6, 15, 18, 30, 0)), "");
}

TEST_F(MastersTest, EntityWordAndFinancialYear)
{
    EXPECT_EQ(getCompDescr(1), "Consultant");
    EXPECT_EQ(getCompDescr(2), "Advisor");
    // getCompDescr also leaves its word in this global. The line has to follow the call with 2
    // directly, before the calls below can replace the word.
    EXPECT_EQ(gsEntityWord, "Advisor");
    // Numbers other than 1 and 2 fall back to the general word.
    EXPECT_EQ(getCompDescr(0), "Agency");
    EXPECT_EQ(getCompDescr(3), "Agency");
    // 15 March 2027 comes before April, so its year began in 2026. On 1 April 2027 itself the new
    // year has already begun.
    EXPECT_EQ(finYearBegin(dao::Date::fromYmd(2027, 3, 15)), dao::Date::fromYmd(2026, 4, 1));
    EXPECT_EQ(finYearBegin(dao::Date::fromYmd(2027, 4, 1)), dao::Date::fromYmd(2027, 4, 1));
    EXPECT_EQ(finYearEnd(dao::Date::fromYmd(2026, 4, 1)), dao::Date::fromYmd(2027, 3, 31));
    // A year that starts on another day (a row stored so before the forms
    // asked for 1 April) ends the day before it comes round, 29 February counted when it lies within.
    const std::vector<std::pair<const char*, const char*>> ends{
        {"29/02/2028", "28/02/2029"}, {"28/02/2028", "27/02/2029"}, {"01/03/2027", "29/02/2028"},
        {"01/03/2028", "28/02/2029"}, {"31/12/2027", "30/12/2028"}, {"01/01/2028", "31/12/2028"},
    };
    for (const auto& [begin, end] : ends) {
        // Both functions must give the same day. From 1 March 2027 the year runs to 29 February
        // 2028, but from 1 March 2028 only to 28 February 2029. A start on 29 February ends on the
        // 28th of the next year.
        EXPECT_EQ(finYearEnd(*dao::Date::fromDmy(begin)).toDmy(), end) << begin;
        EXPECT_EQ(yearLessADay(*dao::Date::fromDmy(begin)).toDmy(), end) << begin;
    }
}

TEST_F(MastersTest, AgentMasterModesAndValidation)
{
    AgentSchemeValues v;
    v.since = dao::Date::fromYmd(2026, 1, 1);
    v.renewal = dao::Date::fromYmd(2026, 12, 31);
    v.authority = "AU";
    v.certificate = "CE";
    v.city = 4;
    v.branch = 6;
    // Mode 2 writes one set of details to several schemes at once; the four prefixes checked next
    // all receive branch 6, while RD stays Null.
    dao::inTransaction(ws(), [&] { StoreAgentMaster(gdbCommon, 9, 2, v); });
    for (const char* p : {"NSC", "FD", "MIS", "KVP"})
        EXPECT_EQ(value(gdbCommon, std::string("SELECT ") + p + "_Branch FROM AgentMaster WHERE Agnt_Sno = 9").toLong(),
                  6)
            << p;
    EXPECT_TRUE(value(gdbCommon, "SELECT RD_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 9").isNull());

    // A combo left without a choice keeps what is stored; KVP alone changes.
    AgentSchemeValues k = v;
    // A branch of -1 means no choice was made. The 6 stored by mode 2 must survive, though the
    // certificate in the same call is replaced.
    k.branch = -1;
    k.certificate = "KV";
    StoreAgentMaster(gdbCommon, 9, 3, k);
    EXPECT_EQ(value(gdbCommon, "SELECT KVP_Branch FROM AgentMaster WHERE Agnt_Sno = 9").toLong(), 6);
    EXPECT_EQ(value(gdbCommon, "SELECT KVP_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 9").toString(), "KV");
    EXPECT_EQ(value(gdbCommon, "SELECT NSC_CertificateNo FROM AgentMaster WHERE Agnt_Sno = 9").toString(), "CE");
    AgentSchemeValues shown;
    // Nothing was stored in mode 7, yet it finds the certificate that mode 2 wrote. It is "CE" and
    // not the later "KV", so it is not read from the KVP columns.
    ASSERT_TRUE(LoadAgentMaster(gdbCommon, 9, 7, shown));
    EXPECT_EQ(shown.certificate, "CE");
    EXPECT_EQ(agentMasterCaption(5), "RD Agent Master Details");
    EXPECT_EQ(agentMasterCaption(7), "SAS Agent Master Details");

    struct Case {
        std::optional<dao::Date> since, renewal;
        const char* auth;
        const char* cert;
        const char* msg;
    };
    const dao::Date d = dao::Date::fromYmd(2026, 1, 1);
    // Each refused row breaks a single rule. Equal dates are refused although the message says
    // "less than", so the renewal must be at least one day after the start. An authority of blanks
    // counts as empty.
    const Case cases[] = {
        {std::nullopt, d, "a", "c", "Please enter the Agency Start Date."},
        {d, std::nullopt, "a", "c", "Please enter the Agency Renewal Date."},
        {d, d, "a", "c", "Renewal date cannot be less than start date."},
        {d, d.addDays(-1), "a", "c", "Renewal date cannot be less than start date."},
        {d, d.addDays(1), "  ", "c", "Please enter the Agent Authority Number."},
        {d, d.addDays(1), "a", "", "Please enter the Agent Certificate Number."},
        {d, d.addDays(1), "a", "c", ""},
    };
    for (const Case& c : cases) {
        AgentSchemeValues x;
        x.since = c.since;
        x.renewal = c.renewal;
        x.authority = c.auth;
        x.certificate = c.cert;
        EXPECT_EQ(ValidateAgentMaster(x), c.msg);
    }
}
