/*
 * Encodes the program's own save-failure reasons as marks (a private-use character, a
 * language-file line number, a second private-use character) and turns them back into screen text.
 * The builder functions put a mark before paths, file lists or system messages. text scans a
 * stored reason, copies everything outside marks unchanged, and replaces each mark with that line
 * of the current language file, or with the English wording of eingebaut when the line is empty. A
 * reason can thus be built where no screen texts are at hand and read in whatever language is
 * current when it is shown.
 */
#include "common/Speichergrund.h"

#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"

namespace Speichergrund {

namespace {

// A mark: a character of Unicode's private use area, the line's number, and a second one. No
// system message and no path the program shows holds them.
constexpr QChar Anfang(0xE000);
constexpr QChar Ende(0xE001);

QString marke(int zeile)
{
    return Anfang + QString::number(zeile) + Ende;
}

// A number missing from this switch gives an empty text, so a mark with such a number vanishes
// unless the language file has that line.
QString eingebaut(int zeile)
{
    switch (zeile) {
    case ZusatzTexte::DateiUnlesbarGrund: return QStringLiteral("the file cannot be read, so it was left as it is");
    case ZusatzTexte::ProtokollFremd:
        return QStringLiteral("Something else stands where the record of a save of several files belongs; the program "
                              "leaves it alone and does not save these files while it is there. Remove it (the "
                              "program can go on running meanwhile), then save again:");
    case ZusatzTexte::SammelOffen:
        return QStringLiteral("An earlier save of these files together did not come to its end (it was cut off, or its "
                              "folder could not be written) and cannot be settled now, so none of them is saved until "
                              "it is. Once the folder can be written, the next save or the next start of the program "
                              "settles it first:");
    case ZusatzTexte::SammelRest:
        return QStringLiteral("An earlier save of these files together is complete: they hold what it saved. Only its "
                              "record is left, which cannot be removed now, and none of these files is saved until it "
                              "is gone. Once the folder can be written, the next save or the next start of the program "
                              "removes it first:");
    case ZusatzTexte::ProtokollVerweis: return QStringLiteral("a link to");
    case ZusatzTexte::ProtokollKeineDatei:
        return QStringLiteral("not a file of this user (a folder, a device or another user's file)");
    case ZusatzTexte::ProtokollUngueltig:
        return QStringLiteral("a file that is not a record of this program, or that names other files");
    }
    return {};
}

// A reason of line `zeile` followed by the files it speaks of and the system's reason, each after CR LF.
QString mitDateien(int zeile, const QStringList& dateien, const QString& grund)
{
    // With an empty list the file part adds nothing, but both line breaks stay, leaving an empty
    // line before grund.
    return marke(zeile) + QStringLiteral("\r\n") + dateien.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + grund;
}

} // namespace

QString unlesbar()
{
    return marke(ZusatzTexte::DateiUnlesbarGrund);
}

QString protokollFremd(const QString& pfad, const QString& was)
{
    // Path and kind share one line after the mark; since `was` carries its own mark, text resolves
    // both marks in one pass over the string.
    return marke(ZusatzTexte::ProtokollFremd) + QStringLiteral("\r\n") + pfad + QStringLiteral(": ") + was;
}

QString protokollVerweis(const QString& ziel)
{
    return marke(ZusatzTexte::ProtokollVerweis) + QLatin1Char(' ') + ziel;
}

QString protokollKeineDatei()
{
    return marke(ZusatzTexte::ProtokollKeineDatei);
}

QString protokollUngueltig()
{
    return marke(ZusatzTexte::ProtokollUngueltig);
}

QString sammelOffen(const QStringList& dateien, const QString& grund)
{
    return mitDateien(ZusatzTexte::SammelOffen, dateien, grund);
}

QString sammelRest(const QStringList& dateien, const QString& grund)
{
    return mitDateien(ZusatzTexte::SammelRest, dateien, grund);
}

QString text(const Sprachtexte& texte, const QString& grund)
{
    QString out;
    qsizetype i = 0;
    while (i < grund.size()) {
        // Without a start mark from i on, or without an end mark after it, the rest is copied as
        // it stands and the loop ends, so a lone start character is kept verbatim.
        const qsizetype a = grund.indexOf(Anfang, i);
        const qsizetype e = a < 0 ? -1 : grund.indexOf(Ende, a + 1);
        if (e < 0) {
            out += grund.mid(i);
            break;
        }
        // Text before the mark is kept; the mark characters themselves never reach the output.
        out += grund.mid(i, a - i);
        bool zahl = false;
        // For example, start mark, "283", end mark gives zeile 283; a mark whose inside is not a
        // number is dropped with nothing in its place.
        const int zeile = grund.mid(a + 1, e - a - 1).toInt(&zahl);
        if (zahl)
            out += texte.oder(zeile, eingebaut(zeile));
        // Scanning resumes after the end character, so text between marks is copied in the next
        // round.
        i = e + 1;
    }
    return out;
}

} // namespace Speichergrund
