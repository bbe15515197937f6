#pragma once
// Report classes printed for tests: on the shipped layouts (a private copy of
// the built Dofrel.MDB, as an agency's Report<nn>.QDW is one) or on layouts
// given as definition text, to a recording device whose every character is
// 100 twips wide and every line 200 high, so cell positions do not depend on
// the machine's fonts. The cells of each page come back as lines
// "x,y text" in drawing order, and are compared with a golden file:
//
//   kd::reporttest::ReportLayouts layouts;  // the shipped ones
//   auto pages = kd::reporttest::printPages(layouts, report);
//   kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_paylist_branch", pages);
//
// A missing golden file fails; with KD_UPDATE_GOLDEN=1 in the environment
// the file is written instead (and the test still fails, to say so).

#include <quillon/rpt_convert.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTemporaryDir;

namespace quillon {
class clsRptPages;
}

namespace kd::reporttest {

class ReportLayouts {
public:
    // A private copy of the built shipped layouts.
    ReportLayouts();
    // The shipped tables (printers, papers) and these definition texts only
    // (the format of reports/engine/definitions).
    explicit ReportLayouts(const std::vector<std::string>& definitionTexts);
    ~ReportLayouts();
    ReportLayouts(const ReportLayouts&) = delete;
    ReportLayouts& operator=(const ReportLayouts&) = delete;

    const std::shared_ptr<quillon::clsRptMain>& main() const { return main_; }
    const std::string& path() const { return path_; }
    // The folder of the copy, for files a test writes beside it.
    std::string folder() const;

private:
    void open();

    std::unique_ptr<QTemporaryDir> dir_;
    std::string path_;
    std::shared_ptr<quillon::clsRptMain> main_;
};

// An agency's report file as an earlier release left it: `earlier` turns
// the copy's rows back to that release's (on the file opened on its own),
// and the file is stamped `version`.
void holdEarlierRelease(ReportLayouts& agency, const std::string& version,
                        const std::function<void(dao::Database&)>& earlier);

// An item of a report's section (by its text) back at the place and width
// an earlier release gave it; for the `earlier` of holdEarlierRelease.
struct EarlierItemPlace {
    std::int32_t rptId = 0, secId = 0;
    std::string text;
    std::int32_t x = 0, width = 0;
};
void placeItemsAsEarlier(dao::Database& db, const std::vector<EarlierItemPlace>& places);

// The agency's first opening after a release: `agency` brought forward to
// `shipped` by the conversion, every question taking its default answer;
// both are open again after it.
quillon::RptConversionResult bringForward(ReportLayouts& shipped, ReportLayouts& agency);

// Each page's cells: "x,y text" (twips from the page's top left).
using PageLines = std::vector<std::vector<std::string>>;

// Prints `report` on the layout its oRptID names (a user number of 0: the
// first layout stored for the number) with its print parameters' copies and
// page range; nothing printed gives no pages.
PageLines printPages(ReportLayouts& layouts, const quillon::RptIPrintPtr& report);
// The same with the pictures among the cells, in drawing order:
// "x,y [picture WxH in W'xH']" (the image's pixels, the item's twips).
PageLines printPagesWithPictures(ReportLayouts& layouts, const quillon::RptIPrintPtr& report);

// printPages checks that the class answers every data item of the layout it
// prints: an item no class answers prints blank without a word. While one
// of these is alive the items it names may go unanswered (a test's own
// layout that shows what such an item does).
class UnansweredItemsAllowed {
public:
    explicit UnansweredItemsAllowed(std::vector<std::string> tokens);
    ~UnansweredItemsAllowed();
    UnansweredItemsAllowed(const UnansweredItemsAllowed&) = delete;
    UnansweredItemsAllowed& operator=(const UnansweredItemsAllowed&) = delete;

private:
    std::vector<std::string> before_;
};

// The pages as a golden file holds them: "=== page n" before each page's lines.
std::string goldenText(const PageLines& pages);

// <dir>/<name>.txt against the pages: the first differing line is named.
::testing::AssertionResult goldenPagesMatch(const std::string& dir, const std::string& name,
                                            const PageLines& pages);
inline void expectGoldenPages(const std::string& dir, const std::string& name, const PageLines& pages)
{
    EXPECT_TRUE(goldenPagesMatch(dir, name, pages));
}

// The pages of a golden file, as goldenText wrote them (none when it cannot be read).
PageLines readGoldenPages(const std::string& path);

// The printed texts of the pages in drawing order, without their positions;
// blank cells left out.
inline std::vector<std::string> pageTexts(const PageLines& pages)
{
    std::vector<std::string> out;
    for (const auto& page : pages)
        for (const std::string& line : page) {
            const auto space = line.find(' ');
            if (space != std::string::npos && space + 1 < line.size()) out.push_back(line.substr(space + 1));
        }
    return out;
}

// The x (twips) of the first cell of `page` whose text is `text`; -1 when none.
inline int cellX(const std::vector<std::string>& page, const std::string& text)
{
    for (const std::string& line : page)
        if (const auto space = line.find(' '); space != std::string::npos && line.compare(space + 1, std::string::npos, text) == 0)
            return std::stoi(line.substr(0, line.find(',')));
    return -1;
}

// The same with the blank cells kept (as ""), so that a line's cells keep
// their places.
inline std::vector<std::string> pageCellTexts(const PageLines& pages)
{
    std::vector<std::string> out;
    for (const auto& page : pages)
        for (const std::string& cell : page) {
            const auto space = cell.find(' ');
            out.push_back(space == std::string::npos ? std::string() : cell.substr(space + 1));
        }
    return out;
}

// The first crowding on the pages, "" when there is none: two cells of one
// printed line that run into each other, or (with a `rightEdge`, twips from
// the page's left) a cell that runs past it. Each character of a cell is
// taken `charTwips` wide; blank cells take no room.
std::string firstCrowding(const PageLines& pages, int charTwips, int rightEdge = 0);

// The first two printed texts of a page that cover one another, "" when none
// do: each non-blank cell is taken as a box `charTwips` a character wide and
// `lineTwips` high from its position, so a text drawn a few points into the
// line above or below is caught as well as one on the same line. Without
// `sameLine` only texts of different lines are compared.
std::string firstOverlap(const PageLines& pages, int charTwips, int lineTwips, bool sameLine = true);

// The same for the pages a run recorded for a preview (the page store), whose
// texts were placed with the real fonts: each text is taken as the box its
// own font measures (width and height, in twips) from its drawn position.
// Texts that only touch (a right-aligned caption ending where its figure
// starts) do not cover one another.
std::string firstOverlap(const quillon::clsRptPages& pages);

// Prints `report` through the engine's PDF output (the printer named "PDF")
// into `folder`; the file's path, "" when the run wrote none. A `keepAs`
// name keeps a copy for a look (keepPdf). With `pages`, the pages the
// device made go there (counted as they are made, not read from the file).
std::string printToPdf(ReportLayouts& layouts, const quillon::RptIPrintPtr& report, const std::string& folder,
                       const std::string& keepAs = {}, int* pages = nullptr);

// Prints `report` to the program's preview window (offscreen in a test),
// pages through every page it shows, and closes it.
struct PreviewRun {
    int pages = 0;    // the pages the preview held
    int spooled = 0;  // of them, in the spool file when the run ended
    bool spoolFailed = false;
    double slowestPageMs = 0;  // the longest a page took to show
    std::string overlap;       // firstOverlap of the pages shown, "" when none
    QImage firstPage;          // the first page's picture as the preview shows it at 100 % (96 dpi)
};
PreviewRun printToPreview(ReportLayouts& layouts, const quillon::RptIPrintPtr& report);

// The one way a test keeps a PDF it wrote: with KD_KEEP_PDF_DIR set, a copy
// of `pdf` goes into that folder as <name>.pdf (the folder is made). Unset,
// nothing is kept. The copy's path, "" when none was made.
std::string keepPdf(const std::string& pdf, const std::string& name);

// The pages of a PDF file (its page objects, not the page tree); -1 when the
// file cannot be read or is no PDF.
int pdfPageCount(const std::string& path);

// The Title of a PDF's document information as pdfinfo reads it, "" when
// pdfinfo cannot read the file.
std::string pdfTitle(const std::string& path);

// A word of a PDF's text as pdftotext -bbox places it: points from the top
// left of its page.
struct PdfWord {
    int page = 0;  // from 1
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// Every word of the PDF in the file's reading order; none when pdftotext is
// missing or cannot read the file.
std::vector<PdfWord> pdfWords(const std::string& path);

// A page of a PDF drawn by pdftoppm at `dpi`; a null image when it cannot be.
QImage pdfPagePicture(const std::string& path, int page, int dpi);
// The smallest rectangle holding every dark pixel of a picture.
QRect inkBounds(const QImage& picture);

// Whether a program is on the PATH (a test that needs it skips without it).
bool haveProgram(const std::string& name);

// The first sheet of a workbook as LibreOffice reads it, row by row (each
// row without its empty cells at the end): with `shown` each cell as its
// format shows it, else its value (a number plain, a date in the locale's
// way). None when LibreOffice cannot read it.
using SheetCells = std::vector<std::vector<std::string>>;
SheetCells workbookCells(const std::string& xlsx, bool shown);

// An HTML page as headless Chromium prints it to PDF (`pdf`): true when the
// file was written.
bool browserPrintToPdf(const std::string& html, const std::string& pdf);

// Each page's text of a PDF as pdftotext lays it out (line by line down the
// page, each line left to right), its words one space apart; none when
// pdftotext cannot read it.
std::vector<std::string> pdfPageWords(const std::string& path);

// The size of each TrueType program embedded in a PDF (its font files'
// Length1), in the file's order.
std::vector<long> pdfEmbeddedFontSizes(const std::string& path);

}  // namespace kd::reporttest
