#pragma once

// What a hostile and hurried user throws at a window: texts that SQL, LIKE or
// rich text could take for something else, over-long input, repeated keys.

#include "AppState.h"
#include "ListScreen.h"
#include "PickerDialog.h"
#include "MsgBox.h"
#include "CurrentUser.h"
#include "Rights.h"
#include "TestSupport.h"
#include "SpreadGrid.h"
#include "WindowTest.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>

// Free-text input that must be taken literally everywhere.
inline const QStringList kHostileTexts{QStringLiteral("<b>x</b>"), QStringLiteral("%"), QStringLiteral("_"),
                                       QStringLiteral("'"), QStringLiteral("\\"),
                                       QStringLiteral("a'%_\\<b>z</b>")};

// Labels under root that would show `marker` as rich text (bold, links, …)
// instead of the characters the user typed; their object names, or their text.
inline QStringList RichTextLabels(const QWidget *root, const QString &marker = QStringLiteral("<b>"))
{
    QStringList out;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        const QString text = label->text();
        if (!text.contains(marker) || label->textFormat() == Qt::PlainText)
            continue;
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
            out << (label->objectName().isEmpty() ? text : label->objectName());
    }
    return out;
}

// A box of the database error routine (not a window's own message).
inline bool IsDbErrorBox(const MsgBoxCall &c)
{
    return c.text.startsWith(QStringLiteral("★")) || c.text.startsWith(QStringLiteral("☞"))
           || c.text.startsWith(QStringLiteral("경고 :"));
}

// Types text into a box as an input method commits it: one user edit.
inline void CommitText(QWidget *box, const QString &text)
{
    box->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

inline QString BoxPlainText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    return {};
}

// The text boxes under root that a user can type into.
inline QList<QWidget *> TypableBoxes(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root) || !w->isEnabled())
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // Spin and date boxes hold their own ranges.
            if (line->isReadOnly() || qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
                continue;
            if (auto *combo = qobject_cast<QComboBox *>(line->parentWidget()); combo && !combo->isEditable())
                continue;
            out << w;
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w); plain && !plain->isReadOnly()) {
            out << w;
        } else if (auto *rich = qobject_cast<QTextEdit *>(w); rich && !rich->isReadOnly()) {
            out << w;
        }
    }
    return out;
}

// Types `length` characters at the end of every typable box under root and
// gives the boxes that took them all (no limit), by object name; every box
// gets its text back.
inline QStringList UnlimitedBoxes(QWidget *root, int length = 1100)
{
    QStringList out;
    for (QWidget *box : TypableBoxes(root)) {
        const QString before = BoxPlainText(box);
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->end(false);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
            plain->moveCursor(QTextCursor::End);
        CommitText(box, QString(length, QLatin1Char('x')));
        if (BoxPlainText(box).size() >= before.size() + length)
            out << (box->objectName().isEmpty() ? QString::fromLatin1(box->metaObject()->className())
                                                : box->objectName());
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(before);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
            plain->setPlainText(before);
        else if (auto *rich = qobject_cast<QTextEdit *>(box))
            rich->setPlainText(before);
    }
    return out;
}

// Texts of the grid's cells, row by row.
inline QStringList GridRows(const SpreadGrid *grid)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid->MaxCols(); ++c)
            cells << grid->Text(c, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Searches the list with every hostile text in every search field; returns
// "field / text: box text" for each box shown.
inline QStringList HostileListSearches(ListScreen *list, MsgBoxRecorder &boxes)
{
    QStringList out;
    if (!list->txtSerch || !list->txtSerch->isVisibleTo(list))
        return out;
    const int fields = list->CbSerch ? list->CbSerch->count() : 1;
    for (int field = 0; field < fields; ++field) {
        if (list->CbSerch)
            list->CbSerch->setCurrentIndex(field);
        for (const QString &text : kHostileTexts) {
            boxes.clear();
            list->txtSerch->setText(text);
            list->BtnSerch->click();
            for (const MsgBoxCall &c : boxes.calls())
                out << QStringLiteral("%1 / %2: %3").arg(field).arg(text, c.text);
            // A wildcard taken literally finds only rows that hold it.
            if (text.size() == 1 && (text == QLatin1String("%") || text == QLatin1String("_")))
                for (const QString &row : GridRows(list->fpSpread))
                    if (!row.contains(text)) {
                        out << QStringLiteral("%1 / %2: found %3").arg(field).arg(text, row);
                        break;
                    }
        }
    }
    boxes.clear();
    list->txtSerch->clear();
    return out;
}


// Runs act while closing every modal dialog it opens; gives the number of
// dialogs that were shown (a second one for the same click is a fault) and
// adds the rich-text labels of each to richLabels.
inline int DialogsOpenedBy(const std::function<void()> &act, QStringList *richLabels = nullptr)
{
    int opened = 0;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            ++opened;
            if (richLabels)
                for (const QString &l : RichTextLabels(modal))
                    *richLabels << modal->objectName() + QLatin1Char('.') + l;
            modal->close();
        }
    });
    closer.start();
    act();
    // Clicks still queued are delivered before counting.
    QTest::qWait(30);
    closer.stop();
    return opened;
}

// Opens the window registered as name as the program would (a list as an MDI
// child, a dialog shown by itself) and works hostile input on it: every search
// field with every hostile text, a double-click on the first row, typing past
// every box's limit, and labels checked for rich text. One line per finding;
// boxes shown are findings too.
inline QStringList HostileSweep(const QString &name, MsgBoxRecorder &boxes, const QStringList &unlimitedAllowed = {})
{
    QStringList out;
    auto note = [&](const QString &what) { out << name + QStringLiteral(": ") + what; };
    auto noteBoxes = [&] {
        for (const MsgBoxCall &c : boxes.calls())
            note(QStringLiteral("box ") + c.text);
        boxes.clear();
    };
    WindowRegistry &registry = WindowRegistry::instance();
    if (registry.kind(name) == WindowKind::MdiChild) {
        QWidget *w = ShowOrRaiseWindow(name);
        if (!w) {
            note(QStringLiteral("not opened"));
            return out;
        }
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        noteBoxes();
        if (auto *list = dynamic_cast<ListScreen *>(w)) {
            for (const QString &f : HostileListSearches(list, boxes))
                note(QStringLiteral("search ") + f);
            list->BtnSerch->click();
            noteBoxes();
            if (list->fpSpread->MaxRows() > 0 && list->params().doubleClickButton >= 0) {
                QStringList rich;
                // The row of hostile text, so that its editor shows it.
                const QStringList rows = GridRows(list->fpSpread);
                const int row = std::max<int>(0, int(rows.indexOf(QRegularExpression(QStringLiteral(".*<b>.*")))));
                list->fpSpread->scrollTo(list->fpSpread->model()->index(row, 1));
                const int opened = DialogsOpenedBy([&] {
                    QWidget *port = list->fpSpread->viewport();
                    const QPoint at = list->fpSpread->visualRect(list->fpSpread->model()->index(row, 1)).center();
                    QTest::mouseDClick(port, Qt::LeftButton, {}, at);
                    QTest::mouseDClick(port, Qt::LeftButton, {}, at);
                }, &rich);
                for (const QString &l : rich)
                    note(QStringLiteral("rich label ") + l);
                if (opened > 2)
                    note(QStringLiteral("two double-clicks opened %1 dialogs").arg(opened));
                boxes.clear();
            }
        }
        for (const QString &l : RichTextLabels(w))
            note(QStringLiteral("rich label ") + l);
        if (auto *list = dynamic_cast<ListScreen *>(w); list && list->txtSerch && list->txtSerch->isVisibleTo(list)) {
            // An empty list: edit and delete twice each find nothing to act on.
            list->txtSerch->setText(QStringLiteral("zz-no-such-row-zz"));
            list->BtnSerch->click();
            DialogsOpenedBy([&] {
                for (const Qt::Key key : {Qt::Key_F3, Qt::Key_F3, Qt::Key_F4, Qt::Key_F4})
                    QTest::keyClick(list->fpSpread, key);
            });
            for (const MsgBoxCall &c : boxes.calls())
                if (IsDbErrorBox(c))
                    note(QStringLiteral("empty list box ") + c.text);
            boxes.clear();
        }
        registry.unload(name);
        FlushDeletes();
        return out;
    }
    QWidget *d = registry.load(name);
    if (!d) {
        note(QStringLiteral("not loaded"));
        return out;
    }
    d->show();
    (void)QTest::qWaitForWindowExposed(d);
    boxes.clear();
    if (qobject_cast<PickerDialog *>(d)) {
        // A picker's boxes search: each hostile text, with Enter.
        for (QWidget *box : TypableBoxes(d)) {
            auto *line = qobject_cast<QLineEdit *>(box);
            if (!line || !d->isVisible())
                continue;
            for (const QString &text : kHostileTexts) {
                line->setText(text);
                QTest::keyClick(line, Qt::Key_Return);
                for (const MsgBoxCall &c : boxes.calls())
                    if (IsDbErrorBox(c))
                        note(QStringLiteral("search %1: %2").arg(text, c.text));
                boxes.clear();
            }
            line->clear();
        }
    } else {
        for (const QString &b : UnlimitedBoxes(d))
            if (!unlimitedAllowed.contains(b))
                note(QStringLiteral("no limit ") + b);
    }
    for (const QString &l : RichTextLabels(d))
        note(QStringLiteral("rich label ") + l);
    boxes.clear();
    d->close();
    registry.unload(name);
    FlushDeletes();
    return out;
}

// A business catalog with rows of hostile text (seeded by the derived test),
// every right, and the windows unloaded after each test.
class HostileWindowsTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ClearCurrentUser();
        ClearUserRights();
        CurrentAdminName = hostileName;
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) "
                            "VALUES (?, ?, 'hostile', 'x', '2024-01-01 00:00:00')"),
             {hostileAdmin, hostileName});
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        ClearCurrentUser();
        ClearUserRights();
        BusinessDbTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &binds = {}) const
    {
        db->run([&](DbSession &s) { s.exec(sql, binds); });
    }
    // The findings of HostileSweep on each window, one a line.
    std::string sweep(std::initializer_list<QString> names, const QStringList &unlimitedAllowed = {})
    {
        QStringList findings;
        for (const QString &name : names)
            findings << HostileSweep(name, boxes, unlimitedAllowed);
        return findings.join(QLatin1Char('\n')).toStdString();
    }

    // A name with everything that SQL, LIKE or rich text could misread.
    const QString hostileName = QStringLiteral("<b>x</b> a'%_\\");
    // A staff member of that name, who registered the seeded rows.
    const QString hostileAdmin = QStringLiteral("A000000099");
};

// Opens each list window, stops the server, searches (one box, the window
// stays), starts it again and searches once more (no box). One line per
// finding.
inline QStringList StoppedServerSweep(const QStringList &names, const OwnPgServer &server, MsgBoxRecorder &boxes)
{
    QStringList out;
    for (const QString &name : names) {
        auto note = [&](const QString &what) { out << name + QStringLiteral(": ") + what; };
        auto *list = dynamic_cast<ListScreen *>(ShowOrRaiseWindow(name));
        if (!list) {
            note(QStringLiteral("not a list"));
            continue;
        }
        list->activateWindow();
        (void)QTest::qWaitForWindowActive(list);
        boxes.clear();
        server.halt();
        list->BtnSerch->click();
        QTest::keyClick(list->fpSpread, Qt::Key_F5);
        if (boxes.count() == 0 || boxes.count() > 2)
            note(QStringLiteral("%1 boxes for two searches while stopped").arg(boxes.count()));
        boxes.clear();
        server.resume();
        QTest::keyClick(list->fpSpread, Qt::Key_F5);
        for (const MsgBoxCall &c : boxes.calls())
            note(QStringLiteral("box after restart ") + c.text);
        boxes.clear();
        if (!IsFormLoaded(name) || BusyFlag)
            note(QStringLiteral("not usable after restart"));
        WindowRegistry::instance().unload(name);
        FlushDeletes();
    }
    return out;
}
