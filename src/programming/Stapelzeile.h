#pragma once

#include "programming/StapelGitter.h"

#include <QString>
#include <QStringList>

#include <array>

// One row of the batch: the lock's columns as the transfer list handed them over, its mark, the
// text written with the mark, and the messages its radio job gave while it was under way. The row's
// status (column 17) is the text followed by those messages.
struct Stapelzeile {
    std::array<QString, StapelGitter::Spalten> spalte{};
    QString text;
    QStringList meldungen;

    QString marke() const { return spalte[StapelGitter::Marke].trimmed(); }
    int nummer() const { return spalte[StapelGitter::Nummer].trimmed().toInt(); }

    // Column 16 := `m`, the text := `t`, the status composed again.
    void markieren(const QString& m, const QString& t)
    {
        spalte[StapelGitter::Marke] = m;
        text = t;
        zusammensetzen();
    }
    // A message of the row's radio job, on one line.
    void melden(QString m)
    {
        m.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        m.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
        m.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m.replace(QLatin1Char('\r'), QLatin1Char(' '));
        m = m.trimmed();
        if (!m.isEmpty() && !meldungen.contains(m))
            meldungen.append(m);
        zusammensetzen();
    }
    void zusammensetzen()
    {
        QString s = text;
        for (const QString& m : meldungen)
            if (m != text)
                s += (s.isEmpty() ? QString() : QStringLiteral(" - ")) + m;
        spalte[StapelGitter::Status] = s;
    }
};
