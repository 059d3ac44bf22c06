/*
 * Moves one lock's unit-settings record into the attached-unit dialog and grid and back. laden
 * copies the kind-dependent settings into a Dialog and the five unit slots into grid rows 1 to 5;
 * satz builds a fresh record from a Dialog and those rows. The typing and scan handlers classify a
 * serial through Einheitart::modultyp and fill the serial, type and channel cells, while
 * kanalSetzen updates channels by radio address. einrichten sizes the grid to the six rows and
 * five columns the other methods address.
 */
#include "locks/Zusatzeinheiten.h"

#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Sprachtexte.h"
#include "locks/Einheitart.h"
#include "locks/Seriennummer.h"

namespace {

using A = AE_Einstellung;

// The four serial part fields in order, so unit field i pairs with part i of the dotted serial.
const A::Feld SnFelder[] = {A::SN1, A::SN2, A::SN3, A::SN4};

// A field as the grid shows it: up to its first NUL byte, blanks kept.
QString zeigen(const QByteArray& feld)
{
    // E.g. a field "AB" followed by NULs shows "AB"; a field without NUL shows whole, trailing
    // blanks kept.
    const qsizetype nul = feld.indexOf('\0');
    return CodePage::fromCp1252(nul < 0 ? feld : feld.left(nul));
}

// A duration field read as a number (leading decimal digits; a blank is 0); -1 beyond `max`.
int dauer(const QByteArray& feld, int max)
{
    // Stops at the first non-digit after trimming: " 12x" gives 12. Only the first four digits
    // count, so "123456" reads as 1234, which exceeds 59 and gives -1; no digits give 0.
    QByteArray ziffern;
    for (char c : feld.trimmed()) {
        if (c < '0' || c > '9')
            break;
        ziffern += c;
    }
    const int v = ziffern.left(4).toInt();
    return v <= max ? v : -1;
}

} // namespace

QByteArray Zusatzeinheiten::stufe(int item)
{
    static const char* const stufen[] = {"090", "130", "170", "210", "255"};
    // Any item outside 0..4 falls back to the last level, "255".
    return stufen[item >= 0 && item < Stufen ? item : Stufen - 1];
}

Zusatzeinheiten::Zusatzeinheiten(GridModel& grid) : m_g(grid) {}

void Zusatzeinheiten::einrichten(const Sprachtexte& texte)
{
    m_g.setSize(Zeilen, Spalten);
    m_g.setFixedRows(1);
    m_g.setFixedCols(1);
    // Type and channel columns get width 0, which hides them.
    const int breiten[] = {600, 3900, 3600, 0, 0};
    for (int c = 0; c < Spalten; ++c)
        m_g.setColWidth(c, breiten[c]);
    for (int c = Nr; c <= SerienNr; ++c)
        m_g.setColAlignment(c, Qt::AlignCenter);
    m_g.setText(0, Nr, texte[37]); // "No." as over the lock table's numbers
    m_g.setText(0, Name, texte[50]);
    m_g.setText(0, SerienNr, texte[51]);
    for (int r = 1; r < Zeilen; ++r)
        m_g.setText(r, Nr, QString::number(r));
}

Zusatzeinheiten::Dialog Zusatzeinheiten::laden(const AE_Einstellung& satz)
{
    Dialog d;
    const QByteArray art = satz.wert(A::Art);
    // Any kind other than exactly "3" or "2" leaves the Dialog defaults: modus 0, level item 4,
    // level "000".
    if (art == "3") {
        d.modus = 1;
        // A value its list does not hold (a damaged record) leaves that list at 0; the units
        // are loaded all the same, so that the next save keeps them.
        d.stunden = std::max(0, dauer(satz.wert(A::Stunden), 17));
        d.minuten = std::max(0, dauer(satz.wert(A::Minuten), 59));
        d.sekunden = std::max(0, dauer(satz.wert(A::Sekunden), 59));
        d.ohneDauer = satz.wert(A::Dauer_Aus) == "1";
    } else if (art == "2") {
        const QByteArray s = satz.wert(A::Stufe).trimmed();
        // The default is the last item, and the loop checks only items 0 to 3, so any other level,
        // "255" included, ends at item 4.
        d.stufenItem = Stufen - 1;
        for (int i = 0; i < Stufen - 1; ++i)
            if (s == stufe(i))
                d.stufenItem = i;
        // The level is normalised from its item: e.g. a stored "100" becomes "255" on the next
        // save.
        d.stufe = stufe(d.stufenItem);
        d.option = satz.wert(A::AE_Option) == "1";
    }
    for (int e = 0; e < A::Einheiten; ++e) {
        const int r = e + 1;
        // Unit e goes to row e+1; fields show up to a NUL, so a NUL-filled unit name reads as
        // empty.
        m_g.setText(r, Name, zeigen(satz.einheitWert(e, A::E_Name)));
        QStringList teile;
        for (A::Feld f : SnFelder)
            teile << zeigen(satz.einheitWert(e, f));
        // The parts are joined even when empty, so an empty unit shows "...".
        m_g.setText(r, SerienNr, teile.join(QLatin1Char('.')));
        m_g.setText(r, Typ, zeigen(satz.einheitWert(e, A::Typ)));
        m_g.setText(r, Kanal, zeigen(satz.einheitWert(e, A::Kanal)));
    }
    return d;
}

QByteArray Zusatzeinheiten::art(const Dialog& d)
{
    return d.modus == 1 ? QByteArrayLiteral("3") : QByteArrayLiteral("2");
}

bool Zusatzeinheiten::dauerFehlt(const Dialog& d)
{
    return d.modus == 1 && d.stunden == 0 && d.minuten == 0 && d.sekunden == 0 && !d.ohneDauer;
}

AE_Einstellung Zusatzeinheiten::satz(const Dialog& d) const
{
    A s;
    s.setWert(A::Art, art(d));
    // Every setting is written whatever the kind: a kind "2" record still carries the duration
    // fields, and a kind "3" record the level.
    s.setWert(A::Dauer_Aus, d.ohneDauer ? "1" : "0");
    // Flag2 and Pegel are always written as "0" and "00", not taken over from the loaded record.
    s.setWert(A::Flag2, "0");
    s.setWert(A::Pegel, "00");
    s.setWert(A::Stunden, QByteArray::number(d.stunden));
    s.setWert(A::Minuten, QByteArray::number(d.minuten));
    s.setWert(A::Sekunden, QByteArray::number(d.sekunden));
    s.setWert(A::AE_Option, d.option ? "1" : "0");
    s.setWert(A::Stufe, d.stufe);
    for (int e = 0; e < A::Einheiten; ++e) {
        const int r = e + 1;
        s.setEinheitWert(e, A::E_Name, CodePage::toCp1252(m_g.text(r, Name)));
        // An empty row's "..." splits into four empty parts.
        const std::array<QString, 4> teile = SN_zerlegen(m_g.text(r, SerienNr));
        for (int i = 0; i < 4; ++i)
            s.setEinheitWert(e, SnFelder[i], CodePage::toCp1252(teile[size_t(i)]));
        s.setEinheitWert(e, A::Typ, CodePage::toCp1252(m_g.text(r, Typ)));
        s.setEinheitWert(e, A::Kanal, CodePage::toCp1252(m_g.text(r, Kanal)));
    }
    return s;
}

std::array<QString, 4> Zusatzeinheiten::SN_zerlegen(const QString& text)
{
    return Seriennummer::teile(text);
}

QByteArray Zusatzeinheiten::eintippen(int zeile, const QStringList& boxen)
{
    // The boxes, joined and read as one hexadecimal number, decide the type. Type "0" empties the
    // serial cell, but the type cell is set in every case.
    const QByteArray typ = Einheitart::modultyp(Seriennummer::verbunden(boxen));
    m_g.setText(zeile, SerienNr, typ == "0" ? QString() : boxen.join(QLatin1Char('.')));
    m_g.setText(zeile, Typ, QString::fromLatin1(typ));
    return typ;
}

QByteArray Zusatzeinheiten::gefunden(int zeile, const QString& sn, quint32 wert, int kanal)
{
    const QByteArray typ = Einheitart::modultyp(wert);
    // A scanned serial of type "0" leaves the serial and channel cells as they were, unlike
    // eintippen, which empties the serial.
    if (typ != "0") {
        m_g.setText(zeile, SerienNr, sn);
        m_g.setText(zeile, Kanal, QString::number(kanal));
    }
    m_g.setText(zeile, Typ, QString::fromLatin1(typ));
    return typ;
}

void Zusatzeinheiten::kanalSetzen(const std::array<uint8_t, 4>& adresse, int kanal)
{
    // A row whose serial has an empty or non-hexadecimal part gives nullopt, which never equals an
    // address.
    for (int r = 1; r < Zeilen; ++r)
        if (Seriennummer::adresse(m_g.text(r, SerienNr)) == adresse)
            m_g.setText(r, Kanal, QString::number(kanal));
}

bool Zusatzeinheiten::nameVergeben(const QString& name) const
{
    for (int r = 1; r < Zeilen; ++r)
        if (m_g.text(r, Name) == name)
            return true;
    return false;
}

void Zusatzeinheiten::zeileLeeren(int zeile)
{
    // Columns Name through Kanal; the number column 0 stays.
    for (int c = Name; c <= Kanal; ++c)
        m_g.setText(zeile, c, QString());
}
