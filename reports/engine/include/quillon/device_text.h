#pragma once
// Fonts and text measurement shared by the devices that draw real fonts.

#include <quillon/device.h>

#include <QFont>
#include <QStringList>

namespace quillon {

// The definitions name Windows fonts; the installation has metric-compatible
// ones (Times New Roman -> Liberation Serif, Arial -> Liberation Sans,
// Courier New -> Liberation Mono). Other names are kept.
QString mapFontFamily(const QString& name);

// The installed font family for Devanagari text (names and addresses in
// Hindi), a known good one first; empty when the system has none.
QString devanagariFontFamily();

// A QFont for a device font, sized in pixels of a 1440-dpi surface, so that
// one pixel of its metrics is one twip.
QFont twipsFont(const DeviceFont& font);

// Measures texts in twips. Several lines (CR, LF or CRLF) measure as the
// widest line and the sum of the line heights.
float measureTextWidth(const DeviceFont& font, const QString& text);
float measureTextHeight(const DeviceFont& font, const QString& text);
// The width of one line (no breaks) or a part of one.
float measureLineWidth(const DeviceFont& font, QStringView line);

// The lines of a text, split at CR LF, CR or LF (one line when it has none).
QStringList splitTextLines(const QString& text);
// Whether the text holds a CR or LF: one look at each character, the texts
// of a report being short.
inline bool hasLineBreak(QStringView text)
{
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n')
            return true;
    return false;
}

// Whether every character is printable ASCII (space to tilde): such a line
// is one run of the report's Latin fonts, with no other script or control.
inline bool isPrintableAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

// A device that measures like the drawing devices and draws nothing: the page
// store's stand-in target when it has none.
class MeasuringDevice : public OutputDevice {
public:
    void NewPage() override { SetCurrentX(0); SetCurrentY(0); setPageNumber(Page() + 1); }
    void EndDoc() override {}
    void KillDoc() override {}
    void Line(int, float, float, float, float, Colour) override {}
    void PaintPicture(const QImage&, float, float, float, float) override {}
    float TextWidth(const QString& text) override { return measureTextWidth(Font(), text); }
    float TextHeight(const QString& text) override
    {
        return isPrintCommand(text) ? 0.0f : measureTextHeight(Font(), text);
    }
};

}  // namespace quillon
