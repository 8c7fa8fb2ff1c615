/*
 * Registers the mail template schema and procedures, a demo seed and the four mail windows. The
 * seed writes two categories and three templates through the same procedures the editors call, so
 * demo data takes the same path as data typed by users.
 */
#include "Messaging.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "E_Mail_GroupMst.h"
#include "E_Mail_GroupSelect.h"
#include "E_Mail_GroupSub.h"
#include "E_Mail_Send.h"
#include "WindowRegistry.h"
#include "MessagingProcedures.h"
#include "PositionalArgs.h"

extern const char *const kMessagingSchema;

namespace {
// Two categories with a template each, written as the editors write them.
void seedDemoMessaging(DbSession &s)
{
    // Returns the first value of the procedure's first row, a null QVariant when it returns none.
    const auto category = [&s](const char *name) {
        ProcArgs args(QVariantList{QString::fromUtf8(name)});
        const Recordset r = CallProcedure(s, QStringLiteral("sI_MailGroupMst"), args);
        return r.Rows().empty() ? QVariant() : r.Rows().front().value(0);
    };
    const auto templ = [&s](const QVariant &group, const char *title, const char *body) {
        // Arguments placed by TemplateInsertArg position so they stay in the order sI_MailGroupSub
        // reads.
        PositionalArgs<TemplateInsertArg::Index> values;
        values[TemplateInsertArg::Category] = group;
        values[TemplateInsertArg::Title] = QString::fromUtf8(title);
        values[TemplateInsertArg::Body] = QString::fromUtf8(body);
        ProcArgs args(values.list());
        CallProcedure(s, QStringLiteral("sI_MailGroupSub"), args);
    };
    const QVariant notice = category("안내");
    const QVariant payment = category("결제");
    templ(notice, "세차 일정 안내", "안녕하세요.\r\n다음 주 세차 일정을 안내해 드립니다.\r\n감사합니다.");
    templ(payment, "월 이용료 청구 안내", "이번 달 이용료 청구 내역을 보내 드립니다.\r\n첨부 파일을 확인하여 주십시오.");
    // Filed under category code 1 rather than a code returned above.
    templ(1, "감사 인사", "항상 저희 세차 서비스를 이용해 주셔서 감사합니다.");
}
} // namespace

void RegisterMessaging()
{
    RegisterSchema(1500, QStringLiteral("messaging"), kMessagingSchema);
    RegisterMessagingProcedures();
    // The static's initializer runs once, so repeated calls register the seed only once.
    static const bool seeded = (RegisterDemoSeed(1500, seedDemoMessaging), true);
    Q_UNUSED(seeded);
    WindowRegistry &r = WindowRegistry::instance();
    // Each factory creates a new window per request.
    r.registerWindow(QStringLiteral("E_Mail_Send"), WindowKind::Modal, [] { return new E_Mail_Send; });
    r.registerWindow(QStringLiteral("E_Mail_GroupSelect"), WindowKind::Modal, [] { return new E_Mail_GroupSelect; });
    r.registerWindow(QStringLiteral("E_Mail_GroupMst"), WindowKind::Modal, [] { return new E_Mail_GroupMst; });
    r.registerWindow(QStringLiteral("E_Mail_GroupSub"), WindowKind::Modal, [] { return new E_Mail_GroupSub; });
}
