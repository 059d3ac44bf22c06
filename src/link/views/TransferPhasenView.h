#pragma once

// The phases of a transfer that the command frames show in the transfer window F9. The window
// implements it; a call while the window is closed does nothing.
class TransferPhasenView {
public:
    virtual ~TransferPhasenView() = default;

    // The closing command went out (the last pass of the transfer): Label14 shown with text 115;
    // Command1, Command2, ProgressBar1, ProgressBar2 and Label4 to Label7, Label10 to Label13
    // hidden.
    virtual void abschlussZeigen() = 0;

    // The history reading begins. In a reading job (`leseauftrag`): Label4 and Command1 shown,
    // Label1, Label2, Label3, Label8, Label9, Label13 and ProgressBar1 hidden, ProgressBar2
    // shown. Otherwise only Command1 is shown.
    virtual void historieBeginntZeigen(bool leseauftrag) = 0;
};
