#pragma once
// A device that keeps every call as a line of text, page by page, so a test
// can compare what a run or a replay drew.

#include <quillon/device.h>
#include <quillon/device_text.h>

#include <QStringList>

#include <ostream>
#include <vector>

// Readable failure output for lists of texts.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace quillon_test {

class RecordingDevice : public quillon::OutputDevice {
public:
    // Calls of each page; pages[0] is page 1.
    std::vector<QStringList> pages{QStringList{}};
    QStringList events;  // "NewPage", "EndDoc", "KillDoc" in order
    int clears = 0;

    // Only the texts of page n, in drawing order.
    QStringList texts(int n) const
    {
        QStringList out;
        for (const QString& c : pages.at(std::size_t(n - 1)))
            if (c.startsWith(QLatin1String("text ")))
                out << c.section(u'|', -1);
        return out;
    }

    void NewPage() override
    {
        events << QStringLiteral("NewPage");
        pages.emplace_back();
        SetCurrentX(0);
        SetCurrentY(0);
    }
    void EndDoc() override { events << QStringLiteral("EndDoc"); }
    void KillDoc() override { events << QStringLiteral("KillDoc"); }
    // The surface is wiped: what was drawn on the page so far goes.
    void ClearPage() override
    {
        ++clears;
        pages.back().clear();
    }
    void Line(int flags, float x1, float y1, float x2, float y2, quillon::Colour c) override
    {
        pages.back() << QStringLiteral("line %1 %2,%3 %4x%5 #%6").arg(flags).arg(x1).arg(y1).arg(x2).arg(y2).arg(c, 6, 16, QLatin1Char('0'));
    }
    void PaintPicture(const QImage& p, float x, float y, float w, float h) override
    {
        pages.back() << QStringLiteral("picture %1x%2 at %3,%4 %5x%6").arg(p.width()).arg(p.height()).arg(x).arg(y).arg(w).arg(h);
    }
    float TextWidth(const QString& text) override { return quillon::measureTextWidth(Font(), text); }
    float TextHeight(const QString& text) override
    {
        if (!quillon::isPrintCommand(text))
            return quillon::measureTextHeight(Font(), text);
        const auto f = Font();
        pages.back() << QStringLiteral("text %1,%2 %3 %4%5%6 #%7|%8")
                            .arg(CurrentX())
                            .arg(CurrentY())
                            .arg(f.Name)
                            .arg(double(f.Size))
                            .arg(f.Bold ? QStringLiteral(" bold") : QString())
                            .arg(f.Underline ? QStringLiteral(" underline") : QString())
                            .arg(ForeColor(), 6, 16, QLatin1Char('0'))
                            .arg(text.mid(1));
        return 0;
    }
};

}  // namespace quillon_test
