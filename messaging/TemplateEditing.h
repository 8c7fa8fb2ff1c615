#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class E_Mail_GroupSelect;
class QWidget;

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
