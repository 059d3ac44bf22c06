#pragma once

#include "link/views/BatchView.h"
#include "link/views/NetzBatchView.h"
#include "programming/Datensatz.h"
#include "programming/Programmierumgebung.h"
#include "programming/Spaetstart.h"
#include "programming/Stapelzeile.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class GridModel;
class Netzwerktransfer;

// The batch of marked locks, without widgets: its rows, its step machine and its countdown. The
// batch window F91 only shows it: closing or hiding the window, or reopening the transfer list,
// neither stops nor resets a running batch. The batch holds the radio from its start to its end;
// the door transfers of its rows run under it. While it runs the radio jobs' messages are written
// into the status of the row under way (Kontext::funkMeldungen), never shown as boxes.
//
// The road: the transfer list hands the marked locks over (uebernehmen), the admin-code window
// starts the batch with the operator's data-start choice, at once or at a chosen time (the
// countdown checks the data sets once, shows the time left every 5 s and starts in the chosen
// minute). The first step checks every row's data set ("*" ready with text 259, "-" refused with
// its reason, each followed by its assembly's messages in place of message boxes). Then, row by
// row: the next ready row's data set is assembled again (a refused one
// marks the row failed and the batch goes on; nothing of it is sent), the operator's data-start
// choice applied to it, its station looked up by the row's station identity (none: "-" with text
// 262), and the lock reached directly (the door transfer, shown in the transfer window) or through
// the station's network gateway (the network transfer; a data set the gateway must not take, see
// Datensatz::Netz_Ergebnis, marks the row failed with its reason); the radio link marks the row and asks for
// the next step 3 s later. With a history reading (Hist_Modus 255 first, 128 only) each row's
// history is read before. At the end the batch-finished text 265 under the program's title, or,
// when not every row's lock was done, how many were done and how many failed (texts 359 to 361).
//
// What differs from the batch's first form: a refused data set is never sent in part; the
// data-start choice is applied per lock (a fingerprint lock does not lower it for the next ones);
// the row search keeps a refused row's reason; Stop lets the lock under way finish and starts no
// further row; every end (the last row done, no ready row left, the last row without a station)
// shows the same end message, which counts the locks that failed; a lock whose transfer ends without the radio link moving the batch on
// is marked failed and the batch goes on; the rows' jobs start from a clean job state (channel,
// two passes, history first, the lock's address) rather than what an earlier job left.
class Stapellauf : public QObject, public BatchView, public NetzBatchView {
    Q_OBJECT
public:
    enum class Zustand {
        Leer,      // no rows, or rows handed over and not started
        Countdown, // waits for its start time
        Laeuft,    // works through its rows
        Haelt,     // stopped by the operator: the lock under way finishes, then the end
        Beendet,   // over; the rows show their results
    };
    enum class Phasenfarbe { Blau, Rot, Grau };

    // The transfer window prepared for a direct row's lock (its name and lines) and shown, before
    // the login goes out.
    using F9Zeigen = std::function<void(const QString& schlossname, const Datensatz::Anzeige& anzeige)>;

    explicit Stapellauf(Programmierumgebung& umgebung, QObject* parent = nullptr);
    ~Stapellauf() override;

    void setNetzwerk(Netzwerktransfer* netzwerk) { m_netz = netzwerk; }
    void setF9(F9Zeigen f9) { m_f9 = std::move(f9); }

    // --- The rows (Prg_Zeilen_Uebergeben). Nothing while the batch runs.
    // The rows of the transfer list whose mark (column 15) is "X", in order.
    static QList<int> markiert(const GridModel& liste);
    // Every marked row of the transfer list, in order: columns 0 to 8 and 12 to 14. The marks
    // stay; the number of rows.
    int uebernehmen(const GridModel& liste);
    // The one lock of row `zeile`, with `stationSerial` as its station (a lock reached through
    // the gateway chosen in the admin-code window).
    int uebernehmen(const GridModel& liste, int zeile, const QString& stationSerial);
    int zeilen() const { return int(m_zeilen.size()); }
    // Row `zeile`, 1-based.
    const Stapelzeile& zeile(int zeile) const { return m_zeilen[zeile - 1]; }
    // The lock numbers of the rows (their marks in the transfer list are cleared at the start).
    QList<int> schloesser() const;

    // --- Start and stop.
    // Starts the batch with the admin code in AdmCode_Bytes and the data-start choice `datenNeu`
    // (the box ticked: every lock gets all its data afresh): at once, or its countdown to
    // `startzeit`. False when it has no rows or another job holds the radio (the operator is told).
    bool starten(bool datenNeu, const std::optional<QDateTime>& startzeit = std::nullopt);
    // The stop button: no further row starts; a lock under way finishes first, then the batch ends
    // without its message.
    void stoppen();

    Zustand zustand() const { return m_zustand; }
    bool haelt() const override { return m_zustand == Zustand::Haelt; }

    // --- What the batch window shows.
    struct Anzeige {
        QString phase;              // Label2
        Phasenfarbe farbe = Phasenfarbe::Blau;
        bool phaseSichtbar = false;
        bool phaseDunkel = false;   // the blinking line in its hidden half
        bool fortschrittSichtbar = false; // ProgressBar1 (maximum 38)
        int fortschritt = 0;
        bool countdownSichtbar = false;   // Label3 to Label5
        Spaetstart::Zeilen countdown;
    };
    const Anzeige& anzeige() const { return m_anzeige; }

    // --- BatchView, NetzBatchView (the radio link)
    bool laeuft() const override;
    void zeileMarkieren(int zeile, const QString& marke, const QString& text) override;
    void blinkenAnhalten(bool labelVerbergen) override;
    void schrittStarten() override;
    void schlossBeendet() override;
    void anhalten() override;
    void phaseAnzeigen(const QString& text, bool blinkend) override;
    void fortschrittAnzeigen(int wert) override;
    void fortschrittVerbergen() override;
    void programmieren(int zeile) override;

    // The step timer (one-shot: every tick first switches it off), the blink timer of the phase
    // line and the countdown.
    QTimer Timer1, Timer2, Timer3;

signals:
    void zeileGeaendert(int zeile);
    void zeilenGeaendert();
    void anzeigeGeaendert();
    void gestartet();
    void beendet();

private:
    enum class Ende { Fertig, Angehalten };

    // Stapellauf.cpp: rows, start, end, the radio link's views.
    // Rows `nummern` of the transfer list in that order, each with `stationSerial` as its station
    // when one is given; the number of rows (nothing while the batch runs).
    int zeilenUebernehmen(const GridModel& liste, const QList<int>& nummern, const QString* stationSerial = nullptr);
    void markieren(int zeile, const QString& marke, const QString& text);
    void meldungSammeln(const QString& text);
    void phase(const QString& text, Phasenfarbe farbe, bool sichtbar);
    void schrittIn(const char* schritt, int ms);
    void weiterOderEnde();
    void ende(Ende art);
    // The end message: text 265 when every row's lock was done, else how many were done and how
    // many failed.
    void endeMelden();
    void schlossNachlauf(int lauf);
    QString text(int n) const;

    // Stapelschritte.cpp: the step machine.
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Datensaetze_Pruefen();
    Datensatz datensatz(const Stapelzeile& z) const;
    // The assembly's messages into the row's status, after its text.
    void meldungenBehalten(int zeile, const Datensatz& ds);
    // ProgZevUnits (historie false) and NetHistLesen (true) from row `ab` on.
    void zeileStarten(int ab, bool historie);
    int naechsteBereite(int ab, bool historie);
    // The row's lock: its name, address and data set taken over; the reason text when its data
    // set is refused (then nothing is taken over).
    QString schlossLaden(int zeile, bool historie);
    void direktStarten(bool historie);
    void kanalWaehlen(bool historie);
    void zeileAufgeben(int zeile, const QString& marke, const QString& text);
    void netzwerkSenden(bool historie);

    Programmierumgebung& m_u;
    Netzwerktransfer* m_netz = nullptr;
    F9Zeigen m_f9;
    QList<Stapelzeile> m_zeilen;
    Zustand m_zustand = Zustand::Leer;
    Anzeige m_anzeige;
    bool m_datenNeu = true;
    Spaetstart m_spaetstart;
    bool m_chk = false;             // the countdown has checked the data sets
    Datensatz::Anzeige m_f9Zeilen;  // the transfer window's lines of the row's lock
    // Why the row's data set must not go through a gateway (Datensatz::Netz_Ergebnis), and the
    // messages that say so.
    quint8 m_netzErgebnis = Datensatz::Bereit;
    QList<Meldung> m_netzMeldungen;
    // Each lock started counts up, so that the end of one lock is never taken for the next one's;
    // whether the radio link asked for the next step since, and whether a gateway's job runs.
    int m_lauf = 0;
    bool m_weiter = false;
    bool m_netzLaeuft = false;
};
