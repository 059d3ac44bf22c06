/*
 * Reads this process's memory from glibc's heap statistics and from /proc.
 */
#include "support/Speicherstand.h"

#include <QFile>

#include <malloc.h>
#include <unistd.h>

namespace Speicherstand {

qint64 belegt()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

qint64 resident()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = statm.readAll().split(' ');
    // The second field of statm is the resident page count, multiplied by the page size; the
    // result is 0 when the file cannot be read.
    return felder.size() > 1 ? felder[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace Speicherstand
