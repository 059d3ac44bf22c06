/*
 * Keeps a whole fixed-length record file in one byte array: load() and save() pass it whole
 * through FileStore, record() copies one slice out padded with zeros, and setRecord() first grows
 * the array with zeros and then overwrites one slice. The Field functions read and write
 * fixed-width text inside one record's bytes, in Windows-1252.
 */
#include "common/RecordFile.h"

#include "common/CodePage.h"
#include "common/FileStore.h"

// A length of zero or below becomes 1, so recordCount() never divides by zero and record offsets
// stay apart.
RecordFile::RecordFile(int recordLength) : m_length(recordLength > 0 ? recordLength : 1) {}

bool RecordFile::load(const QString& path)
{
    auto data = FileStore::readAll(path);
    if (!data) {
        m_data.clear();
        return false;
    }
    m_data = *data;
    return true;
}

bool RecordFile::save(const QString& path, QString* error) const
{
    return FileStore::saveAll(path, m_data, error);
}

QByteArray RecordFile::record(int k) const
{
    QByteArray rec(m_length, '\0');
    if (k < 1)
        return rec;
    // Computed in qsizetype so a large k cannot overflow int; with length 66, record 3 starts at
    // byte 132.
    const qsizetype pos = qsizetype(k - 1) * m_length;
    if (pos >= m_data.size())
        return rec;
    // A short last record is copied as far as it goes: with 150 bytes of data and length 66,
    // record 3 gets 18 bytes and its other 48 stay zero.
    const qsizetype n = qMin<qsizetype>(m_length, m_data.size() - pos);
    std::copy_n(m_data.constData() + pos, n, rec.data());
    return rec;
}

void RecordFile::setRecord(int k, const QByteArray& bytes)
{
    if (k < 1)
        return;
    const qsizetype pos = qsizetype(k - 1) * m_length;
    if (m_data.size() < pos + m_length)
        m_data.append(QByteArray(pos + m_length - m_data.size(), '\0'));
    QByteArray rec = bytes.left(m_length);
    if (rec.size() < m_length)
        rec.append(QByteArray(m_length - rec.size(), '\0'));
    std::copy_n(rec.constData(), m_length, m_data.data() + pos);
}

namespace Field {

QByteArray raw(const QByteArray& record, int offset, int width)
{
    if (offset < 0 || width <= 0 || offset >= record.size())
        return {};
    return record.mid(offset, width);
}

QByteArray trimField(const QByteArray& value)
{
    QByteArray v = value;
    const qsizetype nul = v.indexOf('\0');
    if (nul >= 0)
        v.truncate(nul);
    qsizetype end = v.size();
    while (end > 0 && v[end - 1] == ' ')
        --end;
    v.truncate(end);
    return v;
}

QByteArray bytes(const QByteArray& record, int offset, int width)
{
    return trimField(raw(record, offset, width));
}

QString text(const QByteArray& record, int offset, int width)
{
    return CodePage::fromCp1252(bytes(record, offset, width));
}

void setBytes(QByteArray& record, int offset, int width, const QByteArray& value, char pad)
{
    if (offset < 0 || width <= 0)
        return;
    // The gap before the field is filled with NUL, not the pad, so only the field itself gets pad
    // characters.
    if (record.size() < offset + width)
        record.append(QByteArray(offset + width - record.size(), '\0'));
    QByteArray v = value.left(width);
    if (v.size() < width)
        v.append(QByteArray(width - v.size(), pad));
    std::copy_n(v.constData(), width, record.data() + offset);
}

void setText(QByteArray& record, int offset, int width, const QString& value, char pad)
{
    setBytes(record, offset, width, CodePage::toCp1252(value), pad);
}

} // namespace Field
