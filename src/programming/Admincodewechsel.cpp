#include "programming/Admincodewechsel.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Codepacken.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmenzustand.h"
#include "link/frames/Steuerbefehle.h"
#include "link/frames/Verweigerung.h"
#include "link/port/Funkbelegung.h"
#include "link/stations/KanalDatei.h"
#include "link/transfer/Tuertransfer.h"
#include "link/views/WarteBoxView.h"
#include "programming/Codeeingabe.h"

namespace {

constexpr quint8 VonListe = 1;
constexpr quint8 VonEinheitenfenster = 51;
constexpr quint8 Warten = 255;
constexpr quint8 Angenommen = 4;
constexpr int LetzterKanal = 12;

constexpr int AnmeldungFehlgeschlagen = 70;
constexpr int Abgelehnt2 = 71;
constexpr int Abgelehnt3 = 111;
constexpr int EingabeUngueltig = 141;
constexpr int WiederholungAnders = 140;
constexpr int AntwortetNicht = 67;
constexpr int KeinKanal = 82;

bool vonEinheitenfenster(const Funkauftrag& a)
{
    return a.AufrufFenster.trimmed() == "F20";
}

} // namespace

Admincodewechsel::Admincodewechsel(Programmierumgebung& u, QObject* parent) : QObject(parent), m_u(u)
{
    m_frist.setSingleShot(true);
    connect(&m_frist, &QTimer::timeout, this, &Admincodewechsel::fristAbgelaufen);
    // The adapter's port is gone: the radio link has taken every job's radio away.
    connect(&m_u.belegung, &Funkbelegung::freigegeben, this, [this] {
        if (laeuft() && m_u.belegung.inhaber() != Funkbelegung::Auftrag::Codewechsel)
            radioVerloren();
    });
}

Admincodewechsel::Folge Admincodewechsel::starten(const Codeeingabe& alt, const Codeeingabe& neu,
                                        const Codeeingabe& wiederholung)
{
    Kontext& k = m_u.k;
    if (laeuft())
        return Folge::Bleibt;
    // Nothing goes to the unit for an entry that cannot be a code change.
    int fehler = 0;
    if (!alt.vollstaendig())
        fehler = AnmeldungFehlgeschlagen;
    else if (!neu.vollstaendig())
        fehler = EingabeUngueltig;
    else if (neu.ziffern() != wiederholung.ziffern())
        fehler = WiederholungAnders;
    if (fehler) {
        k.dialogs.info(Titel::Schloss, k.text(fehler));
        return Folge::Bleibt;
    }
    Funkauftrag& a = m_u.auftrag;
    if (a.Sende_Kanal < 1 || a.Sende_Kanal > LetzterKanal) {
        k.dialogs.warning(Titel::Programm, k.text(ZusatzTexte::FunkkanalUngueltig));
        return Folge::Bleibt;
    }
    if (!m_u.belegung.belegenOderMelden(Funkbelegung::Auftrag::Codewechsel, k))
        return Folge::Bleibt;

    Programmierdaten& d = m_u.daten;
    d.AdmCode_Alt = *alt.packen();
    d.AdmCode_Neu = *neu.packen();
    d.AdmCode_Bytes = d.AdmCode_Alt;
    a.Kanal_Index = 0;
    a.Abbruch_Anforderung = 0;
    a.CodeWechsel_Herkunft = vonEinheitenfenster(a) ? VonEinheitenfenster : VonListe;
    m_umzug.reset();
    m_zustand = Zustand::Anmeldung;
    return anmelden() ? Folge::Wartet : Folge::Bleibt;
}

void Admincodewechsel::fristStarten()
{
    m_frist.stop();
    m_frist.setInterval(Wait::ms(Wartezeit));
    m_frist.start();
}

bool Admincodewechsel::anmelden()
{
    // Every login, also each of a channel search, waits its own time for its answer.
    fristStarten();
    m_u.auftrag.CodeWechsel_Warten = Warten;
    m_u.rahmen.Kopf_Kennung = 17;
    return gesendet(m_u.transfer.steuer().Frame_Anmelden_Senden());
}

bool Admincodewechsel::gesendet(Rahmenergebnis r)
{
    if (r == Rahmenergebnis::Gesendet)
        return true;
    const QString meldung = Verweigerung_Meldung(m_u.k, m_u.port, r);
    ende();
    emit beendet(false);
    if (!meldung.isEmpty())
        m_u.k.funkMeldungen.warning(Titel::Programm, meldung);
    return false;
}

void Admincodewechsel::abbrechen()
{
    if (m_zustand == Zustand::Anmeldung)
        ende();
}

void Admincodewechsel::ende()
{
    Funkauftrag& a = m_u.auftrag;
    m_frist.stop();
    m_zustand = Zustand::Ruht;
    a.CodeWechsel_Warten = 0;
    a.CodeWechsel_Herkunft = 0;
    if (a.AufrufFenster == "F22")
        a.AufrufFenster.clear(); // set again when the keypad's move follows
    if (m_f18)
        m_f18->verbergen();
    m_u.belegung.freigeben(Funkbelegung::Auftrag::Codewechsel);
}

void Admincodewechsel::fehlschlag(int text, bool warnung)
{
    ende();
    emit beendet(false); // the windows show the end before the message box waits for the operator
    if (warnung)
        m_u.k.funkMeldungen.warning(Titel::Schloss, m_u.k.text(text));
    else
        m_u.k.funkMeldungen.info(Titel::Schloss, m_u.k.text(text));
}

void Admincodewechsel::Anmeldeantwort(const Puffer& antwort)
{
    if (m_zustand != Zustand::Anmeldung)
        return;
    // An answer too short to hold its result is no acceptance.
    const quint8 ergebnis = Antwort_Reicht_Bis(antwort, 14) ? antwort[14] : 0;
    if (ergebnis != Angenommen) {
        // The unit refused the old code: the code change is not sent.
        fehlschlag(ergebnis == 2 ? Abgelehnt2 : ergebnis == 3 ? Abgelehnt3 : AnmeldungFehlgeschlagen);
        return;
    }
    Funkauftrag& a = m_u.auftrag;
    if (m_f18)
        m_f18->verbergen();
    if (vonEinheitenfenster(a))
        a.AufrufFenster = "F22"; // a keypad's change: it moves to the system channel after it
    m_zustand = Zustand::Aenderung;
    fristStarten();
    if (gesendet(m_u.transfer.steuer().Frame_Admincode_Aendern_Senden()))
        emit angemeldet();
}

void Admincodewechsel::Codewechselantwort(const Puffer& antwort)
{
    if (m_zustand != Zustand::Aenderung)
        return;
    const bool geaendert = Antwort_Reicht_Bis(antwort, 14) && antwort[14] == Angenommen;
    Funkauftrag& a = m_u.auftrag;
    const bool umziehen = geaendert && a.AufrufFenster == "F22";
    ende();
    if (umziehen) {
        // The keypad's move to the system channel follows (40, 102, 41, 5): the radio link runs it
        // as a door job and ends it with the keypad's answer to the end command. Nothing of an
        // earlier job steers it: no unit job, no channel search with logins, no resends counted.
        m_u.belegung.belegen(Funkbelegung::Auftrag::Tuertransfer);
        m_u.transfer.Tuerauftrag_Beginnen();
        a.AufrufFenster = "F22";
        a.Kanalwechsel_Modus = 0;
        m_umzug = m_u.rahmen.Zieladresse;
    }
    emit beendet(geaendert);
}

void Admincodewechsel::Statusmeldung(const Puffer& meldung)
{
    if (meldung[3] != 100)
        return; // only "the unit did not answer" concerns the change
    if (m_zustand == Zustand::Aenderung) {
        fehlschlag(ZusatzTexte::CodewechselUnbeantwortet, true);
        return;
    }
    if (m_zustand != Zustand::Anmeldung)
        return;
    Funkauftrag& a = m_u.auftrag;
    if (a.Kanalwechsel_Modus || vonEinheitenfenster(a)) {
        kanalSuchen();
        return;
    }
    // The lock did not answer on the standard channel: its channel record says so, and the next
    // try (also from this window) searches the channels.
    if (m_u.transfer.kontext().kanaldatei && a.Schloss_Nr != 0)
        m_u.transfer.kontext().kanaldatei->RFX_Markieren(a.Schloss_Nr);
    a.Kanalwechsel_Modus = 1;
    fehlschlag(AntwortetNicht);
}

void Admincodewechsel::Abgebrochen()
{
    if (!laeuft())
        return;
    // The unit may have taken the login: its end command closes its session, and the radio link
    // runs that as a door job, as it runs a keypad's move. Whether the unit took a code change
    // that went out is not known: the change ends as not done.
    ende();
    m_u.belegung.belegen(Funkbelegung::Auftrag::Tuertransfer);
    m_u.transfer.Tuerauftrag_Beginnen();
    emit beendet(false);
}

void Admincodewechsel::Einheit_Umgezogen(int kanal)
{
    if (!m_umzug)
        return;
    const std::array<quint8, 4> adresse = *m_umzug;
    m_umzug.reset();
    emit einheitUmgezogen(adresse, kanal);
}

void Admincodewechsel::kanalSuchen()
{
    Funkauftrag& a = m_u.auftrag;
    ++a.Kanal_Index;
    if (a.Kanal_Index > LetzterKanal) {
        fehlschlag(KeinKanal); // on none of the channels (or the wait box's cancel)
        return;
    }
    a.Sende_Kanal = a.Kanal_Index;
    if (m_f18) {
        m_f18->anzeigen(true);
        m_f18->Fortschritt_F18(qint16(a.Kanal_Index * 6 + 100), 100, 200);
    }
    anmelden();
}

void Admincodewechsel::fristAbgelaufen()
{
    if (m_zustand == Zustand::Aenderung)
        fehlschlag(ZusatzTexte::CodewechselUnbeantwortet, true);
    else if (m_zustand == Zustand::Anmeldung)
        fehlschlag(AnmeldungFehlgeschlagen);
}

void Admincodewechsel::radioVerloren()
{
    // The radio link has ended the job and its wait box; the operator is told once here.
    ende();
    emit beendet(false);
    m_u.k.funkMeldungen.warning(Titel::Programm, m_u.k.text(ZusatzTexte::AdapterGetrennt));
}
