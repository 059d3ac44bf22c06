#pragma once

#include <QString>

// What the door transfer shows in the transfer window F9 when a transfer is reset, ends, is
// refused, fails, or goes on with the door's attached units. The window implements it; a call
// while the window is closed does nothing. (Progress bars: TransferView; the closing command and
// the history start: TransferPhasenView.)
//
// Check boxes by number: 0 is Check1 (the lock), 1 to 5 are Check2 to Check6 (units 0 to 4).
class TransferFensterView {
public:
    virtual ~TransferFensterView() = default;

    virtual bool sichtbar() const = 0;

    // Check box `box` ticked.
    virtual void haken(int box) = 0;
    // The pointer Image6 moved to the height of check box `box`.
    virtual void zeigerAuf(int box) = 0;
    // The window shown (the unit steps show it after each step).
    virtual void zeigen() = 0;
    // Check1 to Check6 unticked and the pointer Image6 moved to Check1.
    virtual void haekchenLoeschen() = 0;

    // The end display: Label14 hidden and disabled, given `text` (text 110 when the transfer
    // ended normally), enabled and shown; Command1 (cancel) hidden, Command2 (close) shown; both
    // progress bars hidden; the window enabled. `fertig`: the transfer ended normally (whatever
    // the text reads in the screen language).
    virtual void endeAnzeigen(const QString& text, bool fertig) = 0;
    // The login was refused: both progress bars and the info lines Label1 to Label8 and Label10
    // to Label13 hidden; Label14 shows text 78 (hidden, disabled, captioned, enabled, shown);
    // Command2 shown, Command1 hidden.
    virtual void abgelehntAnzeigen() = 0;
    // A reading job is finished: Label6 (its end text) shown; Check1 ticked; Label14 hidden;
    // Command1 hidden, Command2 shown; both progress bars and the wait label Label4 hidden; the
    // window enabled; the history file it wrote named (`historiendatei`, its name in HIST; empty
    // when the lock had no record and no file was written).
    virtual void vorgangBeendetAnzeigen(const QString& historiendatei) = 0;

    // Before the next batch row: Check1 to Check6 unticked, Image6 at Check1, the battery
    // display (Label15, Image1 to Image5) hidden, the window disabled, Label14 hidden, the window
    // hidden. `nachEnde` (the lock answered the end command): Label6 and Command2 hidden first.
    virtual void leerenUndVerbergen(bool nachEnde) = 0;
    // The lock is done and its attached units follow: Check1 ticked; Image6 at Check2; Label14
    // hidden with an empty caption; Command1 enabled and shown; ProgressBar2 at 1 and shown.
    virtual void einheitenBeginnen() = 0;
    // A unit's channel search found nothing: Command2 shown instead of Command1, both progress
    // bars hidden.
    virtual void schliessenStattAbbrechen() = 0;

    // After the channel change: the window reset as at its load (position, captions, progress
    // bars, check boxes) and shown.
    virtual void zuruecksetzenUndZeigen() = 0;
    // The transfer is given up: the window disabled, Label14 hidden, the window hidden and
    // unloaded.
    virtual void schliessen() = 0;
};
