#include "link/transfer/Telegrammauswertung.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Datenbefehle.h"
#include "link/transfer/Codewechselantworten.h"
#include "link/transfer/Einheitenbefehle.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Funklog.h"
#include "link/transfer/Funkscan.h"
#include "link/transfer/Historienleser.h"
#include "link/stations/KanalDatei.h"
#include "link/adapter/MainTimers.h"
#include "link/frames/Schlossbereiche.h"
#include "link/port/Funkbelegung.h"
#include "link/port/SerialLink.h"
#include "link/stations/Stationsantworten.h"
#include "link/stations/Stationsantwortziel.h"
#include "link/frames/Steuerbefehle.h"
#include "link/views/TransferFensterView.h"
#include "link/views/TransferListeView.h"
#include "link/transfer/Transferkontext.h"
#include "link/views/WarteBoxView.h"

namespace {

constexpr quint8 Ohne = Funkauftrag::Block_Fertig;
constexpr int Fehlgeschlagen = 66;
constexpr int Abgebrochen = 82;
constexpr int Verweigert = 78; // the transfer window's text for a refused login
constexpr int MaxAbfragen = 10;

// The result a login or code-change answer carries at 14; an answer too short to hold it carries
// none (0, which no rating accepts).
quint8 ergebnis(const Puffer& antwort)
{
    return Antwort_Reicht_Bis(antwort, 14) ? antwort[14] : 0;
}

void nullen(Puffer& rx, int bis)
{
    std::fill(rx.begin(), rx.begin() + bis + 1, 0);
}

void einmalStarten(QTimer& t, int ms)
{
    t.stop();
    t.setSingleShot(true);
    t.setInterval(Wait::ms(ms));
    t.start();
}

} // namespace

Telegrammauswertung::Telegrammauswertung(Transferkontext& t) : m_t(t), m_ende(t), m_status(t, m_ende) {}

QString Telegrammauswertung::text(int n) const
{
    return m_t.k.text(n);
}

// ---------------------------------------------------------------------------------------------
// Start and entry

Rahmenergebnis Telegrammauswertung::Transfer_Starten()
{
    if (m_t.belegung && !m_t.belegung->belegenOderMelden(Funkbelegung::Auftrag::Tuertransfer, m_t.k))
        return Rahmenergebnis::FunkBelegt;
    Tuerauftrag_Beginnen();

    if (m_t.a.Sende_Kanal < 1 || m_t.a.Sende_Kanal > 12) {
        m_t.k.funkMeldungen.warning(Titel::Programm, text(ZusatzTexte::FunkkanalUngueltig));
        m_ende.Abbrechen(Fehlgeschlagen);
        return Rahmenergebnis::KanalUngueltig;
    }
    const Rahmenergebnis r = m_t.steuer.Frame_Anmelden_Senden();
    gesendet(r);
    fristErneuern();
    return r;
}

void Telegrammauswertung::Tuerauftrag_Beginnen()
{
    Funkauftrag& a = m_t.a;
    a.Transfer_Laeuft = true;
    a.Stapel_Wartet = false;
    a.Port_Verloren = false;
    a.Kanal_Index = 0;
    a.Schlosskanal_Neu = 0;
    a.Abbruch_Anforderung = 0;
    a.Abbruch_Text = 0;
    a.Ende_Wiederholung = 0;
    a.Einheiten_Modus = 0;
    a.Einheit_Prog_Kennung = 0;
    a.Schluessel_Offen = false;
    a.Schluessel_Teil2 = 0;
    a.Template_Index = 0;
    a.Historiendatei.clear();
    a.Schlossadresse_Kopie = m_t.z.Zieladresse;
    m_t.z.Antwort_Unpassend = false;
    m_t.z.Antwort_Unlesbar = false;
    m_t.z.Kopf_Kennung = 17;
    m_t.z.Rahmen_Zaehler = 0;
    m_ende.Zeitgeber_Anhalten();
    if (m_t.historie)
        m_t.historie->neueDatei();
}

bool Telegrammauswertung::tuerantwort(quint8 code) const
{
    const Funkauftrag& a = m_t.a;
    switch (code) {
    case 4:
        // The login answer of a serial-number read, or the one an admin-code change waits for,
        // belongs to those jobs; every other one to a door transfer.
        return !a.SN_Lese_Modus
               && !(a.CodeWechsel_Warten && (a.CodeWechsel_Herkunft == 1 || a.CodeWechsel_Herkunft == 51));
    case 18:  // admin-code change
    case 75:  // keypad search
    case 105: // status reports: sorted out by their handler
        return false;
    default: return !istStationsantwort(code);
    }
}

bool Telegrammauswertung::erwartet(const Puffer& frame)
{
    const quint8 code = frame[2];
    int& erwartet = m_t.z.Antwort_Erwartet;
    // The station's reports and its own answers stand for themselves: their handlers see whether
    // they concern the job.
    if (code == 105 || istStationsantwort(code))
        return true;
    // A lock or unit names itself in its answer: a job that addresses one device takes no other
    // device's answer (the searches address any device and take every one).
    if (Antwort_Von_Anderem(frame, m_t.z.Antwort_Von)) {
        qCInfo(zevFunk, "answer %d from %02x.%02x.%02x.%02x not taken: the job addresses %02x.%02x.%02x.%02x",
               int(code), frame[7], frame[8], frame[9], frame[10], m_t.z.Antwort_Von[0], m_t.z.Antwort_Von[1],
               m_t.z.Antwort_Von[2], m_t.z.Antwort_Von[3]);
        m_t.z.Antwort_Unpassend = true;
        return false;
    }
    // The unsolicited poll report moves nothing but the poll; an answer with code 0 ends the
    // door job - unless its end command is out already.
    if (code == 6 || (code == 0 && erwartet != 5 && erwartet != 3))
        return true;
    if (code == erwartet) {
        erwartet = Keine_Antwort; // taken: a second answer of this code answers nothing
        return true;
    }
    qCInfo(zevFunk, "answer %d (LEN %d) not taken: the job waits for %d", int(code), int(frame[1]), erwartet);
    m_t.z.Antwort_Unpassend = true;
    return false;
}

void Telegrammauswertung::Telegramm_Auswerten(const Puffer& frame)
{
    // What the handling has to tell is told once the frame it sends is out.
    const Meldungsweiche::Aufschub aufschub(m_t.k.funkMeldungen);
    quint8 code = frame[2];
    bool abgebrochen = false;
    if (!annehmen(frame, code, abgebrochen))
        return; // no answer of the job: it neither moves the job on nor keeps it waiting longer
    m_t.z.Antwort_Unpassend = false;
    m_t.z.Antwort_Unlesbar = false;
    // The station has a word for the running door job: its time-out counts afresh from here, and
    // again once the frame is handled (for the frame that went out on it, or for a job that
    // starts with it: a keypad's move after answer 18).
    fristErneuern();
    auswerten(frame, code, abgebrochen);
    fristErneuern();
}

void Telegrammauswertung::fristErneuern()
{
    QTimer& frist = m_t.timers.Antwortfrist;
    if (!m_t.a.Transfer_Laeuft) {
        frist.stop();
        return;
    }
    frist.setSingleShot(true);
    frist.start(Wait::ms(Funkauftrag::Antwortfrist_Ms));
}

void Telegrammauswertung::Antwortfrist_Abgelaufen()
{
    Funkauftrag& a = m_t.a;
    Rahmenzustand& z = m_t.z;
    const Meldungsweiche::Aufschub aufschub(m_t.k.funkMeldungen);
    m_t.timers.Antwortfrist.stop();
    if (!a.Transfer_Laeuft)
        return;
    if (a.AufrufFenster == "F22") {
        m_status.Umzug_Unbeantwortet(); // as when the station reports that the keypad is silent
        return;
    }
    // A short frame begun and not ended by now never will be: it is dropped (the answer to the
    // end command must not be taken for its rest), and counts as bytes that could not be read.
    if (z.EmpfangsModus != Langframe_Erwartet && z.Empfang_Status != 0) {
        z.Empfang_Status = 0;
        z.Empfang_Zaehler = 0;
        z.Antwort_Unlesbar = true;
    }
    // Frames came, but none the job took: the lock (or another device) answered something the
    // job did not ask for, or bytes came that could not be read as a frame, and then nothing that
    // fitted. A lock that is logged in gets the end command - from then on no late answer moves
    // the job on - and its answer ends the job failed; the operator is told what happened.
    const bool abbruch = a.Abbruch_Anforderung != 0;
    int was = 0; // what came, as the operator is told it
    if (!abbruch && z.Antwort_Unpassend)
        was = ZusatzTexte::AntwortPasstNicht;
    else if (!abbruch && z.Antwort_Unlesbar)
        was = ZusatzTexte::AntwortUnlesbar;
    // A login whose answer could not be read may have been taken: the lock (or unit) then waits
    // in its session as one that is logged in.
    const bool anmeldungOffen = z.Antwort_Unlesbar && z.Antwort_Erwartet == Antwort_Auf(4);
    // A history reading that ends here keeps the records it has read: the operator learns where.
    QString anhang;
    if (was && z.Antwort_Erwartet == Antwort_Auf(23) && m_t.historie && !m_t.historie->Datei().isEmpty())
        anhang = QStringLiteral("\r\n") + text(ZusatzTexte::Historiendatei) + QStringLiteral(" : ") + m_t.historie->Datei();
    z.Antwort_Unpassend = false;
    z.Antwort_Unlesbar = false;
    if (was && (z.Ziel_Angemeldet || anmeldungOffen)) {
        m_ende.Zeitgeber_Anhalten();
        z.Kopf_Kennung = 17;
        a.Abbruch_Text = Fehlgeschlagen;
        const bool raus = gesendet(m_t.steuer.Frame_Ende_Senden()); // else the job has ended, told why
        fristErneuern();
        if (raus)
            m_t.k.funkMeldungen.warning(Titel::Programm, text(was) + anhang);
        return;
    }
    // Otherwise neither the lock's answer nor the station's report came: the station has fallen
    // silent. Nothing of the job goes on; a cancel asked for ends as cancelled, any other job
    // failed, and the operator is told to look at the station (or what did come). The lock's
    // channel record stays as it is: the station's silence says nothing of the lock's channel.
    const int grund = abbruch ? Abgebrochen : a.Abbruch_Text ? int(a.Abbruch_Text) : Fehlgeschlagen;
    a.Abbruch_Anforderung = 0;
    a.Abbruch_Text = 0;
    z.Kopf_Kennung = 17;
    const int meldung = grund == Abgebrochen ? 0 : was ? was : ZusatzTexte::StationSchweigt;
    m_ende.Fehlschlag_Melden(grund, meldung, true, anhang);
}

bool Telegrammauswertung::annehmen(const Puffer& frame, quint8& code, bool& abgebrochen)
{
    if (!m_t.a.Transfer_Laeuft) {
        // No door transfer runs: a cancel asked for one that is over, and an answer of a door
        // transfer comes late (the transfer has ended, done or given up): it moves nothing on. A
        // cancel asked for an admin-code change that waits for its unit takes the unit's frame.
        if (!codewechselWartet())
            m_t.a.Abbruch_Anforderung = 0;
        if (tuerantwort(code)) {
            // It stops the time-out of a door job that is over, as every frame does.
            fristErneuern();
            return false;
        }
    }
    if (m_t.a.Abbruch_Anforderung) {
        // The port is opened again on the way, which drops whatever it still held.
        m_t.port.close();
        code = 0;
        abgebrochen = true;
        return true;
    }
    return erwartet(frame);
}

void Telegrammauswertung::auswerten(const Puffer& frame, quint8 code, bool abgebrochen)
{
    switch (code) {
    case 0: codeNull(abgebrochen); return;
    case 3: m_ende.Antwort_3(); return;
    case 5: m_ende.Antwort_5(); return;
    case 4:
        m_t.z.Ziel_Angemeldet = ergebnis(frame) == 4;
        anmeldeantwort(frame);
        return;
    case 6:
    case 8: m_t.a.Abfrage_Antwort = 1; return;
    case 18: codewechselAntwort(frame); return;
    case 23: historieAntwort(frame); return;
    case 40: kanalwechselAntwort(); return;
    case 41: kanalwechselEnde(); return;
    case 75:
        if (m_t.scan)
            m_t.scan->Suchantwort(frame);
        return;
    case 105: m_status.Meldung(frame); return;
    default:
        if (!istStationsantwort(code))
            uebergang(code, frame);
        else if (m_t.stationen)
            m_t.stationen->Stationsantwort(frame);
        return;
    }
}

bool Telegrammauswertung::codewechselWartet() const
{
    return !m_t.a.Transfer_Laeuft && m_t.codewechsel && m_t.codewechsel->wartet();
}

void Telegrammauswertung::Abbruch_Anfordern()
{
    Funkauftrag& a = m_t.a;
    if (!a.Transfer_Laeuft && !codewechselWartet())
        return;
    const int erwartet = m_t.z.Antwort_Erwartet;
    if (erwartet == Antwort_Auf(5) || erwartet == Antwort_Auf(3)) {
        if (!a.Abbruch_Text)
            a.Abbruch_Text = Abgebrochen;
        return;
    }
    a.Abbruch_Anforderung = 1;
    if (erwartet == Keine_Antwort)
        Abbruch_Senden(); // no frame of the lock is awaited that would take the cancel up
}

void Telegrammauswertung::Abbruch_Senden()
{
    Funkauftrag& a = m_t.a;
    if (!a.Abbruch_Anforderung)
        return;
    if (!a.Transfer_Laeuft && !codewechselWartet()) {
        a.Abbruch_Anforderung = 0; // asked for a job that is over
        return;
    }
    const Meldungsweiche::Aufschub aufschub(m_t.k.funkMeldungen);
    codeNull(true);
    fristErneuern();
}

void Telegrammauswertung::codeNull(bool abgebrochen)
{
    Funkauftrag& a = m_t.a;
    // A cancelled admin-code change ends; its unit's end command is awaited as a door job's.
    if (abgebrochen && codewechselWartet())
        m_t.codewechsel->Abgebrochen();
    nullen(m_t.z.RxBuf, 65);
    if (!m_t.port.isOpen())
        m_t.port.open(); // a port that stays closed is reported by the end command's sending
    a.Abbruch_Anforderung = 0;
    // Nothing of the job may follow the end command: no poll, no channel step, no unit step or
    // unit channel step, no key header.
    m_ende.Zeitgeber_Anhalten();
    m_t.timers.Timer9.stop();
    m_t.timers.Timer11.stop();
    m_t.z.Kopf_Kennung = 17;
    a.Abbruch_Text = abgebrochen ? Abgebrochen : Fehlgeschlagen;
    gesendet(m_t.steuer.Frame_Ende_Senden());
}

// ---------------------------------------------------------------------------------------------
// Login answer

int Telegrammauswertung::anmeldungBewerten(const Puffer& frame)
{
    const bool stapel = m_ende.stapelLaeuft();
    int meldung = 0;
    switch (ergebnis(frame)) {
    case 4: return 1;
    case 1:
        if (stapel)
            return 253;
        meldung = 70;
        break;
    case 2:
        if (stapel)
            return 254;
        meldung = 71;
        break;
    case 3:
        if (stapel)
            return 255;
        meldung = 111;
        break;
    default: return 0;
    }
    m_t.k.funkMeldungen.info(Titel::Programm, text(meldung));
    wartebildAus();
    return 0;
}

void Telegrammauswertung::wartebildAus()
{
    if (m_t.F18 && m_t.F18->sichtbar()) {
        m_t.F18->verbergen();
        if (m_t.F13)
            m_t.F13->freigeben();
    }
}

void Telegrammauswertung::anmeldeantwort(const Puffer& frame)
{
    Funkauftrag& a = m_t.a;
    if (a.Einheiten_Modus == 0xFD) {
        // The unit has confirmed its job key: the template transfer begins with the data start.
        a.Datenbeginn_Wiederholung = 0;
        a.Template_Nr = 0;
        gesendet(m_t.steuer.Frame_Datenbeginn_Null_Senden());
        return;
    }
    if (a.AufrufFenster == "UNIT") {
        if (m_t.einheiten)
            gesendet(m_t.einheiten->Frame_Schlossadresse_Senden());
        return;
    }
    if (a.SN_Lese_Modus) {
        if (m_t.scan)
            m_t.scan->Seriennummer_Antwort(frame);
        return;
    }
    if (a.CodeWechsel_Warten && (a.CodeWechsel_Herkunft == 1 || a.CodeWechsel_Herkunft == 51)) {
        a.CodeWechsel_Warten = 0; // the admin-code change rates it and sends its command itself
        if (m_t.codewechsel)
            m_t.codewechsel->Anmeldeantwort(frame);
        return;
    }
    a.CodeWechsel_Warten = 0;

    const QString zeilentext = text(Fehlgeschlagen) + QStringLiteral("  /  ") + text(70);
    if (!a.Kanalwechsel_Modus) {
        if (anmeldungBewerten(frame) == 1) {
            if (m_t.historie)
                m_t.historie->neueDatei();
            gesendet(m_t.steuer.Frame_Datum_Senden());
            return;
        }
        if (m_ende.stapelLaeuft()) {
            // A batch gives the row up and goes on with the next one; its last row ends with the
            // transfer window saying the login was refused.
            m_ende.Fehlschlag(zeilentext, Verweigert);
            return;
        }
        m_t.k.funkMeldungen.info(Titel::Programm, text(Fehlgeschlagen));
        m_ende.Abgelehnt_Anzeigen();
        nullen(m_t.z.RxBuf, 65);
        if (!m_t.port.isOpen())
            m_t.port.open();
        a.Abbruch_Anforderung = 0;
        return;
    }

    // The lock was found on its channel: it is moved to the system channel.
    if (m_t.F18)
        m_t.F18->Fortschritt_F18(196, 100, 200);
    if (m_t.historie)
        m_t.historie->neueDatei();
    a.Kanalwechsel_Modus = 0;
    if (anmeldungBewerten(frame) == 1) {
        gesendet(m_t.steuer.Frame_Kanalwechsel_Senden());
        return;
    }
    if (m_ende.stapelLaeuft()) {
        m_ende.Fehlschlag(zeilentext, Verweigert);
        return;
    }
    m_ende.Beendet();
    const quint8 e = ergebnis(frame);
    if (e < 1 || e > 3) {
        // A refusal the rating has no message for: the wait box must not stay up over nothing.
        m_t.k.funkMeldungen.info(Titel::Programm, text(Fehlgeschlagen));
        wartebildAus();
    }
}

// ---------------------------------------------------------------------------------------------
// Channel change, poll road, history, admin-code change

void Telegrammauswertung::kanalwechselAntwort()
{
    // The station follows the lock to the system channel; the end of the change 10 ms later.
    if (!gesendet(m_t.steuer.Frame_Station_Funkkanal_Senden()))
        return;
    einmalStarten(m_t.timers.Timer8, 10);
}

void Telegrammauswertung::Timer8_Timer()
{
    const Meldungsweiche::Aufschub aufschub(m_t.k.funkMeldungen);
    m_t.timers.Timer8.stop();
    if (!m_t.a.Transfer_Laeuft)
        return; // the transfer has ended meanwhile
    gesendet(m_t.steuer.Frame_Kanalwechsel_Ende_Senden());
}

void Telegrammauswertung::kanalwechselEnde()
{
    Funkauftrag& a = m_t.a;
    if (m_t.F18)
        m_t.F18->verbergen();
    if (a.Einheiten_Modus == 0xFA) {
        a.Einheiten_Modus = 0xFD;
        if (m_t.einheiten)
            gesendet(m_t.einheiten->Frame_Schluesseltausch_Starten());
        return;
    }
    a.Kanalwechsel_Modus = 0;
    if (a.AufrufFenster == "F22") {
        // The keypad is on the system channel now: its unit record says so from here on (the
        // channel file's record belongs to the lock, not to the keypad).
        if (m_t.codewechsel)
            m_t.codewechsel->Einheit_Umgezogen(m_t.k.einstellungen.funkkanalZahl());
        gesendet(m_t.steuer.Frame_Ende_Senden());
        return;
    }
    // The lock is on the system channel now, as its channel record says from here on.
    a.Schlosskanal_Neu = quint8(m_t.k.einstellungen.funkkanalZahl());
    if (m_t.kanaldatei)
        m_t.kanaldatei->RFX_Kanal_Setzen(a.Schloss_Nr);
    if (m_t.F13)
        m_t.F13->gitterFreigeben();
    if (m_t.historie)
        m_t.historie->neueDatei();
    if (m_t.F9)
        m_t.F9->zuruecksetzenUndZeigen();
    gesendet(m_t.steuer.Frame_Datum_Senden());
}

void Telegrammauswertung::Abfrage_Starten()
{
    einmalStarten(m_t.timers.Timer7, 2000);
}

void Telegrammauswertung::Timer7_Timer()
{
    Funkauftrag& a = m_t.a;
    const Meldungsweiche::Aufschub aufschub(m_t.k.funkMeldungen);
    m_t.timers.Timer7.stop();
    if (!a.Transfer_Laeuft)
        return; // the transfer has ended meanwhile
    if (a.Abfrage_Antwort) {
        a.Timer7_Versuche = 0;
        a.Abfrage_Antwort = 0;
    } else if (++a.Timer7_Versuche <= MaxAbfragen) {
        einmalStarten(m_t.timers.Timer7, 1000);
        gesendet(m_t.steuer.Frame_Abfrage_Senden());
        return;
    } else {
        a.Timer7_Versuche = 0;
    }
    gesendet(m_t.steuer.Frame_Zeitumstellung_Senden());
}

void Telegrammauswertung::historieAntwort(const Puffer& frame)
{
    Funkauftrag& a = m_t.a;
    if (!m_t.historie)
        return;
    const Historienleser::Schritt schritt = m_t.historie->Historie_Naechster(frame);
    if (schritt == Historienleser::Schritt::NaechsterSatz) {
        a.KurzCmd_Kanal = 2;
        gesendet(m_t.steuer.Frame_Kurzbefehl_Senden(14, 23));
        return;
    }
    if (a.Upload_Modus == 1) {
        if (schritt == Historienleser::Schritt::Verloren) {
            // The history file could not be written, or the lock's answer was cut short: the
            // reading is not whole. The job ends failed with the lock's answer to the end command.
            a.Abbruch_Text = Fehlgeschlagen;
            gesendet(m_t.steuer.Frame_Ende_Senden());
            return;
        }
        // The reading is shown finished, with the file it wrote; the job itself ends with the
        // lock's answer to the end command (in a batch, the next row follows it).
        a.Historiendatei = m_t.historie->Datei();
        if (m_t.F9)
            m_t.F9->vorgangBeendetAnzeigen(a.Historiendatei);
        gesendet(m_t.steuer.Frame_Ende_Senden());
        return;
    }
    a.Upload_Modus = 0;
    a.Historie_Zuerst = 0;
    gesendet(m_t.steuer.Frame_Prioritaet_Senden());
}

void Telegrammauswertung::codewechselAntwort(const Puffer& frame)
{
    // The change learns its end first, so that its wait is over before a message box opens.
    if (m_t.codewechsel)
        m_t.codewechsel->Codewechselantwort(frame);
    const auto meldung = [&](const QString& t) { m_t.k.funkMeldungen.info(Titel::Schloss, t); };
    switch (ergebnis(frame)) {
    case 1: meldung(text(70) + QStringLiteral("  -  Codechange_Error_0x01")); break;
    case 2: meldung(text(71) + QStringLiteral("  -  Codechange_Error_0x02")); break;
    case 3: meldung(text(111) + QStringLiteral("  -  Codechange_Error_0x03")); break;
    case 4:
        if (m_t.a.AufrufFenster == "F22")
            gesendet(m_t.steuer.Frame_Kanalwechsel_Senden()); // the keypad back to the system channel
        else
            meldung(text(139));
        return;
    default: meldung(text(70)); break;
    }
    m_ende.Beendet(); // the change was refused: nothing of its job follows
    wartebildAus();
}

// ---------------------------------------------------------------------------------------------
// The data of the transfer

void Telegrammauswertung::zeittabellenBeginnen()
{
    switch (m_t.d.Timer_Modus) {
    case TimerModus::TimerPB_UT:
        m_t.a.Zeittabelle_Block = 0;
        gesendet(m_t.daten.Frame_TimerA_Block_Senden());
        break;
    case TimerModus::Timer_A_B: gesendet(m_t.daten.Frame_TimerA_Senden()); break;
    case TimerModus::Timer_ERROR: feiertageBeginnen(); break;
    }
}

void Telegrammauswertung::feiertageBeginnen()
{
    m_t.a.Zeittabelle_Block = 0;
    m_t.a.Feiertag_Block = 0;
    gesendet(m_t.daten.Frame_Einzelfeiertage_Senden());
}

void Telegrammauswertung::benutzerSchritt()
{
    gesendet(m_t.daten.Frame_Benutzer_Anfragen());
}

void Telegrammauswertung::nachSchluessel()
{
    if (m_t.d.Timer_Modus == TimerModus::TimerPB_UT)
        gesendet(m_t.daten.Frame_Zeitmaske_Senden());
    else
        benutzerSchritt();
}

void Telegrammauswertung::uebergang(quint8 code, const Puffer& frame)
{
    Funkauftrag& a = m_t.a;
    Programmierdaten& d = m_t.d;
    Steuerbefehle& s = m_t.steuer;
    Datenbefehle& b = m_t.daten;
    const bool blockweise = d.Timer_Modus == TimerModus::TimerPB_UT;
    const bool schluesselBereich = Schlossbereiche::Schluessel(d.Einheit_SN);
    // The user the user frames refer to: the entry at Benutzer_Index, or (once the rights frame
    // has moved it on) the one before.
    const auto benutzer = [&](int zurueck) -> const PrgEintrag* {
        const int i = int(a.Benutzer_Index) - zurueck;
        return i >= 0 && i < Programmierdaten::Eintraege ? &d.PrgEintraege[size_t(i)] : nullptr;
    };

    switch (code) {
    case 7: gesendet(s.Frame_Uhrzeit_Senden()); break;
    case 9:
        if (a.Upload_Modus || a.Historie_Zuerst)
            gesendet(s.Frame_HistorieStart_Senden());
        else
            gesendet(s.Frame_Prioritaet_Senden());
        break;
    case 47: gesendet(s.Frame_Datenbeginn_Senden()); break;
    case 39:
        if (a.Einheiten_Modus == 0xFD) {
            if (m_t.einheiten)
                gesendet(m_t.einheiten->Template_Weiter(frame));
        } else if (Schlossbereiche::Direkt(d.Einheit_SN)) {
            gesendet(s.Frame_Zeitumstellung_Senden());
        } // the poll range: Timer7 sends 37
        break;
    case 37:
        if (d.AE_Daten.wert(AE_Einstellung::Art) == "3")
            gesendet(s.Frame_Geraetepar1_Senden());
        else if (schluesselBereich)
            gesendet(s.Frame_Geraetepar2_Senden());
        else
            zeittabellenBeginnen();
        break;
    case 51:
    case 59: zeittabellenBeginnen(); break;
    case 25:
        if (!blockweise)
            gesendet(b.Frame_TimerB_Senden());
        else if (a.Zeittabelle_Block != Ohne)
            gesendet(b.Frame_TimerA_Block_Senden());
        else {
            a.Zeittabelle_Block = 0;
            gesendet(b.Frame_TimerB_Block_Senden());
        }
        break;
    case 27:
        if (blockweise && a.Zeittabelle_Block != Ohne)
            gesendet(b.Frame_TimerB_Block_Senden());
        else
            feiertageBeginnen();
        break;
    case 31:
        if (a.Feiertag_Block != Ohne)
            gesendet(b.Frame_Einzelfeiertage_Senden());
        else {
            a.Feiertag_Block = 0;
            gesendet(b.Frame_Permfeiertage_Senden());
        }
        break;
    case 33:
        if (a.Feiertag_Block != Ohne)
            gesendet(b.Frame_Permfeiertage_Senden());
        else {
            a.Feiertag_Block = 0;
            a.Benutzer_Index = 0;
            benutzerSchritt();
        }
        break;
    case 10: {
        const PrgEintrag* e = benutzer(0);
        if (e && e->Kind == PrgEintrag::Fingerabdruck)
            m_ende.gesendet(b.Frame_FsBenutzer_Senden(frame), e);
        else
            gesendet(b.Frame_Benutzername_Senden(frame));
        break;
    }
    case 11: gesendet(b.Frame_Benutzername2_Senden()); break;
    case 13: m_ende.gesendet(b.Frame_Benutzerrechte_Senden(), benutzer(0)); break;
    case 14:
        if (schluesselBereich && a.Schluessel_Offen)
            m_ende.gesendet(b.Frame_Schluessel1_Senden(), benutzer(1));
        else
            nachSchluessel();
        break;
    case 67:
        if (schluesselBereich) {
            m_t.z.Kopf_Kennung = 17;
            if (a.Schluessel_Teil2 == 1) {
                a.Schluessel_Teil2 = 0;
                m_ende.gesendet(b.Frame_Schluessel2_Senden(), benutzer(1));
                break;
            }
        }
        nachSchluessel();
        break;
    case 64: gesendet(b.Frame_Zeitmaske_Senden()); break;
    case 55: benutzerSchritt(); break;
    case 35:
        if (d.EMI_Wert == 255)
            gesendet(s.Frame_Abschluss_Senden());
        else
            gesendet(s.Frame_EMI_Senden());
        break;
    case 50: gesendet(s.Frame_Abschluss_Senden()); break;
    case 21:
        a.Ende_Wiederholung = 0;
        gesendet(s.Frame_Ende_Senden());
        break;
    case 61: gesendet(s.Frame_Ende_Senden()); break;
    case 72:
        if (m_t.einheiten)
            gesendet(m_t.einheiten->Frame_Schluessel_Bestaetigen());
        break;
    case 73:
        if (m_t.einheiten)
            gesendet(m_t.einheiten->Frame_Sitzungsschluessel_Senden());
        break;
    case 74:
        // Only a unit's template transfer asks for it; a stray one must not end another job.
        if (m_t.einheiten && a.Einheiten_Modus == 0xFD)
            gesendet(m_t.einheiten->Template_Weiter(frame));
        break;
    default: break; // not an answer of these jobs
    }
}
