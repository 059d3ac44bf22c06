#include "users/Benutzerdatei.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"
#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"
#include "users/Behaltenes.h"
#include "users/Benutzerraster.h"
#include "users/Benutzersatz.h"
#include "users/Benutzerspalten.h"
#include "common/Leerzeichen.h"

namespace Benutzerdatei {

using namespace Benutzerspalten;
using Benutzersatz::Fuellung;

namespace {

QString feldText(const QByteArray& satz, Benutzersatz::Feld f)
{
    return CodePage::fromCp1252(Benutzersatz::lesen(satz, f));
}

// An identifier as the group lookup compares it: blanks around it dropped, cut at a NUL.
QByteArray kennung(const QByteArray& feld)
{
    return Field::trimField(feld).trimmed();
}

QByteArray gruppenKennung(const QByteArray& eintrag)
{
    return eintrag.mid(PbGruppe::ID, PbGruppe::ID_Breite);
}

QByteArray bytes(const QString& text)
{
    return CodePage::toCp1252(text);
}

void markeSetzen(GridModel& m, int r, int c, const QString& text, const QColor& farbe, int punkte)
{
    m.setText(r, c, text);
    m.setCellForeColor(r, c, farbe);
    m.setCellFontSize(r, c, punkte);
}

} // namespace

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(Benutzersatz::Dateiname));
}

bool Benutzer_Laden(const AppPaths& paths, GridModel& m, const Zeitgruppen::Tabelle& pb)
{
    const QString p = pfad(paths);
    if (!Hilfsroutinen::Datei_Existiert(p))
        return true;
    RecordFile datei(Benutzersatz::Laenge);
    if (!datei.load(p))
        return false;
    const bool vorher = m.redraw();
    m.setRedraw(false);
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        satzLaden(m, r, datei.record(r - 1), pb);
    m.setRedraw(vorher);
    return true;
}

void satzLaden(GridModel& m, int r, const QByteArray& satz, const Zeitgruppen::Tabelle& pb)
{
    // Shown as stored: the name filter holds for typing and pasting, and a name the locks know
    // must come back unchanged at the next save.
    const QString name = feldText(satz, Benutzersatz::Name);
    m.setText(r, Name, name);

    // The time group by its identifier. An empty identifier names none (a group never named has
    // none either). One that names no group loaded shows "-" and is kept as stored: the group file
    // may be missing or unreadable, and the lock must not lose the user's time group by a save.
    QString gruppe = QStringLiteral("-");
    const QByteArray idFeld = Benutzersatz::lesen(satz, Benutzersatz::PbGruppeID);
    const QByteArray id = kennung(idFeld);
    QByteArray behalten;
    if (id != "-" && !id.isEmpty()) {
        behalten = idFeld;
        for (const QByteArray& eintrag : pb) {
            if (kennung(gruppenKennung(eintrag)) == id) {
                gruppe = Benutzerraster::Gruppenname(eintrag);
                behalten.clear();
                break;
            }
        }
    }
    m.setText(r, Gruppe, gruppe);
    Behaltenes::Gruppe_Setzen(m, r, behalten);

    m.setText(r, Status, feldText(satz, Benutzersatz::Status));
    m.setText(r, Code, feldText(satz, Benutzersatz::Code));
    m.setText(r, Bezeichnung, feldText(satz, Benutzersatz::Bezeichnung));
    m.setText(r, Schluessel, feldText(satz, Benutzersatz::EKeyID));
    m.setText(r, Daten, feldText(satz, Benutzersatz::EKeyData));
    const QString fsId = Leerzeichen::beide(feldText(satz, Benutzersatz::FsId));
    m.setText(r, FsId, fsId);

    if (!Leerzeichen::beide(name).isEmpty()) {
        const QByteArray marker = Benutzersatz::lesen(satz, Benutzersatz::FsMarker).trimmed();
        int bild = BildLeer;
        if (marker == "FS" && !fsId.isEmpty())
            bild = fsId.startsWith(QStringLiteral("PR")) ? BildPremium : BildFinger;
        else if (marker == "NO" && !fsId.isEmpty())
            bild = BildNO;
        m.setCellPicture(r, Finger, bild);
    }

    // The marks of locks without a name are not shown (their columns take none) but kept as
    // stored, so a save without the lock list does not take the users off the locks.
    const QByteArray zutritt = Benutzersatz::lesen(satz, Benutzersatz::Zutritt);
    QString behalteneMarken(Schlosse, QLatin1Char(' '));
    for (int k = 1; k <= Schlosse; ++k) {
        const int c = spalteVon(k);
        const char z = k <= zutritt.size() ? zutritt[k - 1] : ' ';
        const bool benannt = !m.text(Namenszeile, c).isEmpty();
        if ((z == 'X' || z == 'F') && !benannt)
            behalteneMarken[k - 1] = QLatin1Char(z);
        else if (z == 'X')
            markeSetzen(m, r, c, QStringLiteral("X"), Gruen, 16);
        else if (z == 'F')
            markeSetzen(m, r, c, QStringLiteral("F"), Grau, 16);
        else
            markeSetzen(m, r, c, QString(), Weiss, 8);
    }
    Behaltenes::Marken_Setzen(m, r, behalteneMarken);
}

namespace {

bool ohneName(const GridModel& m, int r)
{
    return Leerzeichen::rechts(m.text(r, Name)).isEmpty();
}

bool mitSchluessel(const GridModel& m, int r)
{
    return !Leerzeichen::beide(m.text(r, Schluessel)).isEmpty();
}

} // namespace

int Luecke_Suchen(const GridModel& m)
{
    for (int r = ErsteZeile; r < LetzteZeile; ++r) {
        const bool naechsterBenannt = !Leerzeichen::beide(m.text(r + 1, Name)).isEmpty();
        if (ohneName(m, r) && (naechsterBenannt || mitSchluessel(m, r)))
            return r - 1;
    }
    return 0;
}

QString Lueckentext(const GridModel& m, int slot, const Sprachtexte& texte)
{
    // The sort closes a gap, but a key without a name stays one wherever it moves: that slot is
    // told the rule it breaks.
    const int r = slot + 1;
    const int regel = ohneName(m, r) && mitSchluessel(m, r) ? ZusatzTexte::SchluesselOhneName : ZusatzTexte::BenutzerLuecke;
    const QString umbruch = QStringLiteral("\n\r");
    return texte[163] + umbruch + texte[141] + umbruch + QStringLiteral(" [") + texte[54] + QStringLiteral(" - ") +
           texte[162] + QLatin1Char(' ') + QString::number(slot) + QLatin1Char(']') + umbruch + texte[regel];
}

QByteArray satz(const GridModel& m, int r, const Zeitgruppen::Tabelle& pb)
{
    QByteArray s(Benutzersatz::Laenge, ' ');
    Benutzersatz::schreiben(s, Benutzersatz::Name, bytes(Leerzeichen::rechts(m.text(r, Name))), Fuellung::Null);

    // The time group by its name: the first of groups 1 to 7 that has an identifier and whose name
    // field, as a cell shows it (up to a NUL), is the cell's text (leading blanks of both not
    // counted). A group without an identifier could not be found again by the next loading. An
    // identifier kept from the file goes back as stored while the cell shows the loader's "-".
    QByteArray id = "-";
    const QString gruppe = Leerzeichen::links(m.text(r, Gruppe));
    const QByteArray behalten = Behaltenes::Gruppe(m, r);
    if (!behalten.isEmpty() && m.text(r, Gruppe) == QLatin1String("-")) {
        id = behalten;
    } else {
        for (int g = 0; g < PbGruppe::Gruppen; ++g) {
            if (!kennung(gruppenKennung(pb[size_t(g)])).isEmpty() &&
                Leerzeichen::links(Benutzerraster::Gruppenname(pb[size_t(g)])) == gruppe) {
                id = gruppenKennung(pb[size_t(g)]);
                break;
            }
        }
    }
    Benutzersatz::schreiben(s, Benutzersatz::PbGruppeID, id, Fuellung::Blank);

    Benutzersatz::schreiben(s, Benutzersatz::Status, bytes(m.text(r, Status)), Fuellung::Blank);
    Benutzersatz::schreiben(s, Benutzersatz::Code, bytes(m.text(r, Code)), Fuellung::Blank);
    Benutzersatz::schreiben(s, Benutzersatz::Bezeichnung, bytes(Leerzeichen::rechts(m.text(r, Bezeichnung))), Fuellung::Null);
    Benutzersatz::schreiben(s, Benutzersatz::EKeyID, bytes(Leerzeichen::rechts(m.text(r, Schluessel))), Fuellung::Null);
    Benutzersatz::schreiben(s, Benutzersatz::EKeyData, bytes(Leerzeichen::rechts(m.text(r, Daten))), Fuellung::Null);

    const int bild = m.cellPicture(r, Finger);
    const char* marker = bild == BildNO ? "NO" : (bild == BildFinger || bild == BildPremium ? "FS" : "--");
    Benutzersatz::schreiben(s, Benutzersatz::FsMarker, marker, Fuellung::Blank);

    // FsId: up to 20 characters NUL-padded, then one blank; 21 blanks when empty.
    const QByteArray fsId = bytes(Leerzeichen::rechts(m.text(r, FsId))).left(Benutzersatz::FsId.breite - 1);
    Benutzersatz::schreiben(s, {Benutzersatz::FsId.offset, Benutzersatz::FsId.breite - 1}, fsId, Fuellung::Null);

    QByteArray zutritt;
    for (int c = ErstesSchloss; c <= LetztesSchloss; ++c) {
        const QString t = Leerzeichen::beide(m.text(r, c));
        const char behalten = Behaltenes::Marke(m, r, c);
        if (t.isEmpty())
            zutritt += behalten ? behalten : '-';
        else if (t == QLatin1String("F"))
            zutritt += m.cellForeColor(r, c) == Grau ? 'F' : '-';
        else
            zutritt += bytes(t).left(1);
    }
    Benutzersatz::schreiben(s, Benutzersatz::Zutritt, zutritt, Fuellung::Blank);
    return s;
}

QList<QByteArray> saetze(const GridModel& m, const Zeitgruppen::Tabelle& pb)
{
    QList<QByteArray> l;
    l.reserve(LetzteZeile - ErsteZeile + 1);
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        l.append(satz(m, r, pb));
    return l;
}

bool schreiben(const AppPaths& paths, const GridModel& m, const Zeitgruppen::Tabelle& pb, QString* fehler)
{
    return Satzbereich::schreiben(pfad(paths), Benutzersatz::Laenge, 1, saetze(m, pb), fehler);
}

} // namespace Benutzerdatei
