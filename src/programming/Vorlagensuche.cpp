/*
 * Looks up fingerprint templates by the leading digits of an identifier and works out a template's
 * byte length from its text. The first call to suchen reads the template file once through laden
 * and fills a hash from key to template, and every later lookup uses that hash. A missing file
 * counts as readable with an empty hash. A read failure is kept in m_lesbar, so every later lookup
 * gives Unlesbar without trying the file again.
 */
#include "programming/Vorlagensuche.h"

#include "common/FileStore.h"
#include "common/Grenzen.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "programming/Textzahl.h"
#include "users/FsTemplatedatei.h"

#include <algorithm>

namespace {

// Records searched: as many as the user slots and the 250 fingerprint slots take.
constexpr int Saetze = Grenzen::MaxBenutzerZeilen + 250;

} // namespace

// Leading zeros are kept, so "042" and "42" are different keys; for example "0042AB" gives "0042",
// and "X12" gives an empty key.
QByteArray Vorlagensuche::schluessel(const QByteArray& id)
{
    qsizetype n = 0;
    while (n < id.size() && id[n] >= '0' && id[n] <= '9')
        ++n;
    return id.left(n);
}

bool Vorlagensuche::laden()
{
    // m_geladen makes this run once per object: later calls return the first outcome without
    // touching the file.
    if (m_geladen)
        return m_lesbar;
    m_geladen = true;
    m_vorhanden = Hilfsroutinen::Datei_Existiert(m_pfad);
    // With no file the hash stays empty, so every lookup ends as Fehlt.
    if (!m_vorhanden)
        return true;
    const auto inhalt = FileStore::readAll(m_pfad);
    if (!inhalt) {
        m_lesbar = false;
        return false;
    }
    RecordFile datei(FsTemplatedatei::Laenge);
    datei.setBytes(*inhalt);
    // Whole records only: a template cut off by the end of the file is no template.
    const int saetze = std::min(Saetze, datei.recordCount());
    // Records are numbered from 1.
    for (int k = 1; k <= saetze; ++k) {
        const QByteArray satz = datei.record(k);
        const QByteArray key = schluessel(Field::raw(satz, FsTemplatedatei::Id.offset, FsTemplatedatei::Id.breite));
        // The first record with a key wins and later duplicates are passed over; an Id that does
        // not begin with a digit gives an empty key and is skipped.
        if (!key.isEmpty() && !m_vorlagen.contains(key))
            m_vorlagen.insert(key, Field::raw(satz, FsTemplatedatei::Template.offset, FsTemplatedatei::Template.breite));
    }
    return true;
}

Vorlagensuche::Treffer Vorlagensuche::suchen(const QByteArray& fsId, QByteArray& vorlage)
{
    if (!laden())
        return Treffer::Unlesbar;
    const QByteArray key = schluessel(fsId);
    const auto it = m_vorlagen.constFind(key);
    if (key.isEmpty() || it == m_vorlagen.constEnd())
        return Treffer::Fehlt;
    vorlage = *it;
    return Treffer::Gefunden;
}

int Vorlagensuche::Template_Laenge(const QByteArray& vorlage)
{
    int zahlen[2] = {0, 0};
    int genommen = 0;
    QByteArray stueck;
    for (char c : vorlage) {
        if (c != ':') {
            stueck += c;
            continue;
        }
        const QByteArray t = stueck.trimmed();
        stueck.clear();
        if (t.isEmpty())
            continue;
        zahlen[genommen++] = Textzahl(t);
        if (genommen == 2)
            break;
    }
    // For example "12:3:" gives 12 + 256 * 3 = 780, " :4: :9:" skips the blank item and gives 4 +
    // 2304 = 2308, and "7" has no ":" and gives 0; the sum is taken in 64 bits so that large
    // numbers cannot overflow.
    const qint64 laenge = qint64(zahlen[0]) + 256 * qint64(zahlen[1]);
    return int(std::min<qint64>(laenge, 0xFFFF));
}
