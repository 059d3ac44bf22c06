#include "app/F14.h"

#include "app/EinstellungenDatei.h"
#include "common/Werkzeugleiste.h"
#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/Speicherfrage.h"
#include "common/Vordergrund.h"
#include "common/Woertlich.h"
#include "link/stations/KanalDiffDatei.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor Blau(0, 0, 255);
} // namespace

F14::F14(Kontext& kontext, Speichern einstellungenSpeichern)
    : QWidget(nullptr, Qt::Window), m_k(kontext), m_einstellungenSpeichern(std::move(einstellungenSpeichern))
{
    setObjectName(QStringLiteral("F14"));
    setFixedSize(596, 125);

    m_toolbar = Werkzeugleiste::anlegen(*this, 596, {QStringLiteral("Speichern"), QStringLiteral("Zurück")},
                                        [this](const QString& taste) { Toolbar1_ButtonClick(taste); });

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(8, 38, 580, 82);
    auto* inhalt = new QVBoxLayout(m_frame);
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("Label2"));
    QFont fett = m_label->font();
    fett.setBold(true);
    m_label->setFont(fett);
    m_combo = new QComboBox(m_frame);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    inhalt->addWidget(m_label);
    inhalt->addWidget(m_combo);

    QPalette blau = palette();
    blau.setColor(QPalette::WindowText, Blau);
    blau.setColor(QPalette::Text, Blau);
    blau.setColor(QPalette::ButtonText, Blau);
    m_frame->setPalette(blau);
}

void F14::F14_FormLaden()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void F14::Form_Load()
{
    F14_FormLaden();
    m_label->setText(m_k.text(36));
    Werkzeugleiste::beschriften(*m_toolbar, m_k);
    m_frame->setVisible(true);
    m_frame->setTitle(Woertlich::beschriftung(m_k.text(34)));

    m_combo->clear();
    for (int n = 1; n <= 12; ++n)
        m_combo->addItem(m_k.text(35) + QStringLiteral("-") + QString::number(n));
    const int kanal = m_k.einstellungen.funkkanalZahl();
    m_combo->setCurrentIndex(kanal >= 1 && kanal <= 12 ? kanal - 1 : -1);
    m_stand.festhalten(speicherabbild());
}

int F14::gezeigterKanal() const
{
    const int index = m_combo->currentIndex();
    return index >= 0 ? index + 1 : m_k.einstellungen.funkkanalZahl();
}

Speicherstand::Abbild F14::speicherabbild() const
{
    // The channel a save would store, and whether the channel file is still to be worked out for it.
    const int kanal = gezeigterKanal();
    Speicherstand::Abbild a;
    a.setzen(m_k.paths.datFile(EinstellungenDatei::ProgrammDatei), QByteArray::number(kanal));
    a.setzen(KanalDiffDatei::pfad(m_k.paths), m_k.einstellungen.RFK_alt.value_or(0) != kanal ? "abgleichen" : "");
    return a;
}

bool F14::geaendert() const
{
    return m_stand.geaendert(speicherabbild());
}

void F14::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (schluessel == QLatin1String("Speichern"))
        speichern();
    else if (schluessel == QStringLiteral("Zurück"))
        zurueckKehren();
}

bool F14::speichern()
{
    // The channel shown is the one stored, also where the settings hold none yet (channel 1).
    const int kanal = gezeigterKanal();
    // The channel file is worked out again whenever the channel differs from the one it was
    // last worked out for (the channel read at start-up, then the one saved here), so that a
    // change there and back leaves it right for the channel in use. It is written with the
    // settings as one: a channel file worked out for another channel than the settings hold would
    // send locks on the wrong channel without their channel change.
    const bool abgleichen = m_k.einstellungen.RFK_alt.value_or(0) != kanal;
    QList<FileStore::Datei> dazu;
    if (abgleichen) {
        QString fehler;
        std::optional<QByteArray> inhalt;
        if (!KanalDiffDatei::Abgleich(m_k.paths, kanal, &inhalt, &fehler)) {
            // A channel file that cannot be read is not overwritten; without it nothing is saved.
            QStringList alle;
            for (const FileStore::Datei& d : EinstellungenDatei::Dateien(m_k.paths, m_k.einstellungen))
                alle << d.pfad;
            alle << KanalDiffDatei::pfad(m_k.paths);
            Speicherfehler_Melden(m_k, KanalDiffDatei::pfad(m_k.paths), fehler, alle, {});
            return false;
        }
        if (inhalt)
            dazu.append({KanalDiffDatei::pfad(m_k.paths), *inhalt});
    }
    // The settings hold the new channel only for their save: a save that fails takes it back
    // before the operator is told, so that nothing, not even an end while that message is open,
    // stores a channel the files did not take.
    const QByteArray bisher = m_k.einstellungen.Funkkanal;
    if (m_combo->currentIndex() >= 0)
        m_k.einstellungen.setFunkkanalZahl(kanal);
    if (!m_einstellungenSpeichern(dazu, [this, bisher] { m_k.einstellungen.Funkkanal = bisher; }))
        return false; // nothing stored: the system channel stays the one in use
    if (abgleichen)
        m_k.einstellungen.RFK_alt = kanal;
    m_stand.festhalten(speicherabbild());
    return true;
}

bool F14::endeFragen()
{
    return !geaendert() || Speicherfrage::verlassen(m_k, m_k.text(35), [this] { return speichern(); });
}

void F14::zurueckKehren()
{
    // Its questions stand over it, not over the main window it opened over, which may still be
    // the active one.
    Vordergrund::holen(*this);
    if (!endeFragen())
        return; // not saved, or the question dismissed: the window stays open, nothing is lost
    // Left without a save: the list's pick is dropped with the window; the system channel is the
    // one it opened with.
    hide();
    emit zurueck();
}

void F14::closeEvent(QCloseEvent* event)
{
    if (!isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    zurueckKehren();
}
