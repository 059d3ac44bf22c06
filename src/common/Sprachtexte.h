#pragma once

#include <QString>

#include <array>

// The screen texts of the current language: text n is line n of the language file ZEV_<name>.DAT
// (n = 1 to 400; index 0 is never filled). All texts start empty.
struct Sprachtexte {
    static constexpr int Anzahl = 401;
    std::array<QString, Anzahl> text;
    std::array<QString, 11> WochentagText; // day codes 0 (off) to 10
    std::array<QString, 2> FeiertagTyp;    // 0 single holidays, 1 permanent holidays

    // Text n, or the empty text for a number outside 0..400.
    const QString& operator[](int n) const
    {
        static const QString leer;
        return n >= 0 && n < Anzahl ? text[size_t(n)] : leer;
    }
    // Text n, or the program's built-in wording when the language file gave none (no file, or
    // one that ends before line n).
    QString oder(int n, const QString& eingebaut) const
    {
        const QString& t = (*this)[n];
        return t.isEmpty() ? eingebaut : t;
    }
};
