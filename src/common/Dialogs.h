#pragma once

#include <QString>

// Message boxes and questions. Windows and protocol code show every message through this seam;
// tests give a recording fake that answers from a script.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    // Dismissed: a question of Yes and No left by Esc or by its close box, neither key chosen. A
    // caller whose No loses something takes it as "not now"; elsewhere it is as good as No.
    enum class Answer { Ok, Cancel, Yes, No, Dismissed };

    virtual ~Dialogs() = default;

    // Shows the message and waits for the operator (a nested event loop: timers and received
    // bytes go on meanwhile). `defaultAnswer` is the button that Enter chooses: No (Cancel) for a
    // question whose Yes (OK) destroys data, such as resetting a table or deleting. Esc and the
    // box's close box give `ohneWahl(buttons)`.
    virtual Answer show(const QString& title, const QString& text, Icon icon, Buttons buttons,
                        Answer defaultAnswer) = 0;

    // Withdraws the box that stands with `text` (the last one shown with it), as if it had been
    // left by Esc: its show() returns ohneWahl(buttons). For a question whose matter the program's
    // own work has settled while it stood. True when such a box stood; false when none does (one
    // answered meanwhile, or a seam that shows no boxes).
    virtual bool zurueckziehen(const QString& text)
    {
        (void)text;
        return false;
    }

    void info(const QString& title, const QString& text) { show(title, text, Icon::Information, Buttons::Ok, Answer::Ok); }
    void warning(const QString& title, const QString& text) { show(title, text, Icon::Warning, Buttons::Ok, Answer::Ok); }
    void critical(const QString& title, const QString& text) { show(title, text, Icon::Critical, Buttons::Ok, Answer::Ok); }
    // True on Yes only: for a question whose No loses nothing.
    bool askYesNo(const QString& title, const QString& text, Answer defaultAnswer = Answer::Yes)
    {
        return show(title, text, Icon::Question, Buttons::YesNo, defaultAnswer) == Answer::Yes;
    }

    // The answer of a box left by Esc or its close box: Cancel where it has that key, Dismissed
    // for Yes and No, Ok for a message.
    static Answer ohneWahl(Buttons buttons)
    {
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::Dismissed;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel: break;
        }
        return Answer::Cancel;
    }
};

// The built-in titles of the program's message boxes.
namespace Titel {
inline const QString Programm = QStringLiteral("ZEV 8173 SOFTWARE SYSTEM");
inline const QString Info = QStringLiteral("INFO");
inline const QString Schloss = QStringLiteral("ZEV 4681 Velmonra");
} // namespace Titel
