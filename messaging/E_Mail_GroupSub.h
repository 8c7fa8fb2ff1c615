#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Adds or edits one mail template: category, title and body.
class E_Mail_GroupSub : public QDialog {
    Q_OBJECT
public:
    explicit E_Mail_GroupSub(QWidget *parent = nullptr);

    bool pboolAdd = false;
    // Loads the template into the editor (edit mode).
    void GetGroupSubData(const QString &nSubCd);
    void save();

    QComboBox *CbGroup = nullptr;
    QLineEdit *txtTitle = nullptr;     // txtGroupSub(0); its "Tag" property holds the code
    QPlainTextEdit *txtBody = nullptr; // txtGroupSub(1)
    QFrame *PLtxtBack = nullptr;
    QLabel *lblTitle1 = nullptr;
    QPushButton *BtnSave = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FillMailGroupCombo(const QString &selectCd);
};
