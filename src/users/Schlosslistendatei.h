#pragma once

#include "users/Schlossnamen.h"

class AppPaths;

// The lock names as the lock table stores them in its lock list "C64UX12H3D.EZG" in DAT (record
// k = lock k; layout in locks/Tuereinstellung.h).
class Schlosslistendatei : public Schlossnamen {
public:
    explicit Schlosslistendatei(const AppPaths& paths) : m_paths(paths) {}

    std::optional<QStringList> namen() const override;

private:
    const AppPaths& m_paths;
};
