// The message boxes the program shows: their keys speak the screen language.
#include "common/QtDialogs.h"
#include "common/Sprachtexte.h"

#include "support/Bildschirm.h"
#include "support/Fenster.h"
#include "support/Fragebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Answers the next message box "No", after putting its keys into `tasten`, each as `wie` gives it.
void naechsteFrageVerneinen(QStringList& tasten, const std::function<QString(const QString&)>& wie)
{
    QTimer::singleShot(0, [&tasten, wie] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (QAbstractButton* b : box->buttons())
            tasten << wie(b->text());
        box->button(QMessageBox::No)->click();
    });
}

} // namespace

TEST(QtDialogs, TheKeysOfAQuestionComeFromTheTextTable)
{
    Sprachtexte texte;
    texte.text[52] = QStringLiteral("Ja");
    texte.text[53] = QStringLiteral("Nein");
    texte.text[280] = QStringLiteral("Abbrechen");
    QtDialogs dialogs;
    dialogs.setTexte(&texte);

    QStringList tasten;
    naechsteFrageVerneinen(tasten, [](const QString& t) { return t; });
    EXPECT_EQ(dialogs.show("T", "Speichern?", Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel, Dialogs::Answer::Yes),
              Dialogs::Answer::No);
    tasten.sort();
    // "OK" is not among the keys of this box; an empty text would keep Qt's own caption.
    EXPECT_EQ(tasten, QStringList({"Abbrechen", "Ja", "Nein"}));
}

// An '&' in the language's key texts shows as it is and makes no keyboard mnemonic.
TEST(QtDialogs, AnAmpersandOfAKeyTextShows)
{
    Sprachtexte texte;
    texte.text[52] = QStringLiteral("Ja & gut");
    texte.text[53] = QStringLiteral("&Nein");
    QtDialogs dialogs;
    dialogs.setTexte(&texte);

    QStringList tasten;
    naechsteFrageVerneinen(tasten, [](const QString& t) {
        return gezeigteBeschriftung(t) + (QKeySequence::mnemonic(t).isEmpty() ? "" : " (mnemonic)");
    });
    EXPECT_FALSE(dialogs.askYesNo("T", "?"));
    tasten.sort();
    EXPECT_EQ(tasten, (QStringList{"&Nein", "Ja & gut"}));
}

// Esc and the box's close box choose no key the operator did not choose: a question of Yes and
// No reports that it was dismissed, whichever key Enter would choose; a box with Cancel reports
// Cancel, a message OK. The fake answers a scripted Dismissed the same way.
TEST(QtDialogs, EscAndTheCloseBoxChooseNoKey)
{
    using A = Dialogs::Answer;
    using B = Dialogs::Buttons;
    struct Fall {
        B knoepfe;
        A enter;
        Boxantwort wie;
        A antwort;
    };
    const Fall faelle[] = {
        {B::YesNo, A::Yes, Boxantwort::Esc, A::Dismissed},
        {B::YesNo, A::No, Boxantwort::Esc, A::Dismissed},
        {B::YesNo, A::Yes, Boxantwort::Schliessfeld, A::Dismissed},
        {B::YesNo, A::No, Boxantwort::Schliessfeld, A::Dismissed},
        {B::YesNo, A::Yes, Boxantwort::Nein, A::No},
        {B::YesNo, A::No, Boxantwort::Ja, A::Yes},
        {B::YesNoCancel, A::Yes, Boxantwort::Esc, A::Cancel},
        {B::YesNoCancel, A::Yes, Boxantwort::Schliessfeld, A::Cancel},
        {B::OkCancel, A::Ok, Boxantwort::Esc, A::Cancel},
        {B::OkCancel, A::Ok, Boxantwort::Schliessfeld, A::Cancel},
        {B::Ok, A::Ok, Boxantwort::Esc, A::Ok},
        {B::Ok, A::Ok, Boxantwort::Schliessfeld, A::Ok},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("keys %1, Enter %2, ").arg(int(fall.knoepfe)).arg(int(fall.enter)).toStdString() +
                     name(fall.wie));
        FakeDialogs dialogs;
        {
            Boxbedienung box(dialogs, fall.wie);
            EXPECT_EQ(dialogs.show("T", "?", Dialogs::Icon::Question, fall.knoepfe, fall.enter), fall.antwort);
            EXPECT_TRUE(box.beantwortet());
        }
        if (fall.wie == Boxantwort::Esc) {
            dialogs.answerNext(A::Dismissed);
            EXPECT_EQ(dialogs.show("T", "?", Dialogs::Icon::Question, fall.knoepfe, fall.enter), fall.antwort);
        }
    }
}

// A question that the program withdraws while it stands goes, as if left by Esc, also when
// another box was opened over it meanwhile: that one stays for its answer. A text that no box
// shows withdraws nothing.
TEST(QtDialogs, AWithdrawnQuestionGoesAndTheBoxOverItStays)
{
    QtDialogs dialogs;
    bool frageZurueck = false;
    bool fremdZurueck = true;
    bool frageSichtbar = true; // the question, once withdrawn
    QString danach;            // the box in front then
    Dialogs::Answer meldungAntwort = Dialogs::Answer::Cancel;
    QTimer::singleShot(0, [&] {
        // Over the question, a message whose box waits in a loop of its own.
        QTimer::singleShot(0, [&] {
            fremdZurueck = dialogs.zurueckziehen("Anderes?");
            frageZurueck = dialogs.zurueckziehen("Beenden?");
            QTimer::singleShot(0, [&] {
                frageSichtbar = false;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->text() == "Beenden?" && b->isVisible())
                        frageSichtbar = true;
                auto* vorn = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!vorn)
                    return;
                danach = vorn->text();
                vorn->button(QMessageBox::Ok)->click();
            });
        });
        meldungAntwort = dialogs.show("T", "Meldung", Dialogs::Icon::Warning, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
    });
    EXPECT_EQ(dialogs.show("T", "Beenden?", Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::No),
              Dialogs::Answer::Dismissed);
    EXPECT_TRUE(frageZurueck);
    EXPECT_FALSE(fremdZurueck);
    EXPECT_FALSE(frageSichtbar);
    EXPECT_EQ(danach, "Meldung"); // still there, for the operator's OK
    EXPECT_EQ(meldungAntwort, Dialogs::Answer::Ok);
    EXPECT_FALSE(dialogs.zurueckziehen("Beenden?")); // answered: nothing stands
}

// The work that goes on under a question disables the window the question was asked over, hides it
// and shows it again (a batch's transfer window at the change of row), or deletes it: the question
// stands on and takes every answer, a key, Esc and its close box, as before.
TEST(QtDialogs, AQuestionTakesItsAnswerWhateverTheWorkDoesToItsWindow)
{
    enum class Arbeit { Sperren, SperrenVerbergenZeigen, Loeschen };
    const std::pair<Arbeit, const char*> arbeiten[] = {
        {Arbeit::Sperren, "disabled"}, {Arbeit::SperrenVerbergenZeigen, "disabled, hidden, shown"}, {Arbeit::Loeschen, "deleted"}};
    const std::pair<Boxantwort, Dialogs::Answer> antwortFaelle[] = {
        {Boxantwort::Ja, Dialogs::Answer::Yes}, {Boxantwort::Esc, Dialogs::Answer::Dismissed},
        {Boxantwort::Schliessfeld, Dialogs::Answer::Dismissed}};
    for (const auto& [arbeit, was] : arbeiten) {
        for (const auto& [wie, antwort] : antwortFaelle) {
            SCOPED_TRACE(std::string(was) + ", " + name(wie));
            QtDialogs dialogs;
            auto fenster = std::make_unique<QWidget>();
            fenster->setWindowTitle(QStringLiteral("Arbeit"));
            fenster->show();
            bool stehtNoch = false;
            QTimer::singleShot(0, [&, arbeit = arbeit, wie = wie] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_TRUE(box);
                switch (arbeit) {
                case Arbeit::Sperren: fenster->setEnabled(false); break;
                case Arbeit::SperrenVerbergenZeigen:
                    fenster->setEnabled(false);
                    fenster->hide();
                    fenster->show();
                    break;
                case Arbeit::Loeschen: fenster.reset(); break;
                }
                antworten(*box, wie);
                // A box that did not take the answer is closed by the test, which fails.
                stehtNoch = box->isVisible();
                if (stehtNoch)
                    box->done(QMessageBox::NoButton);
            });
            EXPECT_EQ(dialogs.show("T", "Beenden?", Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::No),
                      antwort);
            EXPECT_FALSE(stehtNoch);
        }
    }
}

namespace {

// The probe zev_vorrang on the test's own X display (no window manager, where a window shown later
// lies over what was there): what it prints, the stacking of its windows and the keyboard focus.
class Vorrangprobe {
public:
    Vorrangprobe(const Bildschirm& schirm, const char* art) : m_schirm(schirm)
    {
        m_probe.setProcessEnvironment(schirm.umgebung(QProcessEnvironment::systemEnvironment()));
        m_probe.start(ZEV_VORRANG, {QString::fromLatin1(art)});
        m_gestartet = m_probe.waitForStarted(5000);
    }
    ~Vorrangprobe()
    {
        if (m_probe.state() != QProcess::NotRunning) {
            m_probe.kill();
            m_probe.waitForFinished(5000);
        }
    }
    bool gestartet() const { return m_gestartet; }
    // Waits until the probe has printed the line `zeile` (or ended).
    bool gesagt(const QByteArray& zeile, int ms = 60000)
    {
        Bildschirm::bisZu([&] {
            m_ausgabe += m_probe.readAllStandardOutput();
            return m_ausgabe.contains(zeile + '\n') || m_probe.state() == QProcess::NotRunning;
        }, ms);
        m_ausgabe += m_probe.readAllStandardOutput();
        return m_ausgabe.contains(zeile + '\n');
    }
    QString fehler() { return QString::fromLocal8Bit(m_probe.readAllStandardError()); }
    const QByteArray& ausgabe() const { return m_ausgabe; }
    QString name(quint64 id) const
    {
        return m_schirm.werkzeug(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(id)}).trimmed();
    }
    // The probe's windows, topmost first, by title.
    QStringList folge() const
    {
        QStringList f;
        for (quint64 id : m_schirm.gezeigt(m_probe.processId()))
            f << name(id);
        return f;
    }
    QString fokus() const { return name(m_schirm.fokus()); }
    // Waits until `oben` is the topmost window with the keyboard focus; false, with what was seen
    // in `gesehen`, when it does not come.
    bool obenMitFokus(const QString& oben, std::string& gesehen, int ms = 10000) const
    {
        QStringList f;
        QString k;
        const bool ja = Bildschirm::bisZu([&] {
            f = folge();
            k = fokus();
            return !f.isEmpty() && f.first() == oben && k == oben;
        }, ms);
        gesehen = (f.join(QLatin1String(", ")) + QLatin1String("; the keyboard: ") + k).toStdString();
        return ja;
    }
    bool beendet(int ms = 20000)
    {
        return m_probe.state() == QProcess::NotRunning || m_probe.waitForFinished(ms);
    }

private:
    const Bildschirm& m_schirm;
    QProcess m_probe;
    QByteArray m_ausgabe;
    bool m_gestartet = false;
};

const QByteArray Abgewiesen = "antwort " + QByteArray::number(int(Dialogs::Answer::Dismissed));
const QByteArray Bestaetigt = "antwort " + QByteArray::number(int(Dialogs::Answer::Ok));

} // namespace

// A question that stands while work goes on under it, on an X display without a window manager
// (where a window shown later lies over what was there): the work's window, shown for the first
// time or shown, raised and activated again, comes up under the question, which stays on top of
// every window and keeps the keyboard, so that Esc answers the question the operator sees. The same
// when the question was asked over the work's window, and the work then disables, hides and shows
// that window again (a batch's transfer window at the change of row), or deletes it and makes a
// new one.
TEST(QtDialogs, AQuestionStaysAboveTheWindowsTheWorkShowsUnderIt)
{
    Bildschirm schirm;
    if (!schirm.starten())
        GTEST_SKIP() << schirm.fehler().toStdString();
    for (const char* art : {"zeigen", "heben", "verbergen", "loeschen"}) {
        SCOPED_TRACE(art);
        Vorrangprobe probe(schirm, art);
        ASSERT_TRUE(probe.gestartet());
        ASSERT_TRUE(probe.gesagt("gezeigt")) << probe.fehler().toStdString();
        std::string gesehen;
        EXPECT_TRUE(probe.obenMitFokus(QStringLiteral("Frage"), gesehen)) << gesehen;
        EXPECT_EQ(probe.folge(), (QStringList{"Frage", "Arbeit", "Hauptfenster"}));
        schirm.taste(QStringLiteral("Escape"));
        EXPECT_TRUE(probe.gesagt(Abgewiesen, 10000)) << probe.ausgabe().data() << probe.fehler().toStdString();
    }
}

// A box answered gives the keyboard back: a message over the question, the work's window shown
// while the message stands; once the message is answered the question is on top again with the
// keyboard, and Esc answers it; then the window the question stood over has the keyboard. A
// message alone (a batch's end message) leaves the keyboard with the window it stood over.
TEST(QtDialogs, ABoxAnsweredGivesTheKeyboardBackToWhatItStoodOver)
{
    Bildschirm schirm;
    if (!schirm.starten())
        GTEST_SKIP() << schirm.fehler().toStdString();
    // Each road on its own: one that fails stops only itself.
    const auto road = [&](const char* art) {
        SCOPED_TRACE(art);
        Vorrangprobe probe(schirm, art);
        ASSERT_TRUE(probe.gestartet());
        ASSERT_TRUE(probe.gesagt("gezeigt")) << probe.fehler().toStdString();
        std::string gesehen;
        ASSERT_TRUE(probe.obenMitFokus(QStringLiteral("Meldung"), gesehen)) << gesehen;
        schirm.taste(QStringLiteral("Return"));
        ASSERT_TRUE(probe.gesagt(Bestaetigt, 10000)) << probe.ausgabe().data();
        if (std::strcmp(art, "meldung") == 0) {
            EXPECT_TRUE(probe.obenMitFokus(QStringLiteral("Frage"), gesehen)) << gesehen;
            schirm.taste(QStringLiteral("Escape"));
            ASSERT_TRUE(probe.gesagt(Abgewiesen, 10000)) << probe.ausgabe().data();
        }
        EXPECT_TRUE(probe.obenMitFokus(QStringLiteral("Hauptfenster"), gesehen)) << gesehen;
        schirm.taste(QStringLiteral("Escape"));
        EXPECT_TRUE(probe.gesagt("taste Hauptfenster", 10000)) << probe.ausgabe().data();
        EXPECT_TRUE(probe.beendet());
    };
    road("meldung");
    road("allein");
}
