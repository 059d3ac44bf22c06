#pragma once

#include <QString>

#include <optional>

// The folder of a user's sockets: $XDG_RUNTIME_DIR when it is a folder of this user alone, else
// a folder of this user alone below the temporary folder ($TMPDIR, or /tmp),
// "zev8173-<user id>". Two programs of one user meet there when their environments name the
// same folder.
namespace Laufzeitordner {

// The folder in an environment whose XDG_RUNTIME_DIR is `xdg` and whose TMPDIR is `tmpdir`.
// `anlegen`: the folder below the temporary folder is made for this user alone when missing;
// without it, a missing one is named all the same (its program makes it). Nothing when the folder
// there is not a folder of this user alone (the reason in *fehler).
std::optional<QString> fuer(const QString& xdg, const QString& tmpdir, bool anlegen, QString* fehler = nullptr);

// This program's folder, made when missing.
std::optional<QString> eigener(QString* fehler = nullptr);

// `a` and `b` name the same folder (through links, or spelled alike when neither exists).
bool gleich(const QString& a, const QString& b);

} // namespace Laufzeitordner
