#include "link/frames/Rahmensender.h"

#include "link/frames/Pruefsumme.h"
#include "link/port/SerialLink.h"
#include "link/views/TransferView.h"

#include <QByteArray>

#include <algorithm>

#include <limits>

Rahmensender::Rahmensender(Rahmenzustand& zustand, SerialLink& port) : m_z(zustand), m_port(port) {}

void Rahmensender::Frame_Leeren(quint8 len)
{
    std::fill_n(m_z.TxBuf.begin(), len + 1, quint8(0));
}

void Rahmensender::Frame_Kopf_Setzen(quint8 len, quint8 befehl)
{
    m_z.TxBuf[0] = 0x02;
    m_z.TxBuf[1] = len;
    m_z.TxBuf[2] = befehl;
    m_z.TxBuf[11] = 1;
    m_z.TxBuf[12] = 0;
    m_z.TxBuf[13] = 0;
}

bool Rahmensender::Frame_Senden()
{
    if (!m_port.isOpen() && !m_port.open())
        return false;

    // Frame progress: back to 0 once it passes the bar's maximum less 5 (and before it leaves
    // 16 bits, when no transfer window is there to give a maximum).
    if (m_z.Rahmen_Zaehler == std::numeric_limits<qint16>::max())
        m_z.Rahmen_Zaehler = 0;
    else
        ++m_z.Rahmen_Zaehler;
    if (m_view) {
        if (m_z.Rahmen_Zaehler > m_view->fortschrittMaximum() - 5)
            m_z.Rahmen_Zaehler = 0;
        m_view->setFortschritt(m_z.Rahmen_Zaehler);
    }
    Animation_Weiter();

    auto& tx = m_z.TxBuf;
    tx[3] = m_z.Zieladresse[0];
    tx[4] = m_z.Zieladresse[1];
    tx[5] = m_z.Zieladresse[2];
    tx[6] = m_z.Zieladresse[3];
    tx[7] = m_z.Kopf_Kennung;
    tx[8] = m_z.Adressmodus <= 2 ? m_z.Adressmodus : 0;
    tx[9] = 0x33;
    tx[10] = 0x88;
    return schreiben(m_z.Zieladresse);
}

bool Rahmensender::Frame_Senden_Direkt()
{
    if (!m_port.isOpen() && !m_port.open())
        return false;
    return schreiben({}); // the station's own frames: no lock or unit answers them
}

void Rahmensender::Animation_Weiter()
{
    m_z.Animation_Zaehler += 4;
    if (m_z.Animation_Zaehler > 27)
        m_z.Animation_Zaehler = 0;
    if (m_view)
        m_view->setAnimation(m_z.Animation_Zaehler);
}

int Rahmensender::Stopfen(const quint8* frame, int len, char* out)
{
    int n = 0;
    out[n++] = char(frame[0]);
    for (int i = 1; i <= len + 1; ++i) {
        out[n++] = char(frame[i]);
        if (i >= 2 && frame[i] == 0x02)
            out[n++] = 0x00;
    }
    return n;
}

bool Rahmensender::schreiben(const Geraeteadresse& antwortVon)
{
    const int len = m_z.TxBuf[1];
    const quint8 befehl = m_z.TxBuf[2];
    m_z.TxBuf[len + 1] = Pruefsumme_Tx(m_z);
    // From here on the job waits for the answer to this command from the device it addresses,
    // and for no earlier one.
    m_z.Antwort_Erwartet = Antwort_Auf(befehl);
    m_z.Antwort_Von = antwortVon;
    // A login asks afresh; after its end command the device is logged out.
    if (befehl == 4 || befehl == 254 || befehl == 5 || befehl == 3)
        m_z.Ziel_Angemeldet = false;
    const int n = Stopfen(m_z.TxBuf.data(), len, m_draht.data());
    return m_port.write(QByteArray::fromRawData(m_draht.data(), n));
}
