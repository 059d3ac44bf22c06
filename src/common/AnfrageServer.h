#pragma once

#include <QLocalServer>

class QLocalSocket;

// A local server that keeps no connection in a queue of its own. Qt's server makes a socket for
// each connection it accepts and keeps it until nextPendingConnection() takes it; that socket reads
// from the moment it is made, so what comes meanwhile is read without a bound, and its readyRead
// has gone out before anyone listens for it. This one hands each connection over the moment it is
// accepted, through angenommen(), with a socket that reads no more than `lesegrenze` bytes ahead of
// its reader. The socket reads on the event loop, after the slot has returned, so a slot that
// connects to its readyRead misses nothing.
class AnfrageServer : public QLocalServer {
    Q_OBJECT
public:
    explicit AnfrageServer(qint64 lesegrenze, QObject* parent = nullptr);

signals:
    // A connection just accepted, a child of the server: the receiver ends it, or lets it end, when
    // it is done with it (deleteLater).
    void angenommen(QLocalSocket* verbindung);

protected:
    void incomingConnection(quintptr deskriptor) override;

private:
    qint64 m_lesegrenze;
};
