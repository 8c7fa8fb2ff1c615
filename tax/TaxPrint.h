#pragma once

#include <QString>

// The printout's template in the workstation folder and its worksheet.
QString TaxViewTemplatePath(); // Reports/TaxView.xlsx
inline const QString kTaxViewSheet = QStringLiteral("TARNWELL");

// Writes our own template of the paper tax invoice (captions only; the
// printout fills the values). False when the file could not be written.
bool WriteTaxViewTemplate(const QString &path);

// Fills a copy of the template with the stored invoice (the template is
// created when missing), saves it in Temp under a new name and opens it.
// Returns the file written; "" when nothing was written (reported).
QString PrintTaxInvoice(const QString &taxCd);
