// Saves files as one, as the program saves its settings with the channel file, and says how it
// went: a process of its own, which a test holds right before one of the files takes its name
// (the hold module, loaded with LD_PRELOAD) and then kills there, or lets go on after it made the
// next name fail.
//
//   zev_zusammen PATH CONTENT [PATH CONTENT ...] [-- PATH CONTENT [PATH CONTENT ...]]
//
// The files it saves are those saved together (FileStore::setSammeldateien). Prints "ok", or
// "failed", the path that failed, the reason, and "changed" followed by each file that holds its
// new bytes, one per line. With ZEV_ZUSAMMEN_DANACH naming a file, it then waits (a minute at
// most) until that file exists and, as the program's next save in the same run: settles what the
// save left in the first file's folder and prints "settled" or "not settled"; or, with files after
// "--", saves those (one file on its own, several together) and prints "ok", or "failed" and the
// reason on one line.
#include "common/FileStore.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

QList<FileStore::Datei> dateienAus(int von, int bis, char* argv[])
{
    QList<FileStore::Datei> dateien;
    for (int i = von; i + 1 < bis; i += 2)
        dateien.append({QString::fromLocal8Bit(argv[i]), QByteArray(argv[i + 1])});
    return dateien;
}

} // namespace

int main(int argc, char* argv[])
{
    int trenner = 1;
    while (trenner < argc && std::strcmp(argv[trenner], "--") != 0)
        ++trenner;
    if (trenner < 3 || trenner % 2 == 0 || (trenner < argc && (argc - trenner - 1 < 2 || (argc - trenner) % 2 == 0))) {
        std::fprintf(stderr, "usage: zev_zusammen PATH CONTENT [PATH CONTENT ...] [-- PATH CONTENT ...]\n");
        return 2;
    }
    const QList<FileStore::Datei> dateien = dateienAus(1, trenner, argv);
    const QList<FileStore::Datei> danach = dateienAus(trenner + 1, argc, argv);
    QStringList namen;
    for (const FileStore::Datei& d : dateien)
        namen << QFileInfo(d.pfad).fileName();
    FileStore::setSammeldateien(namen);

    QString fehler, pfad;
    QStringList geaendert;
    const bool ok = FileStore::saveTogether(dateien, &fehler, &pfad, &geaendert);
    if (ok) {
        std::printf("ok\n");
    } else {
        std::printf("failed\n%s\n%s\n", qPrintable(pfad), qPrintable(fehler));
        for (const QString& p : geaendert)
            std::printf("changed\t%s\n", qPrintable(p));
    }
    std::fflush(stdout);
    if (const char* warten = std::getenv("ZEV_ZUSAMMEN_DANACH")) {
        for (int i = 0; i < 600 && !QFileInfo::exists(QString::fromLocal8Bit(warten)); ++i)
            ::usleep(100000);
        if (danach.isEmpty()) {
            const bool erledigt = FileStore::finishInterrupted(QFileInfo(dateien.first().pfad).absolutePath());
            std::printf(erledigt ? "settled\n" : "not settled\n");
        } else {
            QString grund;
            const bool gespeichert = danach.size() == 1
                                         ? FileStore::saveAll(danach.first().pfad, danach.first().inhalt, &grund)
                                         : FileStore::saveTogether(danach, &grund);
            std::printf(gespeichert ? "ok\n" : "failed\t%s\n", qPrintable(QString(grund).replace('\r', ' ').replace('\n', ' ')));
        }
    }
    return ok ? 0 : 1;
}
