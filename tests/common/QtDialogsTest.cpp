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

#include <functional>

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

// A question that stands while work goes on under it, on an X display without a window manager
// (where a window shown later lies over what was there): the work's window, shown for the first
// time or shown, raised and activated again, comes up under the question, which stays on top of
// every window and keeps the keyboard, so that Esc answers the question the operator sees.
TEST(QtDialogs, AQuestionStaysAboveTheWindowsTheWorkShowsUnderIt)
{
    Bildschirm schirm;
    if (!schirm.starten())
        GTEST_SKIP() << schirm.fehler().toStdString();
    for (const char* art : {"zeigen", "heben"}) {
        SCOPED_TRACE(art);
        QProcess probe;
        probe.setProcessEnvironment(schirm.umgebung(QProcessEnvironment::systemEnvironment()));
        probe.start(ZEV_VORRANG, {QString::fromLatin1(art)});
        ASSERT_TRUE(probe.waitForStarted(5000));
        QByteArray ausgabe;
        ASSERT_TRUE(Bildschirm::bisZu([&] {
            ausgabe += probe.readAllStandardOutput();
            return ausgabe.contains("gezeigt\n") || probe.state() == QProcess::NotRunning;
        }, 60000));
        ASSERT_TRUE(ausgabe.contains("gezeigt\n")) << probe.readAllStandardError().data();
        const auto name = [&](quint64 id) {
            return schirm.werkzeug(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(id)}).trimmed();
        };
        // Topmost first, as the display stacks them once the work's window is up.
        QStringList folge;
        const bool oben = Bildschirm::bisZu([&] {
            folge.clear();
            for (quint64 id : schirm.gezeigt(probe.processId()))
                folge << name(id);
            return folge.size() == 3 && folge.first() == QLatin1String("Frage") && name(schirm.fokus()) == QLatin1String("Frage");
        }, 10000);
        EXPECT_TRUE(oben) << folge.join(QLatin1String(", ")).toStdString() << "; the keyboard: "
                          << name(schirm.fokus()).toStdString();
        EXPECT_EQ(folge, (QStringList{"Frage", "Arbeit", "Hauptfenster"}));
        schirm.taste(QStringLiteral("Escape"));
        ASSERT_TRUE(probe.waitForFinished(20000));
        ausgabe += probe.readAllStandardOutput();
        EXPECT_TRUE(ausgabe.contains(QByteArray("antwort ") + QByteArray::number(int(Dialogs::Answer::Dismissed))))
            << ausgabe.data();
    }
}
