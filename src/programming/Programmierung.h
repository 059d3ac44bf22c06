#pragma once

#include "link/views/TransferListeView.h"
#include "programming/Datensatz.h"
#include "programming/Jobstart.h"
#include "programming/Programmierumgebung.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

struct Sprachtexte;
class Admincodewechsel;
class F11;
class F13;
class F17;
class F9;
class F91;
class F92;
class Stapellauf;
class Stapeluebergabe;
class WarteBoxView;

// The lock-programming windows as the main window reaches them (toolbar key "PROG"): the transfer
// lock list F13 (created and loaded at every opening, destroyed when the operator leaves it), the
// admin-code window F11, the transfer window F9, the code-change window F17, the batch window F91
// and the start-time window F92 (made once, then hidden and shown). It wires them together: a
// lock's job set up in F13 opens F11 (or F17 for the admin-code change); F11's start shows F9 or
// the wait box; closing F9 or F17 gives F13 back; the end of the job marks the lock's row with its
// result. "Prog." and "SaveHistory" hand the marked locks to the batch and open F11; its start
// hides F13 and shows F91 (and F92 first for a deferred start); closing F91 leaves the list for
// the main window while the batch goes on; a new radio job refused while the batch runs brings
// F91 back.
//
// For the radio link it is the transfer list (TransferListeView) and owns the transfer window
// (f9(): TransferFensterView, TransferView, TransferPhasenView, BatterieView) and the batch
// (stapel(): BatchView, NetzBatchView), which lives as long as the program, whatever window is open.
class Programmierung : public QObject, public TransferListeView {
    Q_OBJECT
public:
    explicit Programmierung(const Programmierumgebung& umgebung, QObject* parent = nullptr);
    ~Programmierung() override;

    // The wait box of the channel search and the serial read (nullptr: none).
    void setWarteBox(WarteBoxView* f18);

    // F13_FormLaden, then shown. True when open.
    bool oeffnen();
    // The language loader's part: the open windows' captions.
    void beschriften();

    // The admin-code window opened for a serial number learned by radio (F11_Modus 0): the opener
    // has set up the read (Einheitensuche::Seriennummer_Lesen_Vorbereiten). `zurueck` gives the
    // opener back when the operator cancels, or when the read cannot start.
    void seriennummerLesen(std::function<void()> zurueck);
    // The code-change window opened for a keypad unit: the opener has set the job "F20", the
    // keypad's address (Zieladresse) and channel (Sende_Kanal); the window names the unit by its
    // kind `art`, `name` and `adresse`. `zurueck` gives the opener back when the window closes:
    // cancelled (the job emptied), or the keypad's login accepted (the job "F22": the keypad moves
    // to the system channel after its change).
    void codewechselEinheit(const QString& art, const QString& name, const QString& adresse,
                            std::function<void()> zurueck);

    F13* f13() const { return m_f13.get(); }
    F11& f11();
    F17& f17();
    // The admin-code and code-change windows, nullptr until first made (f11(), f17()).
    F11* f11Gemacht() const { return m_f11.get(); }
    F17* f17Gemacht() const { return m_f17.get(); }
    Admincodewechsel& codewechsel() const { return *m_codewechsel; }
    F9& f9() const { return *m_f9; }
    Stapellauf& stapel() const { return *m_stapel; }
    F91& f91();
    F92& f92();
    Programmierumgebung& umgebung() { return m_u; }

    // The program's end while radio work of these windows runs: a batch that waits for its start
    // time or runs (its window F91 shown in front, text 380), or the transfer of one lock, a
    // reading or an admin-code change (its window in front, text 379). The question, default No,
    // says whether to stop it. True when nothing runs or on Yes; No (or Esc) keeps the program and
    // the work going. The work goes on under the question; its messages are shown once the
    // question is gone. Work that ends meanwhile takes the question away: true then, whatever the
    // work's outcome; work that goes on in a next step (a keypad's move after its code change, the
    // next row of a batch) keeps it.
    //
    // Yes cancels the lock (or unit) under way as the transfer window's Cancel does - its next
    // frame takes the cancel up and its end command goes out, the lock left with what it had
    // received - and a batch starts no further row (its cancelled row marked failed, a lock behind
    // a gateway given up as the batch window's Stop gives it up). Then it waits, a few seconds of
    // program time at most, until the lock has answered its end command; a lock that sends
    // nothing gets its end command from here, once. Nothing of the work's messages is shown any
    // more: the end goes on.
    bool endeFragen();
    // That question's text: 380 for a batch, else 379; the program's own English wording when the
    // language file has none.
    static QString endeFrage(const Sprachtexte& texte, bool stapel);
    // The window of the radio work these windows run: the batch window while a batch waits for
    // its start time or runs, else the transfer window or the code-change window while shown;
    // nullptr when none.
    QWidget* arbeitsfenster() const;
    // True while radio work runs: a job holds the radio, or a batch waits for its start time or runs.
    bool funkarbeitLaeuft() const;

    // --- TransferListeView (nothing while the list is closed)
    void freigeben() override;
    void gitterFreigeben() override;
    void freigebenUndZeigen() override;

signals:
    // The list was left: the main window shows again and the adapter poll starts again.
    void zurueck();

private:
    // Yes to the end's question: the work stopped as endeFragen says, before the program ends.
    void zumEndeAbbrechen();
    void admincodeOeffnen();
    void codewechselOeffnen();
    void f17Zeigen(const QString& art, const QString& name, const QString& adresse);
    void codewechselZurueck();
    void gestartet(Jobstart::Folge folge);
    // The transfer window made ready for the lock `schlossname` with its lines, not shown yet.
    void f9Vorbereiten(const QString& schlossname, const Datensatz::Anzeige& anzeige);
    void f9Geschlossen();
    void auftragBeendet();
    // "Prog." or "SaveHistory" in F13.
    void stapelTaste(bool nurHistorie);
    // Jobstart's batch start (see Jobstart::StapelStart).
    bool stapelStarten(bool datenNeu, const QString& gateway);
    // The marked batch started: its marks in F13 cleared.
    void markenLoeschen();
    void f91Zeigen();
    void f91Geschlossen();

    Programmierumgebung m_u;
    WarteBoxView* m_f18 = nullptr;
    std::unique_ptr<F9> m_f9;
    std::unique_ptr<Jobstart> m_jobstart;
    std::unique_ptr<F11> m_f11;
    std::unique_ptr<F13> m_f13;
    std::unique_ptr<Stapellauf> m_stapel;
    std::unique_ptr<Stapeluebergabe> m_uebergabe;
    std::unique_ptr<F91> m_f91;
    std::unique_ptr<F92> m_f92;
    std::function<void()> m_zurueck; // the opener of a serial read
    // The deferred start: the start-time window is open, with the data-start choice of the code.
    bool m_startzeitOffen = false;
    bool m_datenNeu = true;
    std::unique_ptr<Admincodewechsel> m_codewechsel;
    std::unique_ptr<F17> m_f17;
    std::function<void()> m_codeZurueck; // the opener of a keypad's change (none: the list)
    int m_codeZeile = 0;                 // the list's row of the lock whose code is changed

    // The lock whose job runs from the list, and its outcome as the transfer window showed it.
    struct Lauf {
        int zeile = 0;
        int spalte = 0;
        bool ok = false;
    };
    std::optional<Lauf> m_lauf;
};
