/*
 * Builds the sender and receiver over the shared frame state, and passes each byte the port
 * signals to the receiver.
 */
#include "link/Funkstrecke.h"

#include "link/SerialLink.h"

Funkstrecke::Funkstrecke(Rahmenzustand& rahmen, SerialLink& port, QObject* parent)
    : QObject(parent), m_sender(rahmen, port), m_empfaenger(rahmen)
{
    connect(&port, &SerialLink::byteReceived, this, [this](quint8 b) { m_empfaenger.Byte_Empfangen(b); });
}
