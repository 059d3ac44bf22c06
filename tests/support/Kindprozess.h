#pragma once

#include <QProcess>

#include <csignal>

#include <sys/types.h>

// Sends `signal` to a program a test started, while it runs. Once it has ended its process id
// reads 0, and kill(0, ...) would signal the whole process group: the test runner with it.
inline void signalisieren(QProcess& p, int signal)
{
    if (p.state() != QProcess::NotRunning && p.processId() > 0)
        ::kill(pid_t(p.processId()), signal);
}
