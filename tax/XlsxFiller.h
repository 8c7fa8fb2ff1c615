#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <utility>

// Fills cells of an existing .xlsx workbook (a template an office may restyle)
// and saves the result as a new file. Everything else of the workbook is kept
// byte for byte; a filled cell keeps its style and becomes an inline string.
class XlsxFiller {
public:
    // Reads the workbook; false (error() says why) when it is no readable .xlsx.
    bool open(const QString &path);
    QString error() const { return m_error; }

    bool hasSheet(const QString &name) const;
    // Rows and columns from 1, as the sheet counts them.
    void setText(const QString &sheet, int row, int col, const QString &text);
    // Writes the filled workbook to path (never over an existing file).
    bool saveAs(const QString &path);

private:
    QString sheetPart(const QString &name) const;
    bool fillSheet(const QString &part, const std::map<std::pair<int, int>, QString> &cells);

    QList<std::pair<QString, QByteArray>> m_entries; // zip entries in their order
    QHash<QString, QString> m_sheetParts;            // sheet name -> part path
    QHash<QString, std::map<std::pair<int, int>, QString>> m_cells;
    QString m_error;
};

// The zip container of a workbook (deflated entries); exposed for tests.
bool ReadZipEntries(const QByteArray &zip, QList<std::pair<QString, QByteArray>> *entries, QString *error);
QByteArray WriteZipEntries(const QList<std::pair<QString, QByteArray>> &entries);
