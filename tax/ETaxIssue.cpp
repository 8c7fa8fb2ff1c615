/*
 * Issues electronic tax invoices through the tax service and keeps the local records in step with
 * it. BtnETax_Click guards against reentry and checks the form and e-mail, then calls Sp_SendETax.
 * That call either reuses a number the service already gave for the same book and serial number or
 * sends a newly built document; it records the new number with logIssue and shows it on the
 * dialog, and a nonempty result leads to the dialog's registration. TaxCanDelete asks the service
 * before a numbered invoice is deleted, and RefreshTaxStates queries each document's state and
 * writes the answers in one transaction.
 */
#include "ETaxIssue.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Format.h"
#include "HiworksBillData.h"
#include "InstallSettings.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SettingsChecks.h"
#include "Setup.h"
#include "TaxAmounts.h"
#include "TaxService.h"
#include "WebPage.h"
#include "dlgUpdateTax.h"
#include "PositionalArgs.h"
#include "procedures_etc.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("전자세금계산서");

// A function-local static, so it exists on first use; it stays empty until SetInputBoxHandler
// installs a handler.
InputBoxHandler &inputHandler()
{
    static InputBoxHandler h;
    return h;
}

// A number the service gave for this book and serial number in the invoice's
// month that no stored invoice carries yet; "" when none.
QString pendingIssue(const TaxInvoice &inv)
{
    QString number;
    // When DbRun fails, read is false and any number is dropped; with no record, number stays
    // empty.
    const bool read = DbRun([&](DbSession &s) {
        PositionalArgs<ETaxPendingArg::Index> values;
        values[ETaxPendingArg::MakeDate] = inv.makeDt;
        values[ETaxPendingArg::BookNo] = inv.bookNo;
        values[ETaxPendingArg::IndexNo] = inv.indexNo;
        ProcArgs args(values.list());
        Recordset r = CallProcedure(s, QStringLiteral("sGet_TaxETaxPending"), args);
        if (r.RecordCount() > 0) {
            r.MoveFirst();
            // Only the first record is read, and blanks around the number are trimmed.
            number = r.Text(QStringLiteral("ETaxNo")).trimmed();
        }
    });
    return read ? number : QString();
}

// Keeps the number the moment the service gave it; an invoice already stored
// gets it at once as well, in the same transaction. False after a failure,
// reported.
bool logIssue(qint64 key, const TaxInvoice &inv, const QString &number)
{
    const QVector<DbParam> p = NamedArgs({
        {"@ETaxNo", number},
        {"@TaxCd", key == 0 ? QVariant() : QVariant(QString::number(key))},
        {"@TMakeType", inv.isPurchase() ? QStringLiteral("0") : QStringLiteral("1")},
        {"@BookNo", inv.bookNo},
        {"@IndexNo", inv.indexNo},
        {"@TMakeDt", inv.makeDt},
        {"@Tar_OwnRegNo", inv.target[dlgUpdateTax::Party::RegNo]},
        {"@Tar_CorpNm", inv.target[dlgUpdateTax::Party::Name]},
        // The total as the form shows it (none for zero).
        {"@PutTAmt", FormatTaxAmount(inv.putTAmt)},
        {"@AdminCd", CurrentAdminId},
    });
    // The database is tried twice before the log gives up.
    if (!DbOpen() && !DbOpen())
        return false;
    const bool ok = DbRun([&](DbSession &s) {
        ProcArgs args(p);
        CallProcedure(s, QStringLiteral("sI_TaxETaxIssue"), args);
    });
    DbClose();
    return ok;
}

} // namespace

QString InputBox(const QString &prompt, const QString &title)
{
    // An installed handler answers in place of the dialog; a cancelled dialog gives an empty
    // string, the same as an empty entry.
    if (inputHandler())
        return inputHandler()(prompt, title);
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, QString(), &ok);
    return ok ? text : QString();
}

void SetInputBoxHandler(InputBoxHandler handler)
{
    inputHandler() = std::move(handler);
}

QString Sp_SendETax(dlgUpdateTax &dlg)
{
    // The print right, the service setup and an existing number are checked before the database or
    // the service is touched; each refusal returns empty, which BtnETax_Click reads as no issue.
    if (!CanPrint(QStringLiteral("D0001")))
        return {};
    if (!CheckTaxServiceSetup())
        return {};
    const TaxInvoice invoice = dlg.formInvoice();
    // A form that carries a number was issued: never again.
    if (!invoice.eTaxNo.isEmpty())
        return {};

    // The same invoice issued before a registration that failed: take its number.
    if (!DbOpen())
        DbOpen();
    const QString pending = pendingIssue(invoice);
    DbClose();
    if (!pending.isEmpty()) {
        dlg.showETaxNumber(pending);
        MsgBox(QStringLiteral("전자발행 확인 : 이 책번호와 일련번호의 세금계산서는 이미 전자발행되었습니다. 발행된 "
                              "문서번호(")
                   + pending + QStringLiteral(")로 등록합니다."),
               MsgIcon::Information, MsgButtons::OK, kTitle);
        return pending;
    }

    // A payment box whose text is no whole amount is refused under the document's name of the amount.
    static const char *const paymentFields[] = {"money", "moneycheck", "bill", "uncollect"};
    const int unread = dlg.unreadablePayment();
    // unread is counted from Paid::Cash: that box maps to money and the next to moneycheck, and 0
    // means every box reads.
    QString bad = unread == 0 ? QString() : QString::fromLatin1(paymentFields[unread - dlgUpdateTax::Paid::Cash]);
    // The document is built only when every payment box reads; the builder may fill bad with the
    // field it refused, and an absent document is reported as a type mismatch naming bad.
    const std::optional<QByteArray> document =
        bad.isEmpty() ? BuildHiworksBillData(invoice, &bad) : std::optional<QByteArray>();
    if (!document) {
        DbShowError(DbError{RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다. (") + bad + u')',
                            QStringLiteral("Sp_SendETax")});
        return {};
    }
    TaxServiceClient client;
    SetMousePointer(MousePointer::Hourglass);
    const std::optional<QString> answer = client.IssueBill(TaxServiceAccountFromSetup(), *document);
    SetMousePointer(MousePointer::Default);
    if (!answer) {
        DbShowError(client.failure());
        return {};
    }
    // An answer that does not start with the OK prefix carries its error code in its first four
    // characters.
    if (!answer->startsWith(kTaxServiceOk)) {
        ShowTaxServiceError(answer->left(4));
        return {};
    }
    const QString number = TaxDocumentNumber(*answer);
    // A number that could not be recorded is a failure, not an issued invoice.
    if (number.isEmpty() || !logIssue(dlg.invoiceKey(), invoice, number))
        return {};
    dlg.showETaxNumber(number);
    return number;
}

void BtnETax_Click(dlgUpdateTax &dlg)
{
    if (BusyFlag)
        return;
    // A static flag with qScopeGuard: a second call while one is still running returns at once,
    // and the flag is cleared on every return path.
    static bool running = false;
    if (running)
        return;
    running = true;
    const auto done = qScopeGuard([] { running = false; });

    const QString issued = dlg.formInvoice().eTaxNo;
    if (!issued.isEmpty()) {
        MsgBox(QStringLiteral("전자발행 확인 : 이미 전자발행된 세금계산서입니다. (문서번호 : ") + issued
                   + QStringLiteral(")\r\n\r\n[발행(F2)]으로 저장하여 주십시오."),
               MsgIcon::Exclamation, MsgButtons::OK, kTitle);
        return;
    }
    if (!CheckTaxServiceSetup())
        return;
    // Everything the registration checks is checked before the service is asked.
    if (!dlg.CheckTaxForm())
        return;
    // Whatever InputBox returns is stored, even empty; Sp_SendETax does no further e-mail check.
    if (dlg.formInvoice().email.isEmpty()) {
        MsgBox(QStringLiteral("전자세금계산서 발행 : 수신하신 발행처에 대한 이메일 주소가 없습니다. [확인]후 이메일 "
                              "주소를 기재하여 주십시오!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("필수 : 이메일주소"));
        dlg.setEmail(InputBox(QStringLiteral("전자세금계산서를 수신하실 이메일 주소를 기재하여 주십시오.!"), kTitle));
    }
    const QString number = Sp_SendETax(dlg);
    // Only an issued or recovered number leads on to registration through BtnTax_Click.
    if (!number.isEmpty())
        dlg.BtnTax_Click();
}

void OpenTaxServicePage()
{
    RunWebPage(InstallSetting(QStringLiteral("TaxService"), QStringLiteral("Url"),
                              QStringLiteral("https://www.hiworks.com")));
}

bool TaxCanDelete(const QString &documentNumber)
{
    const QString number = documentNumber.trimmed();
    // An invoice with no number was never issued electronically, so it may be deleted without
    // asking the service.
    if (number.isEmpty())
        return true;
    TaxServiceClient client;
    SetMousePointer(MousePointer::Hourglass);
    const std::optional<QString> answer = client.CallBeforeDelete(TaxServiceAccountFromSetup(), number);
    SetMousePointer(MousePointer::Default);
    if (!answer) {
        DbShowError(client.failure());
        return false;
    }
    // Deletion is allowed only on an OK answer; a transport failure or an error code refuses it.
    if (answer->startsWith(kTaxServiceOk))
        return true;
    ShowTaxServiceError(answer->left(4));
    return false;
}

TaxStateRefresh RefreshTaxStates(const QStringList &rowDocumentNumbers,
                                 const std::function<void(const QString &)> &progress)
{
    const auto say = [&](const QString &text) {
        if (progress)
            progress(text);
    };
    const qsizetype n = rowDocumentNumbers.size();
    QList<std::pair<QString, QString>> results;
    int unanswered = 0;
    QString failedCode;
    // The client is created at the first non-blank number, so a list of blanks creates none and
    // returns NothingToAsk without a message.
    std::optional<TaxServiceClient> client;
    for (qsizetype i = 0; i < n; ++i) {
        say(QStringLiteral("국세청 전송결과 확인중 .....%1 / %2").arg(i + 1).arg(n));
        const QString number = rowDocumentNumbers.at(i).trimmed();
        if (number.isEmpty())
            continue;
        if (!client)
            client.emplace();
        const std::optional<QString> answer = client->QueryState(TaxServiceAccountFromSetup(), number);
        if (!answer) {
            say(QString());
            DbShowError(client->failure());
            // A transport failure ends the refresh at once, and states already gathered are not
            // written.
            return TaxStateRefresh::Failed;
        }
        const QStringList fields = answer->split(QStringLiteral("||"));
        // The answer is split on ||; for "D1||3 ..." when D1 was asked, state is "3", the first
        // character of the trimmed second field.
        const QString state = fields.size() >= 2 ? fields.at(1).trimmed().left(1) : QString();
        // Only an answer about the asked document may change its state.
        if (fields.size() >= 2 && fields.at(0).trimmed() == number && !state.isEmpty()) {
            results.append({number, state});
            continue;
        }
        ++unanswered;
        const QString code = answer->left(4);
        // Only the first four-digit code other than the OK code is named in the message; later
        // ones are counted but not named.
        if (failedCode.isEmpty() && code != kTaxServiceOk && code.size() == 4
            && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }))
            failedCode = code;
    }
    // This text is appended to either closing message: the count of unanswered documents and, when
    // known, the first error code with its text.
    const QString failures =
        unanswered == 0 ? QString()
                        : QStringLiteral("\r\n\r\n확인하지 못한 문서 : %1건").arg(unanswered)
                              + (failedCode.isEmpty() ? QString()
                                                      : QStringLiteral(" (오류번호(") + failedCode
                                                            + QStringLiteral("),  오류메시지 : ")
                                                            + TaxServiceResultText(failedCode) + u')');
    if (results.isEmpty()) {
        say(QString());
        if (unanswered > 0)
            MsgBox(QStringLiteral("국세청 전송결과 : 반영할 전송결과가 없습니다.") + failures, MsgIcon::Exclamation,
                   MsgButtons::OK, QStringLiteral("결과반영"));
        // NothingToAsk covers both an all-blank list and a run where no answer matched its
        // document.
        return TaxStateRefresh::NothingToAsk;
    }
    if (!DbOpen())
        DbOpen();
    const bool written = DbRun([&](DbSession &s) {
        // commit runs only after every update has been sent; a failure in DbRun makes the refresh
        // return Failed.
        DbTransaction tx(s);
        for (qsizetype j = 0; j < results.size(); ++j) {
            say(QStringLiteral("국세청결과 시스템에 반영중 .....%1 / %2").arg(j).arg(results.size()));
            PositionalArgs<ETaxStatusArg::Index> values;
            values[ETaxStatusArg::Number] = results.at(j).first;
            values[ETaxStatusArg::State] = results.at(j).second;
            ProcArgs args(values.list());
            CallProcedure(s, QStringLiteral("sU_TaxETaxStatus"), args);
        }
        tx.commit();
    });
    DbClose();
    say(QString());
    if (!written)
        return TaxStateRefresh::Failed;
    // The success message is shown only when every asked document was answered; otherwise the
    // message gives the count written along with the failures.
    if (unanswered == 0)
        MsgBox(QStringLiteral("국세청 전송결과 : 시스템에 국세청 전송결과를 성공적으로 반영 하였습니다.!"),
               MsgIcon::Information, MsgButtons::OK, QStringLiteral("결과반영"));
    else
        MsgBox(QStringLiteral("국세청 전송결과 : %1건의 전송결과를 반영하였습니다.").arg(results.size()) + failures,
               MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("결과반영"));
    return TaxStateRefresh::Updated;
}
