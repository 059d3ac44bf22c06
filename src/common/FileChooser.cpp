#include "common/FileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

// Qt's own file dialog (used where the desktop offers none) opens at a size that shortens the
// names, sizes, types and dates of its file list; it opens wider, each column as wide as its
// contents.
QString waehlen(QFileDialog::AcceptMode modus, const QString& title, const QString& folder, const QString& filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setAcceptMode(modus);
    dialog.setFileMode(modus == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A file chosen to save into that exists is the caller's question (the CSV exports ask whether
    // to replace it or add to it).
    if (modus == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.resize(900, 520);
    if (auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QObject::connect(liste->model(), &QAbstractItemModel::layoutChanged, liste, [liste] {
            for (int c = 0; c < liste->header()->count(); ++c)
                liste->resizeColumnToContents(c);
        });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtFileChooser::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return waehlen(QFileDialog::AcceptOpen, title, folder, filter);
}

QString QtFileChooser::saveFile(const QString& title, const QString& folder, const QString& filter)
{
    return waehlen(QFileDialog::AcceptSave, title, folder, filter);
}
