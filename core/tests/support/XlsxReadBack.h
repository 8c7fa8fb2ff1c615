#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <vector>

// A cell of a workbook as openpyxl reads it back (rows and columns from 1).
struct XlsxReadCell {
    QString type;       // openpyxl's data type: "s" string, "n" number, "f" formula
    QJsonValue value;   // Null for an empty cell
    bool bold = false;
    QString font;
    QString fill;       // ARGB of a solid fill, "" without
    QString numberFormat;
    QString border;     // style of the left border, "" without
    QString hAlign;
    QString vAlign;
};

struct XlsxReadSheet {
    QString name;
    int maxRow = 0;
    int maxCol = 0;
    QHash<QString, XlsxReadCell> cells;  // by reference, "B3"
    QHash<QString, double> widths;       // by column letters, as stored
    QStringList merged;                  // "A1:C1"
    double defaultRowHeight = 0;

    XlsxReadCell cell(int row, int col) const;
    // Row of cells as text: strings as they are, numbers as "n:<value>", empty as "".
    QStringList rowTexts(int row) const;
};

// Reads a workbook with Debian's openpyxl (/usr/bin/python3).
class XlsxReadBack {
public:
    // "" when the reader can run, else why not (the tests then skip).
    static QString unavailable();

    explicit XlsxReadBack(const QString &path);
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    const std::vector<XlsxReadSheet> &sheets() const { return m_sheets; }
    const XlsxReadSheet &sheet(size_t index = 0) const;

private:
    QString m_error;
    std::vector<XlsxReadSheet> m_sheets;
};
