#pragma once

#include "support/Kindprozess.h"
#include "support/Warten.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include <sys/stat.h>

// The program started as its own process, on the program folder `dir`, without a display.
inline QProcessEnvironment umgebung(const QString& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZEV_APP_DIR", dir);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// A program listens for a second start in the runtime folder `laufzeit`.
inline bool lauscht(const QString& laufzeit)
{
    return !QDir(laufzeit).entryList({"zev8173-*"}, QDir::AllEntries | QDir::System).isEmpty();
}

// The child starts with the signal dispositions a program gets from a desktop: the defaults.
inline void alsProgramm()
{
    std::signal(SIGXFSZ, SIG_DFL);
    ::umask(022);
}

// Ends a running program as the desktop does (SIGTERM) and waits for its end; one that ended
// already gets nothing.
inline bool beenden(QProcess& p)
{
    signalisieren(p, SIGTERM);
    return p.state() == QProcess::NotRunning || p.waitForFinished(10000);
}

// Whether a started program ends by itself within 10 s; one that does not is killed.
inline bool endetVonSelbst(QProcess& p)
{
    if (p.waitForFinished(10000))
        return true;
    p.kill();
    p.waitForFinished(5000);
    return false;
}
