// The record of a save of several files, as the next start settles it. Input, cut at "#ZEV#": the
// record, then the files A, A.zevtmp-aaaaaa, A.zevtmp-bbbbbb, B, B.zevtmp-cccccc and ../A (one in
// the program folder above DAT); a part "-" leaves its file missing. A and B are the files saved
// together. In the record, "{name}" stands for the length and checksum of what DAT/name holds (of
// the folder above for "{../A}"; of no bytes for a missing file), so that a record can tell the
// files' bytes as a save of its own would.
//
// Promised: the folder above DAT is never touched; afterwards no record is left when the settle
// succeeds, and one that is not settled is left as it was; every file in DAT holds bytes that one
// of its files held before (a file's bytes move to another name of the save or stay, none are
// made up); a file the record does not name, or whose name is not of a save's form, keeps its
// bytes; and a second settle finds nothing to do.
#include "Programmordner.h"

#include "common/FileStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace Fuzz;

namespace {

const QStringList Namen{"A", "A.zevtmp-aaaaaa", "A.zevtmp-bbbbbb", "B", "B.zevtmp-cccccc", "../A"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    if (t.isEmpty())
        return 0;
    FileStore::setSammeldateien({"A", "B"});
    const QString dat = p.paths().datDir();
    for (qsizetype i = 0; i < Namen.size(); ++i)
        if (i + 1 < t.size() && t[i + 1] != "-")
            p.schreiben(QStringLiteral("DAT/") + Namen[i], t[i + 1]);
    QByteArray protokoll = t[0];
    for (const QString& n : Namen) {
        const QByteArray bytes = p.lesen(QStringLiteral("DAT/") + n).value_or(QByteArray());
        protokoll.replace("{" + n.toLatin1() + "}",
                          QByteArray::number(bytes.size()) + '\t' +
                              QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    const QString protokollPfad = QStringLiteral("DAT/") + FileStore::Sammelprotokoll;
    p.schreiben(protokollPfad, protokoll);

    const Dateien vorher = p.dat();
    const std::optional<QByteArray> oben = p.lesen(QStringLiteral("A"));
    QString fehler;
    const bool ok = FileStore::finishInterrupted(dat, &fehler);
    const Dateien nachher = p.dat();

    pruefen(p.lesen(QStringLiteral("A")) == oben, "the folder above DAT is not touched");
    if (ok)
        pruefen(!p.lesen(protokollPfad), "a settled record is gone");
    else
        pruefen(p.lesen(protokollPfad) == protokoll, "a record that is not settled stays as it was");
    for (const auto& [name, bytes] : nachher) {
        bool war = false;
        for (const auto& [n, b] : vorher)
            war = war || (b == bytes && n != FileStore::Sammelprotokoll);
        pruefen(war || (!ok && name == FileStore::Sammelprotokoll), "every file holds bytes one of the files held");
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
