// The engine's root object over a report-definition file: look-ups, lists,
// pictures and the purge of rows marked for removal.
#include <quillon/rpt_main.h>

#include "rpt_db_fixture.h"

#include <dao/error.h>

#include <QImage>

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// Report 700 has three variants: sub-id 0 for users 5 and 3, and sub-id 2 for user 1. Rows with
// Flag = 3 are the ones the purge test expects to go; one field of section 4 is left unmarked on
// purpose. The RptFieldList rows carry user 0, which matches no report above them.
const char* kMainDefinitions = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=5
[Reports]
Rpt_Name = Seven hundred five
Rpt_Short = S705
Page_Header = 1
Rpt_Details = 2
[RptSections]
Sec_ID = 1
[RptSections]
Sec_ID = 2
[RptSections]
Sec_ID = 3
Sec_Name = unused
[RptGroups]
Grp_SrNo = 1
Grp_ID = 1
Grp_Before = 2
Grp_After = 2

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = Seven hundred three
Rpt_Short = S703
Rpt_Details = 4
Flag = 3
[RptSections]
Sec_ID = 4
Flag = 3
[RptFields]
Sec_ID = 4
Fld_Type = rptTEXT
Fld_Text = gone
Flag = 3
[RptFields]
Sec_ID = 4
Fld_Type = rptTEXT
Fld_Text = stays

@identity Rpt_ID=700 Rpt_SubId=2 Rpt_UserID=1
[Reports]
Rpt_Name = Other variant
Rpt_Short = S7002

[RptID]
Rpt_ID = 700
Rpt_Name = Seven hundred
Flag = 3

@table RptFieldList
Rpt_ID | Rpt_SubID | Rpt_UserID | Sec_ID | Fld_Type   | Fld_Text
700    | 0         | 0          | 2      | rptUDF     | Balance
700    | 0         | 0          | 2      | rptRUNTIME | remark
700    | 0         | 0          | 2      | rptFIELD   | NAME
700    | 0         | 0          | 1      | rptUDF     | TITLE
)";

struct MainFixture : RptDbFixture {
    std::string definitions() const override { return kMainDefinitions; }

    // The file is PNG whatever the name says. One flat colour fills it, so a single pixel read
    // back later tells which picture was stored.
    std::string writePicture(const char* name, QColor colour)
    {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(colour);
        QString path = dir.filePath(name);
        img.save(path, "PNG");
        return path.toStdString();
    }
};

}  // namespace

TEST_F(MainFixture, FileNeedsItsPassword)
{
    clsRptMain::SetReportDbPassword("wrong");
    auto other = std::make_shared<clsRptMain>();
    // Both ways out are covered: an open that succeeds reaches ADD_FAILURE, and a refused one must
    // carry this very error number.
    try {
        other->Init(dbPath);
        ADD_FAILURE() << "opened with a wrong password";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::NotValidPassword);
    }
    // The password is set on the class, not on an object, so a wrong one left here would still be
    // in force for later opens.
    clsRptMain::SetReportDbPassword("t-secret");
}

// Held exclusively, read-only or writable: nobody else opens the file,
// and it is free again once the holder lets it go.
TEST_F(MainFixture, AnExclusiveHolderKeepsOthersOut)
{
    main.reset();  // the fixture's shared hold
    auto holder = std::make_shared<clsRptMain>();
    holder->InitExclusive(dbPath);
    // The second object lives only inside the lambda, so an open that did succeed would not keep
    // the file held for the next steps. Any other database error number also counts as false.
    auto refusedWhileHeld = [&] {
        try {
            auto other = std::make_shared<clsRptMain>();
            other->Init(dbPath);
            return false;
        } catch (const dao::Error& e) {
            return e.number() == dao::err::FileAlreadyExclusive;
        }
    };
    EXPECT_TRUE(holder->IsReadOnly());
    EXPECT_TRUE(refusedWhileHeld());
    // Reopening the same holder as writable must not drop its exclusive hold, hence the second
    // refusal check below.
    holder->OpenReportDb(false);
    EXPECT_FALSE(holder->IsReadOnly());
    EXPECT_TRUE(refusedWhileHeld());
    // This drops the only reference to the holder, and with it the hold on the file. main is then
    // filled again, so the fixture ends the test with an open object.
    holder.reset();
    main = std::make_shared<clsRptMain>();
    EXPECT_NO_THROW(main->Init(dbPath));
}

TEST_F(MainFixture, FirstUserIdOfAReport)
{
    // The lowest user id wins, not the first one written: user 5 stands before user 3 in the
    // definitions. An unknown sub-id or report gives -1.
    EXPECT_EQ(main->GetFirstReportUserID(700, 0), 3);
    EXPECT_EQ(main->GetFirstReportUserID(700, 2), 1);
    EXPECT_EQ(main->GetFirstReportUserID(700, 1), -1);
    EXPECT_EQ(main->GetFirstReportUserID(701, 0), -1);
}

TEST_F(MainFixture, PrinterAndPaperLookups)
{
    EXPECT_EQ(main->GetPrinterCode("PDF").toInt(), 1);
    EXPECT_TRUE(main->GetPrinterCode("Nowhere").isEmpty());
    EXPECT_EQ(main->GetPrinterName("1").toString(), "PDF");
    EXPECT_TRUE(main->GetPrinterName("99").isEmpty());
    EXPECT_EQ(main->GetPaperSizeName("9").toString(), "A4 210 x 297 mm");
    EXPECT_EQ(main->GetPaperSizeName("17").toString(), "");
    EXPECT_TRUE(main->GetPaperSizeCode("").isEmpty());
    EXPECT_EQ(main->GetPaperSizeCode("No such paper").toInt(), 0);
    EXPECT_EQ(main->GetPaperSizeCode("Legal 8 1/2 x 14 in").toInt(), 5);

    // The -1 values are markers: paper 17 is unknown, and the failed call must leave the caller's
    // variables as they were.
    std::int32_t w = -1, h = -1;
    float sw = -1, sh = -1;
    EXPECT_FALSE(main->GetPaperWidthHeight(17, w, h, &sw, &sh));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(sh, -1);
    EXPECT_TRUE(main->GetPaperWidthHeight(9, w, h, &sw, &sh));
    // Twips are 1440 to the inch: 210 mm is 210 / 25.4 * 1440 = 11905.5, rounded to 11906, and 297
    // mm gives 16838.
    EXPECT_EQ(w, 11906);
    EXPECT_EQ(h, 16838);
    EXPECT_FLOAT_EQ(sw, 11906);
    EXPECT_FLOAT_EQ(sh, 16838);
}

TEST_F(MainFixture, SectionsOfReports)
{
    // Writes the ids in the order of the recordset, so a repeated section or a changed order shows
    // in the text. No rows give an empty string.
    auto ids = [](dao::Recordset rs) {
        std::string out;
        for (; !rs.eof(); rs.moveNext())
            out += std::to_string(rs.value("Sec_ID").toInt()) + " ";
        return out;
    };
    // section 2 is both the details and a group's header and footer: once
    EXPECT_EQ(ids(main->GetSectionOfReports("700", "0", "5")), "1 2 ");
    // Blanks around the numbers are accepted. User 5 brings sections 1 and 2, user 3 brings 4;
    // section 3 exists but no report or group refers to it.
    EXPECT_EQ(ids(main->GetSectionOfReports(" 700 ", "0", "5, 3")), "1 2 4 ");
    // an empty list counts as 0
    EXPECT_EQ(ids(main->GetSectionOfReports("700", "0", "")), "");
    try {
        // The lists arrive as text, so anything but numbers has to raise an error instead of
        // returning sections.
        main->GetSectionOfReports("700", "0", "5) or (1=1");
        ADD_FAILURE() << "accepted a list that is not numbers";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), dao::err::TypeMismatch);
    }
}

TEST_F(MainFixture, FieldListOfTheShippedFile)
{
    // Asked with rptFIELD, section 2 gives its rptUDF and rptRUNTIME rows in upper case and not
    // the rptFIELD row NAME. The result is sorted first, so the test does not depend on its order.
    std::vector<std::string> names = main->GetFieldList(dbPath, 700, 2, rptFIELD);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BALANCE", "REMARK"}));
    EXPECT_TRUE(main->GetFieldList(dbPath, 700, 3, rptUDF).empty());
    EXPECT_TRUE(main->GetFieldList(dbPath, 701, 2, rptUDF).empty());
}

TEST_F(MainFixture, PicturesGetNewCodes)
{
    main->OpenReportDb(false);
    std::string red = writePicture("red.png", Qt::red);
    EXPECT_EQ(main->AddImage(dir.filePath("missing.png").toStdString()), "");
    EXPECT_EQ(count("select count(*) from RptImages"), 0);
    // A new code is one above the highest stored, but at least 101: an empty table gives 101, a
    // highest of 140 gives 141, and a highest of 7 gives 101 again. AddImage puts a "c" before the
    // number; LoadImageByCode takes the number alone.
    EXPECT_EQ(main->AddImage(red), "c101");
    EXPECT_EQ(scalar("select Image_Name from RptImages where Image_Code = 101").toString(), "red.png");
    main->oReportDb().execute("update RptImages set Image_Code = 140");
    EXPECT_EQ(main->AddImage(red), "c141");
    main->oReportDb().execute("delete from RptImages");
    main->oReportDb().execute("insert into RptImages (Image_Code, Image_Name) values (7, 'low')");
    EXPECT_EQ(main->AddImage(writePicture("blue.png", Qt::blue)), "c101");

    RptPicture pic = main->LoadImageByCode("101");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->size(), QSize(8, 6));
    EXPECT_EQ(QColor(pic->pixel(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(main->LoadImageByCode("7"), nullptr);    // no picture data
    EXPECT_EQ(main->LoadImageByCode("555"), nullptr);  // no such row
}

// A picture is judged by its content and its size before anything is read
// into the report file; a refused one stores nothing.
TEST_F(MainFixture, PicturesThatAreNoneOrTooBigAreRefused)
{
    main->OpenReportDb(false);
    auto padded = [&](const char* name, qint64 size) {
        const std::string path = writePicture(name, Qt::green);
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.resize(size));  // a real picture with a long tail: only its size is wrong
        return path;
    };
    {
        // The name promises a picture and the content is plain text, so a check by extension would
        // let it through.
        QFile text(dir.filePath("notes.jpg"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Meeting at ten. Bring the passbooks.\n");
    }
    struct Case {
        std::string file;
        const char* fault;  // "" : stored
    } cases[] = {
        {dir.filePath("notes.jpg").toStdString(), "The file notes.jpg is not a picture."},
        {padded("big.png", 2 * 1024 * 1024 + 1),
         "The picture big.png is larger than 2 MB. A report keeps pictures of up to 2 MB."},
        {padded("huge.png", 200LL * 1024 * 1024),
         "The picture huge.png is larger than 2 MB. A report keeps pictures of up to 2 MB."},
        {dir.filePath("gone.png").toStdString(), "was not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_NE(clsRptMain::ImageFileFault(c.file).find(c.fault), std::string::npos)
            << clsRptMain::ImageFileFault(c.file);
        // The starting text shows that AddImage really writes its reason; it must hold the same
        // fault that ImageFileFault reports.
        std::string why = "untouched";
        EXPECT_EQ(main->AddImage(c.file, &why), "");
        EXPECT_NE(why.find(c.fault), std::string::npos) << why;
        EXPECT_EQ(count("select count(*) from RptImages"), 0);
    }
    // At the limit, and a small real one: stored whole.
    const std::string edge = padded("edge.png", 2 * 1024 * 1024);
    const std::string small = writePicture("small.png", Qt::red);
    // The limit itself is allowed: 2097152 bytes pass here, while big.png with one byte more was
    // refused above.
    EXPECT_EQ(clsRptMain::ImageFileFault(edge), "");
    EXPECT_EQ(clsRptMain::ImageFileFault(small), "");
    EXPECT_EQ(main->AddImage(edge), "c101");
    EXPECT_EQ(main->AddImage(small), "c102");
    EXPECT_EQ(count("select count(*) from RptImages"), 2);
    EXPECT_EQ(scalar("select Image_Name from RptImages where Image_Code = 102").toString(), "small.png");
    RptPicture pic = main->LoadImageByCode("102");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(QColor(pic->pixel(0, 0)), QColor(Qt::red));
}

TEST_F(MainFixture, PurgeRemovesMarkedRows)
{
    // as at an agency's opening: right after Init, on the engine's own file
    std::string err;
    // The purge has to write to a file that main already holds read-only, and must leave main
    // read-only again afterwards.
    EXPECT_TRUE(main->DeleteRecordFromReports(dbPath, &err)) << err;
    EXPECT_TRUE(main->IsReadOnly());
    EXPECT_EQ(count("select count(*) from Reports where Rpt_ID = 700 and Rpt_UserID = 3"), 0);
    EXPECT_EQ(count("select count(*) from RptSections where Sec_ID = 4"), 0);
    // Rows go by their own mark, not with their parent: section 4 is deleted, yet its unmarked
    // field stays.
    EXPECT_EQ(count("select count(*) from RptFields where Sec_ID = 4"), 1);
    EXPECT_EQ(count("select count(*) from RptID"), 0);
    // Users 5 and 1 are left of the three variants.
    EXPECT_EQ(count("select count(*) from Reports where Rpt_ID = 700"), 2);

    // nothing marked: true, nothing changes
    EXPECT_TRUE(main->DeleteRecordFromReports(dbPath, &err)) << err;
    EXPECT_EQ(count("select count(*) from Reports where Rpt_ID = 700"), 2);

    err.clear();
    // A missing file is reported through the return value and the text, not by an exception. The
    // text was cleared before, so it can only come from this call.
    EXPECT_FALSE(main->DeleteRecordFromReports(dir.filePath("none.QDW").toStdString(), &err));
    EXPECT_FALSE(err.empty());
}
