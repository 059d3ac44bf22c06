/*
 * Hands local paths, as file URLs, and web addresses to QDesktopServices, returning whether the
 * desktop accepted each.
 */
#include "common/Shell.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopShell::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::openFolder(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
