// The program's file dialogs: the columns of the file list show names, sizes, types and dates
// whole, whatever widths the dialog kept from its last use.
#include "common/FileChooser.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `mitListe` on the open dialog's file list once the folder is listed, then cancels it.
void imDialog(const std::function<void(QTreeView&)>& mitListe)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(liste);
        // The folder is read in the background.
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount(liste->rootIndex()) == 1; }, 5000));
        QTest::qWait(50);
        mitListe(*liste);
        dialog->reject();
    });
}

// The dialog's kept state goes to a test folder while a test runs.
struct Testzustand {
    Testzustand() { QStandardPaths::setTestModeEnabled(true); }
    ~Testzustand() { QStandardPaths::setTestModeEnabled(false); }
};

} // namespace

TEST(FileChooser, TheFileListShowsEveryColumnWhole)
{
    const Testzustand zustand;
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(QString::fromUtf8("H_20261214_212459_Besprechung 007 West.HST")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray(259, 'x'));
    datei.close();
    QtFileChooser waehler;

    // A use that left the columns narrow: the dialog keeps their widths for the next one.
    imDialog([](QTreeView& liste) {
        for (int c = 0; c < liste.model()->columnCount(liste.rootIndex()); ++c)
            liste.setColumnWidth(c, 20);
    });
    EXPECT_TRUE(waehler.openFile("Historie", ordner.path(), "Vorgangsdateien (*.HST)").isEmpty());

    for (const bool oeffnen : {true, false}) {
        QStringList zuSchmal;
        imDialog([&](QTreeView& liste) {
            // A column that holds its contents keeps its width when fitted to them.
            for (int c = 0; c < liste.model()->columnCount(liste.rootIndex()); ++c) {
                const int breite = liste.columnWidth(c);
                liste.resizeColumnToContents(c);
                if (liste.columnWidth(c) > breite)
                    zuSchmal << QString::number(c);
            }
        });
        const QString gewaehlt = oeffnen ? waehler.openFile("Historie", ordner.path(), "Vorgangsdateien (*.HST)")
                                         : waehler.saveFile("CSV", ordner.path(), "Dateien (*.HST)");
        EXPECT_TRUE(gewaehlt.isEmpty());
        EXPECT_TRUE(zuSchmal.isEmpty()) << oeffnen << " columns " << zuSchmal.join(' ').toStdString();
    }
}
