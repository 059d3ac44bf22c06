#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>

// The admin code as the operator types it into the admin-code window: six digits, each typed as a
// digit or a character of its telephone key (ABC 2 ... WXYZ 9 in either case, "+ , - ." 1,
// ": ; _" 0). The box shows one asterisk per digit; the digits themselves are kept here only.
class Codeeingabe {
public:
    static constexpr int Stellen = 6;
    static constexpr int Stern = 42; // the character the box shows for a digit

    // ASCII_FILTER_F11: the code of the key that reaches the box. A digit key: Stern, or 0 (dropped)
    // when six digits are typed; Backspace (8) takes the last digit back and passes; Esc (27)
    // clears the entry and gives 0; Delete (127), Enter and every other key give 0.
    int taste(int code);

    void leeren();
    // AdmCode_zi: the digits typed, 0 to 6.
    int anzahl() const { return m_anzahl; }
    bool vollstaendig() const { return m_anzahl == Stellen; }
    // The digits typed, as text ("120345").
    QByteArray ziffern() const;
    // AdmCode_Packen: two digits to a byte, the first in the high half, 0 sent as 10; nothing
    // unless six digits are typed.
    std::optional<std::array<quint8, 3>> packen() const;

    // The digit of a code character, or nothing for a character that names none.
    static std::optional<int> ziffer(int code);

private:
    std::array<quint8, Stellen> m_ziffern{};
    int m_anzahl = 0;
};
