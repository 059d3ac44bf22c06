#include "common/CsvAusgabe.h"

#include "common/CodePage.h"
#include "common/Dialogs.h"
#include "common/FileChooser.h"
#include "common/FileStore.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"

#include <QFileInfo>

namespace CsvAusgabe {

QByteArray zeile(const QStringList& felder, const QByteArray& ende)
{
    QByteArray z;
    for (const QString& f : felder)
        z += CodePage::toCp1252(f) + ';';
    return z + ende;
}

static bool schreiben(const QString& pfad, const QByteArray& inhalt)
{
    if (pfad.isEmpty())
        return false; // cancelled
    QByteArray alt;
    if (QFileInfo::exists(pfad)) {
        const auto gelesen = FileStore::readAll(pfad);
        if (!gelesen)
            return false; // a folder, or a file that cannot be read: appending would lose it
        alt = *gelesen;
    }
    return FileStore::saveAll(pfad, alt + inhalt);
}

bool anhaengen(Kontext& k, const QByteArray& inhalt, int dateityp)
{
    const QString pfad = k.fileChooser.saveFile(QString(), k.paths.datDir(), k.text(dateityp) + QStringLiteral("(*.CSV)"));
    const bool ok = schreiben(pfad, inhalt);
    k.dialogs.info(Titel::Info, ok ? k.texte.oder(ZusatzTexte::CsvGeschrieben, QStringLiteral("CSV Print OK!"))
                                   : k.texte.oder(ZusatzTexte::CsvFehler, QStringLiteral("CSV Print ERROR!")));
    return ok;
}

} // namespace CsvAusgabe
