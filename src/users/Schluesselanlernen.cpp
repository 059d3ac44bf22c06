/*
 * Sends the station requests that teach or look up an e-key, a transponder or a fingerprint, and
 * takes their answers into the user grid. Each request reserves the pending Ausweisanfrage in
 * stationWaehlen and switches to the needed port. It then sends a short command frame with senden,
 * and gesendet either records the request with its target row and user name or releases it. The
 * answers fill the shared Text3 to Text5, refuse an identifier another row already holds, and
 * write into the target row. They also reset that row's entry in the channel-difference file. The
 * key popup's cut and paste carry a key between rows in the shared ausschnitt.
 */
#include "users/Schluesselanlernen.h"

#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Portwechsel.h"
#include "link/port/Portmeldung.h"
#include "link/stations/KanalDiffDatei.h"
#include "link/port/SerialLink.h"
#include "link/stations/Stationszustand.h"
#include "link/frames/Steuerbefehle.h"
#include "users/Benutzersatz.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerzustand.h"
#include "common/Leerzeichen.h"
#include "users/Schluesseltexte.h"

using namespace Benutzerspalten;

namespace {

const QString EKeyTitel = QStringLiteral("E-Key");
const QColor Rot(255, 0, 0);
const QColor Schwarz(0, 0, 0);
const QColor Trefferhinten(255, 255, 128);
const QColor Treffertext(0, 0, 255);

constexpr quint8 Befehl_EKey = 103;
constexpr quint8 Befehl_Transponder_Freigabe = 112;
constexpr quint8 Befehl_Finger_Anlernen = 161;
constexpr quint8 Befehl_Transponder_Lesen = 163;

} // namespace

Schluesselanlernen::Schluesselanlernen(Kontext& k, Benutzerzustand& zustand, Ausweisanfrage& anfrage,
                                       Funkauftrag& auftrag, Stationszustand& stationen, Rahmenzustand& rahmen,
                                       SerialLink& port, Steuerbefehle& steuer)
    : m_k(k), m_z(zustand), m_anfrage(anfrage), m_a(auftrag), m_s(stationen), m_r(rahmen), m_port(port), m_steuer(steuer)
{
}

// ---------------------------------------------------------------------------------------------
// Requests

void Schluesselanlernen::Save_Ekey()
{
    ekeyAnfrage(EKeyArt::Anlernen);
}

void Schluesselanlernen::Search_Ekey()
{
    ekeyAnfrage(EKeyArt::Suchen);
}

void Schluesselanlernen::key_synchron()
{
    ekeyAnfrage(EKeyArt::Synchronisieren);
}

void Schluesselanlernen::ekeyAnfrage(EKeyArt art)
{
    // An e-key request goes over ProgPort. Transponder and fingerprint requests use AktivPort.
    if (!stationWaehlen(m_s.ProgPort))
        return;
    quint8 modus = 0;
    Dialogs& d = m_k.dialogs;
    // The first question chooses the teach mode: Yes gives mode 0 and No gives mode 1. Cancel
    // there, or Cancel on the second question, releases the reservation stationWaehlen made.
    if (art == EKeyArt::Anlernen) {
        const auto antwort = d.show(EKeyTitel, m_k.text(154), Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel,
                                    Dialogs::Answer::No);
        if (antwort == Dialogs::Answer::Cancel
            || d.show(EKeyTitel, m_k.text(44) + QStringLiteral("\n\r") + m_k.text(76), Dialogs::Icon::None,
                      Dialogs::Buttons::OkCancel, Dialogs::Answer::Ok) == Dialogs::Answer::Cancel) {
            m_anfrage.nichtGesendet();
            return;
        }
        m_a.EKey_Modus = 0;
        modus = antwort == Dialogs::Answer::Yes ? 0 : 1;
    } else {
        if (d.show(EKeyTitel, m_k.text(76), Dialogs::Icon::None, Dialogs::Buttons::OkCancel, Dialogs::Answer::Ok) ==
            Dialogs::Answer::Cancel) {
            m_anfrage.nichtGesendet();
            return;
        }
        // Synchronising sends mode 1 with EKey_Modus 1. Searching sends mode 100 with EKey_Modus
        // 2.
        m_a.EKey_Modus = art == EKeyArt::Synchronisieren ? 1 : 2;
        modus = art == EKeyArt::Synchronisieren ? 1 : 100;
    }
    m_a.KurzCmd_Kanal = kanal();
    m_a.KurzCmd_Modus = modus;
    using A = Ausweisanfrage::Art;
    const bool ok = senden(15, Befehl_EKey);
    // Only teaching records a target row. Search and sync record row 0 and no name.
    if (art == EKeyArt::Anlernen)
        gesendet(ok, A::EKeyAnlernen, zielzeile());
    else
        gesendet(ok, art == EKeyArt::Synchronisieren ? A::EKeySynchronisieren : A::EKeySuchen);
}

void Schluesselanlernen::Save_RFID()
{
    transponderAnfrage(0);
}

void Schluesselanlernen::Search_RFID()
{
    transponderAnfrage(Benutzerzustand::TransponderSuchen);
}

void Schluesselanlernen::transponderAnfrage(quint8 modus)
{
    if (!stationWaehlen(m_s.AktivPort))
        return;
    m_z.Transponder_Modus = modus;
    // Searching records no row; teaching records the row of BenutzerZeile[0].
    const bool suchen = modus == Benutzerzustand::TransponderSuchen;
    gesendet(senden(13, Befehl_Transponder_Lesen),
             suchen ? Ausweisanfrage::Art::TransponderSuchen : Ausweisanfrage::Art::TransponderAnlernen,
             suchen ? 0 : zielzeile());
}

bool Schluesselanlernen::FS_anerlen()
{
    if (!stationWaehlen(m_s.AktivPort))
        return false;
    const bool ok = senden(13, Befehl_Finger_Anlernen);
    // The row is BenutzerZeile[1], set by a press on the grid's finger column. If that row is not
    // a user row, 0 is recorded.
    gesendet(ok, Ausweisanfrage::Art::Finger, benutzerzeile(m_z.BenutzerZeile[1]));
    return ok;
}

bool Schluesselanlernen::stationWaehlen(quint8 port)
{
    // If the reservation fails there is nothing to release, so this exit skips nichtGesendet.
    // Every later exit calls it.
    if (!m_anfrage.belegen())
        return false;
    if (!Stationszustand::istPort(port)) {
        m_anfrage.nichtGesendet();
        m_k.dialogs.warning(Titel::Programm, m_k.text(195));
        return false;
    }
    if (Portwechsel::wechseln(m_port, m_r, port))
        return true;
    m_anfrage.nichtGesendet();
    m_k.dialogs.warning(Titel::Programm, Port_Meldung(m_k, m_port));
    return false;
}

void Schluesselanlernen::gesendet(bool ok, Ausweisanfrage::Art art, int zeile)
{
    if (!ok) {
        m_anfrage.nichtGesendet();
        return;
    }
    // A row is nonzero only when benutzerzeile found a grid, so m_raster is read only in that
    // case.
    m_anfrage.gesendet(art, zeile, zeile ? m_raster->text(zeile, Name) : QString());
}

bool Schluesselanlernen::senden(quint8 len, quint8 befehl)
{
    if (m_steuer.Frame_Kurzbefehl_Senden(len, befehl) == Rahmenergebnis::Gesendet)
        return true;
    m_k.dialogs.warning(Titel::Programm, Port_Meldung(m_k, m_port));
    return false;
}

quint8 Schluesselanlernen::kanal() const
{
    const int k = m_k.einstellungen.funkkanalZahl();
    // A channel outside 1 to 12 in the settings, 0 or 15 for example, falls back to channel 1.
    return k >= 1 && k <= 12 ? quint8(k) : 1;
}

// ---------------------------------------------------------------------------------------------
// The key popup's editing

void Schluesselanlernen::Key_loeschen()
{
    // The default is Cancel. Without a grid, nothing is asked or cleared.
    if (!m_raster || m_k.dialogs.show(QStringLiteral("Key"), m_k.text(77), Dialogs::Icon::None,
                                      Dialogs::Buttons::OkCancel, Dialogs::Answer::Cancel) != Dialogs::Answer::Ok)
        return;
    GridModel::Span zeilen = m_raster->selectedRows();
    // The selection is clamped to the user rows, so header rows inside it keep their text.
    for (int r = qMax(zeilen.first, int(ErsteZeile)); r <= qMin(zeilen.last, int(LetzteZeile)); ++r)
        m_raster->setText(r, Schluessel, QString());
}

void Schluesselanlernen::key_ausschneiden()
{
    const int r = zielzeile();
    if (!r)
        return;
    GridModel& m = *m_raster;
    Benutzerzustand::Ausschnitt& a = m_z.ausschnitt;
    a.gefuellt = true;
    a.id = m.text(r, Schluessel);
    a.daten = m.text(r, Daten);
    m.setText(r, Schluessel, QString());
    m.setText(r, Daten, QString());
    m.setCurrent(r, Schluessel);
    // The channel values are cleared first, so a row without a record in the difference file does
    // not carry the previous cut's values.
    a.ekeychange.clear();
    a.systemkanal.clear();
    if (Hilfsroutinen::Datei_Existiert(KanalDiffDatei::pfad(m_k.paths))) {
        // The difference record is read at r - 1 for grid row r.
        if (const auto satz = KanalDiffDatei::lesen(m_k.paths, r - 1)) {
            a.ekeychange = KanalDiffRec::getrimmt(satz->Ekeychange);
            a.systemkanal = KanalDiffRec::getrimmt(satz->Systemkanal);
        }
    }
}

void Schluesselanlernen::key_einfuegen()
{
    const int r = zielzeile();
    Benutzerzustand::Ausschnitt& a = m_z.ausschnitt;
    // Without a cut there is nothing to paste. A second paste after one cut also does nothing,
    // because the cut is emptied below.
    if (!r || !a.gefuellt)
        return; // nothing cut: the row keeps its key
    GridModel& m = *m_raster;
    if (Hilfsroutinen::Datei_Existiert(KanalDiffDatei::pfad(m_k.paths))) {
        QString fehler;
        const bool geschrieben = KanalDiffDatei::RFX_EKey_Einsetzen(m_k.paths, r, a.ekeychange, a.systemkanal, &fehler);
        dateifehler(geschrieben, fehler);
        // Any ekeychange other than "0" turns the key red, and that includes an empty one.
        m.setCellForeColor(r, Schluessel, a.ekeychange != "0" ? Rot : Schwarz);
    }
    m.setText(r, Schluessel, a.id);
    m.setText(r, Daten, a.daten);
    // The cut is emptied, so each cut can be pasted once.
    a = Benutzerzustand::Ausschnitt{};
    m.setCurrent(r, Schluessel);
}

// ---------------------------------------------------------------------------------------------
// Answers

void Schluesselanlernen::EKey_Uebernehmen(const Puffer& rx, int zeile)
{
    if (!m_raster)
        return;
    m_z.Text3 = Schluesseltexte::ekeyId(rx);
    m_z.Text4 = Schluesseltexte::ekeyDaten(rx);
    const QString id = Schluesseltexte::ekeyGespeichert(m_z.Text3);
    m_z.Text5 = id;
    const QList<int> gleich = zeilenMit(id);
    // One message is shown per row that already holds the identifier.
    for (int i = 0; i < gleich.size(); ++i)
        m_k.dialogs.info(Titel::Programm, m_k.text(73));
    // A duplicate is not stored anywhere, and the raw texts are cleared.
    if (!gleich.isEmpty()) {
        m_z.Text3.clear();
        m_z.Text4.clear();
        return;
    }
    if (const int r = benutzerzeile(zeile)) {
        schluesselEintragen(r, id, Schluesseltexte::ekeyGespeichert(m_z.Text4));
        RFX_Zuruecksetzen(r);
    } else if (m_anfrage.zeile()) {
        m_anfrage.benutzerFehlt(); // its user has left the table meanwhile
    }
}

void Schluesselanlernen::Transponder_Uebernehmen(const Puffer& rx)
{
    if (!m_raster)
        return;
    m_z.Text3 = Schluesseltexte::transponderId(rx);
    m_z.Text5 = Schluesseltexte::transponderGespeichert(m_z.Text3);
    const QList<int> gleich = zeilenMit(m_z.Text5);
    // A search answer only looks the transponder up. Only the first matching row is coloured, and
    // the grid is not changed otherwise.
    if (gleich.isEmpty()) {
        m_k.dialogs.info(Titel::Programm, m_k.text(144));
    } else {
        GridModel& m = *m_raster;
        const int r = gleich.first();
        m.setCellBackColor(r, Schluessel, Trefferhinten);
        m.setCellForeColor(r, Schluessel, Treffertext);
        m_k.dialogs.info(Titel::Programm, m_k.text(37) + QLatin1Char(' ') + m.text(r, Slot) + QLatin1Char('\r') +
                                              m_k.text(38) + QStringLiteral(": ") + m.text(r, Name));
    }
    // The optional callback runs after either outcome.
    if (m_fensterZeigen)
        m_fensterZeigen();
}

void Schluesselanlernen::Transponder2_Uebernehmen(const Puffer& rx, int zeile)
{
    if (!m_raster)
        return;
    // The texts are cleared first, so an answer for a card that is not released leaves no
    // identifier behind.
    m_z.Text3.clear();
    m_z.Text4.clear();
    if (rx[3] >= 128) {
        // A card that is not released yet: the operator may release it.
        if (m_k.dialogs.show(m_k.text(105), m_k.text(241), Dialogs::Icon::None, Dialogs::Buttons::YesNo,
                             Dialogs::Answer::Yes) == Dialogs::Answer::Yes) {
            m_a.KurzCmd_Kanal = 1;
            m_a.KurzCmd_Modus = 1;
            // The release goes out on channel 1 in mode 1 through senden alone, so it is neither
            // recorded nor released as a request.
            senden(14, Befehl_Transponder_Freigabe);
        }
        return;
    }
    m_z.Text3 = Schluesseltexte::transponderId(rx);
    m_z.Text4 = Schluesseltexte::transponderDaten(rx);
    const QString id = Schluesseltexte::transponderGespeichert(m_z.Text3);
    m_z.Text5 = id;
    const QList<int> gleich = zeilenMit(id);
    for (int i = 0; i < gleich.size(); ++i)
        m_k.dialogs.info(Titel::Programm, m_k.text(200));
    // The length message is shown only when there is no duplicate, since the duplicate messages
    // were shown already.
    if (!gleich.isEmpty() || id.size() > Benutzersatz::EKeyID.breite) {
        // An identifier longer than the user file keeps would be cut there and no longer read
        // as this transponder: it is not stored.
        if (gleich.isEmpty())
            m_k.dialogs.info(Titel::Programm, m_k.text(ZusatzTexte::TransponderZuLang));
        m_z.Text3.clear();
        m_z.Text4.clear();
        return;
    }
    if (const int r = benutzerzeile(zeile)) {
        schluesselEintragen(r, id, Schluesseltexte::transponderGespeichert(m_z.Text4));
        RFX_Zuruecksetzen(r);
    } else if (m_anfrage.zeile()) {
        m_anfrage.benutzerFehlt(); // its user has left the table meanwhile
    }
}

void Schluesselanlernen::schluesselEintragen(int zeile, const QString& id, const QString& daten)
{
    GridModel& m = *m_raster;
    m.setText(zeile, Schluessel, id);
    m.setText(zeile, Daten, daten);
    // Both cells are aligned left and centred vertically.
    m.setCellAlignment(zeile, Schluessel, Qt::AlignLeft | Qt::AlignVCenter);
    m.setCellAlignment(zeile, Daten, Qt::AlignLeft | Qt::AlignVCenter);
}

void Schluesselanlernen::RFX_Zuruecksetzen(int zeile)
{
    // The black text replaces the red that key_einfuegen may have set. The file is reset even
    // without a grid.
    if (m_raster)
        m_raster->setCellForeColor(zeile, Schluessel, Schwarz);
    QString fehler;
    dateifehler(KanalDiffDatei::RFX_Zuruecksetzen(m_k.paths, zeile, &fehler), fehler);
}

QList<int> Schluesselanlernen::zeilenMit(const QString& id) const
{
    QList<int> zeilen;
    // Both sides are compared trimmed, so " AB12 " in a cell matches "AB12".
    const QString gesucht = Leerzeichen::beide(id);
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        if (Leerzeichen::beide(m_raster->text(r, Schluessel)) == gesucht)
            zeilen.append(r);
    return zeilen;
}

int Schluesselanlernen::zielzeile() const
{
    return benutzerzeile(m_z.BenutzerZeile[0]);
}

int Schluesselanlernen::benutzerzeile(int zeile) const
{
    // 0 means no row to every caller, since no user row is 0.
    return m_raster && istBenutzerzeile(zeile) ? zeile : 0;
}

void Schluesselanlernen::dateifehler(bool geschrieben, const QString& fehler)
{
    if (!geschrieben)
        Speicherfehler_Melden(m_k, KanalDiffDatei::pfad(m_k.paths), fehler);
}
