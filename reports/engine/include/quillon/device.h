#pragma once
// The output device: everything the engine draws goes through this one
// interface, so a run can be sent to a printer, the preview, a rich-text file
// or a character printer without the layout code knowing which.
//
// Units: every position and length is in twips (1440 to the inch), held as
// float. Colours are the definitions' stored form: 0x00BBGGRR (red in the low
// byte).
//
// Printing a text: the interface has no print call, so the engine prints by
// calling TextHeight with the text preceded by one backtick (`). A device that
// gets such a text draws the rest of it at CurrentX, CurrentY in the current
// font and ForeColor and returns 0; a text without the mark is only measured.
//
// Line: the second point is relative (x2, y2 are width and height from x1,
// y1); flags 14 draw a line, 30 a box outline, 46 a filled box.

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>

namespace quillon {

constexpr float kTwipsPerInch = 1440.0f;
constexpr float kTwipsPerPoint = 20.0f;
constexpr QChar kPrintMark = QChar(u'`');

using Colour = std::uint32_t;  // 0x00BBGGRR

inline QColor toQColor(Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline Colour fromQColor(const QColor& c)
{
    return Colour(c.red()) | (Colour(c.green()) << 8) | (Colour(c.blue()) << 16);
}

// Line flags.
namespace linekind {
constexpr int Line = 14;
constexpr int Box = 30;
constexpr int FilledBox = 46;
}  // namespace linekind

// The kind of device a recorded page is printed on (the page store's Dtype):
// the platform printer prints texts itself; the engine's own devices take the
// backtick convention.
namespace dtype {
constexpr int Preview = 0;
constexpr int Printer = 1;
constexpr int RichText = 2;
constexpr int Draft = 3;
}  // namespace dtype

namespace orientation {
constexpr int Portrait = 1;
constexpr int Landscape = 2;
}  // namespace orientation

// ScaleX/ScaleY units.
namespace scalemode {
constexpr int Twips = 1;
constexpr int Points = 2;
constexpr int Pixels = 3;
constexpr int Characters = 4;
constexpr int Inches = 5;
constexpr int Millimeters = 6;
constexpr int Centimeters = 7;
}  // namespace scalemode

struct DeviceFont {
    QString Name = QStringLiteral("Arial");
    float Size = 10.0f;  // points
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    bool Underline = false;
    // A run hands the same name round from cell to cell: shared, it is not
    // compared character by character.
    bool operator==(const DeviceFont& o) const
    {
        return Size == o.Size && Bold == o.Bold && Italic == o.Italic && Strikethrough == o.Strikethrough
               && Underline == o.Underline
               && ((Name.size() == o.Name.size() && Name.constData() == o.Name.constData()) || Name == o.Name);
    }
};

// Whether the text is a print command (starts with the backtick) and the text
// to draw without it.
// A dotted rule arrives as many equal lines at equal steps. Whether the line
// at (x, y) continues the run of `count` lines from (x0, y0): a second line
// sets the step, a later one must fall on it exactly (replaying the run with
// the same arithmetic gives back the very positions that came in).
inline bool continuesLineRun(float x0, float y0, float& stepX, float& stepY, std::uint32_t& count, float x, float y)
{
    if (count == 1) {
        const float sx = x - x0, sy = y - y0;
        if ((sx == 0 && sy == 0) || x0 + sx * 1.0f != x || y0 + sy * 1.0f != y)
            return false;
        stepX = sx;
        stepY = sy;
        count = 2;
        return true;
    }
    if (x0 + stepX * float(count) != x || y0 + stepY * float(count) != y)
        return false;
    ++count;
    return true;
}

inline bool isPrintCommand(const QString& text) { return text.startsWith(kPrintMark); }
inline QString printedText(const QString& text)
{
    return isPrintCommand(text) ? text.mid(1) : text;
}

// The contract. The base keeps the plain state (page size, scale, font,
// position, colour, printer settings) so a device overrides only what it
// acts on; drawing, measuring and the document calls are each device's own.
class OutputDevice {
public:
    virtual ~OutputDevice() = default;

    // Page size, twips. The print run sets both and the scale from the paper.
    virtual int Width() const { return width_; }
    virtual void SetWidth(int v) { width_ = v; }
    virtual int Height() const { return height_; }
    virtual void SetHeight(int v) { height_ = v; }

    // Current font.
    virtual DeviceFont Font() const { return font_; }
    virtual void SetFont(const DeviceFont& f) { font_ = f; }
    QString FontName() const { return Font().Name; }
    void SetFontName(const QString& v) { auto f = Font(); f.Name = v; SetFont(f); }
    float FontSize() const { return Font().Size; }
    void SetFontSize(float v) { auto f = Font(); f.Size = v; SetFont(f); }
    bool FontBold() const { return Font().Bold; }
    void SetFontBold(bool v) { auto f = Font(); f.Bold = v; SetFont(f); }
    bool FontItalic() const { return Font().Italic; }
    void SetFontItalic(bool v) { auto f = Font(); f.Italic = v; SetFont(f); }
    bool FontStrikethru() const { return Font().Strikethrough; }
    void SetFontStrikethru(bool v) { auto f = Font(); f.Strikethrough = v; SetFont(f); }
    bool FontUnderline() const { return Font().Underline; }
    void SetFontUnderline(bool v) { auto f = Font(); f.Underline = v; SetFont(f); }

    // Print position, twips; 0,0 at each new page.
    virtual float CurrentX() const { return currentX_; }
    virtual void SetCurrentX(float v) { currentX_ = v; }
    virtual float CurrentY() const { return currentY_; }
    virtual void SetCurrentY(float v) { currentY_ = v; }

    // Inner scale, twips (the engine never changes the unit).
    virtual float ScaleLeft() const { return scaleLeft_; }
    virtual void SetScaleLeft(float v) { scaleLeft_ = v; }
    virtual float ScaleTop() const { return scaleTop_; }
    virtual void SetScaleTop(float v) { scaleTop_ = v; }
    virtual float ScaleWidth() const { return scaleWidth_; }
    virtual void SetScaleWidth(float v) { scaleWidth_ = v; }
    virtual float ScaleHeight() const { return scaleHeight_; }
    virtual void SetScaleHeight(float v) { scaleHeight_ = v; }

    virtual bool FontTransparent() const { return fontTransparent_; }
    virtual void SetFontTransparent(bool v) { fontTransparent_ = v; }
    virtual int DrawWidth() const { return drawWidth_; }  // pixels of the device
    virtual void SetDrawWidth(int v) { drawWidth_ = v; }
    virtual Colour ForeColor() const { return foreColor_; }
    virtual void SetForeColor(Colour v) { foreColor_ = v; }

    // Number of the page being drawn, from 1.
    virtual int Page() const { return page_; }
    virtual float TwipsPerPixelX() const { return 15.0f; }
    virtual float TwipsPerPixelY() const { return 15.0f; }

    // Printer identity and settings.
    virtual QString DeviceName() const { return {}; }
    // The file the device writes its pages into; "" for a printer or a screen.
    virtual QString OutputFile() const { return {}; }
    virtual QString DriverName() const { return {}; }
    virtual QString Port() const { return {}; }
    virtual int Orientation() const { return orientation_; }
    virtual void SetOrientation(int v) { orientation_ = v; }
    // Whether every twip of a page of the device's full size reaches the
    // paper: the printer and the PDF fit the page into the printable area
    // (and the preview and the files of pages take it so), where the
    // character printer keeps a margin at the foot.
    virtual bool PrintsWholePage() const { return false; }
    virtual int PaperSize() const { return paperSize_; }  // the stored paper number
    virtual void SetPaperSize(int v) { paperSize_ = v; }
    virtual int Zoom() const { return zoom_; }
    virtual void SetZoom(int v) { zoom_ = v; }
    virtual int Copies() const { return copies_; }
    virtual void SetCopies(int v) { copies_ = v; }
    // The document's name: a PDF's title, a print job's name. The run sets
    // it to the report's name before anything is drawn.
    virtual void SetDocumentName(const QString& v) { documentName_ = v; }
    QString DocumentName() const { return documentName_; }

    // Document.
    virtual void NewPage() = 0;
    // Wipes the drawing surface before a recorded page is drawn on it again
    // (the preview); devices that put out paper or files ignore it.
    virtual void ClearPage() {}
    virtual void EndDoc() = 0;
    virtual void KillDoc() = 0;

    // Drawing (see the header comment for the argument conventions).
    virtual void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) = 0;
    virtual void PaintPicture(const QImage& picture, float x, float y, float width, float height) = 0;

    // Measuring, twips in the current font. TextHeight also prints (see top).
    virtual float TextWidth(const QString& text) = 0;
    virtual float TextHeight(const QString& text) = 0;
    // Prints a text (without the mark): by default the marked TextHeight
    // call; devices that draw take it as it is, with no copy made to mark it.
    virtual void PrintText(const QString& text) { TextHeight(QString(kPrintMark) + text); }

    // Unit conversion between scalemode units (twips, characters ...).
    virtual float ScaleX(float value, int fromMode, int toMode);
    virtual float ScaleY(float value, int fromMode, int toMode);

protected:
    // For devices that restart the page count themselves.
    void setPageNumber(int n) { page_ = n; }
    // The font as SetFont left it, read without a copy: for a device whose
    // Font() answers just that.
    const DeviceFont& fontAsSet() const { return font_; }

private:
    int width_ = 11906;    // A4 portrait
    int height_ = 16838;
    DeviceFont font_;
    float currentX_ = 0, currentY_ = 0;
    float scaleLeft_ = 0, scaleTop_ = 0;
    float scaleWidth_ = 11906, scaleHeight_ = 16838;
    bool fontTransparent_ = true;
    int drawWidth_ = 1;
    Colour foreColor_ = 0;
    int page_ = 1;
    int orientation_ = orientation::Portrait;
    int paperSize_ = 9;  // A4
    int zoom_ = 100;
    int copies_ = 1;
    QString documentName_ = QStringLiteral("Report");
};

// The foot a page of the device's full size keeps clear (its scale is its
// size): 600 twips in portrait, unless the device prints the whole page.
inline float rptBottomReserve(const OutputDevice& d)
{
    return d.Orientation() == orientation::Portrait && !d.PrintsWholePage() ? 600.0f : 0.0f;
}

}  // namespace quillon
