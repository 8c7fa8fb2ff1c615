/*
 * Drives the skin settings dialog over a live main window with real mouse clicks, and checks the
 * results through the main window's style sheet and the application style. Each test gets a fresh
 * main window, a scratch settings folder and all three skin parts switched on. The fixture puts
 * those back afterwards, so a test that clears a part or writes settings leaves nothing for the
 * next one. Skins are written as .qss files whose "skin:" and "scheme:" header comments give the
 * names that the dialog lists.
 */
#include "AppState.h"
#include "MDIForm1.h"
#include "MainCommands.h"
#include "MDIProperties.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Every part bit is set. SetUp and TearDown restore this value so that a test which unticks a part
// cannot leak it, and the part test expects exactly this value once a box is ticked again.
constexpr int kAllParts = SkinApply::Metrics | SkinApply::Frame | SkinApply::Colors;

// Returns the rows' texts in display order, so a whole list can be compared with one expected
// QStringList.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Does the same for a combo box, reading item texts from index 0 upwards.
QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The running main window and the dialog over it.
class SkinDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // Settings written by the dialog go to the temporary folder instead of the user's real
        // configuration.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        BusyFlag = 0;
        SetSkinApplyOptions(kAllParts);
        main = MDIForm1::instance();
        // The window is shown and pending events are processed, so it is laid out and styled
        // before a dialog is opened over it.
        main->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The dialog goes first because it is a child of the main window. The QPointer reads null
        // if Qt already deleted it, and deleting null does nothing.
        delete dialog.data();
        // Windows opened through the registry, such as the modal dialog of the last test, are
        // released before the main window goes.
        WindowRegistry::instance().unloadAll();
        delete main.data();
        SetSkinApplyOptions(kAllParts);
        // Points settings back at the standard location so that later suites are unaffected.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // Opens a fresh dialog and lets it finish showing; the tests read its list and combos straight
    // away.
    MDIProperties *open()
    {
        dialog = new MDIProperties(main);
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    void choose(const QString &skin)
    {
        // Exactly one row must match, or the helper stops with a failure. An ASSERT in a void
        // helper only returns from the helper, so the calling test carries on.
        const QList<QListWidgetItem *> found = dialog->lstSkins->findItems(skin, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << skin.toStdString();
        // The row is scrolled into view so that its visual rect lies inside the viewport and the
        // click lands on it, going through the same signals as a user's click.
        dialog->lstSkins->scrollToItem(found.first());
        const QRect r = dialog->lstSkins->visualItemRect(found.first());
        QTest::mouseClick(dialog->lstSkins->viewport(), Qt::LeftButton, {}, r.center());
    }
    void writeSkin(const QString &relative, const QByteArray &text) const
    {
        const QString path = ws.file(relative);
        // Creates the parent folders first, so nested paths such as themes/deep/er/b.qss can be
        // written.
        QDir().mkpath(QFileInfo(path).path());
        ws.writeFile(relative, text);
    }
    // An applied skin shows up in the main window's style sheet, so the tests look for a skin's
    // colours and rules there.
    QString sheet() const { return main->styleSheet(); }

    QTemporaryDir settingsDir;
    TestWorkstation ws;
    // Records message boxes instead of showing them, so a test can check that none came up.
    MsgBoxRecorder boxes;
    // Guarded pointers let TearDown delete whatever is still alive without deleting anything
    // twice.
    QPointer<MDIForm1> main;
    QPointer<MDIProperties> dialog;
};

TEST_F(SkinDialog, ListsTheProgramsSkinsThenTheWorkstations)
{
    // The first skin names itself in a header comment. The second has no header and is listed by
    // its file's base name.
    writeSkin(QStringLiteral("Styles/mine.qss"), "/* skin: 내 테마 */\nQMdiArea#Workspace { background: #123456; }\n");
    writeSkin(QStringLiteral("Styles/plain.qss"), "QMdiArea#Workspace { background: #654321; }\n");
    open();
    EXPECT_TRUE(dialog->optLocalSkins->isChecked());
    EXPECT_EQ(dialog->optLocalSkins->text(), QStringLiteral(" 기본 테마"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("화면설정"));
    // The three built-in skins come first, then the workstation's Styles files.
    EXPECT_EQ(items(dialog->lstSkins), (QStringList{QStringLiteral("블루"), QStringLiteral("올리브"),
                                                     QStringLiteral("실버"), QStringLiteral("내 테마"),
                                                     QStringLiteral("plain")}));
    // There is one description per listed skin.
    EXPECT_EQ(dialog->Descriptions.size(), 5);
}

TEST_F(SkinDialog, ChoosingASkinAndItsSchemeAndSizeChangesTheRunningWindow)
{
    open();
    const QString before = sheet();
    // Choosing a skin fills its scheme and size lists and applies it at once, without an OK.
    choose(QStringLiteral("실버"));
    EXPECT_EQ(items(dialog->cboColorScheme), (QStringList{QStringLiteral("기본"), QStringLiteral("어두운 회색")}));
    EXPECT_EQ(items(dialog->cboFontSize), (QStringList{QStringLiteral("보통"), QStringLiteral("크게")}));
    EXPECT_NE(sheet(), before);
    EXPECT_TRUE(sheet().contains(QStringLiteral("#e4e6ea")));
    EXPECT_TRUE(sheet().contains(QStringLiteral("QToolBar#Main"))); // the theme's bars stay

    // The second scheme swaps the colours: the first scheme's colour goes, the second's comes in,
    // and the size is still the normal one.
    dialog->cboColorScheme->setCurrentIndex(1);
    EXPECT_TRUE(sheet().contains(QStringLiteral("#b4b8bf")));
    EXPECT_FALSE(sheet().contains(QStringLiteral("#e4e6ea")));
    EXPECT_FALSE(sheet().contains(QStringLiteral("font-size: 11pt")));

    // The larger size adds an 11pt font rule.
    dialog->cboFontSize->setCurrentIndex(1);
    EXPECT_TRUE(sheet().contains(QStringLiteral("font-size: 11pt")));

    // Another skin starts again from its first scheme and size.
    choose(QStringLiteral("올리브"));
    // Olive starts back at its first scheme and normal size, and no message box was shown at any
    // point.
    EXPECT_TRUE(sheet().contains(QStringLiteral("#e2e8cf")));
    EXPECT_FALSE(sheet().contains(QStringLiteral("font-size: 11pt")));
    EXPECT_EQ(boxes.count(), 0u);
}

// Describes one skin part. Its checkbox is reached through a member pointer so that one loop
// serves all three parts; it also holds the part's option bit and a rule that only this part puts
// in the sheet.
struct PartCase {
    const char *name;
    QCheckBox *MDIProperties::*box;
    int flag;
    const char *rule; // what the part brings into the sheet
};

TEST_F(SkinDialog, ClearingAPartTakesItsFlagAndItsRulesAway)
{
    const PartCase cases[] = {
        {"metrics", &MDIProperties::chkApplyMetrics, SkinApply::Metrics, "font-size: 11pt"},
        {"colours", &MDIProperties::chkApplyColors, SkinApply::Colors, "#a9c1e6"},
        {"frame", &MDIProperties::chkApplyFrameSkin, SkinApply::Frame, "width: 5px"},
    };
    open();
    // Blue is set to its second scheme and larger size so that each part has a rule to lose: the
    // size rule, a second-scheme colour and a frame width.
    choose(QStringLiteral("블루"));
    dialog->cboColorScheme->setCurrentIndex(1);
    dialog->cboFontSize->setCurrentIndex(1);
    for (const PartCase &c : cases) {
        QCheckBox *box = dialog->*c.box;
        ASSERT_TRUE(box->isChecked()) << c.name;
        EXPECT_TRUE(sheet().contains(QLatin1String(c.rule))) << c.name;
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(SkinApplyOptions() & c.flag, 0) << c.name;
        EXPECT_FALSE(sheet().contains(QLatin1String(c.rule))) << c.name;
        // Only unticking metrics disables the size list; clearing colours or frame leaves it
        // usable.
        EXPECT_EQ(dialog->cboFontSize->isEnabled(), c.flag != SkinApply::Metrics) << c.name;
        // Ticking the box again brings back the bit and the rule, so the next case starts with all
        // parts on.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(SkinApplyOptions(), kAllParts) << c.name;
        EXPECT_TRUE(sheet().contains(QLatin1String(c.rule))) << c.name;
        EXPECT_TRUE(dialog->cboFontSize->isEnabled()) << c.name;
    }
}

TEST_F(SkinDialog, SystemThemesComeFromTheirFolderWithSubfolders)
{
    // Skins are written under themes/, one of them two folders down with a scheme header, and
    // Install.ini names themes/ as the system folder.
    writeSkin(QStringLiteral("themes/a.qss"), "/* skin: 시스템 A */\nQMdiArea#Workspace { background: #010203; }\n");
    writeSkin(QStringLiteral("themes/deep/er/b.qss"), "/* skin: 시스템 B */\n/* scheme: 밝게 */\n"
                                                      "QMdiArea#Workspace { background: #040506; }\n");
    ws.writeFile(QStringLiteral("Install.ini"),
                 QStringLiteral("[Skin]\nSystemThemes=%1\n").arg(ws.file(QStringLiteral("themes"))).toUtf8());
    open();
    // System skins list Qt's desktop styles first, then the .qss themes found in the folder and
    // its subfolders.
    QTest::mouseClick(dialog->optSystemSkins, Qt::LeftButton);
    const QStringList styles = QStyleFactory::keys();
    ASSERT_FALSE(styles.isEmpty()); // Qt always offers Fusion
    const QStringList themes{QStringLiteral("시스템 A"), QStringLiteral("시스템 B")};
    EXPECT_EQ(items(dialog->lstSkins), styles + themes);
    // No scheme is offered until a theme is chosen.
    EXPECT_EQ(dialog->cboColorScheme->count(), 0);
    choose(QStringLiteral("시스템 B"));
    EXPECT_EQ(items(dialog->cboColorScheme), QStringList{QStringLiteral("밝게")});
    // One scheme comes from the header, and only the normal size is offered for this theme.
    EXPECT_EQ(items(dialog->cboFontSize), QStringList{QStringLiteral("보통")});
    EXPECT_TRUE(sheet().contains(QStringLiteral("#040506")));

    QTest::mouseClick(dialog->optLocalSkins, Qt::LeftButton);
    // Back on local skins, only the three built-in ones remain, since no Styles files were written
    // in this test.
    EXPECT_EQ(dialog->lstSkins->count(), 3);
}

TEST_F(SkinDialog, DesktopStyleSwitchesTheStyleAndALocalSkinRestoresIt)
{
    open();
    const QString start = QApplication::style()->name();
    // Picks the last desktop style whose name differs from the current one, ignoring case.
    QString other;
    for (const QString &key : QStyleFactory::keys())
        if (key.compare(start, Qt::CaseInsensitive) != 0)
            other = key;
    if (other.isEmpty())
        GTEST_SKIP() << "only one desktop style here";
    // Loading with no skin gives the bare sheet, which is the baseline expected under a desktop
    // style.
    LoadSkin(QString(), QString());
    const QString bare = sheet();
    QTest::mouseClick(dialog->optSystemSkins, Qt::LeftButton);
    choose(other);
    EXPECT_EQ(QApplication::style()->name().toLower(), other.toLower());
    EXPECT_EQ(sheet(), bare); // no skin's rules over the desktop style
    QTest::mouseClick(dialog->optLocalSkins, Qt::LeftButton);
    // setCurrentRow selects a row without a click, so the click handler is called directly. The
    // first local skin restores the starting style and brings its rules back.
    dialog->lstSkins->setCurrentRow(0);
    dialog->lstSkins_Click();
    EXPECT_EQ(QApplication::style()->name(), start);
    EXPECT_NE(sheet(), bare);
}

TEST_F(SkinDialog, OpensFromTheMainWindowsCommand)
{
    // A modal dialog may run its own event loop inside OnCommand, so the checks are queued on a
    // zero timer. The timer fires from within that loop and closes the dialog, which lets
    // OnCommand return.
    WindowRegistry::instance().registerWindow(QStringLiteral("MDIProperties"), WindowKind::Modal,
                                              [] { return new MDIProperties; });
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<MDIProperties *>(WindowRegistry::instance().find(QStringLiteral("MDIProperties")));
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isModal());
        d->close();
    });
    main->OnCommand(MainCommandId::SkinDialog);
    // Runs the pending deferred deletions so that the closed dialog is gone and the registry no
    // longer finds it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::instance().find(QStringLiteral("MDIProperties")));
}
} // namespace
