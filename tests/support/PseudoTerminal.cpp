#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal(int comNr) : m_comNr(comNr)
{
    int slave = -1;
    char name[256] = {};
    if (::openpty(&m_master, &slave, name, nullptr, nullptr) != 0) {
        m_master = -1;
        return;
    }
    ::close(slave); // the program opens it by its path
    ::fcntl(m_master, F_SETFL, O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC); // a started program must not hold the far end too
    m_slave = QString::fromLocal8Bit(name);
    qputenv(QStringLiteral("ZEV_COM%1").arg(m_comNr).toLatin1().constData(), name);
}

PseudoTerminal::~PseudoTerminal()
{
    schliessen();
    qunsetenv(QStringLiteral("ZEV_COM%1").arg(m_comNr).toLatin1().constData());
}

QByteArray PseudoTerminal::lesen()
{
    if (m_master < 0)
        return {};
    char buf[512];
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    return n > 0 ? QByteArray(buf, qsizetype(n)) : QByteArray();
}

bool PseudoTerminal::schreiben(const QByteArray& b)
{
    return m_master >= 0 && ::write(m_master, b.constData(), size_t(b.size())) == b.size();
}

void PseudoTerminal::schliessen()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}
