#pragma once

// An operator who leaves a question open: while it stands the program goes on, as under the
// program's own box, whose loop runs the events meanwhile.

#include "support/Fakes.h"
#include "support/Warten.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// While it lives, the box shown with `text` is held open until `bis` holds - by default until the
// program withdraws it - or `ms` have passed (the tests' time, as warten counts it); then the
// fake's script answers it. For every box shown, the boxes that stood then are noted (offenBeim),
// so that a test sees whether a box came over the question.
class Offenhalten {
public:
    Offenhalten(FakeDialogs& dialogs, const QString& text, std::function<bool()> bis = {}, int ms = 60000)
        : m_dialogs(dialogs)
    {
        if (!bis)
            bis = [&dialogs, text] { return dialogs.zurueckgezogen.contains(text); };
        m_dialogs.beimZeigen = [this, text, bis, ms](const FakeDialogs::Shown& s) {
            offenBeim << m_dialogs.offen();
            if (s.text == text)
                warten(bis, ms);
        };
    }
    ~Offenhalten() { m_dialogs.beimZeigen = nullptr; }
    Offenhalten(const Offenhalten&) = delete;
    Offenhalten& operator=(const Offenhalten&) = delete;

    QList<QStringList> offenBeim;

private:
    FakeDialogs& m_dialogs;
};
