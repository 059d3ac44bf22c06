#include "common/FileStore.h"
#include "common/RecordFile.h"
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

// A save of several files as one in a process of its own, held right before the file at `haltVor`
// takes its name, until weiter() lets it go on (or the test kills it there).
struct GehalteneSpeicherung {
    // `danachSchlichten`: a save that fails then waits for danach() and settles what it left, as
    // the program's next save in the same run does.
    GehalteneSpeicherung(const QList<FileStore::Datei>& dateien, const QString& haltVor, bool danachSchlichten = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (danachSchlichten)
            env.insert("ZEV_ZUSAMMEN_DANACH", halt.filePath("danach"));
        env.insert("LD_PRELOAD", ZEV_ORDNERHALT);
        env.insert("ZEV_HALT_UMBENENNEN", haltVor);
        env.insert("ZEV_HALT_GEMELDET", halt.filePath("gehalten"));
        env.insert("ZEV_HALT_WEITER", halt.filePath("weiter"));
        QStringList args;
        for (const FileStore::Datei& d : dateien)
            args << d.pfad << QString::fromLatin1(d.inhalt);
        prozess.setProcessEnvironment(env);
        prozess.start(ZEV_ZUSAMMEN, args);
    }
    ~GehalteneSpeicherung()
    {
        prozess.kill();
        prozess.waitForFinished(5000);
    }
    bool gehalten()
    {
        const QString marke = halt.filePath("gehalten");
        warten([&] { return QFileInfo::exists(marke) || prozess.state() == QProcess::NotRunning; }, 20000);
        return QFileInfo::exists(marke);
    }
    void weiter()
    {
        QFile f(halt.filePath("weiter"));
        (void)f.open(QIODevice::WriteOnly);
    }
    // Killed where it is held.
    void toeten()
    {
        prozess.kill();
        prozess.waitForFinished(5000);
    }
    // Let go on: what it printed about the save, once it has ended or (settling afterwards) waits.
    QByteArray ergebnis()
    {
        weiter();
        QByteArray text;
        warten([&] {
            text += prozess.readAllStandardOutput();
            return text.contains('\n') || prozess.state() == QProcess::NotRunning;
        }, 20000);
        if (prozess.state() == QProcess::NotRunning)
            text += prozess.readAllStandardOutput();
        return text;
    }
    // Settles what the failed save left; what it printed about that.
    QByteArray danach()
    {
        QFile f(halt.filePath("danach"));
        (void)f.open(QIODevice::WriteOnly);
        prozess.waitForFinished(20000);
        return prozess.readAllStandardOutput();
    }

    QTemporaryDir halt;
    QProcess prozess;
};

// A folder for the three files a channel save writes together: the two settings files and the
// channel file.
struct Dreiergruppe {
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
        QTemporaryDir tmp;
        const QString eins = tmp.filePath("EST7CSB29A.I_1"), zwei = tmp.filePath("CHEUSB25C.I_2");
        const QString drei = tmp.filePath("RFCHANDIF12.RFX");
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

// A save of three files cut off by a kill right before one of them took its name (the first
// ones hold their new bytes, the others their old ones, the third did not exist yet). The next
// start finishes it: every file holds its new bytes. Where something came between (a later save
// of a file it had already given its new bytes, or the new bytes of one it had not reached gone),
// it is undone instead: no file that took its new bytes keeps them, and a later save stays. Nothing
// of the save stays beside the files either way.
TEST(FileStore, ASaveKilledBetweenItsFilesIsFinishedOrUndoneAtTheNextStart)
{
    enum class Danach { Nichts, SpaeterGespeichert, NeuesVerloren };
    struct Fall {
        const char* name;
        const char* haltVor;
        Danach danach;
        QByteArray eins, zwei, drei; // afterwards; null: missing
    };
    const QByteArray drei(201 * 15, 'k');
    const Fall faelle[] = {
        {"before the first", "EST7CSB29A.I_1", Danach::Nichts, "new 1", "new 2", drei},
        {"between the first and the second", "CHEUSB25C.I_2", Danach::Nichts, "new 1", "new 2", drei},
        {"before the last, a new one", "RFCHANDIF12.RFX", Danach::Nichts, "new 1", "new 2", drei},
        {"the first saved again on its own afterwards", "CHEUSB25C.I_2", Danach::SpaeterGespeichert, "later 1",
         "old 2", QByteArray()},
        {"the last one's new bytes gone afterwards", "RFCHANDIF12.RFX", Danach::NeuesVerloren, "old 1", "old 2",
         QByteArray()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Dreiergruppe g;
        const QTemporaryDir& tmp = g.tmp;
        const QString &eins = g.eins, &zwei = g.zwei, &dreiPfad = g.drei;
        ASSERT_TRUE(FileStore::saveAll(eins, "old 1"));
        ASSERT_TRUE(FileStore::saveAll(zwei, "old 2"));
        {
            GehalteneSpeicherung s({{eins, "new 1"}, {zwei, "new 2"}, {dreiPfad, drei}}, tmp.filePath(f.haltVor));
            ASSERT_TRUE(s.gehalten());
            s.toeten();
        }
        if (f.danach == Danach::SpaeterGespeichert) {
            ASSERT_TRUE(FileStore::saveAll(eins, "later 1"));
        }
        if (f.danach == Danach::NeuesVerloren) {
            for (const QString& n : QDir(tmp.path()).entryList({"RFCHANDIF12.RFX.zevtmp-*"}, QDir::Files))
                ASSERT_TRUE(QFile::remove(tmp.filePath(n)));
        }

        // The next start: the save settled, then what saves ended by force left goes.
        QString fehler;
        EXPECT_TRUE(FileStore::finishInterrupted(tmp.path(), &fehler)) << fehler.toStdString();
        EXPECT_EQ(FileStore::removeLeftovers(tmp.path()), 0);
        EXPECT_EQ(FileStore::readAll(eins), f.eins);
        EXPECT_EQ(FileStore::readAll(zwei), f.zwei);
        EXPECT_EQ(FileStore::readAll(dreiPfad).value_or(QByteArray()), f.drei);
        QStringList namen{"CHEUSB25C.I_2", "EST7CSB29A.I_1"};
        if (!f.drei.isNull())
            namen << "RFCHANDIF12.RFX";
        EXPECT_EQ(eintraege(tmp.path()), namen);
    }
}

// A file that cannot take its name after the one before it took its own (it, or the whole folder,
// was made unchangeable meanwhile). The file before it gets its old bytes back, and the save says
// that none changed. Where it cannot get them back either (the folder), the save says which file
// holds its new bytes; once the folder can be changed again, the next start finishes the save. The
// program's next save in the same run, which went on with what the files held before, undoes it.
TEST(FileStore, ANameThatFailsAfterAnotherWasTakenPutsItBackOrSaysWhichChanged)
{
    struct Fall {
        const char* name;
        bool ordner;          // the folder made unchangeable, else the second file
        bool ersteGeaendert;  // the first file is said to hold its new bytes
        bool selberLauf;      // settled by the same run's next save, else by the next start
        const char* danach;   // what the files hold once it is settled
    };
    const Fall faelle[] = {
        {"the second file", false, false, false, "old"},
        {"the folder, then the next start", true, true, false, "new"},
        {"the folder, then the same run's next save", true, true, true, "old"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Dreiergruppe g;
        const QTemporaryDir& tmp = g.tmp;
        const QString &eins = g.eins, &zwei = g.zwei, &drei = g.drei;
        ASSERT_TRUE(FileStore::saveAll(eins, "old 1"));
        ASSERT_TRUE(FileStore::saveAll(zwei, "old 2"));
        ASSERT_TRUE(FileStore::saveAll(drei, "old 3"));
        GehalteneSpeicherung s({{eins, "new 1"}, {zwei, "new 2"}, {drei, "new 3"}}, zwei, f.selberLauf);
        ASSERT_TRUE(s.gehalten());
        ASSERT_EQ(FileStore::readAll(eins), QByteArray("new 1"));
        Unveraenderlich marke(f.ordner ? tmp.path() : zwei);
        if (!marke.ok)
            GTEST_SKIP() << "the file system's immutable mark cannot be set here";
        const QByteArray ergebnis = s.ergebnis();
        EXPECT_TRUE(ergebnis.startsWith("failed\n" + zwei.toLocal8Bit() + "\nrename: ")) << ergebnis.data();
        EXPECT_EQ(ergebnis.contains("\nchanged\t" + eins.toLocal8Bit() + "\n"), f.ersteGeaendert) << ergebnis.data();
        EXPECT_FALSE(ergebnis.contains("changed\t" + zwei.toLocal8Bit()));
        EXPECT_FALSE(ergebnis.contains("changed\t" + drei.toLocal8Bit()));
        EXPECT_EQ(FileStore::readAll(eins), QByteArray(f.ersteGeaendert ? "new 1" : "old 1"));
        EXPECT_EQ(FileStore::readAll(zwei), QByteArray("old 2"));
        EXPECT_EQ(FileStore::readAll(drei), QByteArray("old 3"));
        marke.aufheben();
        ASSERT_FALSE(marke.ok);

        if (f.selberLauf) {
            EXPECT_EQ(s.danach(), QByteArray("settled\n"));
        } else {
            // The next start.
            QString fehler;
            EXPECT_TRUE(FileStore::finishInterrupted(tmp.path(), &fehler)) << fehler.toStdString();
        }
        // A second name of the unchangeable file could not be removed with the others: it goes
        // with what saves left.
        FileStore::removeLeftovers(tmp.path());
        EXPECT_EQ(FileStore::readAll(eins), QByteArray(f.danach) + " 1");
        EXPECT_EQ(FileStore::readAll(zwei), QByteArray(f.danach) + " 2");
        EXPECT_EQ(FileStore::readAll(drei), QByteArray(f.danach) + " 3");
        EXPECT_EQ(eintraege(tmp.path()), (QStringList{"CHEUSB25C.I_2", "EST7CSB29A.I_1", "RFCHANDIF12.RFX"}));
    }
}

// The record of a save is a file in the folder like any other: one that names a file outside the
// folder, new or old bytes not of a save's form for the file they are named with, or that is no
// record at all, is removed unused; nothing it names is touched, though its inode numbers fit.
TEST(FileStore, ARecordThatIsNotASavesOwnIsRemovedUnused)
{
    const char* faelle[] = {
        "zevsave 1\n..%2FAUSSEN\t..%2FAUSSEN.zevtmp-abcdef\t-\t{AUSSEN}\t{AUSSEN.zevtmp-abcdef}\n",
        "zevsave 1\nEST7CSB29A.I_1\tANDERE\t-\t{EST7CSB29A.I_1}\t{ANDERE}\n",
        "zevsave 1\nEST7CSB29A.I_1\tEST7CSB29A.I_1.zevtmp-zzzzzz\tANDERE.zevtmp-abcdef\t1\t{EST7CSB29A.I_1}\n"
        "ANDERE\tANDERE.zevtmp-qqqqqq\t-\t0\t0\n",
        "zevsave 1\nEST7CSB29A.I_1\tEST7CSB29A.I_1.zevtmp-abcdef\t-\t{EST7CSB29A.I_1}\n",
        "something else\n",
    };
    const QStringList drinnen{"EST7CSB29A.I_1", "EST7CSB29A.I_1.zevtmp-abcdef", "ANDERE", "ANDERE.zevtmp-abcdef"};
    for (const char* vorlage : faelle) {
        SCOPED_TRACE(vorlage);
        QTemporaryDir tmp;
        const QString dat = tmp.filePath("DAT");
        ASSERT_TRUE(QDir(tmp.path()).mkdir("DAT"));
        QStringList alle;
        for (const QString& n : {QString("AUSSEN"), QString("AUSSEN.zevtmp-abcdef")}) {
            ASSERT_TRUE(FileStore::saveAll(tmp.filePath(n), n.toLatin1()));
            alle << tmp.filePath(n);
        }
        for (const QString& n : drinnen) {
            ASSERT_TRUE(FileStore::saveAll(dat + "/" + n, n.toLatin1()));
            alle << dat + "/" + n;
        }
        // The inode numbers of the files it names, as a save of its own would give them.
        QByteArray protokoll(vorlage);
        for (const QString& p : alle) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0);
            protokoll.replace("{" + QFileInfo(p).fileName().toLatin1() + "}", QByteArray::number(quint64(st.st_ino)));
        }
        ASSERT_TRUE(FileStore::saveAll(dat + "/" + FileStore::Sammelprotokoll, protokoll));
        EXPECT_TRUE(FileStore::finishInterrupted(dat));
        EXPECT_FALSE(QFileInfo::exists(dat + "/" + FileStore::Sammelprotokoll));
        for (const QString& p : alle)
            EXPECT_EQ(FileStore::readAll(p), QFileInfo(p).fileName().toLatin1()) << p.toStdString();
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
