// The print run end to end on a recording device: call order, groups,
// sub-reports, field sets, page breaks, page numbers and page ranges.
#include "print_fixture.h"

#include <gtest/gtest.h>

#include <dao/error.h>

#include <algorithm>

using namespace quillon;
using namespace quillon_test;

namespace {

using quillon_test::L;

// Regions with agents: two group levels, a sub-report in the agent footer,
// a field-set item and a bottom-aligned page footer.
struct AgentsReport : LoggingReport {
    bool breakAfterFirstRegion = true;
    int regions = 0;
    void BeforeGroup(std::int16_t id) override
    {
        LoggingReport::BeforeGroup(id);
        if (id == 1 && ++regions == 2)
            oReport()->DisableFldSet(2);
    }
    void AfterGroup(std::int16_t id) override
    {
        LoggingReport::AfterGroup(id);
        if (id == 1 && regions == 1 && breakAfterFirstRegion)
            oReport()->PageBreak();
    }
};

RptReportPtr agentsDefinition()
{
    DefBuilder d(1);
    auto ph = d.section(10, 200);
    d.item(ph, rptPAGENUMBER, "Page ", 0, 0);
    auto g1h = d.section(11, 200);
    d.item(g1h, rptUDF, "REGION", 0, 0);
    auto g1f = d.section(12, 200);
    d.item(g1f, rptTEXT, "End region", 0, 0);
    auto g2h = d.section(13, 200);
    d.item(g2h, rptUDF, "AGENT", 500, 0);
    auto g2f = d.section(14, 200);
    d.item(g2f, rptTEXT, "Agent end", 0, 0);
    auto sub = d.item(g2f, rptSUBREPORT, "", 0, 200);
    sub->nSubRptID = 5;
    sub->nSubRpt_SubID = 7;
    sub->nSubRpt_UserID = 3;
    d.item(g2f, rptTEXT, "after", 0, 400);
    auto det = d.section(15, 200);
    d.item(det, rptUDF, "NAME", 1000, 0);
    auto amt = d.item(det, rptUDF, "AMT", 3000, 0);
    amt->sFldFormat = "#,##,##0:";
    amt->sFloatingDec = "2";
    auto fs = d.item(det, rptTEXT, "FS2", 5000, 0);
    fs->bFldPrintable = false;
    fs->iFldSetMask = 2;
    auto pf = d.section(16, 200);
    pf->bBottomAlign = true;
    d.item(pf, rptTEXT, "-- end of page --", 0, 0);
    auto rf = d.section(17, 200);
    d.item(rf, rptTEXT, "Grand total", 0, 0);
    d.r->colGroups().Add(1, 1, "Region", 11, 12);
    d.r->colGroups().Add(2, 2, "Agent", 13, 14);
    d.r->nPageHeaderSecID = 10;
    d.r->nDetailsSecID = 15;
    d.r->nPageFooterSecID = 16;
    d.r->nRptFooterSecID = 17;
    d.r->bHasSubRpt = true;
    return d.r;
}

RptReportPtr subDefinition()
{
    DefBuilder d(2);
    auto det = d.section(21, 200);
    d.item(det, rptUDF, "SUBLINE", 200, 0);
    d.item(det, rptUDF, "REGION", 3000, 0);
    d.r->nDetailsSecID = 21;
    return d.r;
}

}  // namespace

TEST(PrintRun, GroupsSubReportFieldSetsAndPageBreak)
{
    PrintRun run;
    run.env->printer = std::make_shared<FixedRecorder>(6000, 8000);
    run.env->definitions[1] = agentsDefinition();
    run.env->definitions[2] = subDefinition();
    auto sub = std::make_shared<LoggingReport>();
    sub->name = "sub";
    sub->oRptID()->nRptID = 2;
    sub->src->rows = {{{"SUBLINE", "S1"}}, {{"SUBLINE", "S2"}}};
    auto rep = std::make_shared<AgentsReport>();
    rep->oRptID()->nRptID = 1;
    rep->subs[5] = sub;
    rep->groupColumn = {{1, "REGION"}, {2, "AGENT"}};
    auto row = [](const char* r, const char* a, const char* n, dao::Variant amt) {
        return std::map<std::string, dao::Variant>{{"REGION", r}, {"AGENT", a}, {"NAME", n}, {"AMT", amt}};
    };
    rep->src->rows = {row("R1", "A1", "n1", 1234.5), row("R1", "A1", "n2", 20),
                      row("R1", "A2", "n3", 3), row("R2", "A3", "n4", 100000)};
    run.go(rep);

    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 2);
    EXPECT_EQ(dev.placed(1), L({"0,0 Page 1", "0,200 R1", "500,400 A1",
                                "1000,600 n1", "3000,600 1,234.50", "5000,600 FS2",
                                "1000,800 n2", "3000,800 20.00", "5000,800 FS2",
                                "0,1000 Agent end", "200,1200 S1", "3000,1200 R1", "200,1400 S2", "3000,1400 R1",
                                "0,1800 after",
                                "500,2000 A2", "1000,2200 n3", "3000,2200 3.00", "5000,2200 FS2",
                                "0,2400 Agent end", "200,2600 S1", "3000,2600 R2", "200,2800 S2", "3000,2800 R2",
                                "0,3200 after", "0,3400 End region",
                                "0,5200 -- end of page --"}));
    // Field set 2 is off for the second region; the sub-report's REGION
    // comes from the parent (empty once the parent's rows are done).
    EXPECT_EQ(dev.placed(2), L({"0,0 Page 2", "0,200 R2", "500,400 A3",
                                "1000,600 n4", "3000,600 1,00,000.00",
                                "0,800 Agent end", "200,1000 S1", "3000,1000 ", "200,1200 S2", "3000,1200 ",
                                "0,1600 after", "0,1800 End region", "0,2000 Grand total",
                                "0,5200 -- end of page --"}));
    EXPECT_EQ(dev.events, L({"NewPage", "EndDoc"}));

    // The sub-report got its identity from the item and ran once per footer.
    EXPECT_EQ(sub->oRptID()->nRptSubID, 7);
    EXPECT_EQ(sub->oRptID()->nRptUserId, 3);
    EXPECT_EQ(sub->only("InitPrint").size(), 3u);
    EXPECT_EQ(sub->only("Load").size(), 1u);
    EXPECT_EQ(sub->only("Unload"), std::vector<std::string>{"Unload 0"});
    EXPECT_EQ(rep->only("NewPage"), std::vector<std::string>{"NewPage 2"});
    EXPECT_EQ(rep->only("BeforeGroup"),
              (std::vector<std::string>{"BeforeGroup 1", "BeforeGroup 2", "BeforeGroup 2",
                                        "BeforeGroup 1", "BeforeGroup 2"}));
    EXPECT_EQ(rep->log.back(), "Unload 0");
    EXPECT_TRUE(rep->only("Error").empty());
}

TEST(PrintRun, LoadFalseRunsNothing)
{
    PrintRun run;
    auto rep = std::make_shared<LoggingReport>();
    rep->loadResult = false;
    run.go(rep);
    EXPECT_EQ(rep->log, std::vector<std::string>{"Load"});
    EXPECT_EQ(run.env->loads, 0);
    EXPECT_TRUE(run.env->printer->events.isEmpty());
}

TEST(PrintRun, EmptySourcePrintsNothingButEndsTheCopy)
{
    PrintRun run;
    DefBuilder d(1);
    auto rh = d.section(1, 200);
    d.item(rh, rptTEXT, "Header", 0, 0);
    d.r->nRptHeaderSecID = 1;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    run.go(rep);
    EXPECT_EQ(rep->log, (std::vector<std::string>{"Load", "InitPrint", "EndPrint 0", "Unload 0"}));
    EXPECT_TRUE(run.env->printer->placed(1).isEmpty());
    EXPECT_EQ(run.env->printer->events, L({"EndDoc"}));
}

TEST(PrintRun, MissingDefinitionRaises1011AndKillsTheDocument)
{
    PrintRun run;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 99;
    try {
        run.go(rep);
        FAIL() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 1011);
        EXPECT_EQ(e.description(), "Report ID Not Found :99");
    }
    EXPECT_EQ(run.env->printer->events, L({"KillDoc"}));
}

namespace {

// One detail row per page (the report class breaks after each row), the page
// number in the page header.
struct PerPageReport : LoggingReport {
    void OnDetail() override
    {
        LoggingReport::OnDetail();
        oReport()->PageBreak();
    }
};

RptReportPtr perPageDefinition()
{
    DefBuilder d(1);
    auto ph = d.section(1, 200);
    d.item(ph, rptPAGENUMBER, "x", 0, 0);
    d.item(ph, rptNEXTPAGE, "next ", 2000, 0);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "NAME", 0, 0);
    auto ser = d.item(det, rptSERIALNUMBER, "X", 3000, 0);
    d.r->nPageHeaderSecID = 1;
    d.r->nDetailsSecID = 2;
    return d.r;
}

// Six rows, one a page, asking for pages `from` to `upto`.
std::shared_ptr<PerPageReport> sixPages(int from, int upto)
{
    auto rep = std::make_shared<PerPageReport>();
    rep->oRptID()->nRptID = 1;
    rep->oRptPrintParams()->iPageFrom = from;
    rep->oRptPrintParams()->iPageUpto = upto;
    for (int i = 1; i <= 6; ++i)
        rep->src->rows.push_back({{"NAME", "row" + std::to_string(i)}});
    return rep;
}

}  // namespace

TEST(PrintRun, PageRangeThreeToFourStartingAtOne)
{
    PrintRun run;
    run.env->definitions[1] = perPageDefinition();
    auto rep = sixPages(3, 4);
    rep->oRptPrintParams()->iPageStart = 1;
    run.go(rep);

    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 2);
    EXPECT_EQ(dev.placed(1), L({"0,0 1", "2000,0 next 2", "0,200 row3", "3000,200 3"}));
    EXPECT_EQ(dev.placed(2), L({"0,0 2", "2000,0 next 3", "0,200 row4", "3000,200 4"}));
    // No feed after the last wanted page; the range end is no abort.
    EXPECT_EQ(dev.events, L({"NewPage", "EndDoc"}));
    EXPECT_TRUE(run.pm->bPrintOver);
    // Pages 1 and 2 were laid out (their rows asked for), page 5 never began.
    EXPECT_EQ(rep->only("Get NAME").size(), 4u);
    EXPECT_EQ(rep->log[rep->log.size() - 2], "EndPrint 0");
    EXPECT_EQ(rep->log.back(), "Unload 1");
}

// Nobody chose a last page: a report of more pages than any page box takes
// prints to its end, the page numbers running on past 9999.
TEST(PrintRun, WithNoLastPageChosenEveryPagePrints)
{
    PrintRun run;
    run.env->definitions[1] = perPageDefinition();
    auto rep = std::make_shared<PerPageReport>();
    rep->oRptID()->nRptID = 1;
    for (int i = 1; i <= 10002; ++i)
        rep->src->rows.push_back({{"NAME", "row" + std::to_string(i)}});
    run.go(rep);

    auto& dev = *run.env->printer;
    // the break after the last row starts one more page, left empty
    ASSERT_EQ(dev.pageCount(), 10003);
    EXPECT_EQ(dev.placed(10003), L({}));
    EXPECT_EQ(dev.placed(9999), L({"0,0 9999", "2000,0 next 10000", "0,200 row9999", "3000,200 9999"}));
    EXPECT_EQ(dev.placed(10002), L({"0,0 10002", "2000,0 next 10003", "0,200 row10002", "3000,200 10002"}));
    EXPECT_FALSE(run.pm->bPrintOver);
    EXPECT_EQ(dev.events.back(), "EndDoc");
    EXPECT_EQ(rep->only("Get NAME").size(), 10002u);
}

// A last page the user typed is theirs, 9999 as much as any other.
TEST(PrintRun, ATypedLastPageStopsThere)
{
    PrintRun run;
    run.env->definitions[1] = perPageDefinition();
    auto rep = std::make_shared<PerPageReport>();
    rep->oRptID()->nRptID = 1;
    rep->oRptPrintParams()->iPageFrom = 9998;
    rep->oRptPrintParams()->iPageStart = 9998;
    rep->oRptPrintParams()->iPageUpto = rptMAX_PAGE_NO;
    for (int i = 1; i <= 10002; ++i)
        rep->src->rows.push_back({{"NAME", "row" + std::to_string(i)}});
    run.go(rep);

    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 2);
    EXPECT_EQ(dev.placed(2), L({"0,0 9999", "2000,0 next 10000", "0,200 row9999", "3000,200 9999"}));
    EXPECT_TRUE(run.pm->bPrintOver);
    EXPECT_EQ(dev.events.back(), "EndDoc");
}

TEST(PrintRun, TwoCopiesRestartPagesAndSerialNumbers)
{
    PrintRun run;
    run.env->definitions[1] = perPageDefinition();
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->oRptPrintParams()->iCopies = 2;
    rep->src->rows = {{{"NAME", "a"}}, {{"NAME", "b"}}};
    run.go(rep);
    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 2);
    EXPECT_EQ(dev.placed(1), dev.placed(2));
    EXPECT_EQ(dev.placed(1), L({"0,0 1", "2000,0 next 2", "0,200 a", "3000,200 1", "0,400 b", "3000,400 2"}));
    EXPECT_EQ(rep->only("Load").size(), 1u);
    EXPECT_EQ(rep->only("InitPrint").size(), 2u);
    EXPECT_EQ(rep->only("Unload").size(), 1u);
}

// The guarantee later report classes build running totals on: each field of a
// detail row is asked for once per printed line, in layout order, even when
// the row is split across a page break and footers are printed meanwhile.
TEST(PrintRun, DetailFieldsAreAskedOncePerLineInLayoutOrder)
{
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 400);
    d.item(det, rptUDF, "B", 0, 0);
    d.item(det, rptUDF, "A", 3000, 0);
    d.item(det, rptUDF, "C", 0, 200);
    auto pf = d.section(3, 200);
    d.item(pf, rptUDF, "PF", 0, 0);
    d.r->nDetailsSecID = 2;
    d.r->nPageFooterSecID = 3;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    for (int i = 1; i <= 14; ++i)
        rep->src->rows.push_back({{"A", "a" + std::to_string(i)}, {"B", "b" + std::to_string(i)},
                                  {"C", "c" + std::to_string(i)}, {"PF", "pf"}});
    run.go(rep);

    std::vector<std::string> asked;
    int moves = 0;
    for (const auto& l : rep->log) {
        if (l == "Get A" || l == "Get B" || l == "Get C")
            asked.push_back(l.substr(4));
        if (l.rfind("MoveNext", 0) == 0)
            ++moves;
    }
    ASSERT_EQ(asked.size(), 14u * 3);
    for (std::size_t i = 0; i < asked.size(); i += 3)
        EXPECT_EQ((std::vector<std::string>{asked[i], asked[i + 1], asked[i + 2]}),
                  (std::vector<std::string>{"B", "A", "C"}))
            << "row " << i / 3 + 1;
    EXPECT_EQ(moves, 14);
    // Page 1 holds 5 rows; the 6th, whose second line would run into the
    // footer's room, opens page 2 whole (2400 twips of page, 200 kept for
    // the footer), and the footer follows the 5th.
    auto& dev = *run.env->printer;
    QStringList p1 = dev.placed(1);
    EXPECT_EQ(p1.mid(p1.size() - 2), L({"0,1800 c5", "0,2000 pf"})) << p1.join('\n').toStdString();
    EXPECT_EQ(dev.placed(2).mid(0, 3), L({"0,0 b6", "3000,0 a6", "0,200 c6"}));
    // The row was moved on before the page footer: serial numbers stay in step.
    std::vector<std::string> nexts = rep->only("MoveNext");
    for (std::size_t i = 0; i < nexts.size(); ++i)
        EXPECT_EQ(nexts[i], "MoveNext " + std::to_string(i + 2));
}

// A row too tall for any page still breaks between its lines; the page
// footer then prints under the last line the page took, not at the row's top.
TEST(PrintRun, ARowTallerThanAPageBreaksBetweenLinesWithTheFooterUnderThem)
{
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 3000);
    for (int i = 0; i < 15; ++i)
        d.item(det, rptTEXT, "l" + std::to_string(i + 1), 0, 200.0f * i);
    auto pf = d.section(3, 200);
    d.item(pf, rptTEXT, "pf", 0, 0);
    d.r->nDetailsSecID = 2;
    d.r->nPageFooterSecID = 3;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->src->rows = {{}, {}};
    run.go(rep);
    auto& dev = *run.env->printer;
    ASSERT_GE(dev.pageCount(), 2);
    // 2400 twips of page, 200 kept for the footer: eleven lines, then it.
    const QStringList p1 = dev.placed(1);
    EXPECT_EQ(p1.mid(p1.size() - 2), L({"0,2000 l11", "0,2200 pf"})) << p1.join('\n').toStdString();
    EXPECT_EQ(dev.placed(2).mid(0, 2), L({"0,0 l12", "0,200 l13"}));
}

// The document a run prints is named after its report: a PDF's title, a
// print job's name, and the printer is asked for knowing it (the file it
// offers bears it). A definition without a name leaves the device's own.
TEST(PrintRun, TheDocumentTakesTheReportsName)
{
    for (const char* name : {"RD A/c Holder List", ""}) {
        PrintRun run;
        DefBuilder d(1);
        d.r->sRptName = name;
        auto det = d.section(2, 200);
        d.item(det, rptUDF, "A", 0, 0);
        d.r->nDetailsSecID = 2;
        run.env->definitions[1] = d.r;
        auto rep = std::make_shared<LoggingReport>();
        rep->oRptID()->nRptID = 1;
        rep->src->rows = {{{"A", "a"}}};
        run.go(rep);
        EXPECT_EQ(run.env->printer->DocumentName().toStdString(), *name ? name : "Report");
        EXPECT_EQ(run.env->nameWhenPrinterMade.toStdString(), name);
    }
}

TEST(PrintRun, NullGroupKeysEndInsteadOfLoopingForEver)
{
    struct NullKeys : LoggingReport {
        int groups = 0;
        void BeforeGroup(std::int16_t id) override
        {
            LoggingReport::BeforeGroup(id);
            if (++groups > 100)
                throw std::runtime_error("group loop");
        }
    };
    PrintRun run;
    DefBuilder d(1);
    auto gh = d.section(1, 200);
    d.item(gh, rptUDF, "K", 0, 0);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "N", 1000, 0);
    d.r->colGroups().Add(1, 1, "K", 1, 0);
    d.r->nDetailsSecID = 2;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<NullKeys>();
    rep->oRptID()->nRptID = 1;
    rep->groupColumn = {{1, "K"}};
    rep->src->rows = {{{"K", dao::Null}, {"N", "1"}}, {{"K", dao::Null}, {"N", "2"}},
                      {{"K", "A"}, {"N", "3"}}, {{"K", dao::Null}, {"N", "4"}}};
    ASSERT_NO_THROW(run.go(rep));
    // Null rows group together; a key change on either side ends the group
    // (the blank headers of the Null groups are squeezed away).
    EXPECT_EQ(rep->groups, 3);
    EXPECT_EQ(run.env->printer->texts(1), L({"1", "2", "A", "3", "4"}));
}

TEST(PrintRun, BottomAlignedFooterThatDoesNotFitGoesOnTheNextPage)
{
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "N", 0, 0);
    // Designed 200 high, but its item reaches 500: more than the reserve.
    auto pf = d.section(3, 200);
    pf->bBottomAlign = true;
    d.item(pf, rptTEXT, "foot", 0, 300);
    d.r->nDetailsSecID = 2;
    d.r->nPageFooterSecID = 3;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    for (int i = 1; i <= 12; ++i)
        rep->src->rows.push_back({{"N", "n" + std::to_string(i)}});
    run.go(rep);

    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 3);
    EXPECT_EQ(dev.texts(1).size(), 11);
    EXPECT_FALSE(dev.texts(1).contains("foot"));
    // Page 2 carries the footer that did not fit, at the foot of the page.
    EXPECT_EQ(dev.placed(2), L({"0,2200 foot"}));
    EXPECT_EQ(dev.placed(3), L({"0,0 n12", "0,2200 foot"}));
    EXPECT_TRUE(rep->only("Error").empty());
}

namespace {

// Clients with an account each, a line a detail, 200 twips every section:
// the client's heading 0 across, the account's 500, the detail 1000; with
// totals, the account's and the client's footers under them. Anand's RD 20
// has `rowsOfFirst` lines, Bala's TD 9 two.
struct ClientsReport {
    RptSectionPtr acTotal, total;  // null without totals
    std::shared_ptr<LoggingReport> rep = std::make_shared<LoggingReport>();
};

ClientsReport clientsReport(PrintRun& run, int rowsOfFirst, bool withTotals, int rowsOfSecond = 2)
{
    ClientsReport out;
    DefBuilder d(1);
    auto client = d.section(11, 200);
    d.item(client, rptUDF, "CLIENT", 0, 0);
    auto account = d.section(12, 200);
    d.item(account, rptUDF, "ACNT", 500, 0);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "N", 1000, 0);
    if (withTotals) {
        out.acTotal = d.section(14, 200);
        d.item(out.acTotal, rptTEXT, "A/c Total", 500, 0);
        out.total = d.section(13, 200);
        d.item(out.total, rptTEXT, "Total", 0, 0);
    }
    d.r->nDetailsSecID = 2;
    d.r->colGroups().Add(1, 1, "Client", 11, withTotals ? 13 : 0);
    d.r->colGroups().Add(2, 2, "Account", 12, withTotals ? 14 : 0);
    run.env->definitions[1] = d.r;
    auto& rep = *out.rep;
    rep.oRptID()->nRptID = 1;
    rep.groupColumn = {{1, "CLIENT"}, {2, "ACNT"}};
    for (int i = 1; i <= rowsOfFirst; ++i)
        rep.src->rows.push_back({{"CLIENT", "Anand"}, {"ACNT", "RD 20"}, {"N", "A" + std::to_string(i)}});
    for (int i = 1; i <= rowsOfSecond; ++i)
        rep.src->rows.push_back({{"CLIENT", "Bala"}, {"ACNT", "TD 9"}, {"N", "B" + std::to_string(i)}});
    return out;
}

// The run's two pages as a case of the clients' report expects them: page
// one's last placed text, page two's first ones, and every row printed
// once, each its own value, and told once.
void expectClientsPages(PrintRun& run, const LoggingReport& rep, const char* lastOnPageOne,
                        const std::vector<const char*>& pageTwoStarts)
{
    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 2);
    EXPECT_EQ(dev.placed(1).last().toStdString(), lastOnPageOne);
    const QStringList two = dev.placed(2);
    ASSERT_GE(two.size(), int(pageTwoStarts.size()));
    for (std::size_t i = 0; i < pageTwoStarts.size(); ++i)
        EXPECT_EQ(two.at(int(i)).toStdString(), pageTwoStarts[i]) << i;
    const QStringList all = dev.texts(1) + dev.texts(2);
    for (const auto& row : rep.src->rows)
        EXPECT_EQ(all.count(QString::fromStdString(row.at("N").toString())), 1) << row.at("N").toString();
    EXPECT_EQ(rep.only("OnDetail").size(), rep.src->rows.size());
    EXPECT_TRUE(rep.only("Error").empty());
}

}  // namespace

// A group's heading is kept with its first row: the client's heading, the
// account's and a detail, 600 twips, go to the next page together when the
// page (2400 of its 3000 printed on, portrait) has less left; with just
// that much left they stay.
TEST(PrintRun, AGroupsHeadingNeverStandsAloneAtThePagesFoot)
{
    struct Case {
        int rowsOfFirst;
        const char* lastOnPageOne;
        const char* firstOnPageTwo;
    };
    for (const Case& c : {Case{9, "1000,2000 A9", "0,0 Bala"}, Case{7, "1000,2200 B1", "1000,0 B2"}}) {
        SCOPED_TRACE(c.rowsOfFirst);
        PrintRun run;
        auto rep = clientsReport(run, c.rowsOfFirst, false).rep;
        run.go(rep);
        auto& dev = *run.env->printer;
        ASSERT_EQ(dev.pageCount(), 2);
        EXPECT_EQ(dev.placed(1).last().toStdString(), c.lastOnPageOne);
        EXPECT_EQ(dev.placed(2).first().toStdString(), c.firstOnPageTwo);
    }
}

// Footers kept with their group's last line: the account's and the
// client's totals (200 each) never begin a page; the line before them goes
// over too. A line whose group goes on stays where it fits, and with the
// attribute off the totals go where they fall. 2400 of the page's 3000 are
// printed on.
TEST(PrintRun, KeptGroupFootersTakeTheGroupsLastLineOverWithThem)
{
    struct Case {
        const char* name;
        bool kept;
        int rowsOfFirst;
        const char* lastOnPageOne;
        std::vector<const char*> pageTwoStarts;
    };
    const Case cases[] = {
        {"last line of a client moves", true, 10, "1000,2000 A9", {"1000,0 A10", "500,200 A/c Total", "0,400 Total"}},
        {"a line the group goes on after stays", true, 11, "1000,2200 A10",
         {"1000,0 A11", "500,200 A/c Total", "0,400 Total"}},
        {"the report's last line moves", true, 3, "1000,1800 B1", {"1000,0 B2", "500,200 A/c Total", "0,400 Total"}},
        {"not kept: the totals fall where they fall", false, 10, "1000,2200 A10",
         {"500,0 A/c Total", "0,200 Total", "0,400 Bala"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintRun run;
        const ClientsReport r = clientsReport(run, c.rowsOfFirst, true);
        if (c.kept) {
            r.acTotal->lSecAttrib = rptSEC_KEEP_WITH_LAST_LINE;
            r.total->lSecAttrib = rptSEC_KEEP_WITH_LAST_LINE;
        }
        ASSERT_NO_THROW(run.go(r.rep));
        expectClientsPages(run, *r.rep, c.lastOnPageOne, c.pageTwoStarts);
        auto& dev = *run.env->printer;
        EXPECT_EQ((dev.texts(1) + dev.texts(2)).count("Total"), 2);
    }
}

// A heading near the page's foot leaves room for the kept footers only
// when its first row is also its group's last: with rows that can be read
// ahead the run looks at the next row to know. Anand's five lines and
// totals leave 600 of the page under Bala's heading: enough for the
// headings and a line (600), not for the totals as well (400 more).
TEST(PrintRun, AHeadingKeepsRoomForKeptFootersOnlyWhenItsFirstRowIsTheLast)
{
    struct Case {
        const char* name;
        bool readsAhead;
        int rowsOfBala;
        const char* lastOnPageOne;
        std::vector<const char*> pageTwoStarts;
        int looks;  // headings that looked ahead
    };
    const Case cases[] = {
        // Bala's account goes on after B1: its headings and B1 stay, B2 and
        // the totals begin page 2 (the headings of the client and of the
        // account each looked once).
        {"a group that goes on", true, 2, "1000,2200 B1", {"1000,0 B2", "500,200 A/c Total", "0,400 Total"}, 2},
        // B1 is the report's last line: the headings go over with it and
        // the totals.
        {"a group of one line", true, 1, "0,1600 Total", {"0,0 Bala", "500,200 TD 9", "1000,400 B1", "500,600 A/c Total", "0,800 Total"}, 1},
        // Rows that cannot be read ahead: room for the most the totals can need.
        {"rows not read ahead", false, 2, "0,1600 Total", {"0,0 Bala", "500,200 TD 9", "1000,400 B1", "1000,600 B2"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintRun run;
        const ClientsReport r = clientsReport(run, 5, true, c.rowsOfBala);
        r.acTotal->lSecAttrib = rptSEC_KEEP_WITH_LAST_LINE;
        r.total->lSecAttrib = rptSEC_KEEP_WITH_LAST_LINE;
        r.rep->src->readsAhead = c.readsAhead;
        ASSERT_NO_THROW(run.go(r.rep));
        // Looking ahead moved no row.
        expectClientsPages(run, *r.rep, c.lastOnPageOne, c.pageTwoStarts);
        EXPECT_EQ(r.rep->only("LevelsGoingOn").size(), std::size_t(c.looks));
    }
}

TEST(PrintRun, TheBlankBelowAnUnsqueezedSectionNeverTakesThePageFootersRoom)
{
    PrintRun run;
    DefBuilder d(1);
    // 600 high, its one line at the top: the line fits above the page
    // footer where the whole section does not.
    auto det = d.section(2, 600);
    det->bSectionSqz = false;
    d.item(det, rptUDF, "N", 0, 0);
    auto pf = d.section(3, 200);
    d.item(pf, rptTEXT, "foot", 0, 0);
    d.r->nDetailsSecID = 2;
    d.r->nPageFooterSecID = 3;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    for (int i = 1; i <= 6; ++i)
        rep->src->rows.push_back({{"N", "n" + std::to_string(i)}});
    ASSERT_NO_THROW(run.go(rep));

    // 2,400 to print on: four lines of 600 would leave the footer none.
    auto& dev = *run.env->printer;
    EXPECT_TRUE(rep->only("Error").empty());
    ASSERT_EQ(dev.pageCount(), 2);
    EXPECT_EQ(dev.placed(1), L({"0,0 n1", "0,600 n2", "0,1200 n3", "0,1800 n4", "0,2200 foot"}));
    EXPECT_EQ(dev.placed(2), L({"0,0 n5", "0,600 n6", "0,1200 foot"}));
}

TEST(PrintRun, FooterTallerThanAPageIsReportedAndLeftOut)
{
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "N", 0, 0);
    auto pf = d.section(3, 200);
    pf->bBottomAlign = true;
    d.item(pf, rptTEXT, "foot", 0, 2500);
    d.r->nDetailsSecID = 2;
    d.r->nPageFooterSecID = 3;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->src->rows = {{{"N", "n1"}}};
    run.go(rep);
    EXPECT_EQ(run.env->printer->texts(1), L({"n1"}));
    EXPECT_EQ(rep->only("Error"),
              std::vector<std::string>{
                  "Error 20006 Section Length Is Much Larger Than the Printable Area On the Page [3]"});
}

TEST(PrintRun, SubReportFillingAPagePrintsBothFootersAndBothHeaders)
{
    PrintRun run;
    DefBuilder m(1);
    auto mh = m.section(1, 200);
    m.item(mh, rptTEXT, "MAIN HDR", 0, 0);
    auto mf = m.section(2, 200);
    m.item(mf, rptTEXT, "MAIN FTR", 0, 0);
    auto md = m.section(3, 0);
    m.item(md, rptSUBREPORT, "", 0, 0)->nSubRptID = 4;
    m.r->nPageHeaderSecID = 1;
    m.r->nPageFooterSecID = 2;
    m.r->nDetailsSecID = 3;
    m.r->bHasSubRpt = true;
    DefBuilder s(2);
    auto sh = s.section(11, 200);
    s.item(sh, rptTEXT, "SUB HDR", 0, 0);
    auto sf = s.section(12, 200);
    s.item(sf, rptTEXT, "SUB FTR", 0, 0);
    auto sd = s.section(13, 200);
    s.item(sd, rptUDF, "S", 0, 0);
    s.r->nPageHeaderSecID = 11;
    s.r->nPageFooterSecID = 12;
    s.r->nDetailsSecID = 13;
    run.env->definitions[1] = m.r;
    run.env->definitions[2] = s.r;
    auto sub = std::make_shared<LoggingReport>();
    sub->oRptID()->nRptID = 2;
    for (int i = 1; i <= 15; ++i)
        sub->src->rows.push_back({{"S", "S" + std::to_string(i)}});
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->subs[4] = sub;
    rep->src->rows = {{}};
    run.go(rep);

    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 2);
    EXPECT_EQ(dev.texts(1), L({"MAIN HDR", "SUB HDR", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8",
                               "SUB FTR", "MAIN FTR"}));
    EXPECT_EQ(dev.texts(2), L({"MAIN HDR", "SUB HDR", "S9", "S10", "S11", "S12", "S13", "S14", "S15",
                               "MAIN FTR"}));
    EXPECT_EQ(rep->only("NewPage"), std::vector<std::string>{"NewPage 2"});
    EXPECT_EQ(sub->only("NewPage"), std::vector<std::string>{"NewPage 2"});
}

TEST(PrintRun, AbortStopsTheRunAndThrowsTheDocumentAway)
{
    struct Stopping : LoggingReport {
        clsRptPrMain* pm = nullptr;
        int details = 0;
        void OnDetail() override
        {
            LoggingReport::OnDetail();
            if (++details == 3)
                pm->Abort();  // what the progress window's Cancel does
        }
    };
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "N", 0, 0);
    auto pf = d.section(3, 200);
    d.item(pf, rptTEXT, "PF", 0, 0);
    auto rf = d.section(4, 200);
    d.item(rf, rptTEXT, "RF", 0, 0);
    d.r->nDetailsSecID = 2;
    d.r->nPageFooterSecID = 3;
    d.r->nRptFooterSecID = 4;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<Stopping>();
    rep->pm = run.pm.get();
    rep->oRptID()->nRptID = 1;
    for (int i = 1; i <= 8; ++i)
        rep->src->rows.push_back({{"N", "n" + std::to_string(i)}});
    rep->oRptPrintParams()->iCopies = 2;
    run.go(rep);
    EXPECT_EQ(run.env->printer->texts(1), L({"n1", "n2", "n3"}));
    EXPECT_EQ(rep->only("InitPrint").size(), 1u);  // the second copy is not started
    EXPECT_EQ(run.env->printer->events, L({"KillDoc"}));
    EXPECT_EQ(rep->log[rep->log.size() - 2], "EndPrint 1");
    EXPECT_EQ(rep->log.back(), "Unload 1");
}

// A run printing into a file says where the file went once its progress
// window is gone, not with the window still standing behind the message.
TEST(PrintRun, TheProgressWindowIsClosedBeforeTheFileIsNamed)
{
    struct Progress : RptProgressDisplay {
        std::vector<std::string>* events;
        explicit Progress(std::vector<std::string>* e) : events(e) { events->push_back("progress shown"); }
        void Close() override { events->push_back("progress closed"); }
    };
    struct Env : TestEnv {
        std::vector<std::string> events;
        std::unique_ptr<RptProgressDisplay> CreateProgressWindow(std::function<void()>) override
        {
            return std::make_unique<Progress>(&events);
        }
        void DocumentEnded(OutputDevice&) override { events.push_back("file named"); }
    };
    kd::test::ensureApp();
    auto env = std::make_shared<Env>();
    auto pm = std::make_shared<clsRptPrMain>(nullptr, env);
    auto print = std::make_shared<clsRptPrint>();
    print->Attach(pm);
    DefBuilder d(1);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "N", 0, 0);
    d.r->nDetailsSecID = 2;
    env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->src->rows.push_back({{"N", "n1"}});
    print->PrintIt(rep);
    EXPECT_EQ(env->printer->texts(1), L({"n1"}));
    EXPECT_EQ(env->events, (std::vector<std::string>{"progress shown", "progress closed", "file named"}));
}

TEST(PrintRun, ReportFooterOnAFreshPage)
{
    PrintRun run;
    DefBuilder d(1);
    auto det = d.section(2, 200);
    d.item(det, rptUDF, "N", 0, 0);
    auto pf = d.section(3, 200);
    d.item(pf, rptTEXT, "PF", 0, 0);
    d.item(pf, rptTEXT, "LASTPG", 1000, 0)->bFldOnlyOnLstPg = true;
    auto rf = d.section(4, 200);
    d.item(rf, rptTEXT, "RF", 0, 0);
    d.r->nDetailsSecID = 2;
    d.r->nPageFooterSecID = 3;
    d.r->nRptFooterSecID = 4;
    run.env->definitions[1] = d.r;
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->oRptPrintParams()->bRptFooterOnFreshPage = true;
    rep->src->rows = {{{"N", "r1"}}, {{"N", "r2"}}};
    run.go(rep);
    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 2);
    // The page with the last row is closed with bLastPage already set.
    EXPECT_EQ(dev.texts(1), L({"r1", "r2", "PF", "LASTPG"}));
    EXPECT_EQ(dev.texts(2), L({"RF", "PF", "LASTPG"}));
}

TEST(PrintRun, NoPrinterInstalledTurnsIntoAPreview)
{
    PrintRun run;
    run.env->printers = 0;
    run.env->definitions[1] = perPageDefinition();
    auto rep = std::make_shared<LoggingReport>();
    rep->oRptID()->nRptID = 1;
    rep->src->rows = {{{"NAME", "a"}}};
    run.go(rep);
    EXPECT_TRUE(rep->oRptPrintParams()->bPrintToScreen);
    ASSERT_TRUE(run.env->screen);
    // Nothing went to the printer; the screen was shown the recorded page.
    EXPECT_TRUE(run.env->printer->placed(1).isEmpty());
    EXPECT_TRUE(run.env->screen->texts(1).contains("a"));
}

TEST(PrintRun, PageRangeWithTwoCopiesNeverPrintsOverAPage)
{
    PrintRun run;
    run.env->definitions[1] = perPageDefinition();
    auto rep = sixPages(3, 4);
    rep->oRptPrintParams()->iCopies = 2;
    run.go(rep);
    auto& dev = *run.env->printer;
    ASSERT_EQ(dev.pageCount(), 4);
    for (int p : {1, 3})
        EXPECT_EQ(dev.placed(p), L({"0,0 1", "2000,0 next 2", "0,200 row3", "3000,200 3"})) << p;
    for (int p : {2, 4})
        EXPECT_EQ(dev.placed(p), L({"0,0 2", "2000,0 next 3", "0,200 row4", "3000,200 4"})) << p;
    EXPECT_EQ(dev.events, L({"NewPage", "NewPage", "NewPage", "EndDoc"}));
}
