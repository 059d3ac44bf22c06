#pragma once

// The steps of a save that the whole-file save and the save of several files share. Only the file
// code itself includes this.

#include "common/FileStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace FileStore::intern {

// The temporary file of a save: "<name>.zevtmp-" and TempZufall letters or digits of TempZeichen,
// beside the file.
extern const QString TempZeichen;
inline constexpr int TempZufall = 6;
QString tempName(const QString& fileName);

// False, with what failed and the system's reason in *error.
bool melden(QString* error, const char* what, int err);

// Writes every byte to `fd`, syncs it to the disk and closes it: the step that failed ("write",
// "sync", "close"; errno in *err), or null when none did. The descriptor is closed either way.
const char* schreibenUndSchliessen(int fd, const QByteArray& bytes, int* err);

// The folder's entries reach the disk; false (errno in *err) when they cannot.
bool ordnerSyncen(const QString& folder, int* err);

// Where a save writes: the path itself, or, when it is a link, the plain file of this user it leads
// to; nothing (the reason in *error) for any other link.
std::optional<QString> schreibziel(const QString& path, QString* error);

// Before `name` in `folder` is saved on its own: a pending record of a save of several files that
// names it is settled first. False (the reason in *error, naming that save's files) when it
// cannot be; one lstat when there is no record.
bool vorEinzelspeicherung(const QString& folder, const QString& name, QString* error);

// What tells a file's bytes: their length and SHA-256 (in hex).
struct Abdruck {
    qint64 laenge = -1;
    QByteArray sha;
};
Abdruck abdruck(const QByteArray& bytes);
// The plain file at `pfad` (not followed through a link) holds the bytes `a` tells.
bool haelt(const QString& pfad, const Abdruck& a);

// A save of `bytes` to the plain file at `pfad` (not a link) has nothing to write: the file holds
// them, and settling a record of a save of several files in its folder leaves them there (the
// record names it not, or keeps it as it is). Where this holds, a save that something stands in
// the way of (a record that cannot be settled now, something else at the record's name) is no
// failure.
bool nichtsZuSchreiben(const QString& pfad, const QByteArray& bytes);

// A file written beside its old one, all of it on the disk, waiting to take the old one's name.
struct Vorbereitet {
    QByteArray tempName;
    QByteArray finalName;
    QString folder;
};
// Writes `bytes` to a new temporary file beside `path` (or beside the file a link at `path` leads
// to) and syncs it. Nothing when a step fails (the reason in *error; the temporary file is gone
// again): the old file is untouched.
std::optional<Vorbereitet> vorbereiten(const QString& path, const QByteArray& bytes, QString* error, NeueDatei neu);
// The written file takes its name; false (and the temporary file gone) when it cannot.
bool uebernehmen(const Vorbereitet& v, QString* error);

} // namespace FileStore::intern
