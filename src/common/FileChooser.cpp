#include "common/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

QString QtFileChooser::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString QtFileChooser::saveFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, folder, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
