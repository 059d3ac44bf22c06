// funksim: a simulated radio station with locks, units and keypads behind a pseudo-terminal.
// It prints the terminal's path on its first line, then one line per frame the PC sends:
//
//   funksim --kanal 3 --schloss 01.50.0A.FF:3:120345 --historie 5
//   ZEV_COM3=<printed path> ./zev8173
//
// Options:
//   --kanal N                      the station's radio channel (default 1)
//   --schloss ADR[:KANAL[:CODE[:TYP[:SIGNAL]]]]
//                                  a lock (address as four hex groups, channel, six-digit admin
//                                  code, the type code and signal value of its answers; defaults
//                                  1, 123456, 1 and -60); repeatable
//   --einheit ADR[:KANAL[:CODE[:TYP[:SIGNAL]]]]   an attached unit; repeatable
//   --tastatur ADR[:KANAL[::TYP[:SIGNAL]]]        a keypad that answers the search; repeatable
//   --historie N                   every lock gets N history records, one a day back from today,
//                                  and reports battery level 3
//   --name TEXT                    the station's name (default VODAREVOVIV)
//   --kartenstatus N               the card station's final status of a guest card (default 209,
//                                  written; 210, 211, 212 and others: not written)
//   --keine-karte                  the card station answers no part of a guest card
//   --takt                         answers paced like the real link (520 us per byte)
//   --wendezeit MS                 with --takt: the station's turnaround per answer
#include "support/funksim/Funksimulator.h"
#include "support/funksim/SimPty.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

std::optional<SimAdresse> adresse(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char('.'));
    if (teile.size() != 4)
        return std::nullopt;
    SimAdresse a{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint v = teile[i].toUInt(&ok, 16);
        if (!ok || v > 255)
            return std::nullopt;
        a[i] = quint8(v);
    }
    return a;
}

struct Angabe {
    SimAdresse adresse{};
    int kanal = 1;
    QString code = QStringLiteral("123456");
    std::optional<quint8> typ;
    std::optional<qint8> signal;
};

std::optional<Angabe> angabe(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(':'));
    const auto a = adresse(teile.value(0));
    if (!a || teile.size() > 5)
        return std::nullopt;
    Angabe g;
    g.adresse = *a;
    if (teile.size() > 1) {
        bool ok = false;
        g.kanal = teile[1].toInt(&ok);
        if (!ok || g.kanal < 1 || g.kanal > 12)
            return std::nullopt;
    }
    if (teile.size() > 2 && !teile[2].isEmpty()) {
        g.code = teile[2];
        if (g.code.size() != 6)
            return std::nullopt;
    }
    bool ok = true;
    if (teile.size() > 3) {
        const int typ = teile[3].toInt(&ok);
        if (!ok || typ < 0 || typ > 255)
            return std::nullopt;
        g.typ = quint8(typ);
    }
    if (teile.size() > 4) {
        const int signal = teile[4].toInt(&ok);
        if (!ok || signal < -128 || signal > 127)
            return std::nullopt;
        g.signal = qint8(signal);
    }
    return g;
}

// The script's type code and signal value, where given.
void antworten(SimEinheit& e, const Angabe& g)
{
    if (g.typ)
        e.typ = *g.typ;
    if (g.signal)
        e.pegel = quint8(*g.signal);
}

void ausgeben(const QString& zeile)
{
    std::fputs(qPrintable(zeile + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Simulated radio station on a pseudo-terminal"));
    p.addHelpOption();
    const QCommandLineOption kanal(QStringLiteral("kanal"), QStringLiteral("Station channel 1..12."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption schloss(QStringLiteral("schloss"), QStringLiteral("A lock ADR[:KANAL[:CODE[:TYP[:SIGNAL]]]]."), QStringLiteral("lock"));
    const QCommandLineOption einheit(QStringLiteral("einheit"), QStringLiteral("A unit ADR[:KANAL[:CODE[:TYP[:SIGNAL]]]]."), QStringLiteral("unit"));
    const QCommandLineOption tastatur(QStringLiteral("tastatur"), QStringLiteral("A keypad ADR[:KANAL[::TYP[:SIGNAL]]]."), QStringLiteral("keypad"));
    const QCommandLineOption historie(QStringLiteral("historie"), QStringLiteral("History records per lock."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Station name."), QStringLiteral("text"));
    const QCommandLineOption kartenstatus(QStringLiteral("kartenstatus"), QStringLiteral("Final status of a guest card."),
                                          QStringLiteral("n"), QStringLiteral("209"));
    const QCommandLineOption keineKarte(QStringLiteral("keine-karte"), QStringLiteral("Answer no part of a guest card."));
    const QCommandLineOption takt(QStringLiteral("takt"), QStringLiteral("Pace the answers like the real link."));
    const QCommandLineOption wende(QStringLiteral("wendezeit"), QStringLiteral("Turnaround per answer, ms."), QStringLiteral("ms"), QStringLiteral("0"));
    p.addOptions({kanal, schloss, einheit, tastatur, historie, name, kartenstatus, keineKarte, takt, wende});
    p.process(app);

    Funksimulator sim;
    auto fehler = [&](const QString& text) {
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
        return 2;
    };
    sim.station().kanal = p.value(kanal).toInt();
    if (sim.station().kanal < 1 || sim.station().kanal > 12)
        return fehler(QStringLiteral("--kanal takes 1 to 12"));
    if (p.isSet(name))
        sim.station().name = p.value(name).toLatin1().left(20);
    bool statusOk = false;
    const uint status = p.value(kartenstatus).toUInt(&statusOk);
    if (!statusOk || status > 255)
        return fehler(QStringLiteral("--kartenstatus takes 0 to 255"));
    sim.station().kartenStatus = quint8(status);
    sim.station().kartenAntwort = !p.isSet(keineKarte);

    const int records = p.value(historie).toInt();
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const QString& s : p.values(schloss)) {
        const auto g = angabe(s);
        if (!g)
            return fehler(QStringLiteral("bad --schloss ") + s);
        SimEinheit& e = sim.schloss(g->adresse, g->kanal, g->code);
        antworten(e, *g);
        for (int i = 0; i < records; ++i)
            e.historie.append({jetzt.addDays(-i), QStringLiteral("USER %1").arg(i + 1).toLatin1(), quint8(1 + i % 11)});
        e.batterie = records > 0 ? 3 : 0;
    }
    for (const QString& s : p.values(einheit)) {
        const auto g = angabe(s);
        if (!g)
            return fehler(QStringLiteral("bad --einheit ") + s);
        antworten(sim.einheit(g->adresse, g->kanal, g->code), *g);
    }
    for (const QString& s : p.values(tastatur)) {
        const auto g = angabe(s);
        if (!g)
            return fehler(QStringLiteral("bad --tastatur ") + s);
        antworten(sim.tastatur(g->adresse, g->kanal), *g);
    }
    sim.setZeitmodell({p.isSet(takt), 520, p.value(wende).toInt()});

    SimPty pty(sim);
    if (!pty.oeffnen())
        return fehler(QStringLiteral("no pseudo-terminal: ") + pty.fehler());
    QObject::connect(&sim, &Funksimulator::empfangen, [](const SimRahmen& r) { ausgeben(r.text()); });
    ausgeben(pty.pfad());
    return app.exec();
}
