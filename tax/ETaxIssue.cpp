#include "ETaxIssue.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Format.h"
#include "InstallSettings.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SettingsChecks.h"
#include "Setup.h"
#include "TaxService.h"
#include "WebPage.h"
#include "dlgUpdateTax.h"
#include "procedures_etc.h"

#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("전자세금계산서");

QString issueTagOf(const QObject *o)
{
    return o->property("Tag").toString();
}

InputBoxHandler &inputHandler()
{
    static InputBoxHandler h;
    return h;
}

// A number the service gave for this book and serial number in the invoice's
// month that no stored invoice carries yet; "" when none.
QString pendingIssue(const ETaxForm &f)
{
    QString serial;
    for (const QString &d : f.serial)
        serial += d.trimmed();
    QString number;
    const bool read = DbRun([&](DbSession &s) {
        ProcArgs args(QVariantList{f.issueDate.toString(QStringLiteral("yyyy-MM-dd")),
                                   f.book0.trimmed() + f.book1.trimmed(), serial});
        Recordset r = CallProcedure(s, QStringLiteral("sGet_TaxETaxPending"), args);
        if (r.RecordCount() > 0) {
            r.MoveFirst();
            number = r.Text(QStringLiteral("ETaxNo")).trimmed();
        }
    });
    return read ? number : QString();
}

// Keeps the number the moment the service gave it; an invoice already stored
// gets it at once as well, in the same transaction. False after a failure,
// reported.
bool logIssue(const dlgUpdateTax &dlg, const ETaxForm &f, const QString &number)
{
    QString serial;
    for (const QString &d : f.serial)
        serial += d.trimmed();
    const bool purchase = f.purchase;
    const auto &counterpart = purchase ? f.supplier : f.receiver;
    const QString key = issueTagOf(dlg.lblKey).trimmed();
    const QVector<DbParam> p = NamedArgs({
        {"@ETaxNo", number},
        {"@TaxCd", key.isEmpty() ? QVariant() : QVariant(key)},
        {"@TMakeType", purchase ? QStringLiteral("0") : QStringLiteral("1")},
        {"@BookNo", f.book0.trimmed() + f.book1.trimmed()},
        {"@IndexNo", serial},
        {"@TMakeDt", f.issueDate.toString(QStringLiteral("yyyy-MM-dd"))},
        {"@Tar_OwnRegNo", counterpart[0].trimmed()},
        {"@Tar_CorpNm", counterpart[1].trimmed()},
        {"@PutTAmt", f.totalTag.trimmed()},
        {"@AdminCd", CurrentAdminId},
    });
    if (!DbOpen() && !DbOpen())
        return false;
    const bool ok = DbRun([&](DbSession &s) {
        ProcArgs args(p);
        CallProcedure(s, QStringLiteral("sI_TaxETaxIssue"), args);
    });
    DbClose();
    return ok;
}

void showNumber(dlgUpdateTax &dlg, const QString &number)
{
    dlg.TxtETaxNo->setText(QStringLiteral("문서번호 : ") + number);
    dlg.TxtETaxNo->setProperty("Tag", number);
}

} // namespace

QString InputBox(const QString &prompt, const QString &title)
{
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

ETaxForm ReadETaxForm(const dlgUpdateTax &dlg)
{
    ETaxForm f;
    for (size_t i = 0; i < 6; ++i) {
        f.supplier[i] = dlg.LblInputTax[i]->text();
        f.receiver[i] = dlg.LblOutPutTax[i]->text();
    }
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 7; ++c)
            f.items[r][c] = dlg.TxtTax1[7 * r + c]->text();
    f.taxable = dlg.Option1[0]->isChecked();
    f.purchase = dlg.taxKind() == QLatin1String("IN");
    f.book0 = dlg.TxtTaxIndex[0]->text();
    f.book1 = dlg.TxtTaxIndex[1]->text();
    for (size_t i = 0; i < 6; ++i)
        f.serial[i] = dlg.TxtTaxIndex[i + 2]->text();
    f.issueDate = dlg.DTPMakeDt->date();
    f.supplyTag = issueTagOf(dlg.LblTaxAmt[1]);
    f.vatTag = issueTagOf(dlg.LblTaxVatAmt[1]);
    f.totalTag = issueTagOf(dlg.LblTaxTotalAmt);
    f.remark = dlg.TxtTax0->toPlainText();
    f.claim = dlg.OptTaxType[0]->isChecked();
    for (size_t i = 0; i < 4; ++i)
        f.payments[i] = dlg.TxtTax[i + 1]->text();
    f.email = dlg.LblEmail->text();
    f.contactName = dlg.LblStaff->text();
    f.mobile = dlg.LblTelNo->text();
    return f;
}

QString Sp_SendETax(dlgUpdateTax &dlg)
{
    if (!CanPrint(QStringLiteral("D0001")))
        return {};
    if (!CheckTaxServiceSetup())
        return {};
    // A form that carries a number was issued: never again.
    const QString issued = issueTagOf(dlg.TxtETaxNo).trimmed();
    if (!issued.isEmpty())
        return {};
    const ETaxForm form = ReadETaxForm(dlg);

    // The same invoice issued before a registration that failed: take its number.
    if (!DbOpen())
        DbOpen();
    const QString pending = pendingIssue(form);
    DbClose();
    if (!pending.isEmpty()) {
        showNumber(dlg, pending);
        MsgBox(QStringLiteral("전자발행 확인 : 이 책번호와 일련번호의 세금계산서는 이미 전자발행되었습니다. 발행된 "
                              "문서번호(")
                   + pending + QStringLiteral(")로 등록합니다."),
               MsgIcon::Information, MsgButtons::OK, kTitle);
        return pending;
    }

    QString bad;
    const std::optional<QByteArray> document = BuildHiworksBillData(form, &bad);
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
    if (!answer->startsWith(kTaxServiceOk)) {
        ShowTaxServiceError(answer->left(4));
        return {};
    }
    const QString number = TaxDocumentNumber(*answer);
    // A number that could not be recorded is a failure, not an issued invoice.
    if (number.isEmpty() || !logIssue(dlg, form, number))
        return {};
    showNumber(dlg, number);
    return number;
}

void BtnETax_Click(dlgUpdateTax &dlg)
{
    if (BusyFlag)
        return;
    static bool running = false;
    if (running)
        return;
    running = true;
    const auto done = qScopeGuard([] { running = false; });

    const QString issued = issueTagOf(dlg.TxtETaxNo).trimmed();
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
    if (dlg.LblEmail->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("전자세금계산서 발행 : 수신하신 발행처에 대한 이메일 주소가 없습니다. [확인]후 이메일 "
                              "주소를 기재하여 주십시오!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("필수 : 이메일주소"));
        dlg.LblEmail->setText(
            InputBox(QStringLiteral("전자세금계산서를 수신하실 이메일 주소를 기재하여 주십시오.!"), kTitle));
    }
    const QString number = Sp_SendETax(dlg);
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
            return TaxStateRefresh::Failed;
        }
        const QStringList fields = answer->split(QStringLiteral("||"));
        const QString state = fields.size() >= 2 ? fields.at(1).trimmed().left(1) : QString();
        // Only an answer about the asked document may change its state.
        if (fields.size() >= 2 && fields.at(0).trimmed() == number && !state.isEmpty()) {
            results.append({number, state});
            continue;
        }
        ++unanswered;
        const QString code = answer->left(4);
        if (failedCode.isEmpty() && code != kTaxServiceOk && code.size() == 4
            && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }))
            failedCode = code;
    }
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
        return TaxStateRefresh::NothingToAsk;
    }
    if (!DbOpen())
        DbOpen();
    const bool written = DbRun([&](DbSession &s) {
        DbTransaction tx(s);
        for (qsizetype j = 0; j < results.size(); ++j) {
            say(QStringLiteral("국세청결과 시스템에 반영중 .....%1 / %2").arg(j).arg(results.size()));
            ProcArgs args(QVariantList{results.at(j).first, results.at(j).second});
            CallProcedure(s, QStringLiteral("sU_TaxETaxStatus"), args);
        }
        tx.commit();
    });
    DbClose();
    say(QString());
    if (!written)
        return TaxStateRefresh::Failed;
    if (unanswered == 0)
        MsgBox(QStringLiteral("국세청 전송결과 : 시스템에 국세청 전송결과를 성공적으로 반영 하였습니다.!"),
               MsgIcon::Information, MsgButtons::OK, QStringLiteral("결과반영"));
    else
        MsgBox(QStringLiteral("국세청 전송결과 : %1건의 전송결과를 반영하였습니다.").arg(results.size()) + failures,
               MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("결과반영"));
    return TaxStateRefresh::Updated;
}
