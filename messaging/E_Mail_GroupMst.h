#pragma once

#include "TemplateEditing.h"

class QLineEdit;

// Adds or renames one template category.
class E_Mail_GroupMst : public TemplateEditor {
    Q_OBJECT
public:
    explicit E_Mail_GroupMst(QWidget *parent = nullptr);

    // Edit mode for the category: caption, name and code.
    void setCategory(const QString &code, const QString &name);
    void save() override;

    QLineEdit *txtGroupNm = nullptr; // its "Tag" property holds the code
    QLabel *&LblTitle = heading;
};
