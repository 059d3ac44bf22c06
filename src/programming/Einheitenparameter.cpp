/*
 * Builds a lock's attached-unit table from its unit-settings record. Each unit's serial parts and
 * name are stripped of blanks and written back into a copy of the record. Each unit's job is
 * chosen from its serial parts, and units with a job are counted in Rest.
 */
#include "programming/Einheitenparameter.h"

#include "common/CodePage.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "programming/Feldtext.h"
#include "programming/Textzahl.h"

namespace {

// The four serial-part fields, in the order in which they are joined into one hexadecimal number.
constexpr AE_Einstellung::Feld Teile[] = {AE_Einstellung::SN1, AE_Einstellung::SN2, AE_Einstellung::SN3,
                                          AE_Einstellung::SN4};

} // namespace

Einheitenparameter Einheitenparameter::laden(const AE_Einstellung& satz)
{
    Einheitenparameter p;
    p.AE_Daten = satz;
    for (int k = 0; k < AE_Einstellung::Einheiten; ++k) {
        std::array<QByteArray, 4> sn;
        for (int i = 0; i < 4; ++i) {
            sn[size_t(i)] = ohneBlanks(satz.einheitWert(k, Teile[i]));
            p.AE_Daten.setEinheitWert(k, Teile[i], sn[size_t(i)]);
        }

        quint8 job = Keiner;
        if (!sn[0].isEmpty() && Textzahl(sn[0]) != 0) {
            job = Adressjob;
        } else if (!sn[0].isEmpty() && Textzahl(sn[1]) != 0) {
            // Example: parts "0", "3", "0", "00" join to "03000", which is 12288 and lies inside
            // the range, so the unit gets the program job; "0", "1", "2", "3" give 291 and no job.
            const QString hex = QString::fromLatin1(sn[0] + sn[1] + sn[2] + sn[3]);
            const double wert = Hilfsroutinen::Basis_Umrechnen(hex, 16, 10).toDouble();
            if (wert >= 11469 && wert <= 0x500000)
                job = Programmjob;
        }
        p.Modus[size_t(k)] = job;
        if (job != Keiner)
            ++p.Rest;

        const QByteArray name = ohneBlanks(satz.einheitWert(k, AE_Einstellung::E_Name));
        if (!name.isEmpty()) {
            p.AE_Daten.setEinheitWert(k, AE_Einstellung::E_Name, name);
            p.Name[size_t(k)] = CodePage::fromCp1252(name);
            p.Frei[size_t(k)] = true;
        }
    }
    return p;
}
