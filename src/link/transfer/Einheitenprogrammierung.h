#pragma once

#include "link/transfer/Einheitenbefehle.h"
#include "link/transfer/Templateuebertragung.h"

#include <QObject>

#include <array>
#include <optional>

class AE_Einstellung;
struct TemplateSendung;
struct Transferkontext;
class BlockCipher;
class Rahmensender;
class Transferende;

// The door's attached units, handled one after another in unit order 1 to 5 once the lock's own
// transfer has ended. Each unit has the job the data set gave it (Einheiten_Folge.Modus):
//
// - the address job: the unit-form login (4, LEN 18: admin code, 0xEE, Sende_Kanal) on the
//   channel the lock's transfer ran on, the lock's address (61) on its answer, the end command 5;
//   a unit that does not answer is logged in up to three more times (the status reports).
// - the program job: the station told the unit's channel (111 with 1), one 100 ms tick later the
//   unit moved to the system channel (40, 102 to the station, 41), the key exchange (73 with the
//   lock's address, 72 with a fresh job key, 254 with the admin code), the data start 39 and the
//   fingerprint templates in enciphered blocks (Templateuebertragung), then the end commands 5
//   and 3. A unit that does not answer on its channel is searched on channels 1 to 12, 500 ms
//   after each report (Timer11).
//
// The unit step (Timer9, armed by the end of the lock's transfer and of each unit job) ticks the
// box of the unit just done and starts the next unit; with none left it ends the door: the next
// batch row, or the finished display.
//
// A unit's address is its four serial parts of the unit settings, each read as a hexadecimal
// byte. The job key is drawn from the system's random source (bytes 1 to 255), sent to the unit in
// clear as the protocol wants, kept only for the unit's templates and wiped when the job is over;
// the station's own key is left as it is.
class Einheitenprogrammierung : public QObject, public Einheitenbefehle {
    Q_OBJECT
public:
    Einheitenprogrammierung(Transferkontext& t, Transferende& ende, Rahmensender& sender, TemplateSendung& sendung,
                            BlockCipher& cipher, QObject* parent = nullptr);

    // --- The dispatcher's frames (see Einheitenbefehle).
    Rahmenergebnis Einheit_Anmelden(quint8 nr) override;
    Rahmenergebnis Frame_Schlossadresse_Senden() override;
    Rahmenergebnis Frame_Schluesseltausch_Starten() override;
    Rahmenergebnis Frame_Sitzungsschluessel_Senden() override;
    Rahmenergebnis Frame_Schluessel_Bestaetigen() override;
    Rahmenergebnis Template_Weiter(const Puffer& antwort) override;

    // Starts the program job of unit `nr`: 111 to the station, a tick, 40 to the unit.
    [[nodiscard]] Rahmenergebnis Einheit_Programmieren(quint8 nr);
    // One step of the unit's channel search on channel `kanal`: 111 with 0, a tick, 40.
    [[nodiscard]] Rahmenergebnis Kanalschleife_Schritt(quint8 kanal);

    // The unit step and the channel-search step (the one-shot timers Timer9 and Timer11).
    void Timer9_Timer();
    void Timer11_Timer();

    // The radio address of unit `nr` (0..4) from the unit settings: SN1 to SN4, each one or two
    // hexadecimal digits (blanks around them ignored). Nothing when a part is anything else.
    static std::optional<std::array<quint8, 4>> Einheit_Adresse(const AE_Einstellung& ae, int nr);

    Templateuebertragung& templates() { return m_templates; }

private:
    bool zielSetzen(quint8 nr);
    Rahmenergebnis senden(quint8 len, quint8 befehl);
    Rahmenergebnis schlossadresse(quint8 befehl);
    Rahmenergebnis kanalwechsel(quint8 kanal, quint8 parameter);
    void tuerBeenden();

    Transferkontext& m_t;
    Transferende& m_ende;
    Rahmensender& m_sender;
    TemplateSendung& m_s;
    Templateuebertragung m_templates;
};
