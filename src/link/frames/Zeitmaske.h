#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

class AppPaths;

// A user's person time group as the lock takes it: three mask bytes, bit k-1 for time slot k.

// The 10-character mask of the first of records 1..7 of "TIMGRP33T7.PBG" whose identifier equals
// `id` (both without surrounding white space, letter case counts); "" when none does, or the file is
// missing or cannot be read.
QByteArray Zeitgruppe_Suchen(const AppPaths& paths, const QByteArray& id);

// Writes the group's mask into `bytes`: bytes[0] slots 1..8 (bit 0 = slot 1), bytes[1] slots 9
// and 10 (bits 0 and 1), bytes[2] always 0. A slot belongs to the group when its mask character
// is "X". When the group is not found, `bytes` is left as it was (the callers clear it first).
// The frames send the bytes highest first: bytes[2], bytes[1], bytes[0].
void Zeitmaske_Bilden(const AppPaths& paths, const QByteArray& id, std::array<quint8, 3>& bytes);
