#include "common/CsvAusgabe.h"

#include "common/CodePage.h"
#include "common/Dialogs.h"
#include "common/FileChooser.h"
#include "common/FileStore.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"

#include <QDir>
#include <QFileInfo>

namespace CsvAusgabe {

QByteArray zeile(const QStringList& felder, const QByteArray& ende)
{
    QByteArray z;
    for (const QString& f : felder)
        z += CodePage::toCp1252(f) + ';';
    return z + ende;
}

static bool schreiben(const QString& pfad, const QByteArray& inhalt, bool ersetzen)
{
    if (pfad.isEmpty())
        return false; // cancelled
    QByteArray alt;
    if (QFileInfo::exists(pfad) && !ersetzen) {
        const auto gelesen = FileStore::readAll(pfad);
        if (!gelesen)
            return false; // a folder, or a file that cannot be read: appending would lose it
        alt = *gelesen;
    }
    // An export lies where the operator put it, readable as the user's files usually are.
    return FileStore::saveAll(pfad, alt + inhalt, nullptr, FileStore::NeueDatei::Umask);
}

// The chosen path; a name typed without an extension gets the file type's ".CSV" (a name with a
// "." anywhere keeps what the operator typed).
static QString mitEndung(const QString& pfad)
{
    if (pfad.isEmpty() || QFileInfo(pfad).fileName().contains(QLatin1Char('.')))
        return pfad;
    return pfad + QStringLiteral(".CSV");
}

bool anhaengen(Kontext& k, const QByteArray& inhalt, int dateityp)
{
    const QString pfad =
        mitEndung(k.fileChooser.saveFile(QString(), k.paths.datDir(), k.text(dateityp) + QStringLiteral("(*.CSV)")));
    // The dialog itself does not ask about an existing file: this question says what each answer
    // does, and replacing a whole file is not what Enter does. Left by Esc or its close box, it
    // chose neither: the export ends as a cancelled dialog does, and the file stays as it was.
    bool ersetzen = false;
    bool abgebrochen = pfad.isEmpty();
    if (!abgebrochen && QFileInfo(pfad).isFile()) {
        const Dialogs::Answer antwort = k.dialogs.show(
            Titel::Programm, k.text(ZusatzTexte::CsvErsetzen) + QStringLiteral("\r\n") + QDir::toNativeSeparators(pfad),
            Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::No);
        ersetzen = antwort == Dialogs::Answer::Yes;
        abgebrochen = antwort != Dialogs::Answer::Yes && antwort != Dialogs::Answer::No;
    }
    const bool ok = !abgebrochen && schreiben(pfad, inhalt, ersetzen);
    k.dialogs.info(Titel::Info, ok ? k.texte.oder(ZusatzTexte::CsvGeschrieben, QStringLiteral("CSV Print OK!"))
                                   : k.texte.oder(ZusatzTexte::CsvFehler, QStringLiteral("CSV Print ERROR!")));
    return ok;
}

} // namespace CsvAusgabe
