#pragma once
// Where the file-producing devices write and where the draft device sends its
// bytes. The program fills these from its configuration at start-up; the
// defaults suit a machine with nothing configured.

#include <QString>
#include <QStringList>

#include <functional>

namespace quillon {

struct DeviceSettings {
    // Rich-text files: folder (empty: the system temp folder) and base name
    // (empty: the date and time, yyyyMMddHHmmss). An existing file is never
    // replaced: "-2", "-3" ... is added to the name.
    QString printFileFolder;
    QString printFileName;

    // Draft device: a file to keep a copy of every page sent in (empty: no
    // copy), and the raw print queue for a device told no printer (empty: the
    // current printer). The job is written to a private temporary file, sent
    // by running rawCommand with rawArguments (no shell), where %1 stands for
    // the queue and %2 for that file, and removed afterwards. Without a %2
    // the bytes go to the command's standard input.
    QString draftCopyPath;
    QString draftQueue;
    QString rawCommand = QStringLiteral("lp");
    QStringList rawArguments = {QStringLiteral("-d"), QStringLiteral("%1"), QStringLiteral("-o"),
                                QStringLiteral("raw"), QStringLiteral("-t"), QStringLiteral("Report"),
                                QStringLiteral("--"), QStringLiteral("%2")};

    // Qt printer device: the printer (empty: the system default); with no
    // printer at all, a PDF goes to pdfFolder (empty: the temp folder).
    QString printerName;
    QString pdfFolder;

    // The folder the user last chose for a run's output file; the next
    // question starts there.
    QString lastFileFolder;
};

DeviceSettings& deviceSettings();

// Messages of the devices ("The Printer Name you typed wasn't recognized.").
// Default: the engine's message route (rptMsgBox, style Exclamation), so the
// program's one message handler (setRptUserInterface) shows them too.
using DeviceMessageHandler = std::function<void(const QString& text)>;
void setDeviceMessageHandler(DeviceMessageHandler handler);
bool hasDeviceMessageHandler();
void deviceMessage(const QString& text);

// A file name in folder that no file has yet: base + ext, else base-2 + ext ...
// The file is created empty, so a second call cannot get the same name.
QString reserveFileName(const QString& folder, const QString& base, const QString& ext);
// A new PDF file for a run, named by the time, in deviceSettings().pdfFolder
// (the temp folder when none is set).
QString reservePdfFile();

}  // namespace quillon
