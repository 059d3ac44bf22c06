#include "common/AnfrageServer.h"

#include <QLocalSocket>

#include <unistd.h>

AnfrageServer::AnfrageServer(qint64 lesegrenze, QObject* parent) : QLocalServer(parent), m_lesegrenze(lesegrenze)
{
}

void AnfrageServer::incomingConnection(quintptr deskriptor)
{
    auto* verbindung = new QLocalSocket(this);
    // Before the socket has the descriptor: from then on it reads.
    verbindung->setReadBufferSize(m_lesegrenze);
    if (!verbindung->setSocketDescriptor(qintptr(deskriptor))) {
        // A socket that did not take the descriptor leaves it open.
        delete verbindung;
        ::close(int(deskriptor));
        return;
    }
    emit angenommen(verbindung);
}
