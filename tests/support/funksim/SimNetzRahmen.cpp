/*
 * Reads a network frame in two stages. letztePosition uses the first 28 bytes to tell where the
 * frame ends. lesen then checks the fixed header bytes and the size, deciphers the 16-byte data
 * units into klar, and checks the block, final or short checksum by type. Faults go through a
 * lambda that keeps only the first one, so text() reports the earliest problem. A unit that cannot
 * be deciphered turns the frame into the bare kaputt form.
 */
#include "support/funksim/SimNetzRahmen.h"

#include "support/funksim/SimCodec.h"

#include <QList>

#include <utility>

namespace {

constexpr int Kopf = 32;
constexpr int BlockDaten = 128;

bool langerTyp(int typ)
{
    return typ == 20 || typ == 22;
}

} // namespace

int SimNetzRahmen::letztePosition(const QByteArray& kopf)
{
    if (kopf.size() < 28)
        return -1;
    const int typ = quint8(kopf[27]);
    const int l = quint8(kopf[4]) << 8 | quint8(kopf[5]);
    int letzte = -1;
    // Types 30, 12 and 10 have a fixed end whatever the length field says, and lesen checks L
    // separately. The other types end at L: L bytes 0x02 0xE6 give 742, a frame of 743 bytes.
    if (typ == 30 || typ == 12)
        letzte = 39;
    else if (typ == 10)
        letzte = 48;
    else
        letzte = l;
    return letzte >= Kopf && letzte <= 1400 ? letzte : -1;
}

SimNetzRahmen SimNetzRahmen::kaputt(const QByteArray& roh, const QString& fehler)
{
    SimNetzRahmen r;
    r.roh = roh;
    r.klar = roh;
    r.fehler = fehler;
    return r;
}

SimNetzRahmen SimNetzRahmen::lesen(const QByteArray& roh, const QByteArray& schluessel)
{
    SimNetzRahmen r = kaputt(roh, {});
    auto fehler = [&](const QString& f) {
        if (r.fehler.isEmpty())
            r.fehler = f;
    };
    if (roh.size() < Kopf + 1)
        return kaputt(roh, QStringLiteral("too short"));
    r.nummer = quint8(roh[1]);
    r.anzahl = quint8(roh[3]);
    r.laenge = quint8(roh[4]) << 8 | quint8(roh[5]);
    r.typ = quint8(roh[27]);
    for (int i = 0; i < 4; ++i) {
        r.ziel[size_t(i)] = quint8(roh[6 + i]);
        for (int s = 0; s < 4; ++s)
            r.einheiten[size_t(s)][size_t(i)] = quint8(roh[10 + 4 * s + i]);
    }
    r.kopfmarke = {quint8(roh[28]), quint8(roh[29])};
    if (quint8(roh[0]) != 0x02)
        fehler(QStringLiteral("no STX"));
    if (quint8(roh[2]) != 0x90)
        fehler(QStringLiteral("command %1 instead of 0x90").arg(quint8(roh[2])));
    if (quint8(roh[26]) != 1)
        fehler(QStringLiteral("byte 26 is %1 on the wire").arg(quint8(roh[26])));
    // The checksums were taken with byte 26 at 0, so klar carries 0 there while roh keeps the
    // wire's 1.
    r.klar[26] = 0;
    // When letztePosition gives -1 this never matches, since the frame already has at least 33
    // bytes.
    if (roh.size() != letztePosition(roh) + 1)
        fehler(QStringLiteral("%1 bytes for type %2").arg(roh.size()).arg(r.typ));
    if (!r.gut())
        return r;

    // Deciphers one unit in place in klar; a result other than 16 bytes counts as no usable key.
    auto entschluesseln = [&](int pos) {
        const QByteArray k = SimCodec::entschluesseln(r.klar.mid(pos, 16), schluessel);
        if (k.size() != 16)
            return false;
        r.klar.replace(pos, 16, k);
        ++r.verschluesselteEinheiten;
        return true;
    };

    if (langerTyp(r.typ)) {
        // The blocks: up to 128 data bytes, then their checksum; the final checksum at L.
        QList<std::pair<int, int>> bloecke; // first position, data bytes
        // Blocks start every 129 positions, 128 data bytes plus their checksum, and the last block
        // stops one before L. Example: L = 742 gives full blocks at 32, 161, 290, 419 and 548,
        // then 64 bytes at 677 with their checksum at 741.
        for (int p = Kopf; p < r.laenge; p += BlockDaten + 1)
            bloecke.append({p, qMin(BlockDaten, r.laenge - 1 - p)});
        int daten = 0;
        for (const auto& b : bloecke)
            daten += b.second;
        // Full blocks hold eight whole units each, so no unit straddles a block checksum; a tail
        // under 16 bytes in the last block stays in clear.
        int einheiten = daten / 16;
        for (const auto& [anfang, n] : bloecke)
            for (int u = 0; u + 16 <= n && einheiten > 0; u += 16, --einheiten)
                if (!entschluesseln(anfang + u))
                    return kaputt(roh, QStringLiteral("no key"));
        for (const auto& [anfang, n] : bloecke) {
            r.daten += r.klar.mid(anfang, n);
            if (SimCodec::pruefsumme(r.klar, anfang, anfang + n - 1) != quint8(r.klar[anfang + n]))
                fehler(QStringLiteral("block checksum at %1").arg(anfang + n));
        }
        // The final checksum covers 0..L-1 of klar: block checksums included, data in clear, byte
        // 26 at 0.
        if (SimCodec::pruefsumme(r.klar, 0, r.laenge - 1) != quint8(r.klar[r.laenge]))
            fehler(QStringLiteral("final checksum at %1").arg(r.laenge));
        return r;
    }

    if (r.typ == 10) {
        if (r.laenge != 48)
            fehler(QStringLiteral("history start with length field %1").arg(r.laenge));
        if (!entschluesseln(Kopf))
            return kaputt(roh, QStringLiteral("no key"));
        // After deciphering, 32..37 hold the five request bytes and their checksum.
        if (r.klar.mid(38, 10) != QByteArray(10, '\0'))
            fehler(QStringLiteral("history start unit not padded with zeros"));
    } else if (r.laenge != 37) {
        fehler(QStringLiteral("type %1 with length field %2").arg(r.typ).arg(r.laenge));
    }
    const int n = r.typ == 30 ? 6 : 5;
    r.daten = r.klar.mid(Kopf, n);
    if (r.typ != 10 && r.typ != 12 && r.typ != 30)
        fehler(QStringLiteral("unknown type %1").arg(r.typ));
    else if (SimCodec::pruefsumme(r.klar, Kopf, Kopf + n - 1) != quint8(r.klar[Kopf + n]))
        fehler(QStringLiteral("checksum at %1").arg(Kopf + n));
    return r;
}

QString SimNetzRahmen::text() const
{
    QString t = QStringLiteral("%1 #%2/%3 L=%4 -> %5").arg(typ).arg(nummer).arg(anzahl).arg(laenge).arg(simAdresseText(ziel));
    if (!gut())
        t += QStringLiteral(" FAULT: ") + fehler;
    return t;
}
