#pragma once

#include "TemplateEditing.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

// Adds or edits one mail template: category, title and body.
class E_Mail_GroupSub : public TemplateEditor {
    Q_OBJECT
public:
    explicit E_Mail_GroupSub(QWidget *parent = nullptr);

    // Loads the template into the editor (edit mode).
    void GetGroupSubData(const QString &nSubCd);
    void save() override;

    QComboBox *CbGroup = nullptr;
    QLineEdit *txtTitle = nullptr;     // txtGroupSub(0); its "Tag" property holds the code
    QPlainTextEdit *txtBody = nullptr; // txtGroupSub(1)
    QFrame *PLtxtBack = nullptr;
    QLabel *&lblTitle1 = heading;

private:
    void FillMailGroupCombo(const QString &selectCd);
};
