#pragma once

#include <QByteArray>
#include <QTranslator>

// Qt's own texts (the file dialog's labels and keys, the calendars' tooltips) in the program's
// language, from the Qt translations installed on the system. English needs none.
class QtTexte {
public:
    QtTexte() = default;
    QtTexte(const QtTexte&) = delete;
    QtTexte& operator=(const QtTexte&) = delete;
    ~QtTexte();

    // Takes the language the settings name ("Deutsch", "English", "Francais", "Nederlands"; any
    // other name is German). False when Qt's texts of that language are not installed: they stay
    // English then.
    bool setzen(const QByteArray& sprachname);

private:
    void entfernen();

    QTranslator m_uebersetzer;
    bool m_installiert = false;
};
