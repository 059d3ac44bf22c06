/*
 * Keeps the batch's rows and runs its start, stop and end around the step machine, and takes what
 * the radio link reports through the BatchView and NetzBatchView overrides. Rows are copied from
 * the transfer list only while no batch runs. Starting takes the radio, sends radio-job messages
 * into the row under way, and starts either the step timer or the countdown. Every end goes
 * through ende, which stops all three timers, frees the radio and counts m_lauf up, so that
 * callbacks queued for an earlier lock do nothing.
 */
#include "programming/Stapellauf.h"

#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/Kontext.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/network/Netzwerktransfer.h"
#include "link/port/Funkbelegung.h"
#include "programming/TransferGitter.h"

using namespace StapelGitter;

namespace {

constexpr int Fehlgeschlagen = 66;
constexpr int AlleBearbeitet = 265;
// The gap between one row's end and the next row's step.
constexpr int NaechsteZeileMs = 3000;

// The columns the hand-over copies: 0 to 8 and 12 to 14, each of the same number in both grids.
constexpr int Kopiert[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14};

} // namespace

Stapellauf::Stapellauf(Programmierumgebung& umgebung, QObject* parent) : QObject(parent), m_u(umgebung)
{
    // All three timers are one-shot, so each tick must start its timer again if it is to repeat.
    for (QTimer* t : {&Timer1, &Timer2, &Timer3})
        t->setSingleShot(true);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer3.setObjectName(QStringLiteral("Timer3"));
    connect(&Timer1, &QTimer::timeout, this, &Stapellauf::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &Stapellauf::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &Stapellauf::Timer3_Timer);
}

Stapellauf::~Stapellauf()
{
    // The radio jobs' messages never go to a batch that is gone.
    if (laeuft())
        m_u.k.funkMeldungen.umleiten({});
}

QString Stapellauf::text(int n) const
{
    return m_u.k.text(n);
}

// ---------------------------------------------------------------------------------------------
// Rows

QList<int> Stapellauf::markiert(const GridModel& liste)
{
    QList<int> zeilen;
    // The search starts at row 1.
    for (int k = 1; k < TransferGitter::Zeilen; ++k)
        if (liste.text(k, TransferGitter::Marke).trimmed() == QStringLiteral("X"))
            zeilen.append(k);
    return zeilen;
}

int Stapellauf::uebernehmen(const GridModel& liste)
{
    return zeilenUebernehmen(liste, markiert(liste));
}

int Stapellauf::uebernehmen(const GridModel& liste, int zeile, const QString& stationSerial)
{
    // A row out of range hands over no row at all, and the call gives 0.
    const bool gueltig = zeile >= 1 && zeile < TransferGitter::Zeilen;
    return zeilenUebernehmen(liste, gueltig ? QList<int>{zeile} : QList<int>{}, &stationSerial);
}

int Stapellauf::zeilenUebernehmen(const GridModel& liste, const QList<int>& nummern, const QString* stationSerial)
{
    // A running batch keeps its rows, and the call gives 0.
    if (laeuft())
        return 0;
    m_zeilen.clear();
    for (int k : nummern) {
        Stapelzeile z;
        for (int c : Kopiert)
            z.spalte[size_t(c)] = liste.text(k, c);
        // The station from the admin-code window replaces the copied column 14.
        if (stationSerial)
            z.spalte[StationSerial] = *stationSerial;
        m_zeilen.append(z);
    }
    // Handing rows over resets the state to Leer, so a batch that has ended can take new rows and
    // be started again.
    m_zustand = Zustand::Leer;
    emit zeilenGeaendert();
    return zeilen();
}

QList<int> Stapellauf::schloesser() const
{
    QList<int> l;
    for (const Stapelzeile& z : m_zeilen)
        l.append(z.nummer());
    return l;
}

void Stapellauf::markieren(int zeile, const QString& marke, const QString& t)
{
    // Rows are 1-based; a row out of range is ignored without a signal.
    if (zeile < 1 || zeile > zeilen())
        return;
    m_zeilen[zeile - 1].markieren(marke, t);
    emit zeileGeaendert(zeile);
}

void Stapellauf::meldungSammeln(const QString& t)
{
    // A message goes to the row under way, Prg_Zeile; one that arrives with Prg_Zeile out of range
    // is dropped.
    const int zeile = m_u.auftrag.Prg_Zeile;
    if (zeile < 1 || zeile > zeilen())
        return;
    m_zeilen[zeile - 1].melden(t);
    emit zeileGeaendert(zeile);
}

// ---------------------------------------------------------------------------------------------
// Start, stop, end

bool Stapellauf::laeuft() const
{
    // Leer and Beendet are the states in which nothing runs.
    return m_zustand == Zustand::Countdown || m_zustand == Zustand::Laeuft || m_zustand == Zustand::Haelt;
}

bool Stapellauf::starten(bool datenNeu, const std::optional<QDateTime>& startzeit)
{
    // A batch needs rows, and only one batch may run at a time.
    if (m_zeilen.isEmpty() || laeuft())
        return false;
    if (!m_u.belegung.belegenOderMelden(Funkbelegung::Auftrag::Stapel, m_u.k))
        return false;
    Funkauftrag& a = m_u.auftrag;
    m_datenNeu = datenNeu;
    // The results of an earlier run are wiped before the new run marks its rows again.
    for (Stapelzeile& z : m_zeilen) {
        z.meldungen.clear();
        z.markieren(QString(), QString());
    }
    emit zeilenGeaendert();
    a.Prg_Zeilen = quint16(zeilen());
    a.Prg_Zeile = 1;
    a.Prg_Schritt = "PrgStart";
    a.Stapel_Wartet = true; // an adapter lost meanwhile stops the batch
    m_lauf = 0;
    m_weiter = false;
    m_netzLaeuft = false;
    m_anzeige = Anzeige{};
    // From here to ende, radio-job messages go into the status of the row under way and are never
    // shown as boxes.
    m_u.k.funkMeldungen.umleiten([this](const QString& t) { meldungSammeln(t); });
    // With a start time, Timer3 ticks instead; its first tick checks the data sets, and each later
    // tick refreshes the time left until the start minute comes.
    if (startzeit) {
        m_zustand = Zustand::Countdown;
        m_spaetstart.Start_Datum = startzeit->date();
        m_spaetstart.Start_Stunde = startzeit->time().hour();
        m_spaetstart.Start_Minute = startzeit->time().minute();
        m_chk = false;
        Timer3.setInterval(Wait::ms(5000));
        Timer3.start();
    } else {
        m_zustand = Zustand::Laeuft;
        // Without a start time, the first step, the check pass, goes through the step timer.
        schrittIn("PrgStart", 1000);
    }
    emit anzeigeGeaendert();
    emit gestartet();
    return true;
}

void Stapellauf::stoppen()
{
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    if (!laeuft())
        return;
    if (m_u.auftrag.Transfer_Laeuft || m_netzLaeuft) {
        // The lock under way finishes; its end starts no further row. A gateway that keeps it
        // waiting as busy gives it up at once.
        m_zustand = Zustand::Haelt;
        m_anzeige.phaseDunkel = false;
        emit anzeigeGeaendert();
        if (m_netzLaeuft && m_netz)
            m_netz->stapelAngehalten();
        return;
    }
    // No lock is under way, so the batch ends here, and Angehalten shows no end message.
    ende(Ende::Angehalten);
}

// Stopping Timer1 before it starts again replaces any step still pending with this one.
void Stapellauf::schrittIn(const char* schritt, int ms)
{
    m_u.auftrag.Prg_Schritt = schritt;
    m_u.auftrag.Stapel_Wartet = true;
    Timer1.stop();
    Timer1.setInterval(Wait::ms(ms));
    Timer1.start();
}

// With three rows and Prg_Zeile at 3, no next row is left, and the batch ends as finished.
void Stapellauf::weiterOderEnde()
{
    Funkauftrag& a = m_u.auftrag;
    if (m_zustand == Zustand::Haelt) {
        ende(Ende::Angehalten);
        return;
    }
    if (a.Prg_Zeile < a.Prg_Zeilen) {
        ++a.Prg_Zeile;
        schrittIn("PrgNextDataset", NaechsteZeileMs);
        return;
    }
    ende(Ende::Fertig);
}

void Stapellauf::ende(Ende art)
{
    // This guard turns a second end into nothing, for example a stop after the batch has already
    // ended.
    if (!laeuft())
        return;
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    m_zustand = Zustand::Beendet;
    m_netzLaeuft = false;
    // Any callback queued with the old m_lauf value now finds it changed and does nothing.
    ++m_lauf;
    m_anzeige.phaseSichtbar = false;
    m_anzeige.fortschrittSichtbar = false;
    m_anzeige.fortschritt = 0;
    m_anzeige.countdownSichtbar = false;
    // The redirection is lifted before endeMelden, so the end message is not written into a row's
    // status.
    m_u.k.funkMeldungen.umleiten({});
    m_u.auftrag.Stapel_Wartet = false;
    m_u.belegung.freigeben(Funkbelegung::Auftrag::Stapel);
    emit anzeigeGeaendert();
    emit beendet();
    if (art == Ende::Fertig)
        endeMelden();
}

void Stapellauf::endeMelden()
{
    // A row is done when its lock was programmed (">>") or its history read through a gateway
    // ("<<"); every other row failed, was refused or was passed over. The message is a radio job's:
    // it waits while the end's question about the batch stands.
    int erledigt = 0;
    for (const Stapelzeile& z : m_zeilen)
        if (z.marke() == QStringLiteral(">>") || z.marke() == QStringLiteral("<<"))
            ++erledigt;
    // With 5 rows, 3 of them marked ">>" or "<<", the message counts 3 done and 2 failed.
    const int fehlgeschlagen = zeilen() - erledigt;
    if (fehlgeschlagen == 0) {
        m_u.k.funkMeldungen.info(Titel::Programm, text(AlleBearbeitet));
        return;
    }
    m_u.k.funkMeldungen.warning(Titel::Programm, text(ZusatzTexte::StapelNichtAlle) + QStringLiteral("\r\n") +
                                                     text(ZusatzTexte::StapelErledigt) + QLatin1Char(' ') +
                                                     QString::number(erledigt) + QStringLiteral("\r\n") +
                                                     text(ZusatzTexte::StapelFehlgeschlagen) + QLatin1Char(' ') +
                                                     QString::number(fehlgeschlagen));
}

// ---------------------------------------------------------------------------------------------
// What the radio link writes

void Stapellauf::zeileMarkieren(int zeile, const QString& marke, const QString& t)
{
    markieren(zeile, marke, t);
}

void Stapellauf::blinkenAnhalten(bool labelVerbergen)
{
    Timer2.stop();
    m_anzeige.phaseDunkel = false;
    // True also hides the phase line; false leaves it shown but stops its blinking.
    if (labelVerbergen)
        m_anzeige.phaseSichtbar = false;
    emit anzeigeGeaendert();
}

void Stapellauf::schrittStarten()
{
    // The lock of the row is over and the radio link has moved Prg_Zeile and Prg_Schritt on.
    m_weiter = true;
    m_netzLaeuft = false;
    if (m_zustand == Zustand::Haelt) {
        ende(Ende::Angehalten);
        return;
    }
    // In Countdown or Beendet no step is scheduled.
    if (m_zustand != Zustand::Laeuft)
        return;
    // The step the radio link has set runs after the gap between rows.
    schrittIn(m_u.auftrag.Prg_Schritt.constData(), NaechsteZeileMs);
}

void Stapellauf::schlossBeendet()
{
    // Taken up once the radio link has finished its handling of the end.
    const int lauf = m_lauf;
    // Queued, so it runs only after the current handler has returned; lauf ties it to the lock
    // under way now.
    QMetaObject::invokeMethod(this, [this, lauf] { schlossNachlauf(lauf); }, Qt::QueuedConnection);
}

void Stapellauf::schlossNachlauf(int lauf)
{
    // Nothing happens when a newer lock has started, the batch is over, or the radio link has
    // already moved on through schrittStarten.
    if (lauf != m_lauf || !laeuft() || m_weiter)
        return;
    // The radio link has not moved the batch on: a row it left unmarked has failed.
    m_netzLaeuft = false;
    const int zeile = m_u.auftrag.Prg_Zeile;
    // Only a row still marked "*" is marked failed; a row the radio link has marked keeps its
    // mark.
    if (zeile >= 1 && zeile <= zeilen() && m_zeilen[zeile - 1].marke() == QStringLiteral("*"))
        markieren(zeile, QStringLiteral("#"), text(Fehlgeschlagen));
    blinkenAnhalten(true);
    // After a stop (Haelt) this ends the batch; otherwise it moves on to the next row or the end.
    weiterOderEnde();
}

void Stapellauf::anhalten()
{
    // The adapter was lost: the radio link tells the operator.
    ende(Ende::Angehalten);
}

void Stapellauf::phase(const QString& t, Phasenfarbe farbe, bool sichtbar)
{
    m_anzeige.phase = t;
    m_anzeige.farbe = farbe;
    m_anzeige.phaseSichtbar = sichtbar;
    emit anzeigeGeaendert();
}

// Blinking goes through Timer2, whose ticks flip phaseDunkel; a line that does not blink stays
// lit.
void Stapellauf::phaseAnzeigen(const QString& t, bool blinkend)
{
    m_anzeige.phase = t;
    m_anzeige.phaseSichtbar = true;
    m_anzeige.phaseDunkel = false;
    Timer2.stop();
    if (blinkend) {
        Timer2.setInterval(Wait::ms(800));
        Timer2.start();
    }
    emit anzeigeGeaendert();
}

void Stapellauf::fortschrittAnzeigen(int wert)
{
    m_anzeige.fortschritt = wert;
    m_anzeige.fortschrittSichtbar = true;
    emit anzeigeGeaendert();
}

void Stapellauf::fortschrittVerbergen()
{
    m_anzeige.fortschritt = 0;
    m_anzeige.fortschrittSichtbar = false;
    emit anzeigeGeaendert();
}

void Stapellauf::programmieren(int zeile)
{
    // The row's history was read through its gateway: the same lock is programmed now, once the
    // dispatcher has returned.
    const int lauf = m_lauf;
    // Queued like schlossBeendet, and it does nothing once the batch has ended or a newer lock has
    // started.
    QMetaObject::invokeMethod(this, [this, zeile, lauf] {
        if (lauf != m_lauf || !laeuft())
            return;
        m_netzLaeuft = false;
        if (m_zustand == Zustand::Haelt) {
            ende(Ende::Angehalten);
            return;
        }
        // With historie false the row search also takes "<<", so the row whose history was just
        // read is the one programmed.
        zeileStarten(zeile, false);
    }, Qt::QueuedConnection);
}
