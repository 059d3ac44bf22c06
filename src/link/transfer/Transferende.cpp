#include "link/transfer/Transferende.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/views/BatchView.h"
#include "link/frames/Funkauftrag.h"
#include "link/port/Funkbelegung.h"
#include "link/port/Portmeldung.h"
#include "link/transfer/Historienleser.h"
#include "link/adapter/MainTimers.h"
#include "link/frames/Rahmenzustand.h"
#include "link/frames/Schlossbereiche.h"
#include "link/frames/Steuerbefehle.h"
#include "link/views/TransferFensterView.h"
#include "link/transfer/Transferkontext.h"
#include "link/frames/Verweigerung.h"
#include "link/views/WarteBoxView.h"

namespace {

constexpr int Programmiert = 266;
constexpr int CodeGeaendert = 204;

} // namespace

Transferende::Transferende(Transferkontext& t) : m_t(t) {}

QString Transferende::text(int n) const
{
    return m_t.k.text(n);
}

bool Transferende::stapelLaeuft() const
{
    return m_t.F91 && m_t.F91->laeuft();
}

bool Transferende::zeilenUebrig() const
{
    // Only a running batch has rows left: the numbers stay from a batch that was stopped.
    return stapelLaeuft() && m_t.a.Prg_Zeile < m_t.a.Prg_Zeilen;
}

// ---------------------------------------------------------------------------------------------
// Displays and batch rows

void Transferende::Beendet()
{
    // Nothing of the transfer goes on: none of its timers sends again, and the dispatcher takes
    // no further answer for it.
    const bool lief = m_t.a.Transfer_Laeuft;
    m_t.a.Transfer_Laeuft = false;
    Zeitgeber_Anhalten();
    m_t.timers.Timer6.stop();
    m_t.timers.Timer9.stop();
    m_t.timers.Timer11.stop();
    m_t.timers.Antwortfrist.stop();
    // A keypad's move after its code change is over with it, however it ended: a later job is
    // never taken for it (a lock's channel change would end with the keypad's message).
    if (m_t.a.AufrufFenster == "F22")
        m_t.a.AufrufFenster.clear();
    if (m_t.belegung)
        m_t.belegung->freigeben(Funkbelegung::Auftrag::Tuertransfer);
    // A batch row whose transfer ended without asking for the next step is taken up by the batch.
    if (lief && stapelLaeuft())
        m_t.F91->schlossBeendet();
}

void Transferende::Fertig_Anzeigen(int t)
{
    Beendet();
    if (m_t.F9)
        m_t.F9->endeAnzeigen(text(t), t == Fertig);
}

void Transferende::Abgelehnt_Anzeigen()
{
    Beendet();
    if (m_t.F9)
        m_t.F9->abgelehntAnzeigen();
}

void Transferende::Vorgang_Beendet_Anzeigen()
{
    Beendet();
    if (m_t.F9)
        m_t.F9->vorgangBeendetAnzeigen(m_t.a.Historiendatei);
}

void Transferende::Zeile_Markieren()
{
    if (stapelLaeuft() && m_t.a.Prg_Zeile != 0)
        m_t.F91->zeileMarkieren(m_t.a.Prg_Zeile, QStringLiteral(">>"),
                                m_t.a.FS_Status_Text.isEmpty()
                                    ? text(Programmiert)
                                    : text(Programmiert) + QStringLiteral(" - ") + m_t.a.FS_Status_Text);
}

void Transferende::naechsterSchritt()
{
    Funkauftrag& a = m_t.a;
    Beendet(); // the batch keeps the radio for its next row
    a.Stapel_Wartet = true;
    ++a.Prg_Zeile;
    if (m_t.historie)
        m_t.historie->restVerwerfen();
    a.Template_Index = 0;
    a.Prg_Schritt = "PrgNextDataset";
    einheitenarbeitBeenden();
    m_t.F91->schrittStarten();
}

void Transferende::Naechste_Zeile(bool nachEnde)
{
    if (m_t.F9)
        m_t.F9->leerenUndVerbergen(nachEnde);
    Zeile_Markieren();
    m_t.F91->blinkenAnhalten(true);
    naechsterSchritt();
}

void Transferende::Fehlschlag(const QString& zeilentext, int anzeigeText)
{
    Zeitgeber_Anhalten();
    // A channel search's wait box closes with the transfer it searched for.
    if (m_t.F18)
        m_t.F18->verbergen();
    if (zeilenUebrig()) {
        m_t.F91->zeileMarkieren(m_t.a.Prg_Zeile, QStringLiteral("#"), zeilentext);
        m_t.F91->blinkenAnhalten(false);
        naechsterSchritt();
        return;
    }
    if (stapelLaeuft() && m_t.a.Prg_Zeile != 0)
        m_t.F91->zeileMarkieren(m_t.a.Prg_Zeile, QStringLiteral("#"), zeilentext);
    einheitenarbeitBeenden();
    Fertig_Anzeigen(anzeigeText);
}

void Transferende::Fehlschlag_Melden(int anzeigeText, int meldung, bool warnung, const QString& anhang)
{
    const auto melden = [&] {
        if (!meldung)
            return;
        const QString t = text(meldung) + anhang;
        if (warnung)
            m_t.k.funkMeldungen.warning(Titel::Programm, t);
        else
            m_t.k.funkMeldungen.info(Titel::Programm, t);
    };
    // A batch takes the message into the row under way, before it moves on to the next one.
    const bool stapel = stapelLaeuft();
    if (stapel)
        melden();
    Fehlschlag(text(anzeigeText), anzeigeText);
    if (!stapel)
        melden();
}

void Transferende::einheitenarbeitBeenden()
{
    // The door's unit work is over: a later status report must not be taken for a unit's channel
    // search, and the frames to the next lock go out in the ordinary address mode again.
    m_t.a.Einheiten_Modus = 0;
    m_t.a.Einheit_Prog_Kennung = 0;
    m_t.z.Adressmodus = 0;
}

// ---------------------------------------------------------------------------------------------
// Answers 5 and 3

void Transferende::einheitenSchritt(int ms)
{
    QTimer& t = m_t.timers.Timer9;
    t.stop();
    t.setSingleShot(true);
    t.setInterval(Wait::ms(ms));
    t.start();
}

bool Transferende::abgebrochenBeenden()
{
    // The end command went out instead of the next frame: the job ends failed, whatever would
    // have followed (a second pass, the units, the next row marked done).
    const int t = m_t.a.Abbruch_Text;
    if (t == 0)
        return false;
    m_t.a.Abbruch_Text = 0;
    Fehlschlag(text(t), t);
    return true;
}

void Transferende::Antwort_5()
{
    Funkauftrag& a = m_t.a;
    auto& folge = a.Einheiten_Folge;

    if (a.Einheiten_Modus == 0xFD) {
        gesendet(m_t.steuer.Frame_Einheit_Ende_Senden());
        return;
    }
    if (abgebrochenBeenden())
        return;
    if (a.AufrufFenster == "F22") {
        Beendet(); // clears the keypad's job
        m_t.k.funkMeldungen.info(Titel::Programm, text(CodeGeaendert));
        return;
    }
    if (a.AufrufFenster == "UNIT") {
        folge.Haken = folge.Nr;
        einheitenSchritt(600);
        return;
    }
    if (Schlossbereiche::ZweiDurchlaeufe(m_t.d.Einheit_SN) && m_t.d.Zwei_Durchlaeufe == 1) {
        m_t.timers.Timer6.stop();
        a.Upload_Modus = 0;
        a.Historie_Zuerst = 0;
        m_t.d.Zwei_Durchlaeufe = 0;
        // The second pass sends every user again and so fills the template table afresh.
        a.Template_Index = 0;
        m_t.z.Kopf_Kennung = 17;
        // The second login goes to the channel the lock is on now: the channel change of the
        // first pass has moved it from the one it was found on.
        gesendet(a.Schlosskanal_Neu ? m_t.steuer.Frame_Anmelden_Senden(a.Schlosskanal_Neu)
                                    : m_t.steuer.Frame_Anmelden_Senden());
        return;
    }
    if (a.Upload_Modus) {
        if (zeilenUebrig()) {
            folge.Rest = 0;
            Naechste_Zeile(true);
        } else {
            Zeile_Markieren();
            Vorgang_Beendet_Anzeigen();
        }
        return;
    }
    if (folge.Rest != 0) {
        if (m_t.F9)
            m_t.F9->einheitenBeginnen();
        folge.Haken = 255;
        einheitenSchritt(1200);
        return;
    }
    if (zeilenUebrig()) {
        Naechste_Zeile(true);
        return;
    }
    if (m_t.F9)
        m_t.F9->haken(0);
    Zeile_Markieren();
    Fertig_Anzeigen();
}

void Transferende::Antwort_3()
{
    Funkauftrag& a = m_t.a;
    auto& folge = a.Einheiten_Folge;
    std::fill(m_t.z.RxBuf.begin(), m_t.z.RxBuf.begin() + 65, 0);
    if (a.Einheiten_Modus != 0xFD)
        return;
    if (abgebrochenBeenden())
        return;
    folge.Haken = folge.Nr;
    if (folge.Rest != 0) {
        einheitenSchritt(1200);
        return;
    }
    if (m_t.F9)
        m_t.F9->haken(folge.Nr + 1);
    if (zeilenUebrig()) {
        Naechste_Zeile(false);
        a.Historie_Zuerst = 1;
        return;
    }
    Zeile_Markieren();
    einheitenarbeitBeenden();
    Fertig_Anzeigen();
}

// ---------------------------------------------------------------------------------------------
// Frames that cannot go out, and jobs stopped

void Transferende::Zeitgeber_Anhalten()
{
    m_t.timers.Timer7.stop();
    m_t.timers.Timer8.stop();
}

bool Transferende::gesendet(Rahmenergebnis r, const PrgEintrag* benutzer)
{
    if (r == Rahmenergebnis::Gesendet) {
        m_t.a.Port_Verloren = false;
        return true;
    }
    if (r == Rahmenergebnis::PortFehlt && m_t.a.Port_Verloren)
        return false; // the lost adapter has ended the job already (the port failed in this send)

    const QString meldung = Verweigerung_Meldung(m_t.k, m_t.port, r, benutzer);
    if (!meldung.isEmpty())
        m_t.k.funkMeldungen.warning(Titel::Programm, meldung);

    if (r == Rahmenergebnis::PortFehlt) {
        Abbrechen(Fehlgeschlagen);
        return false;
    }
    Zeitgeber_Anhalten();
    m_t.z.Kopf_Kennung = 17;
    m_t.a.Abbruch_Text = Fehlgeschlagen;
    if (m_t.steuer.Frame_Ende_Senden() != Rahmenergebnis::Gesendet) {
        m_t.k.funkMeldungen.warning(Titel::Programm, Port_Meldung(m_t.k, m_t.port));
        Abbrechen(Fehlgeschlagen);
    }
    return false;
}

void Transferende::Abbrechen(int t)
{
    m_t.z.Kopf_Kennung = 17;
    m_t.a.Abbruch_Text = 0;
    if (m_t.F18)
        m_t.F18->verbergen();
    Fehlschlag(text(t), t);
}

void Transferende::Adapter_Verloren()
{
    Funkauftrag& a = m_t.a;
    const bool lief = a.Transfer_Laeuft;
    const bool wartet = a.Stapel_Wartet && stapelLaeuft();

    Beendet(); // stops every timer of the job
    a.Stapel_Wartet = false;
    a.Port_Verloren = true;
    a.Abbruch_Anforderung = 0;
    a.Abbruch_Text = 0;
    a.Kanalwechsel_Modus = 0;
    a.CodeWechsel_Warten = 0;
    a.Einheiten_Modus = 0;
    a.Einheit_Prog_Kennung = 0;
    a.Einheiten_Folge = {};
    if (a.AufrufFenster == "UNIT")
        a.AufrufFenster.clear();
    m_t.z.Kopf_Kennung = 17;
    if (m_t.F18)
        m_t.F18->verbergen();
    if (!lief && !wartet)
        return;

    if (stapelLaeuft()) {
        if (lief && a.Prg_Zeile != 0)
            m_t.F91->zeileMarkieren(a.Prg_Zeile, QStringLiteral("#"), text(Fehlgeschlagen));
        m_t.F91->blinkenAnhalten(true);
        m_t.F91->anhalten();
    }
    if (lief)
        Fertig_Anzeigen(Fehlgeschlagen);
    m_t.k.funkMeldungen.warning(Titel::Programm, text(ZusatzTexte::AdapterGetrennt));
}
