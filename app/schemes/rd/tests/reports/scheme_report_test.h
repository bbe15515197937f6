#pragma once
// A fresh agency 01 for a scheme's reports: the agency heading, the
// relations and account types the lists name, and the helpers a scheme's
// report fixture builds its holders, families, joint holders and nominees
// with and reads the printed pages by. A box shown and never looked at by
// the test fails it.

#include "agency_fixture.h"
#include "rd_report_test_support.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>
#include <ui/rptfields.h>
#include <widgets/messages.h>

#include <reporttest/golden_pages.h>

#include <QDir>
#include <QStringList>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/text.h>
#include <quillon/rpt_described.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kd::schemes::rd::testing {

inline dao::Date reportDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

// The recorder places cells at 100 twips a character; the rows print in
// 8-point type whose figures are 80 twips wide, which is what a cell has to
// hold. A right-aligned cell placed at 100 a character only starts further
// left, so the check stays on the strict side.
constexpr int kFitCharTwips = 80;
// A4 is 11,906 twips wide (16,838 on its side); a printer draws the page
// from a quarter inch in and stops a quarter inch short of the far edge.
constexpr int kFitRightEdge = 11906 - 720;
constexpr int kFitRightEdgeLandscape = 16838 - 720;

class SchemeReportTest : public masters::testing::AgencyTest {
protected:
    std::optional<AgentHeading> heading_;

    // The scheme file brought up to date, the agency "Verma Savings Agency"
    // of Jaipur, branches 1 Mall Road and 2 Civil Lines, and the relations
    // and account types (code lists 6 and 18).
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        heading_.emplace("Verma Savings Agency", "22 Gandhi Road", "Civil Lines", "Jaipur", "302006");
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type IN (6, 18)");
        for (const auto& [type, code, name] : std::vector<std::tuple<int, int, std::string>>{
                 {18, 2, "Single Holder"}, {18, 3, "Joint A"}, {18, 4, "Joint B"}, {18, 5, "Minor"},
                 {6, 1, "Father"}, {6, 3, "Daughter"}, {6, 4, "Wife"}, {6, 5, "Son"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {type, code, name});
    }
    void TearDown() override
    {
        gbGroupMode = false;
        heading_.reset();
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    // The clients the schemes' report fixtures share: families 5 MEHTA and
    // 8 RAO; Anil (2) and Sunita Mehta (3) of MEHTA at 12 Park Street with
    // their telephones, Bela Rao (4) of RAO, Chetan Das (6) of no family.
    static void addClients()
    {
        addFamily(5, "MEHTA");
        addFamily(8, "RAO");
        addHolder(2, "Anil Mehta", "Shri Anil Mehta", 5, "12 Park Street", "2223333", "2224444", "9800000002");
        addHolder(3, "Sunita Mehta", "Smt Sunita Mehta", 5, "12 Park Street", "2223333", "", "9800000003");
        addHolder(4, "Bela Rao", "Kum Bela Rao", 8, "3 Lake View", "", "", "");
        addHolder(6, "Chetan Das", "Shri Chetan Das", 0, "9 Hill Road", "", "", "9800000006");
    }
    static void addFamily(int sno, const std::string& name)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (?, ?, ?, 1)",
                         dao::opt::FailOnError, {sno, name, name});
    }
    // A holder of Jaipur (the second address line); family 0: none.
    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family,
                          const std::string& add1, const std::string& phoneR, const std::string& phoneO,
                          const std::string& mobile)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo, Indv_Add1, Indv_Add2, "
                         "Indv_PhnR, Indv_PhnO, Indv_Mobil) VALUES (?, ?, ?, ?, ?, 'Jaipur', ?, ?, ?)",
                         dao::opt::FailOnError,
                         {sno, name, withPost, family == 0 ? dao::Variant(dao::Null) : dao::Variant(family), add1,
                          phoneR, phoneO, mobile});
    }
    static dao::Variant dateOrZero(const std::string& dmy) { return dmy.empty() ? dao::Date() : reportDmy(dmy); }
    static dao::Variant moneyOrNull(const std::string& amount)
    {
        return amount.empty() ? dao::Variant(dao::Null) : dao::Variant(*dao::Currency::parse(amount));
    }
    // An account row of an income scheme (MIS_Main, SCSS_MAIN): joint
    // (Acnt_Type 2), paid by cheque (Depo_By 2), no interest due.
    struct IncomeAccount {
        std::int32_t id;
        int agency, holder, branch;
        std::string acntNo;
        std::string opened, passed;  // passed "": not yet (the zero date)
        std::string amount;
        int status;
        std::string matDate;         // "": none (an account not passed)
        std::string closed = "";     // AcMat_Date once closed
        std::string paidOut = "";    // AcMat_Amt once closed
        std::string intUpto = "";    // IntDate_Upto ("": the zero date)
    };
    // `a` into `table`, keyed by `prefix`_IdNo with its deposit in
    // `prefix`_Amt; each of `zeroColumns` written 0.
    static void addIncomeAccount(const std::string& table, const std::string& prefix, const IncomeAccount& a,
                                 const std::vector<std::string>& zeroColumns = {})
    {
        std::string columns, zeros;
        for (const std::string& c : zeroColumns) {
            columns += ", " + c;
            zeros += ", 0";
        }
        gdbPos.execute("INSERT INTO " + table + " (" + prefix + "_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, "
                           "Acnt_Type, Open_Date, Pass_Date, " + prefix + "_Amt, Depo_By, Status, Mat_Date, AcMat_Date, "
                           "AcMat_Amt, IntDate_Upto, Int_Bal" + columns + ") VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, 2, ?, ?, ?, "
                           "?, ?, 0" + zeros + ")",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, a.acntNo, reportDmy(a.opened), dateOrZero(a.passed),
                        *dao::Currency::parse(a.amount), a.status, dateOrZero(a.matDate), dateOrZero(a.closed),
                        moneyOrNull(a.paidOut), dateOrZero(a.intUpto)});
    }
    // A transaction row of `table` (FD_Tran, MIS_Tran ...) for the account keyed by `idColumn`.
    static void addTran(const std::string& table, const std::string& idColumn, std::int32_t account,
                        std::int32_t tranId, const std::string& date, const std::string& amount)
    {
        gdbPos.execute("INSERT INTO " + table + " (" + idColumn + ", Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                       dao::opt::FailOnError, {account, tranId, reportDmy(date), *dao::Currency::parse(amount)});
    }
    // The account's joint holders under the scheme's code; a Null name: none.
    static void addJointHolders(std::uint8_t scheme, std::int32_t account, const dao::Variant& first, int relation1,
                                const dao::Variant& second, int relation2)
    {
        // Each row its own serial.
        gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Scheme, Schm_Idno, BH_Name, BH_Relation, BH_Name_1, "
                       "BH_Relation_1) SELECT Nz(MAX(BH_Srno), 0) + 1, ?, ?, ?, ?, ?, ? FROM BH_Holder",
                       dao::opt::FailOnError, {std::int32_t{scheme}, account, first, relation1, second, relation2});
    }
    static void addNominee(std::uint8_t scheme, std::int32_t account, int holder, int sno, const std::string& name,
                           int relation, const dao::Variant& dob, const dao::Variant& from, const dao::Variant& upto,
                           int share)
    {
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Relation, "
                       "Nomi_Dob, Nomi_Add1, Nomi_Add2, Nomi_Share, Nomi_From, Nomi_Upto) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, '12 Park Street', 'Jaipur', ?, ?, ?)",
                       dao::opt::FailOnError,
                       {account, std::int32_t{scheme}, holder, sno, name, relation, dob, share, from, upto});
    }

    // Every cell text of the pages, in drawing order.
    static std::vector<std::string> texts(const kd::reporttest::PageLines& pages) { return billsCellTexts(pages); }
    static long countOf(const std::vector<std::string>& t, const std::string& text)
    {
        return std::count(t.begin(), t.end(), text);
    }
    // Each printed line (cells of one height on a page) as its texts,
    // trimmed, joined by " | ", blank cells left out.
    static std::vector<std::string> lines(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const auto& page : pages) {
            std::string y, line;
            for (const std::string& cell : page) {
                const auto comma = cell.find(',');
                const auto blank = cell.find(' ');
                if (comma == std::string::npos || blank == std::string::npos) continue;
                const std::string cy = cell.substr(comma + 1, blank - comma - 1);
                std::string text = cell.substr(blank + 1);
                const auto first = text.find_first_not_of(' ');
                text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
                if (cy != y) {
                    if (!line.empty()) out.push_back(line);
                    line.clear();
                    y = cy;
                }
                if (text.empty()) continue;
                line += (line.empty() ? "" : " | ") + text;
            }
            if (!line.empty()) out.push_back(line);
        }
        return out;
    }
    // The lines that begin with a serial: a list's detail lines.
    static std::vector<std::string> serialLines(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const std::string& l : lines(pages))
            if (!l.empty() && l[0] >= '1' && l[0] <= '9' && l.find(" | ") != std::string::npos) out.push_back(l);
        return out;
    }
    // Each line that begins with `first` and, after " / ", the line under it
    // (a group's heading and its address).
    static std::vector<std::string> headings(const std::vector<std::string>& all, const std::string& first)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].rfind(first, 0) == 0) out.push_back(all[i] + " / " + (i + 1 < all.size() ? all[i + 1] : ""));
        return out;
    }
    // The printed lines below the column captions (the line that begins with
    // `captions`) and above each page number.
    static std::vector<std::string> bodyLines(const kd::reporttest::PageLines& pages, const std::string& captions)
    {
        std::vector<std::string> out;
        bool in = false;
        for (const std::string& l : lines(pages)) {
            if (l.rfind("Page ", 0) == 0) in = false;
            if (in) out.push_back(l);
            if (l.rfind(captions, 0) == 0) in = true;
        }
        return out;
    }
    // The first line below the captions on each page after the first: what
    // a page break left at the top ("" where a page has no body).
    static std::vector<std::string> pageOpenings(const kd::reporttest::PageLines& pages, const std::string& captions)
    {
        std::vector<std::string> out;
        for (std::size_t p = 1; p < pages.size(); ++p) {
            const std::vector<std::string> body = bodyLines({pages[p]}, captions);
            out.push_back(body.empty() ? std::string() : body.front());
        }
        return out;
    }
    // The pages after the first whose first line begins with `first`.
    static std::vector<std::string> openingsWith(const kd::reporttest::PageLines& pages, const std::string& captions,
                                                 const std::string& first)
    {
        std::vector<std::string> out;
        for (const std::string& top : pageOpenings(pages, captions))
            if (top.rfind(first, 0) == 0) out.push_back(top);
        return out;
    }
    // The lines that begin with `first` (a serial, a caption).
    static std::vector<std::string> linesFrom(const std::vector<std::string>& all, const std::string& first)
    {
        std::vector<std::string> out;
        for (const std::string& l : all)
            if (l.rfind(first, 0) == 0) out.push_back(l);
        return out;
    }
    // A page per letter: the serial lines of each page.
    static std::vector<std::vector<std::string>> letters(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& page : pages) out.push_back(serialLines({page}));
        return out;
    }
    // The addressee of each letter: the three cells after "To,", the name
    // and the first two address lines.
    static std::vector<std::string> addressees(const kd::reporttest::PageLines& pages)
    {
        const auto t = texts(pages);
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 3 < t.size(); ++i)
            if (t[i] == "To,") out.push_back(t[i + 1] + " | " + t[i + 2] + " | " + t[i + 3]);
        return out;
    }
    // The cells printed at one x position, in drawing order (a column of the layout).
    static std::vector<std::string> column(const kd::reporttest::PageLines& pages, int x)
    {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(x) + ",";
        for (const auto& page : pages)
            for (const std::string& line : page)
                if (line.rfind(prefix, 0) == 0) {
                    const auto blank = line.find(' ');
                    out.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
                }
        return out;
    }

    // The cells of a column, its caption left out.
    static std::vector<std::string> cells(const kd::reporttest::PageLines& pages, int x, const std::string& caption)
    {
        std::vector<std::string> out;
        for (const std::string& s : column(pages, x))
            if (s != caption) out.push_back(s);
        return out;
    }
    // The row numbers printed at x, in order (the heading in their column left out).
    static std::vector<std::string> numbersAt(const kd::reporttest::PageLines& pages, int x)
    {
        std::vector<std::string> out;
        for (const std::string& s : column(pages, x))
            if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos) out.push_back(s);
        return out;
    }
    // The cells at x on the lines that carry a row number at `numberX` (the
    // lines under a row share its columns), in order.
    static std::vector<std::string> numberedCells(const kd::reporttest::PageLines& pages, int numberX, int x)
    {
        std::vector<std::string> out;
        const std::string recNo = std::to_string(numberX) + ",", at = std::to_string(x) + ",";
        for (const auto& page : pages) {
            std::set<std::string> numbered;  // "y" of the lines with a row number
            for (const std::string& line : page) {
                const auto blank = line.find(' ');
                if (line.rfind(recNo, 0) != 0 || blank == std::string::npos) continue;
                const std::string text = line.substr(blank + 1);
                if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
                    numbered.insert(line.substr(recNo.size(), blank - recNo.size()));
            }
            for (const std::string& line : page) {
                if (line.rfind(at, 0) != 0) continue;
                const auto blank = line.find(' ');
                const std::string y = line.substr(at.size(), blank - at.size());
                if (numbered.count(y)) out.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
            }
        }
        return out;
    }
    // The text after each `caption` (the amount of a total), in order.
    static std::vector<std::string> after(const std::vector<std::string>& t, const std::string& caption)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i] == caption) out.push_back(t[i + 1]);
        return out;
    }
    // The cells of a column below its caption (the column's first cell).
    static std::vector<std::string> columnBelowCaption(const kd::reporttest::PageLines& pages, int x)
    {
        std::vector<std::string> out = column(pages, x);
        if (!out.empty()) out.erase(out.begin());
        return out;
    }
    // A report class, given its choices by `set`.
    template <class Report>
    static std::shared_ptr<Report> madeReport(const std::function<void(Report&)>& set = {})
    {
        auto r = std::make_shared<Report>();
        if (set) set(*r);
        return r;
    }

    // A run as the engine starts one, on its first row (Load, InitPrint,
    // MoveFirst); false when Load refuses it.
    static bool startRun(quillon::clsRptIPrint& report)
    {
        if (!report.Load()) return false;
        std::string c1, c2, c3;
        report.InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        report.MoveFirst(n);
        return true;
    }
    // The next row of a run started by startRun.
    static void nextRow(quillon::clsRptIPrint& report)
    {
        std::int32_t n = 0;
        report.MoveNext(n);
    }

    // Nothing printed: no page and the one "No Entry Found" box, which is
    // forgotten; the box, for a closer look (an empty one when none was shown).
    widgets::Message expectNoEntryFound(const kd::reporttest::PageLines& pages, const std::string& what = {})
    {
        EXPECT_TRUE(pages.empty()) << what;
        EXPECT_EQ(answers.count(), 1u) << what;
        if (answers.count() != 1u) return {};
        const widgets::Message box = answers.last();
        EXPECT_EQ(box.text, "No Entry Found") << what;
        EXPECT_EQ(box.title, "VELTRA") << what;
        answers.clear();
        return box;
    }

    // How far right a cell of the report's layout may reach.
    int fitRightEdge(std::int16_t reportId)
    {
        dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
            "SELECT Rpt_LandScape FROM Reports WHERE Rpt_ID = ?", dao::RecordsetType::Snapshot, dao::opt::None,
            {reportId});
        return !r.eof() && r.value("Rpt_LandScape").toBool() ? kFitRightEdgeLandscape : kFitRightEdge;
    }
    // No two cells of a printed line of `reportId` run into each other and
    // none runs past the printable width.
    void expectPagesFit(const kd::reporttest::PageLines& pages, std::int16_t reportId, const std::string& what = {})
    {
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, kFitCharTwips, fitRightEdge(reportId)), "")
            << what << "\n" << kd::reporttest::goldenText(pages);
    }
    // Prints `report`: some page, every cell of `shown` within a printed
    // cell, and pages that fit. The pages.
    kd::reporttest::PageLines expectPrintsInFull(const quillon::RptIPrintPtr& report,
                                                 const std::vector<std::string>& shown)
    {
        const auto pages = kd::reporttest::printPages(layouts_, report);
        EXPECT_FALSE(pages.empty());
        const auto t = texts(pages);
        for (const std::string& cell : shown) {
            bool found = false;
            for (const std::string& s : t) found = found || s.find(cell) != std::string::npos;
            EXPECT_TRUE(found) << cell << "\n" << kd::reporttest::goldenText(pages);
        }
        expectPagesFit(pages, report->oRptID()->nRptID);
        return pages;
    }
    // The same for every golden file of `dir` named after one of `reports`
    // (a prefix and its report); with `allNamed` a file named after none fails.
    void expectGoldenPagesFit(const std::string& dir, const std::vector<std::pair<std::string, std::int16_t>>& reports,
                              bool allNamed)
    {
        const QDir folder(QString::fromStdString(dir));
        const QStringList files = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        int checked = 0;
        for (const QString& file : files) {
            const std::string name = file.toStdString();
            std::int16_t id = 0;
            for (const auto& [prefix, report] : reports)
                if (name.rfind(prefix, 0) == 0) id = report;
            if (id == 0) {
                EXPECT_FALSE(allNamed) << name << " is not named after a report";
                continue;
            }
            const auto pages = kd::reporttest::readGoldenPages(folder.filePath(file).toStdString());
            EXPECT_FALSE(pages.empty()) << name;
            EXPECT_EQ(kd::reporttest::firstCrowding(pages, kFitCharTwips, fitRightEdge(id)), "") << name;
            ++checked;
        }
        EXPECT_GT(checked, 0) << "no golden file in " << dir;
    }

    // What a scheme's report class owes the frame: it takes its own report
    // number and no other, answers the agency's heading fields, gives blank
    // for an item it does not know and asks no confirmation of a field.
    static void expectReportFrame(quillon::clsRptDescribed& report, std::int16_t reportId)
    {
        EXPECT_EQ(report.oRptID()->nRptID, reportId);
        std::int32_t sub = 7;
        std::int16_t user = 3;
        EXPECT_TRUE(report.IsCompatibleRptID(reportId, &sub, &user)) << reportId;
        EXPECT_FALSE(report.IsCompatibleRptID(static_cast<std::int16_t>(reportId + 1), &sub, &user)) << reportId;
        EXPECT_EQ(report.Token("AGENTNAME").toString(), "Verma Savings Agency") << reportId;
        EXPECT_EQ(report.Token("NO_SUCH_ITEM").toString(), "") << reportId;
        EXPECT_FALSE(report.PrintField(quillon::clsRptField{})) << reportId;
    }

    // The shipped layout `reportId` offers the designer every item `report`
    // answers, and lists or places nothing that neither the class nor the
    // frame (the agency's header fields, RPTDATE, RECNO) answers.
    void expectLayoutListsWhatTheClassAnswers(const quillon::clsRptDescribed& report, std::int16_t reportId)
    {
        std::set<std::string> answered;
        for (const quillon::RptDescToken& t : report.Description().tokens) answered.insert(dao::upper(t.token));
        std::set<std::string> listed, placed;
        for (const auto& [table, into] : {std::pair{"RptFieldList", &listed}, std::pair{"RptFields", &placed}}) {
            dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
                std::string("SELECT Fld_Text FROM ") + table + " WHERE Rpt_ID = ? AND Fld_Type = 1003",
                dao::RecordsetType::Snapshot, dao::opt::None, {reportId});
            for (; !r.eof(); r.moveNext()) into->insert(dao::upper(r.value("Fld_Text").toString()));
        }
        ASSERT_FALSE(listed.empty()) << reportId << " has no layout";
        ASSERT_FALSE(placed.empty()) << reportId << " places no item";
        for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << reportId << " does not list " << t;
        for (const std::set<std::string>* names : {&listed, &placed}) {
            for (const std::string& t : *names) {
                dao::Variant common;
                const bool frame = t == "RPTDATE" || t == "RECNO" || ui::modComnNscL::GetCommonRptField(t, common);
                EXPECT_TRUE(frame || answered.count(t)) << reportId << " has " << t << " that nothing answers";
            }
        }
    }

    // The definition text of the layout `file` in `dir` with every `from`
    // replaced by `to` (a copy whose groups were renumbered).
    static std::string layoutCopyIn(const std::string& dir, const std::string& file, const std::string& from,
                                    const std::string& to)
    {
        std::ifstream in(dir + "/" + file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        EXPECT_NE(s.find(from), std::string::npos) << file << " has no " << from;
        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    }

    // The scratch rates database made, holding the shipped rates of `tables`
    // (their .csv files in `dir`).
    static void addShippedRates(const std::string& dir, std::initializer_list<const char*> tables)
    {
        createRatesTables();
        for (const char* table : tables)
            data::rates::addRatesSourceRows(gdbRates,
                                            data::rates::readRatesSource(dir + "/" + std::string(table) + ".csv"));
    }

    kd::reporttest::ReportLayouts layouts_;
};

// A report fixture of the scheme coded `Scheme`: its joint holders and
// nominees written under its code.
template <std::uint8_t Scheme>
class OneSchemeReportTest : public SchemeReportTest {
protected:
    static void addJointHolders(std::int32_t account, const dao::Variant& first, int relation1,
                                const dao::Variant& second, int relation2)
    {
        SchemeReportTest::addJointHolders(Scheme, account, first, relation1, second, relation2);
    }
    static void addNominee(std::int32_t account, int holder, int sno, const std::string& name, int relation,
                           const dao::Variant& dob, const dao::Variant& from, const dao::Variant& upto, int share)
    {
        SchemeReportTest::addNominee(Scheme, account, holder, sno, name, relation, dob, from, upto, share);
    }
};

}  // namespace kd::schemes::rd::testing
