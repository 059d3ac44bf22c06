#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

class PseudoTerminal;

// The far end of a pseudo-terminal that writes a stream as fast as the terminal takes it, from a
// thread of its own, whatever the program does meanwhile: `muster` again and again, `gesamt` bytes
// in all. The pseudo-terminal holds the writer back while the program does not read.
class Flutschreiber {
public:
    Flutschreiber(PseudoTerminal& pty, QByteArray muster, qint64 gesamt);
    ~Flutschreiber(); // stops and waits for the thread
    Flutschreiber(const Flutschreiber&) = delete;
    Flutschreiber& operator=(const Flutschreiber&) = delete;

    qint64 geschrieben() const { return m_geschrieben; }
    bool fertig() const { return m_geschrieben >= m_gesamt; }
    // Writes nothing more.
    void anhalten();

private:
    void schreiben();

    PseudoTerminal& m_pty;
    const QByteArray m_muster;
    const qint64 m_gesamt;
    std::atomic<qint64> m_geschrieben{0};
    std::atomic<bool> m_halt{false};
    std::thread m_thread;
};
