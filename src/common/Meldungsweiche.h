#pragma once

#include "common/Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

// The messages of the radio jobs: shown as message boxes, or, while a batch of locks runs
// unattended, handed to the batch instead, which writes them into the status of the row under way.
// Only plain messages (an OK button alone) are handed on; a question always reaches the operator.
//
// While the radio link handles one of its events (an answer, a tick of one of its timers), it
// holds its messages (Aufschub): a box would wait for the operator's OK with the frame that the
// handling still writes - the end command after a failure, the next frame where the job goes on -
// and the lock would wait with it. A held message is shown once the handling is done, in the order
// given. Messages handed to a batch and questions are never held.
//
// Once the program ends on the operator's word while radio work still runs (verstummen), the
// work's plain messages are no longer shown, neither the held ones nor those its stop gives: none
// may stand between the operator and the end.
class Meldungsweiche : public Dialogs {
public:
    using Sammler = std::function<void(const QString& text)>;

    explicit Meldungsweiche(Dialogs& ziel) : m_ziel(ziel) {}

    // From now on the messages go to `sammler`; an empty one shows them as boxes again.
    void umleiten(Sammler sammler) { m_sammler = std::move(sammler); }
    bool umgeleitet() const { return bool(m_sammler); }

    // The program ends: the held messages are dropped, and so is every plain message from now on
    // (a batch still takes its own into its rows).
    void verstummen()
    {
        m_stumm = true;
        m_gehalten.clear();
        m_hinweise.clear();
    }

    Answer show(const QString& title, const QString& text, Icon icon, Buttons buttons, Answer defaultAnswer) override
    {
        if (m_sammler && buttons == Buttons::Ok) {
            m_sammler(text);
            return Answer::Ok;
        }
        if (m_stumm && buttons == Buttons::Ok)
            return Answer::Ok;
        if (m_halten > 0 && buttons == Buttons::Ok) {
            m_gehalten.push_back({title, text, icon, defaultAnswer});
            return Answer::Ok;
        }
        return m_ziel.show(title, text, icon, buttons, defaultAnswer);
    }

    bool zurueckziehen(const QString& text) override { return m_ziel.zurueckziehen(text); }

    // A station's report for the operator. False when one with this text waits or stands already:
    // then it is not shown again.
    bool hinweis(const QString& title, const QString& text, Icon icon)
    {
        if (m_stumm)
            return true;
        if (m_hinweise.contains(text))
            return false;
        m_hinweise.append(text);
        if (m_halten > 0) {
            m_gehalten.push_back({title, text, icon, Answer::Ok, true});
            return true;
        }
        hinweisZeigen(title, text, icon);
        return true;
    }

    // Holds the messages from its making until its end (holds may nest: the messages wait for the
    // outermost one to end).
    class Aufschub {
    public:
        explicit Aufschub(Meldungsweiche& w) : m_w(w) { ++m_w.m_halten; }
        ~Aufschub()
        {
            if (--m_w.m_halten == 0)
                m_w.gehalteneZeigen();
        }
        Aufschub(const Aufschub&) = delete;
        Aufschub& operator=(const Aufschub&) = delete;

    private:
        Meldungsweiche& m_w;
    };

private:
    struct Gehalten {
        QString title;
        QString text;
        Icon icon;
        Answer defaultAnswer;
        bool hinweis = false;
    };

    void hinweisZeigen(const QString& title, const QString& text, Icon icon)
    {
        m_ziel.show(title, text, icon, Buttons::Ok, Answer::Ok);
        m_hinweise.removeOne(text);
    }

    void gehalteneZeigen()
    {
        // A box waits for the operator in an event loop of its own, where the radio link may hold
        // and show messages again: each message is taken before it is shown.
        while (m_halten == 0 && !m_gehalten.empty()) {
            const Gehalten m = m_gehalten.front();
            m_gehalten.pop_front();
            if (m.hinweis)
                hinweisZeigen(m.title, m.text, m.icon);
            else
                m_ziel.show(m.title, m.text, m.icon, Buttons::Ok, m.defaultAnswer);
        }
    }

    Dialogs& m_ziel;
    Sammler m_sammler;
    int m_halten = 0;
    bool m_stumm = false;
    std::deque<Gehalten> m_gehalten;
    QStringList m_hinweise; // the reports that wait or stand
};
