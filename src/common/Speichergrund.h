#pragma once

#include <QString>
#include <QStringList>

struct Sprachtexte;

// Why a save left its file as it was, as the file code gives it (the `fehler` of Satzbereich and
// of the files built on it) and the operator reads it after text 283 and the path. A reason of
// the operating system is its own message. A reason of the program's own is a line of the
// language file; the file code has no screen texts, so it gives the line as a mark, and whoever
// shows a reason puts the screen language's text in the mark's place (text).
namespace Speichergrund {

// The file exists but cannot be read, so the save leaves it alone: written, it would lose what it
// holds besides the records of the save.
QString unlesbar();

// A save of several files is refused: something else stands where their record belongs (`pfad`),
// `was` tells what (one of the kinds below), and the operator is told to remove it.
QString protokollFremd(const QString& pfad, const QString& was);
QString protokollVerweis(const QString& ziel); // a link to `ziel`
QString protokollKeineDatei();                 // a folder, a device or another user's file
QString protokollUngueltig();                  // a file that is no record of the program's, or names other files
// A save is refused because an earlier save of several files (`dateien`) that was cut off cannot
// be settled first; `grund` is the system's reason.
QString sammelOffen(const QStringList& dateien, const QString& grund);
// The same where that earlier save is whole (every file holds what it saved) and only its record
// is left, which cannot be removed now.
QString sammelRest(const QStringList& dateien, const QString& grund);

// `grund` as the operator reads it: each mark in it replaced by its text in the screen language
// (a language file without the line: the program's built-in English wording).
QString text(const Sprachtexte& texte, const QString& grund);

} // namespace Speichergrund
