/*
 * Builds the parts that the guest windows share. The window and each caption and frame made here
 * are coloured white on grey, and the toolbar gets its four keys. It also supplies the title of
 * the question asked on leaving. Captions are placed from twips through Twips::rect, while a frame
 * gets no geometry here and is placed by its window.
 */
#include "guest/Gastfenster.h"

#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Woertlich.h"

#include <QGroupBox>
#include <QLabel>

Gastfenster::Gastfenster(Kontext& kontext, const QString& name) : Editorfenster(kontext, name, false)
{
    weissAufGrau(this);
}

void Gastfenster::werkzeugleisteAnlegen()
{
    // The same two strings go into both lists: the second list names the keys that are shown but
    // disabled.
    const QString neu = QStringLiteral("Neu");
    const QString oeffnen = QString::fromUtf8("Öffnen");
    // "Neu" and "Öffnen" have no function in these windows.
    Editorfenster::werkzeugleisteAnlegen({neu, oeffnen, QStringLiteral("Speichern"), QStringLiteral("Zurück")},
                                         {neu, oeffnen});
}

QLabel* Gastfenster::label(QWidget* eltern, const QString& name, const QString& text, int left, int top, int width,
                           int height)
{
    // The caption is owned by its parent widget, so the caller keeps only the returned pointer.
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setGeometry(Twips::rect(left, top, width, height));
    weissAufGrau(l);
    return l;
}

QGroupBox* Gastfenster::rahmen(QWidget* eltern, const QString& name, const QString& titel)
{
    auto* g = new QGroupBox(Woertlich::beschriftung(titel), eltern);
    g->setObjectName(name);
    weissAufGrau(g);
    return g;
}

QString Gastfenster::frageTitel() const
{
    // This is the same text 39 that F60 uses as the title of its own yes/no questions and infos.
    return m_k.text(39);
}
