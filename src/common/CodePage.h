#pragma once

#include <QByteArray>
#include <QString>

// The two single-byte code pages of the program: Windows-1252 for files and screens,
// code page 850 for the names that go to the locks and come back in history records.
// Every one of the 256 byte values converts in both directions; a character that a code page
// cannot hold becomes '?'.
namespace CodePage {

QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);
// Whether Windows-1252 holds the character (it is stored as itself, not as '?').
bool inCp1252(QChar c);

QString fromCp850(const QByteArray& bytes);
QByteArray toCp850(const QString& text);

// Byte-wise conversions between the two code pages (a byte with no counterpart becomes '?').
QByteArray cp1252ToCp850(const QByteArray& bytes);
QByteArray cp850ToCp1252(const QByteArray& bytes);

QChar cp1252Char(unsigned char byte);

} // namespace CodePage
