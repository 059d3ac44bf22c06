#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The program's settings, as read from and written to the two settings files in DAT.
// Values are kept as the bytes of their lines, so that what was read is written back unchanged.
struct Einstellungen {
    // EST7CSB29A.I_1
    QByteArray Sprachname;  // line 1, e.g. "Deutsch"
    QByteArray Zeile2;      // line 2, not interpreted; " 1 " when the file was missing
    QByteArray PortName;    // line 3, "USB-Port" followed by the COM port number
    QByteArray Funkkanal;   // line 4, system radio channel as text (" 7 " when stored as a number)

    // CHEUSB25C.I_2: fixed-width fields; a field never read or set holds NUL bytes.
    QByteArray AutoPortFlag = QByteArray(10, '\0');
    std::array<QByteArray, 5> Reserviert{QByteArray(5, '\0'), QByteArray(5, '\0'), QByteArray(5, '\0'),
                                         QByteArray(5, '\0'), QByteArray(5, '\0')};

    // Derived, not stored.
    int PortNr = 0;
    std::optional<int> RFK_alt; // the channel the radio channel window compares with when it saves

    QString sprache() const;
    void setSprache(const QString& name);

    bool automatischerPort() const; // AutoPortFlag reads "SET" once blanks are trimmed
    void setAutoPortFlag(const QByteArray& value); // padded with blanks to 10, or cut

    // The system radio channel as a number (leading blanks skipped), as every part of the program
    // reads it: a line that holds only blanks, or nothing (a first start writes it so), is channel
    // 1; 0 when the text holds something else than a number.
    int funkkanalZahl() const;
    // Stores a channel as a number is stored: " n ".
    void setFunkkanalZahl(int channel);

    // Sets PortNr and the matching PortName "USB-Port<n>".
    void setPort(int portNr);

    bool operator==(const Einstellungen&) const = default;
};

// Numeric value of a text as the program reads numbers: leading blanks skipped, an optional
// sign, the digits that follow; anything after them is ignored. No number gives 0.
long long zahlWert(const QByteArray& text);
