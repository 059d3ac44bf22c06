#include "link/transfer/Statusmeldung.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/transfer/Codewechselantworten.h"
#include "link/transfer/Einheitenbefehle.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Funklog.h"
#include "link/transfer/Funkscan.h"
#include "link/views/HauptfensterView.h"
#include "link/transfer/Historienleser.h"
#include "link/stations/KanalDatei.h"
#include "link/stations/Stationsantworten.h"
#include "link/adapter/MainTimers.h"
#include "link/frames/Steuerbefehle.h"
#include "link/views/TransferFensterView.h"
#include "link/views/TransferListeView.h"
#include "link/transfer/Transferende.h"
#include "link/transfer/Transferkontext.h"
#include "link/views/WarteBoxView.h"

namespace {

constexpr int MaxDatenbeginn = 20;  // resends of command 39 to a unit
constexpr int MaxEnde = 40;         // end commands after status 103 (the first one and 39 resends)
constexpr int LetzterKanal = 12;
constexpr int MaxEinheitAnmeldungen = 3; // further logins of a unit's address job
constexpr int CodeGeaendert = 204;        // a keypad's code changed (and the keypad moved)
constexpr int Fehlgeschlagen = 66;

} // namespace

Statusmeldung::Statusmeldung(Transferkontext& t, Transferende& ende) : m_t(t), m_ende(ende) {}

void Statusmeldung::hauptfensterFreigeben()
{
    if (m_t.F2)
        m_t.F2->hauptfensterFreigeben();
}

void Statusmeldung::Fenster_Schliessen()
{
    m_ende.Beendet();
    if (m_t.F9)
        m_t.F9->schliessen();
    if (m_t.F13)
        m_t.F13->freigebenUndZeigen();
}

void Statusmeldung::Meldung(const Puffer& frame)
{
    Funkauftrag& a = m_t.a;
    if (!Antwort_Reicht_Bis(frame, 3)) {
        qCInfo(zevFunk, "status report (LEN %d) without a status not taken", int(frame[1]));
        return; // a report too short to hold its status reports nothing
    }
    const quint8 zuletzt = m_t.z.TxBuf[2];
    // The reports for a door transfer and its units count only while it runs: once it has ended,
    // a late one changes nothing. Those of the scans and the stations' own (102, 106) always do.
    const bool tuer = a.Transfer_Laeuft;

    // An admin-code change that waits for its unit: the report is its own.
    if (!tuer && m_t.codewechsel && m_t.codewechsel->wartet()) {
        m_t.codewechsel->Statusmeldung(frame);
        return;
    }

    // A unit did not acknowledge the data start: again after about 90 ms, at most 20 times.
    if (tuer && zuletzt == 39 && a.Einheiten_Modus == 0xFD) {
        if (a.Datenbeginn_Wiederholung >= MaxDatenbeginn) {
            // The unit got none of its templates: its end ends the door failed.
            a.Abbruch_Text = 66;
            m_ende.gesendet(m_t.steuer.Frame_Ende_Senden());
            return;
        }
        ++a.Datenbeginn_Wiederholung;
        Wait::ticks(10, 80);
        if (a.Einheiten_Modus != 0xFD || m_t.z.TxBuf[2] != 39)
            return; // the job ended meanwhile (its adapter was lost), or the unit's answer came
        m_ende.gesendet(m_t.steuer.Frame_Datenbeginn_Null_Senden());
        return;
    }
    // A unit's program job failed.
    if (tuer && (a.Einheiten_Modus == 0xFD || (a.Einheiten_Modus == 0xFA && a.Einheit_Kanal_Zaehler > LetzterKanal))) {
        a.Einheit_Prog_Kennung = 0;
        a.Einheiten_Modus = 0;
        if (m_ende.zeilenUebrig() && m_t.F9)
            m_t.F9->haekchenLoeschen();
        m_ende.Fehlschlag(m_t.k.text(66), 66); // the transfer window says it failed
        return;
    }
    // A unit's channel search: the next channel 500 ms later, or the search is over.
    if (tuer && a.Einheit_Prog_Kennung == 56) {
        if (a.Einheit_Kanal_Zaehler > LetzterKanal) {
            a.Einheit_Prog_Kennung = 0;
            a.Einheiten_Modus = 0;
            m_ende.Beendet();
            if (m_t.F9)
                m_t.F9->schliessenStattAbbrechen();
        } else {
            QTimer& t = m_t.timers.Timer11;
            t.stop();
            t.setSingleShot(true);
            t.setInterval(Wait::ms(500));
            t.start();
        }
        return;
    }
    // An unanswered poll: the poll timer goes on by itself.
    if (zuletzt == 8)
        return;
    if (a.Scan_Modus == 173 || a.SN_Lese_Modus) {
        if (m_t.scan)
            m_t.scan->Statusmeldung();
        return;
    }

    const quint8 status = frame[3];
    if (!tuer && (status == 100 || status == 101 || status == 103))
        return;
    if (m_t.historie)
        m_t.historie->neueDatei();
    switch (status) {
    case 100:
        Keine_Antwort();
        return;
    case 101:
        // The station gives the transfer up; a batch gives the row up and goes on.
        if (m_ende.stapelLaeuft()) {
            m_ende.Fehlschlag(m_t.k.text(68));
            break;
        }
        m_ende.Beendet();
        m_t.k.funkMeldungen.info(Titel::Programm, m_t.k.text(68));
        if (m_t.F9 && m_t.F9->sichtbar())
            Fenster_Schliessen();
        break;
    case 102: {
        // The radio key's request is over first: the message may wait for the operator.
        if (m_t.stationen)
            m_t.stationen->Stationsantwort(frame);
        static constexpr int texte[] = {69, 145, 144};
        if (a.EKey_Modus < 3)
            hinweis(status, Titel::Programm, m_t.k.text(texte[a.EKey_Modus]), Dialogs::Icon::Information);
        break;
    }
    case 103:
        ++a.Ende_Wiederholung;
        if (a.Ende_Wiederholung < MaxEnde) {
            m_ende.gesendet(m_t.steuer.Frame_Ende_Senden());
        } else {
            // The lock never confirmed the end: the transfer ends failed (in a batch the row is
            // given up and the batch goes on).
            m_ende.Fehlschlag(m_t.k.text(66));
        }
        break;
    case 106:
        hinweis(status, QString(), QStringLiteral("Karte nicht erkannt!"), Dialogs::Icon::None);
        break;
    default:
        break;
    }
    hauptfensterFreigeben();
}

void Statusmeldung::hinweis(quint8 status, const QString& titel, const QString& text, Dialogs::Icon icon)
{
    if (!m_t.k.funkMeldungen.hinweis(titel, text, icon))
        qCInfo(zevFunk, "status report %d not shown: its message waits for the operator", int(status));
}

void Statusmeldung::Umzug_Unbeantwortet()
{
    // The channel file has no record of a keypad (a lock's record is not its own), so nothing is
    // marked: the keypad keeps the channel its unit record names, and its next code change
    // searches the channels for it. Its new code is in; the operator is told that it may not have
    // moved. Only the end command (5) unanswered: the move was confirmed (41) and recorded, so
    // the change ends as done.
    const bool umgezogen = m_t.z.TxBuf[2] == 5;
    m_ende.Beendet();
    m_t.k.funkMeldungen.info(Titel::Programm,
                             m_t.k.text(umgezogen ? CodeGeaendert : ZusatzTexte::EinheitNichtUmgezogen));
    hauptfensterFreigeben();
}

void Statusmeldung::Keine_Antwort()
{
    Funkauftrag& a = m_t.a;
    if (a.AufrufFenster == "F22") {
        Umzug_Unbeantwortet();
        return;
    }
    // The end command of a job that ends failed or cancelled went unanswered: the lock (or unit)
    // is in no session - it may never have taken a login whose answer could not be read. It was
    // heard on this channel: no channel search, no channel record marked, nothing more to tell.
    // The job ends as the answer would have ended it.
    if (m_t.z.TxBuf[2] == 5 && a.Abbruch_Text != 0) {
        const int t = a.Abbruch_Text;
        a.Abbruch_Text = 0;
        m_ende.Fehlschlag(m_t.k.text(t), t);
        return;
    }
    if (a.AufrufFenster == "F20")
        a.Kanalwechsel_Modus = 1;

    if (a.Kanalwechsel_Modus) {
        ++a.Kanal_Index;
        if (a.Kanal_Index <= LetzterKanal) {
            // The channels 1 to 12 in turn, after the channel the starter chose.
            a.Sende_Kanal = a.Kanal_Index;
            if (m_t.F18) {
                m_t.F18->anzeigen(true);
                m_t.F18->Fortschritt_F18(qint16(a.Kanal_Index * 6 + 100), 100, 200);
            }
            m_t.z.Kopf_Kennung = 17;
            m_ende.gesendet(m_t.steuer.Frame_Anmelden_Senden());
            return;
        }
        if (m_ende.stapelLaeuft()) {
            m_ende.Fehlschlag(m_t.k.text(66));
            return;
        }
        if (m_t.F18)
            m_t.F18->verbergen();
        a.Kanalwechsel_Modus = 0;
        m_ende.Beendet();
        m_t.k.funkMeldungen.info(Titel::Programm, m_t.k.text(82));
        return;
    }

    auto& folge = a.Einheiten_Folge;
    if (a.AufrufFenster == "UNIT") {
        if (folge.Versuche < MaxEinheitAnmeldungen && m_t.einheiten) {
            ++folge.Versuche;
            m_ende.gesendet(m_t.einheiten->Einheit_Anmelden(folge.Nr));
            return;
        }
        // An attached unit silent in its address job, also after three more logins. The lock
        // itself has answered, and its channel record is the lock's, not the unit's: nothing is
        // marked. The door ends failed, the units after it undone, and the operator is told
        // which unit does not answer.
        if (m_ende.zeilenUebrig() && m_t.F9)
            m_t.F9->haekchenLoeschen();
        m_ende.Fehlschlag_Melden(Fehlgeschlagen, ZusatzTexte::EinheitAntwortetNicht, false,
                                 QStringLiteral(" ") + QString::number(folge.Nr + 1));
        hauptfensterFreigeben();
        return;
    }
    if (m_ende.stapelLaeuft()) {
        m_ende.Fehlschlag(m_t.k.text(66));
        return;
    }
    if (m_t.kanaldatei)
        m_t.kanaldatei->RFX_Markieren(a.Schloss_Nr);
    m_ende.Beendet();
    m_t.k.funkMeldungen.info(Titel::Programm, m_t.k.text(67));
    if (m_t.F9 && m_t.F9->sichtbar())
        Fenster_Schliessen();
    hauptfensterFreigeben();
}
