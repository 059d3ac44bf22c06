#pragma once

#include <QString>

// File dialogs. An empty result means the operator cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // filter in Qt's form, e.g. "History (*.HST)"
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& folder, const QString& filter) = 0;
};

class QtFileChooser : public FileChooser {
public:
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
};
