#pragma once

#include "link/views/HauptfensterView.h"

#include <QByteArray>
#include <QMainWindow>
#include <QMap>

struct Kontext;
class AdapterLampe;
class FensterRegister;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

// The main window: menus, the toolbar from which every editor window is opened, and the adapter
// lamp. Closing it ends the program. The windows it opens are found in the FensterRegister by
// the key or menu item that opens them; a key without a registered window is disabled.
class F2 : public QMainWindow, public HauptfensterView {
    Q_OBJECT
public:
    F2(Kontext& kontext, FensterRegister& fenster, const AdapterLampe& lampe, QWidget* parent = nullptr);

    // The load step: placed at FensterLinks, FensterOben (centred on the screen while they are
    // empty), sized, titled and captioned from the text table. The adapter poll's part of the
    // load step is the application's.
    void Form_Load();
    // The main window's part of the language loader: the load step's captions and the popup
    // items of the time-switch key, in the loader's order.
    void Sprache_Beschriften();

    // A toolbar key or menu item, chosen by its name ("lock4", "F2_Einzel", ...).
    void Toolbar1_ButtonClick(const QString& schluessel);

    // Back from an editor window: moved to FensterLinks, FensterOben when `positionUebernehmen`,
    // shown and enabled; the adapter poll is started again when `pollStarten`.
    void Zurueck(bool positionUebernehmen, bool pollStarten);

    // The help file for the screen language: "ZEV_System_de.pdf" for "Deutsch" and for any name
    // the program does not know, "..._en", "..._fr", "..._nl" for "English", "Francais", "Nederlands".
    // It is looked for where the language files are: in the program folder, then beside the
    // executable.
    static QString hilfeDatei(const QByteArray& sprachname);

    // Enabled again by the radio link once a status report has been dealt with.
    void hauptfensterFreigeben() override { setEnabled(true); }

signals:
    // "Ende" from the toolbar, the menu or the close box: the application saves and ends.
    void endeAngefordert();
    // The adapter poll is to stop (a window opens) or to start again (a window returned).
    void pollAnhalten();
    void pollFortsetzen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* aktion(const QString& name) const { return m_aktionen.value(name); }
    void menusAnlegen();
    void toolbarAnlegen();
    void beschriften(bool alle);
    void freigeben();
    void lampeZeigen();
    void positionMerken();
    void hilfeOeffnen();

    Kontext& m_k;
    FensterRegister& m_fenster;
    const AdapterLampe& m_lampe;
    QMap<QString, QAction*> m_aktionen; // menu items and toolbar keys by name
    QMenu* m_kalend = nullptr;
    QMenu* m_schaltuhr = nullptr;
    bool m_schaltuhrGewaehlt = false;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_lampeLabel = nullptr;
};
