#pragma once

#include <QStringList>

#include <optional>

// Where the user window takes its lock columns' names from: the lock list of the lock table.
class Schlossnamen {
public:
    virtual ~Schlossnamen() = default;

    // The names of locks 1 to 200 (entry 0 = lock 1), each cut before its first NUL, without
    // trailing blanks; nothing when the lock list is missing or cannot be read.
    virtual std::optional<QStringList> namen() const = 0;
};
