#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file of fixed-length records, held in memory as raw bytes. Record k (1-based) lies at
// (k-1) x length. Reading past the end gives an empty record (all zero bytes); writing past the
// end fills the gap with zero bytes. A record the program did not change is written back byte
// for byte. save() replaces the whole file atomically.
class RecordFile {
public:
    explicit RecordFile(int recordLength);

    // Loads the file; a missing file gives an empty RecordFile and false.
    bool load(const QString& path);
    bool save(const QString& path, QString* error = nullptr) const;

    int recordLength() const { return m_length; }
    int recordCount() const { return int(m_data.size() / m_length); }
    bool isEmpty() const { return m_data.isEmpty(); }

    QByteArray record(int k) const;
    void setRecord(int k, const QByteArray& bytes); // cut or zero-filled to the record length

    const QByteArray& bytes() const { return m_data; }
    void setBytes(const QByteArray& data) { m_data = data; }

private:
    int m_length;
    QByteArray m_data;
};

// Text fields of a fixed-width record. Reading cuts at the first NUL and drops trailing blanks;
// writing pads with the given character (blank unless the file's owner says NUL) or cuts.
namespace Field {

QByteArray raw(const QByteArray& record, int offset, int width);
QByteArray bytes(const QByteArray& record, int offset, int width); // cut at NUL, trailing blanks dropped
QString text(const QByteArray& record, int offset, int width);     // the same, decoded from Windows-1252

void setBytes(QByteArray& record, int offset, int width, const QByteArray& value, char pad = ' ');
void setText(QByteArray& record, int offset, int width, const QString& value, char pad = ' ');

// Cuts a byte string at its first NUL and drops trailing blanks.
QByteArray trimField(const QByteArray& value);

} // namespace Field
