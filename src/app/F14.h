#pragma once

#include "common/FileStore.h"
#include "common/Speicherstand.h"

#include <QWidget>

#include <functional>

struct Kontext;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolBar;

// The radio channel window: chooses the installation's system radio channel (1 to 12). The choice
// becomes the system channel with "Speichern", together with the settings and the channel file:
// the save writes the settings and, when the channel differs from the one the channel file was
// last worked out for, the channel file's flags worked out again for the new channel, all of them
// as one: when one of the files cannot be written, none changes and the channel in use stays (the
// operator is told which file failed and that the others kept what they held). "Zurück" asks
// to save (Speicherfrage, text 60, titled text 35) when a save would store something else than it
// found or last stored; left without a save (No), the system channel stays the one the window
// opened with, so that no later run, and no later start, sends on a channel the operator declined.
class F14 : public QWidget {
    Q_OBJECT
public:
    // `einstellungenSpeichern` writes the settings files together with the files it is given, all
    // of them or none; on a failure it runs `zuruecknehmen` and then reports the failure itself.
    using Speichern =
        std::function<bool(const QList<FileStore::Datei>& dazu, const std::function<void()>& zuruecknehmen)>;
    F14(Kontext& kontext, Speichern einstellungenSpeichern);

    // The window's load: position, caption, texts, the channel list with the system channel
    // chosen, the changed mark cleared. Every opening loads it afresh.
    void Form_Load();
    // The main window's loader: position, caption and white background.
    void F14_FormLaden();

    // "Speichern" and "Zurück"; any other key does nothing.
    void Toolbar1_ButtonClick(const QString& schluessel);

    // The save question of "Zurück" (text 60, titled text 35) when a channel was picked and not
    // saved; Yes saves. True when the window may go: nothing to save, saved, or No. The program's
    // end asks through it too, and leaves the window to the end.
    bool endeFragen();

    // A save now would store another channel than the settings hold (as read or last saved), or
    // would work the channel file out afresh where the last save did not. "Speichern" stores the
    // channel the list shows: channel 1 where the settings hold none.
    bool geaendert() const;

signals:
    // The window was left and is hidden: the main window is shown and the poll started again.
    void zurueck();

protected:
    // The window has no close box of its own: closing it is "Zurück".
    void closeEvent(QCloseEvent* event) override;

private:
    // False when a file could not be written (the operator was told).
    bool speichern();
    void zurueckKehren();
    // The list's entry, else (none shown) the settings' channel.
    int gezeigterKanal() const;
    Speicherstand::Abbild speicherabbild() const;

    Kontext& m_k;
    Speichern m_einstellungenSpeichern;
    QToolBar* m_toolbar = nullptr;
    QGroupBox* m_frame = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_combo = nullptr;
    Speicherstand m_stand;
};
