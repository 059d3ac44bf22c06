#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal(int comNr) : m_comNr(comNr)
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slaveFd, name, nullptr, nullptr) != 0) {
        m_master = m_slaveFd = -1;
        return;
    }
    // The program opens the near end by its path. The test keeps its own descriptor of it only
    // so that, once the far end is closed, the pair's number is not given to another test's
    // pseudo-terminal (the path is gone either way).
    ::fcntl(m_master, F_SETFL, O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC); // a started program must not hold the far end too
    ::fcntl(m_slaveFd, F_SETFD, FD_CLOEXEC);
    m_slave = QString::fromLocal8Bit(name);
    qputenv(QStringLiteral("ZEV_COM%1").arg(m_comNr).toLatin1().constData(), name);
}

PseudoTerminal::~PseudoTerminal()
{
    schliessen();
    if (m_slaveFd >= 0)
        ::close(m_slaveFd);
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

qint64 PseudoTerminal::schreibenWasGeht(const char* daten, qint64 anzahl)
{
    if (m_master < 0 || anzahl <= 0)
        return 0;
    const ssize_t n = ::write(m_master, daten, size_t(anzahl));
    return n > 0 ? qint64(n) : 0;
}

void PseudoTerminal::schliessen()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}
