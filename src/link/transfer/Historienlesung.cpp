#include "link/transfer/Historienlesung.h"

#include "common/Clock.h"
#include "common/CodePage.h"
#include "common/Dialogs.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"
#include "link/views/BatterieView.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienzustand.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// Positions in an answer to command 23.
constexpr int AdresseAb = 7;
constexpr int SatzAb = 14;
constexpr int EreignisPos = SatzAb + Historienlesung::SatzLaenge - 1; // 35
constexpr quint8 KeinSatz = 255;
constexpr quint8 StopMarke = 255;

// A network history reply: data from position 32, in blocks of 128 bytes each followed by its
// checksum byte; nothing at position 1400 or beyond.
constexpr int NetzDatenAb = 32;
constexpr int NetzBlock = 128;
constexpr int NetzEnde = PufferLaenge - 1;

// The text of a medium or extra code the program has no text for.
const QByteArray Unbekannt = "  -   -  ";

const QString DatumFormat = QStringLiteral("dd.MM.yyyy");

// Text bytes for a line of the file: control characters (a line break would split the line)
// become blanks.
QByteArray zeilenText(const QString& text)
{
    QByteArray b = CodePage::toCp1252(text);
    for (char& c : b)
        if (quint8(c) < 32)
            c = ' ';
    return b;
}

} // namespace

Historienlesung::Historienlesung(Kontext& kontext, Funkauftrag& auftrag, Historienzustand& zustand)
    : m_k(kontext), m_a(auftrag), m_z(zustand)
{
}

QString Historienlesung::Dateiname(const QDateTime& zeit, const QString& schlossname)
{
    QString name;
    for (const QChar c : schlossname)
        if (c.isLetterOrNumber() || c == QLatin1Char(' '))
            name.append(c);
    return QStringLiteral("H_") + zeit.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
           zeit.toString(QStringLiteral("HHmmss")) + QLatin1Char('_') + name + QStringLiteral(".HST");
}

Historienlesung::Schritt Historienlesung::Historie_Naechster(const Puffer& antwort)
{
    // The stop mark is the one the previous record left: the first record older than the start
    // date is still written, and the answer to the request after it ends the reading.
    if (m_a.Historie_Stop == StopMarke)
        return Schritt::Ende;
    // An answer too short to hold its event byte is neither a record nor the lock's end mark: the
    // records after it cannot be asked for. The reading stops there, not whole; what it wrote stays.
    if (!Antwort_Reicht_Bis(antwort, EreignisPos)) {
        QString meldung = m_k.text(ZusatzTexte::HistorieUnvollstaendig);
        if (!Datei().isEmpty())
            meldung += QStringLiteral("\r\n") + m_k.text(ZusatzTexte::Historiendatei) + QStringLiteral(" : ") + Datei();
        m_k.funkMeldungen.warning(Titel::Programm, meldung);
        return Schritt::Verloren;
    }
    if (antwort[EreignisPos] == KeinSatz)
        return Schritt::Ende;
    if (!Historie_Schreiben(antwort))
        return Schritt::Verloren; // nothing more could be kept of this reading
    return Schritt::NaechsterSatz;
}

bool Historienlesung::Historie_Schreiben(const Puffer& antwort)
{
    const bool neueDatei = m_z.HistDatei_Status == 0;
    if (neueDatei)
        neueLesung();

    std::optional<QDate> datum;
    QList<QByteArray> zeilen = satzZeilen(antwort.data() + SatzAb, &datum);

    // Only dates are compared; a record of the start date itself goes on. A record without a
    // date does not stop the reading.
    if (datum && *datum < abDatum())
        m_a.Historie_Stop = StopMarke;

    if (neueDatei) {
        m_z.HistDatei_Status = 1;
        dateiOeffnen();
        QByteArray kopf = "SNA : ";
        for (int i = AdresseAb; i < AdresseAb + 4; ++i) {
            if (i > AdresseAb)
                kopf += '.';
            kopf += Hilfsroutinen::Basis_Umrechnen(QString::number(antwort[size_t(i)]), 10, 16).toLatin1();
        }
        zeilen.prepend(kopf);
    }
    const bool geschrieben = anhaengen(zeilen);

    // The first battery level of the transfer is shown and kept.
    const int extra = antwort[EreignisPos] >> 4;
    if (extra != 0 && m_z.Batterie_Gezeigt == 0) {
        if (m_view)
            m_view->batterieZeigen(extra <= 5 ? extra : 0);
        m_z.Batterie_Gezeigt = 1;
    }
    return geschrieben;
}

bool Historienlesung::NetHistory_Speichern(const Puffer& antwort, int laenge)
{
    m_z.Hist_BlockNr = antwort[1];
    if (m_z.Hist_ErsterBlock == 1) {
        // The first reply of a reading: nothing kept from another reading belongs to it.
        neueLesung();
        m_z.NetzDatei_Faellig = true;
        m_z.Hist_RestAnzahl = 0;
    }

    QByteArray strom;
    const int rest = qMin<int>(m_z.Hist_RestAnzahl, int(m_z.Hist_Rest.size()));
    strom.append(reinterpret_cast<const char*>(m_z.Hist_Rest.data()), rest);
    m_z.Hist_RestAnzahl = 0;
    const int ende = qMin(laenge, NetzEnde);
    for (int i = NetzDatenAb; i < ende; ++i)
        if ((i - NetzDatenAb) % (NetzBlock + 1) != NetzBlock) // the block's checksum byte
            strom.append(char(antwort[size_t(i)]));

    QList<QByteArray> zeilen;
    qsizetype pos = 0;
    for (; pos + SatzLaenge <= strom.size(); pos += SatzLaenge) {
        if (m_z.NetzDatei_Faellig) {
            // The file is opened with the reading's first whole record, also when the first
            // reply brought none.
            m_z.NetzDatei_Faellig = false;
            m_z.Hist_ErsterBlock = 2;
            dateiOeffnen();
            zeilen.append(zeilenText(m_a.Schlossname) + "  /  SNA : " + zeilenText(m_a.Einheit_SNA));
        }
        zeilen += satzZeilen(reinterpret_cast<const quint8*>(strom.constData() + pos), nullptr);
    }
    const qsizetype uebrig = strom.size() - pos; // 0..21
    std::copy(strom.constBegin() + pos, strom.constEnd(), m_z.Hist_Rest.begin());
    m_z.Hist_RestAnzahl = quint8(uebrig);

    if (!zeilen.isEmpty())
        anhaengen(zeilen);
    return !m_z.Schreibfehler;
}

void Historienlesung::neueDatei()
{
    m_z.HistDatei_Status = 0;
}

QString Historienlesung::Datei() const
{
    return m_z.HistDatei_Status == 1 ? QFileInfo(m_z.HistDatei_Pfad).fileName() : QString();
}

void Historienlesung::restVerwerfen()
{
    m_z.Hist_RestAnzahl = 0;
}

void Historienlesung::BatterieAnzeige_Aus()
{
    if (m_view)
        m_view->batterieVerbergen();
}

QList<QByteArray> Historienlesung::satzZeilen(const quint8* satz, std::optional<QDate>* datum)
{
    // Name: 16 bytes of code page 850, control bytes as blanks, always 16 characters long.
    QByteArray name(reinterpret_cast<const char*>(satz + 5), 16);
    for (char& c : name)
        if (quint8(c) < 32)
            c = ' ';

    const QString tag = QString::number(satz[0]);
    const QString monat = QString::number(satz[1]);
    const QString jahr = (satz[2] >= 10 ? QStringLiteral("20") : QStringLiteral("200")) + QString::number(satz[2]);
    const std::optional<QDate> d = Hilfsroutinen::datumBilden(tag, monat, jahr);
    QString datumText;
    if (d || !m_z.Datumsfehler_Gemeldet)
        datumText = Hilfsroutinen::Datum_Text(tag, monat, jahr, m_k.funkMeldungen, m_k.texte); // text 170 when bad, a radio job's message
    if (!d)
        m_z.Datumsfehler_Gemeldet = true;
    if (datum)
        *datum = d;

    const quint8 ereignis = satz[SatzLaenge - 1];
    QList<QByteArray> zeilen;
    zeilen.append(CodePage::cp850ToCp1252(name) + '\t' + datumText.toLatin1() + '\t' +
                  QByteArray::number(satz[3]).rightJustified(2, '0') + ':' +
                  QByteArray::number(satz[4]).rightJustified(2, '0') + '\t' + mediumText(ereignis & 0x0F));

    static const int ExtraTexte[] = {13, 14, 112, 113, 114}; // battery levels 1 to 5
    const int extra = ereignis >> 4;
    if (extra != 0)
        zeilen.append(QByteArray("\t\t\t") + (extra <= 5 ? zeilenText(m_k.texte[ExtraTexte[extra - 1]]) : Unbekannt));
    return zeilen;
}

QByteArray Historienlesung::mediumText(int code) const
{
    switch (code) {
    case 1: return zeilenText(m_k.texte[15]);
    case 2: return "E-Key";
    case 3: return zeilenText(m_k.texte[16]);
    case 4: return zeilenText(m_k.texte[17]);
    case 5: return "Fingerscan";
    case 6: return zeilenText(m_k.texte[18]);
    case 7: return zeilenText(m_k.texte[19]);
    case 8: return zeilenText(m_k.texte[20]);
    case 9: return zeilenText(m_k.texte[196]);
    case 10: return "Transponder";
    case 11: return "Guest card";
    default: return Unbekannt;
    }
}

QDate Historienlesung::abDatum()
{
    const QDate heute = m_k.clock.today();
    if (m_z.HistorieAbDatum.trimmed().isEmpty())
        m_z.HistorieAbDatum = heute.toString(DatumFormat);
    const QDate ab = QDate::fromString(m_z.HistorieAbDatum.trimmed(), DatumFormat);
    return ab.isValid() ? ab : heute;
}

void Historienlesung::dateiOeffnen()
{
    m_z.HistDatei_Pfad = m_k.paths.histFile(Dateiname(m_k.clock.now(), m_a.Schlossname));
}

bool Historienlesung::anhaengen(const QList<QByteArray>& zeilen)
{
    if (m_z.Schreibfehler)
        return false;
    QString grund;
    if (FileStore::appendLines(m_z.HistDatei_Pfad, zeilen, &grund))
        return true;
    m_z.Schreibfehler = true;
    m_k.funkMeldungen.warning(Titel::Programm, m_k.text(ZusatzTexte::DateiNichtGespeichert) + QStringLiteral("\r\n") +
                                             m_z.HistDatei_Pfad + QStringLiteral("\r\n") + grund);
    return false;
}

void Historienlesung::neueLesung()
{
    m_z.Datumsfehler_Gemeldet = false;
    m_z.Schreibfehler = false;
}
