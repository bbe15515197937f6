// The shipped rates database: its text sources, the build step that turns
// them into VELTRARD.MDB, and the file the build made, opened as the program
// opens it.
#include <kd/data/databases.h>
#include "service_doubles.h"
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rates_source.h>

#include <dao/dao.h>
#include <dao/error.h>
#include <dao/tabledesc.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace kd::data::rates {
namespace {

// The test environment names the build folder. Without the variable the current folder is taken,
// so a run by hand has to start there.
std::string binaryDir()
{
    const char* b = std::getenv("KD_BINARY_DIR");
    return b ? b : ".";
}
std::string builtRatesFile() { return binaryDir() + "/bin/VELTRARD.shipped.MDB"; }

// Lists the .csv files of the source folder. A directory is read in no particular order, so the
// paths are sorted to make each run go through them alike.
std::vector<std::string> shippedSources()
{
    const char* s = std::getenv("KD_SOURCE_DIR");
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::string(s ? s : ".") + "/data/rates"))
        if (e.path().extension() == ".csv") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

dao::Workspace ratesWs() { return dao::Engine::instance().defaultWorkspace(); }

// A copy of the built file in a program folder of its own, from which the
// program's own routine makes the installation's file and opens it with the
// installation's rates password.
class ShippedRates : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        // The build step must have made this file already; the path in the message shows where it
        // was looked for.
        ASSERT_TRUE(std::filesystem::exists(builtRatesFile())) << builtRatesFile();
        // This names the installation's file, which does not exist yet. Only the shipped copy is
        // put beside it, and OpenRatesDatabase makes the one from the other.
        gsRatesFile = (dir.path() + "/VELTRARD.MDB").toStdString();
        ASSERT_TRUE(QFile::copy(QString::fromStdString(builtRatesFile()), dir.path() + "/VELTRARD.shipped.MDB"));
        // The password has to be on hand before the open call below. Kinds of file other than the
        // rates get an empty one.
        kd::data::filePasswords().provide(std::make_shared<kd::test::FakePasswords>([](FileKind kind) { return kind == FileKind::Rates ? std::string(KD_RATES_PASSWORD) : ""; }));
        ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    }
    void TearDown() override
    {
        // SetUp may have stopped before the database was opened, so the handle is tested first.
        // Handle, passwords and path are all globals, and clearing them keeps the next test from
        // starting with this one's.
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
        kd::data::filePasswords().clear();
        gsRatesFile.clear();
    }

    // The row in force on a date: the last dated on or before it.
    dao::Recordset inForce(const std::string& table, const std::string& dateField, const std::string& date,
                           const std::string& extra = {}, const std::vector<dao::Variant>& extraParams = {})
    {
        // Values are bound in the order of their question marks: the date comes first, then those
        // of the extra condition, which follows it in the statement. Rows are sorted with the
        // newest first, so the caller reads the first row. The date is dereferenced unchecked and
        // must be a real dd/mm/yyyy day.
        std::vector<dao::Variant> params{*dao::Date::fromDmy(date)};
        params.insert(params.end(), extraParams.begin(), extraParams.end());
        return gdbRates.openRecordset("SELECT * FROM " + table + " WHERE " + dateField + " <= ?" + extra +
                                          " ORDER BY " + dateField + " DESC",
                                      dao::RecordsetType::Snapshot, 0, params);
    }
};

// Compares in both directions: each described table must be in the file and match its description,
// and each table in the file must be described. Only the engine's own tables, known by their
// prefixes, are exempt from the second check.
TEST_F(ShippedRates, EveryTableIsStoredExactlyAsDescribed)
{
    std::set<std::string> described;
    for (const auto& desc : ratesTables()) {
        described.insert(desc.name);
        const dao::TableCheck check = dao::checkTable(gdbRates, desc);
        EXPECT_FALSE(check.tableMissing) << desc.name;
        // All differences of a table are gathered first, so that one failure message shows them
        // together.
        std::string diffs;
        for (const auto& d : check.differences) diffs += "\n  " + d;
        EXPECT_TRUE(check.matches()) << desc.name << diffs;
    }
    for (const auto& def : gdbRates.tableDefs()) {
        const std::string n = def.name();
        if (n.rfind("MSys", 0) == 0 || n.rfind("sqlite_", 0) == 0) continue;
        EXPECT_TRUE(described.count(n)) << "table " << n << " is in the file but not described";
    }
}

TEST_F(ShippedRates, IssueTablesAreAllDescribed)
{
    // ratesTable returns a null pointer for a name it does not know, which is what this list
    // guards against when a table is renamed or left out of the descriptions.
    for (const char* name :
         {"RDIntRates", "FD_InterestRates", "MIS_InterestRates", "SCSS_InterestRates", "PPFIntCommRates",
          "NSCInterestRates", "NSCInterestRates_10", "KVPInterestRates", "RDCommIncRates", "PPFCommIncRates",
          "NSCCommIncRates", "NSCCommIncRates_10", "KVPCommIncRates", "FD_IncCommRates", "MIS_IncCommRates",
          "SCSS_IncCommRates", "NSCPremature", "NSCPremature_10", "KVPPremature", "TDS_Rate", "NSC_NoOfYear",
          "SB_IntRates", "RD_RetAmtDeath", "NSC_Factor", "KVP_Factor", "RD_Factor", "TABLE_DBF"})
        EXPECT_NE(ratesTable(name), nullptr) << name;
    // Looked up as the program spells it in its queries.
    EXPECT_EQ(ratesTable("fd_inccommrates"), ratesTable("FD_IncCommRates"));
}

// Counts the rows of each source against its table, which src.table identifies. A source without
// rows fails as well, since an empty table would otherwise agree with an empty source.
TEST_F(ShippedRates, TheFileHoldsEverySourceRow)
{
    for (const auto& path : shippedSources()) {
        const RatesSource src = readRatesSource(path);
        dao::Recordset rs =
            gdbRates.openRecordset("SELECT COUNT(*) AS n FROM " + src.table->name, dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs.value("n").toLong(), static_cast<long>(src.rows.size())) << path;
        EXPECT_FALSE(src.rows.empty()) << path;
    }
}

struct RateCase {
    const char* table;
    const char* dateField;
    const char* date;
    const char* extra;  // a further condition with one '?', or ""
    // Bound only when extra is not empty; in the other cases the 0 is not used.
    int extraValue;
    const char* field;
    double expected;
};

TEST_F(ShippedRates, RatesInForceOnGivenDates)
{
    // Many cases come in pairs, the day a rate starts and the day before, because a mistake in the
    // date comparison shows only there: on 1 December 2011 the savings rate must be 4, and on 30
    // November still 3.5. Dates between two rows check that the earlier row stays in force.
    const RateCase cases[] = {
        // SB 4% from 1.12.2011; 3.5 the day before.
        {"SB_IntRates", "Date_efrom", "01/12/2011", "", 0, "Int_Rate", 4.0},
        {"SB_IntRates", "Date_efrom", "30/11/2011", "", 0, "Int_Rate", 3.5},
        // The withdrawn cut of 31.3.2021 is not shipped: April 2021 keeps 4.
        {"SB_IntRates", "Date_efrom", "15/04/2021", "", 0, "Int_Rate", 4.0},
        // RD 7.3% from 1.10.2018, 6.9 before it; its maturity value of Rs 10.
        {"RDIntRates", "Date_wef", "01/10/2018", "", 0, "RD_INTRATES", 7.3},
        {"RDIntRates", "Date_wef", "30/09/2018", "", 0, "RD_INTRATES", 6.9},
        {"RDIntRates", "Date_wef", "01/10/2018", "", 0, "RD_AmountPayable", 725.05},
        // Per Rs 100 from 12.12.2019, stored per Rs 10 unrounded.
        {"RDIntRates", "Date_wef", "12/12/2019", "", 0, "RD_AmountPayable", 723.138},
        {"RDIntRates", "Date_wef", "01/10/2018", "", 0, "RD_RebateInterest1", 4},
        {"RDIntRates", "Date_wef", "31/12/2004", "", 0, "RD_WInterest", 15},
        {"RDIntRates", "Date_wef", "01/01/2005", "", 0, "RD_WInterest", 9.5},
        // PPF 7.1% from 1.4.2020, and still in April 2021.
        {"PPFIntCommRates", "Date_wef", "01/04/2020", "", 0, "PPF_IntRate", 7.1},
        {"PPFIntCommRates", "Date_wef", "31/03/2020", "", 0, "PPF_IntRate", 7.9},
        {"PPFIntCommRates", "Date_wef", "01/04/2021", "", 0, "PPF_IntRate", 7.1},
        // TD: the row of the term, not of another term of the same date.
        {"FD_InterestRates", "Date_efrom", "01/10/2018", " AND NoOf_Yrs = ?", 2, "Int_Rate", 7.0},
        {"FD_InterestRates", "Date_efrom", "01/10/2018", " AND NoOf_Yrs = ?", 3, "Int_Rate", 7.2},
        {"FD_InterestRates", "Date_efrom", "31/03/2026", " AND NoOf_Yrs = ?", 5, "Int_Rate", 7.5},
        {"FD_InterestRates", "Date_efrom", "01/03/2002", " AND NoOf_Yrs = ?", 1, "Int_Rate", 7.25},
        // NSC: 7.7% and 1449 per 1000 from 1.4.2023; the 5-year term from 1.12.2011.
        {"NSCInterestRates", "NSC_InterestDate", "01/04/2023", "", 0, "NSC_InterestRates", 7.7},
        {"NSCInterestRates", "NSC_InterestDate", "01/04/2023", "", 0, "NSC_MaturityValue", 1449.0},
        {"NSCInterestRates", "NSC_InterestDate", "30/11/2011", "", 0, "NSC_NoOfYears", 6},
        {"NSCInterestRates", "NSC_InterestDate", "01/12/2011", "", 0, "NSC_NoOfYears", 5},
        {"NSCInterestRates_10", "NSC_InterestDate", "01/04/2012", "", 0, "NSC_MaturityValue", 2388.7},
        // KVP doubles in 115 months from 1.4.2023.
        {"KVPInterestRates", "KVP_InterestDate", "01/04/2023", "", 0, "KVP_MaturityValue", 2000},
        {"MIS_InterestRates", "Date_efrom", "01/04/2023", "", 0, "Int_Rate", 7.4},
        {"SCSS_InterestRates", "Date_efrom", "01/04/2023", "", 0, "Int_Rate", 8.2},
        {"SCSS_InterestRates", "Date_efrom", "01/04/2021", "", 0, "Int_Rate", 7.4},
        {"TDS_Rate", "Date_EFrom", "01/10/2024", "", 0, "Rate", 2},
        {"TDS_Rate", "Date_EFrom", "31/05/2016", "", 0, "Rate", 10},
        {"TDS_Rate", "Date_EFrom", "01/06/2007", "", 0, "ecRate", 3},
        {"TDS_Rate", "Date_EFrom", "31/05/2007", "", 0, "Rate", 5},
        {"TDS_Rate", "Date_EFrom", "01/06/2007", "", 0, "Rate", 10},
        // Cess on the tax to 2008-09 only.
        {"TDS_Rate", "Date_EFrom", "31/03/2009", "", 0, "ecRate", 3},
        {"TDS_Rate", "Date_EFrom", "01/04/2009", "", 0, "ecRate", 0},
        // The yearly income free of TDS.
        {"TDS_Rate", "Date_EFrom", "30/06/2010", "", 0, "Min_TDSAmt", 2500},
        {"TDS_Rate", "Date_EFrom", "01/07/2010", "", 0, "Min_TDSAmt", 5000},
        {"TDS_Rate", "Date_EFrom", "31/05/2016", "", 0, "Min_TDSAmt", 5000},
        {"TDS_Rate", "Date_EFrom", "01/06/2016", "", 0, "Min_TDSAmt", 15000},
        {"TDS_Rate", "Date_EFrom", "31/03/2025", "", 0, "Min_TDSAmt", 15000},
        {"TDS_Rate", "Date_EFrom", "01/04/2025", "", 0, "Min_TDSAmt", 20000},
        {"TDS_Rate", "Date_EFrom", "01/04/2025", "", 0, "Rate", 2},
        // Commission from 1.12.2011: MPKBY 4% on RD, 0.5% on TD, nil on SCSS.
        {"RDCommIncRates", "RD_DateWef", "01/04/2020", "", 0, "RD_CommRates", 4},
        {"FD_IncCommRates", "Date_efrom", "01/04/2020", "", 0, "Comm_Rate", 0.5},
        {"SCSS_IncCommRates", "Date_efrom", "30/11/2011", "", 0, "Comm_Rate", 0.5},
        {"SCSS_IncCommRates", "Date_efrom", "01/12/2011", "", 0, "Comm_Rate", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.field + " on " + c.date);
        std::vector<dao::Variant> extra;
        // The query has a second question mark only when there is an extra condition, so the list
        // of values has to be empty otherwise.
        if (*c.extra) extra.push_back(c.extraValue);
        dao::Recordset rs = inForce(c.table, c.dateField, c.date, c.extra, extra);
        // A table without a row on or before the date ends the whole test here, since reading a
        // field needs a current row.
        ASSERT_FALSE(rs.eof());
        // Single fields come back as floats: compare at their precision.
        EXPECT_NEAR(rs.value(c.field).toDouble(), c.expected, 1e-5);
    }
}

// The term is stored in years, and 115 months are 9.5833... years, which no decimal holds exactly.
// Multiplying by 12 gives a value close to 115, so it must be rounded to the nearest whole number;
// cutting off the fraction could give 114.
TEST_F(ShippedRates, KvpTermComesBackAsWholeMonths)
{
    dao::Recordset rs = inForce("KVPInterestRates", "KVP_InterestDate", "01/04/2023");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(std::lround(rs.value("KVP_NoOfYears").toDouble() * 12), 115);
    rs = inForce("KVPInterestRates", "KVP_InterestDate", "01/03/2002");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(std::lround(rs.value("KVP_NoOfYears").toDouble() * 12), 92);
}

TEST_F(ShippedRates, KeysRefuseASecondRowOfTheSameDate)
{
    // The shipped file already has rows of this date, so inserting it again must run into the key.
    // The key of RDIntRates is refused on the date alone, whereas that of FD_InterestRates takes
    // the term into account: 3 years is refused and 4 years accepted. The inserts change only this
    // test's copy.
    const dao::Variant d = *dao::Date::fromDmy("01/10/2018");
    EXPECT_THROW(gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES) VALUES (?, 1)", 0, {d}), dao::Error);
    EXPECT_THROW(
        gdbRates.execute("INSERT INTO FD_InterestRates (Date_efrom, NoOf_Yrs, Int_Rate) VALUES (?, 3, 1)", 0, {d}),
        dao::Error);
    // Another term of the same date is a row of its own.
    EXPECT_NO_THROW(
        gdbRates.execute("INSERT INTO FD_InterestRates (Date_efrom, NoOf_Yrs, Int_Rate) VALUES (?, 4, 1)", 0, {d}));
}

// --- the text sources ---------------------------------------------------

class RatesText : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The file name matters, as the reader takes the table from it. Binary mode writes line ends
    // just as given, including a carriage return. The stream is a temporary, closed at the end of
    // the statement, so the file is complete when its path is returned.
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string p = (dir.path() + "/").toStdString() + name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

TEST_F(RatesText, EveryShippedSourceParses)
{
    const auto sources = shippedSources();
    // With no sources found, the loop below would pass without having read anything.
    ASSERT_FALSE(sources.empty());
    for (const auto& p : sources) EXPECT_NO_THROW(readRatesSource(p)) << p;
}

TEST_F(RatesText, NotesBlanksAndEmptyFields)
{
    const auto p = write("RDIntRates.csv",
                         "# a note\n\nDate_wef, RD_INTRATES ,RD_DefaultInterest\r\n  # indented note\n"
                         "01/10/2018,7.3,\n02/12/2019 , 7.2 , 1.5\n");
    const RatesSource src = readRatesSource(p);
    EXPECT_EQ(src.table, ratesTable("RDIntRates"));
    ASSERT_EQ(src.rows.size(), 2u);
    EXPECT_EQ(src.rows[0].line, 5);
    EXPECT_TRUE(src.rows[0].values[0] == dao::Variant(*dao::Date::fromDmy("01/10/2018")));
    EXPECT_DOUBLE_EQ(src.rows[0].values[1].toDouble(), 7.3);
    // The first row ends in a comma, so its third field is there but empty. It is read as Null,
    // not as 0, and still counts as a field.
    EXPECT_TRUE(src.rows[0].values[2].isNull());
    EXPECT_EQ(src.rows[1].line, 6);
    EXPECT_DOUBLE_EQ(src.rows[1].values[2].toDouble(), 1.5);
}

TEST_F(RatesText, MalformedLinesNameFileAndLine)
{
    struct Case {
        const char* file;
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"SB_IntRates.csv", "Date_efrom,Int_Rate\n01/04/1992,5.5\n31/02/2020,4\n", 3, "Date_efrom"},
        {"SB_IntRates.csv", "Date_efrom,Int_Rate\n1/4/1992,5.5\n", 2, "dd/mm/yyyy"},
        {"SB_IntRates.csv", "Date_efrom,Int_Rate\n# note\n01/04/1992,5.5%\n", 3, "Int_Rate"},
        {"SB_IntRates.csv", "Date_efrom,Int_Rate\n01/04/1992,5,5\n", 2, "3 fields"},
        {"SB_IntRates.csv", "Date_efrom,Int_Rate\n01/04/1992\n", 2, "1 fields"},
        {"SB_IntRates.csv", "Date_efrom,Rate\n", 1, "Rate"},
        {"SB_IntRates.csv", "Date_efrom,date_EFROM\n", 1, "twice"},
        {"SB_IntRates.csv", "# only notes\n\n", 2, "header"},
        {"FD_InterestRates.csv", "Date_efrom,NoOf_Yrs\n01/04/1992,256\n", 2, "NoOf_Yrs"},
        {"FD_InterestRates.csv", "Date_efrom,ReducePercentForPreMature\n01/04/1992,1.00001\n", 2, "four decimals"},
        {"NSC_NoOfYear.csv", "NoOfYear,NoOfYearDesc\n5,a description longer than twenty\n", 2, "NoOfYearDesc"},
        {"RatesOfNothing.csv", "A\n1\n", 0, "RatesOfNothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = write(c.file, c.text);
        // The error is caught by hand instead of with EXPECT_THROW because its file, line and text
        // are checked as well. Reaching the line after the call means that the bad text was
        // accepted.
        try {
            readRatesSource(p);
            ADD_FAILURE() << "read without complaint";
        } catch (const RatesSourceError& e) {
            EXPECT_EQ(e.file(), p);
            EXPECT_EQ(e.line(), c.line);
            const std::string what = e.what();
            // A match at position 0 means that the message starts with path, line number and
            // colon, for example with ":3: " after the path.
            EXPECT_EQ(what.rfind(p + ":" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

// Only one source is given, yet each described table must exist in the result: tables without a
// source are made and left empty.
TEST_F(RatesText, BuildWritesTheRowsAndEveryTable)
{
    const auto sb = write("SB_IntRates.csv", "Date_efrom,Int_Rate\n01/04/1992,5.5\n01/12/2011,4\n");
    const std::string out = (dir.path() + "/OUT.MDB").toStdString();
    buildRatesDatabase(out, {sb}, "");
    dao::Database db = ratesWs().openDatabase(out);
    for (const auto& desc : ratesTables()) EXPECT_TRUE(dao::checkTable(db, desc).matches()) << desc.name;
    // Sorting by date makes the 1992 row come first, so 5.5 and then 4 are expected.
    dao::Recordset rs = db.openRecordset("SELECT Int_Rate FROM SB_IntRates ORDER BY Date_efrom", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value("Int_Rate").toDouble(), 5.5);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value("Int_Rate").toDouble(), 4.0);
    rs.close();
    db.close();
}

TEST_F(RatesText, AFailedBuildLeavesNoFile)
{
    const std::string out = (dir.path() + "/OUT.MDB").toStdString();
    // A row its key refuses, named by its line.
    const auto dup = write("SB_IntRates.csv", "Date_efrom,Int_Rate\n01/04/1992,5.5\n\n01/04/1992,4\n");
    try {
        buildRatesDatabase(out, {dup}, "");
        ADD_FAILURE() << "a second row of one date was built";
    } catch (const RatesSourceError& e) {
        EXPECT_EQ(e.line(), 4);
    }
    EXPECT_FALSE(std::filesystem::exists(out));

    // A malformed second source: nothing is written, an older file is gone.
    std::ofstream(out) << "old";
    const auto good = write("PPFIntCommRates.csv", "Date_wef,PPF_IntRate\n01/04/2020,7.1\n");
    const auto bad = write("MIS_InterestRates.csv", "Date_efrom,Int_Rate\n01/04/2020,x\n");
    EXPECT_THROW(buildRatesDatabase(out, {good, bad}, ""), RatesSourceError);
    EXPECT_FALSE(std::filesystem::exists(out));

    // Two sources of one table.
    const auto again = write("ppfintcommrates.CSV", "Date_wef,PPF_IntRate\n01/04/2021,7.1\n");
    EXPECT_THROW(buildRatesDatabase(out, {good, again}, ""), RatesSourceError);
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The build step itself: a malformed line stops it with the file and line.
TEST_F(RatesText, BuildToolReportsFileAndLine)
{
    // Needs the tool to be built beforehand, as the test runs the finished program and not its
    // functions.
    const std::string tool = binaryDir() + "/bin/kd_rates_build";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    const auto bad = write("TDS_Rate.csv", "Date_EFrom,Rate,ecRate\n01/10/2024,2,0\n01-10-2025,2,0\n");
    const std::string out = (dir.path() + "/OUT.MDB").toStdString();
    // The output path comes before the sources. popen passes on only the standard output, so the
    // error output is joined to it; otherwise the message would not be in the text checked below.
    const std::string cmd = "'" + tool + "' '" + out + "' '" + bad + "' 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    // pclose waits for the tool to end and returns its status, which must not be zero, so that a
    // build calling the tool stops too.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    // The message has the same form as the exception's text, path and line first, followed by the
    // name of the column at fault.
    EXPECT_NE(output.find(bad + ":3: Date_EFrom"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace kd::data::rates
