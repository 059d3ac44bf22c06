#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

// The windows that the main window opens and that the language loader captions, registered by
// the code that creates them. A toolbar key or menu item of the main window is enabled only while
// a window is registered for it.
class FensterRegister : public QObject {
    Q_OBJECT
public:
    // Runs the window's public loader and shows it. True when the window is open afterwards
    // (false, for example, when the operator cancelled a file dialog on the way).
    using Oeffner = std::function<bool()>;
    // Sets the window's texts from the text table (creating the window hidden when needed).
    using Beschriftung = std::function<void()>;

    // `schluessel` is the main window's toolbar key ("lock4", "PROG", ...) or menu item
    // ("F2_Einzel", "F2_Schnittstelle", ...) that opens the window.
    void oeffnerAnmelden(const QString& schluessel, Oeffner oeffner);
    bool hatOeffner(const QString& schluessel) const;
    // False when nothing is registered under the key, else what the opener answers.
    bool oeffnen(const QString& schluessel) const;

    // `fenster` is the window's name ("F12", "F5", ...).
    void beschriftungAnmelden(const QString& fenster, Beschriftung beschriftung);
    // Runs the captionings: F3, F4, F41, F5, F10, F12 and F42 in this order, then any other in
    // the order of registration.
    void fensterBeschriften() const;

signals:
    // A window was registered: the main window enables its key.
    void geaendert();

private:
    std::map<QString, Oeffner> m_oeffner;
    std::vector<std::pair<QString, Beschriftung>> m_beschriftungen;
};
