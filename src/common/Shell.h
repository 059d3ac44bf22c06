#pragma once

#include <QString>

// Opens documents and folders with the desktop's own programs, without waiting for them.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openDocument(const QString& path) = 0;
    virtual bool openFolder(const QString& path) = 0;
};

class DesktopShell : public Shell {
public:
    bool openDocument(const QString& path) override;
    bool openFolder(const QString& path) override;
};
