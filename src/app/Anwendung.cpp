#include "app/Anwendung.h"

#include "app/EinstellungenDatei.h"
#include "app/F2.h"
#include "app/SprachDatei.h"
#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/SingleInstance.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/SerialLink.h"

#include <QCoreApplication>

#include <cstdio>

Anwendung::Anwendung(Kontext& kontext, SerialLink& port, QObject* parent)
    : QObject(parent), m_k(kontext), m_port(port)
{
}

Anwendung::~Anwendung() = default;

void Anwendung::Vorgaben_Setzen()
{
    m_k.einstellungen = Einstellungen{};
    m_k.texte = Sprachtexte{};
    m_k.fenster = FensterPosition{};
    m_F2_Geladen = false;
}

int Anwendung::Main()
{
    // 1. One program per folder: a second start raises the first one's window and ends.
    m_instanz = std::make_unique<SingleInstance>(m_k.paths.appPfad());
    if (!m_instanz->acquire())
        return 0;
    connect(m_instanz.get(), &SingleInstance::raiseRequested, this, [this] {
        if (m_f2 && m_f2->isVisible()) {
            m_f2->showNormal();
            m_f2->raise();
            m_f2->activateWindow();
        }
    });

    // 2. Start values.
    Vorgaben_Setzen();

    // 3. and 4. The folders DAT and HIST beside the program.
    if (!m_k.paths.createFolders()) {
        const QString text = QStringLiteral("Die Ordner DAT und HIST können nicht angelegt werden.\n"
                                            "The folders DAT and HIST cannot be created.\n\n%1")
                                 .arg(m_k.paths.appPfad());
        std::fprintf(stderr, "%s\n", qPrintable(text));
        m_k.dialogs.critical(Titel::Programm, text);
        return 2;
    }

    // 5. The settings; applying the port settings is the main window's first use.
    EinstellungenDatei::Einstellungen_Laden(m_k.paths, m_k.einstellungen);
    hauptfensterErzeugen();
    EinstellungenDatei::Port_Einstellen(m_port, m_k.einstellungen);

    // 6. The screen texts.
    spracheLaden();

    // 8. Show the main window.
    m_f2->show();
    return -1;
}

F2& Anwendung::hauptfensterErzeugen()
{
    if (!m_f2) {
        m_f2 = std::make_unique<F2>(m_k);
        connect(m_f2.get(), &F2::endeAngefordert, this, [this] { Ende(); });
        m_F2_Geladen = true;
    }
    return *m_f2;
}

void Anwendung::spracheLaden()
{
    SprachDatei::laden(m_k.paths, m_k.einstellungen.Sprachname, m_k.texte);
    if (m_f2)
        m_f2->beschriften();
}

void Anwendung::Ende(bool quiet)
{
    if (m_beendet)
        return;
    m_beendet = true;
    QString error;
    if (m_F2_Geladen && !EinstellungenDatei::Einstellungen_Speichern(m_k.paths, m_k.einstellungen, &error)) {
        const QString text = m_k.text(ZusatzTexte::DateiNichtGespeichert) + QStringLiteral("\r\n") +
                             m_k.paths.datDir() + QStringLiteral("\r\n") + error;
        std::fprintf(stderr, "%s\n", qPrintable(text));
        if (!quiet)
            m_k.dialogs.warning(Titel::Programm, text);
    }
    m_port.close();
    Wait::abortAll();
    QCoreApplication::exit(0); // unconditional: quit() would first ask the windows to close
}
