// The conversion of an agency's report file to newer shipped definitions:
// small shipped and agency files built from definition text, the result
// compared with a golden dump of the merged tables.

#include <quillon/rpt_convert.h>
#include <quillon/rpt_defsource.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_schema.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the report file conversion on pairs of small databases and checks what it leaves behind:
// the merged tables, the messages, the backup copy, and the ids and marks given to reports and
// their items. Definition text is built into a shipped file and an agency file in a temporary
// folder; a test may then alter either file directly, runs the conversion, and reads the agency
// file back as text or by query. The fixture shares the two paths and the list of messages between
// its helpers. The files have to be built, and closed again after a change, before the conversion
// runs. Building, opening and converting have to use the same password.
const char* const kConvPassword = "conv-secret";

// Flag tells the conversion what the release did to a row: 1 is new, 2 changed, 3 withdrawn and 0
// unchanged. Report 9001 has a second RptFields table because a column list holds for the rows
// below it, and only item 6 needs SubRpt_ID. That item points to report 9005, a number the agency
// text uses for a report of the agent's own.
const char* const kShippedText = R"(
@table Printers
Printer_Code | Printer_Name | Flag
1            | PDF          | 2
2            | Laser Jet    | 2
3            | Dot Matrix   | 1
9            | Withdrawn    | 3

@table PaperSizes
PaperSize_Code | PaperSize_Name  | Paper_Width | Paper_Height | Paper_ScaleWidth | Paper_ScaleHeight | Flag
9              | A4 210 x 297 mm | 11906       | 16838        | 11906            | 16838             | 2
70             | Pass book       | 5000        | 7000         | 5000             | 7000              | 1
71             | Not flagged     | 1           | 1            | 1                | 1                 | 0

@table RptFldTypes
Fld_Type | Type_Name  | Flag
0        | Text item  | 2
12       | Chart      | 1

@table RptID
Rpt_ID | Rpt_Name             | Rpt_Short | Flag
9001   | Sample account list  | SAMPLE    | 2
9005   | Pass book            | PASSBK    | 1

[rptVersionNo]
VersionNo = 105

@identity Rpt_ID=9001 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Sample account list
Rpt_Short = SAMPLE
System_Created = True
Rpt_Header = 1
Rpt_Details = 2
Flag = 2

@table RptSections
Sec_ID | Sec_Name       | Sec_Len | Flag
1      | Report header  | 1000    | 2
2      | Details        | 300     | 0
3      | Report footer  | 400     | 1

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Flag
1        | 1      | Scheme   | 1

@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text         | Font_Name       | Flag
1      | 1      | 1        | rptTEXT  | List of Accounts | Times New Roman | 2
1      | 9      | 3        | rptTEXT  | As on date       | NULL            | 1
1      | 4      | 4        | rptTEXT  | Old note         | Arial           | 3
2      | 5      | 1        | rptTEXT  | Unchanged        | Arial           | 0

@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type     | Fld_Text | SubRpt_ID | Flag
2      | 6      | 2        | rptSUBREPORT | NULL     | 9005      | 0

@identity Rpt_ID=9005 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Pass book
Rpt_Short = PASSBK
System_Created = True
Rpt_Header = 1
Flag = 1

@table RptSections
Sec_ID | Sec_Name         | Sec_Len | Flag
1      | Pass book header | 800     | 1

@table RptImages
Image_Code | Image_Name | Flag
5          | Logo       | 2
6          | Seal       | 1
7          | STAMP      | 3

@table Charts
Chrt_ID | Chrt_Sub_ID | Chrt_User_ID | Chrt_Name            | Ttl_Text        | No_of_Cols | Flag
9002    | 0           | 0            | Old deposits         | NULL            | 1          | 3
9003    | 0           | 2            | Agent's chart        | NULL            | 1          | 3
9004    | 0           | 0            | Collections by month | Monthly takings | 3          | 2
9006    | 0           | 0            | New chart            | Brand new       | 2          | 1
9007    | 0           | 1            | Agent's pie          | Shipped title   | 2          | 2

@table ChrtSeries
Chrt_ID | Chrt_Sub_ID | Chrt_User_ID | Chrt_Series_No | Color | Flag
9002    | 0           | 0            | 1              | 0     | 3
9003    | 0           | 2            | 1              | 0     | 3
9004    | 0           | 0            | 1              | 255   | 2
9006    | 0           | 0            | 1              | 65280 | 1
9007    | 0           | 1            | 1              | 99    | 2
)";

// Report 9001 stands here three times: user 1 has the system-created definition, user 5 a copy of
// it (Rpt_Org_UserId = 1) and user 7 a definition marked as not system created. The withdrawn item
// "Old note" has id 4 for user 1 and id 3 for user 5, while user 7's id 4 holds another text.
// Tests append further definitions to this text, so an appended part has to open with its own
// @identity line.
const char* const kAgencyText = R"(
@table Printers
Printer_Code | Printer_Name
1            | PDF
4            | laser jet

@table PaperSizes
PaperSize_Code | PaperSize_Name | Paper_Width | Paper_Height
9              | A4 old         | 100         | 200

@table RptFldTypes
Fld_Type | Type_Name
0        | Text

@table RptID
Rpt_ID | Rpt_Name | Rpt_Short
9001   | Old name | OLD

[rptVersionNo]
VersionNo = 1

@identity Rpt_ID=9001 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Sample account list
Rpt_Short = SAMPLE
System_Created = True

@table RptSections
Sec_ID | Sec_Name      | Sec_Len
1      | Report header | 720
2      | Details       | 300

@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text | Font_Name
1      | 4      | 1        | rptTEXT  | Old note | Arial

@identity Rpt_ID=9001 Rpt_SubId=0 Rpt_UserID=5
[Reports]
Rpt_Name = My account list
Rpt_Short = MYLIST
Rpt_Org_UserId = 1

@table RptSections
Sec_ID | Sec_Name  | Sec_Len
1      | My header | 900
2      | Details   | 250

@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type   | Fld_Text      | Font_Name
1      | 1      | 1        | rptTEXT    | Accounts list | Courier
1      | 2      | 2        | rptTEXT    | My line       | Courier
1      | 3      | 7        | rptTEXT    | Old note      | Courier
2      | 5      | 1        | rptTEXT    | Mine          | Courier
2      | 6      | 2        | rptPICTURE | Logo          | NULL
2      | 7      | 3        | rptPICTURE | 101           | NULL

@identity Rpt_ID=9001 Rpt_SubId=0 Rpt_UserID=7
[Reports]
Rpt_Name = Agent's own list
Rpt_Short = OWNLIST
Rpt_Header = 9
System_Created = False

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Top      | 500

@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text    | Fld_Name
1      | 1      | 1        | rptTEXT  | Own heading | OLDNAME
1      | 4      | 2        | rptTEXT  | To go       | NULL

# the agent's own reports: one on the shipped key of the new pass book, one
# holding the first "-New-" name
@identity Rpt_ID=9005 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Pass book
Rpt_Short = MINE
System_Created = False

@identity Rpt_ID=9008 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Pass book-New-1
Rpt_Short = MINE2
System_Created = False

@table RptImages
Image_Code | Image_Name
101        | Logo
102        | Stamp

@table Charts
Chrt_ID | Chrt_Sub_ID | Chrt_User_ID | Chrt_Name     | Ttl_Text | No_of_Cols | Usr_Modified
9002    | 0           | 0            | Old deposits  | NULL     | 1          | False
9003    | 0           | 2            | Agent's chart | NULL     | 1          | True
9004    | 0           | 0            | Collections   | Old      | 5          | False
9007    | 0           | 1            | My pie        | My title | 4          | True

@table ChrtSeries
Chrt_ID | Chrt_Sub_ID | Chrt_User_ID | Chrt_Series_No
9002    | 0           | 0            | 1
9003    | 0           | 2            | 1
9007    | 0           | 1            | 1
9007    | 0           | 1            | 3
9004    | 0           | 0            | 1
9004    | 0           | 0            | 2
9004    | 0           | 0            | 3
9004    | 0           | 0            | 4
9004    | 0           | 0            | 5
)";

// One call of the message handler. The style is stored as given, so a test can tell an information
// message from a critical one without reading the text.
struct ConvMessage {
    std::string text;
    int style;
    std::string title;
};

// googletest makes a new object of this class for each test, so the folder and the message list
// start empty. SetUp fixes only the paths; a test has to call build or buildBoth before open, dump
// or convert can find a file.
class RptConvertTest : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder with its content when the fixture is destroyed, backups
    // included. The golden files lie elsewhere, in KD_REPORTS_GOLDEN_DIR.
    QTemporaryDir dir;
    std::string shipped;
    std::string agency;
    // Filled in the order shown by the handler from SetUp. A test that converts more than once and
    // counts messages has to clear the list in between.
    std::vector<ConvMessage> messages;

    void SetUp() override
    {
        kd::test::ensureApp();
        // clsRptConv is given two paths and no password, so the one set here has to match the one
        // build gives to the new files.
        quillon::clsRptMain::SetReportDbPassword(kConvPassword);
        // The handler captures the fixture itself, so it must not outlive it; TearDown replaces
        // it.
        quillon::setRptMessageHandler([this](const std::string& text, int style, const std::string& title) {
            // nothing may wait for the user while the file is locked
            EXPECT_FALSE(dao::anyTransactionOpen()) << text;
            messages.push_back({text, style, title});
            // The answer comes from the style alone, so a run goes through without a user.
            return quillon::rptDefaultAnswer(style);
        });
        shipped = dir.filePath("Dofrel.MDB").toStdString();
        // Backups take their name from this stem: the first copy of Report01.QDW is
        // Report01_00001.Tmp.
        agency = dir.filePath("Report01.QDW").toStdString();
    }
    // Runs after a failed ASSERT as well, so the handler with its pointer to this fixture is
    // replaced before the fixture goes.
    void TearDown() override { quillon::setRptMessageHandler({}); }

    // Puts text into the temporary folder and returns the full path. A file of the same name is
    // overwritten, which lets a test build the same database a second time from other text.
    std::string writeText(const std::string& name, const std::string& text)
    {
        const std::string f = dir.filePath(QString::fromStdString(name)).toStdString();
        // The stream is a temporary and closes at the end of the statement, so the text is written
        // out before the path is handed on.
        std::ofstream(f) << text;
        return f;
    }
    // Makes a database from definition text. The text file is named after the database,
    // Dofrel.MDB.qdef or Report01.QDW.qdef, so the two builds of one test do not overwrite each
    // other's source. An empty version is passed on as it is; tests use it for a file without a
    // release version.
    void build(const std::string& path, const std::string& text, const std::string& version)
    {
        const std::string name = std::filesystem::path(path).filename().string() + ".qdef";
        quillon::rptBuildDefinitionDatabase(path, {writeText(name, text)}, kConvPassword, version);
    }
    // The shipped release is fixed at 3.0.122, so the agency version alone decides whether a run
    // has work to do: 3.0.110 is converted, 3.0.122 is not.
    void buildBoth(const std::string& agencyVersion, const std::string& agencyText = kAgencyText)
    {
        build(shipped, kShippedText, "3.0.122");
        build(agency, agencyText, agencyVersion);
    }

    // Opens through the same workspace class that holds the password set in SetUp. The caller has
    // to close the result before it starts a conversion on the same file.
    dao::Database open(const std::string& path)
    {
        dao::OpenOptions o;
        o.password = kConvPassword;
        return quillon::clsRptMain::Workspace().openDatabase(path, o);
    }
    // Runs `work` on the agency file, closed again after.
    template <class F>
    void onAgency(F work)
    {
        dao::Database db = open(agency);
        // An ASSERT inside work returns from that lambda only: close still follows, and the test
        // itself goes on with the line after onAgency.
        work(db);
        db.close();
    }

    // The tables the conversion writes, as text: one line per row in key order.
    std::string dump(const std::string& path)
    {
        // One table of the dump. A comparison of two dumps covers the columns named in cols and no
        // others.
        struct Part {
            const char* table;
            const char* cols;
            const char* order;
        };
        // A table, column or sort order changed here changes the text of dump, so the golden file
        // rpt_convert_merged has to be written again with it.
        static const Part parts[] = {
            {"Printers", "Printer_Code, Printer_Name", "Printer_Code"},
            {"PaperSizes", "PaperSize_Code, PaperSize_Name, Paper_Width, Paper_Height", "PaperSize_Code"},
            {"RptFldTypes", "Fld_Type, Type_Name", "Fld_Type"},
            {"RptID", "Rpt_ID, Rpt_Name, Rpt_Short", "Rpt_ID"},
            {"Reports", "Rpt_ID, Rpt_SubId, Rpt_UserID, Rpt_Name, Rpt_Short, Rpt_Org_UserId, Rpt_Header, Rpt_Details",
             "Rpt_ID, Rpt_UserID"},
            {"RptSections", "Rpt_ID, Rpt_UserID, Sec_ID, Sec_Name, Sec_Len", "Rpt_ID, Rpt_UserID, Sec_ID"},
            {"RptGroups", "Rpt_ID, Rpt_UserID, Grp_SrNo, Grp_ID, Grp_Name", "Rpt_ID, Rpt_UserID, Grp_SrNo"},
            {"RptFields", "Rpt_ID, Rpt_UserID, Sec_ID, Fld_Id, Fld_SrNo, Fld_Type, Fld_Text, Fld_Name, Font_Name, SubRpt_ID, Fld_HorzAlign",
             "Rpt_ID, Rpt_UserID, Sec_ID, Fld_Id"},
            {"RptImages", "Image_Code, Image_Name", "Image_Code"},
            {"Charts", "Chrt_ID, Chrt_Sub_ID, Chrt_User_ID, Chrt_Name, Ttl_Text, No_of_Cols, Usr_Modified",
             "Chrt_ID, Chrt_User_ID"},
            {"ChrtSeries", "Chrt_ID, Chrt_User_ID, Chrt_Series_No, Color", "Chrt_ID, Chrt_User_ID, Chrt_Series_No"},
            {"rptVersionNo", "VersionNo", "VersionNo"},
        };
        dao::Database db = open(path);
        std::ostringstream out;
        // Two numbers share the name VersionNo. The database property is the release, such as
        // 3.0.122, and decides whether a run is needed; the rptVersionNo table, last in the list,
        // holds the layout number. With both in the text, an unchanged dump also shows that a
        // failed run did not stamp the file.
        out << "VersionNo property: " << (db.hasProperty("VersionNo") ? db.property("VersionNo").toString() : "(none)")
            << "\n";
        for (const Part& p : parts) {
            out << "[" << p.table << "]\n";
            dao::Recordset rs = db.openRecordset(std::string("SELECT ") + p.cols + " FROM " + p.table + " ORDER BY " +
                                                     p.order,
                                                 dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const dao::Variant v = rs.field(i).value();
                    // NULL is written out as a word, so a null column and an empty text give
                    // different lines.
                    out << (i ? " | " : "") << (v.isNull() ? "NULL" : v.toString());
                }
                out << "\n";
            }
            rs.close();
        }
        db.close();
        return out.str();
    }

    // Compares text with a stored file. If KD_UPDATE_GOLDEN is set, whatever its value, the text
    // is written to that file instead and nothing is compared.
    void expectGoldenDump(const std::string& name, const std::string& text)
    {
        const std::string path = std::string(KD_REPORTS_GOLDEN_DIR) + "/" + name + ".txt";
        if (std::getenv("KD_UPDATE_GOLDEN")) {
            std::ofstream(path) << text;
            // FAIL marks the writing run as failed, so it cannot pass for a comparison. It leaves
            // this helper only; the calling test goes on.
            FAIL() << "golden file written: " << path;
        }
        std::ifstream in(path);
        ASSERT_TRUE(in) << "no golden file " << path;
        std::stringstream want;
        want << in.rdbuf();
        EXPECT_EQ(want.str(), text);
    }

    // Makes a new clsRptConv for each call, so a stage told to fail in one run does not fail in
    // the next. Passing true to ConvertMDBs asks for the failure message as well.
    quillon::RptConversionResult convert(const std::string& failAt = {})
    {
        quillon::clsRptConv conv(shipped, agency);
        if (!failAt.empty()) conv.FailStageForTest(failAt);
        return conv.ConvertMDBs(true);
    }
};

// Goes from 3.0.110 to 3.0.122 and compares the merged tables as a whole with the golden dump. The
// result fields and the messages are not part of that dump and are checked one by one.
TEST_F(RptConvertTest, OlderFileTakesTheShippedChangesAndKeepsTheUsersWork)
{
    buildBoth("3.0.110");
    // Taken before the run, so that the rows of the shipped file can be compared afterwards.
    const std::string shippedBefore = dump(shipped);

    const quillon::RptConversionResult r = convert();

    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    // ok speaks for the conversion and compactError for the compaction after it, so a run can have
    // ok true and still an error here.
    EXPECT_TRUE(r.compactError.empty()) << r.compactError;
    expectGoldenDump("rpt_convert_merged", dump(agency));
    // the shipped file is only read
    EXPECT_EQ(dump(shipped), shippedBefore);
    // the agent's changed chart the release withdrew stays, and is named
    ASSERT_EQ(r.keptCharts, std::vector<std::string>{"Agent's chart"});
    // An ASSERT, since the lines below index the list. The first message names the backup, the
    // second the chart that was kept.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].text.find("Your Original Report Database is copied to File : " + r.backup), std::string::npos);
    EXPECT_EQ(messages[0].style, quillon::msgstyle::Information);
    EXPECT_NE(messages[1].text.find("Agent's chart"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(r.backup));
}

// The progress window of the run: what it was shown, and when it went.
struct ConvProgressLog {
    QString title;
    // Starts as true, so the test sees false only if the run has called SetCancellable(false).
    bool cancellable = true;
    std::vector<std::string> stages;  // first lines, in order
    bool closed = false;
};

// Takes the place of the progress window and writes what it is told into a log. Whoever asks for
// the window owns the display, so the log is shared with the platform and can still be read once
// the display is gone.
class ConvRecordingDisplay : public quillon::RptProgressDisplay {
public:
    explicit ConvRecordingDisplay(std::shared_ptr<ConvProgressLog> log) : log_(std::move(log)) {}
    void SetLine(int n, const QString& text) override
    {
        if (n == 1) log_->stages.push_back(text.toStdString());
    }
    void SetTitle(const QString& title) override { log_->title = title; }
    void SetCancellable(bool c) override { log_->cancellable = c; }
    void Close() override { log_->closed = true; }

private:
    std::shared_ptr<ConvProgressLog> log_;
};

// Gives out recording displays that write to the one log made with the platform, so a test reads
// the log from the platform without holding a display.
class ConvRecordingPlatform : public quillon::RptPlatform {
public:
    std::shared_ptr<ConvProgressLog> log = std::make_shared<ConvProgressLog>();
    // The parent widget and the callback are ignored, so the display has no way to call back into
    // the run.
    std::unique_ptr<quillon::RptProgressDisplay> CreateProgressWindow(QWidget*, std::function<void()>) override
    {
        return std::make_unique<ConvRecordingDisplay>(log);
    }
};

// Runs a whole conversion with the recording platform and compares the stage names, in order, with
// a full list. A stage added, renamed or moved in the conversion has to be changed in that list
// too.
TEST_F(RptConvertTest, ProgressWindowNamesEachStageAndCannotBeStopped)
{
    buildBoth("3.0.110");
    // The platform is set outside the fixture, which does not restore it. It is kept here and put
    // back right after the run, before an ASSERT could end the test.
    const std::shared_ptr<quillon::RptPlatform> was = quillon::rptPlatformPtr();
    auto platform = std::make_shared<ConvRecordingPlatform>();
    quillon::setRptPlatform(platform);
    bool closedBeforeMessages = false;
    // Takes the place of the handler from SetUp, so messages stays empty in this test and the
    // check for an open transaction is not made. It refers to local variables; TearDown replaces
    // it before another test starts.
    quillon::setRptMessageHandler([&](const std::string&, int style, const std::string&) {
        // Written anew at each message, so the value left is the one seen at the last message.
        closedBeforeMessages = platform->log->closed;
        return quillon::rptDefaultAnswer(style);
    });
    const bool ok = convert().ok;
    quillon::setRptPlatform(was);
    ASSERT_TRUE(ok);
    EXPECT_EQ(platform->log->title, "Report Conversion");
    EXPECT_FALSE(platform->log->cancellable);
    EXPECT_TRUE(closedBeforeMessages);
    // the schema stage names each table; the stages after it themselves
    EXPECT_EQ(platform->log->stages,
              (std::vector<std::string>{"Reports", "RptGroups", "RptSections", "RptFields", "RptFieldList",
                                        "RptDefaults", "Printers", "PaperSizes", "RptFldTypes", "RptID", "RptImages",
                                        "Charts", "ChrtAxes", "ChrtElementsBkgrnd", "ChrtElementsFont", "ChrtSeries",
                                        "ChrtElements", "rptVersionNo", "Printer", "PaperSizes",
                                        "Report Field Types", "Report IDs", "Checking System Created Reports", "Reports",
                                        "Report Sections", "Report Groups",
                                        "Report Fields", "Report Images", "Charts", "Reports", "Compacting Database"}));
}

// Equal versions mean no work, which is not a failure: ran is false while ok is true, there is no
// backup and no message, and the agency dump is unchanged.
TEST_F(RptConvertTest, SameReleaseRunsNothing)
{
    buildBoth("3.0.122");
    const std::string before = dump(agency);
    const quillon::RptConversionResult r = convert();
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.backup.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dump(agency), before);
    // The first backup would have this name, so its absence shows that no copy was taken.
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("Report01_00001.Tmp").toStdString()));
}

// The agency version is as low as 3.0.1 and still nothing runs: a shipped file with an empty
// version does not count as newer.
TEST_F(RptConvertTest, ShippedFileWithoutVersionIsNeverNewer)
{
    build(shipped, kShippedText, "");
    build(agency, kAgencyText, "3.0.1");
    const std::string before = dump(agency);
    EXPECT_FALSE(convert().ran);
    EXPECT_EQ(dump(agency), before);
}

// A successful run gives the agency file the shipped version, 3.0.122. The second run therefore
// compares equal versions and leaves the tables alone.
TEST_F(RptConvertTest, SecondRunAfterSuccessFindsTheFileCurrent)
{
    buildBoth("3.0.110");
    ASSERT_TRUE(convert().ok);
    const std::string after = dump(agency);
    messages.clear();
    EXPECT_FALSE(convert().ran);
    EXPECT_EQ(dump(agency), after);
}

// A failure in any stage undoes the whole run: the file as it was, not
// stamped, its copy kept, and converted in full at the next opening.
TEST_F(RptConvertTest, FailingStageLeavesTheFileAsItWas)
{
    // The list comes from the conversion class itself, so a stage added to it is tested without a
    // change to this loop. Each prefix serves three times: it chooses the stage that fails, it
    // opens the failure text, and it follows "Error Description" in the message.
    for (const std::string& prefix : quillon::clsRptConv::StagePrefixes()) {
        SCOPED_TRACE(prefix);
        messages.clear();
        // Emptied for each stage, so both databases are built new and the backup numbers start
        // over: the failed run's copy is 00001 and the next run's 00002.
        for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
            std::filesystem::remove(e.path());
        buildBoth("3.0.110");
        const std::string before = dump(agency);

        const quillon::RptConversionResult failed = convert(prefix);
        EXPECT_TRUE(failed.ran);
        EXPECT_FALSE(failed.ok);
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // failure text begins with the prefix.
        EXPECT_EQ(failed.failure.rfind(prefix, 0), 0u) << failed.failure;
        EXPECT_EQ(dump(agency), before);
        EXPECT_TRUE(std::filesystem::exists(failed.backup));
        // One message names the backup and one reports the failure. The first comes even though
        // the run was undone, since the copy is kept.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].title, "Report Conversion");
        EXPECT_EQ(messages[1].style, quillon::msgstyle::Critical);
        EXPECT_NE(messages[1].text.find("Unable to run conversion. You may experience errors while running reports."),
                  std::string::npos);
        EXPECT_NE(messages[1].text.find("Error Description : " + prefix), std::string::npos);

        // No failing stage is set here, and the agency file still has its old version, so this run
        // has all the work to do again and must reach the same golden tables as an undisturbed
        // one.
        const quillon::RptConversionResult next = convert();
        EXPECT_TRUE(next.ran);
        EXPECT_TRUE(next.ok) << next.failure;
        // the copy of the failed run stays beside the new one
        EXPECT_TRUE(std::filesystem::exists(failed.backup));
        EXPECT_NE(next.backup, failed.backup);
        expectGoldenDump("rpt_convert_merged", dump(agency));
    }
}

// The argument of ConvertMDBs governs the failure message alone: with false the run still fails
// and still says where the backup is.
TEST_F(RptConvertTest, FailureMessageOnlyWhenAsked)
{
    buildBoth("3.0.110");
    // Made directly and not through convert, which passes true.
    quillon::clsRptConv conv(shipped, agency);
    conv.FailStageForTest("Report ID: ");
    EXPECT_FALSE(conv.ConvertMDBs(false).ok);
    // the copy is named all the same
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, quillon::msgstyle::Information);
}

TEST(RptConvertBackup, CopiesAreNumberedNextAndKept)
{
    QTemporaryDir d;
    const auto touch = [&](const char* name) { std::ofstream(d.filePath(name).toStdString()) << "x"; };
    const std::string user = d.filePath("Report07.QDW").toStdString();
    EXPECT_EQ(quillon::rptNextBackupName(user), d.filePath("Report07_00001.Tmp").toStdString());
    touch("Report07_00001.Tmp");
    touch("Report07_00003.Tmp");
    // Has to be passed over, as x is no digit. The next name belongs to Report08; if it were
    // counted, its 9 would give 00010.
    touch("Report07_0000x.Tmp");
    touch("Report08_00009.Tmp");
    EXPECT_EQ(quillon::rptNextBackupName(user), d.filePath("Report07_00004.Tmp").toStdString());
    // Asking for the next name removes no earlier copy.
    EXPECT_TRUE(QFile::exists(d.filePath("Report07_00001.Tmp")));
}

// Layout number 1 stands for 105, while 0, 100 and 101 come back as they are. kAgencyText carries
// 1, so a file built from it counts as layout 105, the number the shipped text has, unless a test
// writes another number into it.
TEST(RptConvertLayout, OurFilesCountAs105)
{
    EXPECT_EQ(quillon::rptLayoutNumber(1), 105);
    EXPECT_EQ(quillon::rptLayoutNumber(0), 0);
    EXPECT_EQ(quillon::rptLayoutNumber(100), 100);
    EXPECT_EQ(quillon::rptLayoutNumber(101), 101);
}

// Codes in an emptied printer table run from 1. PDF and Laser Jet are only marked as changed, yet
// they are added, as there is no row left to change; the printer marked 3 is not added.
TEST_F(RptConvertTest, NewPrinterIntoAnEmptyTableTakesCodeOne)
{
    buildBoth("3.0.110");
    onAgency([](dao::Database& db) { db.execute("DELETE FROM Printers"); });
    ASSERT_TRUE(convert().ok);
    onAgency([](dao::Database& db) {
        dao::Recordset rs = db.openRecordset("SELECT Printer_Code, Printer_Name FROM Printers ORDER BY Printer_Code",
                                             dao::RecordsetType::Snapshot);
        std::vector<std::string> got;
        for (; !rs.eof(); rs.moveNext())
            got.push_back(rs.value("Printer_Code").toString() + " " + rs.value("Printer_Name").toString());
        rs.close();
        EXPECT_EQ(got, (std::vector<std::string>{"1 PDF", "2 Laser Jet", "3 Dot Matrix"}));
    });
}

TEST_F(RptConvertTest, NoCodeLeftIsRefusedNamingTheTable)
{
    buildBoth("3.0.110");
    // 32767 is the highest value of a signed 16-bit number. The new printer Dot Matrix needs a
    // code above the highest one in use, and there is none, so the run is refused and undone.
    onAgency([](dao::Database& db) { db.execute("UPDATE Printers SET Printer_Code = 32767 WHERE Printer_Code = 4"); });
    const std::string before = dump(agency);
    const quillon::RptConversionResult r = convert();
    EXPECT_FALSE(r.ok);
    // The failure text opens with the prefix of the stage, which here is also the name of the
    // table that ran out of codes.
    EXPECT_EQ(r.failure.rfind("Printers: ", 0), 0u) << r.failure;
    EXPECT_NE(r.failure.find("Printers"), std::string::npos);
    EXPECT_EQ(dump(agency), before);
}

// Picture numbers start at 101 in an empty table, so the shipped codes 5 and 6 are not taken over:
// Logo becomes 101 and Seal 102. STAMP is marked 3 and is not added.
TEST_F(RptConvertTest, FirstPictureIntoAnEmptyTableIs101)
{
    buildBoth("3.0.110");
    onAgency([](dao::Database& db) { db.execute("DELETE FROM RptImages"); });
    ASSERT_TRUE(convert().ok);
    onAgency([](dao::Database& db) {
        dao::Recordset rs = db.openRecordset("SELECT Image_Code, Image_Name FROM RptImages ORDER BY Image_Code",
                                             dao::RecordsetType::Snapshot);
        std::vector<std::string> got;
        for (; !rs.eof(); rs.moveNext())
            got.push_back(rs.value("Image_Code").toString() + " " + rs.value("Image_Name").toString());
        rs.close();
        EXPECT_EQ(got, (std::vector<std::string>{"101 Logo", "102 Seal"}));
    });
}

TEST_F(RptConvertTest, MissingTableIsMadeWithTheShippedRows)
{
    buildBoth("3.0.110");
    // The table itself goes here, not just its rows. The run then makes it again and takes the
    // shipped rows with their own codes, so Logo is 5 where an emptied table gives it 101.
    onAgency([](dao::Database& db) { db.deleteTableDef("RptImages"); });
    ASSERT_TRUE(convert().ok);
    onAgency([](dao::Database& db) {
        ASSERT_TRUE(db.hasTable("RptImages"));
        dao::Recordset rs = db.openRecordset("SELECT Image_Code, Image_Name FROM RptImages ORDER BY Image_Code",
                                             dao::RecordsetType::Snapshot);
        std::vector<std::string> got;
        for (; !rs.eof(); rs.moveNext())
            got.push_back(rs.value("Image_Code").toString() + " " + rs.value("Image_Name").toString());
        rs.close();
        // the shipped rows whole; the withdrawn one is then removed
        EXPECT_EQ(got, (std::vector<std::string>{"5 Logo", "6 Seal"}));
    });
}

// Files before 3.0.7 stored right-aligned items as 2 and centred ones as 3.
struct RemapCase {
    // Written into the agency file's VersionNo property after the build. It may be empty text.
    const char* version;
    std::vector<long> aligns;  // of the items stored as 0, 1, 2, 3
};

// A parameterised test needs WithParamInterface beside the fixture. Each case runs as a test of
// its own, with its own folder and files.
class RptConvertRemapTest : public RptConvertTest, public ::testing::WithParamInterface<RemapCase> {};

// Four items stored as 0, 1, 2 and 3 are read back after the run. Where the codes are converted
// the result is 0, 1, 0, 2: a stored 2 becomes 0 and a stored 3 becomes 2, while 0 and 1 keep
// their value.
TEST_P(RptConvertRemapTest, AlignmentCodesOfOlderFiles)
{
    const std::string items = std::string(kAgencyText) + R"(
@identity Rpt_ID=9009 Rpt_SubId=0 Rpt_UserID=1
@table RptFields
Sec_ID | Fld_Id | Fld_Type | Fld_Text | Fld_HorzAlign
1      | 1      | rptTEXT  | a        | 0
1      | 2      | rptTEXT  | b        | 1
1      | 3      | rptTEXT  | c        | 2
1      | 4      | rptTEXT  | d        | 3
)";
    buildBoth("3.0.1", items);
    // Set by hand and not through build, so that the empty case is a property holding empty text.
    // That differs from a file built with an empty version, whose codes stay as they are in
    // FileWithoutVersionIsOursAndKeepsItsAlignments.
    onAgency([&](dao::Database& db) { db.setProperty("VersionNo", dao::Variant(std::string(GetParam().version))); });
    ASSERT_TRUE(convert().ok);
    onAgency([&](dao::Database& db) {
        dao::Recordset rs = db.openRecordset("SELECT Fld_HorzAlign FROM RptFields WHERE Rpt_ID = 9009 ORDER BY Fld_Id", dao::RecordsetType::Snapshot);
        std::vector<long> got;
        for (; !rs.eof(); rs.moveNext()) got.push_back(rs.value("Fld_HorzAlign").toLong());
        rs.close();
        EXPECT_EQ(got, GetParam().aligns);
    });
}

// 3.0.10 goes with 3.0.7 and keeps its codes, so the parts of a version are compared as numbers;
// as text, 3.0.10 would sort before 3.0.7. 3.1 and the empty text are converted like 3.0.6.
INSTANTIATE_TEST_SUITE_P(Versions, RptConvertRemapTest,
                         ::testing::Values(RemapCase{"3.0.6", {0, 1, 0, 2}}, RemapCase{"3.1", {0, 1, 0, 2}},
                                           RemapCase{"", {0, 1, 0, 2}}, RemapCase{"3.0.7", {0, 1, 2, 3}},
                                           RemapCase{"3.0.10", {0, 1, 2, 3}}));

// A file built with an empty version is still converted and stamped, but its alignment codes are
// taken as current: 2 stays 2, where the empty property of the test above turns it into 0.
TEST_F(RptConvertTest, FileWithoutVersionIsOursAndKeepsItsAlignments)
{
    const std::string items = std::string(kAgencyText) + R"(
@identity Rpt_ID=9009 Rpt_SubId=0 Rpt_UserID=1
@table RptFields
Sec_ID | Fld_Id | Fld_Type | Fld_Text | Fld_HorzAlign
1      | 1      | rptTEXT  | c        | 2
)";
    buildBoth("", items);
    const quillon::RptConversionResult r = convert();
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok);
    onAgency([](dao::Database& db) {
        // The property now exists and holds the shipped release, so another run would find equal
        // versions.
        EXPECT_EQ(db.property("VersionNo").toString(), "3.0.122");
        dao::Recordset rs = db.openRecordset("SELECT Fld_HorzAlign FROM RptFields WHERE Rpt_ID = 9009", dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs.value("Fld_HorzAlign").toLong(), 2);
        rs.close();
    });
}

// The report names are cut to their columns' sizes for the layouts that
// stored them wider.
struct RebuildCase {
    // Written into the shipped file's rptVersionNo table after the build, as agencyLayout is into
    // the agency's. The two numbers together decide whether names are cut.
    long shippedLayout;
    long agencyLayout;
    // True means that the names come back with 60 and 20 characters, false with the 75 and 25 they
    // were stored with.
    bool cut;
};

class RptConvertRebuildTest : public RptConvertTest, public ::testing::WithParamInterface<RebuildCase> {};

// Makes the agency's Reports table again with wider name columns, stores names too long for the
// shipped sizes, sets the layout numbers on both sides, converts, and measures the names of user
// 5's copy.
TEST_P(RptConvertRebuildTest, NamesCutOnlyWhereTheLayoutSaysSo)
{
    buildBoth("3.0.110");
    // The lengths 75 and 25 lie above the shipped sizes of 60 and 20 and below the widened 100, so
    // the names can be stored whole and a cut shows in their length.
    const std::string name75(75, 'N');
    const std::string short25(25, 'S');
    onAgency([&](dao::Database& db) {
        // the layout of an older file: the names stored wider
        dao::TableDesc wide;
        for (const dao::TableDesc& t : quillon::rptDefinitionTables())
            if (t.name == "Reports") wide = t;
        for (dao::FieldDesc& f : wide.fields)
            if (f.name == "Rpt_Name" || f.name == "Rpt_Short") f.size = 100;
        // The narrow table gives up its name first, so that the wide one can take it, and is
        // deleted only after its rows have been copied.
        dao::TableDef def = db.tableDef("Reports");
        dao::dropIndexes(def);
        def.setName("Reports_Narrow");
        dao::createTable(db, wide);
        // SELECT * matches columns by position. The wide table is a copy of the same definition
        // with two sizes changed, so the order agrees.
        db.execute("INSERT INTO Reports SELECT * FROM Reports_Narrow");
        db.deleteTableDef("Reports_Narrow");
        db.execute("UPDATE rptVersionNo SET VersionNo = ?", dao::opt::None, {dao::Variant(GetParam().agencyLayout)});
        // The agency text has one Reports row of user 5, so the query after the run reads back
        // exactly this row.
        db.execute("UPDATE Reports SET Rpt_Name = ?, Rpt_Short = ? WHERE Rpt_UserID = 5", dao::opt::None,
                   {dao::Variant(name75), dao::Variant(short25)});
    });
    {
        dao::Database db = open(shipped);
        db.execute("UPDATE rptVersionNo SET VersionNo = ?", dao::opt::None, {dao::Variant(GetParam().shippedLayout)});
        db.close();
    }
    ASSERT_TRUE(convert().ok);
    onAgency([&](dao::Database& db) {
        dao::Recordset rs = db.openRecordset("SELECT Rpt_Name, Rpt_Short FROM Reports WHERE Rpt_UserID = 5",
                                             dao::RecordsetType::Snapshot);
        const std::size_t nameLen = rs.value("Rpt_Name").toString().size();
        const std::size_t shortLen = rs.value("Rpt_Short").toString().size();
        rs.close();
        EXPECT_EQ(nameLen, GetParam().cut ? 60u : 75u);
        EXPECT_EQ(shortLen, GetParam().cut ? 20u : 25u);
        dao::Recordset v = db.openRecordset("SELECT VersionNo FROM rptVersionNo", dao::RecordsetType::Snapshot);
        // The agency file takes over the shipped layout number whether or not the names were cut.
        EXPECT_EQ(v.value("VersionNo").toLong(), GetParam().shippedLayout);
        v.close();
    });
}

// Names are cut going from layout 100 to 101 and from 0 to 105. They stay whole where both files
// have 101, and also from 100 to 102, so a higher shipped number is not enough by itself.
INSTANTIATE_TEST_SUITE_P(Layouts, RptConvertRebuildTest,
                         ::testing::Values(RebuildCase{101, 100, true}, RebuildCase{101, 101, false},
                                           RebuildCase{102, 100, false}, RebuildCase{105, 0, true}));

}  // namespace

namespace {

// Items of a layout before 105 take their ids from the shipped items of 105.
TEST_F(RptConvertTest, ItemsOfOlderLayoutsArePairedWithTheShippedIds)
{
    // Fld_Id 0 stands for an item that has no id yet. The three Totals differ only in their
    // serial, so nothing but order can tell them apart.
    const std::string items = std::string(kAgencyText) + R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 0      | 1        | rptTEXT  | Total
1      | 0      | 2        | rptTEXT  | Total
1      | 0      | 3        | rptTEXT  | Total
1      | 0      | 7        | rptTEXT  | Stray
)";
    buildBoth("3.0.110", items);
    // Layout 100 makes this an older file. The 1 from the agency text would count as 105, and no
    // item would be paired.
    onAgency([](dao::Database& db) { db.execute("UPDATE rptVersionNo SET VersionNo = 100"); });
    {
        dao::Database db = open(shipped);
        // RptFields105 is where the ids for items of older layouts are taken from. Its rows are
        // added one at a time below, which fixes the order they are stored in.
        db.copyTable("RptFields", "RptFields105", false, false);
        // stored in this order: the first stored pairs with the first item
        for (int id : {13, 11, 12})
            db.addRow("RptFields105", {{"Rpt_ID", dao::Variant(9010)},
                                       {"Rpt_SubID", dao::Variant(0)},
                                       {"Rpt_UserID", dao::Variant(1)},
                                       {"Sec_ID", dao::Variant(1)},
                                       {"Fld_Type", dao::Variant(1001)},
                                       {"Fld_Text", dao::Variant(std::string("Total"))},
                                       {"Fld_Id", dao::Variant(id)}});
        db.close();
    }
    ASSERT_TRUE(convert().ok);
    onAgency([](dao::Database& db) {
        dao::Recordset rs = db.openRecordset("SELECT Fld_SrNo, Fld_Id FROM RptFields WHERE Rpt_ID = 9010 ORDER BY Fld_SrNo",
                                             dao::RecordsetType::Snapshot);
        std::vector<std::string> got;
        for (; !rs.eof(); rs.moveNext())
            got.push_back(rs.value("Fld_SrNo").toString() + ":" + rs.value("Fld_Id").toString());
        rs.close();
        // The Totals with serials 1, 2 and 3 take 13, 11 and 12 in stored order, not in order of
        // id. Stray finds no partner and gets its serial negated, 7 to -7.
        EXPECT_EQ(got, (std::vector<std::string>{"1:13", "2:11", "3:12", "7:-7"}));
    });
}

// The counterpart of the test before: the layout number stays at 1, which counts as 105, so an
// item with no shipped partner keeps its id 4 and does not become -7.
TEST_F(RptConvertTest, ItemsOfOurLayoutKeepTheirIds)
{
    const std::string items = std::string(kAgencyText) + R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 4      | 7        | rptTEXT  | Stray
)";
    buildBoth("3.0.110", items);
    ASSERT_TRUE(convert().ok);
    onAgency([](dao::Database& db) {
        dao::Recordset rs = db.openRecordset("SELECT Fld_Id FROM RptFields WHERE Rpt_ID = 9010", dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs.value("Fld_Id").toLong(), 4);
        rs.close();
    });
}

}  // namespace

namespace {

// A compaction that cannot be done leaves the file converted, and says so.
TEST_F(RptConvertTest, FailedCompactionIsReportedAndTheFileStaysConverted)
{
    buildBoth("3.0.110");
    // the compaction's work file cannot be made: a folder holds its name
    const std::filesystem::path blocker(agency + ".compacting");
    std::filesystem::create_directory(blocker);
    // The file inside keeps the folder from being removed as an empty one, so the name stays taken
    // during the run.
    std::ofstream((blocker / "keep").string()) << "x";

    const quillon::RptConversionResult r = convert();

    // Compaction follows the conversion and does not undo it when it fails: ok stays true, the
    // tables match the golden dump, and the error is given apart in compactError.
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_FALSE(r.compactError.empty());
    expectGoldenDump("rpt_convert_merged", dump(agency));
    // back() needs at least one message, hence the ASSERT. The message about the compaction is the
    // last one shown.
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().text.find("converted but could not be compacted"), std::string::npos);
    EXPECT_EQ(messages.back().style, quillon::msgstyle::Exclamation);
}

}  // namespace

namespace {

// The items of an agency file of layout 100 paired with the shipped items
// of layout 105, pass by pass. Report 9010 is shipped as variants 0 and 2,
// each with the definitions of user numbers 1 and 3 (1 the lowest).
const char* const kOlderShippedReports = R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Older base 1
Rpt_Short = OLDB1
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = Older base 3
Rpt_Short = OLDB3
@identity Rpt_ID=9010 Rpt_SubId=2 Rpt_UserID=1
[Reports]
Rpt_Name = Older variant 1
Rpt_Short = OLDV1
@identity Rpt_ID=9010 Rpt_SubId=2 Rpt_UserID=3
[Reports]
Rpt_Name = Older variant 3
Rpt_Short = OLDV3
)";

// Input and outcome for one way of pairing. Both item texts are appended to complete definition
// texts, so each of them opens with its own @identity line.
struct OlderPairingCase {
    // Becomes the end of the test's name through the function given after the list of cases, so it
    // must be made of letters, digits or underscores and differ from the other names.
    const char* name;
    const char* shippedItems;  // RptFields105 rows
    const char* agencyItems;   // RptFields rows of report 9010
    std::vector<std::string> ids;  // "variant/user/serial:id" in that order
};

// Shares the build and the reading of ids between two tests that run the same cases, one straight
// through and one with a failure after the pairing.
class RptConvertOlderPairingTest : public RptConvertTest, public ::testing::WithParamInterface<OlderPairingCase> {
protected:
    // kOlderShippedReports comes between the base text and the items, so the shipped file has the
    // Reports rows of 9010 that the items belong to. The layout number is set to 100 afterwards,
    // because the agency text itself gives 1 and nothing would be paired.
    void buildOlder(const OlderPairingCase& c)
    {
        build(shipped, std::string(kShippedText) + kOlderShippedReports + c.shippedItems, "3.0.122");
        build(agency, std::string(kAgencyText) + c.agencyItems, "3.0.110");
        onAgency([](dao::Database& db) { db.execute("UPDATE rptVersionNo SET VersionNo = 100"); });
    }
    // Lists the items of report 9010 as variant/user/serial:id, sorted by the first three parts so
    // that the list can be compared as a whole. An id left null shows as NULL, apart from one that
    // is 0.
    std::vector<std::string> ids()
    {
        std::vector<std::string> got;
        onAgency([&](dao::Database& db) {
            dao::Recordset rs = db.openRecordset(
                "SELECT Rpt_SubID, Rpt_UserID, Fld_SrNo, Fld_Id FROM RptFields WHERE Rpt_ID = 9010 "
                "ORDER BY Rpt_SubID, Rpt_UserID, Fld_SrNo",
                dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                got.push_back(rs.value("Rpt_SubID").toString() + "/" + rs.value("Rpt_UserID").toString() + "/" +
                              rs.value("Fld_SrNo").toString() + ":" +
                              (rs.value("Fld_Id").isNull() ? "NULL" : rs.value("Fld_Id").toString()));
            rs.close();
        });
        return got;
    }
};

// An expected entry such as 0/5/3:-3 reads as variant 0, user 5, serial 3, with no shipped partner
// found.
TEST_P(RptConvertOlderPairingTest, ItemsTakeTheShippedIds)
{
    buildOlder(GetParam());
    const quillon::RptConversionResult r = convert();
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(ids(), GetParam().ids);
}

// A failure after the pairing undoes it: the ids as they were, given at the
// next opening.
TEST_P(RptConvertOlderPairingTest, FailureAfterThePairingLeavesTheIdsAsTheyWere)
{
    buildOlder(GetParam());
    const std::vector<std::string> before = ids();
    const std::string dumped = dump(agency);
    const quillon::RptConversionResult failed = convert("Fields: ");
    ASSERT_FALSE(failed.ok);
    // dump prints the items without their variant, so ids is compared as well: it tells the items
    // of variant 0 from those of variant 2.
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(dump(agency), dumped);
    EXPECT_TRUE(std::filesystem::exists(failed.backup));
    const quillon::RptConversionResult next = convert();
    ASSERT_TRUE(next.ok) << next.failure;
    EXPECT_EQ(ids(), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, RptConvertOlderPairingTest,
    ::testing::Values(
        // by key: three equal keys pair in stored order; an item with an id
        // keeps it and takes none; an item nothing pairs has its serial negated
        OlderPairingCase{"Key", R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 13     | 1        | rptTEXT  | Total
1      | 11     | 2        | rptTEXT  | Total
1      | 12     | 3        | rptTEXT  | Total
)",
                         R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text | Fld_YPos
1      | 8      | 4        | rptTEXT  | Total    | 0
1      | 0      | 1        | rptTEXT  | Total    | 0
1      | 0      | 2        | rptTEXT  | Total    | 0
1      | 0      | 3        | rptTEXT  | Total    | 0
1      | 0      | 7        | rptTEXT  | Stray    | 900
)",
                         {"0/1/1:13", "0/1/2:11", "0/1/3:12", "0/1/4:8", "0/1/7:-7"}},
        // by text, whatever the type: a user's copy takes the n-th shipped
        // item of a text for its n-th; of its own variant where that has the
        // text, else of variant 0
        OlderPairingCase{"Text", R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 21     | 1        | rptTEXT  | Heading
1      | 22     | 2        | rptTEXT  | Heading
1      | 23     | 3        | rptTEXT  | Only base
@identity Rpt_ID=9010 Rpt_SubId=2 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 31     | 1        | rptTEXT  | Heading
)",
                         R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=5
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text  | Fld_YPos
1      | 0      | 1        | rptFIELD | Heading   | 501
1      | 0      | 2        | rptFIELD | Heading   | 502
1      | 0      | 3        | rptFIELD | Heading   | 503
1      | 0      | 4        | rptFIELD | Other     | 504
@identity Rpt_ID=9010 Rpt_SubId=2 Rpt_UserID=5
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text  | Fld_YPos
1      | 0      | 1        | rptFIELD | Heading   | 501
1      | 0      | 2        | rptFIELD | Only base | 502
)",
                         {"0/5/1:21", "0/5/2:22", "0/5/3:-3", "0/5/4:-4", "2/5/1:31", "2/5/2:23"}},
        // by position and type: of the item's own user number, else of user
        // number 0 onwards; an exact place of another type leaves the item
        OlderPairingCase{"Position", R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text | Fld_XPos | Fld_YPos
1      | 41     | 1        | rptLINE  | NULL     | 100      | 200
1      | 42     | 2        | rptLINE  | NULL     | 300      | 400
)",
                         R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text | Fld_XPos | Fld_YPos
1      | 0      | 1        | rptLINE  | NULL     | 100      | 200
1      | 0      | 2        | rptBOX   | NULL     | 300      | 400
1      | 0      | 3        | rptLINE  | NULL     | 100      | 250
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=5
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text | Fld_XPos | Fld_YPos
1      | 0      | 1        | rptLINE  | NULL     | 100      | 200
)",
                         {"0/1/1:41", "0/1/2:-2", "0/1/3:-3", "0/5/1:41"}},
        // joined within the variant: texts with both quotation marks, which
        // the text pass leaves, pair with the lowest user number's item of
        // the same type only; a text of blanks pairs by text, any type
        OlderPairingCase{"WithinVariant", R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=3
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 59     | 1        | rptTEXT  | It's "due"
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 52     | 1        | rptTEXT  | It's "due"
1      | 53     | 2        | rptTEXT  | "   "
@identity Rpt_ID=9010 Rpt_SubId=2 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 71     | 1        | rptTEXT  | "x" isn't
)",
                         R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=5
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text   | Fld_YPos
1      | 0      | 1        | rptTEXT  | It's "due" | 501
1      | 0      | 2        | rptFIELD | It's "due" | 502
1      | 0      | 3        | rptFIELD | "   "      | 503
)",
                         {"0/5/1:52", "0/5/2:-2", "0/5/3:53"}},
        // joined across variants: the report's lowest variant gives the id
        // to an item of another variant, after the variant's own
        OlderPairingCase{"AcrossVariants", R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 61     | 1        | rptTEXT  | Footnote "a" isn't
1      | 72     | 2        | rptTEXT  | "x" isn't
@identity Rpt_ID=9010 Rpt_SubId=2 Rpt_UserID=1
@table RptFields105
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 71     | 1        | rptTEXT  | "x" isn't
)",
                         R"(
@identity Rpt_ID=9010 Rpt_SubId=2 Rpt_UserID=5
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text           | Fld_YPos
1      | 0      | 1        | rptTEXT  | Footnote "a" isn't | 501
1      | 0      | 2        | rptTEXT  | "x" isn't          | 502
1      | 0      | 3        | rptFIELD | "x" isn't          | 503
)",
                         {"2/5/1:61", "2/5/2:71", "2/5/3:-3"}}),
    [](const ::testing::TestParamInfo<OlderPairingCase>& i) { return std::string(i.param.name); });

// A shipped file without the older layout's items pairs nothing and
// changes no item of an older file.
TEST_F(RptConvertTest, OlderFileWithoutShippedOlderItemsKeepsItsItems)
{
    const std::string items = std::string(kAgencyText) + R"(
@identity Rpt_ID=9010 Rpt_SubId=0 Rpt_UserID=1
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 0      | 3        | rptTEXT  | Total
)";
    buildBoth("3.0.110", items);
    // Makes the file an older one, so the run would pair its items if the shipped text had rows in
    // RptFields105; it has none.
    onAgency([](dao::Database& db) { db.execute("UPDATE rptVersionNo SET VersionNo = 100"); });
    ASSERT_TRUE(convert().ok);
    onAgency([](dao::Database& db) {
        dao::Recordset rs = db.openRecordset("SELECT Fld_Id FROM RptFields WHERE Rpt_ID = 9010", dao::RecordsetType::Snapshot);
        // Where there are shipped items to pair with, an item without a partner gets its serial
        // negated, which would be -3 here. That must not happen in this case, so the id has to
        // stay null or 0.
        EXPECT_TRUE(rs.value("Fld_Id").isNull() || rs.value("Fld_Id").toLong() == 0);
        rs.close();
    });
}

}  // namespace

namespace {

// A changed shipped commission bill: item 1 as the earlier release shipped
// it, item 2 changed, item 3 new.
const char* const kShippedBill = R"(
@identity Rpt_ID=9101 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Commission bill
Rpt_Short = COMMBILL
System_Created = True
Rpt_Header = 1
Flag = 2

@table RptSections
Sec_ID | Sec_Name    | Sec_Len | Flag
1      | Bill header | 900     | 2

@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text        | Flag
1      | 1      | 1        | rptTEXT  | Commission bill | 0
1      | 2      | 2        | rptFIELD | Amount          | 2
1      | 3      | 3        | rptTEXT  | New line        | 1
)";

// One form of the agency's bill 9101 and what the run should make of it. If it is taken for the
// shipped bill it is refreshed in place; if it is taken for the agent's own it stays, and the
// shipped bill is added as a second definition.
struct SystemMarkCase {
    const char* name;
    const char* agencyBill;  // the agency's definition 9101/0/1, unmarked
    // "user id|name|System_Created|Rpt_Org_UserId|Rpt_Header" of report 9101
    std::vector<std::string> reports;
    std::vector<std::string> items;  // "user id/field id:text" of report 9101
};

// Both helpers read report 9101 alone, so the base texts can change without touching the expected
// lists.
class RptConvertSystemMarkTest : public RptConvertTest, public ::testing::WithParamInterface<SystemMarkCase> {
protected:
    // Gives a line for each definition, its columns joined by bars and null written as NULL.
    // Sorting by user id puts a shipped bill that was added as user 2 after the agent's own.
    std::vector<std::string> reportsOf9101()
    {
        std::vector<std::string> got;
        onAgency([&](dao::Database& db) {
            dao::Recordset rs = db.openRecordset(
                "SELECT Rpt_UserID, Rpt_Name, System_Created, Rpt_Org_UserId, Rpt_Header FROM Reports WHERE Rpt_ID = 9101 "
                "ORDER BY Rpt_UserID",
                dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                std::string line;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const dao::Variant v = rs.field(i).value();
                    line += (i ? "|" : "") + (v.isNull() ? std::string("NULL") : v.toString());
                }
                got.push_back(line);
            }
            rs.close();
        });
        return got;
    }
    // Sorted by user id and then field id, so the items of the agent's bill come before those of a
    // shipped bill added beside it.
    std::vector<std::string> itemsOf9101()
    {
        std::vector<std::string> got;
        onAgency([&](dao::Database& db) {
            dao::Recordset rs = db.openRecordset(
                "SELECT Rpt_UserID, Fld_Id, Fld_Text FROM RptFields WHERE Rpt_ID = 9101 ORDER BY Rpt_UserID, Fld_Id",
                dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                got.push_back(rs.value("Rpt_UserID").toString() + "/" + rs.value("Fld_Id").toString() + ":" +
                              rs.value("Fld_Text").toString());
            rs.close();
        });
        return got;
    }
};

// Reports and items are compared apart: the first list shows the mark, the source and the header
// section, the second which texts were kept, replaced or added.
TEST_P(RptConvertSystemMarkTest, OnlyACopyOfTheShippedDefinitionCountsAsShipped)
{
    build(shipped, std::string(kShippedText) + kShippedBill, "3.0.122");
    build(agency, std::string(kAgencyText) + GetParam().agencyBill, "3.0.110");
    const quillon::RptConversionResult r = convert();
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(reportsOf9101(), GetParam().reports);
    EXPECT_EQ(itemsOf9101(), GetParam().items);
}

// Item 1 is the telling one, as the shipped file marks it unchanged: a copy of the shipped bill
// has its text. Item 2 is marked changed, so "Amount old" does not speak against a copy.
// ShippedCopy therefore ends as one report with the three shipped items. Where item 1 reads "My
// bill" or "Bill", user 1 keeps it and the shipped bill arrives as user 2, named "Commission
// bill-New-2". CopyOfAnother has fitting texts, but its Rpt_Org_UserId of 0 keeps it the agent's.
INSTANTIATE_TEST_SUITE_P(
    Definitions, RptConvertSystemMarkTest,
    ::testing::Values(
        // the shipped bill whose mark an older file lost: marked, its source
        // set, and refreshed in place
        SystemMarkCase{"ShippedCopy", R"(
@identity Rpt_ID=9101 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Commission bill
Rpt_Short = COMMBILL
System_Created = False
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 1      | 1        | rptTEXT  | Commission bill
1      | 2      | 2        | rptFIELD | Amount old
)",
                       {"1|Commission bill|True|1|1"},
                       {"1/1:Commission bill", "1/2:Amount", "1/3:New line"}},
        // the agent's own bill of the shipped name and key: its names and
        // items kept (it takes the shipped section assignment, as the agent's
        // own reports on a shipped number do); the shipped one comes beside it
        SystemMarkCase{"OwnOfTheShippedName", R"(
@identity Rpt_ID=9101 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Commission bill
Rpt_Short = MYBILL
System_Created = False
Rpt_Header = 9
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 1      | 1        | rptTEXT  | My bill
)",
                       {"1|Commission bill|False|-1|1", "2|Commission bill-New-2|True|1|1"},
                       {"1/1:My bill", "2/1:Commission bill", "2/2:Amount", "2/3:New line"}},
        // the same item ids and types, but not the shipped text of the
        // unchanged item: the agent's own
        SystemMarkCase{"OwnWithTheShippedIds", R"(
@identity Rpt_ID=9101 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = commission BILL
Rpt_Short = MYBILL
System_Created = False
Rpt_Header = 9
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 1      | 1        | rptTEXT  | Bill
1      | 2      | 2        | rptFIELD | Amount
)",
                       {"1|commission BILL|False|-1|1", "2|Commission bill-New-2|True|1|1"},
                       {"1/1:Bill", "1/2:Amount", "2/1:Commission bill", "2/2:Amount", "2/3:New line"}},
        // a copy the user made of another definition, under this key: not
        // marked, and as a copy it keeps its own sections too
        SystemMarkCase{"CopyOfAnother", R"(
@identity Rpt_ID=9101 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Commission bill
Rpt_Short = MYBILL
System_Created = False
Rpt_Org_UserId = 0
Rpt_Header = 9
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 1      | 1        | rptTEXT  | Commission bill
1      | 2      | 2        | rptFIELD | Amount old
)",
                       {"1|Commission bill|False|0|9", "2|Commission bill-New-2|True|1|1"},
                       {"1/1:Commission bill", "1/2:Amount old", "2/1:Commission bill", "2/2:Amount", "2/3:New line"}}),
    [](const ::testing::TestParamInfo<SystemMarkCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The agent's own bill of the shipped name stays the agent's through the
// next release's run; the shipped one placed beside it is refreshed there.
TEST_F(RptConvertTest, AgentsOwnReportOfAShippedNameSurvivesTheNextRelease)
{
    // Has the shipped key and the shipped name, but the text of item 1 differs from the shipped
    // one, and that makes it the agent's own.
    const std::string own = R"(
@identity Rpt_ID=9101 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Commission bill
Rpt_Short = MYBILL
System_Created = False
@table RptFields
Sec_ID | Fld_Id | Fld_SrNo | Fld_Type | Fld_Text
1      | 1      | 1        | rptTEXT  | My bill
)";
    build(shipped, std::string(kShippedText) + kShippedBill, "3.0.122");
    build(agency, std::string(kAgencyText) + own, "3.0.110");
    // The first run places the shipped bill beside the agent's, as user 2. The second run has to
    // find it there again.
    ASSERT_TRUE(convert().ok);
    // the next release changes the bill's item 1 again
    std::string next = std::string(kShippedText) + kShippedBill;
    // The bars and spaces belong to the searched text: they single out the item row from the
    // Rpt_Name line, which has no bars. If that row is spaced differently in kShippedBill, find
    // gives npos and replace throws.
    const std::string was = "| Commission bill | 0";
    next.replace(next.find(was), was.size(), "| Commission note | 2");
    // Higher than 3.0.122, the version the first run left in the agency file; with the same number
    // the second run would do nothing.
    build(shipped, next, "3.0.130");
    const quillon::RptConversionResult r = convert();
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    std::vector<std::string> got;
    onAgency([&](dao::Database& db) {
        // Joined over all three parts of the key, as 9101 now has two definitions. On the report
        // number alone, items of user 1 would also be listed under user 2.
        dao::Recordset rs = db.openRecordset(
            "SELECT R.Rpt_UserID, R.Rpt_Name, R.System_Created, F.Fld_Id, F.Fld_Text FROM Reports AS R INNER JOIN "
            "RptFields AS F ON F.Rpt_ID = R.Rpt_ID AND F.Rpt_SubID = R.Rpt_SubId AND F.Rpt_UserID = R.Rpt_UserID "
            "WHERE R.Rpt_ID = 9101 ORDER BY R.Rpt_UserID, F.Fld_Id",
            dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            got.push_back(rs.value("Rpt_UserID").toString() + "|" + rs.value("Rpt_Name").toString() + "|" +
                          rs.value("System_Created").toString() + "|" + rs.value("Fld_Id").toString() + ":" +
                          rs.value("Fld_Text").toString());
        rs.close();
    });
    // Item 1 of user 2 now reads "Commission note", "My bill" of user 1 is untouched, and the
    // second run has added no third definition.
    EXPECT_EQ(got, (std::vector<std::string>{"1|Commission bill|False|1:My bill",
                                             "2|Commission bill-New-2|True|1:Commission note",
                                             "2|Commission bill-New-2|True|2:Amount",
                                             "2|Commission bill-New-2|True|3:New line"}));
}

}  // namespace

namespace {

// An older agency file: the tables made again without the columns later
// releases added, and with an index of the agent's own.
void makeOlder(dao::Database& db, const std::string& table, const std::set<std::string>& dropped)
{
    // Starts as a copy of the current definition of the table and is then reduced. A table name
    // that is not among the definitions would leave it empty.
    dao::TableDesc older;
    for (const dao::TableDesc& t : quillon::rptDefinitionTables())
        if (t.name == table) older = t;
    std::vector<dao::FieldDesc> kept;
    std::string cols;
    for (const dao::FieldDesc& f : older.fields) {
        // A dropped column is left out of the new table and of the column list alike, so the
        // insert below names the same columns, in the same order, on both sides.
        if (dropped.count(f.name)) continue;
        kept.push_back(f);
        cols += (cols.empty() ? "" : ", ") + f.name;
    }
    older.fields = kept;
    std::vector<dao::IndexDesc> indexes;
    for (const dao::IndexDesc& i : older.indexes) {
        bool usesDropped = false;
        // An index cannot be made over a column that is gone, so one whose key contains a dropped
        // name is left out too.
        for (const std::string& d : dropped) usesDropped = usesDropped || i.key.find(d) != std::string::npos;
        if (!usesDropped) indexes.push_back(i);
    }
    older.indexes = indexes;
    dao::TableDef def = db.tableDef(table);
    dao::dropIndexes(def);
    // Renamed and not deleted, as its rows are still needed for the insert. Values of the dropped
    // columns are lost when it goes.
    def.setName(table + "_Was");
    dao::createTable(db, older);
    db.execute("INSERT INTO " + table + " (" + cols + ") SELECT " + cols + " FROM " + table + "_Was");
    db.deleteTableDef(table + "_Was");
}

// Takes columns away from four tables and changes two indexes in the agency file, then checks that
// the run brings the columns back with their starting values and the indexes back to the shipped
// set.
TEST_F(RptConvertTest, AddedColumnsTakeTheirStartingValuesAndForeignIndexesGo)
{
    // a definition of the agent's own, which no shipped row touches
    buildBoth("3.0.110", std::string(kAgencyText) + R"(
@identity Rpt_ID=9100 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = Agent's own
Rpt_Short = OWN

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300
2      | Footer   | 200

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_Text
1      | 1        | rptTEXT  | one
1      | 2        | rptTEXT  | two
2      | 1        | rptTEXT  | three
)");
    onAgency([](dao::Database& db) {
        // These calls come before the index changes below: makeOlder drops the indexes of a table
        // and makes them from the definitions, so an index added earlier would be lost.
        makeOlder(db, "RptFields", {"Back_Color", "SubRpt_SubID", "SubRpt_UserID", "Border_Style"});
        makeOlder(db, "RptSections", {"Section_BackColor", "Section_Squeese"});
        makeOlder(db, "PaperSizes", {"Paper_ScaleWidth", "Paper_ScaleHeight"});
        makeOlder(db, "Reports", {"Rpt_Squeese", "Rpt_Org_UserId"});
        dao::TableDef items = db.tableDef("RptFields");
        // An index the shipped definitions do not have, over a column that stays in the table. It
        // has to be gone after the run.
        dao::Index own = items.createIndex("O_AGENT_FLDNAME");
        own.setFields("Fld_Name");
        items.appendIndex(own);
        // a shipped index's name over other fields: made again as shipped
        dao::TableDef papers = db.tableDef("PaperSizes");
        papers.deleteIndex("O_PS_CODE");
        dao::Index wrong = papers.createIndex("O_PS_CODE");
        wrong.setFields("Paper_Width");
        papers.appendIndex(wrong);
    });
    const quillon::RptConversionResult r = convert();
    ASSERT_TRUE(r.ok) << r.failure;
    onAgency([](dao::Database& db) {
        // Reduces the first column of a query to its different values. A set with one member shows
        // that the rows read agree, and null is kept as "NULL", so a row left unfilled would add a
        // second member.
        auto distinct = [&](const std::string& sql) {
            std::set<std::string> got;
            dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const dao::Variant v = rs.field(0).value();
                got.insert(v.isNull() ? "NULL" : v.toString());
            }
            rs.close();
            return got;
        };
        EXPECT_EQ(distinct("SELECT DISTINCT Back_Color FROM RptFields WHERE Rpt_ID = 9100"), std::set<std::string>{"-1"});
        EXPECT_EQ(distinct("SELECT DISTINCT SubRpt_SubID FROM RptFields WHERE Rpt_ID = 9100"), std::set<std::string>{"0"});
        EXPECT_EQ(distinct("SELECT DISTINCT SubRpt_UserID FROM RptFields WHERE Rpt_ID = 9100"), std::set<std::string>{"0"});
        EXPECT_EQ(distinct("SELECT DISTINCT Border_Style FROM RptFields WHERE Rpt_ID = 9100"), std::set<std::string>{"0"});
        EXPECT_EQ(distinct("SELECT DISTINCT Section_BackColor FROM RptSections WHERE Rpt_ID = 9100"), std::set<std::string>{"-1"});
        EXPECT_EQ(distinct("SELECT DISTINCT Section_Squeese FROM RptSections WHERE Rpt_ID = 9100"), std::set<std::string>{"True"});
        EXPECT_EQ(distinct("SELECT DISTINCT Rpt_Squeese FROM Reports WHERE Rpt_ID = 9100"), std::set<std::string>{"True"});
        // With the column gone the file holds no record of a source. The value given is -1, as for
        // the agent's own bills under number 9101.
        EXPECT_EQ(distinct("SELECT DISTINCT Rpt_Org_UserId FROM Reports WHERE Rpt_ID = 9100"), std::set<std::string>{"-1"});
        // each paper's scale is its own size
        EXPECT_EQ(distinct("SELECT COUNT(*) FROM PaperSizes WHERE Paper_ScaleWidth IS NULL OR Paper_ScaleWidth <> "
                           "Paper_Width OR Paper_ScaleHeight <> Paper_Height"),
                  std::set<std::string>{"0"});
        // More than one width is found, so the scales were filled row by row and not with one
        // value for the whole table.
        EXPECT_GT(distinct("SELECT DISTINCT Paper_ScaleWidth FROM PaperSizes").size(), 1u);

        const dao::TableDef items = db.tableDef("RptFields");
        EXPECT_FALSE(items.hasIndex("O_AGENT_FLDNAME"));
        EXPECT_TRUE(items.hasIndex("O_RPTFLD_ID_SECID_SRNO"));
        // The index the test put there has the same name, so finding the name proves nothing; the
        // field and the unique mark show that it was made again.
        const dao::Index code = db.tableDef("PaperSizes").index("O_PS_CODE");
        // An ASSERT, as the next line reads entry 0 of the list.
        ASSERT_EQ(code.fieldList().size(), 1u);
        EXPECT_EQ(code.fieldList()[0].name, "PaperSize_Code");
        EXPECT_TRUE(code.unique());
    });
}

}  // namespace
