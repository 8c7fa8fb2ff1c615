#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class dlgUpdateTax;

// The one-line input box (prompt, title); the typed answer, or an empty text
// when cancelled. Tests replace it; an empty function restores the real one.
using InputBoxHandler = std::function<QString(const QString &prompt, const QString &title)>;
QString InputBox(const QString &prompt, const QString &title);
void SetInputBoxHandler(InputBoxHandler handler);

// The electronic issue button of the invoice form: checks the right, the
// account settings and the whole form, asks for a missing e-mail address,
// issues the invoice and registers it. An invoice that already carries a
// document number is never issued again; a number the service gave is kept in
// the issue log at once, so a failed registration loses nothing.
void BtnETax_Click(dlgUpdateTax &dlg);

// Issues the form's invoice and returns the document number, or "" when
// nothing was issued (the reason has been shown).
QString Sp_SendETax(dlgUpdateTax &dlg);

// The service's page for the business's account (the list's 전자(TAX) 조회):
// the address of the installation setting [TaxService] Url in the desktop's
// browser. The account's keys are not put into the address, where browsers
// keep them; the user signs in on the page.
void OpenTaxServicePage();

// The call made before an invoice is deleted: true when the invoice has no
// document number, or the service agreed ("0000"); otherwise the failure is
// shown and the invoice must not be deleted.
bool TaxCanDelete(const QString &documentNumber);

// The transmission-state refresh of the invoice list. rowDocumentNumbers are
// the list's document-number cells in grid order (blank rows are skipped);
// progress receives the texts of the list's progress label, and an empty
// text when the work is over, before any box. Only an answer
// for the asked number counts; unanswered numbers are reported in the end box.
enum class TaxStateRefresh {
    NothingToAsk, // no row had a number, or no answer counted: no box, no new search
    Updated,      // states written and the result box shown: the list searches again
    Failed,       // reported; nothing written
};
TaxStateRefresh RefreshTaxStates(const QStringList &rowDocumentNumbers,
                                 const std::function<void(const QString &)> &progress = {});
