#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Adds or renames one template category.
class E_Mail_GroupMst : public QDialog {
    Q_OBJECT
public:
    explicit E_Mail_GroupMst(QWidget *parent = nullptr);

    bool pboolAdd = false;
    // Edit mode for the category: caption, name and code.
    void setCategory(const QString &code, const QString &name);
    void save();

    QLineEdit *txtGroupNm = nullptr; // its "Tag" property holds the code
    QLabel *LblTitle = nullptr;
    QPushButton *BtnSave = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
