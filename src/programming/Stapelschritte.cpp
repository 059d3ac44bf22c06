// The batch's step machine: the check pass, the next ready row with its data set and station, and
// the start of its lock's job, directly or through a gateway.
#include "programming/Stapellauf.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Portwechsel.h"
#include "link/frames/Rahmenzustand.h"
#include "link/frames/Schlossbereiche.h"
#include "link/network/Netzwerkadapter.h"
#include "link/network/Netzwerktransfer.h"
#include "link/network/Netzwerkzustand.h"
#include "link/port/SerialLink.h"
#include "link/stations/Stationszustand.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/transfer/Historienzustand.h"
#include "link/transfer/Tuertransfer.h"
#include "programming/Datensatzaufbau.h"
#include "programming/Kanaldaten.h"
#include "programming/Programmierzustand.h"
#include "programming/Schlossadresse.h"
#include "programming/Stationswahl.h"

using namespace StapelGitter;

namespace {

constexpr int Fehlgeschlagen = 66;
constexpr int BitteWarten = 81;
constexpr int Bereit = 259;
constexpr int Pruefen = 260;
constexpr int Uebergangen = 261;
constexpr int KeineStation = 262;
constexpr int FehlerZeileMs = 1000;
constexpr int NetzwerkMs = 2000;

// The reason a data set was refused, as the row's text.
int grundText(quint8 ergebnis)
{
    switch (ergebnis) {
    case Datensatz::Stapel_ZuVieleBenutzer: return 254;
    case Datensatz::Stapel_ZuVieleCodes: return 255;
    case Datensatz::Stapel_ZuVielePremium: return 256;
    case Datensatz::Stapel_TemplateFehlt: return 257;
    case Datensatz::Datei_Unlesbar: return ZusatzTexte::StapelDateiUnlesbar;
    case Datensatz::Wert_Ungueltig: return ZusatzTexte::StapelWertUngueltig;
    case Datensatz::Tag_Unbekannt: return ZusatzTexte::StapelTagUnbekannt;
    default: return ZusatzTexte::StapelAdresseUngueltig;
    }
}

bool historienModus(quint8 m)
{
    return m == 255 || m == 128;
}

} // namespace

void Stapellauf::Timer1_Timer()
{
    Timer1.stop();
    Funkauftrag& a = m_u.auftrag;
    a.FS_Status_Text.clear();
    if (m_zustand != Zustand::Laeuft)
        return;
    const QByteArray schritt = a.Prg_Schritt;
    if (schritt == "PrgStart") {
        Datensaetze_Pruefen();
        a.Prg_Zeile = 1;
    }
    if (schritt == "PrgStart" || schritt == "PrgNextDataset" || schritt == "PrgFehler")
        zeileStarten(a.Prg_Zeile, historienModus(a.Hist_Modus));
    else if (schritt == "TxDNetzwDaten")
        netzwerkSenden(false);
    else if (schritt == "RxDNetHistory")
        netzwerkSenden(true);
    else if (schritt == "NexHstRead" && historienModus(a.Hist_Modus))
        zeileStarten(a.Prg_Zeile, true);
}

void Stapellauf::Timer2_Timer()
{
    // The phase line blinks until the radio link stops it.
    m_anzeige.phaseDunkel = !m_anzeige.phaseDunkel;
    emit anzeigeGeaendert();
    Timer2.start();
}

void Stapellauf::Timer3_Timer()
{
    Timer3.stop();
    if (m_zustand != Zustand::Countdown)
        return;
    if (!m_chk) {
        Datensaetze_Pruefen();
        m_chk = true;
    }
    const QDateTime jetzt = m_u.k.clock.now();
    if (m_spaetstart.restMinuten(jetzt) <= 0) {
        m_anzeige.countdownSichtbar = false;
        m_zustand = Zustand::Laeuft;
        emit anzeigeGeaendert();
        schrittIn("PrgStart", 1000);
        return;
    }
    m_anzeige.countdown = m_spaetstart.zeilen(jetzt, m_u.k.texte);
    m_anzeige.countdownSichtbar = true;
    emit anzeigeGeaendert();
    Timer3.start();
}

// ---------------------------------------------------------------------------------------------
// Data sets

Datensatz Stapellauf::datensatz(const Stapelzeile& z) const
{
    Schlosszeile s;
    s.Nr = quint16(z.nummer());
    s.Name = z.spalte[Name];
    s.Adresse = z.spalte[Adresse];
    for (int i = 0; i < Schlosszeile::Optionen; ++i)
        s.Option_Text[size_t(i)] = z.spalte[size_t(Opt1 + i)];
    return PrgDaten_laden(s, Datensatz::Form::Stapel, m_u.k.paths, m_u.k.clock, m_u.k.texte);
}

void Stapellauf::Datensaetze_Pruefen()
{
    // Every row's data set once. No box may stop an unattended batch: the row's status tells why a
    // lock is refused, followed by what the assembly had to say (the user whose fingerprint
    // template is missing, the file that cannot be read, the notice of a lock that takes timers A
    // and B only).
    phase(text(Pruefen), Phasenfarbe::Rot, true);
    for (int i = 1; i <= zeilen(); ++i) {
        const Datensatz ds = datensatz(m_zeilen[i - 1]);
        m_zeilen[i - 1].meldungen.clear();
        meldungenBehalten(i, ds);
        if (ds.bereit())
            markieren(i, QStringLiteral("*"), text(Bereit));
        else
            markieren(i, QStringLiteral("-"), text(grundText(ds.Ergebnis)));
    }
    phase(QString(), Phasenfarbe::Blau, true);
}

void Stapellauf::meldungenBehalten(int zeile, const Datensatz& ds)
{
    for (const Meldung& m : ds.Meldungen)
        m_zeilen[zeile - 1].melden(m.text);
}

// ---------------------------------------------------------------------------------------------
// The next row

int Stapellauf::naechsteBereite(int ab, bool historie)
{
    // Ready for programming: "*", or "<<" once its history was read; for a history reading "*".
    for (int zeile = qMax(ab, 1); zeile <= zeilen(); ++zeile) {
        const QString m = m_zeilen[zeile - 1].marke();
        if (m == QStringLiteral("*") || (!historie && m == QStringLiteral("<<")))
            return zeile;
        // Passed over; a refused row keeps its reason.
        if (m != QStringLiteral("-"))
            markieren(zeile, QStringLiteral("-"), text(Uebergangen));
    }
    return 0;
}

void Stapellauf::zeileAufgeben(int zeile, const QString& marke, const QString& t)
{
    markieren(zeile, marke, t);
    Funkauftrag& a = m_u.auftrag;
    if (a.Prg_Zeile < a.Prg_Zeilen) {
        ++a.Prg_Zeile;
        schrittIn("PrgFehler", FehlerZeileMs);
        return;
    }
    ende(Ende::Fertig);
}

void Stapellauf::zeileStarten(int ab, bool historie)
{
    Funkauftrag& a = m_u.auftrag;
    const int zeile = naechsteBereite(ab, historie);
    if (zeile == 0) {
        ende(Ende::Fertig);
        return;
    }
    a.Prg_Zeile = quint16(zeile);
    ++m_lauf;
    m_weiter = false;
    const QString grund = schlossLaden(zeile, historie);
    if (!grund.isEmpty()) {
        // Refused now although the check found it ready (a file changed meanwhile): nothing of
        // it is sent.
        zeileAufgeben(zeile, QStringLiteral("#"), grund);
        return;
    }

    // The lock's station, by the row's station identity (with automatic detection and exactly one
    // station found, that station, as for a single lock's job): its port and radio key, and
    // whether it is a network gateway. An identity that names no gateway counts as a direct station.
    const auto einzige = m_u.k.einstellungen.automatischerPort() ? Stationswahl::einzigeStation(m_u.stationen, m_u.ports)
                                                                 : std::nullopt;
    const QString serial = einzige ? *einzige : m_zeilen[zeile - 1].spalte[StationSerial].trimmed();
    quint8 art = 0;
    std::array<quint8, 4> adresse{};
    m_u.netz.Adapterart = NetzwAdapter_Pruefen(serial, art, &adresse) ? art : Netzwerkzustand::Direktadapter;
    m_u.netz.Netzw_Gatewayadresse = m_u.netz.Adapterart == Netzwerkzustand::Gateway ? adresse : std::array<quint8, 4>{};
    // One port chosen by hand, and no station scanned for the lock: that port, as a single lock's
    // job takes it.
    const bool vonHand = serial.isEmpty() && !m_u.k.einstellungen.automatischerPort() &&
                         Stationswahl::portGueltig(m_u.port.portNumber());
    std::optional<int> stationsPort;
    if (!vonHand) {
        const auto station = Stationswahl::stationMitSerial(serial, m_u.stationen);
        if (!station || !station->port) {
            Portwechsel::verlassen(m_u.port, m_u.rahmen);
            zeileAufgeben(zeile, QStringLiteral("-"), text(KeineStation));
            return;
        }
        stationsPort = station->port;
        std::copy(station->schluessel.begin(), station->schluessel.end(), m_u.stationen.AktivKey.begin());
    }
    Portwechsel::wechseln(m_u.port, m_u.rahmen, stationsPort); // a port that stays closed is reported by the first frame

    if (m_u.netz.Adapterart == Netzwerkzustand::Gateway) {
        if (!historie && m_netzErgebnis != Datensatz::Bereit) {
            // A data set the lock's own radio could send, but not its gateway: nothing is sent.
            for (const Meldung& m : m_netzMeldungen)
                m_zeilen[zeile - 1].melden(m.text);
            zeileAufgeben(zeile, QStringLiteral("#"), text(grundText(m_netzErgebnis)));
            return;
        }
        if (historie) {
            m_u.historie.Hist_ErsterBlock = 1;
            m_u.historie.Hist_BlockNr = 1;
        }
        schrittIn(historie ? "RxDNetHistory" : "TxDNetzwDaten", NetzwerkMs);
        return;
    }
    direktStarten(historie);
}

QString Stapellauf::schlossLaden(int zeile, bool historie)
{
    const Stapelzeile& z = m_zeilen[zeile - 1];
    Funkauftrag& a = m_u.auftrag;
    Programmierdaten& d = m_u.daten;
    a.Schlossname = z.spalte[Name];
    const Datensatz ds = datensatz(z);
    m_netzErgebnis = ds.Netz_Ergebnis;
    m_netzMeldungen = ds.Netz_Meldungen;
    if (!ds.bereit()) {
        meldungenBehalten(zeile, ds);
        return text(grundText(ds.Ergebnis));
    }
    // The operator's data-start choice for this lock; the take-over lowers it for a lock with
    // fingerprint users.
    d.Datenbeginn_Flag = m_datenNeu ? 0 : 1;
    ds.uebernehmen(d, a);
    m_u.rahmen.Zieladresse = ds.Zieladresse;
    a.Schlossadresse_Kopie = ds.Zieladresse;
    a.Schloss_Nr = quint16(z.nummer());
    a.Template_Index = 0;
    m_u.zustand.Hex_SN = Schlossadresse::Hex_SN(ds.Zieladresse);
    d.Zwei_Durchlaeufe = a.Upload_Modus == 0 && Schlossbereiche::ZweiDurchlaeufe(d.Einheit_SN) && ds.EKey_Vorhanden ? 1 : 0;
    if (historie) {
        a.Einheit_SNA = z.spalte[Adresse].trimmed();
        std::copy(a.Schlossadresse_Kopie.begin(), a.Schlossadresse_Kopie.end(), m_u.netz.Netzw_Zieladresse.begin());
    }
    m_f9Zeilen = ds.Fenster;
    const QDateTime jetzt = m_u.k.clock.now();
    m_f9Zeilen.Label8 = jetzt.date().toString(QStringLiteral("dd.MM.yyyy"));
    m_f9Zeilen.Label9 = jetzt.time().toString(QStringLiteral("hh:mm:ss"));
    return {};
}

void Stapellauf::kanalWaehlen(bool historie)
{
    // The lock's channel record as a single lock's job reads it. A program-only row starts with
    // the channel change, so that a lock off its channel is searched on every channel.
    Funkauftrag& a = m_u.auftrag;
    const Kanaldaten::Wahl kanal = Kanaldaten::waehlen(m_u.k, a.Schloss_Nr);
    if (!kanal.Warnung.isEmpty())
        m_u.k.funkMeldungen.warning(Titel::Programm, kanal.Warnung);
    a.Kanal_Info = kanal.Info;
    a.Sende_Kanal = kanal.Sende_Kanal;
    a.Kanalwechsel_Modus = kanal.Wechsel || !historie ? 1 : 0;
    a.Kanal_Index = 0;
}

void Stapellauf::direktStarten(bool historie)
{
    Funkauftrag& a = m_u.auftrag;
    kanalWaehlen(historie);
    a.Historie_Zuerst = historie ? 1 : 0;
    a.AufrufFenster.clear();
    a.Abbruch_Anforderung = 0;
    a.Einheiten_Modus = 0;
    m_u.historie.Batterie_Gezeigt = 0;
    m_u.historie.HistDatei_Status = 0;
    m_u.rahmen.Rahmen_Zaehler = 0;
    m_u.rahmen.Animation_Zaehler = 0;
    m_u.einheiten.UnitFlags_Reset();
    if (m_f9)
        m_f9(a.Schlossname, m_f9Zeilen);
    // From the login on the radio link runs the transfer and moves the batch on.
    if (m_u.transfer.Transfer_Starten() == Rahmenergebnis::FunkBelegt)
        zeileAufgeben(a.Prg_Zeile, QStringLiteral("#"), text(Fehlgeschlagen));
}

void Stapellauf::netzwerkSenden(bool historie)
{
    Funkauftrag& a = m_u.auftrag;
    if (!m_netz) {
        zeileAufgeben(a.Prg_Zeile, QStringLiteral("#"), text(Fehlgeschlagen));
        return;
    }
    phase(text(BitteWarten), Phasenfarbe::Grau, true);
    m_u.netz.F91_Fortschritt = 0;
    fortschrittAnzeigen(0);
    m_netzLaeuft = true;
    // The frame waits for its reply in here; the dispatcher moves the batch on.
    if (historie)
        m_netz->NetzwHistorie_Anfordern(10);
    else
        m_netz->NetzwDaten_Senden(0, m_u.daten.Eintrag_Anzahl);
}
