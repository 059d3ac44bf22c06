#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Whether an editor window holds anything its save would store differently from what is stored:
// the one rule behind every "save changes?" question (text 60).
//
// A window describes what its save would write as an Abbild: for each file it saves, in the order
// it writes them, the bytes that go into it (the records the window writes; the content of a text
// file apart from its date of saving, which says nothing about the data). The Speicherstand keeps
// that description as the window read its files and as it last wrote each of them. A question is
// due exactly when the window's Abbild now differs from it: a cell opened and closed without a
// change, or an edit undone by hand, asks nothing; a file whose save failed keeps asking until it
// is written.
class Speicherstand {
public:
    // What a save writes, file by file.
    class Abbild {
    public:
        // `datei` names the file (its path, or the part of a file the window keeps).
        void setzen(const QString& datei, const QByteArray& inhalt);
        QByteArray inhalt(const QString& datei) const;
        QStringList dateien() const;
        // The same files with the same bytes, in whatever order they were noted.
        bool operator==(const Abbild& anderes) const;

    private:
        QList<std::pair<QString, QByteArray>> m_dateien;
    };

    // The window's files as it read them (when it loads) or wrote them all (after a save).
    void festhalten(const Abbild& gespeichert) { m_gespeichert = gespeichert; }
    // After a save that wrote only some of the files: those of `geschrieben` but the ones named in
    // `nichtGeschrieben`, which keep what they held.
    void festhalten(const Abbild& geschrieben, const QStringList& nichtGeschrieben);
    // One file as it is stored now (written by a way other than the window's save).
    void festhalten(const QString& datei, const QByteArray& inhalt) { m_gespeichert.setzen(datei, inhalt); }

    const Abbild& gespeichert() const { return m_gespeichert; }
    // A save now would store something else.
    bool geaendert(const Abbild& jetzt) const { return !(jetzt == m_gespeichert); }

private:
    Abbild m_gespeichert;
};
