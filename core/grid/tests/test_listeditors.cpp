/*
 * Tests the helpers that open list editors through the window registry. LoadFreshEditor drops any
 * loaded instance and builds a new one, and OpenNewRecord runs the editor to add. OpenRecord
 * titles the editor, hands it and the key to a loader, and leaves no instance registered.
 * SetComboItems replaces a combo's items. TestEditor's exec records pboolAdd and closes at once
 * instead of blocking, and its static counters are cleared in SetUp.
 */
#include "ListScreen.h"
#include "EditDialog.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QString kEditor = QStringLiteral("dlgTestListEditor");

// An editor that records how it was run instead of blocking in exec().
class TestEditor : public EditDialog {
public:
    // The design title, which OpenRecord must keep when given an empty title. created counts every
    // instance built.
    TestEditor()
    {
        setWindowTitle(QStringLiteral("설계제목"));
        ++created;
    }
    // Returns 0 at once after noting whether it was run to add.
    int exec() override
    {
        execAdd.push_back(pboolAdd);
        close();
        return 0;
    }
    static inline int created = 0;
    static inline std::vector<bool> execAdd;
};

class ListEditors : public testing::Test {
protected:
    void SetUp() override
    {
        auto &registry = WindowRegistry::instance();
        // The registry outlives each test, so the editor is registered only once.
        if (!registry.isRegistered(kEditor))
            registry.registerWindow(kEditor, WindowKind::Modal, [] { return new TestEditor; });
        TestEditor::created = 0;
        TestEditor::execAdd.clear();
    }
    void TearDown() override
    {
        // Unloads, then runs deferred deletes so the next test starts with no instance.
        WindowRegistry::instance().unload(kEditor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(ListEditors, EveryOpeningGetsAFreshInstance)
{
    QPointer<QWidget> old = WindowRegistry::instance().load(kEditor);
    ASSERT_TRUE(old);
    // Marks the old instance, so a reused one would show through the title check.
    old->setWindowTitle(QStringLiteral("남은 제목"));

    EditDialog *fresh = LoadFreshEditor(kEditor);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(old); // the instance left over is gone
    EXPECT_EQ(WindowRegistry::instance().find(kEditor), fresh);
    EXPECT_EQ(fresh->windowTitle().toStdString(), "설계제목");
    // Two instances: the one loaded above and the fresh one.
    EXPECT_EQ(TestEditor::created, 2);
    EXPECT_EQ(LoadFreshEditor(QStringLiteral("dlgNotRegistered")), nullptr);
}

TEST_F(ListEditors, NewRecordRunsTheEditorToAdd)
{
    OpenNewRecord(kEditor);
    EXPECT_EQ(TestEditor::execAdd, std::vector<bool>{true});
}

TEST_F(ListEditors, RecordEditorIsTitledLoadedAndNeverLeftBehind)
{
    struct Case {
        const char *name;
        QString title;
        bool run; // the loader found the record and ran the editor
        std::string expectedTitle;
    };
    const Case cases[] = {
        {"TitledAndRun", QStringLiteral("고객 수정"), true, "고객 수정"},
        {"RecordNotFound", QStringLiteral("고객 수정"), false, "고객 수정"},
        {"DesignTitleKept", QString(), true, "설계제목"},
    };
    // Whether or not the loader runs the editor, no instance may stay registered afterwards.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestEditor::execAdd.clear();
        QString loadedKey;
        std::string shownTitle;
        OpenRecord(kEditor, c.title, QStringLiteral("K001"), [&](EditDialog *d, const QString &key) {
            loadedKey = key;
            shownTitle = d->windowTitle().toStdString();
            if (c.run)
                d->exec();
        });
        EXPECT_EQ(loadedKey.toStdString(), "K001");
        EXPECT_EQ(shownTitle, c.expectedTitle);
        EXPECT_EQ(TestEditor::execAdd, c.run ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(WindowRegistry::instance().find(kEditor), nullptr);
    }
}

TEST(ListCombo, ItemsReplaceTheOldOnesAndTheChosenOneIsSelected)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("옛것"), 7);
    // The old item is removed. The third item is given no data, so its data is an invalid
    // QVariant.
    SetComboItems(&combo, {{QStringLiteral(" - 상태 -"), 99}, {QStringLiteral("정상"), 1}, {QStringLiteral("중지")}}, 1);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0).toStdString(), " - 상태 -");
    EXPECT_EQ(combo.currentText().toStdString(), "정상");
    EXPECT_EQ(combo.currentData().toInt(), 1);
    EXPECT_FALSE(combo.itemData(2).isValid());
}
