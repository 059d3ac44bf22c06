#pragma once

#include <QString>

#include <sys/types.h>

struct stat;

// Who holds the lock on a file (flock), and whether a start of this user can reach it in its own
// runtime folder. All of it is read from /proc: the lock's holder from /proc/locks, its user from
// its /proc entry and its environment from /proc/<pid>/environ.
namespace Sperrinhaber {

// The process that holds a flock on the file `datei` (as fstat gave it); 0 when none is found or
// the holder cannot be seen from here (another pid namespace).
pid_t pid(const struct stat& datei);

enum class Sitzung {
    Dieselbe,   // a program of this user whose runtime folder is `eigenerOrdner`
    Andere,     // another user's program, or one with another runtime folder: it cannot be reached
    OhneOrdner, // a program of this user without a runtime folder of its own: it cannot listen
    Unbekannt,  // no holder found, or its environment cannot be read
};

struct Befund {
    Sitzung sitzung = Sitzung::Unbekannt;
    pid_t pid = 0;
    QString text; // what was found, for the operator (empty when Unbekannt)
};

// The session of the program that holds the flock on `datei`, judged against the runtime folder
// of this start, `eigenerOrdner`.
Befund sitzung(const struct stat& datei, const QString& eigenerOrdner);

} // namespace Sperrinhaber
