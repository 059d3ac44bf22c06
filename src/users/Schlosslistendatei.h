#pragma once

#include "users/Schlossnamen.h"

class AppPaths;

// The lock names as they stand in the lock list "C64UX12H3D.EZG" in DAT: 45-byte records, record
// k = lock k, its name in bytes 0 to 19 (NUL bytes after a name, blanks for none).
class Schlosslistendatei : public Schlossnamen {
public:
    inline static const QString Dateiname = QStringLiteral("C64UX12H3D.EZG");
    static constexpr int Laenge = 45;
    static constexpr int NameBreite = 20;

    explicit Schlosslistendatei(const AppPaths& paths) : m_paths(paths) {}

    std::optional<QStringList> namen() const override;

private:
    const AppPaths& m_paths;
};
