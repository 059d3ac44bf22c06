#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// An X display of the test's own (Xvfb, no window manager), on which a started program shows its
// windows as on a desktop, looked at and driven with xdotool and xwininfo. Window ids are X
// window ids. The display ends with the object.
class Bildschirm {
public:
    Bildschirm() = default;
    ~Bildschirm();
    Bildschirm(const Bildschirm&) = delete;
    Bildschirm& operator=(const Bildschirm&) = delete;

    // Starts the display on a free number; false, with the reason in fehler(), when Xvfb or one
    // of the tools is missing or the display does not come up.
    bool starten();
    const QString& fehler() const { return m_fehler; }

    // `basis` with this display and Qt's X platform.
    QProcessEnvironment umgebung(QProcessEnvironment basis) const;

    // Waits, sleeping, until `bedingung` holds or `ms` milliseconds have passed; returns it. For
    // conditions that run X tools, which take their time: the time is that of the clock.
    static bool bisZu(const std::function<bool()>& bedingung, int ms);

    // Runs an X tool on the display; its standard output.
    QString werkzeug(const QString& programm, const QStringList& argumente) const;

    // The windows that are shown, topmost first: every one, or the ones of the process `pid`.
    QList<quint64> gezeigt(qint64 pid = 0) const;
    // The window that has the keyboard focus (0 when none).
    quint64 fokus() const;
    QRect lage(quint64 fenster) const;

    // A click with the left button at `x`, `y` in the window.
    void klicken(quint64 fenster, int x, int y) const;
    // Keys as xdotool names them ("Down", "Return"), to the window that has the focus.
    void taste(const QString& name) const;
    // Gives the window the keyboard focus and puts it on top of all.
    void nachVorn(quint64 fenster) const;
    // Another program's window over the whole display, on top and with the focus, as the operator
    // turns to another program; its id, 0 when it did not show. Gone with the display.
    quint64 abdecken();

private:
    QProcess m_xvfb;
    QProcess m_decke;
    QString m_display;
    QString m_fehler;
};
