/*
 * Base of the time-program windows, built on Editorfenster. It sets up the four-button toolbar
 * with Neu disabled and places the window at the remembered point. It builds bold title labels
 * from twip geometry and routes CSV-Print to csvDrucken. speichern writes the files and passes an
 * image taken beforehand to m_stand.festhalten, either alone or with the files from the failing
 * one on.
 */
#include "timeprog/Zeitprogrammfenster.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/Twips.h"

#include <QLabel>

Zeitprogrammfenster::Zeitprogrammfenster(Kontext& kontext, const QString& name, bool schliessfeld)
    : Editorfenster(kontext, name, schliessfeld)
{
    // "Neu" does nothing in these windows.
    werkzeugleisteAnlegen({QStringLiteral("Neu"), QStringLiteral("CSV-Print"), QStringLiteral("Speichern"),
                           QStringLiteral("Zurück")},
                          {QStringLiteral("Neu")});
}

void Zeitprogrammfenster::rahmenSetzen()
{
    // Without a remembered position the window keeps its current place; the title is set either
    // way.
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
}

QLabel* Zeitprogrammfenster::titelLabel(const QString& name, int left, int top, int width, int height, double punkte,
                                        const QColor& farbe)
{
    auto* l = new QLabel(this);
    l->setObjectName(name);
    // Position and size are given in twips and converted to pixels. The font size stays in points.
    l->setGeometry(Twips::toPx(left), Twips::toPx(top), Twips::toPx(width), Twips::toPx(height));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(punkte);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    return l;
}

void Zeitprogrammfenster::weitereTaste(const QString& schluessel)
{
    // Other keys, including Neu, fall through with no effect.
    if (schluessel == QLatin1String("CSV-Print"))
        csvDrucken();
    // "Neu" does nothing.
}

bool Zeitprogrammfenster::speichern()
{
    // The image is taken before any write, so it holds the state the files are written from.
    const Speicherstand::Abbild abbild = speicherabbild();
    QString pfad;
    QString fehler;
    if (!dateienSchreiben(&pfad, &fehler)) {
        Speicherfehler_Melden(m_k, pfad, fehler);
        // The files go in the Abbild's order, and the save stops at the one that fails.
        const QStringList dateien = abbild.dateien();
        // If the failing path is not in the list, ab is -1 and the whole list is passed on.
        const qsizetype ab = dateien.indexOf(pfad);
        m_stand.festhalten(abbild, ab < 0 ? dateien : dateien.mid(ab));
        return false;
    }
    // On success the image is recorded without a file list.
    m_stand.festhalten(abbild);
    return true;
}
