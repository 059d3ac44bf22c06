/*
 * Implements the fakes that TestUmgebung passes to its Kontext, together with helpers for files in
 * its temporary folder. FakeDialogs keeps the standing boxes as a stack in m_offen: show pushes an
 * entry, works out the answer and pops the entry again. zurueckziehen marks a standing entry so
 * that its pending show returns the no-choice answer.
 */
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Dialogs::Answer FakeDialogs::show(const QString& title, const QString& text, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    shown.append({title, text, icon, buttons, defaultAnswer});
    m_offen.push_back({text});
    // An index is kept rather than a reference, because beimZeigen or the real box may call show
    // again and grow the vector. Those nested calls pop their own entries before this one resumes.
    const size_t stelle = m_offen.size() - 1;
    const auto antwort = [&]() -> Answer {
        if (beimZeigen)
            beimZeigen(shown.last());
        // Withdrawal is checked after beimZeigen, so a withdrawal made there takes effect, and it
        // overrides both the real box and the script.
        if (m_offen[stelle].zurueckgezogen)
            return ohneWahl(buttons);
        if (echt)
            return echt->show(title, text, icon, buttons, defaultAnswer);
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a == Answer::Dismissed ? ohneWahl(buttons) : a;
        }
        // An empty script answers Ok for Ok and OkCancel boxes, and Yes for every other button
        // set.
        switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel: return Answer::Ok;
        default: return Answer::Yes;
        }
    }();
    m_offen.pop_back();
    return antwort;
}

bool FakeDialogs::zurueckziehen(const QString& text)
{
    // The search runs innermost first and skips entries already withdrawn, so with two standing
    // boxes of the same text, a second call reaches the outer one.
    for (auto o = m_offen.rbegin(); o != m_offen.rend(); ++o) {
        if (o->zurueckgezogen || o->text != text)
            continue;
        o->zurueckgezogen = true;
        zurueckgezogen.append(text);
        if (echt)
            echt->zurueckziehen(text);
        return true;
    }
    return false;
}

QStringList FakeDialogs::offen() const
{
    QStringList l;
    for (const Offen& o : m_offen)
        if (!o.zurueckgezogen)
            l.append(o.text);
    return l;
}

QStringList FakeDialogs::texts() const
{
    QStringList l;
    for (const Shown& s : shown)
        l.append(s.text);
    return l;
}

QString FakeFileChooser::openFile(const QString&, const QString& folder, const QString& filter)
{
    filters.append(filter);
    folders.append(folder);
    return nextOpen;
}

QString FakeFileChooser::saveFile(const QString&, const QString& folder, const QString& filter)
{
    filters.append(filter);
    folders.append(folder);
    return nextSave;
}

QByteArray testSprachdatei(int n, const QByteArray& prefix)
{
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += prefix + QByteArray::number(i) + "\r\n";
    return out;
}

TestUmgebung::TestUmgebung()
{
    k = std::make_unique<Kontext>(AppPaths(tmp.path()), dialogs, clock, shell, fileChooser);
    k->paths.createFolders();
}

void TestUmgebung::schreiben(const QString& relPath, const QByteArray& bytes) const
{
    const QString path = tmp.path() + QLatin1Char('/') + relPath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The old file is removed first, so a link left by unlesbar is replaced rather than written
    // through.
    QFile::remove(path); // a file made unreadable is replaced, not written through
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

bool TestUmgebung::unlesbar(const QString& relPath) const
{
    const QString path = tmp.path() + QLatin1Char('/') + relPath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    // The link makes the path pass existence checks while reading through it fails. The return
    // value tells whether the link could be made.
    return QFile::link(QStringLiteral("/proc/self/mem"), path);
}

QByteArray TestUmgebung::lesen(const QString& relPath) const
{
    QFile f(tmp.path() + QLatin1Char('/') + relPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
