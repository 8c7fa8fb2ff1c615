/*
 * Implements the buffered recordset. The constructor builds a lower-case name index over the
 * fields, the cursor moves over the stored rows, and every field read goes through currentRow,
 * which throws when the cursor is not on a row.
 */
#include "Db.h"

Recordset::Recordset(QStringList fields, std::vector<QVariantList> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows))
{
    // When names repeat without regard to case, the first column wins: with fields ID and id,
    // Value("ID") reads column 0.
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = m_fields.at(i).toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

void Recordset::MoveNext()
{
    // The cursor stops at RecordCount, the Eof position, so further MoveNext calls leave it there.
    if (m_pos < RecordCount())
        ++m_pos;
}

int Recordset::FieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

const QVariantList &Recordset::currentRow() const
{
    // SetPosition stores any number, so a negative or past-the-end cursor is only caught here, on
    // the first read.
    if (m_pos < 0 || m_pos >= RecordCount())
        throw DbException(DbErr::ObjectNotSet,
                          QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[size_t(m_pos)];
}

QVariant Recordset::Value(const QString &field) const
{
    const int i = FieldIndex(field);
    if (i < 0)
        throw DbException(DbErr::ItemNotFound, DbText::NoField.arg(field), field);
    return currentRow().at(i);
}

QVariant Recordset::Value(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DbException(DbErr::ItemNotFound, DbText::NoField.arg(index + 1), QString::number(index));
    return currentRow().at(index);
}

bool Recordset::IsNull(const QString &field) const
{
    const QVariant v = Value(field);
    return !v.isValid() || v.isNull();
}

QString Recordset::Text(const QString &field) const
{
    const QVariant v = Value(field);
    // Both Null and an empty text give "", so Text cannot tell them apart; IsNull can.
    return v.isValid() ? v.toString() : QString();
}

QString Recordset::Text(int index) const
{
    const QVariant v = Value(index);
    return v.isValid() ? v.toString() : QString();
}

void Recordset::Clear()
{
    *this = Recordset();
}
