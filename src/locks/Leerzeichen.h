#pragma once

#include <QString>

// Trimming as the lock table's files and cells are compared: blanks (space characters) only,
// never other white space.
namespace Leerzeichen {

inline QString ohneFuehrende(const QString& text)
{
    qsizetype a = 0;
    while (a < text.size() && text[a] == QLatin1Char(' '))
        ++a;
    return text.mid(a);
}

inline QString ohneFolgende(const QString& text)
{
    qsizetype e = text.size();
    while (e > 0 && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.left(e);
}

inline QString ohne(const QString& text)
{
    return ohneFolgende(ohneFuehrende(text));
}

} // namespace Leerzeichen
