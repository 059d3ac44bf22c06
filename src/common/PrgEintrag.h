#pragma once

#include <QByteArray>
#include <QtGlobal>

// One user of the lock being programmed, as the data-set assembly puts it together from the user
// file. Texts are single-byte text as stored (the name already in the OEM code page).
struct PrgEintrag {
    // Kind of a fingerprint user.
    static constexpr quint8 Fingerabdruck = 180;

    QByteArray Name{};       // 16 characters: the name, a 0 character after it, blanks up to 16
    QByteArray PbGruppeID{}; // person time group: "-", "PB_2008TimA", "PB_2008TimB" or "PB_<seconds>"
    QByteArray Status{};     // "1", "0", "1/2", "1/3", "ADMI", "FS+" ...
    QByteArray Code{};       // PIN text, up to 10 characters; "EEEEEE" for fingerprint users
    QByteArray EKeyID{};     // radio key "a : b : c : d", transponder "#d-ID#v1:...:v10", or empty
    QByteArray EKeyData{};   // sixteen numbers separated by ":"
    QByteArray Template{};   // fingerprint template text; empty for other users
    quint16 FpNr = 0;      // fingerprint number
    quint8 PrFlag = 0;     // 1 premium fingerprint
    quint8 Kind = 0;       // Fingerabdruck, else 0

    // The entry that ends the user list: a name without any character but NULs and blanks.
    bool leer() const
    {
        for (char c : Name)
            if (c != '\0' && c != ' ')
                return false;
        return true;
    }
};
