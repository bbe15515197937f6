#pragma once
// The export devices: a report written as an HTML page (to read in a browser
// or send by mail) or as a spreadsheet file instead of printed pages. Both
// collect what the run prints, each text with its page, place, width and
// font, and write the whole file when the document ends (or is stopped:
// the pages printed so far).
//
// HTML keeps the pages as they print: every page a sheet of the paper's
// size, each text at its place in its font (amounts right-aligned on their
// right edge, so they line up in any browser's font), lines, boxes and
// pictures drawn where they stand.
//
// The spreadsheet is CSV (UTF-8 with its byte-order mark, comma-separated,
// CRLF), which spreadsheet programs open as a sheet: every printed line one
// row, every text one cell. Texts that stand at one place down the report
// share a column (an amount by its right edge, other texts by their left),
// so a list's amounts fall in one column under their heading's neighbour.
// An amount goes in as a plain number (no grouping commas), for the sheet
// to add up; a text a sheet would take for a formula is kept a text.

#include <quillon/device.h>

#include <QString>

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
    // The file's bytes from what was printed.
    virtual QByteArray contents() const = 0;

    std::vector<Text> texts_;
    std::vector<Rule> rules_;
    std::vector<Picture> pictures_;
    int pages_ = 1;

private:
    void writeFile();

    QString path_;
    bool written_ = false;
};

class clsRptHtmlFile : public clsRptExportDevice {
public:
    using clsRptExportDevice::clsRptExportDevice;

protected:
    QByteArray contents() const override;
};

class clsRptSheetFile : public clsRptExportDevice {
public:
    using clsRptExportDevice::clsRptExportDevice;

    // The cells row by row, as written (the sheet's own view of the report).
    std::vector<std::vector<QString>> rows() const;

protected:
    QByteArray contents() const override;
};

}  // namespace quillon
