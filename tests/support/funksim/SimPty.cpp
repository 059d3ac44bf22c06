/*
 * Connects the simulator to a pseudo-terminal. oeffnen creates the master and slave ends and puts
 * notifiers on the non-blocking master. Read notifications pass every available chunk to the
 * simulator. The simulator's zumPc output is queued and written as the terminal takes it, with the
 * write notifier on only while bytes wait. Nothing flows until oeffnen has succeeded.
 */
#include "support/funksim/SimPty.h"

#include "support/funksim/Funksimulator.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

SimPty::SimPty(Funksimulator& sim, QObject* parent) : QObject(parent), m_sim(sim) {}

SimPty::~SimPty()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

bool SimPty::oeffnen()
{
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal; grantpt and
    // unlockpt must succeed before the slave path can be opened.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        m_fehler = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const char* name = ::ptsname(m_master);
    if (!name) {
        m_fehler = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_pfad = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        m_fehler = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios t{};
    if (::tcgetattr(m_slave, &t) == 0) { // bytes pass unchanged, nothing is echoed
        ::cfmakeraw(&t);
        ::tcsetattr(m_slave, TCSANOW, &t);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    m_lesen = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_lesen, &QSocketNotifier::activated, this, [this] { lesen(); });
    m_schreiben = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // The master is writable nearly always, so this notifier runs only while weiterSchreiben has
    // left bytes behind.
    m_schreiben->setEnabled(false);
    connect(m_schreiben, &QSocketNotifier::activated, this, [this] { weiterSchreiben(); });
    connect(&m_sim, &Funksimulator::zumPc, this, [this](const QByteArray& b) { schreiben(b); });
    return true;
}

void SimPty::lesen()
{
    char puffer[512];
    for (;;) {
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        if (n > 0) {
            // Chunks go on as they are read, with no regard to frame boundaries.
            m_sim.vomPc(QByteArray(puffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return; // EAGAIN: all taken
    }
}

void SimPty::schreiben(const QByteArray& bytes)
{
    // Appending keeps the order while earlier bytes still wait.
    m_ausstehend += bytes;
    weiterSchreiben();
}

void SimPty::weiterSchreiben()
{
    while (!m_ausstehend.isEmpty()) {
        const ssize_t n = ::write(m_master, m_ausstehend.constData(), size_t(m_ausstehend.size()));
        if (n > 0) {
            m_ausstehend.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // the terminal's buffer is full: go on when it takes bytes again
    }
    m_schreiben->setEnabled(!m_ausstehend.isEmpty());
}
