/*
 * Installs Qt's own qtbase translation for the program's language; m_installiert records whether
 * the one QTranslator is installed and so must be removed again.
 */
#include "app/QtTexte.h"

#include "common/Sprachgebiet.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

QtTexte::~QtTexte()
{
    entfernen();
}

void QtTexte::entfernen()
{
    if (m_installiert)
        QCoreApplication::removeTranslator(&m_uebersetzer);
    m_installiert = false;
}

bool QtTexte::setzen(const QByteArray& sprachname)
{
    // Removing first means a failed load or a choice of English leaves Qt's texts in English, not
    // in the language chosen before.
    entfernen();
    const QLocale gebiet = Sprachgebiet(sprachname);
    if (gebiet.language() == QLocale::English)
        return true;
    if (!m_uebersetzer.load(gebiet, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    m_installiert = QCoreApplication::installTranslator(&m_uebersetzer);
    return m_installiert;
}
