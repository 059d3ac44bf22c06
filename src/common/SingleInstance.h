#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

// One running program per program folder. The first start holds a lock file in the system's
// temporary folder (keyed by the program folder) and listens on a local socket; a second start
// finds the lock held, asks the first one over the socket to raise its top window and ends.
// The second start touches no file of the program.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& appPfad, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only running program of the folder (and from now on holds the lock).
    // False when another one runs; it has then been told to come to the front.
    bool acquire();

signals:
    void raiseRequested();

private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
