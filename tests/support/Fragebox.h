#pragma once

// The program's own message boxes (QtDialogs) answered as the operator answers them: a click on
// a key, Esc typed where the focus is, or the box's close box (the window system's close).

#include "common/QtDialogs.h"
#include "support/Fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

enum class Boxantwort { Ja, Nein, Esc, Schliessfeld };

// The window a box of the program stands over: the one its window belongs to (a box is a window of
// its own, not a child of that window); nullptr when it stands over none.
inline QWidget* ueberVon(const QWidget& box)
{
    const QWindow* besitzer = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (besitzer && w->windowHandle() == besitzer)
            return w;
    return nullptr;
}

inline std::string name(Boxantwort a)
{
    switch (a) {
    case Boxantwort::Ja: return "Yes";
    case Boxantwort::Nein: return "No";
    case Boxantwort::Esc: return "Esc";
    case Boxantwort::Schliessfeld: return "the close box";
    }
    return {};
}

// The box answered as the operator answers it: a click on a key, Esc typed where the focus is, or
// its close box.
inline void antworten(QMessageBox& box, Boxantwort antwort)
{
    switch (antwort) {
    case Boxantwort::Ja: box.button(QMessageBox::Yes)->click(); break;
    case Boxantwort::Nein: box.button(QMessageBox::No)->click(); break;
    case Boxantwort::Esc: {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus && fokus->window() == &box ? fokus : static_cast<QWidget*>(&box), Qt::Key_Escape);
        break;
    }
    case Boxantwort::Schliessfeld: box.windowHandle()->close(); break;
    }
}

// While it lives, the fake's messages show as the program's boxes, and the next box that opens is
// answered by `antwort`, once `wann` holds (at once without it); beantwortet() tells whether one
// was, genommen() whether the box went with the answer.
class Boxbedienung {
public:
    Boxbedienung(FakeDialogs& dialogs, Boxantwort antwort, std::function<bool()> wann = {}) : m_dialogs(dialogs)
    {
        m_dialogs.echt = &m_qt;
        // The box runs its own event loop: looked for from there until it shows.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, antwort, wann] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || (wann && !wann()))
                return;
            m_timer.stop();
            m_beantwortet = true;
            m_ueber = ueberVon(*box);
            antworten(*box, antwort);
            m_genommen = !box->isVisible();
        });
        m_timer.start();
    }
    ~Boxbedienung() { m_dialogs.echt = nullptr; }
    Boxbedienung(const Boxbedienung&) = delete;
    Boxbedienung& operator=(const Boxbedienung&) = delete;

    bool beantwortet() const { return m_beantwortet; }
    bool genommen() const { return m_genommen; }
    // The window the box that was answered stood over (the window it belongs to).
    QWidget* ueber() const { return m_ueber; }

private:
    FakeDialogs& m_dialogs;
    QtDialogs m_qt;
    QTimer m_timer;
    bool m_beantwortet = false;
    bool m_genommen = false;
    QPointer<QWidget> m_ueber;
};

// How the operator leaves a window with changes: by its key "Zurück" or by its close box (the
// window system's close), answering the save question with `antwort`; and whether the window then
// stays (with its changes, nothing written) or goes. Only Yes and No choose, only No drops.
struct Verlassen {
    bool schliessfeld;
    Boxantwort antwort;
    bool bleibt;
    std::string name() const { return (schliessfeld ? "the close box, " : "Zurück, ") + ::name(antwort); }
};

inline std::vector<Verlassen> verlassensarten()
{
    std::vector<Verlassen> arten;
    for (const bool schliessfeld : {false, true})
        for (const auto& [antwort, bleibt] : {std::pair{Boxantwort::Esc, true}, std::pair{Boxantwort::Schliessfeld, true},
                                              std::pair{Boxantwort::Nein, false}, std::pair{Boxantwort::Ja, false}})
            arten.push_back({schliessfeld, antwort, bleibt});
    return arten;
}

// Leaves `fenster` as `art` says (`zurueck` presses its key "Zurück") and answers the question
// that follows through the box's keys; false when no box came.
inline bool verlassen(FakeDialogs& dialogs, QWidget& fenster, const Verlassen& art, const std::function<void()>& zurueck)
{
    Boxbedienung box(dialogs, art.antwort);
    if (art.schliessfeld)
        fenster.windowHandle()->close();
    else
        zurueck();
    return box.beantwortet();
}
