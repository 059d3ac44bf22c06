// Saves files as one, as the program saves its settings with the channel file, and says how it
// went: a process of its own, which a test holds right before one of the files takes its name
// (the hold module, loaded with LD_PRELOAD) and then kills there, or lets go on after it made the
// next name fail.
//
//   zev_zusammen PATH CONTENT [PATH CONTENT ...]
//
// Prints "ok", or "failed", the path that failed, the reason, and "changed" followed by each file
// that holds its new bytes, one per line. With ZEV_ZUSAMMEN_DANACH naming a file, a save that
// failed then waits (a minute at most) until that file exists and settles what the save left in
// the first file's folder, as the program's next save there does: it prints "settled" or "not
// settled".
#include "common/FileStore.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: zev_zusammen PATH CONTENT [PATH CONTENT ...]\n");
        return 2;
    }
    QList<FileStore::Datei> dateien;
    for (int i = 1; i + 1 < argc; i += 2)
        dateien.append({QString::fromLocal8Bit(argv[i]), QByteArray(argv[i + 1])});
    QString fehler, pfad;
    QStringList geaendert;
    if (FileStore::saveTogether(dateien, &fehler, &pfad, &geaendert)) {
        std::printf("ok\n");
        return 0;
    }
    std::printf("failed\n%s\n%s\n", qPrintable(pfad), qPrintable(fehler));
    for (const QString& p : geaendert)
        std::printf("changed\t%s\n", qPrintable(p));
    std::fflush(stdout);
    if (const char* danach = std::getenv("ZEV_ZUSAMMEN_DANACH")) {
        for (int i = 0; i < 600 && !QFileInfo::exists(QString::fromLocal8Bit(danach)); ++i)
            ::usleep(100000);
        const bool ok = FileStore::finishInterrupted(QFileInfo(dateien.first().pfad).absolutePath());
        std::printf(ok ? "settled\n" : "not settled\n");
    }
    return 1;
}
