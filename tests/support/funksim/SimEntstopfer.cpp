#include "support/funksim/SimEntstopfer.h"

QList<SimRahmen> SimEntstopfer::eingeben(const QByteArray& bytes)
{
    QList<SimRahmen> fertig;
    for (char c : bytes) {
        const auto b = quint8(c);
        switch (m_zustand) {
        case Zustand::WarteStx:
            if (b == 0x02) {
                m_rahmen = QByteArray(1, '\x02');
                m_nach02 = false;
                m_zustand = Zustand::Laenge;
            } else {
                ++m_fremd;
            }
            break;
        case Zustand::Laenge: // never stuffed
            m_rahmen.append(char(b));
            if (b < 2) {
                fertig.append(SimRahmen::kaputt(m_rahmen, QStringLiteral("LEN %1").arg(b)));
                m_zustand = Zustand::WarteStx;
            } else {
                m_zustand = Zustand::Daten;
            }
            break;
        case Zustand::Daten:
            if (m_nach02) {
                m_nach02 = false;
                if (b != 0x00) {
                    m_rahmen.append(char(b));
                    fertig.append(SimRahmen::kaputt(m_rahmen, QStringLiteral("0x02 at position %1 not followed by 0x00")
                                                                  .arg(m_rahmen.size() - 2)));
                    m_zustand = Zustand::WarteStx;
                    break;
                }
            } else {
                m_rahmen.append(char(b));
                if (b == 0x02) {
                    m_nach02 = true;
                    break;
                }
            }
            if (m_rahmen.size() == quint8(m_rahmen[1]) + 2)
                abschliessen(fertig);
            break;
        }
    }
    return fertig;
}

void SimEntstopfer::abschliessen(QList<SimRahmen>& fertig)
{
    fertig.append(SimRahmen::ausRoh(m_rahmen));
    m_zustand = Zustand::WarteStx;
}
