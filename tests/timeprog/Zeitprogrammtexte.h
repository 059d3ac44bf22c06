#pragma once

// What the time-program tests share: screen texts as a German installation has them where the
// windows compare texts (day codes, holiday kinds), "T<n>" everywhere else, record bytes, and
// the ways a window's edits are saved.

#include "common/Kontext.h"

#include <QAction>
#include <QByteArray>
#include <QStringList>
#include <QToolBar>
#include <QWidget>

// The ways out that store the edits: the save key, and "Zurück" and the desktop's close, each
// answered Yes to the save question.
inline const QStringList Speicherwege = {QStringLiteral("Speichern"), QStringLiteral("Zurück"), QStringLiteral("close")};

inline void speichernUeber(QWidget& fenster, const QString& weg)
{
    if (weg == QLatin1String("close"))
        fenster.close();
    else
        fenster.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->findChild<QAction*>(weg)->trigger();
}

inline void zeitprogrammTexte(Kontext& k)
{
    for (int n = 1; n < Sprachtexte::Anzahl; ++n)
        k.texte.text[size_t(n)] = QStringLiteral("T%1").arg(n);
    const char* tage[] = {"Montag",  "Dienstag", "Mittwoch",         "Donnerstag",        "Freitag",
                          "Samstag", "Sonntag",  "Montag - Freitag", "Samstag - Sonntag", "Montag - Sonntag"};
    k.texte.text[2] = QStringLiteral("OFF");
    k.texte.text[3] = QStringLiteral("Einzelfeiertage");
    k.texte.text[4] = QStringLiteral("Perm. Feiertage");
    for (int i = 0; i < 10; ++i)
        k.texte.text[size_t(95 + i)] = QString::fromUtf8(tage[i]);
    k.texte.WochentagText[0] = k.texte[2];
    for (int c = 1; c <= 10; ++c)
        k.texte.WochentagText[size_t(c)] = k.texte[94 + c];
    k.texte.FeiertagTyp[0] = k.texte[3];
    k.texte.FeiertagTyp[1] = k.texte[4];
}

// A record of fixed width from its parts, each padded with blanks to its width: {"abc", 5}, ...
inline QByteArray satz(std::initializer_list<std::pair<QByteArray, int>> felder)
{
    QByteArray s;
    for (const auto& [text, breite] : felder)
        s += text.leftJustified(breite, ' ', true);
    return s;
}

// A holiday record.
inline QByteArray feiertag(const QByteArray& von, const QByteArray& bis, const QByteArray& perm)
{
    return satz({{von, 10}, {bis, 10}, {perm, 1}});
}
