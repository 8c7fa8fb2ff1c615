#include "MDIForm1.h"

#include "CurrentUser.h"
#include "Db.h"
#include "LoginHistory.h"
#include "MsgBox.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>

namespace {
QPointer<MDIForm1> g_instance;
} // namespace

MDIForm1::MDIForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DODAreru - ") + CurrentAdminName);
    auto *area = new QMdiArea;
    area->setViewMode(QMdiArea::TabbedView);
    setCentralWidget(area);
    resize(1024, 720);
}

MDIForm1 *MDIForm1::instance(bool create)
{
    if (!g_instance && create)
        g_instance = new MDIForm1;
    return g_instance;
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    if (!DbOpen())
        DbOpen();
    WriteLoginHistory(1);
    DbClose();
    event->accept();
}
