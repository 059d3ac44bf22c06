// The data-set assembly of one lock over full files: 250 users with access (30 of them
// fingerprint users with templates in the template file, the others with codes and radio keys),
// every person and lock time slot in use with the lock's group holding all five lock slots, 20
// single and 20 permanent holidays, five attached units. Target: under 20 ms per assembly.

#include "programming/Anlage.h"
#include "programming/Haus.h"

#include "Fenstermain.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void dateienSchreiben(Anlage& a)
{
    for (int k = 1; k <= 10; ++k)
        a.personSlot(k, k, QStringLiteral("%1:00").arg(k + 5, 2, 10, QLatin1Char('0')), "23:30");
    for (int k = 1; k <= 5; ++k)
        a.schlossSlot(k, k + 5, "06:15", QStringLiteral("%1:45").arg(k + 12));
    QString personal;
    // Each call returns the group's text, but only the last one (group 7, slots 7, 8 and 10) is
    // kept and given to every user.
    for (int g = 3; g <= 7; ++g)
        personal = a.personGruppe(g, QStringLiteral("Gruppe %1").arg(g), {g, g + 1, g + 3});
    // Lock group 1 holds all five lock slots, and its text is what lock 1 is entered with below.
    const QString alle = a.schlossGruppe(1, "Alle", {1, 2, 3, 4, 5});
    a.zeitschalterSpeichern();

    for (int z = 1; z <= 20; ++z) {
        // Single holiday z starts z * 9 days in and lasts z % 3 more days. Permanent holiday z
        // starts z * 17 days in and lasts one more day. For example, z = 2 gives days 18 to 20 and
        // days 34 to 35.
        a.einzelFeiertag(z, QDate(2026, 1, 1).addDays(z * 9), QDate(2026, 1, 1).addDays(z * 9 + z % 3));
        a.permFeiertag(z, QDate(2026, 1, 1).addDays(z * 17), QDate(2026, 1, 1).addDays(z * 17 + 1));
    }
    a.kalenderSpeichern();

    a.schlossEintragen(1, "Haupteingang", "01.50.0C.10", "XXXXX", "2", 'X', alle);
    a.schloesserSpeichern();

    QList<QByteArray> vorlagen;
    for (int s = 1; s <= 250; ++s) {
        Anlage::Benutzer b;
        b.name = QStringLiteral("Benutzer %1").arg(s);
        b.gruppe = personal;
        // For example, s = 1 gives "100007" cut to its first 5 characters, "10000". Codes are 4 to
        // 6 characters long.
        b.code = QString::number(100000 + s * 7).left(4 + s % 3);
        // Lock 1 gets 'F' for slots 1 to 5 and for every multiple of 10. That is 5 + 25 = 30
        // fingerprint users, the count checked against Eintrag_Zaehler below.
        b.zutritt = {{1, s % 10 == 0 || s <= 5 ? 'F' : 'X'}, {2, 'X'}};
        if (b.zutritt[1] == 'F') {
            // Fingerprint slots are numbered 1 to 30 in the order of the users.
            b.fsSlot = int(vorlagen.size()) + 1;
            b.fsId = QByteArray::number(826000000 + s);
            b.premium = s % 2;
            b.vorlage = Haus::vorlage(400 + s, s);
            // The templates are not stored one by one. They are gathered in vorlagen and written
            // in one go by saetzeSchreiben after the users.
            b.vorlageSpeichern = false;
            vorlagen << FsTemplatedatei::satz(s + 1, b.fsId, QString::fromLatin1(b.vorlage));
        } else {
            b.ekeyId = QStringLiteral("%1 : 34 : 56 : 78").arg(s % 200);
            b.ekeyDaten = "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16";
        }
        a.benutzer(s, b);
    }
    a.benutzerSpeichern();
    a.saetzeSchreiben("TEmpTCD0UPK.FSD", FsTemplatedatei::Laenge, FsTemplatedatei::ErsterSatz, vorlagen);
    for (int e = 1; e <= 5; ++e)
        a.einheit(1, e, QByteArray("Einheit ") + QByteArray::number(e), {"01", "00", "00", QByteArray::number(e, 16)});
}

void BM_DatensatzLaden(benchmark::State& state)
{
    TestUmgebung u;
    Anlage a(u);
    dateienSchreiben(a);
    // The lock's row is taken once, outside the loop, so only PrgDaten_laden is timed.
    const Schlosszeile zeile = a.zeile(1);
    double schlimmsteMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const Datensatz d = PrgDaten_laden(zeile, Datensatz::Form::Einzeln, a.paths(), u.k->clock, u.k->texte);
        schlimmsteMs = std::max(schlimmsteMs, t.nsecsElapsed() / 1e6);
        // Checks the result: all 250 entries, the 30 fingerprint users, the last permanent holiday
        // and the fifth lock slot. A data set missing any of them stops the benchmark instead of
        // reporting a time.
        if (!d.bereit() || d.Daten.Eintrag_Anzahl != 250 || d.Daten.Eintrag_Zaehler != 30
            || d.Daten.FeiertagTab_Perm[19].Von_Tag == 0 || d.Daten.TimerTabB[4].Tag == 0) {
            state.SkipWithError("the data set is not complete");
            return;
        }
        // Keeps the data set from being dropped as unused.
        benchmark::DoNotOptimize(d);
    }
    state.counters["worst_ms"] = schlimmsteMs;
}
BENCHMARK(BM_DatensatzLaden)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return fensterBenchmarks(argc, argv);
}
