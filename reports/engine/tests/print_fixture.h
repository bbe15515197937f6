/*
 * Drives a whole report run in memory so that a test can compare what was drawn and which
 * callbacks were made. DefBuilder fills a definition that the test stores in TestEnv::definitions
 * under its id; PrintRun joins that environment to the controller and the print object. During
 * go() the run fetches the definition by the report's nRptID, draws on the shared FixedRecorder
 * and calls the LoggingReport, which serves values from its VectorSource and logs the calls.
 * Definition, id and rows therefore have to be in place before go(); afterwards the test reads the
 * recorder's pages and the log.
 */
#pragma once
// A print run without database or printers: definitions built in memory, rows
// from a vector, and a recording device with fixed metrics (every character
// 100 twips wide, every line 200 high) so page positions are predictable.

#include "device_recording.h"
#include <testsupport/qtapp.h>

#include <quillon/rpt_iprint.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_run_env.h>

#include <QStringList>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillon_test {

using namespace quillon;

// A list of texts written as C strings.
inline QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

class FixedRecorder : public RecordingDevice {
public:
    FixedRecorder(int height = 3000, int width = 6000)
    {
        // Page size and scale size start out equal; a test that wants a smaller printable area
        // lowers the scale height afterwards.
        SetHeight(height);
        SetWidth(width);
        SetScaleHeight(static_cast<float>(height));
        SetScaleWidth(static_cast<float>(width));
    }
    // Counts the UTF-16 units of the whole string, so "abc" is 300 wide, and a line break inside
    // the text counts like a letter.
    float TextWidth(const QString& text) override { return 100.0f * text.size(); }
    float TextHeight(const QString& text) override
    {
        // Texts that are print commands keep the height the base class gives them, so they don't
        // take up a 200-twip line.
        if (isPrintCommand(text))
            return RecordingDevice::TextHeight(text);
        return 200.0f;
    }
    // Texts of page n with their position: "x,y text".
    QStringList placed(int n) const
    {
        QStringList out;
        // Pages are numbered from 1 here but stored from 0; at() throws when the page was not
        // printed.
        for (const QString& c : pages.at(std::size_t(n - 1))) {
            if (!c.startsWith(QLatin1String("text ")))
                continue;
            // Skips the five characters of "text ", takes the position up to the next space and
            // the text after the last bar. A printed text that itself holds a bar would be cut
            // down to its last part.
            QString pos = c.mid(5).section(u' ', 0, 0);
            out << pos + u' ' + c.section(u'|', -1);
        }
        return out;
    }
    int pageCount() const { return int(pages.size()); }
};

// Rows of named values; the report classes move it.
class VectorSource : public clsRptSource {
public:
    std::vector<std::map<std::string, dao::Variant>> rows;
    // Runs from 0 to rows.size(); the upper end means past the last row.
    std::size_t pos = 0;
    bool IsEmpty() const override { return rows.empty(); }
    bool Eof() const override { return pos >= rows.size(); }
    // With four rows the second one gives 25, and the position past the end gives 100.
    double PercentPosition() const override { return rows.empty() ? 0 : 100.0 * pos / rows.size(); }
    // Throws std::out_of_range past the last row as well as for a column the row doesn't have.
    dao::Variant Value(const std::string& c) const override { return rows.at(pos).at(c); }
    void MoveFirst() override { pos = 0; }
    void MoveNext() override { if (pos < rows.size()) ++pos; }
    // The empty case is kept apart because size() - 1 would wrap around to a huge unsigned number.
    void MoveLast() override { pos = rows.empty() ? 0 : rows.size() - 1; }
    bool readsAhead = false;  // as forward rows from the database do
    // Runs look with the source standing on the following row and then steps back, so the caller's
    // current row is unchanged afterwards. The three answers keep "cannot tell" apart from "there
    // is no next row".
    Ahead LookAhead(const std::function<void()>& look) override
    {
        if (!readsAhead || Eof())
            return Ahead::Cannot;
        if (pos + 1 >= rows.size())
            return Ahead::AtEnd;
        ++pos;
        look();
        --pos;
        return Ahead::Looked;
    }
};

class TestEnv : public RptRunEnv {
public:
    std::map<int, RptReportPtr> definitions;  // by report id
    // Also handed out for rich text and draft output, so a test finds the pages in one place
    // whichever of these the run asks for.
    std::shared_ptr<FixedRecorder> printer = std::make_shared<FixedRecorder>();
    // Null until the run asks for a screen; each request replaces it with an empty recorder of the
    // printer's size.
    std::shared_ptr<FixedRecorder> screen;
    int printers = 1;
    int loads = 0;
    QString reportName;         // as the run told it
    QString nameWhenPrinterMade;  // what it had been told when the printer was asked for

    void SetReportName(const QString& name) override { reportName = name; }

    RptReportPtr LoadDefinition(const clsRptID& id) override
    {
        // Counts requests, including those for an id that has no definition.
        ++loads;
        auto it = definitions.find(id.nRptID);
        return it == definitions.end() ? nullptr : it->second;
    }
    int InstalledPrinterCount() const override { return printers; }
    std::shared_ptr<OutputDevice> PlatformPrinter() override
    {
        // Keeps the name as it stood at this moment, so that a test can tell whether the name was
        // set before the printer was requested.
        nameWhenPrinterMade = reportName;
        return printer;
    }
    std::shared_ptr<OutputDevice> CreateScreen(std::function<void()>, std::unique_ptr<RptProgressDisplay>&) override
    {
        screen = std::make_shared<FixedRecorder>(printer->Height(), printer->Width());
        return screen;
    }
    std::shared_ptr<OutputDevice> CreateRichTextFile(const clsRptPrintParams&) override { return printer; }
    std::shared_ptr<OutputDevice> CreateDraft() override { return printer; }
};

// Builds definitions tersely.
struct DefBuilder {
    RptReportPtr r = std::make_shared<clsRptReport>();
    // Goes on counting across sections, so item numbers are unique within the report.
    std::int16_t nextItem = 1;

    explicit DefBuilder(std::int16_t id) { r->nRptID = id; }
    RptSectionPtr section(std::int16_t id, std::int16_t len, std::int16_t spaces = 0)
    {
        return r->colSections().Add(id, "S" + std::to_string(id), len, spaces);
    }
    // The default height of 200 is one text line on the recorder, and the default width of 2000
    // holds twenty characters.
    RptFieldPtr item(const RptSectionPtr& s, std::int16_t type, const std::string& text,
                     std::int16_t x, std::int16_t y, std::int16_t w = 2000, std::int16_t h = 200)
    {
        return s->colRptFields().Add({.nFldSrNo = nextItem++, .iFldType = type, .iFldXPos = x,
                                      .iFldYPos = y, .iFldXLen = w, .iFldYLen = h,
                                      .sFldText = text, .bFldPrintable = true});
    }
};

// Logs every callback; values come from the row source or a fixed table.
class LoggingReport : public clsRptIPrint {
public:
    std::shared_ptr<VectorSource> src = std::make_shared<VectorSource>();
    std::vector<std::string> log;
    std::map<std::int16_t, std::string> groupColumn;  // group id -> column
    std::map<std::int16_t, RptIPrintPtr> subs;
    bool loadResult = true;
    std::string name = "main";
    std::map<std::string, RptChartTable> chartTables;  // what GetChartData gives, by item text

    RptChartTable GetChartData(const std::string& text) override
    {
        auto it = chartTables.find(text);
        return it == chartTables.end() ? RptChartTable{} : it->second;
    }

    bool Load() override { log.push_back("Load"); return loadResult; }
    void Unload(bool a) override { log.push_back(std::string("Unload ") + (a ? "1" : "0")); }
    void InitPrint(std::string&, std::string&, std::string&) override
    {
        log.push_back("InitPrint");
        // Rewinding here lets the same report object be printed again from its first row.
        src->pos = 0;
        tblSource(src);
    }
    void EndPrint(bool a) override { log.push_back(std::string("EndPrint ") + (a ? "1" : "0")); }
    void NewPage(std::int32_t n) override { log.push_back("NewPage " + std::to_string(n)); }
    void MoveFirst(std::int32_t&) override { log.push_back("MoveFirst"); src->MoveFirst(); }
    void MoveNext(std::int32_t& n) override
    {
        log.push_back("MoveNext " + std::to_string(n));
        src->MoveNext();
    }
    dao::Variant GetGroupKey(std::int16_t id) override
    {
        if (src->Eof())
            return dao::Null;
        // at() throws for a group that was given no column in groupColumn.
        return src->Value(groupColumn.at(id));
    }
    // The groups are nested in the order of their ids.
    int LevelsGoingOn() override
    {
        // Both lists are filled by the same GetGroupKey: now from the current row, next while
        // LookAhead has the source on the following one.
        std::vector<std::string> now, next;
        for (const auto& [id, column] : groupColumn)
            now.push_back(GetGroupKey(id).toString());
        const auto ahead = src->LookAhead([&] {
            for (const auto& [id, column] : groupColumn)
                next.push_back(GetGroupKey(id).toString());
        });
        // Returns before logging, so a source with readsAhead left false shows no LevelsGoingOn
        // entries.
        if (ahead == clsRptSource::Ahead::Cannot)
            return -1;
        log.push_back("LevelsGoingOn");
        std::size_t same = 0;
        // Counts the leading groups whose key stays the same: keys A, X followed by A, Y give 1.
        // At the last row next is empty, so the test for Looked has to come before next is
        // indexed, and the answer is 0.
        while (ahead == clsRptSource::Ahead::Looked && same < now.size() && now[same] == next[same])
            ++same;
        return int(same);
    }
    void BeforeGroup(std::int16_t id) override { log.push_back("BeforeGroup " + std::to_string(id)); }
    void AfterGroup(std::int16_t id) override { log.push_back("AfterGroup " + std::to_string(id)); }
    void OnDetail() override { log.push_back("OnDetail"); }
    dao::Variant GetFldValue(const std::string& s) override
    {
        // Logged before the lookup, so requests for unknown names show up too; those get
        // dao::Empty, as do requests past the last row.
        log.push_back("Get " + s);
        if (!src->Eof()) {
            auto& row = src->rows.at(src->pos);
            auto it = row.find(s);
            if (it != row.end())
                return it->second;
        }
        return dao::Empty;
    }
    void FieldPrinted(const std::string& s) override { log.push_back("Printed " + s); }
    RptIPrintPtr GetCallBackObject(std::int16_t id) override
    {
        auto it = subs.find(id);
        return it == subs.end() ? nullptr : it->second;
    }
    void Error(std::int16_t code, const std::string& d) override
    {
        log.push_back("Error " + std::to_string(code) + " " + d);
    }

    // The entries of the log that start with prefix.
    std::vector<std::string> only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
};

// A run over the test environment.
struct PrintRun {
    std::shared_ptr<TestEnv> env = std::make_shared<TestEnv>();
    std::shared_ptr<clsRptPrMain> pm;
    std::shared_ptr<clsRptPrint> print;

    PrintRun()
    {
        kd::test::ensureApp();
        pm = std::make_shared<clsRptPrMain>(nullptr, env);
        print = std::make_shared<clsRptPrint>();
        // Attach has to come before go(), since print reaches the environment through pm.
        print->Attach(pm);
    }
    void go(const RptIPrintPtr& report) { print->PrintIt(report, true); }
};

}  // namespace quillon_test
