#pragma once

#include "ExcelExport.h"
#include "HostileProbe.h"
#include "ListPaging.h"
#include "ListScreen.h"
#include "OwnPgServer.h"
#include "SearchPanel.h"
#include "SpreadGrid.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument> // Qt::mightBeRichText
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

// Hostile texts shaped like what a user types into a field (kHostileTexts
// holds the bare characters).
inline const QStringList &HostileTexts()
{
    static const QStringList texts{QStringLiteral("<b>x</b>"), QStringLiteral("50%"), QStringLiteral("a_b"),
                                   QStringLiteral("O'Neil"), QStringLiteral("C:\\temp")};
    return texts;
}

// Closes each modal window and pop-up that shows while it lives (not the
// modal window under test, open before), recording its name, so a test may
// press any button of a window without blocking.
class ModalCloser {
public:
    ModalCloser()
        : m_host(QApplication::activeModalWidget())
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activePopupWidget();
            if (!w)
                w = QApplication::activeModalWidget();
            if (w && w != m_host && w->isVisible()) {
                m_seen << w->objectName();
                w->close();
            }
        });
        m_timer.start();
    }
    const QStringList &seen() const { return m_seen; }

private:
    QPointer<QWidget> m_host;
    QTimer m_timer;
    QStringList m_seen;
};

// Takes the workbooks an export would open in the spreadsheet program.
class NoSpreadsheet : public SpreadsheetLauncher {
public:
    NoSpreadsheet() { SetSpreadsheetLauncher(this); }
    ~NoSpreadsheet() override { SetSpreadsheetLauncher(nullptr); }
    bool open(const QString &) override { return true; }
};

// Clicks every visible, enabled button of window except those whose text
// contains one of skip, calling after (text of the button) after each.
// Modal windows are closed as they show; exports go nowhere.
inline void ClickEveryButton(QWidget *window, const QStringList &skip,
                             const std::function<void(const QString &)> &after)
{
    const ModalCloser closer;
    const NoSpreadsheet noSpreadsheet;
    SetFolderPicker([](QWidget *, const QString &, const QString &) { return QString(); });
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        buttons << b;
    for (const QPointer<QAbstractButton> &b : buttons) {
        if (!b || !b->isVisibleTo(window) || !b->isEnabled())
            continue;
        const QString text = b->text();
        if (std::any_of(skip.begin(), skip.end(), [&](const QString &s) { return text.contains(s); }))
            continue;
        b->click();
        after(text);
    }
    SetFolderPicker({});
}

// An empty list: every button (but those containing one of skip), the keys
// and a double-click each end with at most one box.
inline void PressEverythingOnAnEmptyList(ListScreen *list, MsgBoxRecorder &boxes, const QStringList &skip,
                                         const QList<int> &keys = {Qt::Key_F3, Qt::Key_F4, Qt::Key_F6, Qt::Key_F7,
                                                                   Qt::Key_Return})
{
    const std::string name = list->objectName().toStdString();
    EXPECT_EQ(list->fpSpread->MaxRows(), 0) << name;
    ClickEveryButton(list, skip, [&](const QString &text) {
        EXPECT_LE(boxes.count(), 1u) << name << " " << text.toStdString();
        boxes.clear();
    });
    const ModalCloser closer;
    for (int key : keys) {
        QTest::keyClick(list->fpSpread, Qt::Key(key));
        EXPECT_LE(boxes.count(), 1u) << name << " key " << key;
        boxes.clear();
    }
    QTest::mouseDClick(list->fpSpread->viewport(), Qt::LeftButton);
    EXPECT_LE(boxes.count(), 1u) << name;
    boxes.clear();
}

// The list searched with its server stopped shows the server box once, an
// edit then at most one box, and the program prints no warning (the
// driver's on the statements of the lost connection); once the server is
// back the same search shows the rows it showed before.
inline void SearchWhileTheServerStops(ListScreen *list, OwnPgServer &server, MsgBoxRecorder &boxes)
{
    const std::string name = list->objectName().toStdString();
    QTest::mouseClick(list->BtnSerch, Qt::LeftButton);
    const int rows = list->fpSpread->MaxRows();
    ASSERT_EQ(boxes.count(), 0u) << name;

    const QtWarningCatcher warnings;
    server.halt();
    QTest::mouseClick(list->BtnSerch, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1u) << name;
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("★ 데이터베이스서버"))) << boxes.last().text.toStdString();
    boxes.clear();
    // The counts go with the rows they counted.
    EXPECT_EQ(list->fpSpread->MaxRows(), 0) << name;
    EXPECT_EQ(list->StatusText(), ListCountText(0)) << name;
    for (const QLabel *count : list->lblCnt)
        EXPECT_EQ(count->text(), QStringLiteral("0")) << name;
    if (list->fpSpread->MaxRows() > 0)
        list->fpSpread->SetActiveRow(1);
    {
        const ModalCloser closer;
        QTest::keyClick(list->fpSpread, Qt::Key_F3);
    }
    EXPECT_LE(boxes.count(), 1u) << name;
    boxes.clear();

    server.resume();
    QTest::mouseClick(list->BtnSerch, Qt::LeftButton);
    EXPECT_EQ(list->fpSpread->MaxRows(), rows) << name;
    EXPECT_EQ(boxes.count(), 0u) << name;
    boxes.clear();
    EXPECT_TRUE(warnings.caught().isEmpty()) << name << "\n" << warnings.text();
}

// Every hostile text and an over-long one in every box of a detailed-search
// panel, searched with F5: no box (no database error, nothing refused).
inline void SearchThePanelWithHostileTexts(SearchPanel *panel, MsgBoxRecorder &boxes)
{
    for (const QString &text : HostileTexts() + QStringList{QString(3000, QLatin1Char('x'))}) {
        for (const auto &[index, box] : panel->txtSerch)
            box->setText(text);
        QTest::keyClick(panel, Qt::Key_F5);
        EXPECT_EQ(boxes.count(), 0u) << text.toStdString();
        boxes.clear();
    }
}
