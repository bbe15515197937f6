#pragma once
// A small RTF reader for tests: enough of the format to read back what the
// rich-text device writes (font and colour tables, character formatting,
// tab stops, exact line spacing, paragraphs and page breaks), and where a word processor puts
// each run of a line.

#include <QColor>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

namespace quillon_test {

struct RtfRun {
    QString text;
    QString font;
    float size = 12;  // points
    bool bold = false, italic = false, underline = false, strike = false;
    int cf = 0;                 // colour table index
    QColor colour = Qt::black;  // resolved from cf
};

struct RtfTabStop {
    int pos = 0;  // twips from the left margin
    bool right = false;
};

struct RtfLine {
    std::vector<RtfRun> runs;
    std::vector<RtfTabStop> tabs;  // the paragraph's stops
    float parSize = 12;  // size in force at the paragraph mark
    int exactHeight = 0;  // twips, when the paragraph's spacing is exact
    QString text() const
    {
        QString t;
        for (const auto& r : runs)
            t += r.text;
        return t;
    }
};

struct RtfDocument {
    bool balanced = false;
    QStringList fonts;
    std::vector<QColor> colours;  // index 0 is "auto"
    std::vector<std::vector<RtfLine>> pages{1};
    int paperWidth = 0, paperHeight = 0;
};

inline RtfDocument readRtf(const QString& src)
{
    RtfDocument doc;
    struct State {
        int font = 0;
        float size = 12;
        bool bold = false, italic = false, underline = false, strike = false;
        int cf = 0;
        int dest = 0;  // 0 body, 1 font table, 2 colour table
    };
    std::vector<State> stack{State{}};
    std::vector<std::pair<int, QString>> fontEntries;
    int curFont = 0;
    QString fontName;
    int red = 0, green = 0, blue = 0;
    RtfLine line;
    // Paragraph properties: \pard resets them, the paragraph mark takes them.
    std::vector<RtfTabStop> tabs;
    bool nextRight = false;
    int exact = 0;
    auto st = [&]() -> State& { return stack.back(); };
    auto addText = [&](const QString& t) {
        if (t.isEmpty())
            return;
        if (st().dest == 1) {
            fontName += t;
            return;
        }
        if (st().dest == 2)
            return;
        RtfRun r;
        r.text = t;
        r.font = QString::number(st().font);
        r.size = st().size;
        r.bold = st().bold;
        r.italic = st().italic;
        r.underline = st().underline;
        r.strike = st().strike;
        r.cf = st().cf;
        line.runs.push_back(r);
    };
    int depth = 0;
    for (qsizetype i = 0; i < src.size();) {
        const QChar c = src[i];
        if (c == u'{') {
            stack.push_back(st());
            ++depth;
            ++i;
        } else if (c == u'}') {
            if (st().dest == 1 && !fontName.isEmpty()) {
                fontEntries.push_back({curFont, fontName.trimmed()});
                fontName.clear();
            }
            stack.pop_back();
            --depth;
            ++i;
            if (depth == 0) {
                doc.balanced = src.mid(i).trimmed().isEmpty();
                break;
            }
        } else if (c == u'\\') {
            ++i;
            if (i < src.size() && !src[i].isLetter()) {
                const QChar sym = src[i++];
                if (sym == u'\\' || sym == u'{' || sym == u'}')
                    addText(QString(sym));
                continue;
            }
            QString word;
            while (i < src.size() && src[i].isLetter())
                word += src[i++];
            QString num;
            if (i < src.size() && (src[i] == u'-' || src[i].isDigit())) {
                num += src[i++];
                while (i < src.size() && src[i].isDigit())
                    num += src[i++];
            }
            if (i < src.size() && src[i] == u' ')
                ++i;
            const bool has = !num.isEmpty();
            const int n = num.toInt();
            if (word == u"fonttbl")
                st().dest = 1;
            else if (word == u"colortbl")
                st().dest = 2;
            else if (word == u"f") {
                if (st().dest == 1)
                    curFont = n;
                else
                    st().font = n;
            } else if (word == u"fs")
                st().size = n / 2.0f;
            else if (word == u"b")
                st().bold = !has || n != 0;
            else if (word == u"i")
                st().italic = !has || n != 0;
            else if (word == u"ul")
                st().underline = !has || n != 0;
            else if (word == u"ulnone")
                st().underline = false;
            else if (word == u"strike")
                st().strike = !has || n != 0;
            else if (word == u"cf")
                st().cf = n;
            else if (word == u"red")
                red = n;
            else if (word == u"green")
                green = n;
            else if (word == u"blue")
                blue = n;
            else if (word == u"paperw")
                doc.paperWidth = n;
            else if (word == u"paperh")
                doc.paperHeight = n;
            else if (word == u"tab")
                addText(QStringLiteral("\t"));
            else if (word == u"pard") {
                tabs.clear();
                nextRight = false;
                exact = 0;
            } else if (word == u"pagebb") {
                doc.pages.emplace_back();
            } else if (word == u"sl") {
                exact = n < 0 ? -n : 0;
            } else if (word == u"tqr")
                nextRight = true;
            else if (word == u"tx") {
                tabs.push_back({n, nextRight});
                nextRight = false;
            }
            else if (word == u"u") {
                addText(QString(QChar(char16_t(n))));
                if (i < src.size() && src[i] == u'?')
                    ++i;
            } else if (word == u"par" || word == u"page") {
                line.parSize = st().size;
                line.tabs = tabs;
                line.exactHeight = exact;
                doc.pages.back().push_back(std::move(line));
                line = RtfLine{};
                if (word == u"page")
                    doc.pages.emplace_back();
            }
        } else if (c == u'\r' || c == u'\n') {
            ++i;
        } else {
            if (st().dest == 2 && c == u';') {
                doc.colours.push_back(QColor(red, green, blue));
                red = green = blue = 0;
                ++i;
                continue;
            }
            if (st().dest == 1 && c == u';') {
                fontEntries.push_back({curFont, fontName.trimmed()});
                fontName.clear();
                ++i;
                continue;
            }
            QString t;
            while (i < src.size() && src[i] != u'{' && src[i] != u'}' && src[i] != u'\\' && src[i] != u'\r'
                   && src[i] != u'\n' && !(st().dest && src[i] == u';'))
                t += src[i++];
            addText(t);
        }
    }
    if (!line.runs.empty()) {
        line.tabs = tabs;
        doc.pages.back().push_back(std::move(line));
    }
    for (auto& [idx, name] : fontEntries) {
        while (doc.fonts.size() <= idx)
            doc.fonts << QString();
        doc.fonts[idx] = name;
    }
    for (auto& page : doc.pages)
        for (auto& l : page)
            for (auto& r : l.runs) {
                r.font = doc.fonts.value(r.font.toInt());
                r.colour = r.cf > 0 && r.cf < int(doc.colours.size()) ? doc.colours[std::size_t(r.cf)] : QColor(Qt::black);
            }
    return doc;
}

// Where each run of a line starts, in twips, as a word processor sets it: a
// tab goes to the first stop beyond the text so far (left stop: the text
// starts there; right stop: the text up to the next tab ends there), past
// the last stop to the next multiple of 720. width measures a run's text in
// the reader's own metrics (a word processor's are not the device's). A
// tab's own run gets the position the tab reached.
struct RtfPlaced {
    QString text;
    float x = 0, right = 0;
};
inline std::vector<RtfPlaced> layoutLine(const RtfLine& line,
                                         const std::function<float(const RtfRun&, const QString&)>& width)
{
    // split the runs at tabs: pieces of text and the tabs between them
    struct Piece {
        const RtfRun* run;
        QString text;  // "\t" for a tab
    };
    std::vector<Piece> pieces;
    for (const auto& r : line.runs) {
        QString part;
        for (QChar c : r.text) {
            if (c == u'\t') {
                if (!part.isEmpty())
                    pieces.push_back({&r, part});
                part.clear();
                pieces.push_back({&r, QStringLiteral("\t")});
            } else {
                part += c;
            }
        }
        if (!part.isEmpty())
            pieces.push_back({&r, part});
    }
    std::vector<RtfPlaced> out;
    float x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].text != u"\t") {
            const float w = width(*pieces[i].run, pieces[i].text);
            out.push_back({pieces[i].text, x, x + w});
            x += w;
            continue;
        }
        const RtfTabStop* stop = nullptr;
        for (const auto& t : line.tabs)
            if (float(t.pos) > x + 0.01f && (!stop || t.pos < stop->pos))
                stop = &t;
        if (!stop) {
            x = (std::floor(x / 720.0f) + 1.0f) * 720.0f;
        } else if (!stop->right) {
            x = float(stop->pos);
        } else {
            float w = 0;
            for (std::size_t j = i + 1; j < pieces.size() && pieces[j].text != u"\t"; ++j)
                w += width(*pieces[j].run, pieces[j].text);
            x = std::max(x, float(stop->pos) - w);
        }
        out.push_back({pieces[i].text, x, x});
    }
    return out;
}

}  // namespace quillon_test
