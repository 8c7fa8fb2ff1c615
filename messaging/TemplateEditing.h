#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>

#include <functional>

class E_Mail_GroupSelect;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the two template editors share: heading and subtitle, the save and
// close buttons, F12 saves (the button's caption says F2), Esc closes.
class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    bool pboolAdd = false;
    virtual void save() = 0;

    QLabel *heading = nullptr;
    QPushButton *BtnSave = nullptr;

protected:
    TemplateEditor(const QString &name, const QString &caption, const QString &subtitle, QWidget *parent);
    // The fields go into root between the subtitle and the buttons.
    QVBoxLayout *root = nullptr;
    void addButtons();
    void keyPressEvent(QKeyEvent *event) override;
};

// The write of a template editor: opens the connection; for a new record the
// name check first (a taken name gives its box and puts the focus on nameBox);
// then the procedure. Busy state while it runs; true when the write succeeded.
struct TemplateWrite {
    bool isNew = false;
    QString sameNameProcedure;
    QString name;
    QString takenText;
    QString takenTitle;
    QString procedure;
    QVariantList args;
};
bool WriteTemplateRecord(QWidget *editor, QWidget *nameBox, const TemplateWrite &write);

// Runs refresh on the loaded template manager with an open connection.
void RefreshTemplateManager(const std::function<void(E_Mail_GroupSelect &)> &refresh);
