// funksim: a simulated radio station with locks, units and keypads behind a pseudo-terminal.
// It prints the terminal's path on its first line, then one line per frame the PC sends:
//
//   funksim --kanal 3 --schloss 01.50.0A.FF:3:120345 --historie 5 --link /tmp/zev/com3
//   ZEV_COM3=/tmp/zev/com3 ./zev8173
//
// `funksim --help` tells every option with its values and default.
#include "common/EndSignals.h"
#include "support/funksim/Funksimulator.h"
#include "support/funksim/SimPty.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

// Help text that the parser prints for --help ahead of the option list. It spells out the value
// ranges and fault kinds that the parsers below enforce, so it must change along with them.
const char* const Beschreibung = R"(Simulated radio station on a pseudo-terminal.

funksim plays the program's radio station (the USB radio adapter) with the locks, attached units
and keypads it reaches by radio, and the card writer of guest cards. It prints the path of its
pseudo-terminal on the first line, then one line for every frame the program sends (code, target
address, payload, and the reason when the frame is faulty or refused).

Point the program at it with ZEV_COM<n>=<path> and choose COM n in the port setup (the setting
without automatic detection; a first start uses COM 1). With --link the path stays the same when
funksim is started again, so the program needs no other ZEV_COM<n>.

Radio channels are 1 to 12. A unit answers only while the station sends on the unit's channel
(the program sets the station's channel for each job).

Unit addresses are four hexadecimal groups: 01.50.0A.FF. The lock's address is its serial number
in the lock table. In the attached-units window a typed serial is taken for a keypad from
01.60.00.01 to 01.64.00.00 and for another unit from 00.00.00.01 to 00.50.00.00.

Type codes (TYP) a unit answers a scan with, as the unit selection names them (in English):
  1 to 5    radio module ("MOD"; also every code not listed here)
  6 to 10   keypad ("TA")
  41 to 45  control unit with an opening duration ("STE")
  51        module type 51
Signal values (SIGNAL) are -128 to 127; the unit selection shows the level 64 + SIGNAL.

Card statuses of the card writer (the answer to the last part of a guest card):
  209       the card is written
  210, 211, 212 and every other value: the card is not written (the program names the status)

Faults on demand (--stoerung ART:CODE[:WERT[:MAL[:NACH[:ABSTAND]]]]): the answer to the program's
frames of command CODE (-1: any) is spoilt so, after NACH such frames (default 0), MAL times
(default 1, -1: always):
  schweigen     no answer at all, not even a status report
  status        status report 105 with status WERT in place of the answer
  codenull      the answer carries code 0
  pruefsumme    the answer's checksum is wrong
  stopfung      the answer's byte stuffing is broken
  ergebnis      position 14 of the answer := WERT (login, code change, template status)
  slot          positions 14, 15 of the answer := WERT (answer 10)
  gekuerzt      the answer cut to LEN WERT
  fremdadresse  the answer names another device: WERT as eight hexadecimal digits
  unverlangt    the answering device sends an unasked answer of code WERT after the answer,
                ABSTAND ms after it (default 0: right behind it, in one write)

Not simulated: network gateways, reading a guest card back.)";

// Parses four dot-separated hexadecimal groups, each 0 to FF, into the four bytes of a unit
// address. For example, 01.50.0A.FF gives 0x01, 0x50, 0x0A, 0xFF. Three or five groups, an empty
// group or a group such as 100 give nothing.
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

// One parsed --schloss, --einheit or --tastatur value. The channel and the code start at the
// defaults the help names. An unset typ or signal leaves the unit with whatever values the
// simulator gave it.
struct Angabe {
    SimAdresse adresse{};
    int kanal = 1;
    QString code = QStringLiteral("123456");
    std::optional<quint8> typ;
    std::optional<qint8> signal;
};

// Splits ADR[:KANAL[:CODE[:TYP[:SIGNAL]]]] and rejects the whole value on the first bad field. A
// missing field keeps its default, but a field that is present and empty fails. The exception is
// CODE: an empty CODE keeps 123456, which lets a keypad value skip it with "::".
std::optional<Angabe> angabe(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(':'));
    // QStringList::value gives an empty string for an empty list, so even an empty value safely
    // reaches adresse() and fails there.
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
    // A non-empty CODE must have exactly six characters; nothing else about it is checked here.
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

// A fault on demand, ART:CODE[:WERT[:MAL[:NACH[:ABSTAND]]]] (ABSTAND for unverlangt only).
std::optional<SimEingriff> stoerung(const QString& text)
{
    // Maps each ART word of --stoerung to its fault kind. A word not in this table leaves bekannt
    // false, and the value is rejected.
    static const std::pair<const char*, SimEingriff::Art> arten[] = {
        {"schweigen", SimEingriff::Art::Schweigen},   {"status", SimEingriff::Art::Status},
        {"codenull", SimEingriff::Art::CodeNull},     {"pruefsumme", SimEingriff::Art::PruefsummeFalsch},
        {"stopfung", SimEingriff::Art::StopfungKaputt}, {"ergebnis", SimEingriff::Art::Ergebnis},
        {"slot", SimEingriff::Art::Slot},             {"gekuerzt", SimEingriff::Art::Gekuerzt},
        {"fremdadresse", SimEingriff::Art::Fremdadresse}, {"unverlangt", SimEingriff::Art::Unverlangt},
    };
    const QStringList teile = text.split(QLatin1Char(':'));
    // At least ART and CODE are needed, and at most WERT, MAL, NACH and ABSTAND may follow.
    if (teile.size() < 2 || teile.size() > 6)
        return std::nullopt;
    SimEingriff e;
    bool bekannt = false;
    for (const auto& [name, art] : arten) {
        if (teile[0] == QLatin1String(name)) {
            e.art = art;
            bekannt = true;
        }
    }
    // ok starts out as the result of the name lookup. An unknown ART therefore skips every later
    // parse and fails the check at the end.
    bool ok = bekannt;
    e.befehl = ok ? teile[1].toInt(&ok) : 0;
    if (ok && teile.size() > 2)
        e.wert = e.art == SimEingriff::Art::Fremdadresse ? int(teile[2].toUInt(&ok, 16)) : teile[2].toInt(&ok);
    if (ok && teile.size() > 3)
        e.mal = teile[3].toInt(&ok);
    if (ok && teile.size() > 4)
        e.nach = teile[4].toInt(&ok);
    if (ok && teile.size() > 5) {
        ok = e.art == SimEingriff::Art::Unverlangt; // a distance only for an unasked answer
        e.abstandMs = ok ? teile[5].toInt(&ok) : 0;
    }
    // Range checks run once, after all the parsing. CODE must lie from SimEingriff::JederBefehl to
    // 255, NACH must not be negative, and ABSTAND must be 0 to 60000 ms. For unverlangt, WERT is a
    // code and must be 0 to 255.
    if (!ok || e.befehl < SimEingriff::JederBefehl || e.befehl > 255 || e.nach < 0 || e.abstandMs < 0 ||
        e.abstandMs > 60000 || (e.art == SimEingriff::Art::Unverlangt && (e.wert < 0 || e.wert > 255)))
        return std::nullopt;
    return e;
}

// The script's type code and signal value, where given.
void antworten(SimEinheit& e, const Angabe& g)
{
    // Only the fields that were given overwrite the unit. The signed SIGNAL goes into the byte
    // pegel by the usual modular conversion, so -60 is stored as 196.
    if (g.typ)
        e.typ = *g.typ;
    if (g.signal)
        e.pegel = quint8(*g.signal);
}

// Flushes after every line, so that a process reading the output through a pipe sees each frame as
// soon as it arrives, not when a buffer fills.
void ausgeben(const QString& zeile)
{
    std::fputs(qPrintable(zeile + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// A whole number from `von` to `bis`, or nothing.
std::optional<int> zahl(const QString& text, int von, int bis)
{
    // An empty or non-numeric text fails toInt. The parser hands in the option's default when the
    // option is not given, so this only fails for a bad user value.
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v >= von && v <= bis ? std::optional<int>(v) : std::nullopt;
}

// The fixed path of --link: a symbolic link to the terminal. A link left there by a simulator
// that was killed is replaced (in one step, so the path never names nothing); anything else at
// the path is left alone.
bool linkSetzen(const QString& link, const QString& ziel, QString& fehler)
{
    // QFileInfo::exists follows links. A dangling link left by a killed run, whose terminal is
    // gone, reports not existing and is therefore replaced.
    const QFileInfo da(link);
    if (da.exists() && !da.isSymLink()) {
        fehler = link + QStringLiteral(" exists and is no symbolic link: it is left as it is");
        return false;
    }
    const QString neu = link + QStringLiteral(".neu");
    // Clears a temporary left by an earlier failed attempt, because QFile::link does not overwrite
    // an existing name.
    QFile::remove(neu);
    // The link is first made under link.neu and then renamed over the path. Rename replaces the
    // old link in one step, so readers always find either the old link or the new one.
    if (!QFile::link(ziel, neu) || std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(link).constData()) != 0) {
        QFile::remove(neu);
        fehler = QStringLiteral("cannot make the link ") + link;
        return false;
    }
    return true;
}

// At the end the link goes, unless another simulator has taken the path meanwhile.
void linkEntfernen(const QString& link, const QString& ziel)
{
    const QFileInfo da(link);
    // Removes the link only if it still points at this run's terminal. A later simulator that
    // re-pointed the path keeps its link.
    if (da.isSymLink() && da.symLinkTarget() == ziel)
        QFile::remove(link);
}

} // namespace

// All options are checked before the pseudo-terminal is opened, so a bad value exits with status 2
// and leaves no terminal and no link behind.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(Beschreibung));
    p.addHelpOption();
    // Name, what it does, the name of its value (none: a switch) and its default.
    struct Option {
        const char* name;
        const char* text;
        const char* wert;
        const char* standard;
    };
    const Option optionen[] = {
        {"kanal", "The station's radio channel, 1 to 12, until the program sets another one. Default 1.", "n", "1"},
        {"schloss",
         "A lock, ADR[:KANAL[:CODE[:TYP[:SIGNAL]]]]: its address, its radio channel (default 1), its six-digit admin "
         "code (default 123456), the type code (default 1) and signal value (default -60) of its answers. Repeat it "
         "for more locks.",
         "lock", nullptr},
        {"einheit", "An attached unit, given and defaulted as a lock; it also takes the jobs of a door's units. "
                    "Repeatable.",
         "unit", nullptr},
        {"tastatur", "A keypad, ADR[:KANAL[::TYP[:SIGNAL]]] (its admin code is always 123456; type code default 6): a "
                     "unit that also answers the keypad search. Repeatable.",
         "keypad", nullptr},
        {"historie", "Every lock holds n history events, one a day back from today (users USER 1, USER 2, ...), and "
                     "reports battery level 3 of 5 with them. Default 0: no events.",
         "n", "0"},
        {"name", "The station's name, up to 20 characters (the port setup can rename it). Default VODAREVOVIV.", "text",
         nullptr},
        {"kartenstatus", "The card writer's answer to the last part of a guest card, 0 to 255: 209 written, any other "
                         "not written (see above). Default 209.",
         "n", "209"},
        {"keine-karte", "The card writer takes the parts of a guest card and answers none, as with no card on it. "
                        "Default: it answers.",
         nullptr, nullptr},
        {"takt", "Pace the answers like the real link: 520 us per byte of the frame and of its answer. Default: every "
                 "answer at once.",
         nullptr, nullptr},
        {"wendezeit", "With --takt: the station's turnaround per answer, in ms, on top. Default 0.", "ms", "0"},
        {"stoerung", "A fault on demand, ART:CODE[:WERT[:MAL[:NACH[:ABSTAND]]]] (see above). Repeatable.", "fault",
         nullptr},
        {"link", "Also reach the terminal by this fixed path: a symbolic link, replaced when funksim starts again (a "
                 "file that is no link is never replaced) and removed when it ends by Ctrl-C or kill (after kill -9 "
                 "the next start replaces it). Default: none.",
         "path", nullptr},
    };
    for (const Option& o : optionen)
        p.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromLatin1(o.text),
                                       QString::fromLatin1(o.wert), QString::fromLatin1(o.standard)));
    // Handles --help and rejects unknown options before any of the values are read.
    p.process(app);

    Funksimulator sim;
    // Prints the reason on stderr and yields exit status 2, which each failing check returns
    // straight away.
    auto fehler = [&](const QString& text) {
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
        return 2;
    };
    const auto stationsKanal = zahl(p.value(QStringLiteral("kanal")), 1, 12);
    if (!stationsKanal)
        return fehler(QStringLiteral("--kanal takes 1 to 12"));
    sim.station().kanal = *stationsKanal;
    if (p.isSet(QStringLiteral("name")))
        sim.station().name = p.value(QStringLiteral("name")).toLatin1().left(20);
    const auto status = zahl(p.value(QStringLiteral("kartenstatus")), 0, 255);
    if (!status)
        return fehler(QStringLiteral("--kartenstatus takes 0 to 255"));
    sim.station().kartenStatus = quint8(*status);
    // The card writer answers unless --keine-karte is given.
    sim.station().kartenAntwort = !p.isSet(QStringLiteral("keine-karte"));
    const auto records = zahl(p.value(QStringLiteral("historie")), 0, 100000);
    if (!records)
        return fehler(QStringLiteral("--historie takes a number of events, 0 or more"));
    const auto wendezeit = zahl(p.value(QStringLiteral("wendezeit")), 0, 60000);
    if (!wendezeit)
        return fehler(QStringLiteral("--wendezeit takes 0 to 60000 ms"));

    // The current time is read once, so every lock gets the same event dates.
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const QString& s : p.values(QStringLiteral("schloss"))) {
        const auto g = angabe(s);
        if (!g)
            return fehler(QStringLiteral("bad --schloss ") + s);
        SimEinheit& e = sim.schloss(g->adresse, g->kanal, g->code);
        antworten(e, *g);
        for (int i = 0; i < *records; ++i)
            e.historie.append({jetzt.addDays(-i), QStringLiteral("USER %1").arg(i + 1).toLatin1(), quint8(1 + i % 11)});
        // A battery level is only reported when the lock has events. For example, --historie 5
        // gives level 3, and --historie 0 gives 0.
        e.batterie = *records > 0 ? 3 : 0;
    }
    for (const QString& s : p.values(QStringLiteral("einheit"))) {
        const auto g = angabe(s);
        if (!g)
            return fehler(QStringLiteral("bad --einheit ") + s);
        antworten(sim.einheit(g->adresse, g->kanal, g->code), *g);
    }
    for (const QString& s : p.values(QStringLiteral("tastatur"))) {
        const auto g = angabe(s);
        if (!g)
            return fehler(QStringLiteral("bad --tastatur ") + s);
        // Only the address and channel are passed for a keypad, so a CODE given in a --tastatur
        // value is parsed but not used.
        antworten(sim.tastatur(g->adresse, g->kanal), *g);
    }
    for (const QString& s : p.values(QStringLiteral("stoerung"))) {
        const auto e = stoerung(s);
        if (!e)
            return fehler(QStringLiteral("bad --stoerung ") + s);
        // Each --stoerung is registered separately, in the order given.
        sim.eingreifen(*e);
    }
    // With --takt, the pacing is 520 per byte plus the turnaround in ms. Without it, the first
    // field is false and answers come at once.
    sim.setZeitmodell({p.isSet(QStringLiteral("takt")), 520, *wendezeit});

    SimPty pty(sim);
    // The terminal must exist before the link is made, because the link needs its path.
    if (!pty.oeffnen())
        return fehler(QStringLiteral("no pseudo-terminal: ") + pty.fehler());
    const QString linkPfad = p.value(QStringLiteral("link"));
    if (!linkPfad.isEmpty()) {
        QString grund;
        if (!linkSetzen(linkPfad, pty.pfad(), grund))
            return fehler(grund);
    }
    // Ctrl-C and kill end the event loop, so that the link is removed.
    EndSignals ende;
    // Quitting makes exec() return, so the link cleanup below runs on Ctrl-C or kill.
    QObject::connect(&ende, &EndSignals::endRequested, &app, [] { QCoreApplication::quit(); });
    // Prints one line for every frame the simulator reports.
    QObject::connect(&sim, &Funksimulator::empfangen, [](const SimRahmen& r) { ausgeben(r.text()); });
    // The path is printed only after the link is in place, so a script that waits for this first
    // line can then use either path.
    ausgeben(pty.pfad());
    const int ergebnis = app.exec();
    // Runs only after a normal return from the event loop, so after kill -9 the link stays until
    // the next start replaces it.
    if (!linkPfad.isEmpty())
        linkEntfernen(linkPfad, pty.pfad());
    return ergebnis;
}
