#pragma once
// The export devices: a report written as an HTML page (to read in a browser
// or send by mail), a workbook or a plain text file instead of printed
// pages. Each collects what the run prints, each text with its page, place,
// width and font, and the file is whole when the document ends (or is
// stopped: the pages printed so far). A long report is never held whole:
// each page as it ends waits in a file beside the target, HTML and text as
// the file's own text, the workbook as its lines until the columns, worked
// out from every page, are known.
//
// HTML keeps the pages as they print: every page a sheet of the paper's
// size, each text at its place in its font (amounts right-aligned on their
// right edge, so they line up in any browser's font), lines, boxes and
// pictures drawn where they stand; printed from a browser, a page of the
// report is a page of paper.
//
// The workbook (.xlsx) has one sheet, every printed line one row (a report
// longer than a sheet's 1,048,576 rows goes on in the next sheet). Texts that
// stand at one place down the report share a column (an amount by its right
// edge, other texts by their left), and a heading that stands over a column
// of amounts is put in that column. An amount is a number with the Indian
// grouping as its cell's format, a dd/mm/yyyy date a date, anything else a
// text (never a formula).
//
// The text file is UTF-8, a line for each printed line, each text at about
// its place in columns of a twelfth of an inch but never over the one
// before it; a blank line between pages.

#include <quillon/device.h>
#include <quillon/page_spool.h>

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

// Whether a printed text is an amount or a count (digits with grouping
// commas, a point, a sign or brackets): it is aligned by its right edge.
bool rptNumberLike(const QString& text);

class clsRptExportDevice : public OutputDevice {
public:
    // Writes `path` (replaced) at EndDoc or KillDoc.
    explicit clsRptExportDevice(QString path);
    ~clsRptExportDevice() override;

    QString OutputFile() const override { return path_; }
    // Paged as the printer pages the report.
    bool PrintsWholePage() const override { return true; }

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override;
    float TextWidth(const QString& text) override;
    float TextHeight(const QString& text) override;

    struct Text {
        int page = 1;
        float x = 0, y = 0, width = 0, height = 0;
        QString text;
        DeviceFont font;
        Colour colour = 0;
    };
    struct Rule {
        int page = 1;
        int flags = linekind::Line;
        float x = 0, y = 0, width = 0, height = 0;  // width and height may be negative
        int drawWidth = 1;
        Colour colour = 0;
    };
    struct Picture {
        int page = 1;
        float x = 0, y = 0, width = 0, height = 0;
        QImage image;
    };

protected:
    // Writes the file from what was printed (replacing `path` once whole);
    // throws std::runtime_error when it cannot. This one writes the head,
    // the pages ended and the tail.
    virtual void writeTo(const QString& path);
    // The ended page's bytes for the spool, from what is kept (that page's
    // alone, let go after).
    virtual QByteArray takePage() { return {}; }
    virtual QByteArray head() const { return {}; }
    virtual QByteArray tail() const { return {}; }
    // The printed lines, page by page and top down, each its texts (indexes
    // into texts_) left to right: texts of about one height are one line.
    std::vector<std::vector<std::size_t>> printedLines() const;

    PageSpool& spool() { return spool_; }
    // A device let go before its document ended writes what it has; each
    // kind calls this from its own destructor, while it is still that kind.
    void writeUnlessWritten() noexcept;

    std::vector<Text> texts_;
    std::vector<Rule> rules_;
    std::vector<Picture> pictures_;
    int pages_ = 1;

private:
    void endPage();
    void writeFile();

    QString path_;
    PageSpool spool_;
    bool written_ = false;
};

class clsRptHtmlFile : public clsRptExportDevice {
public:
    using clsRptExportDevice::clsRptExportDevice;
    ~clsRptHtmlFile() override { writeUnlessWritten(); }

protected:
    QByteArray takePage() override;
    QByteArray head() const override;
    QByteArray tail() const override;
};

class clsRptSheetFile : public clsRptExportDevice {
public:
    explicit clsRptSheetFile(QString path);
    ~clsRptSheetFile() override;

    // The cells row by row as the sheet holds them, shown texts.
    std::vector<std::vector<QString>> rows();

protected:
    // A page's lines go to the spool; what they say of the columns is kept.
    QByteArray takePage() override;
    void writeTo(const QString& path) override;

private:
    struct Columns;
    // Every printed line, in order: its cells by column and which are bold.
    // False when the pages could not be read back.
    bool eachRow(const std::function<void(const std::vector<QString>&, const std::vector<bool>&)>& row,
                 int& columns);

    std::unique_ptr<Columns> columns_;
};

class clsRptTextFile : public clsRptExportDevice {
public:
    using clsRptExportDevice::clsRptExportDevice;
    ~clsRptTextFile() override { writeUnlessWritten(); }

protected:
    QByteArray takePage() override;

private:
    bool wrotePage_ = false;  // a page with text is written: the next begins after a blank line
};

}  // namespace quillon
