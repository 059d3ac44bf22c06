#pragma once

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileChooser.h"
#include "common/Kontext.h"
#include "common/Shell.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Records every message and answers questions from a script (Yes / Ok when the script is empty).
// A scripted Dismissed is the box left by Esc or its close box: what that gives for its keys.
class FakeDialogs : public Dialogs {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
        Answer defaultAnswer = Answer::Ok; // the key Enter would choose
    };
    Answer show(const QString& title, const QString& text, Icon icon, Buttons buttons, Answer defaultAnswer) override;
    // A box that stands with `text` (beimZeigen holds it open, or the program's own box does) is
    // withdrawn: recorded, and its show() answers as a box left by Esc, without the script.
    bool zurueckziehen(const QString& text) override;

    void answerNext(Answer a) { answers.push_back(a); }
    QStringList texts() const;
    // The texts of the boxes that stand now (shown, not yet answered), the innermost last.
    QStringList offen() const;

    QList<Shown> shown;
    std::deque<Answer> answers;
    // Called with each message as it is shown, before it is answered: a test looks at the world
    // at that moment (what has gone out meanwhile, what the windows show).
    std::function<void(const Shown&)> beimZeigen;
    // When set, each message is still recorded but shown by this implementation (the program's
    // own boxes), for the test to answer through the box's keys; the script is not used.
    Dialogs* echt = nullptr;
    // The texts of the boxes the program withdrew, in order.
    QStringList zurueckgezogen;

private:
    struct Offen {
        QString text;
        bool zurueckgezogen = false;
    };
    std::vector<Offen> m_offen;
};

class FakeClock : public Clock {
public:
    QDateTime now() const override { return current; }
    QDateTime current = QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9));
};

class FakeShell : public Shell {
public:
    bool openDocument(const QString& path) override { documents.append(path); return result; }
    bool openFolder(const QString& path) override { folders.append(path); return result; }
    bool openUrl(const QUrl& url) override { urls.append(url.toString()); return result; }
    QStringList documents;
    QStringList folders;
    QStringList urls;
    bool result = true;
};

class FakeFileChooser : public FileChooser {
public:
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString nextOpen;
    QString nextSave;
    QStringList filters;
    QStringList folders;
};

// A language file of `n` lines: line i reads prefix followed by i ("D1", "D2", ...).
QByteArray testSprachdatei(int n, const QByteArray& prefix);

// A program folder of its own (a fresh temporary directory with DAT and HIST) and a Kontext over
// it with the fakes above.
struct TestUmgebung {
    TestUmgebung();
    QString dir() const { return tmp.path(); }
    // Writes a file below the program folder (relative path, e.g. "DAT/x"), folders included; a
    // file that stood there, an unreadable one too, is replaced.
    void schreiben(const QString& relPath, const QByteArray& bytes) const;
    QByteArray lesen(const QString& relPath) const;
    // Puts a file below the program folder that exists as a plain file to every test of existence
    // (even for root) but whose reading fails; true when it stands there. schreiben() makes it
    // readable again.
    bool unlesbar(const QString& relPath) const;

    QTemporaryDir tmp;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeShell shell;
    FakeFileChooser fileChooser;
    std::unique_ptr<Kontext> k;
};
