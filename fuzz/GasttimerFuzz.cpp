// The guest timer's files as its window reads them when it opens (the offsets, the guest time
// window, the time slots, the guest-card selection) and writes the offsets and the selection on
// "Speichern" without a change. Input: T4OFFSETGST.FST #ZEV# ASWTIMZEVLCK.FSN #ZEV#
// OFSTSETUPDT.FST #ZEV# TX33Y98BSG9.TZG (a missing part: the file is missing).
//
// Promised: offsets 1 to 4 come back field by field as stored (a field cut at its first NUL), a
// record the file does not hold as its default; the bytes past them stay. The selection comes back
// as eleven lines with the mode and the marks it was read with. The files the window only reads
// are not touched; opening and saving again changes no byte.
#include "Programmordner.h"

#include "common/FileStore.h"
#include "common/GridModel.h"
#include "guest/Gasttimerauswahl.h"
#include "guest/Gasttimertabelle.h"
#include "guest/Gastzeitdatei.h"
#include "locks/GastOffset.h"
#include "timeprog/Zeitfenster.h"

using namespace Fuzz;

namespace {

const QStringList Namen{QString::fromLatin1(GastOffset::Dateiname), QString::fromLatin1(Gasttimerauswahl::Dateiname),
                        QString::fromLatin1(Gastzeitdatei::Dateiname), QString::fromLatin1(Zeitfenster::Dateiname)};

void oeffnenUndSpeichern(Programmordner& p)
{
    GridModel offsets, auswahl;
    Gasttimertabelle t(offsets, auswahl, p.k().texte);
    t.gridsEinrichten();
    pruefen(t.Gast_Offset_Laden(p.paths()), "the offsets are read");
    Gastzeitdatei::laden(p.paths());
    t.Zeitfenster_Laden(p.paths());
    const bool hotel = t.Gasttimer_Auswahl_Laden(p.paths()).value_or(true);
    pruefen(t.Gast_Offset_Speichern(p.paths(), t.offsets()), "the offsets are written");
    pruefen(t.Gasttimer_Auswahl_Speichern(p.paths(), hotel, p.k().clock.today()), "the selection is written");
}

// A line of the selection as the reader compares it: without the blanks around it.
QByteArray ohneBlanks(QByteArray z)
{
    while (z.startsWith(' '))
        z.remove(0, 1);
    while (z.endsWith(' '))
        z.chop(1);
    return z;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    p.datSchreiben(Namen, t);
    oeffnenUndSpeichern(p);

    namespace G = GastOffset;
    const QByteArray alt = t.value(0);
    const QByteArray neu = p.lesen(QStringLiteral("DAT/") + Namen[0]).value_or(QByteArray());
    pruefen(neu.size() == qMax<qsizetype>(alt.size(), G::Anzahl * G::Laenge), "the offset file grows only to offset 4");
    for (int k = 1; k <= G::Anzahl; ++k) {
        const QByteArray a = satz(alt, G::Laenge, k);
        QByteArray erwartet = G::satzBilden(G::vorgabe(k));
        if (a != QByteArray(G::Laenge, '\0'))
            erwartet = alsZelle(a.mid(G::Name, G::Name_Breite), G::Name_Breite) +
                       alsZelle(a.mid(G::Zeit, G::Zeit_Breite), G::Zeit_Breite) +
                       alsZelle(a.mid(G::Bezug, G::Bezug_Breite), G::Bezug_Breite) +
                       alsZelle(a.mid(G::Id, G::Id_Breite), G::Id_Breite);
        pruefen(satz(neu, G::Laenge, k) == erwartet, "an offset comes back as stored, a missing one as its default");
    }
    pruefen(gleichAb(alt, neu, G::Anzahl * G::Laenge), "the bytes past offset 4 stay");

    const QList<QByteArray> gelesen = t.size() > 1 ? FileStore::splitLines(t[1]) : QList<QByteArray>();
    const QList<QByteArray> auswahl = FileStore::splitLines(p.lesen(QStringLiteral("DAT/") + Namen[1]).value_or(QByteArray()));
    pruefen(auswahl.size() == 11 && auswahl[0] == "05.03.2026" && auswahl[10] == "ENDE", "the selection is eleven lines");
    pruefen(auswahl[1] == (t.size() < 2 || ohneBlanks(gelesen.value(1)) == "HOTEL" ? "HOTEL" : "OBJEKT"),
            "the mode comes back as read");
    for (int k = 1; k <= Gasttimerauswahl::Eintraege; ++k)
        pruefen(auswahl[k + 1] == (ohneBlanks(gelesen.value(k + 1)) == "X" ? "X" : "0"), "a mark comes back as read");
    for (qsizetype i = 2; i < Namen.size(); ++i)
        unberuehrt(p, Namen[i], t, i);
    nochmalGleich(p, [&] { oeffnenUndSpeichern(p); });
    return 0;
}
