#pragma once

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileChooser.h"
#include "common/Kontext.h"
#include "common/Shell.h"
#include "link/port/SerialLink.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// What the loaders' fuzz targets share: the input cut into the files it stands for, a program
// folder of the run's own that is emptied for every input, a Kontext over it whose seams stay
// silent, and the check that ends the run when a reader breaks a promise. The folder lies below
// $TMPDIR (a tmpfs such as /dev/shm makes the saves cheap).
namespace Fuzz {

// The input cut at every Trenner: part i is the content of file i. A file with no part (fewer
// parts than files) stays missing; an empty part is an empty file.
inline constexpr char Trenner[] = "#ZEV#";
QList<QByteArray> teile(const uint8_t* data, size_t size);

// A promise of the reader did not hold: says which on standard error and aborts, so that libFuzzer
// keeps the input and the corpus replay fails.
void pruefen(bool ok, const char* was);

// The files of a folder by name, with their bytes.
using Dateien = QList<std::pair<QString, QByteArray>>;

// Record k (from 1) of a fixed-length file as the readers see it: zero bytes past the end.
QByteArray satz(const QByteArray& datei, int laenge, int k);
// A text field as a grid cell shows it (cut at its first NUL), and as it is written back from the
// cell: blank-padded to `breite` when one is given.
QByteArray alsZelle(const QByteArray& feld, int breite = 0);
// `nachher` holds every byte of `vorher` from position `ab` on unchanged (a range the writer must
// not touch).
bool gleichAb(const QByteArray& vorher, const QByteArray& nachher, qsizetype ab);

class Programmordner;

// DAT/<name> is as part i of the input left it, missing when there was none: a file the window
// only reads is not touched.
void unberuehrt(const Programmordner& p, const QString& name, const QList<QByteArray>& teile, qsizetype i);
// Opening and saving once more (`oeffnenUndSpeichern`) changes no byte of DAT.
void nochmalGleich(const Programmordner& p, const std::function<void()>& oeffnenUndSpeichern);

class StilleDialoge : public Dialogs {
public:
    Answer show(const QString&, const QString&, Icon, Buttons, Answer defaultAnswer) override { return defaultAnswer; }
};

class FesteUhr : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)); }
};

class OhneShell : public Shell {
public:
    bool openDocument(const QString&) override { return false; }
    bool openFolder(const QString&) override { return false; }
    bool openUrl(const QUrl&) override { return false; }
};

class OhneAuswahl : public FileChooser {
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// The adapter's port of the radio link's targets: it opens whenever asked, takes every write and
// keeps it (a frame sender writes one frame per write); nothing answers on it.
class AufnahmePort : public SerialLink {
public:
    bool setPortNumber(int) override { return true; }
    int portNumber() const override { return 1; }
    bool setLineSettings(const QString&) override { return true; }
    bool setInputLength(int) override { return true; }
    bool setReceiveBufferSize(int) override { return true; }
    bool setTransmitBufferSize(int) override { return true; }
    void close() override { m_offen = false; }
    bool isOpen() const override { return m_offen; }
    bool write(const QByteArray& bytes) override
    {
        geschrieben.append(bytes);
        return m_offen;
    }
    QList<QByteArray> geschrieben;

protected:
    bool oeffnen() override { return m_offen = true; }

private:
    bool m_offen = true;
};

class Programmordner {
public:
    // The folder emptied (DAT and HIST there, holding nothing) and a fresh Kontext whose text n
    // reads "T<n>" (the day and holiday-kind names taken from them as the language loader does).
    static Programmordner& frisch();

    Kontext& k() { return *m_k; }
    const AppPaths& paths() const { return m_k->paths; }

    // A file below the folder ("DAT/<name>", "HIST/<name>", "<name>"), written or read as bytes;
    // reading a missing file gives nothing.
    void schreiben(const QString& relPfad, const QByteArray& bytes) const;
    std::optional<QByteArray> lesen(const QString& relPfad) const;
    // Part i of `teile` as DAT/<namen[i]>; a name with no part stays missing.
    void datSchreiben(const QStringList& namen, const QList<QByteArray>& teile) const;
    // The input cut into its parts (teile), part i written as DAT/<namen[i]>; the parts.
    QList<QByteArray> dateien(const QStringList& namen, const uint8_t* data, size_t size) const;
    // The files of DAT by name, to compare what two runs wrote.
    Dateien dat() const;

private:
    Programmordner();

    QString m_pfad;
    StilleDialoge m_dialoge;
    FesteUhr m_uhr;
    OhneShell m_shell;
    OhneAuswahl m_auswahl;
    std::unique_ptr<Kontext> m_k;
};

} // namespace Fuzz
