#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

// Rows of a query, buffered whole: RecordCount is exact and the rows stay
// readable after the connection is closed. Field names compare without
// regard to case; a Null field is an invalid QVariant, never "".
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fields, std::vector<QVariantList> rows);

    int RecordCount() const { return int(m_rows.size()); }
    bool Eof() const { return m_pos >= RecordCount(); }
    bool Bof() const { return RecordCount() == 0 || m_pos < 0; }
    void MoveFirst() { m_pos = 0; }
    void MoveNext();
    int Position() const { return m_pos; }
    void SetPosition(int row) { m_pos = row; }

    int FieldCount() const { return int(m_fields.size()); }
    QString FieldName(int index) const { return m_fields.value(index); }
    const QStringList &FieldNames() const { return m_fields; }
    int FieldIndex(const QString &name) const; // -1 when absent
    bool HasField(const QString &name) const { return FieldIndex(name) >= 0; }

    // Fields of the current row; an unknown field or a row past the end
    // throws ItemNotFound / ObjectNotSet as the platform would.
    QVariant Value(const QString &field) const;
    QVariant Value(int index) const;
    bool IsNull(const QString &field) const;
    // Text of a field: Null reads as "".
    QString Text(const QString &field) const;
    QString Text(int index) const;

    const std::vector<QVariantList> &Rows() const { return m_rows; }
    // Hands the rows over without copying them (a procedure reshaping a
    // page's rows); the recordset is left with none.
    std::vector<QVariantList> TakeRows()
    {
        m_pos = 0;
        return std::exchange(m_rows, {});
    }
    void Clear();

private:
    const QVariantList &currentRow() const;

    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case name -> column
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
};
