#pragma once

#include "common/Dialogs.h"

#include <functional>

// The messages of the radio jobs: shown as message boxes, or, while a batch of locks runs
// unattended, handed to the batch instead, which writes them into the status of the row under way.
// Only plain messages (an OK button alone) are handed on; a question always reaches the operator.
class Meldungsweiche : public Dialogs {
public:
    using Sammler = std::function<void(const QString& text)>;

    explicit Meldungsweiche(Dialogs& ziel) : m_ziel(ziel) {}

    // From now on the messages go to `sammler`; an empty one shows them as boxes again.
    void umleiten(Sammler sammler) { m_sammler = std::move(sammler); }
    bool umgeleitet() const { return bool(m_sammler); }

    Answer show(const QString& title, const QString& text, Icon icon, Buttons buttons, Answer defaultAnswer) override
    {
        if (m_sammler && buttons == Buttons::Ok) {
            m_sammler(text);
            return Answer::Ok;
        }
        return m_ziel.show(title, text, icon, buttons, defaultAnswer);
    }

private:
    Dialogs& m_ziel;
    Sammler m_sammler;
};
