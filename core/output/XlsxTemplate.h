#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <utility>

// Fills an .xlsx template that an office may have restyled: opens the file,
// sets the text of single cells of a named sheet and saves the result under
// another name. A filled cell keeps its style and becomes an inline string;
// cells and rows missing from the sheet are added. Every other member of the
// workbook, and every untouched cell, is copied unchanged.
class XlsxTemplate {
public:
    explicit XlsxTemplate(const QString &path);

    // False when the file could not be read as a workbook, or a save failed
    // (errorText says why).
    bool ok() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    bool hasSheet(const QString &name) const;

    // Row and column count from 1. An empty text leaves the cell empty (its
    // style stays); characters XML cannot hold are left out and the text is
    // cut to the longest a cell holds. A sheet or cell that does not exist
    // makes saveAs fail.
    void setText(const QString &sheet, int row, int col, const QString &text);

    // Writes the filled workbook to a new file: never over an existing one,
    // and no partial file is left when it fails (errorText says why).
    bool saveAs(const QString &path);

private:
    using CellEdits = std::map<std::pair<int, int>, QString>; // (row, col) -> text

    const QByteArray *entry(const QString &name) const;
    bool fillSheet(const QByteArray &xml, const CellEdits &edits, QByteArray *filled) const;

    QList<std::pair<QString, QByteArray>> m_entries; // zip members in their order
    QHash<QString, QString> m_sheetPaths;            // sheet name -> member path
    std::map<QString, CellEdits> m_edits;            // by sheet name
    QString m_badEdit;                               // first edit that cannot be made
    QString m_error;
};

// A template is small; these bound what a damaged or hostile file (a zip bomb)
// can make us read and unpack.
constexpr qint64 kXlsxMaxEntryBytes = 64LL * 1024 * 1024;
constexpr qint64 kXlsxMaxTotalBytes = 256LL * 1024 * 1024;

// The zip container of a workbook. Reading refuses members above the caps,
// a wrong CRC, encrypted or unknown packing, and names that are no plain
// relative paths or that repeat.
bool ReadZipEntries(const QByteArray &zip, QList<std::pair<QString, QByteArray>> *entries, QString *error);
// Deflated members; empty when the entries exceed what ReadZipEntries takes back.
QByteArray WriteZipEntries(const QList<std::pair<QString, QByteArray>> &entries);

// Temp/yyyyMMddhhmmss.xlsx of the workstation, or with "_n" when a printout of
// the same second is there; the Temp folder is made when missing.
QString NewFilledWorkbookPath();
