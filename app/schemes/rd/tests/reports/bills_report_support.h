#pragma once
// What the bill, transfer and nomination report tests read back from a
// print: the cell texts of the pages, and the pages of a PDF.

#include <reporttest/golden_pages.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

namespace kd::rd::testing {

// Every cell text of the pages, in drawing order, without positions.
inline std::vector<std::string> billsCellTexts(const kd::reporttest::PageLines& pages)
{
    std::vector<std::string> out;
    for (const auto& page : pages)
        for (const std::string& line : page) {
            const auto blank = line.find(' ');
            out.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
        }
    return out;
}

// Pages of a PDF file (its page objects, "/Type /Page", not "/Pages"); -1
// when it is no PDF. With KD_KEEP_PDF_DIR set, a copy stays there as
// <keepAs>.pdf to be looked at.
inline int billsPdfPages(const std::string& path, const std::string& keepAs)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF")) return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    const int n = static_cast<int>(QString::fromLatin1(bytes).count(page));
    if (const char* dir = std::getenv("KD_KEEP_PDF_DIR")) {
        const QString to = QString::fromUtf8(dir) + "/" + QString::fromStdString(keepAs) + ".pdf";
        QFile::remove(to);
        QFile::copy(QString::fromStdString(path), to);
    }
    return n;
}

}  // namespace kd::rd::testing
