#pragma once

#include "common/Editorfenster.h"

class QGroupBox;
class QLabel;

// What the guest timer and the guest card window share on top of the editor window's frame:
// white captions on the grey, no close box, the toolbar Toolbar1 with "Neu" and "Öffnen" (both
// without a function, shown disabled), "Speichern" and "Zurück", and the question on leaving
// titled text 39. The window hands no position on.
class Gastfenster : public Editorfenster {
    Q_OBJECT
protected:
    Gastfenster(Kontext& kontext, const QString& name);

    // The toolbar along the window's top.
    void werkzeugleisteAnlegen();
    // A caption or a frame in white on the window's grey, placed in twips (a frame is placed by
    // its window).
    static QLabel* label(QWidget* eltern, const QString& name, const QString& text, int left, int top, int width,
                         int height);
    static QGroupBox* rahmen(QWidget* eltern, const QString& name, const QString& titel);

    QString frageTitel() const override;
};
