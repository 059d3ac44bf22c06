// The fingerprint template file as its two users read it: the user window rewrites it when it
// stores an enrolled template under a slot, and the lock programming looks a fingerprint user's
// template up by the user's identifier and takes its length. Input: TEmpTCD0UPK.FSD #ZEV# the
// slot (first byte; without it nothing is stored) #ZEV# the enrolment's identifier #ZEV# the
// template text.
//
// Promised: the lookup finds, for every identifier, the template of the first whole record among
// records 1 to 501 whose identifier has the same leading digits, and nothing for any other; the
// length it takes from a template is the length the frames read from it. The store writes record
// slot + 249 of a slot 1 to 250 and refuses any other; every other byte of the file stays, a gap
// before the record reads as zero bytes, and the lookup then finds the stored template under the
// identifier (unless an earlier record has the same one).
#include "Programmordner.h"

#include "common/RecordFile.h"
#include "link/frames/TemplateEintrag.h"
#include "programming/Vorlagensuche.h"
#include "users/FsTemplatedatei.h"

#include <QHash>

#include <algorithm>

using namespace Fuzz;

namespace {

namespace T = FsTemplatedatei;

constexpr int Saetze = 501; // the records the lookup searches

QByteArray idVon(const QByteArray& satz)
{
    return Field::raw(satz, T::Id.offset, T::Id.breite);
}

// The first whole record of each key, as the lookup must see the file.
QHash<QByteArray, QByteArray> erwartet(const QByteArray& datei)
{
    QHash<QByteArray, QByteArray> v;
    const int ganze = int(std::min<qsizetype>(Saetze, datei.size() / T::Laenge));
    for (int k = 1; k <= ganze; ++k) {
        const char* s = datei.constData() + qsizetype(k - 1) * T::Laenge;
        const QByteArray key = Vorlagensuche::schluessel(QByteArray(s + T::Id.offset, T::Id.breite));
        if (!key.isEmpty() && !v.contains(key))
            v.insert(key, QByteArray(s + T::Template.offset, T::Template.breite));
    }
    return v;
}

void nachschlagen(const Programmordner& p, const QByteArray& datei, const QList<QByteArray>& ids)
{
    const auto v = erwartet(datei);
    Vorlagensuche suche(T::pfad(p.paths()));
    for (const QByteArray& id : ids) {
        QByteArray vorlage;
        const auto treffer = suche.suchen(id, vorlage);
        const QByteArray key = Vorlagensuche::schluessel(id);
        if (!v.contains(key)) {
            pruefen(treffer == Vorlagensuche::Treffer::Fehlt, "an identifier without a record finds nothing");
            continue;
        }
        pruefen(treffer == Vorlagensuche::Treffer::Gefunden && vorlage == v.value(key),
                "an identifier finds the template of the first record with its digits");
        TemplateEintrag e;
        if (Template_Einlesen(vorlage, 0, 0, e))
            pruefen(Vorlagensuche::Template_Laenge(vorlage) == e.Laenge, "the assembly and the frames agree on the length");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    p.datSchreiben({T::Dateiname}, t);
    const QByteArray alt = t.value(0);
    const int slot = t.size() > 1 && !t[1].isEmpty() ? quint8(t[1][0]) : -1;
    const QByteArray id = t.value(2);
    const QByteArray text = t.value(3);

    // The lookup on the file as it is: every identifier of its records, and the one given.
    QList<QByteArray> ids{id};
    for (int k = 1; k <= std::min<qsizetype>(Saetze + 1, alt.size() / T::Laenge + 1); ++k)
        ids << idVon(satz(alt, T::Laenge, k));
    nachschlagen(p, alt, ids);
    if (slot < 0)
        return 0;

    // The store (it writes the file up to record slot + 249, 250 records at least).
    QString fehler;
    const bool geschrieben = T::schreiben(p.paths(), slot, T::satz(7, id, QString::fromLatin1(text)), &fehler);
    const QByteArray neu = p.lesen(QStringLiteral("DAT/") + T::Dateiname).value_or(QByteArray());
    if (slot < 1 || slot > T::Slots) {
        pruefen(!geschrieben && !fehler.isEmpty(), "a slot outside 1 to 250 is refused");
        unberuehrt(p, T::Dateiname, t, 0);
        return 0;
    }
    pruefen(geschrieben, "the template file is written");
    const int k = slot + T::ErsterSatz - 1;
    const qsizetype anfang = qsizetype(k - 1) * T::Laenge;
    pruefen(neu.size() == std::max(alt.size(), anfang + T::Laenge), "the file grows only to the slot's record");
    const qsizetype gleich = std::min(alt.size(), anfang);
    pruefen(std::equal(alt.constData(), alt.constData() + gleich, neu.constData()) &&
                std::all_of(neu.constData() + gleich, neu.constData() + anfang, [](char c) { return c == '\0'; }),
            "the records before the slot's stay, a gap as zero bytes");
    pruefen(gleichAb(alt, neu, anfang + T::Laenge), "the records after the slot's stay");
    const QByteArray s = satz(neu, T::Laenge, k);
    pruefen(s == T::satz(7, id, QString::fromLatin1(text)), "the slot's record is the one stored");
    nachschlagen(p, neu, {id, idVon(s)});
    return 0;
}
