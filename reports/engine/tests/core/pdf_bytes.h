#pragma once
// A PDF file's bytes as two writings of the same pages share them.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace quillon_test {

inline QByteArray pdfBytesWithoutDates(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // The only things that differ between two writings of the same pages.
    static const QRegularExpression dates(QStringLiteral(R"(/(CreationDate|ModDate) \(D:[^)]*\))"));
    return QString::fromLatin1(bytes).replace(dates, QStringLiteral("/\\1 ()")).toLatin1();
}

inline int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
    return int(QString::fromLatin1(pdf).count(page));
}

}  // namespace quillon_test
