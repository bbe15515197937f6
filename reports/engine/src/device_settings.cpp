/*
 * Keeps the settings and the message handler that the output devices share, and reserves the files
 * they write. A reserved name is an empty file created on the spot, which the device opens again
 * by its path. Failing to reserve one throws; nothing is shown from here.
 */
#include <quillon/device_settings.h>
#include <quillon/rpt_message.h>

#include <dao/format.h>
#include <dao/value.h>

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace quillon {

DeviceSettings& deviceSettings()
{
    static DeviceSettings settings;
    return settings;
}

namespace {
DeviceMessageHandler& handler()
{
    static DeviceMessageHandler h;
    return h;
}
}  // namespace

void setDeviceMessageHandler(DeviceMessageHandler h) { handler() = std::move(h); }
bool hasDeviceMessageHandler() { return static_cast<bool>(handler()); }

void deviceMessage(const QString& text)
{
    // An empty handler counts as none, so setting one brings the message box back.
    if (handler()) {
        handler()(text);
        return;
    }
    rptMsgBox(text.toStdString(), msgstyle::Exclamation, kRptMsgTitle);
}

QString reserveFileName(const QString& folder, const QString& base, const QString& ext)
{
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    // For base "a" and ".pdf" the names tried are a.pdf, a-2.pdf, a-3.pdf and so on to a-9999.pdf.
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? base + ext : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(ext);
        const QString path = dir.filePath(name);
        QFile f(path);
        // NewOnly fails when the file exists, so two devices never share one.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // A file that is there means the name is taken, so the next number is tried; with none
        // there the folder itself refused.
        if (!f.exists())
            throw std::runtime_error("cannot create the file " + path.toStdString());
    }
    throw std::runtime_error("no free file name in " + folder.toStdString());
}

QString reservePdfFile()
{
    QString folder = deviceSettings().pdfFolder;
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return reserveFileName(folder,
                           QStringLiteral("report-") + QString::fromStdString(dao::format(dao::Date::now(), "yyyymmddhhnnss")),
                           QStringLiteral(".pdf"));
}

}  // namespace quillon
