#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>
#include <optional>

// One running program per program folder. The first start holds a lock file and listens on a
// local socket, both keyed by the program folder's canonical path (links resolved, so the same
// folder reached through a link is the same program) and kept in the user's runtime folder:
// $XDG_RUNTIME_DIR, or, without one, a folder of this user alone below the temporary folder. A
// second start finds the lock held, asks the first one over the socket to raise its top window
// and ends. The second start touches no file of the program.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Ergebnis {
        Erhalten,    // this is the only running program of the folder, and holds the lock from now on
        LaeuftSchon, // another one runs; it has been told to come to the front
        Fehler,      // the lock could not be taken for another reason (fehler() says which)
    };

    explicit SingleInstance(const QString& appPfad, QObject* parent = nullptr);
    ~SingleInstance() override;

    Ergebnis acquire();
    // Why the lock could not be taken, with the path concerned.
    const QString& fehler() const { return m_fehler; }

    // The folder of the lock and the socket: $XDG_RUNTIME_DIR when it is a folder of this user
    // alone, else <temporary folder>/zev8173-<user id>, made for this user alone when missing.
    // Nothing when that folder is not a folder of this user alone (the reason in *fehler).
    static std::optional<QString> laufzeitOrdner(QString* fehler = nullptr);

signals:
    void raiseRequested();

private:
    QString m_key;
    QString m_fehler;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
