/*
 * Decides the start of a job from the admin-code window as a chain of checks over the shared
 * Programmierumgebung: the radio reservation first, then the batch way, then the station's port
 * and the gateway test, then the single-lock transfer or the serial-number read. Each path packs
 * the admin code through codeNehmen before anything is sent, and the returned Folge tells the
 * caller which window comes next. The batch is reached only through the StapelStart callback set
 * by setStapelStart; without it, a gateway station stops the start with texts 192 and 193.
 */
#include "programming/Jobstart.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Portwechsel.h"
#include "link/frames/Rahmenzustand.h"
#include "link/network/Netzwerkadapter.h"
#include "link/network/Netzwerkzustand.h"
#include "link/port/Funkbelegung.h"
#include "link/port/SerialLink.h"
#include "link/stations/Stationszustand.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/transfer/Einheitensuche.h"
#include "link/transfer/Tuertransfer.h"
#include "programming/Codeeingabe.h"
#include "programming/Programmierzustand.h"
#include "programming/Stationswahl.h"

Jobstart::Jobstart(Programmierumgebung& u, std::function<void()> f9Vorbereiten)
    : m_u(u), m_f9Vorbereiten(std::move(f9Vorbereiten))
{
}

// The radio key is copied into AktivKey only when the entry names a known station; the adapter
// check runs for the entry's serial either way.
bool Jobstart::stationWaehlen(const QString& eintrag, std::optional<int>& port)
{
    const QString serial = Stationswahl::serialAusEintrag(eintrag);
    if (const auto st = Stationswahl::stationAusEintrag(eintrag, m_u.stationen)) {
        port = st->port;
        std::copy(st->schluessel.begin(), st->schluessel.end(), m_u.stationen.AktivKey.begin());
    }
    quint8 art = 0;
    if (!NetzwAdapter_Pruefen(serial, art))
        return false;
    m_u.netz.Adapterart = art;
    return art == Netzwerkzustand::Gateway;
}

bool Jobstart::codeNehmen(Codeeingabe& code)
{
    // The entry is cleared on both outcomes, so the digits never stay in it.
    const auto bytes = code.packen();
    if (!bytes) {
        m_u.k.dialogs.info(Titel::Programm, m_u.k.text(61));
        code.leeren();
        return false;
    }
    m_u.daten.AdmCode_Bytes = *bytes;
    code.leeren();
    return true;
}

Jobstart::Folge Jobstart::starten(Codeeingabe& code, const Eingabe& e)
{
    Kontext& k = m_u.k;
    Funkauftrag& a = m_u.auftrag;
    Programmierzustand& p = m_u.zustand;
    // Nothing of the job's state is touched while another radio job holds the radio.
    if (!m_u.belegung.frei()) {
        m_u.belegung.verweigern(k);
        return Folge::Bleibt;
    }
    a.Einheiten_Modus = 0;
    a.FS_Status_Text.clear();
    a.Abbruch_Anforderung = 0;

    // The marked locks: the batch applies the data-start choice to each lock itself, and each
    // row uses its own station.
    if (p.Weg == Programmierzustand::Startweg::Stapel) {
        if (!codeNehmen(code))
            return Folge::Bleibt;
        return m_stapelStart && m_stapelStart(e.datenNeu, QString()) ? Folge::Stapel : Folge::Bleibt;
    }
    // Example: box not ticked but a lock with fingerprint users gives 0; only an unticked box
    // without fingerprint users gives 1.
    m_u.daten.Datenbeginn_Flag = e.datenNeu || p.Fingerabdruck ? 0 : 1;

    // The port of the lock's station: chosen in the list when several stations serve the locks.
    std::optional<int> stationsPort;
    // Without the automatic port, stationWaehlen does not run: no gateway, and stationsPort stays
    // empty for the port change.
    const bool gateway = k.einstellungen.automatischerPort() && stationWaehlen(e.station, stationsPort);
    Portwechsel::wechseln(m_u.port, m_u.rahmen, stationsPort); // a port that stays closed is reported by the login's sending
    const bool seriennummer = p.Weg == Programmierzustand::Startweg::Seriennummer;
    if (gateway && (seriennummer || !m_stapelStart)) {
        k.dialogs.info(Titel::Programm, k.text(192) + QStringLiteral("\n\r") + k.text(193));
        return Folge::Bleibt;
    }
    if (gateway) {
        // The lock behind the chosen gateway: a batch of one through it; a read job reads its
        // history only.
        if (!codeNehmen(code))
            return Folge::Bleibt;
        // A read job through a gateway reads the history only (Hist_Modus 128).
        if (a.Upload_Modus == 1)
            a.Hist_Modus = 128;
        return m_stapelStart(e.datenNeu, Stationswahl::serialAusEintrag(e.station)) ? Folge::Stapel : Folge::Bleibt;
    }

    a.Kanal_Index = 0;
    m_u.einheiten.UnitFlags_Reset();
    if (seriennummer)
        a.Sende_Kanal = 1;
    m_u.rahmen.Rahmen_Zaehler = 0;
    m_u.rahmen.Animation_Zaehler = 0;
    if (!codeNehmen(code))
        return Folge::Bleibt;

    // Zurueck when the read could not be started.
    if (seriennummer)
        return m_u.suche.Seriennummer_Lesen_Starten() ? Folge::Seriennummer : Folge::Zurueck;

    // Prepared before Transfer_Starten, so a transfer that ends at once still has its window
    // ready.
    if (m_f9Vorbereiten)
        m_f9Vorbereiten();
    if (m_u.transfer.Transfer_Starten() == Rahmenergebnis::FunkBelegt)
        return Folge::Bleibt;
    // The transfer runs but first searches the lock's channel: the wait box comes before the
    // transfer window.
    if (a.Transfer_Laeuft && a.Kanalwechsel_Modus)
        return Folge::Kanalsuche;
    return Folge::Uebertragung;
}
