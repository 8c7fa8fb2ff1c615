/*
 * Every message box goes through one handler held in a function-local static. When a handler is
 * set, MsgBox hands it the call and returns its answer. Otherwise showReal builds a QMessageBox,
 * runs it modally and maps the button pressed back to a MsgAnswer. An empty function passed to
 * SetMsgBoxHandler brings the real box back. A process without a QApplication shows nothing and
 * gets OK.
 */
#include "MsgBox.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

#include <utility>

namespace {
// The static is built on first use, so it exists whatever order globals start in, and it starts
// empty.
MsgBoxHandler &handler()
{
    static MsgBoxHandler h;
    return h;
}

MsgAnswer showReal(const MsgBoxCall &call)
{
    // A plain QCoreApplication, or no application at all, cannot show widgets, so the box is
    // skipped and the answer is OK.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return MsgAnswer::OK;
    QMessageBox box;
    box.setWindowTitle(call.title);
    QString shown = call.text;
    // Callers pass CR LF breaks, and they are reduced to a bare line feed before the text reaches
    // the box.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // User data in a box (a name with "<b>") never changes what it says.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    switch (call.icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    QMessageBox::StandardButtons buttons;
    switch (call.buttons) {
    case MsgButtons::OK: buttons = QMessageBox::Ok; break;
    case MsgButtons::OKCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(buttons);
    // The standard buttons get Korean captions. box.button gives null for buttons not in this set,
    // so only the buttons shown are relabelled.
    for (const auto &[button, caption] : {std::pair{QMessageBox::Ok, "확인"}, std::pair{QMessageBox::Cancel, "취소"},
                                          std::pair{QMessageBox::Yes, "예"}, std::pair{QMessageBox::No, "아니오"}})
        if (QAbstractButton *b = box.button(button))
            b->setText(QString::fromUtf8(caption));
    // exec gives the standard button pressed; Ok falls into default and gives OK.
    switch (box.exec()) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default:
        // Closing a Yes/No box with the title bar counts as No.
        return call.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::OK;
    }
}
} // namespace

MsgAnswer MsgBox(const QString &text, MsgIcon icon, MsgButtons buttons, const QString &title)
{
    const MsgBoxCall call{text, icon, buttons, title};
    // A set handler replaces the box entirely and gets the same call the real box would.
    if (handler())
        return handler()(call);
    return showReal(call);
}

void SetMsgBoxHandler(MsgBoxHandler h)
{
    handler() = std::move(h);
}
