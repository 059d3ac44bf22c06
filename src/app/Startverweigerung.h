#pragma once

#include "common/SingleInstance.h"

#include <QString>

#include <sys/types.h>

class Dialogs;

// The texts of a start that does not run, built in (German, then English): they are shown before a
// language file is read. Each names the folder or file concerned and what the operator can do.
namespace Startverweigerung {

// DAT or HIST could not be made in the program folder `appPfad`.
QString ordnerFehlen(const QString& appPfad);
// The program runs for the folder already, in another session or for another user (`wer`): it
// cannot be told to come to the front from here.
QString andereSitzung(const QString& appPfad, const QString& wer);
// The program runs for the folder already, but could not be told to come to the front (`grund`).
QString nichtErreicht(const QString& appPfad, const QString& grund);
// The program of the folder is ending (process `pid`, 0: not known), and had not ended when the
// start stopped waiting for it.
QString endet(const QString& appPfad, pid_t pid);
// The lock against a second start could not be taken (`grund`, `fehler` as SingleInstance says).
QString sperreFehlt(SingleInstance::Sperrgrund grund, const QString& fehler);

// The text on standard error (for the desktop's log too) and in a message box that waits for the
// operator.
void zeigen(Dialogs& dialogs, const QString& text, bool fehler);

} // namespace Startverweigerung
