/*
 * Maps each lock's time group between column 12 of the lock grid and the assignment file by the
 * group's identifier. SbGruppen_laden fills slots 0 to 4 of the shared SbGruppen table, which both
 * the loader and the writer search, so loading the groups first lets the loader find names from
 * the group file. The loader matches stored identifiers against the slots and keeps any record it
 * cannot match in m_behalten. The writer returns such a record unchanged, or rebuilds a record by
 * looking the cell's name up among the slots.
 */
#include "locks/Zeitgruppenzuordnung.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"
#include "common/Zeitgruppen.h"
#include "locks/SbZuordnung.h"
#include "common/Leerzeichen.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossdatei.h"

using namespace SchlossGitter;

namespace {

// A slot's name: all 40 characters as stored.
QString slotName(const QByteArray& slot)
{
    return CodePage::fromCp1252(Field::raw(slot, SbGruppe::Name, SbGruppe::Name_Breite));
}

// A slot's or record's identifier as compared: up to its first NUL (a slot never filled has
// none), blanks around it dropped.
QString kennung(const QByteArray& satz, int offset)
{
    // The copy limit is one beyond the field width, so a field without NUL is taken whole; e.g. "
    // 7" followed by NULs compares as "7".
    const QByteArray roh = Hilfsroutinen::Bis_Null_Kopieren(Field::raw(satz, offset, SbGruppe::ID_Breite),
                                                           SbGruppe::ID_Breite + 1);
    return Leerzeichen::beide(CodePage::fromCp1252(roh));
}

} // namespace

Zeitgruppenzuordnung::Zeitgruppenzuordnung(GridModel& grid, const AppPaths& paths, Zeitgruppen& gruppen)
    : m_g(grid), m_paths(paths), m_gruppen(gruppen)
{
}

void Zeitgruppenzuordnung::SbGruppen_laden()
{
    const QString pfad = m_paths.datFile(QString::fromLatin1(SbGruppe::Dateiname));
    // Without the file the slots keep their contents instead of being cleared.
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return;
    const auto saetze = Satzbereich::lesen(pfad, SbGruppe::Laenge, 1, SbGruppe::Gruppen);
    if (!saetze)
        return;
    for (int i = 0; i < SbGruppe::Gruppen; ++i)
        m_gruppen.SbGruppen[size_t(i)] = (*saetze)[i];
}

void Zeitgruppenzuordnung::SbZuordnung_laden()
{
    // Every load starts with nothing kept, so a record kept by an earlier load cannot outlive a
    // reload, even when reading fails.
    m_behalten = QList<QByteArray>(Schloesser + 1);
    const auto saetze = Schlossdatei::lesen(m_paths, SbZuordnung::Dateiname, SbZuordnung::Laenge, schloesser(m_g));
    if (!saetze)
        return;
    for (int k = 1; k <= schloesser(m_g); ++k) {
        // An empty record list shows "-" in every row and keeps nothing.
        if (saetze->isEmpty())
            m_g.setText(k, Zeitgruppe, QString::fromLatin1(SbZuordnung::Keine));
        else
            SbZuordnung_satzLaden(k, (*saetze)[k - 1]);
    }
}

void Zeitgruppenzuordnung::SbZuordnung_satzLaden(int k, const QByteArray& satz)
{
    const QString keine = QString::fromLatin1(SbZuordnung::Keine);
    m_g.setText(k, Zeitgruppe, keine);
    // Reset first, so a row reloaded from a matching record drops any record kept before.
    m_behalten[k].clear();
    const QString id = kennung(satz, SbZuordnung::ID);
    // A blank identifier or "-" names no group: the cell shows "-", nothing is kept, and the
    // writer rebuilds the record.
    if (id.isEmpty() || id == keine)
        return;
    // Kept provisionally; cleared again as soon as a slot with this identifier is found.
    m_behalten[k] = satz;
    // The first matching slot of SbGruppen wins, searched over every slot, not only those read
    // from the group file.
    for (const QByteArray& slot : m_gruppen.SbGruppen) {
        if (kennung(slot, SbGruppe::ID) == id) {
            m_g.setText(k, Zeitgruppe, slotName(slot));
            m_behalten[k].clear();
            break;
        }
    }
}

void Zeitgruppenzuordnung::SbZuordnung_speichern(Schreibfehler& fehler) const
{
    Schlossdatei::schreiben(m_paths, SbZuordnung::Dateiname, SbZuordnung::Laenge, schloesser(m_g),
                            [this](int k) { return SbZuordnung_satz(k); }, fehler);
}

QByteArray Zeitgruppenzuordnung::SbZuordnung_satz(int k) const
{
    const QString zelle = m_g.text(k, Zeitgruppe);
    const QByteArray behalten = m_behalten.value(k);
    // The kept record is written back only while the cell shows exactly "-"; " - " from List3 or a
    // name rebuilds it.
    if (!behalten.isEmpty() && zelle == QLatin1String(SbZuordnung::Keine))
        return behalten; // the loader's "-" for a group it could not find: as stored
    QByteArray s(SbZuordnung::Laenge, ' ');
    Field::setText(s, SbZuordnung::Name, SbZuordnung::Name_Breite, zelle);
    // Stays "-" for " - " and for a name that matches no slot with an identifier.
    QByteArray id = SbZuordnung::Keine;
    const QString t = Leerzeichen::links(zelle);
    if (Leerzeichen::beide(t) != QLatin1String(SbZuordnung::Keine)) {
        // The group by its name as a cell shows it (up to a NUL, without leading blanks); a
        // group without an identifier could not be found again by the next loading.
        for (const QByteArray& slot : m_gruppen.SbGruppen) {
            const QString name = slotName(slot);
            // The name as a List3 choice puts it into a cell: up to a NUL, leading blanks dropped;
            // without a NUL, indexOf gives -1 and left returns the whole name.
            const QString gezeigt = Leerzeichen::links(name.left(name.indexOf(QChar(0))));
            if (!kennung(slot, SbGruppe::ID).isEmpty() && gezeigt == t) {
                // The identifier is copied raw from the slot, its padding included.
                id = Field::raw(slot, SbGruppe::ID, SbGruppe::ID_Breite);
                break;
            }
        }
    }
    Field::setBytes(s, SbZuordnung::ID, SbZuordnung::ID_Breite, id);
    return s;
}

QStringList Zeitgruppenzuordnung::List3_Eintraege() const
{
    // Item 0 means no group, so item i+1 is slot i.
    QStringList liste{QStringLiteral(" - ")};
    // Slots 0 to 6 are offered; slot 7 never is.
    for (int i = 0; i <= 6; ++i) {
        const QByteArray name = Hilfsroutinen::Bis_Null_Kopieren(Field::raw(m_gruppen.SbGruppen[size_t(i)], SbGruppe::Name,
                                                                            SbGruppe::Name_Breite),
                                                                 SbGruppe::Name_Breite + 1);
        liste << Leerzeichen::links(CodePage::fromCp1252(name));
    }
    return liste;
}
