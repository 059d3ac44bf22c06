#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A run of records of a fixed-length record file, read or replaced as a whole: the windows that
// edit part of a shared file (the holiday ranges, the person and lock slots, the per-lock files)
// go through it.
namespace Satzbereich {

// Records erster .. erster + anzahl - 1. Records past the end of the file read as zero bytes, and
// so do all of them when the file is missing; nothing when the file exists but cannot be read.
std::optional<QList<QByteArray>> lesen(const QString& pfad, int laenge, int erster, int anzahl);

// Writes `saetze` as records erster, erster + 1, ...; every other byte of the file stays as it
// was (a gap before them is filled with zero bytes). The whole file is replaced at once, so a
// failure leaves the old file intact. A file that exists but cannot be read is left alone too
// (its other records would be lost). False with the reason in *fehler.
bool schreiben(const QString& pfad, int laenge, int erster, const QList<QByteArray>& saetze, QString* fehler = nullptr);

} // namespace Satzbereich
