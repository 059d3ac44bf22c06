/*
 * Turns a refused frame's Rahmenergebnis into the text the operator sees, looked up through
 * Kontext by text number. For the key and template refusals it can add the user's name, decoded
 * from code page 850.
 */
#include "link/frames/Verweigerung.h"

#include "common/CodePage.h"
#include "common/Kontext.h"
#include "common/PrgEintrag.h"
#include "common/ZusatzTexte.h"
#include "link/port/Portmeldung.h"

namespace {

// Text number shared by the three refusals that have no text of their own.
constexpr int Fehlgeschlagen = 66; // "transfer failed"

// The user's name as the operator knows it (the data set holds it in code page 850, a NUL after it).
QString benutzerName(const PrgEintrag& e)
{
    QByteArray n = e.Name;
    // Name is a fixed-width field; cutting at the first NUL drops the terminator and anything
    // after it before decoding and trimming.
    const int nul = n.indexOf('\0');
    if (nul >= 0)
        n.truncate(nul);
    return CodePage::fromCp850(n).trimmed();
}

} // namespace

QString Verweigerung_Meldung(const Kontext& k, const SerialLink& port, Rahmenergebnis r, const PrgEintrag* benutzer)
{
    QString meldung;
    switch (r) {
    case Rahmenergebnis::Gesendet: break;
    // The port refusal needs the link itself, since the message depends on the port's state.
    case Rahmenergebnis::PortFehlt: meldung = Port_Meldung(k, port); break;
    case Rahmenergebnis::KanalUngueltig: meldung = k.text(ZusatzTexte::FunkkanalUngueltig); break;
    case Rahmenergebnis::DauerUngueltig: meldung = k.text(ZusatzTexte::DauerUngueltig); break;
    case Rahmenergebnis::SchluesselUnlesbar: meldung = k.text(ZusatzTexte::SchluesselUnlesbar); break;
    case Rahmenergebnis::TemplateUnlesbar: meldung = k.text(ZusatzTexte::TemplateUnlesbar); break;
    case Rahmenergebnis::AdresseUngueltig: meldung = k.text(ZusatzTexte::EinheitAdresseUngueltig); break;
    case Rahmenergebnis::KryptoFehlt: meldung = k.text(ZusatzTexte::KryptoFehlt); break;
    case Rahmenergebnis::FunkBelegt: meldung = k.text(ZusatzTexte::FunkBelegt); break;
    case Rahmenergebnis::SlotUngueltig: break; // the builder has shown text 72
    case Rahmenergebnis::BlockUngueltig:
    case Rahmenergebnis::KeinBenutzer:
    case Rahmenergebnis::TemplateTabelleVoll: meldung = k.text(Fehlgeschlagen); break;
    }
    // The name is only appended to a non-empty message, so Gesendet and SlotUngueltig stay empty
    // even when a user is passed.
    if (benutzer && !meldung.isEmpty())
        meldung += QStringLiteral("\r\n") + benutzerName(*benutzer);
    return meldung;
}
