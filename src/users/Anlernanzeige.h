#pragma once

#include <QString>

// The enrolment window F51 as the station's enrolment answers drive it. A call while the window
// is hidden still sets its controls and timers (a success closes it, and gives the user window
// back, 2000 ms later).
class Anlernanzeige {
public:
    virtual ~Anlernanzeige() = default;

    // ProgressBar1, 0 to 1500.
    virtual void fortschritt(int wert) = 0;
    // Label1, the step text.
    virtual void schritt(const QString& text) = 0;
    // Done: Image1 shown, Image3 hidden, Timer1 started (it closes the window).
    virtual void erfolg() = 0;
    // A retry hint: Image3 hidden, Label2 and Image2 shown, Timer2 started (it hides them again).
    virtual void hinweis(const QString& text) = 0;
};
