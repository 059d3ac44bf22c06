#pragma once

#include "link/frames/Rahmenergebnis.h"

#include <QString>

struct PrgEintrag;
struct Transferkontext;

// How a door transfer ends: the lock's answer to the end command (5) and a unit's answer to its
// end command (3), the end displays of the transfer window, the batch rows with the step to the
// next row 3 s later, and the failure step that gives a row up. The received-frame dispatcher and
// the status reports end their jobs through it.
//
// A job that cannot go on (a frame that cannot go out or is refused, a cancel, an answer with
// code 0) ends failed: a logged-in lock first gets the end command, and its answer ends the job
// with the reason in the transfer window and a failed batch row, never with the marks of a
// programmed lock.
class Transferende {
public:
    static constexpr int Fertig = 110;         // the finished display's text
    static constexpr int Fehlgeschlagen = 66;  // the failed display's text

    explicit Transferende(Transferkontext& t);

    // Answer 5: a second pass, the door's attached units, a reading job's end, the next batch
    // row, or the finished display.
    void Antwort_5();
    // Answer 3: the next attached unit, the next batch row, or the finished display.
    void Antwort_3();

    // A batch runs from its start to its end (its window may be closed meanwhile); rows remain
    // while the current row is not the last one of a running batch.
    bool stapelLaeuft() const;
    bool zeilenUebrig() const;

    // The end displays of the transfer window: finished (with text `text`), login refused, and
    // reading job finished.
    void Fertig_Anzeigen(int text = Fertig);
    void Abgelehnt_Anzeigen();
    void Vorgang_Beendet_Anzeigen();

    // The current batch row marked done (">>", text 266, and " - " and the fingerprint status
    // when there is one), the last row only while the batch runs.
    void Zeile_Markieren();
    // The lock of this row is done and rows remain: the transfer window cleared and hidden
    // (`nachEnde`: after answer 5), the row marked, the next row started 3 s later.
    void Naechste_Zeile(bool nachEnde);
    // The row is given up with `zeilentext`: marked failed ("#"), and the next row started 3 s
    // later; at the last row (or outside a batch) the end display with `anzeigeText`, which says
    // the transfer failed: a failure never ends with the finished text.
    void Fehlschlag(const QString& zeilentext, int anzeigeText = Fehlgeschlagen);
    // Fehlschlag with text `anzeigeText` in the row and the transfer window, and the operator told
    // why with text `meldung` followed by `anhang` (0: nothing; a warning or an information): in
    // a batch the message goes into the status of the row given up, otherwise it is shown once
    // the transfer window shows the end.
    void Fehlschlag_Melden(int anzeigeText, int meldung, bool warnung, const QString& anhang = {});

    // True when the frame went out. Otherwise the job stops here: the operator is told why (the
    // user's name with it for a user's unreadable key or template), a logged-in lock gets the end
    // command so that its answer ends the job failed, and when that cannot go out either the job
    // ends failed at once.
    bool gesendet(Rahmenergebnis r, const PrgEintrag* benutzer = nullptr);
    // Ends the running job at once, failed, with text `text`: timers of the transfer stopped, the
    // wait box hidden, the row given up or the transfer window showing the text.
    void Abbrechen(int text);

    // The adapter's port is gone (unplugged): whatever the radio link was doing on it is over. No
    // timer of the job sends again (poll, channel-change step, unit step, unit channel search,
    // animation), the channel search's wait box closes, no unit follows. A running transfer ends
    // failed: its batch row is marked failed and the transfer window shows text 66 with its close
    // button. A batch stops, also one waiting for its next row: every further row would only
    // fail the same way while the adapter is gone. The operator is told (a warning) when a
    // transfer or batch was under way.
    void Adapter_Verloren();

    // The transfer's own timers stopped (poll retry, channel-change step).
    void Zeitgeber_Anhalten();
    // The transfer has ended (an end display, or it was given up): nothing of it runs any more.
    // Its timers (poll retry, channel-change step, animation, unit step, unit channel search,
    // time-out) are stopped, the dispatcher ignores its late answers, and it gives the radio
    // back. A transfer of a batch row tells the batch (BatchView::schlossBeendet).
    void Beendet();

private:
    void naechsterSchritt();
    void einheitenarbeitBeenden();
    bool abgebrochenBeenden();
    void einheitenSchritt(int ms);
    QString text(int n) const;

    Transferkontext& m_t;
};
