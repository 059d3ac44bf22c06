/*
 * Runs the writing of one guest card as a small step machine. schreiben moves from Frei to Suche,
 * running the station scan when no port is known, then takes the radio, switches the port and
 * sends part 1 in step Gesendet. Stationsantwort answers status 1 or 2 with the next part and
 * passes any other status to endstatus. Every way out goes through beenden, which stops the
 * single-shot answer timer, resets step and part, gives back the radio and clears the window's
 * writing indicator. The timer is restarted with each part sent.
 */
#include "guest/Kartenschreiber.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "guest/Kartenansicht.h"
#include "guest/Kartenrahmen.h"
#include "link/frames/Funklog.h"
#include "link/frames/Portwechsel.h"
#include "link/frames/Rahmensender.h"
#include "link/port/Funkbelegung.h"
#include "link/port/Portmeldung.h"
#include "link/port/SerialLink.h"
#include "link/stations/Stationszustand.h"

namespace {

constexpr quint8 Befehl_Karte_Status = 114;
constexpr quint8 Status_Weiter_Teil2 = 1;
constexpr quint8 Status_Weiter_Teil3 = 2;
constexpr quint8 Status_Benutzerfenster = 220; // not a card status: the user window's
constexpr quint8 Status_Geschrieben = 209;
// A text number for warnen, shown when the scan leaves no station port.
constexpr int KeineStation = 195;

} // namespace

Kartenschreiber::Kartenschreiber(Kontext& k, Stationszustand& stationen, Rahmenzustand& rahmen, Rahmensender& sender,
                                 SerialLink& port, QObject* parent)
    : QObject(parent), m_k(k), m_s(stationen), m_r(rahmen), m_sender(sender), m_port(port)
{
    m_warten.setSingleShot(true);
    connect(&m_warten, &QTimer::timeout, this, [this] {
        // Only a wait for an answer ends here; a tick in any other step changes nothing.
        if (m_schritt != Schritt::Gesendet)
            return;
        beenden();
        if (m_ansicht)
            m_ansicht->zeigen();
        warnen(ZusatzTexte::KartenstationSchweigt);
    });
}

void Kartenschreiber::setAnsicht(Kartenansicht* ansicht)
{
    m_ansicht = ansicht;
    // Closing the window while a card is written gives it up with no message.
    if (!ansicht && schreibt())
        beenden();
}

bool Kartenschreiber::schreiben(const Gastkarte& karte)
{
    using A = Funkbelegung::Auftrag;
    if (schreibt())
        return false;
    // The radio is checked before the scan, so a busy radio stops the card before anything is
    // sent.
    if (m_belegung && !m_belegung->frei()) {
        m_belegung->verweigern(m_k);
        return false;
    }
    // Set before the scan: a window closed during the scan calls beenden, which sets Frei, and the
    // check below sees that.
    m_schritt = Schritt::Suche;
    if (m_ansicht)
        m_ansicht->schreibtKarte(true);
    if (m_s.AktivPort == Stationszustand::KeinPort && m_stationenSuchen)
        m_stationenSuchen(); // a job of its own, which takes and gives back the radio
    if (m_schritt != Schritt::Suche)
        return false; // given up during the scan (the window was left)
    if (!Stationszustand::istPort(m_s.AktivPort)) {
        beenden();
        warnen(KeineStation);
        return false;
    }
    // The radio is taken only once a station port is known. Every failure after this calls
    // beenden, which gives it back.
    if (m_belegung && !m_belegung->belegen(A::Gastkarte)) {
        beenden();
        m_belegung->verweigern(m_k);
        return false;
    }
    if (!Portwechsel::wechseln(m_port, m_r, m_s.AktivPort)) {
        beenden();
        m_k.dialogs.warning(Titel::Programm, Port_Meldung(m_k, m_port));
        return false;
    }
    // The card is copied only after every check has passed; parts 2 and 3 are built from this
    // copy.
    m_karte = karte;
    m_schritt = Schritt::Gesendet;
    return teilSenden(1);
}

bool Kartenschreiber::teilSenden(int teil)
{
    const quint8 len = Kartenrahmen::laenge(m_karte, teil);
    m_sender.Frame_Leeren(len);
    m_sender.Frame_Kopf_Setzen(len, Kartenrahmen::Befehl_Gastkarte);
    Kartenrahmen::fuellen(m_karte, teil, m_r.TxBuf);
    if (!m_sender.Frame_Senden()) {
        beenden();
        if (m_ansicht)
            m_ansicht->zeigen();
        m_k.dialogs.warning(Titel::Programm, Port_Meldung(m_k, m_port));
        return false;
    }
    // m_teil and the timer change only after a successful send. Stationsantwort uses m_teil to
    // tell the next part from a repeated answer.
    m_teil = teil;
    m_warten.start(Wait::ms(AntwortWartezeitMs));
    return true;
}

void Kartenschreiber::Stationsantwort(const Puffer& rx)
{
    // An answer too short to hold its status (and a card status its four bytes) says nothing.
    if (rx[2] == Befehl_Karte_Status) {
        // Bytes 4 to 7 of answer 114 are kept; a shorter answer leaves the last status in place.
        if (Antwort_Reicht_Bis(rx, 7))
            std::copy(rx.begin() + 4, rx.begin() + 8, m_kartenstatus.begin());
        return;
    }
    if (rx[2] != Kartenrahmen::Befehl_Gastkarte || !Antwort_Reicht_Bis(rx, 3) || rx[3] == Status_Benutzerfenster
        || m_schritt != Schritt::Gesendet)
        return;
    const quint8 status = rx[3];
    // Status 1 and 2 ask for the part after part 1 and part 2: only the answer to that part asks
    // for it; another one (a second copy, an answer to a part already answered) is none.
    const int verlangt = status == Status_Weiter_Teil2 ? 2 : status == Status_Weiter_Teil3 ? 3 : 0;
    if (verlangt != 0 && verlangt <= m_karte.teile() && verlangt != m_teil + 1) {
        qCInfo(zevFunk, "card station answer %d not taken after part %d", int(status), m_teil);
        return;
    }
    if (verlangt != 0 && verlangt <= m_karte.teile())
        teilSenden(verlangt);
    else
        endstatus(status);
}

void Kartenschreiber::endstatus(quint8 status)
{
    // The writing ends before the message, so the radio is free and the indicator hidden when it
    // appears.
    beenden();
    if (m_ansicht) {
        if (status == Status_Geschrieben)
            m_ansicht->xMarkenLeeren();
        m_ansicht->zeigen();
    }
    QString text;
    switch (status) {
    case Status_Geschrieben: text = m_k.text(220); break;
    case 210: text = m_k.text(221); break;
    case 211: text = m_k.text(222); break;
    case 212: text = m_k.text(227); break;
    default:
        // For status 5 this gives " 5      " followed by the error text.
        text = QLatin1Char(' ') + QString::number(status) + QStringLiteral("      ") +
               m_k.text(ZusatzTexte::KartenstatusFehler);
        break;
    }
    // A card given back unwritten: what the operator does to have it written.
    if (status != Status_Geschrieben)
        text += QStringLiteral("\r\n") + m_k.text(ZusatzTexte::KarteNichtBeschrieben);
    m_k.dialogs.info(Titel::Programm, text);
}

void Kartenschreiber::Adapter_Verloren()
{
    // Unplugging when no card is being written says nothing.
    if (!schreibt())
        return;
    beenden();
    warnen(ZusatzTexte::AdapterGetrennt);
}

void Kartenschreiber::beenden()
{
    m_warten.stop();
    m_schritt = Schritt::Frei;
    m_teil = 0;
    if (m_belegung)
        m_belegung->freigeben(Funkbelegung::Auftrag::Gastkarte);
    if (m_ansicht)
        m_ansicht->schreibtKarte(false);
}

void Kartenschreiber::warnen(int text)
{
    m_k.dialogs.warning(Titel::Programm, m_k.text(text));
}
