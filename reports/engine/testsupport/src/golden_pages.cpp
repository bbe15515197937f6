/*
 * Runs reports against a fixed-width recording device, the PDF output or the preview window, and
 * turns the result into text, boxes or pictures that a test can compare. A ReportLayouts owns a
 * temporary layout database. The print functions first settle which layout the report's ID means,
 * then swap in an environment or platform for the run and put the report's print parameters back
 * afterwards. The recorded cells become "x,y text" lines, which the golden comparison and the
 * crowding and overlap checks parse again. Printer, platform, message handler and PDF folder are
 * process-wide, so runs that change them must not overlap. The remaining functions read finished
 * files, partly through external programs.
 */
#include <reporttest/golden_pages.h>

#include "print_fixture.h"

#include <dao/text.h>
#include <quillon/device_pagestore.h>
#include <quillon/device_screen.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/rpt_defsource.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_run_env.h>
#include <quillon/rpt_widgets.h>
#include <quillon/preview_window.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <set>
#include <sstream>
#include <stdexcept>

namespace kd::reporttest {

namespace {

// The standard run's definitions on a device of fixed metrics the size of
// the layout's paper; the layout is printed as stored, not fitted to a printer.
class GoldenRunEnv : public quillon::RptRunEnv {
public:
    // The device is the size of the layout's paper: it is made before the
    // run loads the layout.
    GoldenRunEnv(const std::shared_ptr<quillon::clsRptMain>& main, const quillon::clsRptID& id)
        : standard_(quillon::rptStandardRunEnv(main))
    {
        // Stays null when loading throws. The code below then sizes the device from the fallback
        // numbers, so the environment can still be built and the run gets its chance to report the
        // failure.
        quillon::RptReportPtr r;
        try {
            r = standard_->LoadDefinition(id);
        } catch (const std::exception&) {
            // The run itself says that the layout is missing.
        }
        // The fallback in twips is 210 by 297 mm upright: 210 / 25.4 * 1440 gives 11906 rounded.
        // It holds when no layout was loaded, and also when the layout's paper code has no entry
        // in the table.
        int width = 11906, height = 16838;
        // A custom size counts only with both measures above zero. With the flag set but a width
        // or height of 0, the paper code decides, so the device never gets an empty custom side.
        if (r && r->bCustomSizedPaper && r->lCustomPaperWidth > 0 && r->lCustomPaperHeight > 0) {
            width = r->lCustomPaperWidth;
            height = r->lCustomPaperHeight;
        } else if (r) {
            if (const quillon::RptPaperSize* p = quillon::rptPaperByCode(r->nPaperSizeCode)) {
                width = p->widthTwips();
                height = p->heightTwips();
            }
        }
        // The sizes so far are those of the upright sheet. For a landscape layout 11906 by 16838
        // becomes 16838 wide and 11906 high, and the swap must come before the recorder is made
        // from them.
        if (r && r->bLandScape) std::swap(width, height);
        // The recorder takes the height first and the width second, the other way round from the
        // variables above.
        device = std::make_shared<quillon_test::FixedRecorder>(height, width);
        if (r && r->bLandScape) device->SetOrientation(quillon::orientation::Landscape);
    }

    // Public because printedPages reads the recorded pages from it once the run is over. The
    // overrides that ask for a printer, screen, rich text file or draft hand out this one object,
    // so the output lands here whichever is requested.
    std::shared_ptr<quillon_test::FixedRecorder> device;

    quillon::RptReportPtr LoadDefinition(const quillon::clsRptID& id) override
    {
        // The run loads its definition through this call. The one loaded in the constructor served
        // to size the device and is not kept.
        return standard_->LoadDefinition(id);
    }
    int InstalledPrinterCount() const override { return 1; }
    std::shared_ptr<quillon::OutputDevice> PlatformPrinter() override { return recorder(); }
    std::shared_ptr<quillon::OutputDevice> CreateScreen(std::function<void()>,
                                                        std::unique_ptr<quillon::RptProgressDisplay>&) override
    {
        // The abort callback is not used and the progress reference is left as the caller passed
        // it, so this environment adds no progress display to a run.
        return recorder();
    }
    std::shared_ptr<quillon::OutputDevice> CreateRichTextFile(const quillon::clsRptPrintParams&) override
    {
        return recorder();
    }
    std::shared_ptr<quillon::OutputDevice> CreateDraft() override { return recorder(); }

private:
    std::shared_ptr<quillon_test::FixedRecorder> recorder() { return device; }
    quillon::RptRunEnvPtr standard_;
};

// A user number of 0 asks for the first layout of the number.
void pickLayout(ReportLayouts& layouts, const quillon::RptIPrintPtr& report)
{
    // Must run before anything loads a layout by this ID. printedPages reads oRptID() again for
    // the environment and for the check after the run, and relies on the number chosen here being
    // in it.
    std::shared_ptr<quillon::clsRptID> id = report->oRptID();
    if (id->nRptUserId == 0) id->nRptUserId = layouts.main()->GetFirstReportUserID(id->nRptID, id->nRptSubID);
}

// What a run printed is the class's business; its output device is the test's.
struct PrinterOutput {
    // The initialisers run in the order the members are declared: `params` has to stay declared
    // before `saved`, because `saved` copies what `params` points to.
    explicit PrinterOutput(const quillon::RptIPrintPtr& report)
        : params(report->oRptPrintParams()), saved(*params)
    {
        params->bPrintToScreen = false;
        params->bPrintToFile = false;
        params->bPrintDraft = false;
    }
    // Puts back the whole parameter object, not just the three flags, so changes the run itself
    // made to it are undone too. Being a destructor, it also does so when the print throws.
    ~PrinterOutput() { *params = saved; }
    std::shared_ptr<quillon::clsRptPrintParams> params;
    quillon::clsRptPrintParams saved;
};

std::string passwordOfShipped() { return KD_REPORTTEST_PASSWORD; }

// The installed platform, keeping hold of the printer device it makes so
// that its page count can be read when the run is over.
class DeviceKeepingPlatform : public quillon::RptPlatform {
public:
    // Every call is passed on to the wrapped platform, so a run behaves as it would without the
    // wrapper. The two device calls also store what they return, and a second call of the same
    // kind replaces the stored device with the newer one.
    explicit DeviceKeepingPlatform(std::shared_ptr<quillon::RptPlatform> inner) : inner_(std::move(inner)) {}
    std::vector<std::string> PrinterNames() const override { return inner_->PrinterNames(); }
    std::string DefaultPrinter() const override { return inner_->DefaultPrinter(); }
    int DefaultPaper(const std::string& p) const override { return inner_->DefaultPaper(p); }
    std::vector<quillon::RptPrinterPaper> PrinterPapers(const std::string& p) const override { return inner_->PrinterPapers(p); }
    std::string PrinterModel(const std::string& p) const override { return inner_->PrinterModel(p); }
    std::shared_ptr<quillon::OutputDevice> CreatePrinterDevice(const QString& name, const QString& pdfPath) override
    {
        device = inner_->CreatePrinterDevice(name, pdfPath);
        return device;
    }
    std::shared_ptr<quillon::OutputDevice> CreatePreview(QWidget* host, std::function<void()> onAbort,
                                                         std::unique_ptr<quillon::RptProgressDisplay>& progress) override
    {
        preview = inner_->CreatePreview(host, std::move(onAbort), progress);
        return preview;
    }
    std::unique_ptr<quillon::RptProgressDisplay> CreateProgressWindow(QWidget* host, std::function<void()> onAbort) override
    {
        return inner_->CreateProgressWindow(host, std::move(onAbort));
    }
    int ShowMessage(const std::string& text, int style, const std::string& title) override
    {
        return inner_->ShowMessage(text, style, title);
    }
    // These shared pointers keep the devices alive after the run has let go of them. They stay
    // null when the run never asked for a device of that kind, which the callers test for.
    std::shared_ptr<quillon::OutputDevice> device;
    std::shared_ptr<quillon::OutputDevice> preview;

private:
    std::shared_ptr<quillon::RptPlatform> inner_;
};

}  // namespace

ReportLayouts::ReportLayouts() : dir_(std::make_unique<QTemporaryDir>())
{
    const QString shipped = QStringLiteral(KD_REPORTTEST_DOFREL);
    if (!QFileInfo::exists(shipped))
        throw std::runtime_error("the shipped layouts are not built: " + shipped.toStdString());
    path_ = dir_->filePath(QStringLiteral("Report01.QDW")).toStdString();
    if (!QFile::copy(shipped, QString::fromStdString(path_)))
        throw std::runtime_error("cannot copy the shipped layouts to " + path_);
    // QFile::copy takes over the permissions of the source, and a built file may be read-only. The
    // owner needs write access because tests change this copy, as holdEarlierRelease does.
    QFile::setPermissions(QString::fromStdString(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    open();
}

ReportLayouts::ReportLayouts(const std::vector<std::string>& definitionTexts)
    : dir_(std::make_unique<QTemporaryDir>())
{
    // The table files come first, sorted by name, and the test's layouts follow in the order
    // given, so the list handed to the database builder is the same on every run.
    std::vector<std::string> files;
    QDir tables(QStringLiteral(KD_REPORTTEST_SOURCE_DIR "/reports/engine/definitions/tables"));
    for (const QString& f : tables.entryList({QStringLiteral("*.qdef")}, QDir::Files, QDir::Name))
        files.push_back(tables.filePath(f).toStdString());
    int n = 0;
    for (const std::string& text : definitionTexts) {
        const std::string f = dir_->filePath(QStringLiteral("layout%1.qdef").arg(++n)).toStdString();
        // The stream is a temporary and closes at the end of this statement, so the text is
        // completely written before rptBuildDefinitionDatabase opens the file by its name.
        std::ofstream(f, std::ios::binary) << text;
        files.push_back(f);
    }
    path_ = dir_->filePath(QStringLiteral("Report01.QDW")).toStdString();
    quillon::rptBuildDefinitionDatabase(path_, files, passwordOfShipped());
    open();
}

// Defined here because QTemporaryDir is only a forward declaration in the header. Members go in
// reverse order of declaration: main_ is released first and dir_, which deletes the folder, last.
// Keep dir_ declared before main_.
ReportLayouts::~ReportLayouts() = default;

std::string ReportLayouts::folder() const { return dir_->path().toStdString(); }

void ReportLayouts::open()
{
    kd::test::ensureApp();
    // The password is a static setting of the class and has to be in place before Init is given
    // the file. holdEarlierRelease reads the same setting back for its own opening.
    quillon::clsRptMain::SetReportDbPassword(passwordOfShipped());
    main_ = std::make_shared<quillon::clsRptMain>();
    main_->Init(path_);
}

void holdEarlierRelease(ReportLayouts& agency, const std::string& version,
                        const std::function<void(dao::Database&)>& earlier)
{
    // The report database is closed first so that the file can be opened separately below. That
    // second handle lives in its own block and is closed before the agency's database is opened
    // again.
    agency.main()->CloseReportDb();
    {
        dao::OpenOptions o;
        o.password = quillon::clsRptMain::ReportDbPassword();
        dao::Database db = quillon::clsRptMain::Workspace().openDatabase(agency.path(), o);
        // The version is stamped after `earlier` has run, so the stamp given by the caller stands
        // even if `earlier` touches that property.
        earlier(db);
        db.setProperty("VersionNo", version);
        db.close();
    }
    agency.main()->OpenReportDb(true);
}

void placeItemsAsEarlier(dao::Database& db, const std::vector<EarlierItemPlace>& places)
{
    // Report, section and exact text together pick the rows. Two items with the same text in one
    // section therefore both move to the given place, and the values must stay in the order of the
    // question marks.
    for (const EarlierItemPlace& p : places)
        db.execute("UPDATE RptFields SET Fld_XPos = ?, Fld_XLen = ? WHERE Rpt_ID = ? AND Sec_ID = ? AND Fld_Text = ?",
                   dao::opt::FailOnError, {p.x, p.width, p.rptId, p.secId, p.text});
}

quillon::RptConversionResult bringForward(ReportLayouts& shipped, ReportLayouts& agency)
{
    // Both databases are closed because the conversion is given the two files by path. The order
    // of the arguments matters there: the shipped file first, the agency's second.
    shipped.main()->CloseReportDb();
    agency.main()->CloseReportDb();
    // The handler is process-wide and answers each question from its style, so no message waits
    // for a user. It is removed on the normal way out and in the catch block, or later tests would
    // go on answering by default.
    quillon::setRptMessageHandler(
        [](const std::string&, int style, const std::string&) { return quillon::rptDefaultAnswer(style); });
    quillon::RptConversionResult r;
    try {
        r = quillon::clsRptConv(shipped.path(), agency.path()).ConvertMDBs(true);
    } catch (...) {
        quillon::setRptMessageHandler({});
        throw;
    }
    quillon::setRptMessageHandler({});
    shipped.main()->OpenReportDb(true);
    agency.main()->OpenReportDb(true);
    return r;
}

namespace {
// Declared ahead because printPages and printPagesWithPictures stand above the definition, which
// in turn uses helpers defined between them.
PageLines printedPages(ReportLayouts& layouts, const quillon::RptIPrintPtr& report, bool withPictures);

std::vector<std::string>& allowedUnanswered()
{
    // One list for the whole process, made at first use. UnansweredItemsAllowed changes it and
    // expectEveryItemAnswered reads it.
    static std::vector<std::string> tokens;
    return tokens;
}

}

UnansweredItemsAllowed::UnansweredItemsAllowed(std::vector<std::string> tokens) : before_(allowedUnanswered())
{
    // Stored trimmed and in capitals, the same form the check gives the layout's items, so " name
    // " and "NAME" allow the same item. The new names are added to those already allowed, so
    // nested scopes add up.
    for (std::string& t : tokens) allowedUnanswered().push_back(dao::upper(dao::trim(t)));
}

// Sets the whole list back to the copy taken at construction. Objects must therefore end in the
// reverse order of their creation, as local variables do; otherwise an outer one would drop names
// an inner one still needs.
UnansweredItemsAllowed::~UnansweredItemsAllowed() { allowedUnanswered() = before_; }

PageLines printPages(ReportLayouts& layouts, const quillon::RptIPrintPtr& report)
{
    return printedPages(layouts, report, false);
}

PageLines printPagesWithPictures(ReportLayouts& layouts, const quillon::RptIPrintPtr& report)
{
    return printedPages(layouts, report, true);
}

namespace {
// "picture 4x2 at 100,0 2000x1000" as a cell: "100,0 [picture 4x2 in 2000x1000]".
std::string pictureCell(const QString& command)
{
    const QStringList w = command.split(u' ');
    // The words are counted from 0: the size in pixels is w[1], the position w[3] and the size in
    // twips w[4]. A command of fewer than five words is passed through unchanged instead of being
    // indexed past its end.
    if (w.size() < 5) return command.toStdString();
    return (w[3] + QStringLiteral(" [picture ") + w[1] + QStringLiteral(" in ") + w[4] + u']').toStdString();
}

// Data items of the shipped layouts that print blank on purpose: no report
// class answers them, and why (report, item in capitals, reason). None at
// present: every shipped layout's items are answered.
struct BlankOnPurpose {
    std::int16_t reportId;
    const char* token;
    const char* why;
};
// An entry's token must be written in capitals and without outer blanks, since it is compared as
// it stands with the normalised key. It applies to the one report number it names.
const std::vector<BlankOnPurpose> kBlankOnPurpose = {};

// Every data item of the layout printed is answered by the class that
// printed it (or its parent, for a sub-report's), unless it is listed above.
void expectEveryItemAnswered(const quillon::clsRptID& id, const std::set<std::string>& unanswered)
{
    std::string missing;
    for (const std::string& token : unanswered) {
        bool listed = false;
        // The key is used for comparing only. The failure message shows the item as the layout
        // spells it.
        const std::string key = dao::upper(dao::trim(token));
        for (const BlankOnPurpose& b : kBlankOnPurpose)
            listed = listed || (b.reportId == id.nRptID && key == b.token);
        for (const std::string& t : allowedUnanswered())
            listed = listed || key == t;
        if (!listed) missing += (missing.empty() ? "" : ", ") + token;
    }
    // EXPECT and not ASSERT: the test is marked as failed but goes on, so printedPages still
    // returns its pages and a golden comparison can report its own difference.
    EXPECT_TRUE(missing.empty()) << "report " << id.nRptID << " (user " << id.nRptUserId
                                 << "): no class answers the layout's " << missing;
    // KD_CHECKED_LAYOUTS=<file>: each report checked is noted there, to see
    // which shipped layouts no test prints.
    if (const char* ledger = std::getenv("KD_CHECKED_LAYOUTS"); ledger && *ledger)
        std::ofstream(ledger, std::ios::app) << id.nRptID << '\n';
}

PageLines printedPages(ReportLayouts& layouts, const quillon::RptIPrintPtr& report, bool withPictures)
{
    // The layout number has to be settled before the environment is built, because the
    // environment's constructor loads the definition by this ID to size its device.
    pickLayout(layouts, report);
    auto env = std::make_shared<GoldenRunEnv>(layouts.main(), *report->oRptID());
    auto controller = std::make_shared<quillon::clsRptPrMain>(layouts.main(), env);
    auto print = std::make_shared<quillon::clsRptPrint>();
    print->Attach(controller);
    {
        // The inner block ends the lifetime of `output` right after the print, so the report has
        // its own parameters back before its results are looked at.
        PrinterOutput output(report);
        print->PrintIt(report, true);
    }
    expectEveryItemAnswered(*report->oRptID(), controller->unansweredTokens);
    PageLines out;
    if (!env->device) return out;
    // Page numbers count from 1 and the recorder's vector from 0, hence the n - 1 below.
    for (int n = 1; n <= env->device->pageCount(); ++n) {
        std::vector<std::string> lines;
        if (withPictures) {
            for (const QString& c : env->device->pages.at(std::size_t(n - 1))) {
                // The position is the first word after "text " and the printed text is what
                // follows the last bar: "text 100,200 ...|Total" gives "100,200 Total". Commands
                // that are neither text nor picture are left out, which keeps the remaining cells
                // in drawing order.
                if (c.startsWith(QLatin1String("text ")))
                    lines.push_back((c.mid(5).section(u' ', 0, 0) + u' ' + c.section(u'|', -1)).toStdString());
                else if (c.startsWith(QLatin1String("picture ")))
                    lines.push_back(pictureCell(c));
            }
        } else {
            for (const QString& l : env->device->placed(n)) lines.push_back(l.toStdString());
        }
        out.push_back(std::move(lines));
    }
    // A run that drew nothing leaves the device's first page empty: no page.
    if (out.size() == 1 && out.front().empty()) out.clear();
    return out;
}
}  // namespace

std::string goldenText(const PageLines& pages)
{
    // One page with the cell "0,0 A" gives "=== page 1", a line break, "0,0 A" and a line break.
    // No pages at all give an empty text, and a page without cells still gets its heading.
    std::string s;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        s += "=== page " + std::to_string(p + 1) + "\n";
        for (const std::string& l : pages[p]) s += l + "\n";
    }
    return s;
}

::testing::AssertionResult goldenPagesMatch(const std::string& dir, const std::string& name, const PageLines& pages)
{
    const std::string path = dir + "/" + name + ".txt";
    const std::string actual = goldenText(pages);
    const char* update = std::getenv("KD_UPDATE_GOLDEN");
    // Only the value "1" rewrites the file. The result is a failure even then, so a run with the
    // variable left set cannot pass by accepting whatever was printed.
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return ::testing::AssertionFailure() << "golden file written (KD_UPDATE_GOLDEN=1): " << path;
    }
    // Read as binary, like it is written, so the comparison is byte for byte and line ends are not
    // translated on any platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no golden file " << path
                                             << " (KD_UPDATE_GOLDEN=1 writes it); the pages were:\n"
                                             << actual;
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string expected = buf.str();
    if (expected == actual) return ::testing::AssertionSuccess();
    std::istringstream e(expected), a(actual);
    std::string el, al;
    // The line number counts the page headings too, so it is the line an editor shows. When one
    // side is shorter, its missing line appears as "<end>".
    for (int line = 1;; ++line) {
        const bool me = static_cast<bool>(std::getline(e, el));
        const bool ma = static_cast<bool>(std::getline(a, al));
        if (!me && !ma) break;
        if (!me || !ma || el != al)
            return ::testing::AssertionFailure()
                   << path << " line " << line << ": expected \"" << (me ? el : "<end>") << "\", printed \""
                   << (ma ? al : "<end>") << "\"; the pages were:\n"
                   << actual;
    }
    // Reached when the texts differ but no line does, as when only the last line break is missing:
    // getline returns the same lines for "a" with and without it.
    return ::testing::AssertionFailure() << path << " differs from the pages printed:\n" << actual;
}

PageLines readGoldenPages(const std::string& path)
{
    PageLines pages;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // A heading opens a page even if no cell follows, so page numbers are kept. Empty lines,
        // and lines before the first heading, are dropped.
        if (line.rfind("=== page", 0) == 0) pages.emplace_back();
        else if (!line.empty() && !pages.empty()) pages.back().push_back(line);
    }
    return pages;
}

namespace {

struct PlacedCell {
    int x = 0, y = 0;
    std::string text;  // trailing blanks cut
};

std::vector<PlacedCell> placedCells(const std::vector<std::string>& page)
{
    std::vector<PlacedCell> cells;
    for (const std::string& line : page) {
        // The first blank ends the position; later blanks belong to the text. "100,200 Net pay"
        // gives x 100, y 200 and "Net pay".
        const auto blank = line.find(' ');
        const std::string pos = line.substr(0, blank);
        const auto comma = pos.find(',');
        if (comma == std::string::npos) continue;
        PlacedCell c;
        c.x = std::atoi(pos.substr(0, comma).c_str());
        c.y = std::atoi(pos.substr(comma + 1).c_str());
        c.text = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        while (!c.text.empty() && c.text.back() == ' ') c.text.pop_back();
        // Cells holding nothing but blanks are dropped here, so the checks built on this list need
        // no test of their own. Leading blanks stay in the text and count towards its width.
        if (c.text.find_first_not_of(' ') != std::string::npos) cells.push_back(std::move(c));
    }
    return cells;
}

// Characters, not bytes: a rupee sign is one.
int characters(const std::string& s)
{
    return static_cast<int>(QString::fromStdString(s).size());
}

}  // namespace

std::string firstCrowding(const PageLines& pages, int charTwips, int rightEdge)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Cells are grouped by their exact y, and the map yields the lines from top to bottom.
        // Cells one twip apart in height are different lines here; firstOverlap is the check that
        // compares across lines.
        std::map<int, std::vector<PlacedCell>> lines;
        for (PlacedCell& c : placedCells(pages[p])) lines[c.y].push_back(std::move(c));
        const std::string where = "page " + std::to_string(p + 1) + " line ";
        for (auto& [y, cells] : lines) {
            std::sort(cells.begin(), cells.end(), [](const PlacedCell& a, const PlacedCell& b) { return a.x < b.x; });
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const PlacedCell& a = cells[i];
                const int end = a.x + charTwips * characters(a.text);
                // Once sorted by x, a cell need only be compared with its right neighbour.
                // Touching counts: at 100 twips a character "Total" at 0 ends at 500, so a
                // neighbour at 500 is reported and one at 501 is not.
                if (i + 1 < cells.size() && end >= cells[i + 1].x)
                    return where + std::to_string(y) + ": \"" + a.text + "\" at " + std::to_string(a.x) +
                           " runs into \"" + cells[i + 1].text + "\" at " + std::to_string(cells[i + 1].x);
                // A cell that ends exactly on the edge still fits. An edge of 0 turns this test
                // off.
                if (rightEdge > 0 && end > rightEdge)
                    return where + std::to_string(y) + ": \"" + a.text + "\" at " + std::to_string(a.x) +
                           " runs past " + std::to_string(rightEdge);
            }
        }
    }
    return {};
}

std::string firstOverlap(const PageLines& pages, int charTwips, int lineTwips, bool sameLine)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<PlacedCell> cells = placedCells(pages[p]);
        // Every pair is compared, since boxes on different lines can meet and no single sort order
        // would bring them together.
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = i + 1; j < cells.size(); ++j) {
                const PlacedCell& a = cells[i];
                const PlacedCell& b = cells[j];
                // The comparisons are strict, so boxes that only touch pass. With 100 twips a
                // character and 200 a line, "AB" at 0,0 fills 0 to 200 both ways: a cell at 200,0
                // is clear of it, one at 150,150 is covered.
                const bool across = a.x < b.x + charTwips * characters(b.text) &&
                                    b.x < a.x + charTwips * characters(a.text);
                const bool down = a.y < b.y + lineTwips && b.y < a.y + lineTwips && (sameLine || a.y != b.y);
                if (across && down)
                    return "page " + std::to_string(p + 1) + ": \"" + a.text + "\" at " + std::to_string(a.x) +
                           "," + std::to_string(a.y) + " covers \"" + b.text + "\" at " + std::to_string(b.x) +
                           "," + std::to_string(b.y);
            }
    }
    return {};
}

std::string firstOverlap(const quillon::clsRptPages& pages)
{
    struct Box {
        float x0, y0, x1, y1;
        QString text;
    };
    // Half a twip of rounding is not a cover.
    constexpr float kSlack = 0.5f;
    for (int n = 1; n <= pages.Count(); ++n) {
        std::vector<Box> boxes;
        // The handle is kept in a variable for as long as `page` and its items are used, because
        // the reference points into what the handle holds.
        const quillon::RptPageHandle held = pages.Page(n);
        const quillon::clsRptPage& page = *held;
        for (const quillon::RecordedItem& item : page.items) {
            if (item.nType != quillon::RecordedItem::Text) continue;
            const QString text = quillon::printedText(page.text(item));
            if (text.trimmed().isEmpty()) continue;
            const quillon::DeviceFont& font = pages.font(item.font);
            boxes.push_back({item.ShapeXPos, item.ShapeYPos, item.ShapeXPos + quillon::measureTextWidth(font, text),
                             item.ShapeYPos + quillon::measureTextHeight(font, text), text});
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // Two boxes must share more than half a twip in both directions. A text ending at
                // 100.4 does not cover one starting at 100, since 100 + 0.5 is not below 100.4;
                // one ending at 101 does if their heights also meet.
                if (a.x0 + kSlack < b.x1 && b.x0 + kSlack < a.x1 && a.y0 + kSlack < b.y1 && b.y0 + kSlack < a.y1)
                    return "page " + std::to_string(n) + ": \"" + a.text.toStdString() + "\" at " +
                           std::to_string(std::lround(a.x0)) + "," + std::to_string(std::lround(a.y0)) + " covers \"" +
                           b.text.toStdString() + "\" at " + std::to_string(std::lround(b.x0)) + "," +
                           std::to_string(std::lround(b.y0));
            }
    }
    return {};
}

std::string printToPdf(ReportLayouts& layouts, const quillon::RptIPrintPtr& report, const std::string& folder,
                       const std::string& keepAs, int* pages)
{
    // Set before anything can fail, so the caller reads 0 when the run throws or makes no device.
    if (pages) *pages = 0;
    pickLayout(layouts, report);
    QDir out(QString::fromStdString(folder));
    out.mkpath(QStringLiteral("."));
    // The run's file is recognised afterwards by a name that is not in this list, so the folder
    // should not already hold a PDF under the name the run will write.
    const QStringList before = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    auto printer = std::make_shared<quillon::RptFixedPrinter>();
    printer->printers = {"PDF"};
    printer->current = "PDF";
    for (const auto& paper : quillon::rptPaperSizes())
        printer->papers.push_back({paper.code, paper.name, paper.widthTenthMm(), paper.heightTenthMm()});
    printer->SetPaperSize(9);
    quillon::setRptPrinter(printer);
    const QString savedFolder = quillon::deviceSettings().pdfFolder;
    quillon::deviceSettings().pdfFolder = out.absolutePath();
    // The wrapper goes around the platform installed now, and the same platform is put back on
    // both ways out. The PDF folder is restored and the fixed printer taken away there as well, so
    // a throwing report does not disturb later tests.
    const std::shared_ptr<quillon::RptPlatform> savedPlatform = quillon::rptPlatformPtr();
    auto keeping = std::make_shared<DeviceKeepingPlatform>(savedPlatform);
    quillon::setRptPlatform(keeping);
    try {
        PrinterOutput output(report);
        layouts.main()->RptPrintOpen()->PrintIt(report, true);
    } catch (...) {
        quillon::setRptPlatform(savedPlatform);
        quillon::deviceSettings().pdfFolder = savedFolder;
        quillon::setRptPrinter(nullptr);
        throw;
    }
    quillon::setRptPlatform(savedPlatform);
    quillon::deviceSettings().pdfFolder = savedFolder;
    quillon::setRptPrinter(nullptr);
    // The wrapper still holds the device although it is no longer the installed platform, so the
    // page count can be read after the clean-up.
    if (pages && keeping->device) *pages = keeping->device->Page();
    // The files come newest first, and the first that is both new and not empty is the result. A
    // file created but never filled counts as no output.
    for (const QString& f : out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
        if (!before.contains(f) && QFileInfo(out.filePath(f)).size() > 0) {
            const std::string path = out.filePath(f).toStdString();
            if (!keepAs.empty()) keepPdf(path, keepAs);
            return path;
        }
    return {};
}

PreviewRun printToPreview(ReportLayouts& layouts, const quillon::RptIPrintPtr& report)
{
    pickLayout(layouts, report);
    const std::shared_ptr<quillon::RptPlatform> savedPlatform = quillon::rptPlatformPtr();
    // The platform in use is saved first, then the widget library is installed whatever was there
    // before, because the preview window comes from it. The wrapper has to be built after this
    // line to wrap the widget platform.
    quillon::rptInstallWidgets();
    auto keeping = std::make_shared<DeviceKeepingPlatform>(quillon::rptPlatformPtr());
    quillon::setRptPlatform(keeping);
    const std::shared_ptr<quillon::clsRptPrintParams> params = report->oRptPrintParams();
    const quillon::clsRptPrintParams savedParams = *params;
    params->bPrintToScreen = true;
    params->bPrintToFile = false;
    params->bPrintDraft = false;
    auto restore = [&] {
        *params = savedParams;
        quillon::setRptPlatform(savedPlatform);
    };
    try {
        layouts.main()->RptPrintOpen()->PrintIt(report, true);
    } catch (...) {
        restore();
        throw;
    }
    // Parameters and platform are back to normal before the window is examined. The preview device
    // itself is still held by `keeping`.
    restore();
    PreviewRun run;
    // The cast gives null when the run made no preview or a device of another type. The window is
    // then null too, and the function returns a result with 0 pages.
    auto* screen = dynamic_cast<quillon::clsRptScreen*>(keeping->preview.get());
    QPointer<quillon::frmRptPreview> window = screen ? screen->PreviewForm() : nullptr;
    // Drops this function's hold on the preview device, so `screen` must not be used below. The
    // QPointer turns null by itself if the window goes with the device, which the next line tests.
    keeping.reset();
    if (!window) return run;
    if (const auto pages = window->Pages()) {
        run.pages = pages->Count();
        run.spooled = pages->SpooledCount();
        run.spoolFailed = pages->SpoolFailed();
        // The preview pages through the whole run, as a user would.
        for (int n = 1; n <= run.pages; ++n) {
            // The clock covers showing the page and, for page 1, copying its picture. The copy is
            // needed because the window later shows other pages and is closed.
            const auto start = std::chrono::steady_clock::now();
            window->GoToPage(n);
            if (n == 1) run.firstPage = window->Screen()->picFront().copy();
            run.slowestPageMs = std::max(
                run.slowestPageMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        pages->MarkComplete();
        run.overlap = firstOverlap(*pages);
    }
    window->close();
    // No event loop runs here, so a deletion the window posts for itself on closing would stay
    // waiting. This delivers such events at once, and the window does not linger into the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return run;
}

std::string keepPdf(const std::string& pdf, const std::string& name)
{
    const QString dir = qEnvironmentVariable("KD_KEEP_PDF_DIR");
    if (dir.isEmpty() || pdf.empty()) return {};
    QDir(dir).mkpath(QStringLiteral("."));
    const QString to = QDir(dir).filePath(QString::fromStdString(name) + QStringLiteral(".pdf"));
    // QFile::copy refuses to overwrite, so a copy kept by an earlier run has to go first.
    QFile::remove(to);
    if (!QFile::copy(QString::fromStdString(pdf), to)) return {};
    std::printf("PDF kept: %s\n", qPrintable(to));
    return to.toStdString();
}

int pdfPageCount(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (path.empty() || !f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF")) return -1;
    // "/Type /Page" but not "/Type /Pages", the tree above the pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    // Latin-1 turns each byte into one character, so binary parts cannot disturb the search. The
    // count relies on the page objects standing uncompressed in the file; a readable PDF without a
    // match gives 0, not -1.
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

std::string pdfTitle(const std::string& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    // waitForFinished also returns false when the program could not be started, so a missing
    // pdfinfo ends here just like a file it rejects or a run of over 30 seconds.
    if (!info.waitForFinished(30000) || info.exitCode() != 0) return {};
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Title:"))) return line.mid(6).trimmed().toStdString();
    return {};
}

std::vector<PdfWord> pdfWords(const std::string& path)
{
    std::vector<PdfWord> words;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(path), QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0) return words;
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    // The pattern matches either a page's opening tag or a whole word element, in the order of the
    // output. The counter starts at 0 and rises at each page tag, so words of the first page get
    // 1.
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(5).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

std::vector<long> pdfEmbeddedFontSizes(const std::string& path)
{
    std::vector<long> sizes;
    QFile f(QString::fromStdString(path));
    if (path.empty() || !f.open(QIODevice::ReadOnly)) return sizes;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression length1(QStringLiteral("/Length1\\s+(\\d+)"));
    // "/Length1 12345" adds 12345. The matches follow their place in the file, and an unreadable
    // file gives an empty list just as one without such entries does.
    for (auto it = length1.globalMatch(text); it.hasNext();) sizes.push_back(it.next().captured(1).toLong());
    return sizes;
}

bool haveProgram(const std::string& name)
{
    return !QStandardPaths::findExecutable(QString::fromStdString(name)).isEmpty();
}

namespace {

// CSV as LibreOffice writes it: commas, double quotes, LF or CRLF rows.
SheetCells readSheetCsv(const QString& text)
{
    SheetCells rows;
    std::vector<std::string> row;
    QString field;
    // `quoted` is true between the double quotes of a field, where commas and line breaks are
    // plain text. `any` says that the current row has begun, so that a last row without a line
    // break is not lost.
    bool quoted = false, any = false;
    auto endRow = [&] {
        row.push_back(field.toStdString());
        field.clear();
        while (!row.empty() && row.back().empty()) row.pop_back();
        // An empty row is kept as an empty vector, so the index of a row still matches its place
        // on the sheet.
        rows.push_back(row);
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two double quotes inside a quoted field stand for one. The row a,"b,""c""", gives
            // the cells a and b,"c"; the empty cell after the last comma is cut by endRow.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        any = true;
        if (c == u'"') quoted = true;
        else if (c == u',') {
            row.push_back(field.toStdString());
            field.clear();
        } else if (c == u'\n') endRow();
        else if (c != u'\r') field += c;
    }
    // Text that ends in a line break has already closed its last row, and `any` is false again.
    // Without this test such text would get an extra empty row.
    if (any) endRow();
    return rows;
}

}  // namespace

SheetCells workbookCells(const std::string& xlsx, bool shown)
{
    QTemporaryDir work;
    if (!work.isValid()) return {};
    // A profile of its own: LibreOffice runs in parallel test processes.
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    // Comma, double quote, UTF-8, from row 1; the last flag: as shown or the values.
    const QString filter = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,%1")
                               .arg(shown ? QStringLiteral("true") : QStringLiteral("false"));
    QProcess office;
    office.start(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=") + profile,
                                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                             QStringLiteral("--outdir"), work.path(), QString::fromStdString(xlsx)});
    if (!office.waitForFinished(120000) || office.exitCode() != 0) return {};
    // LibreOffice names its output after the workbook with the last extension replaced:
    // pay.june.xlsx becomes pay.june.csv, which is why completeBaseName is used and not baseName.
    QFile csv(work.filePath(QFileInfo(QString::fromStdString(xlsx)).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly)) return {};
    return readSheetCsv(QString::fromUtf8(csv.readAll()));
}

bool browserPrintToPdf(const std::string& html, const std::string& pdf)
{
    QTemporaryDir work;
    if (!work.isValid()) return false;
    // An older file under this name is removed first, since the result is judged by the file
    // alone: what is there afterwards must come from this run.
    QFile::remove(QString::fromStdString(pdf));
    QProcess browser;
    browser.start(QStringLiteral("chromium"),
                  {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                   QStringLiteral("--user-data-dir=") + work.path(), QStringLiteral("--no-pdf-header-footer"),
                   QStringLiteral("--print-to-pdf=") + QString::fromStdString(pdf),
                   QUrl::fromLocalFile(QString::fromStdString(html)).toString()});
    if (!browser.waitForFinished(120000)) return false;
    // The size of a missing file is 0, so this covers both no file and an empty one. The browser's
    // exit code is not consulted.
    return QFileInfo(QString::fromStdString(pdf)).size() > 0;
}

std::vector<std::string> pdfPageWords(const std::string& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0) return {};
    std::vector<std::string> pages;
    QStringList all = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    // pdftotext ends the last page with a form feed too
    if (!all.isEmpty() && all.back().trimmed().isEmpty()) all.pop_back();
    // Line breaks and runs of blanks become single blanks, so a page is one string. Blank pages in
    // between stay as empty strings, which keeps page n at index n - 1.
    for (const QString& page : all) pages.push_back(page.simplified().toStdString());
    return pages;
}

QImage pdfPagePicture(const std::string& path, int page, int dpi)
{
    QTemporaryDir work;
    if (!work.isValid()) return {};
    const QString base = work.filePath(QStringLiteral("page"));
    QProcess draw;
    // First and last page are the same number, so one page is drawn. With -singlefile the output
    // is named exactly page.png, without a page number appended, and that name is read below.
    draw.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                            QString::number(page), QStringLiteral("-l"), QString::number(page),
                                            QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                            QString::fromStdString(path), base});
    if (!draw.waitForFinished(60000) || draw.exitCode() != 0) return {};
    // The picture is loaded into memory before `work` goes out of scope and deletes the folder. A
    // file that cannot be read gives a null image.
    return QImage(base + QStringLiteral(".png"));
}

QRect inkBounds(const QImage& picture)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Dark pixels
    // at 2,3 and 5,4 give a box at 2,3 that is 4 wide and 2 high; a picture without any gives the
    // null rectangle back.
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace kd::reporttest
