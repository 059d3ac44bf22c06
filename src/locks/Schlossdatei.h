#pragma once

#include "locks/SchlossGitter.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppPaths;
struct Schreibfehler;

// The per-lock record files of the lock table in DAT: record k belongs to lock k, records 1 to
// 200 are the table's. A record beyond the end of a file reads as zero bytes.
namespace Schlossdatei {

QString pfad(const AppPaths& paths, const char* name);

// Records 1 to `anzahl` (zero bytes beyond the end of the file); no records when the file is
// missing (the loaders then show their defaults); nothing when it exists but cannot be read (the
// loaders then leave their cells as they are).
std::optional<QList<QByteArray>> lesen(const AppPaths& paths, const char* name, int laenge,
                                       int anzahl = SchlossGitter::Schloesser);

// `saetze` as records erster, erster + 1, ...; the file's other records stay byte for byte. The
// whole file is replaced at once; a failure (the old file intact) is added to `fehler`.
bool schreiben(const AppPaths& paths, const char* name, int laenge, const QList<QByteArray>& saetze,
               Schreibfehler& fehler, int erster = 1);
// Records 1 to `anzahl` as `satz`(k) makes record k.
QList<QByteArray> saetze(int anzahl, const std::function<QByteArray(int)>& satz);
// Records 1 to `anzahl` as `satz`(k) makes record k, written as above.
bool schreiben(const AppPaths& paths, const char* name, int laenge, int anzahl,
               const std::function<QByteArray(int)>& satz, Schreibfehler& fehler);

} // namespace Schlossdatei
