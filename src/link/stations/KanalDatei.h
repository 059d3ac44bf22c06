#pragma once

#include <QtGlobal>

// The channel file as the door transfer keeps it up to date: record k belongs to lock k.
class KanalDatei {
public:
    virtual ~KanalDatei() = default;

    // The lock was moved to the system radio channel: its record says so.
    virtual void RFX_Kanal_Setzen(quint16 schloss) = 0;
    // The lock did not answer on its channel: its next transfer searches the channels.
    virtual void RFX_Markieren(quint16 schloss) = 0;
};
