/*
 * Turns a click on the transfer list into a lock job, using job state shared with the windows and
 * the radio link through Programmierumgebung. FGK13_Click filters the cell, toggles the batch mark
 * or refuses while the radio is taken. It then runs vorspann, which resets leftovers of the last
 * job and switches to the lock's station port. After that, programmieren, lesen or codeAendern
 * fill Funkauftrag, Programmierzustand, Programmierdaten and the frame target, and return a Folge
 * naming the window the caller opens. On an early stop, the fields already written stay as they
 * are.
 */
#include "programming/Auftragsstart.h"

#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Portwechsel.h"
#include "link/frames/Rahmenzustand.h"
#include "link/frames/Schlossbereiche.h"
#include "link/frames/Steuerbefehle.h"
#include "link/frames/Verweigerung.h"
#include "link/port/Funkbelegung.h"
#include "link/port/Portmeldung.h"
#include "link/port/SerialLink.h"
#include "link/transfer/Historienzustand.h"
#include "link/transfer/Tuertransfer.h"
#include "link/views/BatterieView.h"
#include "programming/Datensatzaufbau.h"
#include "programming/Kanaldaten.h"
#include "programming/Programmierzustand.h"
#include "programming/Schlossadresse.h"
#include "programming/Stationswahl.h"
#include "programming/TransferGitter.h"
#include "programming/Transferliste.h"

using namespace TransferGitter;

namespace {

// Returned by Einstellung_AEsn in place of Hex_SN; callers compare the result against it to stop
// the job.
const QString Fehler = QStringLiteral("FEHLER");
// Text numbers: the question box's title and the "history first?" question.
constexpr int FrageTitel = 90;
constexpr int HistorieZuerst = 63;

} // namespace

Auftragsstart::Auftragsstart(Programmierumgebung& u, BatterieView* batterie) : m_u(u), m_batterie(batterie) {}

void Auftragsstart::info(const QString& text)
{
    m_u.k.dialogs.info(Titel::Programm, text);
}

Auftragsstart::Folge Auftragsstart::FGK13_Click(Transferliste& liste, int zeile, int spalte)
{
    // Only rows 1 to Zeilen-1 can start anything; row 0 and rows past the grid do nothing.
    if (zeile < 1 || zeile >= Zeilen)
        return Folge::Nichts;
    if (spalte == Marke) {
        liste.markeUmschalten(zeile);
        return Folge::Nichts;
    }
    // Columns other than the three job columns, and cells the list reports as dead, do nothing.
    if ((spalte != Programmieren && spalte != Lesen && spalte != Codewechsel) || liste.tot(zeile, spalte))
        return Folge::Nichts;
    // Checked before vorspann, so no job state is reset and no port is switched while another job
    // holds the radio.
    if (!m_u.belegung.frei()) {
        m_u.belegung.verweigern(m_u.k);
        return Folge::Nichts;
    }
    // vorspann runs first because each job step reads the cleared flags, the switched port and
    // Schloss_Nr it leaves behind.
    if (!vorspann(liste, zeile))
        return Folge::Nichts;
    switch (spalte) {
    case Programmieren: return programmieren(liste, zeile);
    case Lesen: return lesen(liste, zeile);
    default: return codeAendern(liste, zeile);
    }
}

bool Auftragsstart::vorspann(Transferliste& liste, int zeile)
{
    // Clears counters and flags an earlier job may have left, then finds and opens the station's
    // port; e.g. a click in row 5 ends with Schloss_Nr and UnitNr set to 5.
    Funkauftrag& a = m_u.auftrag;
    Programmierzustand& p = m_u.zustand;
    const GridModel& g = liste.grid();
    p.EKey_Vorhanden = 0;
    m_u.rahmen.Rahmen_Zaehler = 0;
    a.Abbruch_Anforderung = 0;
    m_u.historie.HistDatei_Status = 0;
    a.Kanal_Index = 0;
    if (m_batterie)
        m_batterie->batterieVerbergen();
    m_u.daten.Zwei_Durchlaeufe = 0;
    a.AufrufFenster.clear();

    const int port = Schloss_Port_Suchen(g.text(zeile, StationName), g.text(zeile, StationSerial));
    if (port == Stationswahl::KeinPort) {
        // The two texts are joined with "\n\r" into one box.
        info(m_u.k.text(192) + QStringLiteral("\n\r") + m_u.k.text(193));
        return false;
    }
    if (!Stationswahl::portGueltig(port)) {
        info(m_u.k.text(194));
        return false;
    }
    // A port that will not open is reported with Port_Meldung's text, and the job does not start.
    if (!Portwechsel::wechseln(m_u.port, m_u.rahmen, port)) {
        m_u.k.dialogs.warning(Titel::Programm, Port_Meldung(m_u.k, m_u.port));
        return false;
    }
    a.Schlossname = g.text(zeile, Name);
    a.Schloss_Nr = quint16(zeile);
    p.UnitNr = quint16(zeile);
    return true;
}

int Auftragsstart::Schloss_Port_Suchen(const QString& name, const QString& serial)
{
    // Without automatic detection, the port that is open now serves every row, whatever its
    // station columns say.
    if (!m_u.k.einstellungen.automatischerPort())
        return m_u.port.portNumber();
    // The station found by the scan as it is now: the list's columns show it as it was when the
    // list was loaded.
    if (const auto einzige = Stationswahl::einzigeStation(m_u.stationen, m_u.ports)) {
        m_u.zustand.Schloss_StationSN = *einzige;
        return Stationswahl::portVonStation(*einzige, m_u.stationen, m_u.ports);
    }
    // A blank station name gives text 198 and KeinPort; vorspann then stops the job.
    if (name.trimmed().isEmpty()) {
        info(m_u.k.text(198));
        return Stationswahl::KeinPort;
    }
    // The trimmed serial is kept as the lock's station serial even when no port is found for it.
    m_u.zustand.Schloss_StationSN = serial.trimmed();
    return Stationswahl::portVonStation(serial, m_u.stationen, m_u.ports);
}

Kanaldaten::Wahl Auftragsstart::kanaldatenLaden(int zeile)
{
    const Kanaldaten::Wahl w = Kanaldaten::waehlen(m_u.k, zeile);
    // The warning does not stop the job: the choice is still stored and returned.
    if (!w.Warnung.isEmpty())
        m_u.k.dialogs.warning(Titel::Programm, w.Warnung);
    m_u.auftrag.Kanal_Info = w.Info;
    return w;
}

QString Auftragsstart::Einstellung_AEsn(const QString& adresse)
{
    // An empty address gives "FEHLER" with no message.
    if (adresse.isEmpty())
        return Fehler;
    const auto bytes = Schlossadresse::lesen(adresse);
    if (!bytes) {
        m_u.k.dialogs.warning(Titel::Programm, m_u.k.text(ZusatzTexte::SchlossadresseUngueltig));
        return Fehler;
    }
    // Zieladresse and Hex_SN change only for an address that parses.
    m_u.rahmen.Zieladresse = *bytes;
    m_u.zustand.Hex_SN = Schlossadresse::Hex_SN(*bytes);
    return m_u.zustand.Hex_SN;
}

void Auftragsstart::Datum_Uhrzeit_akt(const Transferliste& liste)
{
    // Opt_Zeiteinstellung is 1 only for non-blank text; a cell of "  " gives 0 after trimming.
    m_u.daten.Opt_Zeiteinstellung = liste.grid().text(m_u.zustand.Akt_Zeile, Opt5).trimmed().isEmpty() ? 0 : 1;
}

bool Auftragsstart::historieFragen()
{
    // The default button is No, the "program only" answer.
    const Dialogs::Answer antwort = m_u.k.dialogs.show(m_u.k.text(FrageTitel), m_u.k.text(HistorieZuerst),
                                                       Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel,
                                                       Dialogs::Answer::No);
    if (antwort == Dialogs::Answer::Cancel)
        return false;
    Funkauftrag& a = m_u.auftrag;
    const bool ja = antwort == Dialogs::Answer::Yes;
    // Yes gives Historie_Zuerst 1 and Hist_Modus 255; No gives both 0; Upload_Modus is 0 either
    // way.
    a.Historie_Zuerst = ja ? 1 : 0;
    a.Upload_Modus = 0;
    a.Hist_Modus = ja ? 255 : 0;
    return true;
}

bool Auftragsstart::datensatzLaden(Transferliste& liste, int zeile)
{
    const Datensatz ds = PrgDaten_laden(liste.schlosszeile(zeile), Datensatz::Form::Einzeln, m_u.k.paths, m_u.k.clock,
                                        m_u.k.texte);
    // The data set's messages are shown whether or not it is ready.
    Meldungen_Zeigen(ds.Meldungen, m_u.k.dialogs);
    if (!ds.bereit())
        return false;
    // Only a ready data set is copied into the shared job data and the frame target.
    ds.uebernehmen(m_u.daten, m_u.auftrag);
    m_u.rahmen.Zieladresse = ds.Zieladresse;
    Programmierzustand& p = m_u.zustand;
    p.Fortschritt_Max = ds.Fortschritt_Max;
    p.EKey_Vorhanden = ds.EKey_Vorhanden;
    p.Fingerabdruck = ds.Fingerabdruck;
    p.Fenster = ds.Fenster;
    return true;
}

void Auftragsstart::zweiDurchlaeufe()
{
    // 1 only when the unit serial needs two passes and the data set brought an e-key;
    // EKey_Vorhanden comes from datensatzLaden, so this must run after it.
    m_u.daten.Zwei_Durchlaeufe =
        Schlossbereiche::ZweiDurchlaeufe(m_u.daten.Einheit_SN) && m_u.zustand.EKey_Vorhanden != 0 ? 1 : 0;
}

Auftragsstart::Folge Auftragsstart::admincode()
{
    // Both the program and the read routes open the admin-code window with the lock route and
    // F11_Modus 3.
    m_u.zustand.Weg = Programmierzustand::Startweg::Schloss;
    m_u.zustand.F11_Modus = 3;
    return Folge::Admincode;
}

bool Auftragsstart::schlossUndDatensatz(Transferliste& liste, int zeile)
{
    const GridModel& g = liste.grid();
    m_u.auftrag.Schlossname = g.text(zeile, Name);
    if (Einstellung_AEsn(g.text(zeile, Adresse)) == Fehler)
        return false;
    // The parsed address is kept as a copy before the data set is loaded.
    m_u.auftrag.Schlossadresse_Kopie = m_u.rahmen.Zieladresse;
    if (!datensatzLaden(liste, zeile))
        return false;
    zweiDurchlaeufe();
    return true;
}

Auftragsstart::Folge Auftragsstart::programmieren(Transferliste& liste, int zeile)
{
    Funkauftrag& a = m_u.auftrag;
    m_u.historie.Batterie_Gezeigt = 0;
    a.Template_Index = 0;
    const Kanaldaten::Wahl kanal = kanaldatenLaden(zeile);

    // The order of the question and the data set depends on whether the lock's channel record asks
    // for a channel change.
    if (!kanal.Wechsel) {
        // On the standard channel: the question first, then the data set.
        if (!historieFragen())
            return Folge::Nichts;
        a.Sende_Kanal = kanal.Sende_Kanal;
        a.Kanalwechsel_Modus = 0;
        return schlossUndDatensatz(liste, zeile) ? admincode() : Folge::Nichts;
    }

    // Off the standard channel: the data set first, then the question; the job starts on the
    // lock's recorded channel with the channel change.
    if (!schlossUndDatensatz(liste, zeile) || !historieFragen())
        return Folge::Nichts;
    a.Sende_Kanal = kanal.Sende_Kanal;
    a.Kanalwechsel_Modus = 1;
    // The channel change starts its channel index from 0.
    a.Kanal_Index = 0;
    return admincode();
}

Auftragsstart::Folge Auftragsstart::lesen(Transferliste& liste, int zeile)
{
    Funkauftrag& a = m_u.auftrag;
    Programmierzustand& p = m_u.zustand;
    const GridModel& g = liste.grid();
    m_u.historie.Batterie_Gezeigt = 0;
    a.Historie_Zuerst = 0;
    p.Fenster = Datensatz::Anzeige{};
    // Check1 takes the name vorspann copied from the Name column.
    p.Fenster.Check1 = a.Schlossname;
    if (Einstellung_AEsn(g.text(zeile, Adresse)) == Fehler)
        return Folge::Nichts;
    // Text 65 confirms the read; any answer but Ok stops the job before Akt_Zeile is set.
    if (m_u.k.dialogs.show(Titel::Programm, m_u.k.text(65), Dialogs::Icon::None, Dialogs::Buttons::OkCancel,
                           Dialogs::Answer::Ok) != Dialogs::Answer::Ok)
        return Folge::Nichts;
    p.Akt_Zeile = quint16(zeile);
    a.Kanalwechsel_Modus = kanaldatenLaden(zeile).Wechsel ? 1 : 0;
    a.Schlossname = g.text(zeile, Name);
    // Reads row Akt_Zeile, so it must follow the line that sets it.
    Datum_Uhrzeit_akt(liste);
    // A read is sent on the configured channel number; the channel record only decides
    // Kanalwechsel_Modus.
    a.Sende_Kanal = quint8(m_u.k.einstellungen.funkkanalZahl());
    a.Upload_Modus = 1;
    // The progress range for a read (4000) is larger than the one for a code change (400).
    p.Fortschritt_Max = 4000;
    p.EKey_Vorhanden = 0;
    p.Fingerabdruck = false;
    // The unit serial comes from the address that Einstellung_AEsn has just stored.
    m_u.daten.Einheit_SN = Schlossadresse::wert(m_u.rahmen.Zieladresse);
    return admincode();
}

Auftragsstart::Folge Auftragsstart::codeAendern(Transferliste& liste, int zeile)
{
    Funkauftrag& a = m_u.auftrag;
    if (Einstellung_AEsn(liste.grid().text(zeile, Adresse)) == Fehler)
        return Folge::Nichts;
    // A lock off the standard channel is searched on the channels when it does not answer there.
    a.Kanalwechsel_Modus = kanaldatenLaden(zeile).Wechsel ? 1 : 0;
    a.Sende_Kanal = quint8(m_u.k.einstellungen.funkkanalZahl());
    a.Upload_Modus = 0;
    m_u.zustand.Fortschritt_Max = 400;
    // Channels 1 to 12 are accepted, the same range Admincodewechsel::starten checks again.
    if (a.Sende_Kanal < 1 || a.Sende_Kanal > 12) {
        m_u.k.dialogs.warning(Titel::Programm, m_u.k.text(ZusatzTexte::FunkkanalUngueltig));
        return Folge::Nichts;
    }
    // Sent at every click: a change that was started holds the radio until it has ended.
    const QString meldung = Verweigerung_Meldung(m_u.k, m_u.port, m_u.transfer.steuer().Frame_Kanal_Waehlen());
    if (!meldung.isEmpty()) {
        m_u.k.dialogs.warning(Titel::Programm, meldung);
        return Folge::Nichts;
    }
    // The code-change window then needs the operator's entries before Admincodewechsel::starten
    // sends the login.
    return Folge::Codewechsel;
}
