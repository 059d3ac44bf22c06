#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Whole-file reads and atomic whole-file writes. A save goes to a temporary file in the same
// folder, is flushed to disk, renamed over the old file and the folder is synced; when anything
// fails the old file stays as it was and the caller gets false (and the reason in *error).
namespace FileStore {

// True when path names an existing plain file; never fails.
bool isPlainFile(const QString& path);

std::optional<QByteArray> readAll(const QString& path);
bool saveAll(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Text-line files: single-byte lines, each ended by CR LF. Lines are returned as raw bytes
// (a line may hold NUL). A lone CR or LF also ends a line; a last line without an end counts.
QList<QByteArray> splitLines(const QByteArray& bytes);
std::optional<QList<QByteArray>> readLines(const QString& path);
QByteArray joinLines(const QList<QByteArray>& lines); // every line followed by CR LF
bool saveLines(const QString& path, const QList<QByteArray>& lines, QString* error = nullptr);

// Appends the lines (each followed by CR LF) to the end of the file, creating it when missing.
// For files that grow line by line while they are written, where a whole-file save does not fit.
// Either all the lines are appended or the file keeps its old length; false (and the reason in
// *error) when they could not be written.
bool appendLines(const QString& path, const QList<QByteArray>& lines, QString* error = nullptr);

} // namespace FileStore
