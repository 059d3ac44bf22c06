#pragma once

#include "common/SingleInstance.h"

#include <QString>
#include <QStringList>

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
// The program runs for the folder already, but could not be told to come to the front (`grund`):
// it may hang. What the operator can do, with the process id `pid` to end it by (0: not known).
QString nichtErreicht(const QString& appPfad, const QString& grund, pid_t pid);
// The program of the folder is ending (process `pid`, 0: not known), and had not ended when the
// start stopped waiting for it.
QString endet(const QString& appPfad, pid_t pid);
// The program of the folder is ending (process `pid`, 0: not known) and waits for the operator's
// answer to a message in its window, which it has brought to the front. Said on standard error
// only: a window of this start would cover that message.
QString endetMitMeldung(const QString& appPfad, pid_t pid);
// The lock against a second start could not be taken (`grund`, `fehler` as SingleInstance says).
QString sperreFehlt(SingleInstance::Sperrgrund grund, const QString& fehler);

// A save of several files was cut off, and its record cannot be settled, as the folder cannot be
// written (`grund`): its files do not say one thing together (`neu` hold the save's new content,
// `alt` their old one), so the program does not run on them.
QString speicherungOffen(const QStringList& neu, const QStringList& alt, const QString& grund);

// The text on standard error (for the desktop's log too) and in a message box that waits for the
// operator. A line too long for the box (a path, a reason) is broken by the box, and then does not
// end in a lone fragment (see fensterText).
void zeigen(Dialogs& dialogs, const QString& text, bool fehler);
// The text as the box shows it: the end of each of its lines is kept together, up to the last
// place to break it where at least FensterRestMin characters follow.
QString fensterText(const QString& text);
inline constexpr int FensterRestMin = 10;

} // namespace Startverweigerung
