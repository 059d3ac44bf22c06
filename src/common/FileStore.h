#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

// Whole-file reads and atomic whole-file writes. A save writes every byte to a temporary file in
// the same folder (unbuffered, each write checked), syncs it to disk, renames it over the old
// file and syncs the folder; a save of the bytes the file holds already writes nothing and cannot
// fail (compared before anything is written, so also on a full disk). When a step before the
// rename fails (a full disk, a file size limit, an I/O error) the old file stays as it was and the
// temporary file is removed; the caller gets false and the reason in *error. A folder sync that fails after the rename is reported too (the
// new file is in place, but a power cut could still lose it).
//
// A file that a save or an append creates is readable by its owner only (the data, settings and
// history files hold PINs, keys, fingerprint templates and who went where), unless the caller asks
// for the user's umask (an export the operator places); a file that exists keeps its mode. A path
// that is a link is written through only to a plain file of this user that exists: nothing is
// created where a dangling link points, and nothing else is written through a link.
namespace FileStore {

// Who may read a file that a save creates.
enum class NeueDatei { NurBesitzer, Umask };

// The temporary file of a save is named "<file name>.zevtmp-" followed by six letters or digits.
inline constexpr char TempMarke[] = ".zevtmp-";

// True when path names an existing plain file; never fails.
bool isPlainFile(const QString& path);

std::optional<QByteArray> readAll(const QString& path);
// A file that the pending record of a save of several files names (see saveTogether) is written
// only once that save is settled: saveAll settles it first, and refuses (false, the reason naming
// the save's files) when it cannot, unless the file holds the bytes and settling the record later
// leaves them there.
bool saveAll(const QString& path, const QByteArray& bytes, QString* error = nullptr,
             NeueDatei neu = NeueDatei::NurBesitzer);

// One file of a save of several: its path and all of its bytes.
struct Datei {
    QString pfad;
    QByteArray inhalt;
};

// The names of the files that are saved only together with others (the settings files with the
// channel file or the station list). A record of a save of several files names only these
// (compared without regard to case, as the program finds its files); saveTogether saves no other.
// The program sets them at its start, a test its own.
void setSammeldateien(const QStringList& namen);

// Saves the files as one (files that say one thing together, such as a setting and a table worked
// out for it): each is written beside its old one and synced first, and only when every one of
// them is on the disk do they take their names. A file that holds its new bytes already is not
// written at all (nothing is written for it beside it, so a full disk cannot fail it), and a save
// in which every file does so writes nothing and is done. When one cannot be written, none of them
// changes: false, in *pfad the path of the one that failed (the first file's where the save's
// record was the cause, the record's path then leads *error) and the reason in *error.
//
// While the files take their names, a record beside them (Sammelprotokoll, in their folder) names
// each new file, and each old one under a second name, with the length and checksum of their new
// and old bytes, so that a save cut off between two names (a killed program, a power cut) is
// settled by finishInterrupted, never left half. A name that cannot be taken once others are in
// place puts back the old files; where one cannot be put back either, false, and *geaendert lists
// the files that hold their new bytes (empty when none does). A file that holds its new bytes
// already is left as it is and takes no name (nor is it listed there): so a save that fails after
// a file took its name always leaves one that holds its old bytes. A save that fails and leaves its
// record behind is marked failed in this run of the program, so that it is undone when it is
// settled. A record that an earlier save left in the folder is settled before this save begins;
// where it cannot be, or something else stands at the record's name, the save is refused, unless
// it has nothing to write and settling the record later leaves every file as it is. Once
// every file has its name the save is done, also when its folder cannot be synced or its record
// cannot be removed. New files are their owner's alone.
bool saveTogether(const QList<Datei>& dateien, QString* error = nullptr, QString* pfad = nullptr,
                  QStringList* geaendert = nullptr);

// The record of a save of several files, in their folder while they take their names.
inline const QString Sammelprotokoll = QStringLiteral(".zevsave");

// What a record that could not be settled leaves: the files that hold the save's new bytes, and
// those that hold what they held before it (or what a later save put there). A file whose new
// bytes are its old ones is in neither list.
struct Unerledigt {
    QStringList neu;
    QStringList alt;
    // The files say one thing together: all of them hold the save's new bytes, or none does.
    bool imSchritt() const { return neu.isEmpty() || alt.isEmpty(); }
};

// Settles the record of a save of several files that was cut off in `folder`, by what the files
// hold: when every file holds its new bytes and the save is not marked failed in this run, the save
// is kept; otherwise each file that took its new bytes gets its old ones back (a file that took
// none of the save's bytes, or was replaced by a later save, stays as it is). Then its temporary
// files and the record go. A record of the older form (without checksums) is undone wherever the
// old bytes are there under their second name, and no file is removed.
//
// True when nothing is left to settle. False, with the reason in *error and in *offen what the
// files hold, when a name could not be taken or the record could not be removed (the record stays
// for another try), or when something else stands at the record's name: a link, a folder, another
// user's file, or a file that is no valid record or names other files than Sammeldateien. That is
// left alone, and nothing it names is touched.
bool finishInterrupted(const QString& folder, QString* error = nullptr, Unerledigt* offen = nullptr);

// True when `fileName` has the form of a save's temporary file.
bool isLeftover(const QString& fileName);
// Removes the temporary files that saves ended by force (a killed program, a power cut) left in
// `folder`: plain files of this user with that form, nothing else, and none that the record of a
// save still to be settled names (run finishInterrupted first). Returns how many.
int removeLeftovers(const QString& folder);

// Text-line files: single-byte lines, each ended by CR LF. Lines are returned as raw bytes
// (a line may hold NUL). A lone CR or LF also ends a line; a last line without an end counts.
QList<QByteArray> splitLines(const QByteArray& bytes);
std::optional<QList<QByteArray>> readLines(const QString& path);
// An entry as a line file holds it: a CR or LF inside it (a damaged field, a name from a radio
// frame) would make it two lines and shift every line after it, so each becomes a blank. Every
// line written below goes through it; a reader that compares its lines with a text compares them
// with this form of the text.
QByteArray lineEntry(const QByteArray& entry);
QByteArray joinLines(const QList<QByteArray>& lines); // every line as lineEntry, followed by CR LF
bool saveLines(const QString& path, const QList<QByteArray>& lines, QString* error = nullptr);

// Appends the lines (each followed by CR LF) to the end of the file, creating it when missing.
// For files that grow line by line while they are written, where a whole-file save does not fit.
// Either all the lines are appended or the file keeps its old length; false (and the reason in
// *error) when they could not be written.
bool appendLines(const QString& path, const QList<QByteArray>& lines, QString* error = nullptr);

} // namespace FileStore
