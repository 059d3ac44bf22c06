// The built-in texts of a start that does not run, and how their window shows them.
#include "app/Startverweigerung.h"

#include "common/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The lines of `text` laid out as a label with the font `schrift` breaks them at the width
// `breite`: for each line of the text, the lines it is broken into.
QList<QStringList> umbrechen(const QString& text, const QFont& schrift, int breite)
{
    QList<QStringList> absaetze;
    for (const QString& absatz : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(absatz, schrift);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QStringList zeilen;
        layout.beginLayout();
        for (QTextLine z = layout.createLine(); z.isValid(); z = layout.createLine()) {
            z.setLineWidth(breite);
            zeilen << absatz.mid(z.textStart(), z.textLength());
        }
        layout.endLayout();
        absaetze << zeilen;
    }
    return absaetze;
}

// What the program's message box shows of a start's refusal: the label's text, font and width,
// and its height in lines.
struct Fenster {
    QString text;
    QFont schrift;
    int breite = 0;
    int zeilen = 0;
};

Fenster gezeigt(const QString& text)
{
    Fenster f;
    QtDialogs dialogs;
    QTimer suchen;
    suchen.setInterval(5);
    QObject::connect(&suchen, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        suchen.stop();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const int m = label->margin();
            f.text = label->text();
            f.schrift = label->font();
            f.breite = label->wordWrap() ? label->contentsRect().adjusted(m, m, -m, -m).width() : QWIDGETSIZE_MAX;
            f.zeilen = (label->height() - 2 * m) / QFontMetrics(label->font()).lineSpacing();
        }
        box->accept();
    });
    suchen.start();
    Startverweigerung::zeigen(dialogs, text, false);
    return f;
}

// A line the window broke off that is a lone fragment: fewer than six characters besides blanks.
bool bruchstueck(const QString& zeile)
{
    QString sichtbar = zeile;
    sichtbar.remove(QChar(0x2060));
    sichtbar.replace(QChar(0x00A0), QLatin1Char(' '));
    return sichtbar.simplified().remove(QLatin1Char(' ')).size() < 6;
}

// A socket's path as the second start names it, and the reasons it gives.
const QString Socket = QStringLiteral("/run/user/1000/zev8173-0123456789abcdef");

} // namespace

// A running program that does not answer may hang: the message says so, and what the operator can
// do: wait a moment and start again, or end it by its title bar or else by the commands that end
// its process, with its number when the start found it. In German, then in English.
TEST(Startverweigerung, AProgramOutOfReachMayHangAndTheOperatorIsToldHowToEndIt)
{
    const QString ordner = QStringLiteral("/srv/zev");
    const QString grund = Socket + QStringLiteral(": no answer within 10 s");
    const QString mitNummer = Startverweigerung::nichtErreicht(ordner, grund, 4711);
    for (const char* teil : {"hängt vielleicht", "Warten Sie einen Moment", "Titelleiste", "may be hung",
                             "Wait a moment and start the program again", "title bar", "\n    kill 4711\n",
                             "\n    kill -9 4711\n", "already runs for this folder", "cannot be reached from here"}) {
        EXPECT_TRUE(mitNummer.contains(QString::fromUtf8(teil))) << teil << "\n" << mitNummer.toStdString();
    }
    EXPECT_TRUE(mitNummer.indexOf(QStringLiteral("erneut")) < mitNummer.indexOf(QStringLiteral("Wait a moment")));
    EXPECT_TRUE(mitNummer.endsWith(ordner + "\n" + grund)) << mitNummer.toStdString();

    const QString ohneNummer = Startverweigerung::nichtErreicht(ordner, grund, 0);
    EXPECT_FALSE(ohneNummer.contains(QStringLiteral("kill 0"))) << ohneNummer.toStdString();
    EXPECT_TRUE(ohneNummer.contains(QStringLiteral("\n    kill <process id>\n"))) << ohneNummer.toStdString();
    EXPECT_TRUE(ohneNummer.contains(QStringLiteral("\n    kill <Prozessnummer>\n"))) << ohneNummer.toStdString();
}

// A program that is ending and did not end while the start waited for it is not out of reach: the
// start says that it is ending and that it is to be started again once it has ended.
TEST(Startverweigerung, AnEndingProgramIsToBeStartedAgainOnceItHasEnded)
{
    const QString text = Startverweigerung::endet(QStringLiteral("/srv/zev"), 4711);
    for (const char* teil : {"gerade\nbeendet", "Starten Sie es erneut, wenn es beendet ist", "is just ending",
                             "Start it again once it has ended", "/srv/zev", "4711"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    for (const char* nicht : {"nicht zu erreichen", "cannot be reached", "hung"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(nicht))) << nicht;
    EXPECT_FALSE(Startverweigerung::endet(QStringLiteral("/srv/zev"), 0).contains(QStringLiteral("process 0")));
}

// The window of a refused start breaks a line that is too long for it (a long path, a reason)
// without leaving a lone fragment on a line of its own, such as the "s" of "10 s": at the width the
// box takes on this screen, and at every width up to the widest a message box takes. What the
// window shows reads as the text does.
TEST(Startverweigerung, ItsWindowLeavesNoLoneFragmentOnALine)
{
    const QString tief =
        QStringLiteral("/home/bediener/Programme/Schliessanlage Verwaltung/ZEV 8173 Velmonra/Standort Nord/Haus 2");
    const std::pair<const char*, QString> faelle[] = {
        {"out of reach, no answer", Startverweigerung::nichtErreicht(tief, Socket + ": no answer within 10 s", 123456)},
        {"out of reach, ending still at the wait's end",
         Startverweigerung::nichtErreicht(
             "/opt/zev", Socket + ": no program listens there (process 123456, runtime folder /run/user/1000)", 0)},
        {"a reason with doubled blanks",
         Startverweigerung::nichtErreicht("/opt/zev", Socket + ":  no answer within  10  s", 7)},
        {"another session", Startverweigerung::andereSitzung(tief, "process 4711, runtime folder /tmp/zev8173-1000")},
        {"ending", Startverweigerung::endet(tief, 4711)},
        {"no lock file", Startverweigerung::sperreFehlt(SingleInstance::Sperrgrund::Sonstiges,
                                                       tief + "/DAT/.zev8173.lock: Permission denied")},
        {"no folders", Startverweigerung::ordnerFehlen(tief)},
        {"a save cut off, out of step",
         Startverweigerung::speicherungOffen({tief + "/DAT/EST7CSB29A.I_1", tief + "/DAT/CHEUSB25C.I_2"},
                                             {tief + "/DAT/RFCHANDIF12.RFX"},
                                             tief + "/DAT/EST7CSB29A.I_1: rename: Read-only file system")},
    };
    for (const auto& [name, text] : faelle) {
        SCOPED_TRACE(name);
        const Fenster f = gezeigt(text);
        ASSERT_GT(f.breite, 0);
        QString gelesen = f.text;
        gelesen.remove(QChar(0x2060));
        gelesen.replace(QChar(0x00A0), QLatin1Char(' '));
        EXPECT_EQ(gelesen, text);
        // The lines laid out here are the window's own.
        qsizetype zeilen = 0;
        for (const QStringList& absatz : umbrechen(f.text, f.schrift, f.breite))
            zeilen += absatz.size();
        EXPECT_EQ(zeilen, f.zeilen);

        for (int breite = f.breite; breite <= 1000; breite += 3) {
            for (const QStringList& absatz : umbrechen(f.text, f.schrift, breite)) {
                if (absatz.size() < 2)
                    continue;
                for (const QString& zeile : absatz)
                    EXPECT_FALSE(bruchstueck(zeile)) << "at " << breite << " px: \"" << zeile.toStdString() << "\" of \""
                                                     << absatz.join("|").toStdString() << "\"";
            }
        }
    }
}
