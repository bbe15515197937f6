#pragma once
// The resident memory of this process, for tests that a long report is not
// held whole.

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
