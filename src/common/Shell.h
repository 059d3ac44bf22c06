#pragma once

#include <QString>

class QUrl;

// Opens documents and folders with the desktop's own programs, without waiting for them.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openDocument(const QString& path) = 0;
    virtual bool openFolder(const QString& path) = 0;
    // A web address (http or https) in the desktop's browser.
    virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopShell : public Shell {
public:
    bool openDocument(const QString& path) override;
    bool openFolder(const QString& path) override;
    bool openUrl(const QUrl& url) override;
};
