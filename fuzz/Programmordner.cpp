#include "Programmordner.h"

#include "app/SprachDatei.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Once before the first input (libFuzzer and the corpus replay both call it): the grids need a
// QGuiApplication, on the offscreen platform; Qt's warnings about the inputs are not shown.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    static char* appArgv[] = {argc && *argc > 0 ? (*argv)[0] : const_cast<char*>("fuzz"), nullptr};
    static QGuiApplication* app = new QGuiApplication(appArgc, appArgv);
    (void)app;
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
        if (typ == QtCriticalMsg || typ == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    return 0;
}

namespace Fuzz {

QList<QByteArray> teile(const uint8_t* data, size_t size)
{
    // memmem: libFuzzer watches its arguments and so learns the separator.
    QList<QByteArray> t;
    const char* p = reinterpret_cast<const char*>(data);
    const char* ende = p + size;
    const size_t n = std::strlen(Trenner);
    for (;;) {
        const void* treffer = memmem(p, size_t(ende - p), Trenner, n);
        const char* stop = treffer ? static_cast<const char*>(treffer) : ende;
        t.append(QByteArray(p, stop - p));
        if (!treffer)
            return t;
        p = stop + n;
    }
}

void pruefen(bool ok, const char* was)
{
    if (ok)
        return;
    std::fprintf(stderr, "broken promise: %s\n", was);
    std::abort();
}

namespace {

// pruefen for the files of DAT before and after: on a difference it says the file and where.
void pruefenGleich(const Dateien& vorher, const Dateien& nachher, const char* was)
{
    if (vorher == nachher)
        return;
    for (qsizetype i = 0; i < qMax(vorher.size(), nachher.size()); ++i) {
        const auto a = vorher.value(i), b = nachher.value(i);
        if (a == b)
            continue;
        qsizetype pos = 0;
        while (pos < a.second.size() && pos < b.second.size() && a.second[pos] == b.second[pos])
            ++pos;
        std::fprintf(stderr, "%s / %s: %lld / %lld bytes, first difference at %lld:\n  %s\n  %s\n", qPrintable(a.first),
                     qPrintable(b.first), qlonglong(a.second.size()), qlonglong(b.second.size()), qlonglong(pos),
                     a.second.mid(pos - pos % 16, 48).toHex(' ').constData(),
                     b.second.mid(pos - pos % 16, 48).toHex(' ').constData());
        break;
    }
    pruefen(false, was);
}

} // namespace

void unberuehrt(const Programmordner& p, const QString& name, const QList<QByteArray>& teile, qsizetype i)
{
    pruefen(p.lesen(QStringLiteral("DAT/") + name) == (i < teile.size() ? std::optional(teile[i]) : std::nullopt),
            "a file the window only reads is not touched");
}

void nochmalGleich(const Programmordner& p, const std::function<void()>& oeffnenUndSpeichern)
{
    const Dateien einmal = p.dat();
    oeffnenUndSpeichern();
    pruefenGleich(einmal, p.dat(), "opening and saving again changes no byte");
}

QByteArray satz(const QByteArray& datei, int laenge, int k)
{
    QByteArray s = datei.mid(qsizetype(k - 1) * laenge, laenge);
    return s + QByteArray(laenge - s.size(), '\0');
}

QByteArray alsZelle(const QByteArray& feld, int breite)
{
    const qsizetype nul = feld.indexOf('\0');
    const QByteArray zelle = nul < 0 ? feld : feld.left(nul);
    return breite > 0 ? zelle.leftJustified(breite, ' ', true) : zelle;
}

bool gleichAb(const QByteArray& vorher, const QByteArray& nachher, qsizetype ab)
{
    if (ab >= vorher.size())
        return true;
    return nachher.size() >= vorher.size() && nachher.mid(ab, vorher.size() - ab) == vorher.mid(ab);
}

Programmordner::Programmordner()
{
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/zev-fuzz-XXXXXX"));
    pruefen(ordner.isValid(), "a temporary program folder can be made");
    m_pfad = ordner.path();
}

Programmordner& Programmordner::frisch()
{
    static Programmordner p;
    QDir ordner(p.m_pfad);
    for (const QString& e : ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString pfad = ordner.filePath(e);
        if (!QFile::remove(pfad))
            QDir(pfad).removeRecursively();
    }
    pruefen(ordner.mkpath(QStringLiteral("DAT")) && ordner.mkpath(QStringLiteral("HIST")), "DAT and HIST can be made");
    p.m_k = std::make_unique<Kontext>(AppPaths(p.m_pfad), p.m_dialoge, p.m_uhr, p.m_shell, p.m_auswahl);
    for (int n = 1; n < Sprachtexte::Anzahl; ++n)
        p.m_k->texte.text[size_t(n)] = QStringLiteral("T%1").arg(n);
    SprachDatei::laden(p.paths(), QByteArray(), p.m_k->texte); // no file: the day and holiday-kind names
    return p;
}

void Programmordner::schreiben(const QString& relPfad, const QByteArray& bytes) const
{
    QFile f(m_pfad + QLatin1Char('/') + relPfad);
    pruefen(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), "an input file can be written");
}

std::optional<QByteArray> Programmordner::lesen(const QString& relPfad) const
{
    QFile f(m_pfad + QLatin1Char('/') + relPfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

void Programmordner::datSchreiben(const QStringList& namen, const QList<QByteArray>& teile) const
{
    for (qsizetype i = 0; i < namen.size() && i < teile.size(); ++i)
        schreiben(QStringLiteral("DAT/") + namen[i], teile[i]);
}

Dateien Programmordner::dat() const
{
    Dateien dateien;
    const QDir dat(m_pfad + QStringLiteral("/DAT"));
    for (const QString& name : dat.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        dateien.append({name, lesen(QStringLiteral("DAT/") + name).value_or("(unreadable)")});
    return dateien;
}

} // namespace Fuzz
