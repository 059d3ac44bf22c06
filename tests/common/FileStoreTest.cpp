#include "common/FileStore.h"
#include "common/RecordFile.h"
#include "common/Speichergrund.h"
#include "common/Sprachtexte.h"
#include "support/GehalteneSpeicherung.h"
#include "support/Unveraenderlich.h"
#include "support/VolleDisk.h"
#include "support/Warten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray muster(qsizetype n, char a)
{
    QByteArray b(n, a);
    for (qsizetype i = 0; i < n; i += 7)
        b[i] = char(i % 251);
    return b;
}

// The permission bits of a path (its link's own when it is a link), -1 when it is missing.
int rechte(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The process umask for the lifetime of the object.
struct Umask {
    explicit Umask(mode_t m) : alt(::umask(m)) {}
    ~Umask() { ::umask(alt); }
    mode_t alt;
};

// A folder for the three files a channel save writes together: the two settings files and the
// channel file, the files saved together.
struct Dreiergruppe {
    Dreiergruppe() { FileStore::setSammeldateien({"EST7CSB29A.I_1", "CHEUSB25C.I_2", "RFCHANDIF12.RFX"}); }
    QTemporaryDir tmp;
    const QString eins = tmp.filePath("EST7CSB29A.I_1");
    const QString zwei = tmp.filePath("CHEUSB25C.I_2");
    const QString drei = tmp.filePath("RFCHANDIF12.RFX");
};

// The entries of a folder, hidden ones too, by name.
QStringList eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The three files with "old 1" to "old 3", and a save of "new 1" to "new 3" in a process of its
// own, whose folder turns unchangeable right before the file `haltVor` takes its name (null: right
// before the save's record goes) and stays so until aufheben(). The process then waits to make
// `danach` (a file of the group and its bytes) its next save in the same run (s->danach()).
struct UnveraenderlichWaehrendDesSpeicherns {
    UnveraenderlichWaehrendDesSpeicherns(const char* haltVor, const QList<std::pair<const char*, const char*>>& danach)
    {
        EXPECT_TRUE(FileStore::saveAll(g.eins, "old 1"));
        EXPECT_TRUE(FileStore::saveAll(g.zwei, "old 2"));
        EXPECT_TRUE(FileStore::saveAll(g.drei, "old 3"));
        QList<FileStore::Datei> naechste;
        for (const auto& [name, bytes] : danach)
            naechste.append({g.tmp.filePath(name), bytes});
        const QList<FileStore::Datei> dateien{{g.eins, "new 1"}, {g.zwei, "new 2"}, {g.drei, "new 3"}};
        if (haltVor)
            s.emplace(dateien, g.tmp.filePath(haltVor), naechste);
        else
            s.emplace(dateien, g.tmp.filePath(FileStore::Sammelprotokoll), naechste, "ZEV_HALT_ENTFERNEN");
    }
    // Once it is held there, the folder marked and the save let go on: what the save said. Nothing
    // when the mark cannot be set here.
    std::optional<QByteArray> ergebnis()
    {
        if (!s->gehalten())
            return QByteArray("not held");
        marke.emplace(g.tmp.path());
        if (!marke->ok)
            return std::nullopt;
        return s->ergebnis();
    }
    void aufheben() { marke.reset(); }

    const Dreiergruppe g;
    std::optional<GehalteneSpeicherung> s;
    std::optional<Unveraenderlich> marke;
};

} // namespace

TEST(FileStore, SplitsLinesAtCrLfAndKeepsBytes)
{
    const QList<QByteArray> lines = FileStore::splitLines(QByteArray("a\r\n\r\nb\0c\r\nlast", 14));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], QByteArray("b\0c", 3));
    EXPECT_EQ(lines[3], "last");
    EXPECT_EQ(FileStore::joinLines({"x", ""}), "x\r\n\r\n");
    EXPECT_TRUE(FileStore::splitLines("").isEmpty());
}

// An entry holding a line break stays one line, whichever way the lines are written: its CR and
// LF become blanks, and every line after it keeps its number. Other bytes are kept.
TEST(FileStore, AnEntryWithALineBreakIsWrittenAsOneLine)
{
    QTemporaryDir tmp;
    const QList<QByteArray> zeilen{"01.03.2026", "1A\r.02", "b\nc", "d\r\ne", QByteArray("\0\t\xff", 3), "ENDE"};
    const QList<QByteArray> erwartet{"01.03.2026", "1A .02", "b c", "d  e", QByteArray("\0\t\xff", 3), "ENDE"};
    const QString gespeichert = tmp.filePath("s.txt"), angehaengt = tmp.filePath("a.txt");
    ASSERT_TRUE(FileStore::saveLines(gespeichert, zeilen));
    ASSERT_TRUE(FileStore::appendLines(angehaengt, zeilen));
    for (const QString& pfad : {gespeichert, angehaengt})
        EXPECT_EQ(FileStore::readLines(pfad), erwartet) << pfad.toStdString();
    EXPECT_EQ(FileStore::lineEntry("1A\r.02"), "1A .02");
}

TEST(FileStore, SaveReplacesTheWholeFileAndReportsFailure)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("f.dat");
    ASSERT_TRUE(FileStore::saveAll(path, "long old content"));
    ASSERT_TRUE(FileStore::saveAll(path, "new"));
    EXPECT_EQ(*FileStore::readAll(path), "new");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"f.dat"}); // no temporary left

    QString error;
    EXPECT_FALSE(FileStore::saveAll(tmp.filePath("missing/f.dat"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder standing where the file should be: nothing is replaced.
    QDir(tmp.path()).mkdir("d.dat");
    EXPECT_FALSE(FileStore::saveAll(tmp.filePath("d.dat"), "x"));
    EXPECT_TRUE(QFileInfo(tmp.filePath("d.dat")).isDir());
    EXPECT_FALSE(FileStore::readAll(tmp.filePath("d.dat")).has_value());
}

// A save that cannot write every byte (here a file size limit, as a full disk) leaves the old
// file byte for byte and no temporary file, and says why: for a file that a buffered write would
// have held back whole (the settings) and for one it would have written in part (the users).
TEST(FileStore, SaveOnAFullDiskKeepsTheOldFileAndReportsIt)
{
    struct Fall {
        const char* name;
        qsizetype alt, neu;
        rlim_t platz;
    };
    const Fall faelle[] = {
        {"EST7CSB29A.I_1", 28, 31, 10},
        {"BX10X52WUJ9.UZG", 419 * 251, 419 * 251, 64 * 1024},
        {"LEER", 0, 100, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(f.name);
        const QByteArray alt = muster(f.alt, 'a');
        ASSERT_TRUE(FileStore::saveAll(path, alt));
        QString error;
        bool ok = true;
        {
            VolleDisk disk(f.platz);
            ASSERT_TRUE(disk.ok);
            ok = FileStore::saveAll(path, muster(f.neu, 'n'), &error);
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(error.startsWith("write: ")) << error.toStdString();
        EXPECT_EQ(*FileStore::readAll(path), alt);
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{f.name});
    }
}

// Files saved together: all of them take their new bytes, or none does. A folder in the place of
// one, or a disk that takes the small files but not the large one, leaves every file as it was (a
// missing one missing) and no temporary file, and names the file that could not be written.
TEST(FileStore, FilesSavedTogetherChangeAllOrNone)
{
    struct Fall {
        const char* name;
        std::function<void(const QString& ordner)> hindernis; // none: every file can be written
        rlim_t platz;                                         // 0: no limit
        const char* fehlt;                                    // the file named in the failure
    };
    const Fall faelle[] = {
        {"all written", nullptr, 0, nullptr},
        {"a folder in the last one's place", [](const QString& o) { QDir(o).mkdir("RFCHANDIF12.RFX"); }, 0,
         "RFCHANDIF12.RFX"},
        {"a disk that takes only the small files", nullptr, 200, "RFCHANDIF12.RFX"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Dreiergruppe g;
        const QTemporaryDir& tmp = g.tmp;
        const QString &eins = g.eins, &zwei = g.zwei, &drei = g.drei;
        ASSERT_TRUE(FileStore::saveAll(eins, "Deutsch\r\n 1 \r\nUSB-Port1\r\n 3 \r\n"));
        if (f.hindernis)
            f.hindernis(tmp.path());
        const QList<FileStore::Datei> dateien{{eins, "Deutsch\r\n 1 \r\nUSB-Port1\r\n 5 \r\n"},
                                              {zwei, "RESET     \r\n"},
                                              {drei, muster(201 * 15, 'k')}};
        QString fehler, pfad;
        bool ok = false;
        {
            VolleDisk disk(f.platz ? f.platz : RLIM_INFINITY);
            ASSERT_TRUE(disk.ok);
            ok = FileStore::saveTogether(dateien, &fehler, &pfad);
        }
        EXPECT_EQ(ok, !f.fehlt);
        if (!f.fehlt) {
            for (const FileStore::Datei& d : dateien)
                EXPECT_EQ(FileStore::readAll(d.pfad), d.inhalt) << d.pfad.toStdString();
            continue;
        }
        EXPECT_EQ(pfad, tmp.filePath(QString::fromLatin1(f.fehlt)));
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_EQ(FileStore::readAll(eins), QByteArray("Deutsch\r\n 1 \r\nUSB-Port1\r\n 3 \r\n"));
        EXPECT_FALSE(QFileInfo::exists(zwei));
        EXPECT_FALSE(QFileInfo(drei).isFile());
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EST7CSB29A.I_1"});
    }
}

// A save of three files cut off by a kill while its record is written (no file has taken its
// name; no part of a record is left at its name that the next save would have to refuse), right
// before one of them took its name (the first ones hold their new bytes, the others their old
// ones, the third did not exist yet), or right after the last took its name. The next start keeps it only where every file holds its new
// bytes; otherwise it is undone: each file that took its new bytes gets its old ones back (the new
// third one goes), and one that a later save replaced, or that was rewritten in place (its inode
// kept, its bytes others), holds neither and stays as it is. A folder copied meanwhile (every file
// with a new inode) is settled as the folder itself. Nothing of the save stays beside the files.
TEST(FileStore, ASaveKilledBetweenItsFilesIsKeptOnlyWhereEveryFileHoldsItsNewBytes)
{
    enum class Danach { Nichts, SpaeterGespeichert, NeuesVerloren, ImOrtUeberschrieben, OrdnerKopiert };
    struct Fall {
        const char* name;
        const char* haltVor;    // the file that is about to take its name; null: the record about to go
        Danach danach;
        QByteArray eins, zwei, drei; // afterwards; null: missing
        bool amProtokoll = false; // killed once the record's file is made, before its bytes are in
    };
    const QByteArray drei(201 * 15, 'k');
    const Fall faelle[] = {
        {"while the record is written", nullptr, Danach::Nichts, "old 1", "old 2", QByteArray(), true},
        {"before the first", "EST7CSB29A.I_1", Danach::Nichts, "old 1", "old 2", QByteArray()},
        {"between the first and the second", "CHEUSB25C.I_2", Danach::Nichts, "old 1", "old 2", QByteArray()},
        {"before the last, a new one", "RFCHANDIF12.RFX", Danach::Nichts, "old 1", "old 2", QByteArray()},
        {"after the last took its name", nullptr, Danach::Nichts, "new 1", "new 2", drei},
        {"the first saved again on its own afterwards", "CHEUSB25C.I_2", Danach::SpaeterGespeichert, "later 1",
         "old 2", QByteArray()},
        {"the last one's new bytes gone afterwards", "RFCHANDIF12.RFX", Danach::NeuesVerloren, "old 1", "old 2",
         QByteArray()},
        {"the first rewritten in place afterwards", "CHEUSB25C.I_2", Danach::ImOrtUeberschrieben, "in place 1",
         "old 2", QByteArray()},
        {"the folder copied afterwards, the copy started on", "CHEUSB25C.I_2", Danach::OrdnerKopiert, "old 1",
         "old 2", QByteArray()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Dreiergruppe g;
        ASSERT_TRUE(FileStore::saveAll(g.eins, "old 1"));
        ASSERT_TRUE(FileStore::saveAll(g.zwei, "old 2"));
        {
            const QList<FileStore::Datei> dateien{{g.eins, "new 1"}, {g.zwei, "new 2"}, {g.drei, drei}};
            const QString protokoll = g.tmp.filePath(FileStore::Sammelprotokoll);
            GehalteneSpeicherung s = f.haltVor       ? GehalteneSpeicherung(dateien, g.tmp.filePath(f.haltVor))
                                     : f.amProtokoll ? GehalteneSpeicherung(dateien, protokoll, std::nullopt,
                                                                            "ZEV_HALT_ANGELEGT")
                                                     : GehalteneSpeicherung(dateien, protokoll, std::nullopt,
                                                                            "ZEV_HALT_ENTFERNEN");
            ASSERT_TRUE(s.gehalten());
            s.toeten();
        }
        QTemporaryDir kopie;
        QString ordner = g.tmp.path();
        switch (f.danach) {
        case Danach::Nichts: break;
        case Danach::SpaeterGespeichert: ASSERT_TRUE(FileStore::saveAll(g.eins, "later 1")); break;
        case Danach::NeuesVerloren:
            for (const QString& n : QDir(ordner).entryList({"RFCHANDIF12.RFX.zevtmp-*"}, QDir::Files))
                ASSERT_TRUE(QFile::remove(g.tmp.filePath(n)));
            break;
        case Danach::ImOrtUeberschrieben: {
            struct stat vorher {}, nachher {};
            ASSERT_EQ(::stat(QFile::encodeName(g.eins).constData(), &vorher), 0);
            QFile datei(g.eins);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(datei.write("in place 1"), 10);
            datei.close();
            ASSERT_EQ(::stat(QFile::encodeName(g.eins).constData(), &nachher), 0);
            ASSERT_EQ(nachher.st_ino, vorher.st_ino);
            break;
        }
        case Danach::OrdnerKopiert:
            ASSERT_EQ(QProcess::execute("cp", {"-a", ordner, kopie.filePath("kopie")}), 0);
            ordner = kopie.filePath("kopie");
            break;
        }

        // The next start: the save settled, then what saves ended by force left goes.
        QString fehler;
        EXPECT_TRUE(FileStore::finishInterrupted(ordner, &fehler)) << fehler.toStdString();
        // Killed before the record was whole: what it had written beside the files is leftovers.
        EXPECT_EQ(FileStore::removeLeftovers(ordner) > 0, f.amProtokoll);
        const QDir dir(ordner);
        EXPECT_EQ(FileStore::readAll(dir.filePath("EST7CSB29A.I_1")), f.eins);
        EXPECT_EQ(FileStore::readAll(dir.filePath("CHEUSB25C.I_2")), f.zwei);
        EXPECT_EQ(FileStore::readAll(dir.filePath("RFCHANDIF12.RFX")).value_or(QByteArray()), f.drei);
        QStringList namen{"CHEUSB25C.I_2", "EST7CSB29A.I_1"};
        if (!f.drei.isNull())
            namen << "RFCHANDIF12.RFX";
        EXPECT_EQ(eintraege(ordner), namen);
    }
}

// A file that cannot take its name (it, or the whole folder, was made unchangeable meanwhile).
// The files before it get their old bytes back, and the save says that none changed. Where one
// cannot get them back either (the folder), the save says which file holds its new bytes. Either
// way the next start, once the folder can be changed again, leaves every file with what it held
// before the save, which is what the operator was told the program goes on with, and nothing of
// the save beside them.
TEST(FileStore, ANameThatFailsPutsTheOthersBackOrSaysWhichChangedAndTheNextStartUndoesIt)
{
    struct Fall {
        const char* name;
        bool ordner;          // the folder made unchangeable, else the file about to take its name
        const char* haltVor;  // that file
        bool ersteGeaendert;  // the first file is said to hold its new bytes
    };
    const Fall faelle[] = {
        {"the second file", false, "CHEUSB25C.I_2", false},
        {"the folder, at the second file", true, "CHEUSB25C.I_2", true},
        {"the folder, at the first file", true, "EST7CSB29A.I_1", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Dreiergruppe g;
        const QTemporaryDir& tmp = g.tmp;
        const QString &eins = g.eins, &zwei = g.zwei, &drei = g.drei;
        const QString halt = tmp.filePath(f.haltVor);
        ASSERT_TRUE(FileStore::saveAll(eins, "old 1"));
        ASSERT_TRUE(FileStore::saveAll(zwei, "old 2"));
        ASSERT_TRUE(FileStore::saveAll(drei, "old 3"));
        GehalteneSpeicherung s({{eins, "new 1"}, {zwei, "new 2"}, {drei, "new 3"}}, halt);
        ASSERT_TRUE(s.gehalten());
        Unveraenderlich marke(f.ordner ? tmp.path() : halt);
        if (!marke.ok)
            GTEST_SKIP() << "the file system's immutable mark cannot be set here";
        const QByteArray ergebnis = s.ergebnis();
        EXPECT_TRUE(ergebnis.startsWith("failed\n" + halt.toLocal8Bit() + "\nrename: ")) << ergebnis.data();
        EXPECT_EQ(ergebnis.contains("\nchanged\t" + eins.toLocal8Bit() + "\n"), f.ersteGeaendert) << ergebnis.data();
        EXPECT_FALSE(ergebnis.contains("changed\t" + zwei.toLocal8Bit()));
        EXPECT_FALSE(ergebnis.contains("changed\t" + drei.toLocal8Bit()));
        EXPECT_EQ(FileStore::readAll(eins), QByteArray(f.ersteGeaendert ? "new 1" : "old 1"));
        EXPECT_EQ(FileStore::readAll(zwei), QByteArray("old 2"));
        EXPECT_EQ(FileStore::readAll(drei), QByteArray("old 3"));
        marke.aufheben();
        ASSERT_FALSE(marke.ok);

        // The next start (a second name of the unchangeable file could not be removed with the
        // others: it goes with what saves left).
        QString fehler;
        EXPECT_TRUE(FileStore::finishInterrupted(tmp.path(), &fehler)) << fehler.toStdString();
        FileStore::removeLeftovers(tmp.path());
        EXPECT_EQ(FileStore::readAll(eins), QByteArray("old 1"));
        EXPECT_EQ(FileStore::readAll(zwei), QByteArray("old 2"));
        EXPECT_EQ(FileStore::readAll(drei), QByteArray("old 3"));
        EXPECT_EQ(eintraege(tmp.path()), (QStringList{"CHEUSB25C.I_2", "EST7CSB29A.I_1", "RFCHANDIF12.RFX"}));
    }
}

// A save of several files in which a file holds its new bytes already (the port save of a port
// chosen by hand: the mode file stays as it was), and the folder turns unchangeable right after
// the first file took its name. What the save says, and what the program goes on with, is what
// the next start (another process, which knows nothing of this run) keeps: all the new bytes after
// "ok", all the old ones after "failed". A file that keeps its bytes takes no name, so the port
// save is whole once its settings file has its name.
TEST(FileStore, WhatASaveSaysStaysTrueWhereAFileKeepsItsBytes)
{
    const QByteArray alt1 = "Deutsch\r\n 1 \r\nUSB-Port1\r\n 1 \r\n";
    const QByteArray neu1 = "Deutsch\r\n 1 \r\nUSB-Port4\r\n 1 \r\n";
    const QByteArray modus = "RESET     \r\n" + QByteArray("     \r\n").repeated(5); // (an argument holds no NUL)
    struct Fall {
        const char* name;
        bool mitKanal;   // the channel file is saved too (it changes)
        bool gesagtOk;   // what the save says
    };
    const Fall faelle[] = {
        {"the port save", false, true},
        {"settings and channel file, the mode file kept", true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Dreiergruppe g;
        ASSERT_TRUE(FileStore::saveAll(g.eins, alt1));
        ASSERT_TRUE(FileStore::saveAll(g.zwei, modus));
        QList<FileStore::Datei> dateien{{g.eins, neu1}, {g.zwei, modus}};
        if (f.mitKanal) {
            ASSERT_TRUE(FileStore::saveAll(g.drei, "old 3"));
            dateien.append({g.drei, "new 3"});
        }
        GehalteneSpeicherung s(dateien, g.eins, std::nullopt, "ZEV_HALT_UMBENANNT");
        ASSERT_TRUE(s.gehalten());
        QByteArray ergebnis;
        {
            Unveraenderlich marke(g.tmp.path());
            if (!marke.ok)
                GTEST_SKIP() << "the file system's immutable mark cannot be set here";
            ergebnis = s.ergebnis();
        }
        EXPECT_EQ(ergebnis.startsWith("ok\n"), f.gesagtOk) << ergebnis.data();
        EXPECT_FALSE(ergebnis.contains("changed\t" + g.zwei.toLocal8Bit())) << ergebnis.data();

        // The next start.
        QString fehler;
        EXPECT_TRUE(FileStore::finishInterrupted(g.tmp.path(), &fehler)) << fehler.toStdString();
        FileStore::removeLeftovers(g.tmp.path());
        EXPECT_EQ(FileStore::readAll(g.eins), ergebnis.startsWith("ok\n") ? neu1 : alt1);
        EXPECT_EQ(FileStore::readAll(g.zwei), modus);
        if (f.mitKanal) {
            EXPECT_EQ(FileStore::readAll(g.drei), QByteArray(ergebnis.startsWith("ok\n") ? "new 3" : "old 3"));
        }
        QStringList namen{"CHEUSB25C.I_2", "EST7CSB29A.I_1"};
        if (f.mitKanal)
            namen << "RFCHANDIF12.RFX";
        EXPECT_EQ(eintraege(g.tmp.path()), namen);
    }
}

// The program's next save of a file that a save of several files left its record for, in the same
// run, once the folder can be changed again: a save told failed (nothing changed; some files
// changed) is undone first, also where no file changed, and a save told done is kept. The later
// save, alone or of the settings together, then stores its own bytes beside what the files held,
// and the next start keeps all of it. Where the failed save cannot be undone (its first file made
// unchangeable), a file of it saved on its own is refused, with a reason that names the save's
// files, and nothing is written beside the half save.
TEST(FileStore, TheSameRunsNextSaveOfItsFilesUndoesAFailedSaveFirstAndKeepsOneToldDone)
{
    struct Fall {
        const char* name;
        const char* haltVor;   // the file about to take its name; null: the record about to go
        const char* ergebnis;  // what the held save said
        QList<std::pair<const char*, const char*>> danach; // the next save: a file of the group, its bytes
        bool ersteUnveraenderlich; // the first file unchangeable at the next save
        QList<QByteArray> dateien; // what the three files hold after the next save and start
        const char* danachGesagt;  // what the next save said
    };
    const Fall faelle[] = {
        {"told nothing changed, then the settings together", "EST7CSB29A.I_1", "failed\n",
         {{"EST7CSB29A.I_1", "later 1"}, {"CHEUSB25C.I_2", "later 2"}}, false, {"later 1", "later 2", "old 3"}, "ok\n"},
        {"told nothing changed, then a settings file on its own", "EST7CSB29A.I_1", "failed\n",
         {{"EST7CSB29A.I_1", "later 1"}}, false, {"later 1", "old 2", "old 3"}, "ok\n"},
        {"told the first changed, then the settings together", "CHEUSB25C.I_2", "failed\n",
         {{"EST7CSB29A.I_1", "later 1"}, {"CHEUSB25C.I_2", "later 2"}}, false, {"later 1", "later 2", "old 3"}, "ok\n"},
        {"told the first changed, then the last on its own while the first stays changed", "CHEUSB25C.I_2",
         "failed\n", {{"RFCHANDIF12.RFX", "later 3"}}, true, {"old 1", "old 2", "old 3"}, "failed\t"},
        {"told done, its record left, then a settings file on its own", nullptr, "ok\n",
         {{"EST7CSB29A.I_1", "later 1"}}, false, {"later 1", "new 2", "new 3"}, "ok\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UnveraenderlichWaehrendDesSpeicherns u(f.haltVor, f.danach);
        const Dreiergruppe& g = u.g;
        const QTemporaryDir& tmp = g.tmp;
        GehalteneSpeicherung& s = *u.s;
        const std::optional<QByteArray> ergebnis = u.ergebnis();
        if (!ergebnis)
            GTEST_SKIP() << "the file system's immutable mark cannot be set here";
        EXPECT_TRUE(ergebnis->startsWith(f.ergebnis)) << ergebnis->data();
        EXPECT_TRUE(QFileInfo::exists(tmp.filePath(FileStore::Sammelprotokoll)));
        u.aufheben();
        std::optional<Unveraenderlich> erste;
        if (f.ersteUnveraenderlich) {
            erste.emplace(g.eins);
            ASSERT_TRUE(erste->ok);
        }
        const QByteArray gesagt = s.danach();
        EXPECT_TRUE(gesagt.startsWith(f.danachGesagt)) << gesagt.data();
        if (f.ersteUnveraenderlich) {
            for (const QString& p : {g.eins, g.zwei, g.drei})
                EXPECT_TRUE(gesagt.contains(p.toLocal8Bit())) << gesagt.data();
            EXPECT_EQ(FileStore::readAll(g.drei), QByteArray("old 3"));
            erste.reset();
        } else {
            EXPECT_FALSE(QFileInfo::exists(tmp.filePath(FileStore::Sammelprotokoll)));
        }

        // The next start.
        QString fehler;
        EXPECT_TRUE(FileStore::finishInterrupted(tmp.path(), &fehler)) << fehler.toStdString();
        EXPECT_EQ(FileStore::readAll(g.eins), f.dateien[0]);
        EXPECT_EQ(FileStore::readAll(g.zwei), f.dateien[1]);
        EXPECT_EQ(FileStore::readAll(g.drei), f.dateien[2]);
        EXPECT_EQ(eintraege(tmp.path()), (QStringList{"CHEUSB25C.I_2", "EST7CSB29A.I_1", "RFCHANDIF12.RFX"}));
    }
}

// A save whose bytes every file holds already writes nothing, so a full disk cannot fail it: a
// file on its own, and files saved together, also where the disk takes a copy of the settings file
// but not of the longer mode file (the port save of the port in use). Nothing took a name (each
// file keeps its inode), and nothing is left beside the files.
TEST(FileStore, ASaveThatChangesNothingWritesNothingAndCannotFail)
{
    const QByteArray einstellungen = "Deutsch\r\n 1 \r\nUSB-Port4\r\n 1 \r\n";
    const QByteArray modus = "RESET     \r\n" + QByteArray("     \r\n").repeated(5);
    struct Fall {
        const char* name;
        bool zusammen;
        rlim_t platz;
    };
    const Fall faelle[] = {
        {"a file on its own, a disk that takes nothing", false, 0},
        {"files together, a disk that takes nothing", true, 0},
        {"files together, a disk that takes the settings file but not the mode file", true, 40},
    };
    ASSERT_LT(einstellungen.size(), 40);
    ASSERT_GT(modus.size(), 40);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Dreiergruppe g;
        ASSERT_TRUE(FileStore::saveAll(g.eins, einstellungen));
        ASSERT_TRUE(FileStore::saveAll(g.zwei, modus));
        const auto inode = [](const QString& p) {
            struct stat st {};
            return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t eins = inode(g.eins), zwei = inode(g.zwei);
        QString fehler, pfad;
        bool ok = false;
        {
            VolleDisk disk(f.platz);
            ASSERT_TRUE(disk.ok);
            ok = f.zusammen ? FileStore::saveTogether({{g.eins, einstellungen}, {g.zwei, modus}}, &fehler, &pfad)
                            : FileStore::saveAll(g.eins, einstellungen, &fehler);
        }
        EXPECT_TRUE(ok) << pfad.toStdString() << ": " << fehler.toStdString();
        EXPECT_EQ(FileStore::readAll(g.eins), einstellungen);
        EXPECT_EQ(FileStore::readAll(g.zwei), modus);
        EXPECT_EQ(inode(g.eins), eins);
        EXPECT_EQ(inode(g.zwei), zwei);
        EXPECT_EQ(eintraege(g.tmp.path()), (QStringList{"CHEUSB25C.I_2", "EST7CSB29A.I_1"}));
    }
}

// A save of several files whose record stays while its folder cannot be changed: one told done
// whose record alone could not be removed (the folder turned unchangeable right after its last
// file took its name; every file holds its bytes and the next start keeps it), or one told failed
// whose first file could not get its old bytes back. The same run's next save of its files while
// the folder stays so: one that would write is refused, and its reason says what is true - of the
// save told done that it is whole and only its record is left (text 395), of the other that it
// did not come to its end (391). One that writes nothing is done where settling the record leaves
// its files as they are, and refused where it would not (the first file of the save told failed
// holds the bytes saved again, and gets its old ones back). Once the folder can be changed, the
// next start keeps the save told done and undoes the other.
TEST(FileStore, ARecordThatStaysRefusesOnlyASaveThatWouldWriteAndSaysWhatIsTrue)
{
    struct Fall {
        const char* name;
        const char* haltVor;  // the file about to take its name, at which the folder turns unchangeable; null: the record about to go
        const char* ergebnis; // what the held save said
        QList<std::pair<const char*, const char*>> danach; // the next save: a file of the group, its bytes
        int zeile;            // the text its refusal gives as the reason; 0: it is done
        QList<QByteArray> dateien; // what the three files hold after the next start
    };
    const QList<QByteArray> neu{"new 1", "new 2", "new 3"}, alt{"old 1", "old 2", "old 3"};
    const Fall faelle[] = {
        {"told done: a file of it changed on its own", nullptr, "ok\n", {{"EST7CSB29A.I_1", "later 1"}}, 395, neu},
        {"told done: files of it together, one changed", nullptr, "ok\n",
         {{"EST7CSB29A.I_1", "later 1"}, {"CHEUSB25C.I_2", "new 2"}}, 395, neu},
        {"told done: a file of it with its bytes on its own", nullptr, "ok\n", {{"EST7CSB29A.I_1", "new 1"}}, 0, neu},
        {"told done: files of it with their bytes together", nullptr, "ok\n",
         {{"EST7CSB29A.I_1", "new 1"}, {"CHEUSB25C.I_2", "new 2"}}, 0, neu},
        {"told failed: a file of it changed on its own", "CHEUSB25C.I_2", "failed\n",
         {{"CHEUSB25C.I_2", "later 2"}}, 391, alt},
        {"told failed: the first file with the bytes it took, which the record takes back", "CHEUSB25C.I_2",
         "failed\n", {{"EST7CSB29A.I_1", "new 1"}}, 391, alt},
        {"told failed: a file with the bytes it kept", "CHEUSB25C.I_2", "failed\n", {{"CHEUSB25C.I_2", "old 2"}}, 0,
         alt},
    };
    Sprachtexte texte;
    texte.text[391] = "T391";
    texte.text[395] = "T395";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UnveraenderlichWaehrendDesSpeicherns u(f.haltVor, f.danach);
        const Dreiergruppe& g = u.g;
        const QTemporaryDir& tmp = g.tmp;
        const std::optional<QByteArray> ergebnis = u.ergebnis();
        if (!ergebnis)
            GTEST_SKIP() << "the file system's immutable mark cannot be set here";
        EXPECT_TRUE(ergebnis->startsWith(f.ergebnis)) << ergebnis->data();
        EXPECT_TRUE(QFileInfo::exists(tmp.filePath(FileStore::Sammelprotokoll)));
        const auto vorher = eintraege(tmp.path());

        // The next save, the folder still unchangeable.
        const QByteArray gesagt = u.s->danach();
        if (f.zeile == 0) {
            EXPECT_EQ(gesagt, "ok\n");
        } else {
            ASSERT_TRUE(gesagt.startsWith("failed\t")) << gesagt.data();
            const QString grund = Speichergrund::text(texte, QString::fromUtf8(gesagt.mid(7)));
            EXPECT_TRUE(grund.startsWith("T" + QString::number(f.zeile) + " ")) << grund.toStdString();
            for (const QString& p : {g.eins, g.zwei, g.drei})
                EXPECT_TRUE(grund.contains(p)) << grund.toStdString();
        }
        EXPECT_EQ(eintraege(tmp.path()), vorher);
        u.aufheben();

        // The next start.
        QString fehler;
        EXPECT_TRUE(FileStore::finishInterrupted(tmp.path(), &fehler)) << fehler.toStdString();
        FileStore::removeLeftovers(tmp.path());
        EXPECT_EQ(FileStore::readAll(g.eins), f.dateien[0]);
        EXPECT_EQ(FileStore::readAll(g.zwei), f.dateien[1]);
        EXPECT_EQ(FileStore::readAll(g.drei), f.dateien[2]);
        EXPECT_EQ(eintraege(tmp.path()), (QStringList{"CHEUSB25C.I_2", "EST7CSB29A.I_1", "RFCHANDIF12.RFX"}));
    }
}

// A record of the older form (no checksums, only inode numbers) is settled without trusting the
// numbers: a file whose old bytes wait under their second name gets them back, a file with none
// (here one the save made new) is not removed, and the record and the save's temporary files go.
TEST(FileStore, ARecordOfTheOlderFormIsUndoneWhereTheOldBytesAreKept)
{
    const Dreiergruppe g;
    ASSERT_TRUE(FileStore::saveAll(g.eins, "new 1"));
    ASSERT_TRUE(FileStore::saveAll(g.tmp.filePath("EST7CSB29A.I_1.zevtmp-bbbbbb"), "old 1"));
    ASSERT_TRUE(FileStore::saveAll(g.zwei, "old 2"));
    ASSERT_TRUE(FileStore::saveAll(g.tmp.filePath("CHEUSB25C.I_2.zevtmp-cccccc"), "new 2"));
    ASSERT_TRUE(FileStore::saveAll(g.drei, "new 3"));
    // The inode numbers as a save of the older program gave them: the first and the last file
    // hold their new bytes.
    const auto ino = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? QByteArray::number(quint64(st.st_ino)) : "0";
    };
    const QByteArray protokoll = "zevsave 1\n"
                                 "EST7CSB29A.I_1\tEST7CSB29A.I_1.zevtmp-aaaaaa\tEST7CSB29A.I_1.zevtmp-bbbbbb\t" +
                                 ino(g.tmp.filePath("EST7CSB29A.I_1.zevtmp-bbbbbb")) + "\t" + ino(g.eins) + "\n" +
                                 "CHEUSB25C.I_2\tCHEUSB25C.I_2.zevtmp-cccccc\t-\t" + ino(g.zwei) + "\t" +
                                 ino(g.tmp.filePath("CHEUSB25C.I_2.zevtmp-cccccc")) + "\n" +
                                 "RFCHANDIF12.RFX\tRFCHANDIF12.RFX.zevtmp-dddddd\t-\t0\t" + ino(g.drei) + "\n";
    ASSERT_TRUE(FileStore::saveAll(g.tmp.filePath(FileStore::Sammelprotokoll), protokoll));
    QString fehler;
    EXPECT_TRUE(FileStore::finishInterrupted(g.tmp.path(), &fehler)) << fehler.toStdString();
    EXPECT_EQ(FileStore::readAll(g.eins), QByteArray("old 1"));
    EXPECT_EQ(FileStore::readAll(g.zwei), QByteArray("old 2"));
    EXPECT_EQ(FileStore::readAll(g.drei), QByteArray("new 3"));
    EXPECT_EQ(eintraege(g.tmp.path()), (QStringList{"CHEUSB25C.I_2", "EST7CSB29A.I_1", "RFCHANDIF12.RFX"}));
}

// Only a plain file of this user that is a record of the program and names only files saved
// together is a record. Anything else at its name (one that names a file outside the folder or
// the users file, new or old bytes not of a save's form, no record at all, a link to a file
// outside the folder or to the users file, a folder, another user's file) is left alone, and so is
// everything it names, though its inode numbers fit: the settle says it cannot settle and names
// it, and a save of several files is refused with a reason that names it, beside the first file.
TEST(FileStore, SomethingElseAtTheRecordsNameIsLeftAloneAndRefusesASaveOfSeveralFiles)
{
    struct Fall {
        const char* name;
        const char* text;       // a file of this user with this text (inode numbers as {name})
        const char* verweis;    // else a link to this file
        bool ordner = false;    // else a folder
        bool fremd = false;     // the file another user's
    };
    const Fall faelle[] = {
        {"names a file outside the folder",
         "zevsave 1\n..%2FAUSSEN\t..%2FAUSSEN.zevtmp-abcdef\t-\t{AUSSEN}\t{AUSSEN.zevtmp-abcdef}\n", nullptr},
        {"new bytes not of a save's form", "zevsave 1\nEST7CSB29A.I_1\tANDERE\t-\t{EST7CSB29A.I_1}\t{ANDERE}\n", nullptr},
        {"an old name of another file",
         "zevsave 1\nEST7CSB29A.I_1\tEST7CSB29A.I_1.zevtmp-zzzzzz\tANDERE.zevtmp-abcdef\t1\t{EST7CSB29A.I_1}\n",
         nullptr},
        {"a field missing", "zevsave 1\nEST7CSB29A.I_1\tEST7CSB29A.I_1.zevtmp-abcdef\t-\t{EST7CSB29A.I_1}\n", nullptr},
        {"no record", "something else\n", nullptr},
        {"names the users file, the older form",
         "zevsave 1\nBX10X52WUJ9.UZG\tBX10X52WUJ9.UZG.zevtmp-abcdef\t-\t0\t{BX10X52WUJ9.UZG}\n", nullptr},
        {"names the users file",
         "zevsave 2\nBX10X52WUJ9.UZG\tBX10X52WUJ9.UZG.zevtmp-abcdef\t-\t15\t"
         "ebd46f2f6ab8dcf1d2158f0cc61dc5e29d0abdbdd6e6b8bd3d5e5fd2e8b5ae6e\t-\t-\n",
         nullptr},
        {"a link to a file outside the folder", nullptr, "../AUSSEN"},
        {"a link to the users file", nullptr, "BX10X52WUJ9.UZG"},
        {"a folder", nullptr, nullptr, true},
        {"another user's record", "zevsave 2\nEST7CSB29A.I_1\tEST7CSB29A.I_1.zevtmp-abcdef\t-\t0\t"
                                  "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\t-\t-\n",
         nullptr, false, true},
    };
    const QStringList drinnen{"EST7CSB29A.I_1", "EST7CSB29A.I_1.zevtmp-abcdef", "BX10X52WUJ9.UZG",
                              "BX10X52WUJ9.UZG.zevtmp-abcdef", "ANDERE", "ANDERE.zevtmp-abcdef"};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir oben;
        ASSERT_TRUE(QDir(oben.path()).mkdir("DAT"));
        const QString dat = oben.filePath("DAT");
        FileStore::setSammeldateien({"EST7CSB29A.I_1", "CHEUSB25C.I_2", "RFCHANDIF12.RFX"});
        QStringList alle;
        for (const QString& n : {QString("AUSSEN"), QString("AUSSEN.zevtmp-abcdef")}) {
            ASSERT_TRUE(FileStore::saveAll(oben.filePath(n), n.toLatin1()));
            alle << oben.filePath(n);
        }
        for (const QString& n : drinnen) {
            ASSERT_TRUE(FileStore::saveAll(dat + "/" + n, n.toLatin1()));
            alle << dat + "/" + n;
        }
        const QString protokoll = dat + "/" + FileStore::Sammelprotokoll;
        QByteArray text;
        if (f.text) {
            // The inode numbers of the files it names, as a save of the older form gave them.
            text = f.text;
            for (const QString& p : alle) {
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0);
                text.replace("{" + QFileInfo(p).fileName().toLatin1() + "}", QByteArray::number(quint64(st.st_ino)));
            }
            ASSERT_TRUE(FileStore::saveAll(protokoll, text));
            if (f.fremd) {
                ASSERT_EQ(::chown(QFile::encodeName(protokoll).constData(), 65534, 65534), 0);
            }
        } else if (f.verweis) {
            ASSERT_TRUE(QFile::link(f.verweis, protokoll));
        } else {
            ASSERT_TRUE(QDir(dat).mkdir(FileStore::Sammelprotokoll));
        }
        const auto unberuehrt = [&](const char* wann) {
            SCOPED_TRACE(wann);
            for (const QString& p : alle)
                EXPECT_EQ(FileStore::readAll(p), QFileInfo(p).fileName().toLatin1()) << p.toStdString();
            EXPECT_FALSE(QFileInfo::exists(dat + "/CHEUSB25C.I_2"));
            const QFileInfo da(protokoll);
            if (f.text)
                EXPECT_EQ(FileStore::readAll(protokoll), text);
            else if (f.verweis)
                EXPECT_EQ(da.symLinkTarget(), QFileInfo(dat + "/" + f.verweis).absoluteFilePath());
            else
                EXPECT_TRUE(da.isDir() && !da.isSymLink());
        };

        // A start's settle.
        QString fehler;
        FileStore::Unerledigt offen;
        EXPECT_FALSE(FileStore::finishInterrupted(dat, &fehler, &offen));
        EXPECT_TRUE(fehler.contains(protokoll)) << fehler.toStdString();
        EXPECT_TRUE(offen.neu.isEmpty() && offen.alt.isEmpty());
        unberuehrt("after a start");

        // A save of several files.
        QString pfad;
        fehler.clear();
        EXPECT_FALSE(FileStore::saveTogether({{dat + "/EST7CSB29A.I_1", "new 1"}, {dat + "/CHEUSB25C.I_2", "new 2"}},
                                             &fehler, &pfad));
        EXPECT_EQ(pfad, dat + "/EST7CSB29A.I_1");
        EXPECT_TRUE(fehler.contains(protokoll)) << fehler.toStdString();
        unberuehrt("after a save");
        EXPECT_EQ(eintraege(dat).size(), drinnen.size() + 1);
    }
}

// What a save ended by force leaves (here one killed by its file size limit mid-write) is removed
// by name; a name that only looks alike, a folder, a link and the file itself stay.
TEST(FileStore, LeftoversOfKilledSavesAreRemovedAndNothingElse)
{
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    const QString datei = tmp.filePath("C64UX12H3D.EZG");
    ASSERT_TRUE(FileStore::saveAll(datei, "old"));
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit eng {};
        getrlimit(RLIMIT_FSIZE, &eng);
        eng.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &eng);
        FileStore::saveAll(datei, QByteArray(100000, 'x'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList liegen = dir.entryList({"C64UX12H3D.EZG.zevtmp-*"}, QDir::Files);
    ASSERT_EQ(liegen.size(), 1);
    EXPECT_TRUE(FileStore::isLeftover(liegen[0]));

    const QStringList bleiben = {"C64UX12H3D.EZG", "A.zevtmp-abcde", "A.zevtmp-abcdefg", "A.zevtmp-ab_def",
                                 ".zevtmp-abcdef", "A.zevtmp-abcdef.bak", "A.EZG.backup"};
    for (const QString& n : bleiben.mid(1)) {
        ASSERT_TRUE(FileStore::saveAll(tmp.filePath(n), "keep"));
        EXPECT_FALSE(FileStore::isLeftover(n)) << n.toStdString();
    }
    ASSERT_TRUE(FileStore::saveAll(tmp.filePath("B.zevtmp-Zz0123"), "own"));
    ASSERT_TRUE(dir.mkdir("D.zevtmp-abcdef"));
    ASSERT_TRUE(QFile::link(datei, tmp.filePath("L.zevtmp-abcdef")));

    EXPECT_EQ(FileStore::removeLeftovers(tmp.path()), 2);
    QStringList erwartet = bleiben + QStringList{"D.zevtmp-abcdef", "L.zevtmp-abcdef"};
    erwartet.sort();
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), erwartet);
    EXPECT_EQ(*FileStore::readAll(datei), "old");
}

TEST(FileStore, AppendAddsWholeLinesOrNothing)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("h.txt");
    ASSERT_TRUE(FileStore::appendLines(path, {"one"})); // created
    ASSERT_TRUE(FileStore::appendLines(path, {"two", QByteArray("t\0\xff", 3)}));
    EXPECT_EQ(*FileStore::readAll(path), QByteArray("one\r\ntwo\r\nt\0\xff\r\n", 15));

    QString error;
    EXPECT_FALSE(FileStore::appendLines(tmp.filePath("missing/h.txt"), {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(FileStore::appendLines(QString(), {"x"}));
    QDir(tmp.path()).mkdir("d");
    EXPECT_FALSE(FileStore::appendLines(tmp.filePath("d"), {"x"}));

    // The disk takes only part of the lines (here a file size limit): the file keeps its old
    // length, so it never ends in half a line.
    struct rlimit alt {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit eng = alt;
    eng.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    error.clear();
    const bool ok = FileStore::appendLines(path, {"a line that does not fit"}, &error);
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altesSignal);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(*FileStore::readAll(path), QByteArray("one\r\ntwo\r\nt\0\xff\r\n", 15));
}

// Under umask 022 a file that a save or an append creates is its owner's alone, unless the caller
// asks for the umask (an export); a file that exists keeps its mode either way.
TEST(FileStore, NewFilesAreTheOwnersAloneAndOldOnesKeepTheirMode)
{
    Umask umask(022);
    QTemporaryDir tmp;
    using N = FileStore::NeueDatei;
    const struct {
        const char* name;
        std::function<bool(const QString&)> schreiben;
        int neu;
    } faelle[] = {
        {"save", [](const QString& p) { return FileStore::saveAll(p, "x"); }, 0600},
        {"lines", [](const QString& p) { return FileStore::saveLines(p, {"x"}); }, 0600},
        {"append", [](const QString& p) { return FileStore::appendLines(p, {"x"}); }, 0600},
        {"export", [](const QString& p) { return FileStore::saveAll(p, "x", nullptr, N::Umask); }, 0644},
    };
    for (const auto& f : faelle) {
        const QString path = tmp.filePath(f.name);
        ASSERT_TRUE(f.schreiben(path)) << f.name;
        EXPECT_EQ(rechte(path), f.neu) << f.name;
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        ASSERT_TRUE(f.schreiben(path)) << f.name;
        EXPECT_EQ(rechte(path), 0640) << f.name;
    }
}

// A path that is a link is written through only to a plain file of this user that exists: a
// dangling link creates nothing where it points, and a link to a folder or to another user's file
// is refused with the reason; the link itself stays. A folder reached through a link
// is written as any other.
TEST(FileStore, ALinkIsWrittenThroughOnlyToAFileOfThisUser)
{
    QTemporaryDir tmp, anderswo;
    const QString eigene = anderswo.filePath("eigene");
    const QString fremde = anderswo.filePath("fremde");
    ASSERT_TRUE(FileStore::saveAll(eigene, "alt"));
    ASSERT_TRUE(FileStore::saveAll(fremde, "fremd"));
    ASSERT_EQ(::chown(QFile::encodeName(fremde).constData(), 65534, 65534), 0);
    const QString fehlt = anderswo.filePath("fehlt");

    using Schreiben = std::function<bool(const QString&, QString*)>;
    const std::pair<const char*, Schreiben> wege[] = {
        {"save", [](const QString& p, QString* e) { return FileStore::saveAll(p, "neu", e); }},
        {"append", [](const QString& p, QString* e) { return FileStore::appendLines(p, {"neu"}, e); }},
    };
    for (const auto& [wie, schreiben] : wege) {
        SCOPED_TRACE(wie);
        for (const QString& ziel : {fehlt, fremde, anderswo.path()}) {
            const QString link = tmp.filePath("link");
            QFile::remove(link);
            ASSERT_TRUE(QFile::link(ziel, link));
            QString fehler;
            EXPECT_FALSE(schreiben(link, &fehler)) << ziel.toStdString();
            EXPECT_TRUE(fehler.startsWith("link: ")) << fehler.toStdString();
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
        EXPECT_FALSE(QFileInfo::exists(fehlt));
        EXPECT_EQ(*FileStore::readAll(fremde), "fremd");
        EXPECT_EQ(QDir(anderswo.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"eigene", "fremde"}));
    }

    // A link to a file of this user: the file is written, the link stays.
    const QString link = tmp.filePath("zu-eigene");
    ASSERT_TRUE(QFile::link(eigene, link));
    ASSERT_TRUE(FileStore::saveAll(link, "neu"));
    ASSERT_TRUE(FileStore::appendLines(link, {"mehr"}));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(*FileStore::readAll(eigene), "neumehr\r\n");

    // A folder that is a link.
    const QString ordner = tmp.filePath("ordner");
    ASSERT_TRUE(QFile::link(anderswo.path(), ordner));
    ASSERT_TRUE(FileStore::saveAll(ordner + "/neu", "x"));
    EXPECT_EQ(*FileStore::readAll(anderswo.filePath("neu")), "x");
}

TEST(RecordFile, RecordsAtFixedOffsetsWithZeroFill)
{
    RecordFile f(4);
    EXPECT_EQ(f.record(3), QByteArray(4, '\0')); // past the end: empty record
    f.setRecord(3, "abcd");
    EXPECT_EQ(f.bytes(), QByteArray(8, '\0') + "abcd");
    f.setRecord(1, "xy");
    EXPECT_EQ(f.record(1), QByteArray("xy\0\0", 4));
    f.setRecord(2, "123456");
    EXPECT_EQ(f.record(2), "1234");
    EXPECT_EQ(f.recordCount(), 3);

    QTemporaryDir tmp;
    ASSERT_TRUE(f.save(tmp.filePath("r")));
    RecordFile g(4);
    ASSERT_TRUE(g.load(tmp.filePath("r")));
    EXPECT_EQ(g.bytes(), f.bytes());
    // A short last record reads as its bytes followed by zeros.
    g.setBytes("abcdef");
    EXPECT_EQ(g.record(2), QByteArray("ef\0\0", 4));
    EXPECT_FALSE(g.load(tmp.filePath("none")));
    EXPECT_TRUE(g.isEmpty());
}

TEST(RecordFile, FieldsCutAtNulAndDropTrailingBlanks)
{
    QByteArray rec("Name  \0xx|ABC   ", 16);
    EXPECT_EQ(Field::bytes(rec, 0, 9), "Name");
    EXPECT_EQ(Field::bytes(rec, 10, 6), "ABC");
    EXPECT_EQ(Field::text(rec, 40, 3), "");
    Field::setText(rec, 10, 6, QStringLiteral("Ü"));
    EXPECT_EQ(Field::raw(rec, 10, 6), "\xDC     ");
    Field::setBytes(rec, 0, 3, "abcdef", '\0');
    EXPECT_EQ(Field::raw(rec, 0, 3), "abc");
    Field::setBytes(rec, 14, 4, "z", '\0');
    EXPECT_EQ(rec.size(), 18);
    EXPECT_EQ(Field::raw(rec, 14, 4), QByteArray("z\0\0\0", 4));
}
