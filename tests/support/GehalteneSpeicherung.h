#pragma once

#include "common/FileStore.h"
#include "support/Warten.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

// A save of several files as one in a process of its own (the files saved together are its own),
// held right before the file at `haltVor` takes its name (with `haltArt` "ZEV_HALT_UMBENANNT":
// right after it took it; "ZEV_HALT_ENTFERNEN": right before the file at `haltVor` is removed),
// until weiter() lets it go on (or the test kills it there). The test target defines ZEV_ZUSAMMEN
// (tests/support/zusammen) and ZEV_ORDNERHALT (the hold module).
struct GehalteneSpeicherung {
    // `danach`: once the save has ended, the process waits for danach() and then, as the program's
    // next save in the same run: settles what the save left (an empty list), or saves these files.
    GehalteneSpeicherung(const QList<FileStore::Datei>& dateien, const QString& haltVor,
                         const std::optional<QList<FileStore::Datei>>& danach = std::nullopt,
                         const char* haltArt = "ZEV_HALT_UMBENENNEN")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (danach)
            env.insert("ZEV_ZUSAMMEN_DANACH", halt.filePath("danach"));
        env.insert("LD_PRELOAD", ZEV_ORDNERHALT);
        env.insert(haltArt, haltVor);
        env.insert("ZEV_HALT_GEMELDET", halt.filePath("gehalten"));
        env.insert("ZEV_HALT_WEITER", halt.filePath("weiter"));
        QStringList args;
        for (const FileStore::Datei& d : dateien)
            args << d.pfad << QString::fromLatin1(d.inhalt);
        if (danach && !danach->isEmpty()) {
            args << "--";
            for (const FileStore::Datei& d : *danach)
                args << d.pfad << QString::fromLatin1(d.inhalt);
        }
        prozess.setProcessEnvironment(env);
        prozess.start(ZEV_ZUSAMMEN, args);
    }
    ~GehalteneSpeicherung()
    {
        prozess.kill();
        prozess.waitForFinished(5000);
    }
    bool gehalten()
    {
        const QString marke = halt.filePath("gehalten");
        warten([&] { return QFileInfo::exists(marke) || prozess.state() == QProcess::NotRunning; }, 20000);
        return QFileInfo::exists(marke);
    }
    void weiter()
    {
        QFile f(halt.filePath("weiter"));
        (void)f.open(QIODevice::WriteOnly);
    }
    // Killed where it is held.
    void toeten()
    {
        prozess.kill();
        prozess.waitForFinished(5000);
    }
    // Let go on: what it printed about the save, once it has ended or (settling afterwards) waits.
    QByteArray ergebnis()
    {
        weiter();
        QByteArray text;
        warten([&] {
            text += prozess.readAllStandardOutput();
            return text.contains('\n') || prozess.state() == QProcess::NotRunning;
        }, 20000);
        if (prozess.state() == QProcess::NotRunning)
            text += prozess.readAllStandardOutput();
        return text;
    }
    // The next save in the same run; what it printed about that.
    QByteArray danach()
    {
        QFile f(halt.filePath("danach"));
        (void)f.open(QIODevice::WriteOnly);
        prozess.waitForFinished(20000);
        return prozess.readAllStandardOutput();
    }

    QTemporaryDir halt;
    QProcess prozess;
};

