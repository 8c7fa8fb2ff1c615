#pragma once

#include <QString>

// The refusals of a name another category or template carries.
inline const QString kCategoryTakenText = QStringLiteral("이미 등록된 양식분류입니다. 확인하여 주십시오.!");
inline const QString kTemplateTakenText = QStringLiteral("이미 등록된 양식명입니다. 확인하여 주십시오.!");

// Positions of the arguments of the writing procedures, shared by the editors
// that fill them and the procedures that read them.
// sU_MailGroupMst: the category's code and its new name.
namespace CategoryRenameArg {
enum Index : int { Code, Name, Count };
} // namespace CategoryRenameArg
// sI_MailGroupSub: the category, the title, the body.
namespace TemplateInsertArg {
enum Index : int { Category, Title, Body, Count };
} // namespace TemplateInsertArg
// sU_MailGroupSub: the template's code, then as sI_MailGroupSub.
namespace TemplateUpdateArg {
enum Index : int { Code, Category, Title, Body, Count };
} // namespace TemplateUpdateArg

// Registers the mail template procedures by name.
void RegisterMessagingProcedures();
