#pragma once

#include <QObject>

#include <memory>

struct Kontext;
struct Zeitgruppen;
class Zeitprogrammfenster;

// The windows of the time programs and calendars as the main window opens them: the single and
// the permanent holidays (F3, F10) and the person and the lock time switch (F4, F41). A window is
// created (its set-up) and loaded when it is opened, and destroyed when the operator leaves it,
// so every opening reads the files afresh and takes the texts of the current language.
class Zeitprogramme : public QObject {
    Q_OBJECT
public:
    enum class Fenster { F3, F10, F4, F41 };

    Zeitprogramme(Kontext& kontext, Zeitgruppen& gruppen, QObject* parent = nullptr);
    ~Zeitprogramme() override;

    // F3_FormLaden, F10_FormLaden, F4_FormLaden or F41_FormLaden, then shown. True when open.
    bool oeffnen(Fenster fenster);
    // The language loader's part, at every start and change of language: a missing holiday file
    // is created, empty, as the single-holiday window's set-up always did (a file that cannot be
    // written is told: text 283, its path and the reason). The windows take their texts when they
    // open.
    void beschriften();

    // The window while it is open, else nullptr.
    Zeitprogrammfenster* offen(Fenster fenster) const;

signals:
    // A window was left: the main window shows again at FensterLinks, FensterOben and the
    // adapter poll starts again.
    void zurueck();

private:
    Kontext& m_k;
    Zeitgruppen& m_gruppen;
    std::unique_ptr<Zeitprogrammfenster> m_fenster[4];
};
