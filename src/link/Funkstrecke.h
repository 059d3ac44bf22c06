#pragma once

#include "link/Rahmenempfaenger.h"
#include "link/Rahmensender.h"

#include <QObject>

class SerialLink;

// The radio link's objects, built once over the serial port and the frame state: the sender
// and the receivers, fed with every byte the port receives.
class Funkstrecke : public QObject {
    Q_OBJECT
public:
    Funkstrecke(Rahmenzustand& rahmen, SerialLink& port, QObject* parent = nullptr);

    Rahmensender& sender() { return m_sender; }
    Rahmenempfaenger& empfaenger() { return m_empfaenger; }

private:
    Rahmensender m_sender;
    Rahmenempfaenger m_empfaenger;
};
