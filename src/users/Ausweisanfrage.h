#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class Funkbelegung;
struct Benutzerzustand;
struct Kontext;

// The credential request of the user window that waits for its station's answer - a radio key to
// teach in, search or synchronise, a transponder to teach in or search, a finger to enrol: what
// it is, for which user row, and how it ends. While it is open, Benutzerzustand::Offene_Anfrage
// names its kind (the answers are taken only then) and the user window shows it (text()) with a
// key that cancels it.
//
// An open request holds the radio (Funkbelegung::Auftrag::Ausweis): the adapter poll leaves its
// tick out and no other radio job moves the port away from the station that is to answer; a new
// request of the user window replaces it. It ends
// - answered (beantwortet): a radio key or a transponder at once, an enrolment at its end; every
//   answer of an enrolment before that gives the station its time anew;
// - cancelled by the operator, or left with the user window (abbrechen): no message;
// - when the station says nothing for AntwortWartezeitMs: a warning (what it was, CR LF, text 333);
// - when the adapter is unplugged (Adapter_Verloren): a warning (what it was, CR LF, text 334).
// However it ends, the radio is free and beendet() is told; an answer that comes later is left.
class Ausweisanfrage : public QObject {
    Q_OBJECT
public:
    static constexpr int AntwortWartezeitMs = 60000;

    enum class Art { EKeyAnlernen, EKeySynchronisieren, EKeySuchen, TransponderAnlernen, TransponderSuchen, Finger };
    enum class Ende { Beantwortet, Abgebrochen, Ersetzt, Abgelaufen, Getrennt };

    Ausweisanfrage(Kontext& k, Benutzerzustand& zustand, QObject* parent = nullptr);

    // Who has the radio; nullptr: nobody asks.
    void setBelegung(Funkbelegung* belegung) { m_belegung = belegung; }

    // Before a new request touches the port: an open one ends (replaced), and the radio is taken.
    // False, with a warning (text 273), while another radio job holds it.
    bool belegen();
    // Nothing went out after belegen (a question cancelled, no station, the port did not open):
    // the radio is given back.
    void nichtGesendet();
    // The request went out: open from now on, for the user in grid row `zeile` named `name` (0 and
    // empty for a search, which is for nobody).
    void gesendet(Art art, int zeile = 0, const QString& name = {});

    // An answer of the open request was taken; `fertig`: it ends the request.
    void beantwortet(bool fertig);
    // The operator cancels the request, or the user window that made it closes.
    void abbrechen();
    // The adapter was unplugged.
    void Adapter_Verloren();

    bool offen() const;
    Art art() const { return m_art; }
    // The grid row of the user the request is for, and that user's name as it stood then; 0 and
    // empty for none. The answer goes to the row that holds the name now.
    int zeile() const { return m_zeile; }
    const QString& name() const { return m_name; }
    // The answer found no row holding the user any more (deleted or renamed meanwhile): a warning
    // (what it was, CR LF, text 316); nothing was stored.
    void benutzerFehlt();
    // What waits, as the user window shows it: text 332, the kind, and the user.
    QString text() const;

signals:
    void geoeffnet();
    void beendet(Ausweisanfrage::Ende ende);

private:
    void beenden(Ende ende);
    // The kind and the user ("E-Key anlernen, Benutzer 3 Bert").
    QString beschreibung() const;

    Kontext& m_k;
    Benutzerzustand& m_z;
    Funkbelegung* m_belegung = nullptr;
    QTimer m_frist;
    Art m_art = Art::EKeyAnlernen;
    int m_zeile = 0;
    QString m_name;
};
