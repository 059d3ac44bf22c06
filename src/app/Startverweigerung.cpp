/*
 * Builds the bilingual texts shown when a start is refused, and shows them. Each builder fills the
 * path, reason or process id into a fixed text, German first and then English. zeigen writes the
 * text to standard error and then into a message box. fensterText is used for the box only: it
 * binds the short tail of each line to what comes before it, so the box does not end a line on a
 * lone fragment.
 */
#include "app/Startverweigerung.h"

#include "common/Dialogs.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <cstdio>

namespace Startverweigerung {

namespace {

// `text`, then the program folder and the process `pid` that is ending (0: not known).
QString ordnerUndProzess(const QString& text, const QString& appPfad, pid_t pid)
{
    // Only a positive pid adds a line; with pid 4711 the text ends in the path, a newline and
    // "Prozess / process 4711".
    const QString prozess = pid > 0 ? QStringLiteral("\nProzess / process %1").arg(pid) : QString();
    return text + QStringLiteral("\n\n") + appPfad + prozess;
}

} // namespace

QString ordnerFehlen(const QString& appPfad)
{
    // The path goes last, after a blank line, so the operator sees which program folder is meant.
    return QStringLiteral("Die Ordner DAT und HIST können nicht angelegt werden.\n"
                          "Sorgen Sie dafür, dass Sie im Programmordner schreiben dürfen und dort keine Datei namens "
                          "DAT oder HIST liegt, und starten Sie das Programm erneut.\n\n"
                          "The folders DAT and HIST cannot be created.\n"
                          "Make sure that you may write in the program folder and that no file named DAT or HIST "
                          "lies there, and start the program again.\n\n%1")
        .arg(appPfad);
}

QString andereSitzung(const QString& appPfad, const QString& wer)
{
    // The multi-argument arg fills %1 with the path and %2 with wer in one pass, so a percent sign
    // inside either is not taken for a placeholder.
    return QStringLiteral("Das Programm läuft für diesen Ordner schon, in einer anderen Sitzung oder unter einem "
                          "anderen Benutzer; sein Fenster kann von hier aus nicht nach vorn geholt werden.\n"
                          "Arbeiten Sie dort weiter, oder beenden Sie es dort und starten Sie das Programm erneut.\n\n"
                          "The program already runs for this folder, in another session or for another user; "
                          "its window cannot be brought to the front from here.\n"
                          "Go on working there, or end it there and start the program again.\n\n%1\n%2")
        .arg(appPfad, wer);
}

QString nichtErreicht(const QString& appPfad, const QString& grund, pid_t pid)
{
    // The commands to end it by, each on a line of its own; a hanging program does not take
    // the end signal from its event loop, so the second one ends it without.
    const QString nummer = pid > 0 ? QString::number(pid) : QString();
    // Without a known pid, each language's commands show a placeholder word, and the operator puts
    // the number in.
    const QString deutsch = nummer.isEmpty() ? QStringLiteral("<Prozessnummer>") : nummer;
    const QString englisch = nummer.isEmpty() ? QStringLiteral("<process id>") : nummer;
    // %3 and %4 each appear twice, and all four are filled in one pass: %1 is the path, %2 grund,
    // and %3 and %4 the German and English kill argument. With pid 4711 both commands read "kill
    // 4711" and "kill -9 4711".
    return QStringLiteral("Das Programm läuft für diesen Ordner schon,\n"
                          "ist von hier aus aber nicht zu erreichen:\n"
                          "es antwortet nicht und hängt vielleicht.\n"
                          "Warten Sie einen Moment und starten Sie\n"
                          "das Programm dann erneut.\n"
                          "Reagiert sein Fenster nicht, schließen Sie es\n"
                          "über seine Titelleiste. Geht auch das nicht,\n"
                          "beenden Sie seinen Prozess mit dem Befehl\n"
                          "    kill %3\n"
                          "und, wenn er danach noch läuft, mit\n"
                          "    kill -9 %3\n"
                          "Starten Sie dann das Programm erneut.\n\n"
                          "The program already runs for this folder,\n"
                          "but cannot be reached from here:\n"
                          "it does not answer and may be hung.\n"
                          "Wait a moment and start the program again.\n"
                          "If its window does not react, close it by\n"
                          "its title bar. If that fails too, end its\n"
                          "process with the command\n"
                          "    kill %4\n"
                          "and, if it still runs after that, with\n"
                          "    kill -9 %4\n"
                          "Then start the program again.\n\n%1\n%2")
        .arg(appPfad, grund, deutsch, englisch);
}

// Shares ordnerUndProzess with endetMitMeldung, so both end in the path and, for a known pid, in
// the process line.
QString endet(const QString& appPfad, pid_t pid)
{
    return ordnerUndProzess(QStringLiteral("Das Programm wird für diesen Ordner gerade\n"
                                           "beendet; auf einem langsamen Datenträger\n"
                                           "kann das eine Weile dauern.\n"
                                           "Starten Sie es erneut, wenn es beendet ist.\n\n"
                                           "The program is just ending for this folder;\n"
                                           "on a slow medium that may take a while.\n"
                                           "Start it again once it has ended."),
                            appPfad, pid);
}

QString endetMitMeldung(const QString& appPfad, pid_t pid)
{
    return ordnerUndProzess(QStringLiteral("Das Programm wird für diesen Ordner gerade beendet\n"
                                           "und wartet in seinem Fenster auf Ihre Antwort;\n"
                                           "die Meldung dort steht jetzt vorn.\n"
                                           "Beantworten Sie sie, und starten Sie das Programm\n"
                                           "erneut, wenn es beendet ist.\n\n"
                                           "The program is just ending for this folder\n"
                                           "and waits for your answer in its window;\n"
                                           "the message there is in front now.\n"
                                           "Answer it, and start the program again\n"
                                           "once it has ended."),
                            appPfad, pid);
}

QString sperreFehlt(SingleInstance::Sperrgrund grund, const QString& fehler)
{
    // Both texts start null and each listed case sets them; Keiner and Sonstiges share the general
    // text about writing in DAT.
    const char* deutsch = nullptr;
    const char* englisch = nullptr;
    switch (grund) {
    case SingleInstance::Sperrgrund::Verweis:
        deutsch = "Die Sperrdatei gegen einen zweiten Programmstart ist ein Verweis (Link), dem das Programm nicht "
                  "folgt.\nEntfernen Sie den Verweis und starten Sie das Programm erneut.";
        englisch = "The lock file against a second start of the program is a link, which the program does not "
                   "follow.\nRemove the link and start the program again.";
        break;
    case SingleInstance::Sperrgrund::FremdeDatei:
        deutsch = "Die Sperrdatei gegen einen zweiten Programmstart gehört einem anderen Benutzer.\n"
                  "Entfernen Sie die Datei, wenn kein Programm mit diesem Ordner läuft, und starten Sie das "
                  "Programm erneut.";
        englisch = "The lock file against a second start of the program belongs to another user.\n"
                   "Remove the file when no program runs on this folder, and start the program again.";
        break;
    case SingleInstance::Sperrgrund::KeineDatei:
        deutsch = "An der Stelle der Sperrdatei gegen einen zweiten Programmstart liegt keine Datei.\n"
                  "Entfernen Sie, was dort liegt, und starten Sie das Programm erneut.";
        englisch = "What lies in place of the lock file against a second start of the program is no file.\n"
                   "Remove it and start the program again.";
        break;
    case SingleInstance::Sperrgrund::Keiner:
    case SingleInstance::Sperrgrund::Sonstiges:
        deutsch = "Die Sperrdatei gegen einen zweiten Programmstart kann nicht angelegt oder geöffnet werden.\n"
                  "Sorgen Sie dafür, dass Sie im Ordner DAT schreiben dürfen, und starten Sie das Programm erneut.";
        englisch = "The lock file against a second start of the program cannot be created or opened.\n"
                   "Make sure that you may write in the folder DAT, and start the program again.";
        break;
    }
    // The result is the German text, a blank line, the English text, a blank line, and then fehler
    // unchanged.
    return QString::fromUtf8(deutsch) + QStringLiteral("\n\n") + QString::fromUtf8(englisch) + QStringLiteral("\n\n") +
           fehler;
}

QString speicherungOffen(const QStringList& neu, const QStringList& alt, const QString& grund)
{
    // neu and alt are joined one file per line, and the three values are filled in one pass as %1,
    // %2 and %3.
    return QStringLiteral("Eine gemeinsame Speicherung mehrerer Dateien wurde unterbrochen und kann nicht bereinigt "
                          "werden, weil der Ordner nicht beschrieben werden kann. Ihre Dateien passen nicht "
                          "zueinander: Das Programm startet nicht mit ihnen und schreibt nichts.\n"
                          "Sorgen Sie dafür, dass der Ordner beschrieben werden kann, und starten Sie das Programm "
                          "erneut; dann erhalten alle diese Dateien ihren alten Inhalt zurück.\n\n"
                          "A save of several files together was cut off and cannot be settled, as the folder "
                          "cannot be written. Its files do not agree with each other: the program does not start "
                          "on them and writes nothing.\n"
                          "Make sure that the folder can be written, and start the program again; then all of "
                          "these files get their old content back.\n\n"
                          "Neuer Inhalt / new content:\n%1\n\n"
                          "Alter Inhalt / old content:\n%2\n\n%3")
        .arg(neu.join(QLatin1Char('\n')), alt.join(QLatin1Char('\n')), grund);
}

void zeigen(Dialogs& dialogs, const QString& text, bool fehler)
{
    // Standard error gets the text as built, converted by qPrintable to the local 8-bit encoding,
    // before the box that waits for the operator; only the box gets the fensterText form with its
    // non-breaking characters.
    std::fprintf(stderr, "%s\n", qPrintable(text));
    // fehler picks a critical box, otherwise a warning; both have the same title.
    if (fehler)
        dialogs.critical(Titel::Programm, fensterText(text));
    else
        dialogs.warning(Titel::Programm, fensterText(text));
}

QString fensterText(const QString& text)
{
    // Works line by line, so an explicit newline is never moved or joined across.
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString& zeile : zeilen) {
        // The places to break it, from its end back to the first one with enough after it.
        QList<int> binden;
        // Line boundaries are the places where the box may wrap, under the Unicode line-breaking
        // rules.
        QTextBoundaryFinder stellen(QTextBoundaryFinder::Line, zeile);
        stellen.toEnd();
        // Walks back from the end of the line. p > 0 stops the walk before the line's start, which
        // keeps zeile.at(p - 1) below inside the line, and the loop ends as soon as no earlier
        // boundary is left.
        for (int p = stellen.toPreviousBoundary(); p > 0; p = stellen.toPreviousBoundary()) {
            // Trailing blanks do not count. For "Prozess / process 12345" the tail "12345" has 5
            // characters and is bound, while the tail "process 12345" has 13 and ends the walk, so
            // only the place before 12345 is bound.
            if (zeile.mid(p).trimmed().size() >= FensterRestMin)
                break;
            // binden thus holds positions in falling order.
            binden << p;
        }
        // From the end, so that the places before stay where they are: the blanks before it
        // become ones that do not break, elsewhere (after a '/' of a path) a joiner goes in.
        for (const int p : binden) {
            // A break with no blank before it, as after a slash, is closed by a word joiner
            // inserted at p. The insertion shifts only the text after p, which the falling order
            // has already handled.
            if (zeile.at(p - 1) != QLatin1Char(' ')) {
                zeile.insert(p, QChar(0x2060));
                continue;
            }
            // A blank before the break becomes a no-break space, together with the whole run of
            // blanks just before it, so the box cannot wrap inside that run; the example becomes
            // "process", a no-break space, then "12345".
            for (int i = p - 1; i >= 0 && zeile.at(i) == QLatin1Char(' '); --i)
                zeile[i] = QChar(0x00A0);
        }
    }
    // Rejoins the lines with the same newlines, so the number of lines is unchanged.
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace Startverweigerung
