#pragma once

#include <QString>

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

// `grund` as the operator reads it: each mark in it replaced by its text in the screen language
// (a language file without the line: the program's built-in English wording).
QString text(const Sprachtexte& texte, const QString& grund);

} // namespace Speichergrund
