#pragma once

#include <QList>
#include <QString>

// The files a save could not write, each with the reason. The old file of each is still there.
struct Schreibfehler {
    struct Datei {
        QString pfad;
        QString grund;
    };
    QList<Datei> dateien;

    bool leer() const { return dateien.isEmpty(); }
    void add(const QString& pfad, const QString& grund) { dateien.append({pfad, grund}); }
};
