#pragma once

#include "common/Speicherstand.h"

#include <QStringList>
#include <QWidget>

struct Kontext;
class QCloseEvent;
class QToolBar;

// What the editor windows share: the window frame (1024 x 768 pixels, grey, titled "ZEV 8173
// SOFTWARE SYSTEM", without a close box unless the window asks for one), the toolbar Toolbar1,
// what counts as changed, and leaving.
//
// "Speichern", "Zurück", and the close box or the desktop's close: open editors go into their
// cells first, as their own confirm puts them there; an editor that refuses what it holds (it
// stays open) stops the saving or leaving. When leaving and a save would store something else
// than the window's files hold (Speicherstand: as they were read or last saved), text 60 asks
// whether to save (Speicherfrage, titled as the window says), and Yes saves. A save that fails is
// reported by the window, which then stays with its changes, as it does when the question is left
// by Esc or its close box. Otherwise its timers stop, it hands its position
// on (when it does), hides and reports geschlossen(). Leaving happens once: a second "Zurück"
// does nothing.
class Editorfenster : public QWidget {
    Q_OBJECT
public:
    // A save now would store something else than the window's files hold.
    bool geaendert() const { return m_stand.geaendert(speicherabbild()); }

    // Toolbar1.ButtonClick, by the key's name: "Speichern" saves (open editors first), "Zurück"
    // leaves, any other key goes to the window (weitereTaste).
    void Toolbar1_ButtonClick(const QString& schluessel);

    // The question of "Zurück", without leaving: editors into their cells, then, when a save would
    // store something else, text 60 (Yes saves). True when the window may go: nothing to save,
    // saved, or No. The program's end asks every window through it, with the window in front, and
    // leaves the windows to the end.
    bool endeFragen();

signals:
    // The window was left: its owner shows the main window and restarts the adapter poll.
    void geschlossen();

protected:
    // With `schliessfeld` the window has a close box and may be resized; else its size is fixed.
    Editorfenster(Kontext& kontext, const QString& name, bool schliessfeld);

    // The toolbar along the window's top with the pictures of `tasten` and the language's
    // tooltips; the keys in `ohneFunktion` are shown, but visibly not usable.
    void werkzeugleisteAnlegen(const QStringList& tasten, const QStringList& ohneFunktion);

    // What a save would write now, file by file.
    virtual Speicherstand::Abbild speicherabbild() const = 0;
    // Writes the window's files and notes what they hold now (m_stand); a failure is reported and
    // gives false.
    virtual bool speichern() = 0;
    // The title of the question on leaving.
    virtual QString frageTitel() const = 0;
    // A key of the toolbar other than "Speichern" and "Zurück".
    virtual void weitereTaste(const QString& schluessel) { Q_UNUSED(schluessel); }
    // Open cell editors written into their cells as their own confirm does, before a save or the
    // question; false when one refuses what it holds and stays open: nothing is saved or left.
    virtual bool editorenSchliessen() { return true; }
    // Timers and editors stopped once the window goes.
    virtual void anhalten() {}
    // Whether the window hands its position to FensterLinks, FensterOben as it goes.
    virtual bool positionAbgeben() const { return false; }

    // The window's files as it has just read them: what a save would write is what they hold.
    void gelesenFesthalten() { m_stand.festhalten(speicherabbild()); }

    void zurueck();
    void closeEvent(QCloseEvent* event) override;

    Kontext& m_k;
    QToolBar* m_toolbar = nullptr;
    // The window's files as it read them (noted once it has loaded them) or last wrote them.
    Speicherstand m_stand;

private:
    bool m_geschlossen = false;
};
