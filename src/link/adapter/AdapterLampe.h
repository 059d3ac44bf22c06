#pragma once

#include <QObject>

// The state of the adapter lamp on the main window: red = no usable port set up (the start
// state), yellow = the adapter port is chosen and the poll is armed. The port detection and the
// port window set it; the adapter poll reads it; the main window shows it.
class AdapterLampe : public QObject {
    Q_OBJECT
public:
    enum class Farbe { Rot, Gelb };

    using QObject::QObject;

    Farbe farbe() const { return m_farbe; }
    bool gelb() const { return m_farbe == Farbe::Gelb; }
    void setFarbe(Farbe f)
    {
        if (f == m_farbe)
            return;
        m_farbe = f;
        emit geaendert(f);
    }

signals:
    void geaendert(AdapterLampe::Farbe farbe);

private:
    Farbe m_farbe = Farbe::Rot;
};
