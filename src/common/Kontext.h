#pragma once

#include "common/AppPaths.h"
#include "common/Einstellungen.h"
#include "common/FensterPosition.h"
#include "common/Meldungsweiche.h"
#include "common/Sprachtexte.h"

class Clock;
class FileChooser;
class Shell;

// What every window and routine of the program shares: the folders, the settings, the screen
// texts, the window position hand-over, and the seams to the desktop. One object, owned by the
// application and passed by reference; a test builds its own with fakes.
struct Kontext {
    explicit Kontext(const AppPaths& p, Dialogs& d, Clock& c, Shell& s, FileChooser& f)
        : paths(p), dialogs(d), funkMeldungen(d), clock(c), shell(s), fileChooser(f) {}

    AppPaths paths;
    Einstellungen einstellungen;
    Sprachtexte texte;
    FensterPosition fenster;

    Dialogs& dialogs;
    // The radio jobs' messages: boxes through `dialogs`, or collected by a running batch.
    Meldungsweiche funkMeldungen;
    Clock& clock;
    Shell& shell;
    FileChooser& fileChooser;

    const QString& text(int n) const { return texte[n]; }
};
