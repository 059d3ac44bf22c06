#include "link/transfer/Einheitensuche.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/views/EinheitenauswahlView.h"
#include "link/views/EinheitenfensterView.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmensender.h"
#include "link/views/SchlosstabelleView.h"
#include "link/port/SerialLink.h"
#include "link/stations/Stationszustand.h"
#include "link/frames/Steuerbefehle.h"
#include "link/port/Funkbelegung.h"
#include "link/port/Portmeldung.h"
#include "link/transfer/Transferkontext.h"
#include "link/views/WarteBoxView.h"

namespace {

constexpr int KeineStation = 195;

} // namespace

Einheitensuche::Einheitensuche(Transferkontext& t, Rahmensender& sender, EinheitTabelle& tabelle, QObject* parent)
    : QObject(parent), m_t(t), m_sender(sender), m_tabelle(tabelle)
{
    m_frist.setSingleShot(true);
    connect(&m_frist, &QTimer::timeout, this, [this] {
        // Neither a keypad's answer nor the station's report on the broadcast: the station has
        // fallen silent, and the search ends here.
        if (m_t.a.Scan_Modus == Tastaturscan)
            scanBeenden(m_t.k.text(ZusatzTexte::StationSchweigt));
    });
}

void Einheitensuche::zeileFuellen(int k, const Puffer& antwort, quint8 typ, bool mitAdresse)
{
    auto& zeile = m_tabelle.Einheit_Tabelle[size_t(k)];
    for (int i = 0; i < 4; ++i)
        zeile[size_t(EinheitTabelle::Adresse + i)] = mitAdresse ? antwort[size_t(7 + i)] : 0;
    zeile[EinheitTabelle::Pegel] = antwort[4];
    zeile[EinheitTabelle::Byte6] = antwort[6];
    zeile[EinheitTabelle::Typ] = typ;
    zeile[EinheitTabelle::Byte3] = antwort[3];
    zeile[EinheitTabelle::Kanal] = quint8(k);
    zeile[EinheitTabelle::Zustand] = mitAdresse ? EinheitTabelle::MitAdresse : EinheitTabelle::OhneAdresse;
    ++m_tabelle.Einheiten_Gefunden;
}

void Einheitensuche::radioFrei()
{
    m_frist.stop();
    if (m_t.belegung)
        m_t.belegung->freigeben(Funkbelegung::Auftrag::Einheitensuche);
}

void Einheitensuche::nichtGesendet()
{
    // The port cannot be opened or written: the scan ends here, nothing is listed.
    scanBeenden(Port_Meldung(m_t.k, m_t.port));
}

void Einheitensuche::Adapter_Verloren()
{
    if (m_t.a.SN_Lese_Modus || m_t.a.Scan_Modus == Tastaturscan)
        scanBeenden(m_t.k.text(ZusatzTexte::AdapterGetrennt));
}

void Einheitensuche::scanBeenden(const QString& meldung)
{
    radioFrei();
    Funkauftrag& a = m_t.a;
    const bool lesen = a.SN_Lese_Modus != 0;
    a.SN_Lese_Modus = 0;
    a.Kanalwechsel_Modus = 0;
    a.Scan_Modus = 0;
    if (m_t.F18)
        m_t.F18->verbergen();
    if (F20)
        F20->scanFortschrittAus();
    m_t.k.dialogs.warning(Titel::Programm, meldung);
    if (lesen && F12)
        F12->ohneAuswahl();
}

// ---------------------------------------------------------------------------------------------
// Serial-number read

void Einheitensuche::Seriennummer_Lesen_Vorbereiten()
{
    Funkauftrag& a = m_t.a;
    const int kanal = m_t.k.einstellungen.funkkanalZahl();
    a.Kanal_Index = 0;
    a.SN_Lese_Modus = 1;
    a.Upload_Modus = 0;
    a.Kanalwechsel_Modus = 0;
    a.Sende_Kanal = quint8(kanal >= 1 && kanal <= Kanaele ? kanal : 1);
    m_t.z.Zieladresse = {};
}

bool Einheitensuche::Seriennummer_Lesen_Starten()
{
    if (m_t.belegung && !m_t.belegung->belegenOderMelden(Funkbelegung::Auftrag::Einheitensuche, m_t.k))
        return false; // the job that has the radio goes on as it was
    m_tabelle.UnitFlags_Reset();
    m_t.a.Kanal_Index = 0;
    m_t.z.Rahmen_Zaehler = 0;
    if (m_t.F18)
        m_t.F18->anzeigen(true);
    Scan_Naechster_Kanal();
    return m_t.a.SN_Lese_Modus != 0;
}

void Einheitensuche::Scan_Naechster_Kanal()
{
    Funkauftrag& a = m_t.a;
    if (a.Kanal_Index < Kanaele) {
        // Channel Kanal_Index + 1; the wait box names it (6 % per channel).
        a.Sende_Kanal = quint8(a.Kanal_Index + 1);
        if (m_t.F18)
            m_t.F18->Fortschritt_F18(qint16(a.Sende_Kanal * 6 + 100), 100, 200);
        if (m_t.steuer.Frame_Anmelden_Senden() != Rahmenergebnis::Gesendet)
            nichtGesendet();
        return;
    }
    seriennummerEnde();
}

void Einheitensuche::Seriennummer_Abbrechen()
{
    if (!m_t.a.SN_Lese_Modus)
        return;
    m_t.a.Kanal_Index = Kanaele;
    seriennummerEnde();
}

void Einheitensuche::seriennummerEnde()
{
    radioFrei();
    Funkauftrag& a = m_t.a;
    if (m_t.F18)
        m_t.F18->verbergen();
    a.Kanalwechsel_Modus = 0;
    a.SN_Lese_Modus = 0;
    if (F12)
        F12->verbergen();
    if (F19)
        F19->auswahlZeigen();
}

void Einheitensuche::Seriennummer_Antwort(const Puffer& antwort)
{
    Funkauftrag& a = m_t.a;
    const int k = a.Kanal_Index;
    if (k >= EinheitTabelle::Zeilen)
        return; // no row for it: the read has passed its last step
    // An answer too short to hold its result lists nothing; the read goes on.
    const quint8 ergebnis = Antwort_Reicht_Bis(antwort, 14) ? antwort[14] : 0;
    if (ergebnis == 4)
        zeileFuellen(k, antwort, antwort[5], true);
    else if (ergebnis >= 1 && ergebnis <= 3)
        zeileFuellen(k, antwort, antwort[5], false); // listed without its address
    a.Kanal_Index = quint8(k + 1);
    Scan_Naechster_Kanal();
}

// ---------------------------------------------------------------------------------------------
// Keypad search

bool Einheitensuche::Tastaturen_Suchen(quint8 progPort)
{
    if (!Stationszustand::istPort(progPort)) {
        m_t.k.dialogs.warning(Titel::Programm, m_t.k.text(KeineStation));
        return false;
    }
    if (m_t.belegung && !m_t.belegung->belegenOderMelden(Funkbelegung::Auftrag::Einheitensuche, m_t.k))
        return false;
    if (m_t.port.isOpen())
        m_t.port.close();
    m_t.port.setPortNumber(progPort);
    m_t.port.open(); // a port that stays closed is reported by the first frame

    Funkauftrag& a = m_t.a;
    a.AufrufFenster = "F20";
    m_t.z.Zieladresse = {};
    a.Scan_Modus = Tastaturscan;
    a.Kanal_Index = 0;
    m_tabelle.UnitFlags_Reset();
    if (F20)
        F20->scanFortschritt(1);
    Kanal_Scannen(1);
    return a.Scan_Modus == Tastaturscan;
}

void Einheitensuche::Kanal_Scannen(quint8 kanal)
{
    Funkauftrag& a = m_t.a;
    a.Sende_Kanal = kanal;
    if (m_t.steuer.Frame_Kanal_Waehlen() != Rahmenergebnis::Gesendet) {
        nichtGesendet();
        return;
    }
    Wait::ticks(100, 11); // one tick: the station settles on the channel
    if (a.Scan_Modus != Tastaturscan)
        return; // the search ended meanwhile
    if (Frame_Suche_Senden() != Rahmenergebnis::Gesendet) {
        nichtGesendet();
        return;
    }
    m_frist.start(Wait::ms(Funkauftrag::Antwortfrist_Ms));
}

Rahmenergebnis Einheitensuche::Frame_Suche_Senden()
{
    m_t.z.Adressmodus = 1;
    m_t.z.Zieladresse = {};
    m_sender.Frame_Leeren(13);
    m_sender.Frame_Kopf_Setzen(13, 75);
    m_kanalBeantwortet = false;
    return m_sender.Frame_Senden() ? Rahmenergebnis::Gesendet : Rahmenergebnis::PortFehlt;
}

void Einheitensuche::Tastaturen_Beenden()
{
    if (m_t.a.Scan_Modus != Tastaturscan)
        return;
    radioFrei();
    m_t.a.Scan_Modus = 0;
    if (F20)
        F20->scanFortschrittAus();
}

void Einheitensuche::Suchantwort(const Puffer& antwort)
{
    Funkauftrag& a = m_t.a;
    // Only the search broadcast asks for this answer, and a channel gives one row: a second
    // keypad answering on the same channel would otherwise be listed under the next channel.
    if (a.Scan_Modus != Tastaturscan || m_kanalBeantwortet)
        return;
    m_kanalBeantwortet = true;
    m_frist.stop();
    const int k = a.Kanal_Index;
    if (k >= Kanaele) {
        tastaturEnde();
        return;
    }
    // An answer too short to hold the keypad's address lists nothing: the channel counts as silent.
    if (Antwort_Reicht_Bis(antwort, 10))
        zeileFuellen(k, antwort, Tastaturtyp, true);
    a.Kanal_Index = quint8(k + 1);
    naechsterTastaturkanal();
}

void Einheitensuche::naechsterTastaturkanal()
{
    // The next step runs once this answer's event is over, after whatever had already arrived
    // with it (another keypad's answer to the same broadcast), and not nested inside it.
    QMetaObject::invokeMethod(this, &Einheitensuche::tastaturSchritt, Qt::QueuedConnection);
}

void Einheitensuche::tastaturSchritt()
{
    if (m_t.a.Scan_Modus != Tastaturscan)
        return; // the search ended meanwhile
    const int k = m_t.a.Kanal_Index;
    if (k >= Kanaele) {
        tastaturEnde();
        return;
    }
    if (F20)
        F20->scanFortschritt(k + 1);
    Kanal_Scannen(quint8(k + 1));
}

void Einheitensuche::tastaturEnde()
{
    // The search is over: a later status report or login answer belongs to another job.
    radioFrei();
    m_t.a.Scan_Modus = 0;
    if (F20)
        F20->scanFortschrittAus();
    if (F19)
        F19->auswahlZeigen();
}

// ---------------------------------------------------------------------------------------------
// Status reports: nothing answered on this channel

void Einheitensuche::Statusmeldung()
{
    Funkauftrag& a = m_t.a;
    if (a.Scan_Modus == Tastaturscan) {
        m_frist.stop();
        ++a.Kanal_Index;
        naechsterTastaturkanal();
        return;
    }
    if (a.SN_Lese_Modus) {
        ++a.Kanal_Index;
        Scan_Naechster_Kanal();
    }
}
