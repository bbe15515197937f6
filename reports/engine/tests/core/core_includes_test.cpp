// The engine's own sources name no header of Qt Widgets or Qt Print Support
// and none of the widget library: the linking check sees libraries only, and
// those headers are installed where any target could reach them by path.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kEngineDir = QStringLiteral(KD_REPORTS_ENGINE_DIR);

QStringList forbiddenDirs()
{
    return QString::fromUtf8(KD_FORBIDDEN_HEADER_DIRS).split(u'|', Qt::SkipEmptyParts);
}

struct Include {
    QString file;
    int line;
    QString header;
};

std::vector<Include> includesUnder(const QStringList& folders)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    std::vector<Include> out;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            int n = 0;
            while (!f.atEnd()) {
                const QString line = QString::fromUtf8(f.readLine());
                ++n;
                if (auto m = re.match(line); m.hasMatch())
                    out.push_back({path, n, m.captured(1)});
            }
        }
    }
    return out;
}

// Why the header may not be named by the engine; empty when it may.
QString forbiddenBecause(const QString& header, const QStringList& widgetDirs)
{
    if (header.startsWith(u"QtWidgets/") || header.startsWith(u"QtPrintSupport/"))
        return QStringLiteral("a Qt Widgets or Print Support module header");
    for (const QString& d : widgetDirs)
        if (QFileInfo::exists(QDir(d).filePath(header)))
            return QStringLiteral("found in ") + d;
    if (header.startsWith(u"quillon/")
        && !QFileInfo::exists(QDir(kEngineDir).filePath(QStringLiteral("include/") + header)))
        return QStringLiteral("not an engine header (the widget library's?)");
    return {};
}

}  // namespace

TEST(EngineCore, NamesNoWidgetHeader)
{
    const QStringList widgetDirs = forbiddenDirs();
    // The check is only as good as its list of widget headers.
    ASSERT_FALSE(widgetDirs.isEmpty());
    EXPECT_FALSE(forbiddenBecause(QStringLiteral("QWidget"), widgetDirs).isEmpty());
    EXPECT_FALSE(forbiddenBecause(QStringLiteral("QPrinterInfo"), widgetDirs).isEmpty());
    EXPECT_FALSE(forbiddenBecause(QStringLiteral("quillon/preview_window.h"), widgetDirs).isEmpty());
    EXPECT_TRUE(forbiddenBecause(QStringLiteral("QPdfWriter"), widgetDirs).isEmpty());
    EXPECT_TRUE(forbiddenBecause(QStringLiteral("quillon/device.h"), widgetDirs).isEmpty());

    const auto includes = includesUnder({QDir(kEngineDir).filePath(QStringLiteral("src")),
                                         QDir(kEngineDir).filePath(QStringLiteral("include"))});
    ASSERT_GT(includes.size(), 100u) << "the engine's sources were not found under " << kEngineDir.toStdString();
    for (const Include& inc : includes) {
        const QString why = forbiddenBecause(inc.header, widgetDirs);
        EXPECT_TRUE(why.isEmpty()) << inc.file.toStdString() << ":" << inc.line << " includes "
                                   << inc.header.toStdString() << ": " << why.toStdString();
    }
}
