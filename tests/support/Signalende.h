#pragma once

#include "app/Anwendung.h"
#include "common/EndSignals.h"
#include "support/Fakes.h"
#include "support/Warten.h"

#include <QObject>

#include <csignal>

// The desktop ends the program (SIGTERM: a logout, a shutdown) while the next message is shown.
// The signal takes the program's own road, wired as the executable wires it: its end signals, the
// end taken in the message's event loop; the message is answered only once the program has ended.
class SignalendeBeiMeldung {
public:
    SignalendeBeiMeldung(FakeDialogs& dialogs, Anwendung& app) : m_dialogs(dialogs)
    {
        QObject::connect(&m_signale, &EndSignals::endRequested, &app, [&app] { app.Ende(true); });
        m_dialogs.beimZeigen = [this, &app](const FakeDialogs::Shown& s) {
            if (!m_meldung.isNull())
                return;
            m_meldung = s.text;
            ::raise(SIGTERM);
            warten([&app] { return app.beendet(); }, 10000);
        };
    }
    ~SignalendeBeiMeldung() { m_dialogs.beimZeigen = nullptr; }
    SignalendeBeiMeldung(const SignalendeBeiMeldung&) = delete;
    SignalendeBeiMeldung& operator=(const SignalendeBeiMeldung&) = delete;

    // The message that was open when the signal came; null when none was shown.
    const QString& meldung() const { return m_meldung; }

private:
    FakeDialogs& m_dialogs;
    EndSignals m_signale;
    QString m_meldung;
};
