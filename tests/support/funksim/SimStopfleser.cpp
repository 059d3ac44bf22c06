/*
 * Undoes the PC's byte stuffing one byte at a time, keeping its state across calls. Stray bytes
 * before STX are counted. After position 1, every 0x02 must be followed by a 0x00, which is
 * dropped. The end rule is asked for the last position until it gives one or a fault; either ends
 * the frame, and the reader waits for STX again.
 */
#include "support/funksim/SimStopfleser.h"

QList<SimStopfleser::Rahmen> SimStopfleser::eingeben(const QByteArray& bytes)
{
    QList<Rahmen> fertig;
    auto beenden = [&](const QString& fehler) {
        fertig.append({m_rahmen, fehler});
        m_zustand = Zustand::WarteStx;
    };
    for (char c : bytes) {
        const auto b = quint8(c);
        if (m_zustand == Zustand::WarteStx) {
            if (b == 0x02) {
                m_rahmen = QByteArray(1, '\x02');
                m_nach02 = false;
                m_letzte = -1;
                m_zustand = Zustand::Position1;
            } else {
                ++m_fremd;
            }
            continue;
        }
        if (m_zustand == Zustand::Position1) {
            m_rahmen.append(char(b));
            m_zustand = Zustand::Daten;
        } else if (m_nach02) {
            m_nach02 = false;
            if (b != 0x00) {
                m_rahmen.append(char(b));
                beenden(QStringLiteral("0x02 at position %1 not followed by 0x00").arg(m_rahmen.size() - 2));
                continue;
            }
        } else {
            m_rahmen.append(char(b));
            // The end check waits for the stuffing zero, so a checksum of 0x02 completes the frame
            // only with it.
            if (b == 0x02) {
                m_nach02 = true;
                continue;
            }
        }
        if (m_letzte < 0) {
            const Ende e = m_regel(m_rahmen);
            if (!e.fehler.isEmpty()) {
                beenden(e.fehler);
                continue;
            }
            m_letzte = e.letzte;
        }
        if (m_letzte >= 0 && m_rahmen.size() == m_letzte + 1)
            beenden({});
    }
    return fertig;
}
