#pragma once

#include "common/AnfrageServer.h"
#include "common/AppPaths.h"

#include <QList>
#include <QObject>

#include <optional>

#include <sys/types.h>

class QLocalSocket;
struct stat;

// One running program per program folder, whatever the environment it was started in. The folder
// itself decides: the first start holds an advisory lock (flock) on the lock file in DAT, which
// is taken after DAT exists, so that every path to the folder (through links, with or without a
// trailing "/") meets the same lock; the kernel lets it go when the program ends, however it ends.
// The lock file is created for its owner alone, stays empty and is left in place when the program
// ends. Only a start that made it and does not go ahead takes it away, while it holds the lock; a
// start that opened it meanwhile finds, once it has the lock, that the file is gone, and takes the
// lock on the new one (a lock on a removed file would let two programs run). A lock file that is a
// link, another user's file or no file at all is not taken: it is refused, and why is told.
//
// A folder on a read-only medium cannot be written by this program or any other, so it needs no
// guard: a lock file found there is taken all the same (flock needs no write access); without one,
// or with one that could not be taken, the program runs without the lock. A second start there
// still raises the first one when it reaches it.
//
// A second start tells the first one to bring its window in front forward, over a local socket in
// the user's runtime folder (see Laufzeitordner) named after the folder's canonical path: it sends
// one request, and the first one answers it on its own event loop once it has raised its window. A
// second start waits for that answer, and for a first one that holds the lock but does not listen
// (it is starting, or it is ending: it stops listening when it begins to end), as long as that one
// is of this user and session; it runs itself when the first one lets the lock go meanwhile. All
// of it within one wait of 10 s at most; a first one that has not answered by then (a frozen
// program) is said to be out of reach, and one that is ending still (a slow save at its end) is
// said to be ending: when it stops listening it leaves a mark with its process id beside its
// socket, which a second start checks against the lock's holder. One whose end waits for the
// operator's answer to a message (its settings could not be saved) listens again meanwhile: it
// brings that message forward for a second start and answers that it is ending, and the second
// start says so without a window of its own, which would cover the message. A second start from
// another environment (another runtime folder) or of another user cannot reach it: it still does
// not run, and says so; so does a start that finds another user's lock file held by a program. A
// second start touches no file of the program.
//
// The first one takes every connection the moment it comes and reads its request as it arrives,
// no more than the request from any; it holds a few connections at a time that have not sent their
// request. One that has not sent the whole request when a second start's wait is over is ended, and
// when a new one comes while every place is taken, the one that has been silent longest makes room:
// a second start sends its request the moment it connects, so it is answered at once, however many
// connections that send nothing come, and these use up neither the first one's file handles nor
// its listening.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Ergebnis {
        Erhalten,     // this is the only running program of the folder, and holds the lock from now on
        LaeuftSchon,  // another one runs; it has been told to come to the front
        AndereSitzung, // another one runs in another session or for another user: it cannot be told
        NichtErreicht, // another one runs, but did not answer (fehler() says why)
        Endet,        // another one is ending, and still held the lock when the wait was over
        EndetMitMeldung, // another one is ending and waits for the operator's answer to a message,
                         // which it has brought to the front
        Fehler,       // the lock could not be taken for another reason (fehler() says which)
    };

    // Why the lock file could not be taken (Fehler).
    enum class Sperrgrund {
        Keiner,
        Verweis,      // it is a link (not followed)
        FremdeDatei,  // it belongs to another user
        KeineDatei,   // a folder or another kind of entry stands in its place
        Sonstiges,    // it cannot be created or opened (no right to write in DAT, a failing medium)
    };

    // The lock file's name in DAT (hidden: it is no data file).
    static inline const QString Sperrdatei = QStringLiteral(".zev8173.lock");

    // DAT must exist when acquire() is called.
    explicit SingleInstance(const AppPaths& paths, QObject* parent = nullptr);
    ~SingleInstance() override;

    Ergebnis acquire();
    // A start that holds the lock and does not go ahead after all: it stops listening and lets the
    // lock go, taking away the lock file when it made it.
    void aufgeben();
    // The program ends: it stops listening, and a request not answered yet is left unanswered. A
    // second start from now on waits for the lock to be let go.
    void endet();
    // The ending program's message waits for the operator: it listens again until endet(), and
    // answers a second start that it is ending once it has brought its window in front forward.
    void endeWartet();
    // Fehler: why the lock could not be taken, with the path concerned. AndereSitzung: the running
    // program found (with the lock file, when it is another user's). NichtErreicht: why the running
    // program could not be told. Erhalten: empty, or why a second start will not be able to raise
    // this one's window (the program is guarded all the same).
    const QString& fehler() const { return m_fehler; }
    // NichtErreicht, Endet, EndetMitMeldung: the process that holds the lock, 0 when it is not known.
    pid_t inhaber() const { return m_inhaber; }
    Sperrgrund sperrgrund() const { return m_grund; }
    // Erhalten on a read-only medium without a lock that could be taken: the program is not guarded
    // (nothing there can be written by anyone).
    bool ohneSperre() const { return m_ohneSperre; }
    // The socket a second start reaches this one by; empty while it does not listen.
    QString socketName() const { return m_server.isListening() ? m_server.fullServerName() : QString(); }

signals:
    void raiseRequested();

private:
    enum class Versuch {
        Genommen, // the lock is this start's
        Belegt,   // another program holds it
        Ersetzt,  // the file was taken away or replaced while this start took its lock
        Ende,     // the start ends with the result given
    };
    // One try at the lock file; with Belegt its identity in *datei.
    Versuch sperreVersuchen(Ergebnis* ende, struct stat* datei);
    // Another program holds the lock: it is told to raise its window, or, when it does not listen
    // yet and is of this session, waited for a little; `gewartet` counts the milliseconds waited.
    // Nothing when it is to be tried again.
    std::optional<Ergebnis> belegt(const struct stat& datei, int* gewartet);
    // The socket's name: the runtime folder and the canonical path's hash.
    std::optional<QString> socketPfad();
    enum class Antwort {
        Beantwortet,  // the running program raised its window and said so
        Endend,       // the running program, which is ending, raised its window and said so
        Unverbunden,  // no connection: no program listens under the name, or it cannot be reached
        Unbeantwortet, // the connection ended without the answer (the program is ending)
        Ausgeblieben, // no answer within the wait, or another one than the running program's
    };
    // Asks a running program to raise its window and waits for its answer while *gewartet (the
    // milliseconds waited so far) stays below the wait's end; the reason when not Beantwortet in
    // *grund.
    static Antwort anfragen(const QString& name, int* gewartet, QString* grund);
    // The first start's side: a connection just accepted, its request read as it arrives.
    void annehmen(QLocalSocket* verbindung);
    void anfrageLesen(QLocalSocket* verbindung);
    // Ends a connection that has not sent its request, now.
    void beenden(QLocalSocket* verbindung);
    // The running program of this session whose socket is `socket` is ending: it left its mark
    // with the process id `pid`.
    static bool endetGerade(const QString& socket, pid_t pid);
    void lauschen();
    Ergebnis verweigert(Sperrgrund grund, const QString& text);
    // The reason named after the lock file's entry. Another user's file whose lock a program holds
    // is not refused: that program runs (AndereSitzung).
    Ergebnis verweigert(Sperrgrund grund, const QString& sperre, const struct stat& st);
    Ergebnis ohneSperreLaufen();

    AppPaths m_paths;
    QString m_fehler;
    Sperrgrund m_grund = Sperrgrund::Keiner;
    bool m_ohneSperre = false;
    int m_fd = -1;
    bool m_sperreAngelegt = false; // this start made the lock file
    pid_t m_inhaber = 0;
    QString m_endeMarke; // made by endet()
    QString m_name;            // the socket it listened by
    bool m_endeWartet = false; // listening again while the end waits for the operator
    QList<QLocalSocket*> m_wartend; // connections that have not sent their request, oldest first
    AnfrageServer m_server;
};
