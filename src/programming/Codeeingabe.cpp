/*
 * Collects the admin code key by key: taste() turns each code into a digit through ziffer(), keeps
 * up to six and answers with the code the box should show; packen() packs them once all six are
 * there.
 */
#include "programming/Codeeingabe.h"

#include "link/frames/Codepacken.h"
#include "programming/Tastenfeld.h"

namespace {

constexpr int Backspace = 8;
constexpr int Esc = 27;

} // namespace

std::optional<int> Codeeingabe::ziffer(int code)
{
    const bool buchstabe = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    const bool zeichen = code == ':' || code == ';' || code == '_' || (code >= '+' && code <= '.');
    // Letters, ": ; _", '+' to '.' and digits name a digit; anything else, control keys included,
    // gives nothing.
    if (!buchstabe && !zeichen && !(code >= '0' && code <= '9'))
        return std::nullopt;
    return Tastenfeld::Ziffer(char(code)) - '0';
}

int Codeeingabe::taste(int code)
{
    if (code == Backspace) {
        if (m_anzahl > 0)
            --m_anzahl;
        return Backspace;
    }
    if (code == Esc) {
        leeren();
        return 0;
    }
    const auto z = ziffer(code);
    // A seventh digit, or a character that names none, is dropped with 0.
    if (!z || m_anzahl >= Stellen)
        return 0;
    m_ziffern[size_t(m_anzahl++)] = quint8(*z);
    return Stern;
}

void Codeeingabe::leeren()
{
    m_ziffern.fill(0);
    m_anzahl = 0;
}

QByteArray Codeeingabe::ziffern() const
{
    QByteArray t;
    for (int i = 0; i < m_anzahl; ++i)
        t.append(char('0' + m_ziffern[size_t(i)]));
    return t;
}

std::optional<std::array<quint8, 3>> Codeeingabe::packen() const
{
    if (!vollstaendig())
        return std::nullopt;
    return AdmCode_Packen(ziffern());
}
