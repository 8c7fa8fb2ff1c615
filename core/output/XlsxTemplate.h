#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>
#include <vector>

// Fills an .xlsx template that an office may have restyled: opens the file,
// sets the text of single cells of a named sheet (each cell keeps its style;
// cells and rows missing from the sheet are added) and saves the result under
// another name. Everything else in the workbook is copied unchanged.
class XlsxTemplate {
public:
    explicit XlsxTemplate(const QString &path);

    // False when the file could not be read as a workbook (errorText says why).
    bool ok() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    bool hasSheet(const QString &name) const;

    // Row and column count from 1. An empty text leaves the cell empty.
    void setText(const QString &sheet, int row, int col, const QString &text);

    // Writes the filled workbook; false when it could not be written (no
    // partial file is left) or the template was unusable.
    bool saveAs(const QString &path);

private:
    using CellEdits = std::map<std::pair<int, int>, QString>; // (row, col) -> text

    const QByteArray *entry(const QString &name) const;
    QString sheetPath(const QString &sheet) const;
    QByteArray filledSheet(const QByteArray &xml, const CellEdits &edits) const;

    std::vector<std::pair<QString, QByteArray>> m_entries; // zip members in order
    std::map<QString, CellEdits> m_edits;                  // by sheet member path
    QString m_error;
};
