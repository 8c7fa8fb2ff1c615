/*
 * Reads an .xlsx workbook back by running a Python script with openpyxl in a child process; the
 * script prints every sheet as JSON, and the constructor turns that JSON into XlsxReadSheet
 * records whose cells are keyed by reference, as in "B3". Call unavailable() first to learn
 * whether the interpreter and openpyxl can run at all. A failing read is kept as error text rather
 * than thrown, and leaves the sheet list empty. cell() and rowTexts() look cells up by row and
 * column numbers counted from 1.
 */
#include "XlsxReadBack.h"

#include "XlsxWriter.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
// A fixed interpreter path; unavailable() checks that it is executable before anything is started.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Exit status 3: openpyxl is not installed.
const char *const kScript = R"(
import json, sys
try:
    import openpyxl
except ImportError:
    sys.exit(3)
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            v = c.value
            if v is not None and not isinstance(v, (str, int, float, bool)):
                v = str(v)
            cells[c.coordinate] = {
                "t": c.data_type, "v": v, "bold": bool(c.font.b), "font": c.font.name or "",
                "fill": (c.fill.fgColor.rgb if c.fill.fill_type == "solid" else ""),
                "fmt": c.number_format, "border": c.border.left.style or "",
                "h": c.alignment.horizontal or "", "vert": c.alignment.vertical or ""}
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    out.append({"name": ws.title, "maxRow": ws.max_row, "maxCol": ws.max_column, "cells": cells,
                "widths": widths, "merged": [str(m) for m in ws.merged_cells.ranges],
                "defaultRowHeight": ws.sheet_format.defaultRowHeight})
print(json.dumps(out))
)";

// Copies one cell object, keyed by the script's short names (t, v, bold, font, fill, fmt, border,
// h, vert), into an XlsxReadCell; a key that is absent reads as an empty string or false.
XlsxReadCell readCell(const QJsonObject &o)
{
    XlsxReadCell c;
    c.type = o.value(QStringLiteral("t")).toString();
    // Strings, numbers and booleans arrive as they are; any other value (a date, for example)
    // arrives as the text Python's str() gives; an empty but styled cell has null.
    c.value = o.value(QStringLiteral("v"));
    c.bold = o.value(QStringLiteral("bold")).toBool();
    c.font = o.value(QStringLiteral("font")).toString();
    c.fill = o.value(QStringLiteral("fill")).toString();
    c.numberFormat = o.value(QStringLiteral("fmt")).toString();
    c.border = o.value(QStringLiteral("border")).toString();
    c.hAlign = o.value(QStringLiteral("h")).toString();
    c.vAlign = o.value(QStringLiteral("vert")).toString();
    return c;
}
} // namespace

XlsxReadCell XlsxReadSheet::cell(int row, int col) const
{
    // A cell the script skipped because it was empty and unstyled is not in the hash and comes
    // back as a default XlsxReadCell with a null value.
    return cells.value(ExcelColumnName(col) + QString::number(row));
}

QStringList XlsxReadSheet::rowTexts(int row) const
{
    QStringList texts;
    // Runs over columns 1 to maxCol, so every row of a sheet gives the same number of texts, with
    // "" for each missing cell.
    for (int col = 1; col <= maxCol; ++col) {
        const QJsonValue v = cell(row, col).value;
        // Numbers keep up to 15 significant digits behind the "n:" prefix, so 2 gives "n:2" and
        // never equals a string "2"; a boolean value, which is neither double nor string, gives
        // "".
        if (v.isDouble())
            texts << QStringLiteral("n:") + QString::number(v.toDouble(), 'g', 15);
        else
            texts << v.toString();
    }
    return texts;
}

QString XlsxReadBack::unavailable()
{
    if (!QFileInfo(kPython).isExecutable())
        return kPython + QStringLiteral(" is missing");
    QProcess p;
    // Importing openpyxl alone tells whether the module is installed; an ImportError gives a
    // non-zero exit.
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    // A wait past 60 seconds, a crash and any non-zero exit are all reported as openpyxl missing.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("openpyxl is missing (python3-openpyxl)");
    return {};
}

XlsxReadBack::XlsxReadBack(const QString &path)
{
    QProcess p;
    // The script goes in as the -c text and path becomes its sys.argv[1].
    p.start(kPython, {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    // Exit status 3 (no openpyxl), a Python error, a crash or a wait past 120 seconds all end
    // here, with Python's standard error appended; m_sheets stays empty and ok() is false.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openpyxl could not read ") + path + QStringLiteral(": ")
                  + QString::fromUtf8(p.readAllStandardError());
        return;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &parse);
    // Output that does not parse as a JSON array is refused as a whole; no sheet is kept.
    if (!doc.isArray()) {
        m_error = QStringLiteral("unreadable reader output: ") + parse.errorString();
        return;
    }
    for (const QJsonValue &s : doc.array()) {
        const QJsonObject o = s.toObject();
        XlsxReadSheet sheet;
        sheet.name = o.value(QStringLiteral("name")).toString();
        sheet.maxRow = o.value(QStringLiteral("maxRow")).toInt();
        sheet.maxCol = o.value(QStringLiteral("maxCol")).toInt();
        const QJsonObject cells = o.value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            sheet.cells.insert(it.key(), readCell(it.value().toObject()));
        const QJsonObject widths = o.value(QStringLiteral("widths")).toObject();
        // Only columns with a custom width appear, keyed by their letters as openpyxl stores them.
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths.insert(it.key(), it.value().toDouble());
        for (const QJsonValue &m : o.value(QStringLiteral("merged")).toArray())
            sheet.merged << m.toString();
        // A missing or null height reads as 0.
        sheet.defaultRowHeight = o.value(QStringLiteral("defaultRowHeight")).toDouble();
        m_sheets.push_back(std::move(sheet));
    }
}

const XlsxReadSheet &XlsxReadBack::sheet(size_t index) const
{
    // An index past the end returns one shared empty sheet (no name, no cells, sizes 0), so a test
    // can read its fields without a bounds check.
    static const XlsxReadSheet none;
    return index < m_sheets.size() ? m_sheets[index] : none;
}
