#pragma once

#include "link/frames/Rahmenergebnis.h"
#include "link/frames/Rahmenzustand.h"
#include "users/Ausweisanfrage.h"

#include <QString>

#include <functional>

class GridModel;
class SerialLink;
class Steuerbefehle;
struct Benutzerzustand;
struct Funkauftrag;
struct Kontext;
struct Stationszustand;

// The key column of the user grid and the stations behind it: teaching a radio key ("E-Key") at
// the programming station or a transponder at the desk station into a user's row, searching a
// presented key's owner, synchronising a key's channel, and deleting, cutting and pasting keys.
// No widgets: it works on the open user window's grid (setRaster) and asks and tells through the
// Dialogs seam.
//
// Requests go out as short station commands and hold nothing up; a request that went out is the
// open one (Ausweisanfrage: it holds the radio until it is answered, cancelled or runs out of
// time). A teach-in is for the user whose key popup was opened (BenutzerZeile(0) at the request;
// the finger's BenutzerZeile(1)). Its answer arrives later through the dispatcher
// (EKey_Uebernehmen, Transponder_Uebernehmen, Transponder2_Uebernehmen, only while the request is
// open) and lands in that user's row, wherever the operator has gone meanwhile. An answer while
// the user window is closed, or for no user row, stores nothing.
class Schluesselanlernen {
public:
    Schluesselanlernen(Kontext& k, Benutzerzustand& zustand, Ausweisanfrage& anfrage, Funkauftrag& auftrag,
                       Stationszustand& stationen, Rahmenzustand& rahmen, SerialLink& port, Steuerbefehle& steuer);

    // The open user window's grid, or nullptr while it is closed.
    void setRaster(GridModel* raster) { m_raster = raster; }
    GridModel* raster() const { return m_raster; }
    // Brings the user window to the front (after a transponder search).
    void setFensterZeigen(std::function<void()> f) { m_fensterZeigen = std::move(f); }

    // --- requests from the key popup (and the finger popup's teach-in)
    void Save_Ekey();
    void Search_Ekey();
    void key_synchron();
    void Save_RFID();
    void Search_RFID();
    // Command 161 to the desk station; true when it went out (the enrolment window opens then).
    bool FS_anerlen();

    // --- the key popup's editing
    void Key_loeschen();
    void key_ausschneiden();
    void key_einfuegen();

    // --- the answers; `zeile` is the grid row of the user the request was for, where that user
    // stands now (0 when the user has left the table: nothing is stored, the operator is told)
    void EKey_Uebernehmen(const Puffer& rx, int zeile);
    void Transponder_Uebernehmen(const Puffer& rx);
    void Transponder2_Uebernehmen(const Puffer& rx, int zeile);

    // RFX_Zuruecksetzen: the ID cell of row r black, the slot's channel record marked synchronised
    // (a record that cannot be written is reported).
    void RFX_Zuruecksetzen(int zeile);

private:
    enum class EKeyArt { Anlernen, Synchronisieren, Suchen };
    void ekeyAnfrage(EKeyArt art);
    void transponderAnfrage(quint8 modus);
    // The radio taken for a request (273 while another radio job has it), then the station's
    // port: 195 when the scan found none; else the port closed, set and opened. When it fails,
    // the radio is given back.
    bool stationWaehlen(quint8 port);
    // The request went out (its radio is held until it ends) or did not.
    void gesendet(bool ok, Ausweisanfrage::Art art, int zeile = 0);
    bool senden(quint8 len, quint8 befehl);
    quint8 kanal() const;
    // Every user row whose trimmed ID equals the trimmed `id`.
    QList<int> zeilenMit(const QString& id) const;
    // The row of BenutzerZeile(0) when it is a user row of the open grid, else 0.
    int zielzeile() const;
    // `zeile` when it is a user row of the open grid, else 0.
    int benutzerzeile(int zeile) const;
    void schluesselEintragen(int zeile, const QString& id, const QString& daten);
    void dateifehler(bool geschrieben, const QString& fehler);

    Kontext& m_k;
    Benutzerzustand& m_z;
    Ausweisanfrage& m_anfrage;
    Funkauftrag& m_a;
    Stationszustand& m_s;
    Rahmenzustand& m_r;
    SerialLink& m_port;
    Steuerbefehle& m_steuer;
    GridModel* m_raster = nullptr;
    std::function<void()> m_fensterZeigen;
};
