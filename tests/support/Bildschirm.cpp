/*
 * Runs a private Xvfb display and drives it only through external X tools whose standard output is
 * parsed. starten must succeed first, because it sets m_display, which every later call passes as
 * DISPLAY. Every query and action after that goes through werkzeug, which blocks while one tool
 * runs. gezeigt merges the visible set from xdotool with the stacking order from xwininfo.
 * abdecken keeps an xev window alive in m_decke as a cover, and the destructor stops that window
 * before it stops the display it stands on.
 */
#include "support/Bildschirm.h"

#include "support/Warten.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

// xev goes first, while its display still exists. Xvfb gets a terminate and is killed only if it
// has not exited after 5000 ms, and each wait is bounded, so teardown cannot hang forever.
Bildschirm::~Bildschirm()
{
    if (m_decke.state() != QProcess::NotRunning) {
        m_decke.kill();
        m_decke.waitForFinished(5000);
    }
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished(5000);
        }
    }
}

bool Bildschirm::starten()
{
    // The tools are checked before anything starts, so a missing one fails with no display left
    // running, and fehler names the first one missing in this order.
    for (const char* noetig : {"Xvfb", "xdotool", "xwininfo", "xev"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(noetig)).isEmpty()) {
            m_fehler = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(noetig));
            return false;
        }
    }
    // Xvfb picks a free display number and writes it on its standard output once it listens.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    // Output is gathered across polls because the number may arrive in pieces. The wait also ends
    // if Xvfb exits early.
    QByteArray nummer;
    warten([&] {
        nummer += m_xvfb.readAllStandardOutput();
        return nummer.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
    }, 20000);
    // A missing newline means Xvfb exited or the 20000 ms ran out, and its standard error carries
    // the reason.
    if (!nummer.contains('\n')) {
        m_fehler = QStringLiteral("Xvfb did not come up: ") + QString::fromLocal8Bit(m_xvfb.readAllStandardError());
        return false;
    }
    // For example, output "99\n" is trimmed to "99" and becomes ":99".
    m_display = QLatin1Char(':') + QString::fromLatin1(nummer.trimmed());
    return true;
}

bool Bildschirm::bisZu(const std::function<bool()>& bedingung, int ms)
{
    // The deadline runs on the clock, so the time the condition itself takes counts against ms. A
    // condition that holds at the first call returns true even with ms 0.
    const QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired())
            return false;
        Wait::onTimeBase(50, [](int t) { return t >= 50; });
    }
    return true;
}

// basis is taken by value and the changed copy is returned. Removing WAYLAND_DISPLAY and setting
// xcb keeps a started Qt program on this X display.
QProcessEnvironment Bildschirm::umgebung(QProcessEnvironment basis) const
{
    basis.insert(QStringLiteral("DISPLAY"), m_display);
    basis.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    basis.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return basis;
}

// The system environment is kept, with only DISPLAY replaced. A tool still running after 10000 ms
// is killed, and whatever it printed by then is returned, so callers that parse numbers from empty
// output get 0.
QString Bildschirm::werkzeug(const QString& programm, const QStringList& argumente) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(programm, argumente);
    if (!p.waitForFinished(10000))
        p.kill();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QList<quint64> Bildschirm::gezeigt(qint64 pid) const
{
    // Depth 1 limits the search to the root's direct children. Without a pid, the pattern "."
    // matches every window with a non-empty name.
    QStringList argumente{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--maxdepth"),
                          QStringLiteral("1")};
    if (pid > 0)
        argumente << QStringLiteral("--pid") << QString::number(pid);
    else
        argumente << QStringLiteral("--name") << QStringLiteral(".");
    QSet<quint64> sichtbar;
    for (const QString& zeile : werkzeug(QStringLiteral("xdotool"), argumente).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        sichtbar.insert(zeile.trimmed().toULongLong());
    // xwininfo lists the children of the root window topmost first.
    static const QRegularExpression kind(QStringLiteral("^\\s+(0x[0-9a-fA-F]+)\\s"));
    QList<quint64> folge;
    // Only indented lines that begin with a hex id are taken. Their order gives the stacking, and
    // windows missing from the xdotool set are dropped.
    for (const QString& zeile : werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                                    .split(QLatin1Char('\n'))) {
        const auto treffer = kind.match(zeile);
        if (!treffer.hasMatch())
            continue;
        // The hex id is read in base 16 so it compares with xdotool's decimal ids: "0x400001"
        // becomes 4194305.
        const quint64 id = treffer.captured(1).toULongLong(nullptr, 16);
        if (sichtbar.contains(id))
            folge << id;
    }
    return folge;
}

quint64 Bildschirm::fokus() const
{
    return werkzeug(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().toULongLong();
}

// Each field is matched by its label in the xwininfo text, and the value may be negative for a
// window partly off screen. A label that does not appear yields 0.
QRect Bildschirm::lage(quint64 fenster) const
{
    const QString text = werkzeug(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(fenster)});
    const auto wert = [&](const char* name) {
        static const QString muster = QStringLiteral("%1:\\s+(-?\\d+)");
        return QRegularExpression(muster.arg(QString::fromLatin1(name))).match(text).captured(1).toInt();
    };
    return QRect(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"));
}

void Bildschirm::klicken(quint64 fenster, int x, int y) const
{
    // Because --window is given, x and y count from the window's own corner.
    werkzeug(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(fenster),
                                         QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

void Bildschirm::taste(const QString& name) const
{
    werkzeug(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
}

void Bildschirm::nachVorn(quint64 fenster) const
{
    // The window is raised before it is focused. --sync makes the call wait until the focus has
    // actually moved.
    werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(fenster)});
    werkzeug(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(fenster)});
}

quint64 Bildschirm::abdecken()
{
    // xev is started only when it is not already running, so repeated calls find the same window
    // again. Its output goes to the null device, and its geometry matches the 1600x1000 screen set
    // in starten.
    if (m_decke.state() == QProcess::NotRunning) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_decke.setProcessEnvironment(env);
        m_decke.setStandardOutputFile(QProcess::nullDevice());
        m_decke.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("1600x1000+0+0")});
    }
    quint64 id = 0;
    // xev names its window, but not its process.
    bisZu([&] {
        // Only the first line of the search result is used, and an empty result reads as 0, which
        // keeps the poll going for up to 10000 ms.
        id = werkzeug(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--maxdepth"), QStringLiteral("1"), QStringLiteral("--name"),
                                                  QStringLiteral("^Event Tester$")})
                 .section(QLatin1Char('\n'), 0, 0)
                 .trimmed()
                 .toULongLong();
        return id != 0;
    }, 10000);
    // With no window found, nothing is raised and 0 is returned.
    if (id)
        nachVorn(id);
    return id;
}
