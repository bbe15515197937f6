#pragma once
// A stand-in for the print command of the draft device: a script that keeps
// what the device ran it with (its arguments, the job file's mode and bytes)
// so a test sees what the printer would have been sent. Installed for the
// test's life, with the temp folder moved into the test's own folder so the
// job files the device leaves (or not) can be counted.

#include <quillon/device_settings.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quillon_test {

class DraftCapture {
public:
    DraftCapture()
        : saved_(quillon::deviceSettings()), oldTmp_(qgetenv("TMPDIR")), hadTmp_(qEnvironmentVariableIsSet("TMPDIR"))
    {
        QDir(dir_.path()).mkpath(QStringLiteral("tmp"));
        QDir(dir_.path()).mkpath(QStringLiteral("seen"));
        qputenv("TMPDIR", tempFolder().toLocal8Bit());
        const QString script = dir_.filePath(QStringLiteral("print-command"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // the last argument is the job file; each run adds to what was seen
        f.write("#!/bin/sh\n"
                "seen=\"$(dirname \"$0\")/seen\"\n"
                "n=0; while [ -e \"$seen/$n.argv\" ]; do n=$((n + 1)); done\n"
                "printf '%s\\0' \"$@\" > \"$seen/$n.argv\"\n"
                "for last; do :; done\n"
                "stat -c %a \"$last\" > \"$seen/$n.mode\"\n"
                "cat \"$last\" > \"$seen/$n.job\"\n"
                "exit ${DRAFT_CAPTURE_EXIT:-0}\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        quillon::deviceSettings().rawCommand = script;
    }
    ~DraftCapture()
    {
        quillon::deviceSettings() = saved_;
        if (hadTmp_)
            qputenv("TMPDIR", oldTmp_);
        else
            qunsetenv("TMPDIR");
    }

    // The temp folder the device sees while the capture is installed.
    QString tempFolder() const { return dir_.filePath(QStringLiteral("tmp")); }
    QStringList leftInTemp() const { return QDir(tempFolder()).entryList(QDir::Files | QDir::Hidden); }

    int runs() const { return int(QDir(dir_.filePath(QStringLiteral("seen"))).entryList({"*.argv"}).size()); }
    // Run n's arguments, the mode its job file had, the bytes it held.
    QStringList arguments(int n = 0) const
    {
        QStringList out;
        for (const QByteArray& a : read(n, "argv").split('\0'))
            out << QString::fromLocal8Bit(a);
        out.removeLast();  // after the last terminator
        return out;
    }
    QString mode(int n = 0) const { return QString::fromLatin1(read(n, "mode").trimmed()); }
    QByteArray job(int n = 0) const { return read(n, "job"); }

private:
    QByteArray read(int n, const char* ext) const
    {
        QFile f(dir_.filePath(QStringLiteral("seen/%1.%2").arg(n).arg(QLatin1String(ext))));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    quillon::DeviceSettings saved_;
    QByteArray oldTmp_;
    bool hadTmp_;
};

}  // namespace quillon_test
