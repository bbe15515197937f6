#pragma once
// The rich-text file device: a report becomes an RTF file instead of printed
// pages. Texts are grouped into lines by their vertical position; horizontal
// positions become tab stops of the line's paragraph (right-aligned stops for
// numbers, so their right edges hold in any word processor's font metrics)
// and vertical distances empty paragraphs. Every paragraph is exactly as high
// as the distance it stands for, the paper is the report's with no margins
// (its positions are from the paper's edge), and each page after the first
// begins with a paragraph that breaks before it: a word processor shows the
// report's pages, no more.
// Lines, boxes and pictures leave no trace.

#include <quillon/device.h>
#include <quillon/page_spool.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace quillon {

class clsRptPrintFile : public OutputDevice {
public:
    // Folder and base name from deviceSettings() unless given; the file is
    // reserved at once and an earlier file is never replaced. Throws
    // std::runtime_error when the folder or the file cannot be created.
    clsRptPrintFile();
    clsRptPrintFile(const QString& folder, const QString& baseName);
    ~clsRptPrintFile() override;

    QString FilePath() const { return path_; }
    QString OutputFile() const override { return path_; }
    // Its pages are fitted into the printable area, as the printer's.
    bool PrintsWholePage() const override { return true; }

    void SetForeColor(Colour v) override;

    void NewPage() override;
    void EndDoc() override;
    // Keeps the pages ended so far in a valid file.
    void KillDoc() override;
    void Line(int, float, float, float, float, Colour) override {}
    void PaintPicture(const QImage&, float, float, float, float) override {}
    float TextWidth(const QString& text) override;
    float TextHeight(const QString& text) override;
    float ScaleX(float, int, int) override { return 0; }
    float ScaleY(float, int, int) override { return 0; }

private:
    struct Cell {
        float x;
        QString text;
        DeviceFont font;
        Colour colour;
    };
    struct Row {
        float y = 0;
        float height = 0;
        std::vector<Cell> cells;
    };

    void prints(const QString& text);
    // Writes the row; answers the height it was given, which stops at nextY.
    float flushRow(float nextY);
    void endRow(float size);
    QString pard();
    void addVerticalGap(float p, float h, float y);
    float lineHeight(const DeviceFont& f) const;
    float fit() const;
    DeviceFont fileFont() const;
    int fontIndex(const QString& name);
    int colourIndex(Colour c);
    QString run(const DeviceFont& f, bool styled, Colour colour, const QString& text);
    void endPage();
    void writeFile(bool complete);

    QString path_;
    Row row_;
    float prevRowY_ = 0;
    float prevRowHeight_ = 0;
    QString page_;          // body of the page being written
    PageSpool spool_;  // the pages ended so far
    std::vector<QString> fonts_;
    std::vector<Colour> colours_;
    int pagesEnded_ = 0;
    bool breakPending_ = false;  // the next paragraph begins a new page
    bool rowOpen_ = false;  // a text line of the page waits for its paragraph mark
    bool written_ = false;
};

}  // namespace quillon
