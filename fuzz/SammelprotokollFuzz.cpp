// The record of a save of several files, as the next start settles it. Input, cut at "#ZEV#": the
// record, then the files A, A.zevtmp-aaaaaa, A.zevtmp-bbbbbb, B, B.zevtmp-cccccc and ../A (one in
// the program folder above DAT); a part "-" leaves its file missing. In the record, "{name}"
// stands for the inode number of DAT/name (of the folder above for "{../A}"), so that a record
// can name the files as a save of its own would.
//
// Promised: the folder above DAT is never touched; afterwards no record is left when the settle
// succeeds; every file in DAT holds bytes that one of its files held before (a file's bytes move
// to another name of the save or stay, none are made up); a file the record does not name, or
// whose name is not of a save's form, keeps its bytes; and a second settle finds nothing to do.
#include "Programmordner.h"

#include "common/FileStore.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace Fuzz;

namespace {

const QStringList Namen{"A", "A.zevtmp-aaaaaa", "A.zevtmp-bbbbbb", "B", "B.zevtmp-cccccc", "../A"};

quint64 inode(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    if (t.isEmpty())
        return 0;
    const QString dat = p.paths().datDir();
    for (qsizetype i = 0; i < Namen.size(); ++i)
        if (i + 1 < t.size() && t[i + 1] != "-")
            p.schreiben(QStringLiteral("DAT/") + Namen[i], t[i + 1]);
    QByteArray protokoll = t[0];
    for (const QString& n : Namen)
        protokoll.replace("{" + n.toLatin1() + "}", QByteArray::number(inode(dat + "/" + n)));
    p.schreiben(QStringLiteral("DAT/") + FileStore::Sammelprotokoll, protokoll);

    const Dateien vorher = p.dat();
    const std::optional<QByteArray> oben = p.lesen(QStringLiteral("A"));
    QString fehler;
    const bool ok = FileStore::finishInterrupted(dat, &fehler);
    const Dateien nachher = p.dat();

    pruefen(p.lesen(QStringLiteral("A")) == oben, "the folder above DAT is not touched");
    if (ok)
        pruefen(!p.lesen(QStringLiteral("DAT/") + FileStore::Sammelprotokoll), "a settled record is gone");
    for (const auto& [name, bytes] : nachher) {
        bool war = false;
        for (const auto& [n, b] : vorher)
            war = war || (b == bytes && n != FileStore::Sammelprotokoll);
        pruefen(war, "every file holds bytes one of the files held");
        if (!FileStore::isLeftover(name) && name != "A" && name != "B")
            pruefen(std::find(vorher.begin(), vorher.end(), std::pair{name, bytes}) != vorher.end(),
                    "a file the record may not name keeps its bytes");
    }
    if (ok) {
        pruefen(FileStore::finishInterrupted(dat), "a second settle finds nothing to do");
        pruefen(p.dat() == nachher, "a second settle changes nothing");
    }
    return 0;
}
