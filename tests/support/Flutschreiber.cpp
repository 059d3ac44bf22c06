#include "support/Flutschreiber.h"

#include "support/PseudoTerminal.h"

#include <chrono>

// An empty pattern forces m_gesamt to 0, so the loop never runs and the modulo by its size is
// never reached.
Flutschreiber::Flutschreiber(PseudoTerminal& pty, QByteArray muster, qint64 gesamt)
    : m_pty(pty), m_muster(std::move(muster)), m_gesamt(m_muster.isEmpty() ? 0 : gesamt)
{
    m_thread = std::thread([this] { schreiben(); });
}

Flutschreiber::~Flutschreiber()
{
    anhalten();
    m_thread.join();
}

void Flutschreiber::anhalten()
{
    m_halt = true;
}

void Flutschreiber::schreiben()
{
    qint64 geschrieben = 0;
    while (geschrieben < m_gesamt && !m_halt) {
        // stelle resumes inside the pattern after a partial write: with a 4-byte pattern and 6
        // bytes written, writing continues at byte 2.
        const qint64 stelle = geschrieben % m_muster.size();
        const qint64 stueck = qMin(m_muster.size() - stelle, m_gesamt - geschrieben);
        const qint64 n = m_pty.schreibenWasGeht(m_muster.constData() + stelle, stueck);
        geschrieben += n;
        m_geschrieben = geschrieben;
        // A write of 0 bytes means the terminal is full, so the thread sleeps briefly instead of
        // spinning.
        if (n == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}
