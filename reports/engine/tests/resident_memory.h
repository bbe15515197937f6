#pragma once
// The resident and peak memory of this process, for tests that a long
// report is not held whole.

#include <QFile>
#include <QList>

#include <malloc.h>

// Memory freed before is given back first, so what is resident is what is held.
inline long residentBytes()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4096 : -1;
}

// The process's peak resident memory, bytes; -1 when it cannot be read.
inline long peakBytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').at(0).toLong() * 1024;
    return -1;
}

// Starts the peak afresh from what is resident now; false where the system
// does not allow it.
inline bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}
