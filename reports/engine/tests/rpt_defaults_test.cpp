// Default definitions per printer and paper, the printers table, and the
// paper set-up of a run.
#include <quillon/device_text.h>
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_message.h>

#include "rpt_db_fixture.h"

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// Each report number stands for one situation. Report 800 has a default for printer 3 alone, 810
// has no default, 820 has one naming the missing user 6, 830 has a default but no definition, 840
// mixes draft and other definitions, and 850 has drafts without a default.
const char* kDefaultDefinitions = R"(
@table Printers
Printer_Code | Printer_Name
3            | Laser
4            | Inkjet

@table Reports
Rpt_ID | Rpt_SubId | Rpt_UserID | Rpt_Name | Rpt_Short | Rpt_Draft | RPT_LANGUAGE
800    | 0         | 2          | r800-2   | a1        | False     | HINDI
800    | 0         | 5          | r800-5   | a2        | False     | NULL
810    | 0         | 4          | r810-4   | a3        | False     |
810    | 0         | 7          | r810-7   | a4        | False     | ENGLISH
820    | 0         | 8          | r820-8   | a5        | False     | ENGLISH
840    | 0         | 1          | r840-1   | a6        | False     | ENGLISH
840    | 0         | 3          | r840-3   | a7        | True      | ENGLISH
840    | 0         | 6          | r840-6   | a8        | True      | ENGLISH
850    | 0         | 3          | r850-3   | a9        | True      | ENGLISH
850    | 0         | 6          | r850-6   | a10       | True      | ENGLISH

@table RptDefaults
Rpt_ID | Rpt_SubId | Rpt_UserID | Printer_Code | PaperSize_Code
800    | 0         | 2          | 3            | 9
820    | 0         | 6          | 3            | 9
830    | 0         | 6          | 4            | 1
840    | 0         | 6          | 3            | 9
840    | 0         | 1          | 4            | 9
)";

// Collects the engine's messages instead of showing them, so a test can check both that one
// appeared and that none did.
struct DefaultsFixture : RptDbFixture {
    std::string definitions() const override { return kDefaultDefinitions; }
    std::vector<std::string> messages;

    // The handler is installed after the base set-up, so it records what the tests cause.
    // Answering Ok lets the run go on without a user.
    void SetUp() override
    {
        RptDbFixture::SetUp();
        setRptMessageHandler([this](const std::string& text, int, const std::string&) {
            messages.push_back(text);
            return msgresult::Ok;
        });
    }
    // The handler captures this fixture, so it has to go before the fixture does.
    void TearDown() override
    {
        setRptMessageHandler({});
        RptDbFixture::TearDown();
    }
    // Sets the two values a default is looked up by: the current printer and its paper.
    void use(const std::string& printerName, int paper)
    {
        printer->current = printerName;
        printer->SetPaperSize(paper);
    }
};

}  // namespace

TEST_F(DefaultsFixture, DefaultByPrinterAndPaper)
{
    clsRptDefaults d(main);
    // The single stored default for 800 is printer 3 with paper 9. The cases move away from it
    // step by step, first in paper and then in printer, and still arrive at user 2.
    struct Case {
        const char* printer;
        int paper;
        std::int16_t want;
    } cases[] = {
        {"Laser", 9, 2},   // exact
        {"Laser", 1, 2},   // same printer, other paper
        {"Inkjet", 9, 2},  // any printer
    };
    for (const Case& c : cases) {
        use(c.printer, c.paper);
        std::int16_t user = 0;
        EXPECT_TRUE(d.GetDefault(800, 0, user));
        EXPECT_EQ(user, c.want) << c.printer << " " << c.paper;
    }
    // Arguments are report, sub and user number, then printer and paper code. An exact match for
    // printer 3 with paper 1 now exists and must win over the one for paper 9, so the answer
    // changes from 2 to 5.
    d.DefaultMaster(800, 0, 5, 3, 1);
    use("Laser", 1);
    std::int16_t user = 0;
    EXPECT_TRUE(d.GetDefault(800, 0, user));
    EXPECT_EQ(user, 5);
    // a second choice for the same printer and paper replaces the first
    d.DefaultMaster(800, 0, 2, 3, 1);
    EXPECT_EQ(count("select count(*) from RptDefaults where Rpt_ID = 800 and Printer_Code = 3 and PaperSize_Code = 1"), 1);
    EXPECT_TRUE(d.GetDefault(800, 0, user));
    EXPECT_EQ(user, 2);
    EXPECT_TRUE(main->IsReadOnly());
}

TEST_F(DefaultsFixture, WithoutDefaultRows)
{
    clsRptDefaults d(main);
    use("Laser", 9);
    // With no default row, the number passed in is kept if a definition is stored under it, as 7
    // is. The variable is thus input and output at once.
    std::int16_t user = 7;
    EXPECT_TRUE(d.GetDefault(810, 0, user));
    EXPECT_EQ(user, 7);
    user = 9;  // no such definition: the lowest one
    EXPECT_TRUE(d.GetDefault(810, 0, user));
    EXPECT_EQ(user, 4);
    // a default whose definition is gone: the lowest definition
    user = 0;
    EXPECT_TRUE(d.GetDefault(820, 0, user));
    EXPECT_EQ(user, 8);
    // no definition at all: the default's user id all the same
    user = 0;
    EXPECT_TRUE(d.GetDefault(830, 0, user));
    EXPECT_EQ(user, 6);
    // nothing at all
    user = 11;
    // Without a definition or a default the result is false and the caller's number stays at 11.
    EXPECT_FALSE(d.GetDefault(860, 0, user));
    EXPECT_EQ(user, 11);
}

TEST_F(DefaultsFixture, DraftDefinitions)
{
    clsRptDefaults d(main);
    use("Laser", 9);
    std::int16_t user = 0;
    // The last argument limits the search to draft definitions. On the Laser the default names
    // user 6, a draft, so it wins over the lower draft 3.
    EXPECT_TRUE(d.GetDefault(840, 0, user, true));
    EXPECT_EQ(user, 6);
    use("Inkjet", 9);  // the default on Inkjet names a definition that is no draft
    EXPECT_TRUE(d.GetDefault(840, 0, user, true));
    EXPECT_EQ(user, 3);
    // Report 850 has no default row, so the lowest draft, 3, is taken.
    EXPECT_TRUE(d.GetDefault(850, 0, user, true));
    EXPECT_EQ(user, 3);
    EXPECT_TRUE(d.IsDraftTypeReport(850, 0, 6));
    EXPECT_FALSE(d.IsDraftTypeReport(840, 0, 1));
    // No definition 840/0/2 is stored, and a missing one counts as not being a draft.
    EXPECT_FALSE(d.IsDraftTypeReport(840, 0, 2));
}

TEST_F(DefaultsFixture, NoPrinterInstalled)
{
    clsRptDefaults d(main);
    // Report 800 does have a default, but with no printer installed the lookup gives false and
    // leaves the number alone.
    printer->printers.clear();
    std::int16_t user = 3;
    EXPECT_FALSE(d.GetDefault(800, 0, user));
    EXPECT_EQ(user, 3);
}

TEST_F(DefaultsFixture, CheckPrinterAddsOnlyNewPrinters)
{
    clsRptDefaults d(main);
    // The highest stored code is 4, so the unknown printers get 5 and 6 in the order listed. Laser
    // and PDF are already known, which is why the table grows by two, to 5 rows.
    printer->printers = {"Zebra", "Laser", "PDF", "Draft"};
    d.CheckPrinter();
    EXPECT_EQ(main->GetPrinterCode("Zebra").toInt(), 5);
    EXPECT_EQ(main->GetPrinterCode("Draft").toInt(), 6);
    EXPECT_EQ(main->GetPrinterCode("Laser").toInt(), 3);
    EXPECT_EQ(main->GetPrinterCode("Inkjet").toInt(), 4);  // no longer installed, kept
    EXPECT_EQ(count("select count(*) from Printers"), 5);
    d.CheckPrinter();
    EXPECT_EQ(count("select count(*) from Printers"), 5);

    // Rows can be deleted only on a writable connection, so the database is reopened for writing
    // and then put back. With the table empty, numbering starts at 1.
    main->OpenReportDb(false);
    main->oReportDb().execute("delete from Printers");
    main->OpenReportDb(true);
    printer->printers = {"Only"};
    d.CheckPrinter();
    EXPECT_EQ(main->GetPrinterCode("Only").toInt(), 1);

    // Every printer known: the connection is left as it is, not reopened.
    main->OpenReportDb(false);
    d.CheckPrinter();
    EXPECT_FALSE(main->IsReadOnly());
    EXPECT_EQ(count("select count(*) from Printers"), 1);
}

TEST_F(DefaultsFixture, ReportLanguage)
{
    clsRptDefaults d(main);
    EXPECT_EQ(d.GetRptLanguage(800, 0, 2), "HINDI");
    EXPECT_EQ(d.GetRptLanguage(800, 0, 5), "ENGLISH");  // Null
    EXPECT_EQ(d.GetRptLanguage(810, 0, 4), "");        // empty stays empty
    EXPECT_EQ(d.GetRptLanguage(999, 0, 1), "ENGLISH");
}

namespace {
// A printer whose driver offers whole-inch papers.
void inchPapers(RptFixedPrinter& p)
{
    // Replaces the long list from the fixture, so that just these papers can fit. Sizes are in
    // tenths of a millimetre: 2540 is 10 inches, or 14400 twips.
    p.papers = {
        {1, "Letter", 2159, 2794},
        {70, "10 x 11 in", 2540, 2794},  // 14400 x 15840 twips
        {71, "10 x 12 in", 2540, 3048},  // 14400 x 17280 twips
    };
}
}  // namespace

TEST_F(DefaultsFixture, PaperFitTolerances)
{
    // A paper fits when its width is less than 500 and its height less than 100 twips off. So
    // 13901 still finds paper 70, while 13900 falls back to paper 1. In the last case paper 71 has
    // the right height, but its width is 2400 off.
    struct Case {
        std::int32_t w, h;
        int wantPaper;
        bool message;
    } cases[] = {
        {14400 - 499, 15840, 70, false},
        {14400 + 499, 15840 + 99, 70, false},
        {14400 - 500, 15840, 1, true},   // width 500 off: no fit
        {14400, 15840 - 100, 1, true},   // height 100 off: no fit
        {12000, 17280, 1, false},        // no fit, but a twelve-inch page says nothing
    };
    clsRptDefaults d(main);
    inchPapers(*printer);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // The list belongs to the fixture, so it is emptied to count the messages of this case
        // alone.
        messages.clear();
        use("Laser", 1);
        clsRptReport r;
        r.bCustomSizedPaper = true;
        r.lCustomPaperWidth = c.w;
        r.lCustomPaperHeight = c.h;
        MeasuringDevice dev;
        float space = 0;
        d.SetupPrinterPaper(r, &dev, dtype::Printer, space);
        EXPECT_EQ(printer->PaperSize(), c.wantPaper);
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0], "Report Paper Size not Defined on Printer. Printing will Proceed with "
                                   "Default Printer Paper Size");
        }
        // the wanted page is what the device draws on, fitted or scaled
        EXPECT_FLOAT_EQ(dev.ScaleHeight(), static_cast<float>(c.h));
        EXPECT_FLOAT_EQ(dev.ScaleWidth(), static_cast<float>(c.w));
        if (c.wantPaper == 70) {
            EXPECT_EQ(dev.Width(), c.w);
            EXPECT_EQ(dev.Height(), c.h);
        }
        // A page that had to be scaled offers its whole scaled height. On a fitted portrait page
        // 600 twips are held back, so 15840 leaves 15240.
        EXPECT_FLOAT_EQ(space, dev.ScaleHeight() != dev.Height() ? dev.ScaleHeight() : dev.Height() - 600);
        d.RestorePrinter();
        EXPECT_EQ(printer->PaperSize(), 1);
    }
}

TEST_F(DefaultsFixture, A4DefinitionFindsTheDriversA4)
{
    clsRptDefaults d(main);
    // 2100 and 2970 tenths of a millimetre give 11905.5 and 16837.8 twips, which round to A4's
    // 11906 x 16838. The printer starts on Letter, so paper 9 afterwards shows that a switch took
    // place.
    printer->papers = {{1, "Letter", 2159, 2794}, {9, "A4", 2100, 2970}};
    use("Laser", 1);
    clsRptReport r;
    r.nPaperSizeCode = 9;  // 11906 x 16838 twips
    MeasuringDevice dev;
    float space = 0;
    d.SetupPrinterPaper(r, &dev, dtype::Preview, space);
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(dev.Width(), 11906);
    EXPECT_EQ(dev.Height(), 16838);
    EXPECT_FLOAT_EQ(space, 16838 - 600);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DefaultsFixture, LandscapeTurnsThePrinter)
{
    clsRptDefaults d(main);
    use("Laser", 9);
    // Starts in portrait so that both the turn to 2 and the return to 1 can be seen.
    printer->SetOrientation(1);
    clsRptReport r;
    r.nPaperSizeCode = 9;
    r.bLandScape = true;
    MeasuringDevice dev;
    float space = 0;
    d.SetupPrinterPaper(r, &dev, dtype::Printer, space);
    EXPECT_EQ(printer->Orientation(), 2);
    EXPECT_EQ(dev.Orientation(), 2);
    // Width and height change places compared with upright A4, so a report laid out for 16838
    // across fits the device.
    EXPECT_EQ(dev.Width(), 16838);
    EXPECT_EQ(dev.Height(), 11906);
    EXPECT_FLOAT_EQ(space, 11906);  // landscape: the whole height
    d.RestorePrinter();
    EXPECT_EQ(printer->Orientation(), 1);
}

TEST_F(DefaultsFixture, DraftDeviceKeepsItsPage)
{
    clsRptDefaults d(main);
    printer->papers = {{9, "A4", 2100, 2970}};
    use("Laser", 9);
    clsRptReport r;
    r.nPaperSizeCode = 9;
    MeasuringDevice dev;
    // The page differs from A4 on purpose: if the definition's paper were applied to a draft
    // device, 1000 x 2000 would not survive. The space is still reduced by 600, from 2000 to 1400.
    dev.SetWidth(1000);
    dev.SetHeight(2000);
    dev.SetScaleHeight(2000);
    float space = 0;
    d.SetupPrinterPaper(r, &dev, dtype::Draft, space);
    EXPECT_EQ(dev.Width(), 1000);
    EXPECT_EQ(dev.Height(), 2000);
    EXPECT_FLOAT_EQ(space, 1400);
}
