/*
 * Moves the lock grid's list, priority and EMI columns between the grid and their record files,
 * and fills the unit-kind column from the unit records. The priority, EMI and door-setting loaders
 * read records 1 to n, return at once when nothing could be read, and treat an empty list as a
 * missing file. Otherwise they pass record k - 1 to a static satzLaden for row k. Each writer
 * passes a static satz function to Schlossdatei::schreiben, and Schlosstabelle's save image calls
 * the same satz functions.
 */
#include "locks/Schlosslistendateien.h"

#include "common/GridModel.h"
#include "common/RecordFile.h"
#include "common/Sprachtexte.h"
#include "locks/AE_Datei.h"
#include "locks/Einheitart.h"
#include "locks/EmiFlag.h"
#include "locks/PrioRec.h"
#include "common/Leerzeichen.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossdatei.h"
#include "locks/Seriennummer.h"
#include "locks/Tuereinstellung.h"

using namespace SchlossGitter;

Schlosslistendateien::Schlosslistendateien(GridModel& grid, const AppPaths& paths, const Sprachtexte& texte)
    : m_g(grid), m_paths(paths), m_texte(texte)
{
}

void Schlosslistendateien::Prioritaet_laden()
{
    const auto saetze = Schlossdatei::lesen(m_paths, PrioRec::Dateiname, PrioRec::Laenge, schloesser(m_g));
    if (!saetze)
        return;
    for (int k = 1; k <= schloesser(m_g); ++k) {
        // An empty list means the file is missing, and every row then gets priority "3".
        if (saetze->isEmpty()) {
            m_g.setText(k, Prioritaet, QString::fromLatin1(PrioRec::Vorgabe));
            prioritaetFormat(m_g, k);
        } else {
            Prioritaet_satzLaden(m_g, k, (*saetze)[k - 1]);
        }
    }
}

void Schlosslistendateien::Prioritaet_satzLaden(GridModel& g, int k, const QByteArray& satz)
{
    // Only the first three bytes are read; white space around the digit is dropped, so " 3 " shows
    // as "3".
    g.setText(k, Prioritaet, Field::text(satz, PrioRec::Prio, PrioRec::Prio_Breite).trimmed());
    prioritaetFormat(g, k);
}

void Schlosslistendateien::EmiFlags_laden()
{
    const auto saetze = Schlossdatei::lesen(m_paths, EmiFlag::Dateiname, EmiFlag::Laenge, schloesser(m_g));
    if (!saetze)
        return;
    for (int k = 1; k <= schloesser(m_g); ++k)
        EmiFlag_satzLaden(m_g, k, saetze->value(k - 1, QByteArray(1, EmiFlag::NichtVerfuegbar)));
}

void Schlosslistendateien::EmiFlag_satzLaden(GridModel& g, int k, const QByteArray& satz)
{
    // Only the first byte counts. A zero-length record also counts as not available.
    const char c = satz.isEmpty() ? EmiFlag::NichtVerfuegbar : satz.at(0);
    // Ein maps to Image9, Aus to Image10 and every other byte to Image11, the reverse of
    // EmiFlag_satz.
    g.setCellPicture(k, Emi, c == EmiFlag::Ein ? Image9 : c == EmiFlag::Aus ? Image10 : Image11);
}

void Schlosslistendateien::Tuereinstellung_laden(const GastOffset::Tabelle& offsets)
{
    namespace T = Tuereinstellung;
    const auto saetze = Schlossdatei::lesen(m_paths, T::Dateiname, T::Laenge, schloesser(m_g));
    if (!saetze)
        return;
    // Without the file only options, priority and EMI get defaults. Name, serial and offset cells
    // are not touched.
    if (saetze->isEmpty()) {
        for (int k = 1; k <= schloesser(m_g); ++k) {
            for (int c = Opt1; c <= Opt5; ++c)
                m_g.setCellPicture(k, c, Image9);
            m_g.setText(k, Prioritaet, QString::fromLatin1(PrioRec::Vorgabe));
            prioritaetFormat(m_g, k);
            m_g.setCellPicture(k, Emi, Image11);
        }
        return;
    }
    for (int k = 1; k <= schloesser(m_g); ++k)
        Tuereinstellung_satzLaden(m_g, k, (*saetze)[k - 1], offsets);
}

void Schlosslistendateien::Tuereinstellung_satzLaden(GridModel& g, int k, const QByteArray& s,
                                                    const GastOffset::Tabelle& offsets)
{
    namespace T = Tuereinstellung;
    const QString name = Field::text(s, T::Name, T::Name_Breite);
    g.setText(k, Name, name);

    // The offset name is cleared first, so an identifier that matches no offset shows no name.
    // OffsetId is written only on a match, and an empty identifier never matches.
    g.setText(k, OffsetName, QString());
    const QString id = Field::text(s, T::OffsetId, T::OffsetId_Breite);
    for (const GastOffset::Eintrag& e : offsets) {
        if (!id.isEmpty() && Leerzeichen::rechts(e.Id) == id) {
            g.setText(k, OffsetName, e.Name);
            g.setText(k, OffsetId, e.Id);
            break;
        }
    }

    auto optionenZeigen = [&] {
        for (int i = 0; i < T::Optionen; ++i)
            g.setCellPicture(k, Opt1 + i, s.at(T::Opt1 + i) == 'X' ? Image9 : Image10);
    };
    // A serial counts as present only when groups 1 and 3 are both non-empty. The option bytes
    // then show 'X' as on and any other byte as off.
    if (!Seriennummer::gruppeLeer(s, T::SN1, 1) && !Seriennummer::gruppeLeer(s, T::SN1, 3)) {
        g.setText(k, SerienNr, Seriennummer::ausSatz(s, T::SN1));
        optionenZeigen();
    } else if (name.isEmpty()) {
        for (int c = Opt1; c <= Opt5; ++c)
            g.setCellPicture(k, c, Image9);
        g.setText(k, Prioritaet, QString::fromLatin1(PrioRec::Vorgabe));
        prioritaetFormat(g, k);
    } else {
        // A named lock without serial keeps its options (they would otherwise show no picture
        // and be stored as off by the next save).
        optionenZeigen();
    }
}

void Schlosslistendateien::AE_Typ_laden()
{
    // AE_Typ_laden reads the serial column, so it has to run after Tuereinstellung_laden has
    // filled that column.
    const auto saetze = AE_Datei::lesen(m_paths, 1, schloesser(m_g));
    for (int k = 1; k <= schloesser(m_g); ++k) {
        QString art = QStringLiteral(" - ");
        // The cell shows " - " when there are no unit records or the serial is blank; otherwise
        // Einheitart::kurz turns the record's kind into the short text.
        if (saetze && !m_g.text(k, SerienNr).trimmed().isEmpty())
            art = Einheitart::kurz(m_texte, (*saetze)[k - 1].wert(AE_Einstellung::Art));
        m_g.setText(k, Einheit, art);
        m_g.setCellForeColor(k, Einheit, QColor(0, 0, 255));
        m_g.setCellBold(k, Einheit, true);
        m_g.setCellFontSize(k, Einheit, 12);
        m_g.setCellAlignment(k, Einheit, Qt::AlignCenter);
    }
}

void Schlosslistendateien::Tuereinstellung_speichern(Schreibfehler& fehler) const
{
    Schlossdatei::schreiben(m_paths, Tuereinstellung::Dateiname, Tuereinstellung::Laenge, schloesser(m_g),
                            [this](int k) { return Tuereinstellung_satz(m_g, k); }, fehler);
}

QByteArray Schlosslistendateien::Tuereinstellung_satz(const GridModel& g, int k)
{
    namespace T = Tuereinstellung;
    // The record starts as all blanks; a name that comes out empty leaves the name field blank.
    QByteArray s(T::Laenge, ' ');
    const QString name = Leerzeichen::rechts(g.text(k, Name));
    if (!name.isEmpty())
        Field::setText(s, T::Name, T::Name_Breite, name, '\0');
    Field::setText(s, T::OffsetId, T::OffsetId_Breite, g.text(k, OffsetId));
    // The serial cell's text is split into groups and written into the SN fields, which
    // Tuereinstellung_satzLaden reads back through ausSatz.
    Seriennummer::felderSchreiben(s, T::SN(1), Seriennummer::gruppen(g.text(k, SerienNr)));
    for (int i = 0; i < T::Optionen; ++i)
        s[T::Opt1 + i] = alsZeichen(g, k, Opt1 + i);
    return s;
}

void Schlosslistendateien::Prioritaet_speichern(Schreibfehler& fehler) const
{
    Schlossdatei::schreiben(m_paths, PrioRec::Dateiname, PrioRec::Laenge, schloesser(m_g),
                            [this](int k) { return Prioritaet_satz(m_g, k); }, fehler);
}

QByteArray Schlosslistendateien::Prioritaet_satz(const GridModel& g, int k)
{
    QString prio = g.text(k, Prioritaet);
    // An empty priority cell is saved as "3", the same default the loaders show.
    if (prio.isEmpty())
        prio = QString::fromLatin1(PrioRec::Vorgabe);
    QByteArray s(PrioRec::Laenge, ' ');
    Field::setText(s, PrioRec::Prio, PrioRec::Prio_Breite, prio);
    // Each of the three reserve fields gets '3' in its first byte; the rest of the record stays
    // blank.
    for (int r : PrioRec::Reserve)
        s[r] = '3';
    return s;
}

void Schlosslistendateien::EmiFlags_speichern(Schreibfehler& fehler) const
{
    Schlossdatei::schreiben(m_paths, EmiFlag::Dateiname, EmiFlag::Laenge, schloesser(m_g),
                            [this](int k) { return EmiFlag_satz(m_g, k); }, fehler);
}

QByteArray Schlosslistendateien::EmiFlag_satz(const GridModel& g, int k)
{
    const int bild = g.cellPicture(k, Emi);
    // Every picture other than Image9 or Image10, none included, is stored as not available.
    return QByteArray(1, bild == Image9    ? EmiFlag::Ein
                         : bild == Image10 ? EmiFlag::Aus
                                           : EmiFlag::NichtVerfuegbar);
}
