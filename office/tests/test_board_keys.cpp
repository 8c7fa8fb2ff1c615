#include "MsgBox.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmBoard.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The board with no network, as the user meets it: its page fails, the real
// box shows once and is closed with Enter, then Esc closes the board, with
// the main window behind it active before the board opened.
TEST(BoardKeys, EscapeClosesTheBoardAfterItsFailureBox)
{
    TestWorkstation ws;
    QTcpServer probe; // a port nothing listens on
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    ws.writeFile(QStringLiteral("Install.ini"), QStringLiteral("[Web]\nBoard=http://127.0.0.1:%1\n").arg(port).toUtf8());

    QWidget main;
    main.resize(400, 300);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    SetMsgBoxHandler({}); // real boxes, closed with Enter as the user does
    int boxes = 0;
    QTimer user;
    const auto answerBoxes = [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeWindow())) {
            ++boxes;
            QTest::keyClick(box, Qt::Key_Return);
        }
    };
    QObject::connect(&user, &QTimer::timeout, answerBoxes);
    user.start(20);
    // A box over the main window first (the schedule reminder after login)
    // gives the focus back to it.
    MsgBox(QStringLiteral("총 1개의 확인되지 않은 일정이 있습니다.!!"), MsgIcon::Information);
    ASSERT_EQ(boxes, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
    boxes = 0;
    user.disconnect();
    auto *board = qobject_cast<frmBoard *>(WindowRegistry::instance().load(QStringLiteral("frmBoard")));
    ASSERT_NE(board, nullptr);
    board->setParent(&main, board->windowFlags());
    board->BTYPE(QStringLiteral("3"), QString());

    QString escapedIn; // the window the Esc went to
    bool deactivated = false;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget *active = QApplication::activeWindow();
        if (active == board && !deactivated && boxes == 0) {
            // The page's view takes the activation from the board while it
            // loads, as the window system does: no window is active when the
            // failure box shows.
            deactivated = true;
            QApplication::setActiveWindow(nullptr);
        } else if (qobject_cast<QMessageBox *>(active)) {
            answerBoxes();
        } else if (boxes > 0 && active && escapedIn.isEmpty()) {
            // The keyboard goes where the focus is, as the window system sends it.
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : active;
            escapedIn = QString::fromLatin1(focus->window()->metaObject()->className());
            QTest::keyClick(focus, Qt::Key_Escape);
        }
    });
    QTimer::singleShot(20000, board, [board] {
        ADD_FAILURE() << "the board stayed open";
        board->Escape();
        board->Escape();
    });
    board->DoModal();
    user.stop();
    WindowRegistry::instance().unload(QStringLiteral("frmBoard"));

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(escapedIn, QStringLiteral("frmBoard"));
}

} // namespace
