/*
 * Builds and writes the fingerprint template records. satz lays the row, identifier, template text
 * and flag into a record padded with blanks, and schreiben stores it at the record that belongs to
 * its slot.
 */
#include "users/FsTemplatedatei.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"
#include "common/Leerzeichen.h"

namespace FsTemplatedatei {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(Dateiname);
}

QByteArray satz(int zeile, const QByteArray& id, const QString& templateText)
{
    QByteArray s(Laenge, ' ');
    // The row gets a leading blank: row 5 is written as " 5".
    Field::setBytes(s, Zeile.offset, Zeile.breite, ' ' + QByteArray::number(zeile));
    Field::setBytes(s, Id.offset, Id.breite, id);
    Field::setBytes(s, Template.offset, Template.breite, CodePage::toCp1252(Leerzeichen::links(templateText)));
    Field::setBytes(s, Flag.offset, Flag.breite, "0");
    return s;
}

bool schreiben(const AppPaths& paths, int slot, const QByteArray& s, QString* fehler)
{
    if (slot < 1 || slot > Slots) {
        if (fehler)
            *fehler = QStringLiteral("no fingerprint slot %1").arg(slot);
        return false;
    }
    // Slot 1 goes to record 250 and slot 250 to record 499.
    return Satzbereich::schreiben(pfad(paths), Laenge, slot + ErsterSatz - 1, {s}, fehler);
}

} // namespace FsTemplatedatei
