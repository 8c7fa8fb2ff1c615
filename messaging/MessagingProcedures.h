#pragma once

#include <QString>

// The refusals of a name another category or template carries.
inline const QString kCategoryTakenText = QStringLiteral("이미 등록된 양식분류입니다. 확인하여 주십시오.!");
inline const QString kTemplateTakenText = QStringLiteral("이미 등록된 양식명입니다. 확인하여 주십시오.!");

// Registers the mail template procedures by name.
void RegisterMessagingProcedures();
