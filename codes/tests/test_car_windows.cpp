/*
 * Drives the car-model list window, its add/edit dialog and its search picker against a real
 * database, once for each engine that TestEngines gives, working the widgets as a user would with
 * keys, clicks and committed input-method text. The CarWindows fixture empties CAR_MST and seeds
 * two admins before each test. Its helpers insert model rows, read stored columns, and load the
 * list, editor or picker through the WindowRegistry. Modal dialogs are driven from callbacks that
 * run while the dialog is shown. Message boxes land in the fixture's `boxes` recorder, so each
 * test checks their texts and clears the recorder before it ends.
 */
#include "AppState.h"
#include "CodeProcedures.h"
#include "CodeWindows.h"
#include "Codes.h"
#include "CurrentUser.h"
#include "FrmCAR.h"
#include "ListPaging.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WindowTest.h"
#include "WindowRegistry.h"
#include "dlgSerchCAR.h"
#include "dlgUpdateCAR.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Registry keys used to load, unload and look up the list, the editor, the car picker and the
// basic-code picker that the editor opens for the class.
const QString kList = QStringLiteral("FrmCAR");
const QString kEditor = QStringLiteral("dlgUpdateCAR");
const QString kPicker = QStringLiteral("dlgSerchCAR");
const QString kClassPicker = QStringLiteral("dlgBasicCode");

// Passes each literal through u8 in order, so an expected grid row can be written as one brace
// list of plain literals.
QStringList u8s(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << u8(t);
    return out;
}

// Grid rows are read from 1 through MaxRows, so rows are 1-based here. An empty grid gives an
// empty list, which makes a whole-column comparison fail loudly rather than index past the end.
QStringList carGridColumn(const SpreadGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        texts << grid->Text(col, r);
    return texts;
}

// Keeps call order, so a test can compare the whole sequence of boxes, such as question, question,
// done, in one expectation.
QStringList boxTexts(const MsgBoxRecorder &boxes)
{
    QStringList texts;
    for (const MsgBoxCall &call : boxes.calls())
        texts << call.text;
    return texts;
}

// What the user does with a combo: choose an item.
// Presses a key where the focus is, as the user would.
// Types text as the Korean input method delivers it: one committed character at a time.
void typeInto(QWidget *box, const QString &text)
{
    // The events go to the box the user would be typing in, so it takes focus first.
    box->setFocus();
    // Only a line edit is emptied. A plain-text box keeps its content and the text goes in at its
    // cursor, which is why the remark test moves the cursor to the end before typing.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->clear();
    // Each character is sent as its own event that carries only a commit string and no preedit, so
    // it arrives already composed. An empty text sends nothing.
    for (const QChar ch : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(box, &commit);
    }
}

// Any widget that is not a QLineEdit is treated as a QPlainTextEdit, so callers pass only those
// two kinds of box.
QString lineText(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

// The model rows the tests start from (the seeded ones are removed).
struct Model {
    // Five-character key written to CAR_TYPE_ID.
    const char *id;
    // Class code for CAR_MST_TYPE. A nullptr is stored as SQL Null rather than as an empty string.
    const char *klass;
    const char *name;
    // Cycle, fee, order and agent are QVariants, so a case can store Null, or a code the dialog
    // does not know, as well as an ordinary value.
    QVariant cycle;
    QVariant fee;
    QVariant order;
    // CAR_STATUS as stored. The tests use "1" for rows listed as in use and "0" for stopped rows.
    const char *status;
    QVariant agent;
};

// Fixture parameterised by engine; GetParam().driver tells SQLite apart from PostgreSQL where the
// SQL differs.
class CarWindows : public BusinessDbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because exec below uses the database it opens.
        BusinessDbTest::SetUp();
        // Without registration, the registry keys above would load nothing.
        RegisterCodeWindows();
        // No admin is signed in and no rights are loaded, so restrictions apply only where a test
        // loads rights itself.
        ClearCurrentUser();
        ClearUserRights();
        // Removes the seeded models, so every count and grid check sees only the rows the test
        // inserts.
        exec(QStringLiteral("DELETE FROM CAR_MST"));
        // The names shown in the grid and on the stamp labels come from these rows. A000000001 is
        // the REG_ADMIN every insert writes, and A000000002 is the editor stamped in the load
        // cases.
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) VALUES "
                            "('A000000001', '김관리', 'kim', 'x', '2024-01-01 00:00:00'), "
                            "('A000000002', '이수정', 'lee', 'x', '2024-01-01 00:00:00')"));
    }

    void TearDown() override
    {
        // Windows are unloaded before the database fixture goes down. FlushDeletes then carries
        // out deferred deletions so no window outlives the test.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        ClearCurrentUser();
        ClearUserRights();
        BusinessDbTest::TearDown();
    }

    // Runs one statement with positional binds inside the fixture's db->run, the same way the code
    // under test reaches the database.
    void exec(const QString &sql, const QVariantList &binds = {}) const
    {
        db->run([&](DbSession &s) { s.exec(sql, binds); });
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        // Captured by reference out of the run callback. It stays an invalid QVariant if the
        // callback never assigns it.
        QVariant v;
        db->run([&](DbSession &s) { v = s.scalar(sql, binds); });
        return v;
    }
    // Writes one model as registered by the first admin. The default date is the one the load
    // cases expect on the registration stamp.
    void insert(const Model &m, const QString &regDate = QStringLiteral("2024-03-01 10:00:00")) const
    {
        exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_MST_TYPE, CAR_TYPE_NM, CAR_WASH_TYPE, "
                            "CAR_WASH_AMT, ORDER_BY_SEQ, CAR_STATUS, CAR_AGENTID, REG_DATE, REG_ADMIN) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'A000000001')"),
             {u8(m.id), m.klass ? QVariant(u8(m.klass)) : N, u8(m.name), m.cycle, m.fee, m.order, u8(m.status),
              m.agent, regDate});
        // Called after every direct insert, so the counts the list shows (all, in use, stopped)
        // include rows that did not come through the dialog.
        db->run(RebuildCarCounts); // rows written past the saves
    }
    // A column of one model as stored.
    QVariant stored(const char *id, const char *column) const
    {
        // The column name is spliced into the SQL text rather than bound, so only fixed column
        // names from the tests go in. The id is bound.
        return scalar(QStringLiteral("SELECT %1 FROM CAR_MST WHERE CAR_TYPE_ID = ?").arg(QLatin1String(column)),
                      {u8(id)});
    }
    int countNamed(const QString &name) const
    {
        // Exact-name count. The duplicate and save tests use it to see whether a save went
        // through.
        return scalar(QStringLiteral("SELECT count(*) FROM CAR_MST WHERE CAR_TYPE_NM = ?"), {name}).toInt();
    }

    // Opens the list as the main window would; its first activation searches.
    FrmCAR *openList()
    {
        // Callers check for null with ASSERT_NE before touching the window.
        return ShowActiveWindow<FrmCAR>(kList);
    }

    static bool withEditor(const std::function<void(dlgUpdateCAR *)> &drive, const std::function<void()> &open)
    {
        // The tests expect true when a refused save left the dialog open, and false after a save
        // that closed it.
        return WhileDialogShown<dlgUpdateCAR>(kEditor, drive, open);
    }

    // The dialog as the list's 등록 opens it, straight from the registry.
    static void openNew()
    {
        // Unloading first gives a fresh instance, so pboolAdd, typed text and the class tag from
        // an earlier case do not carry over.
        WindowRegistry::instance().unload(kEditor);
        auto *d = qobject_cast<dlgUpdateCAR *>(WindowRegistry::instance().load(kEditor));
        ASSERT_TRUE(d);
        // Add mode must be set before exec, because exec blocks until the drive callback closes
        // the dialog.
        d->pboolAdd = true;
        d->exec();
    }
    // There is no exec here. The tests that open the editor this way rely on Sp_GetCAR to load the
    // row and show the dialog itself.
    static void openEdit(const char *id)
    {
        WindowRegistry::instance().unload(kEditor);
        auto *d = qobject_cast<dlgUpdateCAR *>(WindowRegistry::instance().load(kEditor));
        ASSERT_TRUE(d);
        d->pboolAdd = false;
        d->Sp_GetCAR(u8(id));
    }

    // Opens the picker as a caller does; returns DoModal's result and the
    // id of the active row after 0.
    int pick(const std::function<void(dlgSerchCAR *)> &drive, QString *chosenId)
    {
        // Loaded afresh on each call, because the end of pick unloads it.
        auto *picker = qobject_cast<dlgSerchCAR *>(WindowRegistry::instance().load(kPicker));
        EXPECT_TRUE(picker);
        if (!picker)
            return -1;
        // The drive callback is queued with a zero-delay timer, so it runs inside DoModal's event
        // loop once the picker is up. If drive leaves the picker open, the test records a failure
        // and closes the picker so DoModal returns instead of hanging.
        QTimer::singleShot(0, picker, [picker, drive] {
            drive(picker);
            if (picker->isVisible()) {
                ADD_FAILURE() << "the picker stayed open";
                picker->close();
            }
        });
        // In these tests 0 means a model was chosen and 1 means the picker closed without one.
        const int result = picker->DoModal();
        // The id is read only on 0 with rows present, and before the unload destroys the grid.
        // Otherwise *chosenId is left as the caller passed it, which is an empty string in every
        // call here.
        if (result == 0 && picker->spCAR->MaxRows() > 0)
            *chosenId = picker->spCAR->Text(dlgSerchCAR::Col::Id, picker->spCAR->ActiveRow()).trimmed();
        // Unload and flush, so the next pick gets a fresh picker with no search left over.
        WindowRegistry::instance().unload(kPicker);
        FlushDeletes();
        return result;
    }
};

// ---------------------------------------------------------------- list

struct ArgumentCase {
    // Shown in SCOPED_TRACE, so a failure names the case.
    const char *name;
    // Empty for the starting case, which checks the arguments of a list left as it opens.
    std::function<void(FrmCAR *)> set;
    // Ten arguments in QueryArguments order: name, remark, class, status, cycle, agent, registered
    // from and to, edited from and to.
    QVariantList expected;
};

// Each case opens a fresh list, applies one setting and compares all ten arguments. It then runs
// the search to show the procedure accepts them without a box.
TEST_P(CarWindows, SearchBarGivesTheTenArguments)
{
    // The status argument is "1" in every case except those that change the status combo, so a
    // list opens filtered to models in use.
    const QString one = QStringLiteral("1");
    const ArgumentCase cases[] = {
        {"Starting", {}, {N, N, N, one, N, N, N, N, N, N}},
        {"NameText",
         [](FrmCAR *l) { l->txtSerch->setText(u8("  모닝 ")); },
         {u8("모닝"), N, N, one, N, N, N, N, N, N}},
        {"RemarkText",
         [](FrmCAR *l) {
             // Item 1 of CbSerch turns the text into a remark search, as the expected second
             // argument shows. The quote reaches the argument unchanged.
             ChooseItem(l->CbSerch, 1);
             l->txtSerch->setText(u8("O'Neil"));
         },
         {N, u8("O'Neil"), N, one, N, N, N, N, N, N}},
        {"BlankText",
         [](FrmCAR *l) {
             // Text of spaces only gives Null, the same as no text, while the name case shows that
             // surrounding spaces are trimmed from real text.
             ChooseItem(l->CbSerch, 1);
             l->txtSerch->setText(QStringLiteral("   "));
         },
         {N, N, N, one, N, N, N, N, N, N}},
        {"ClassTab", [](FrmCAR *l) { l->TabControl->setCurrentIndex(4); }, {N, N, u8("B9004"), one, N, N, N, N, N, N}},
        {"StatusHeading", [](FrmCAR *l) { ChooseItem(l->CbCombo[FrmCAR::Combo::Status], 0); }, {N, N, N, N, N, N, N, N, N, N}},
        {"StatusStopped",
         [](FrmCAR *l) { ChooseItem(l->CbCombo[FrmCAR::Combo::Status], 2); },
         {N, N, N, QStringLiteral("0"), N, N, N, N, N, N}},
        {"CycleFirst", [](FrmCAR *l) { ChooseItem(l->CbCombo[FrmCAR::Combo::WashCycle], 1); }, {N, N, N, one, u8("00"), N, N, N, N, N}},
        {"CycleTwoWeeks", [](FrmCAR *l) { ChooseItem(l->CbCombo[FrmCAR::Combo::WashCycle], 9); }, {N, N, N, one, u8("08"), N, N, N, N, N}},
        {"Agent", [](FrmCAR *) { CurrentAgentId = QStringLiteral("000001"); },
         {N, N, N, one, N, u8("000001"), N, N, N, N}},
        {"RegistrationDates",
         [](FrmCAR *l) {
             // CbDays chooses which pair the dates fill: item 1 fills registration, item 2 in the
             // next case fills edit. Dates go as yyyyMMdd, so 2024-03-01 becomes 20240301.
             l->DtpDt[ListScreen::DateBox::From]->setDate(QDate(2024, 3, 1));
             l->DtpDt[ListScreen::DateBox::To]->setDate(QDate(2024, 3, 31));
             ChooseItem(l->CbDays, 1);
         },
         {N, N, N, one, N, N, u8("20240301"), u8("20240331"), N, N}},
        {"EditDates",
         [](FrmCAR *l) {
             l->DtpDt[ListScreen::DateBox::From]->setDate(QDate(2023, 12, 25));
             l->DtpDt[ListScreen::DateBox::To]->setDate(QDate(2024, 1, 2));
             ChooseItem(l->CbDays, 2);
         },
         {N, N, N, one, N, N, N, N, u8("20231225"), u8("20240102")}},
    };
    for (const ArgumentCase &c : cases) {
        SCOPED_TRACE(c.name);
        FrmCAR *list = openList();
        ASSERT_NE(list, nullptr);
        // The starting case has no setting to apply.
        if (c.set)
            c.set(list);
        const QVariantList args = list->QueryArguments();
        ASSERT_EQ(args.size(), c.expected.size());
        for (int i = 0; i < args.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Nullness is compared separately, because a Null and an empty string both give an
            // empty toString.
            EXPECT_EQ(args[i].isNull(), c.expected[i].isNull());
            EXPECT_EQ(args[i].toString(), c.expected[i].toString());
        }
        // The procedures take them as they are.
        list->BtnSerch_Click();
        EXPECT_EQ(boxes.count(), 0u);
        // Unloaded so the next case opens a fresh list. CurrentAgentId is global and would
        // otherwise reach the next case's agent argument.
        WindowRegistry::instance().unload(kList);
        FlushDeletes();
        CurrentAgentId.clear();
    }
}

// 45 models split into two classes give two list pages of 30 and 15, and a class tab narrows them
// to one page.
TEST_P(CarWindows, ClassTabsAndPagesOfFortyFiveModels)
{
    for (int n = 1; n <= 45; ++n) {
        // Ids run from 00001 to 00045 and names from 차종01 to 차종45, so both sort the way they are
        // numbered.
        const QByteArray id = QByteArray::number(n).rightJustified(5, '0');
        const QByteArray name = "차종" + QByteArray::number(n).rightJustified(2, '0');
        // Odd n get B9001 (23 rows) and even n get B9002 (22 rows). Fee is n × 1000 and order is
        // n, so row 1 has fee 1,000.
        insert({id.constData(), n % 2 ? "B9001" : "B9002", name.constData(), u8("01"), n * 1000, n, "1", N});
    }
    FrmCAR *list = openList();
    ASSERT_NE(list, nullptr);

    // A tab per class, its tag the class code.
    ASSERT_EQ(list->TabControl->count(), 12);
    EXPECT_EQ(list->TabControl->tabText(0), u8("     전 체     "));
    EXPECT_EQ(list->TabControl->tabText(1), u8("   경차   "));
    EXPECT_EQ(list->TabControl->tabData(1).toString(), u8("B9001"));
    EXPECT_EQ(list->TabControl->tabData(11).toString(), u8("B9011"));

    // Page 1 of 2.
    EXPECT_EQ(list->fpSpread->MaxRows(), 30);
    EXPECT_EQ(list->fpSpread->MaxCols(), 14);
    // The grid has 14 columns, one of them hidden.
    EXPECT_TRUE(list->fpSpread->ColHidden(FrmCAR::Col::Spare));
    EXPECT_EQ(list->fpSpread->ColHeader(FrmCAR::Col::BaseFee), u8("기본요금"));
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 30건"));
    EXPECT_EQ(list->cbPage->count(), 2);
    EXPECT_EQ(list->cbPage->itemText(1), u8("   현재 페이지 : 2/2 Page"));
    // The count labels cover all 45 models, not just the page on show.
    EXPECT_EQ(list->lblCnt[FrmCAR::Count::All]->text(), u8("45"));
    EXPECT_EQ(list->lblCnt[FrmCAR::Count::InUse]->text(), u8("45"));
    EXPECT_EQ(list->lblCnt[FrmCAR::Count::Stopped]->text(), u8("0"));
    EXPECT_EQ(carGridColumn(list->fpSpread, FrmCAR::Col::Id).first(), u8("00001"));
    EXPECT_EQ(carGridColumn(list->fpSpread, FrmCAR::Col::Id).last(), u8("00030"));
    using Col = FrmCAR::Col;
    const SpreadGrid *grid = list->fpSpread;
    const QStringList firstRow{grid->Text(Col::Status, 1),  grid->Text(Col::Cycle, 1),  grid->Text(Col::Class, 1),
                               grid->Text(Col::Name, 1),    grid->Text(Col::BaseFee, 1), grid->Text(Col::Branch, 1),
                               grid->Text(Col::RegisteredBy, 1)};
    // Row 1 shows stored codes as text: status "1", cycle "01", class B9001, and fee 1000 with a
    // thousands separator. A Null agent is listed as 본사.
    EXPECT_EQ(firstRow, u8s({"사용중", "주1회", "경차", "차종01", "1,000", "본사", "김관리"}));
    // The first page has nothing before it, and the last page nothing after it.
    EXPECT_FALSE(list->cmdMovePage[ListScreen::PageMove::Previous]->isEnabled());
    EXPECT_TRUE(list->cmdMovePage[ListScreen::PageMove::Next]->isEnabled());

    // Page 2.
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    EXPECT_EQ(list->fpSpread->MaxRows(), 15);
    EXPECT_EQ(carGridColumn(list->fpSpread, FrmCAR::Col::Id).first(), u8("00031"));
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 15건"));
    EXPECT_EQ(list->cbPage->currentIndex(), 1);
    EXPECT_FALSE(list->cmdMovePage[ListScreen::PageMove::Next]->isEnabled());

    // A class tab leaves one page: the first.
    list->TabControl->setCurrentIndex(2);
    EXPECT_EQ(list->fpSpread->MaxRows(), 22);
    EXPECT_EQ(list->cbPage->count(), 1);
    EXPECT_EQ(carGridColumn(list->fpSpread, FrmCAR::Col::Class), QStringList(22, u8("소형")));
    // The status line for a class tab is the same text that ListCountText gives for its count.
    EXPECT_EQ(list->StatusText(), ListCountText(22));
    EXPECT_EQ(boxes.count(), 0u);
}

// Another program in the middle of a large write keeps no list waiting: the
// page comes from the last commit, without a box. On SQLite the writer's cache
// spills to the file, so it holds the file's write lock; on the server it
// holds the table against every other writer, on a connection of its own.
TEST_P(CarWindows, APageMovesWhileAnotherProgramWritesMuch)
{
    // Picks the engine-specific SQL below.
    const bool pg = GetParam().driver == QLatin1String("QPSQL");
    for (int n = 1; n <= 45; ++n) {
        const QByteArray id = QByteArray::number(n).rightJustified(5, '0');
        insert({id.constData(), "B9001", "차종", u8("01"), 1000, n, "1", N});
    }
    FrmCAR *list = openList();
    ASSERT_NE(list, nullptr);
    // A second connection whose transaction stays open while the list moves page. The transaction
    // is never committed.
    WithDbConnection(db->target(), [&](DbSession &writer) {
        if (!pg)
            writer.exec(QStringLiteral("PRAGMA cache_size = 8"));
        DbTransaction tx(writer);
        if (pg)
            writer.exec(QStringLiteral("LOCK TABLE CAR_MST IN EXCLUSIVE MODE"));
        // 00031 is the first row of page 2, so its uncommitted remark is what the page move must
        // not show.
        writer.exec(QStringLiteral("UPDATE CAR_MST SET REMARK = 'x' WHERE CAR_TYPE_ID = '00031'"));
        // 2000 rows of 2000 bytes each. On PostgreSQL each pad is 125 md5 hex strings decoded to
        // 16 bytes, 125 × 16 = 2000. On SQLite it is randomblob(2000).
        writer.exec(pg ? QStringLiteral("CREATE TABLE Filler (Pad BYTEA)") : QStringLiteral("CREATE TABLE Filler (Pad BLOB)"));
        writer.exec(pg ? QStringLiteral("INSERT INTO Filler (Pad) SELECT decode(repeat(md5(i::text), 125), 'hex') "
                                        "FROM generate_series(1, 2000) i")
                       : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                        "INSERT INTO Filler (Pad) SELECT randomblob(2000) FROM n"));
        // The page move happens while the writer still holds its lock and its uncommitted rows.
        list->cmdMovePage[ListScreen::PageMove::Next]->click();
        // On failure, the texts of any boxes are printed to show what the list reported.
        EXPECT_EQ(boxes.count(), 0u) << boxTexts(boxes).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(list->cbPage->currentIndex(), 1);
        EXPECT_EQ(carGridColumn(list->fpSpread, FrmCAR::Col::Id).first(), u8("00031"));
        EXPECT_EQ(list->fpSpread->Text(FrmCAR::Col::Remark, 1), QString()) << "the uncommitted remark is not read";
    }); // rolled back
}

TEST_P(CarWindows, AddEditAndDeleteThroughTheWindows)
{
    insert({"00001", "B9001", "모닝", u8("01"), 12000, 1, "1", N});
    FrmCAR *list = openList();
    ASSERT_NE(list, nullptr);

    // Without an active row 수정 and 삭제 ask for one.
    list->fpSpread->SetActiveRow(0);
    PressKey(list, Qt::Key_F3);
    PressKey(list, Qt::Key_F4);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, u8("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(boxes.calls()[0].title, u8("차종 수정"));
    EXPECT_EQ(boxes.calls()[1].text, u8("차종삭제 : 삭제하실 대상을 선택하여 주십시오."));
    EXPECT_EQ(boxes.calls()[1].title, u8("차종 삭제"));
    EXPECT_EQ(boxes.calls()[1].icon, MsgIcon::Critical);
    boxes.clear();

    // 등록.
    withEditor(
        [](dlgUpdateCAR *d) {
            // Opened with F2 on the list, the editor is in add mode and shows a placeholder in the
            // id box until a save assigns the id.
            EXPECT_EQ(d->windowTitle(), u8("차종등록"));
            EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Id]), u8("자동생성"));
            EXPECT_EQ(d->CbStatus->currentText(), u8("사용중"));
            EXPECT_EQ(d->CB_WASH_TYPE->currentIndex(), 0);
            // The class comes from the basic-code picker; a cancel changes nothing.
            WhileDialogShown<PickerDialog>(
                kClassPicker, [](PickerDialog *p) { PressKey(p, Qt::Key_Escape); },
                [d] { QTest::mouseClick(d->BtnSelect, Qt::LeftButton); });
            // After the cancel the class stays empty, and focus still moves on to the model name.
            EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Class]), QString());
            EXPECT_EQ(d->focusWidget(), d->txtUpdate[dlgUpdateCAR::Box::Model]);
            // This time the basic-code picker is opened with Return in the class box instead of
            // the button.
            WhileDialogShown<PickerDialog>(
                kClassPicker,
                [](PickerDialog *p) {
                    // indexOf is 0-based and grid rows are 1-based, hence the +1. A missing name
                    // gives -1 + 1 = 0, which the assertion catches.
                    const int row = carGridColumn(p->fpSpread, BasicCodePickCol::Name).indexOf(u8("중형")) + 1;
                    ASSERT_GT(row, 0);
                    p->fpSpread->SetActiveRow(row);
                    PressKey(p, Qt::Key_F2);
                },
                [d] {
                    d->txtUpdate[dlgUpdateCAR::Box::Class]->setFocus();
                    QTest::keyClick(d->txtUpdate[dlgUpdateCAR::Box::Class], Qt::Key_Return);
                });
            EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Class]), u8("중형"));
            // The box shows the class name while its Tag property holds the code, which is what
            // gets saved.
            EXPECT_EQ(d->txtUpdate[dlgUpdateCAR::Box::Class]->property("Tag").toString(), u8("B9004"));
            EXPECT_EQ(d->focusWidget(), d->txtUpdate[dlgUpdateCAR::Box::Model]);
            // Choosing closes and unloads the basic-code picker.
            EXPECT_FALSE(IsFormLoaded(kClassPicker));
            typeInto(d->txtUpdate[dlgUpdateCAR::Box::Model], u8("아이오닉"));
            d->txtUpdate[dlgUpdateCAR::Box::Fee]->setFocus();
            // Typed as "15a000": the letter is dropped and a separator is added, giving 15,000.
            // Return then moves focus to the order box.
            QTest::keyClicks(d->txtUpdate[dlgUpdateCAR::Box::Fee], QStringLiteral("15a000"));
            EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Fee]), u8("15,000"));
            QTest::keyClick(d->txtUpdate[dlgUpdateCAR::Box::Fee], Qt::Key_Return);
            EXPECT_EQ(d->focusWidget(), d->txtUpdate[dlgUpdateCAR::Box::Order]);
            QTest::keyClicks(d->txtUpdate[dlgUpdateCAR::Box::Order], QStringLiteral("7"));
            // Item 3 of the cycle combo is stored as "02" and shown as 주2회 when the model is
            // reopened.
            d->CB_WASH_TYPE->setCurrentIndex(3);
            // Return inside the remark box makes a line break, so the two typed parts are stored
            // as "전기차\n할인".
            typeInto(d->txtUpdate[dlgUpdateCAR::Box::Remark], u8("전기차"));
            QTest::keyClick(d->txtUpdate[dlgUpdateCAR::Box::Remark], Qt::Key_Return);
            typeInto(d->txtUpdate[dlgUpdateCAR::Box::Remark], u8("할인"));
            PressKey(d, Qt::Key_F2);
        },
        [list] { PressKey(list, Qt::Key_F2); });
    EXPECT_EQ(boxTexts(boxes), QStringList{u8("정상처리 : 정상적으로 아이오닉의 차량정보를 등록 하였습니다.")});
    EXPECT_EQ(boxes.last().title, u8("차량 등록완료"));
    boxes.clear();
    ASSERT_EQ(countNamed(u8("아이오닉")), 1);
    // The id is generated on save, so it is read back by name.
    const QString id = scalar(QStringLiteral("SELECT CAR_TYPE_ID FROM CAR_MST WHERE CAR_TYPE_NM = ?"),
                              {u8("아이오닉")})
                           .toString();
    // idUtf8 keeps the bytes alive, because idBytes points into it for the rest of the test.
    const QByteArray idUtf8 = id.toUtf8();
    const char *idBytes = idUtf8.constData();
    EXPECT_EQ(stored(idBytes, "CAR_WASH_AMT").toInt(), 15000);
    EXPECT_EQ(stored(idBytes, "ORDER_BY_SEQ").toInt(), 7);
    EXPECT_EQ(stored(idBytes, "CAR_WASH_TYPE").toString(), u8("02"));
    EXPECT_EQ(stored(idBytes, "CAR_STATUS").toString(), u8("1"));
    EXPECT_EQ(stored(idBytes, "CAR_MST_TYPE").toString(), u8("B9004"));
    EXPECT_EQ(stored(idBytes, "REMARK").toString(), u8("전기차\n할인"));
    // The list was searched again.
    ASSERT_EQ(carGridColumn(list->fpSpread, FrmCAR::Col::Id), (QStringList{u8("00001"), id}));
    EXPECT_EQ(list->lblCnt[FrmCAR::Count::All]->text(), u8("2"));

    // 수정 by a double-click: the loaded model, saved with a fee of 0.
    list->fpSpread->SetActiveRow(2);
    withEditor(
        [&id](dlgUpdateCAR *d) {
            EXPECT_EQ(d->windowTitle(), u8("차량 수정"));
            EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Id]), id);
            EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Model]), u8("아이오닉"));
            EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Fee]), u8("15,000"));
            EXPECT_EQ(d->CB_WASH_TYPE->currentText(), u8("주2회"));
            EXPECT_TRUE(d->LblRegDt[dlgUpdateCAR::Stamp::Registered]->text().startsWith(u8("등록일시 : ")));
            // The changed stamp is empty because the model has never been edited.
            EXPECT_EQ(d->LblRegDt[dlgUpdateCAR::Stamp::Changed]->text(), QString());
            auto *fee = static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateCAR::Box::Fee]);
            fee->setFocus();
            // Selecting all and typing "0" replaces 15,000. The save then stores 0 rather than
            // Null, which the isNull check confirms.
            fee->selectAll();
            QTest::keyClicks(fee, QStringLiteral("0"));
            QTest::mouseClick(d->BtnFunc[dlgUpdateCAR::Func::Save], Qt::LeftButton);
        },
        [list] { emit list->fpSpread->cellDoubleClicked(FrmCAR::Col::Cycle, 2); });
    EXPECT_EQ(boxTexts(boxes), QStringList{u8("정상처리 : 정상적으로 아이오닉의 차량정보를 수정 하였습니다.")});
    EXPECT_EQ(boxes.last().title, u8("차량 수정완료"));
    boxes.clear();
    EXPECT_FALSE(stored(idBytes, "CAR_WASH_AMT").isNull());
    EXPECT_EQ(stored(idBytes, "CAR_WASH_AMT").toInt(), 0);
    EXPECT_FALSE(stored(idBytes, "EDIT_DATE").isNull());
    EXPECT_EQ(list->fpSpread->Text(FrmCAR::Col::BaseFee, 2), u8("0"));
    // The active row stays on the edited model after the list refreshes.
    EXPECT_EQ(list->fpSpread->ActiveRow(), 2);

    // 삭제, answered No, then Yes.
    boxes.answer(MsgAnswer::No);
    PressKey(list, Qt::Key_F4);
    EXPECT_EQ(countNamed(u8("아이오닉")), 1);
    boxes.answer(MsgAnswer::Yes);
    PressKey(list, Qt::Key_F4);
    EXPECT_EQ(boxTexts(boxes), (QStringList{u8("삭제확인 : 아이오닉 삭제하시겠습니까.?"),
                                            u8("삭제확인 : 아이오닉 삭제하시겠습니까.?"),
                                            u8("삭제완료 : 정상적으로 해당 차량이 삭제 되었습니다.")}));
    EXPECT_EQ(boxes.calls()[0].title, u8("차량 삭제"));
    EXPECT_EQ(boxes.calls()[0].buttons, MsgButtons::YesNo);
    boxes.clear();
    EXPECT_EQ(countNamed(u8("아이오닉")), 0);
    EXPECT_EQ(carGridColumn(list->fpSpread, FrmCAR::Col::Id), QStringList{u8("00001")});
    // BusyFlag is back to 0 once all the windows have finished.
    EXPECT_EQ(BusyFlag, 0);
}

struct CarRightCase {
    const char *name;
    Qt::Key key;
    // Matched inside the refusal text, after the module name.
    const char *refused; // the right named in the refusal
};

TEST_P(CarWindows, InsertAndDeleteNeedTheirRights)
{
    insert({"00001", "B9001", "모닝", u8("01"), 12000, 1, "1", N});
    // Rights for module B0005 that allow read, update and print but deny insert and delete.
    exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, "
                        "IsPrint, IsEtcService) VALUES ('A000000001', 'B0005', '1', '1', '0', '1', '0', '1', '0')"));
    // Rights are loaded for this admin inside a DbOpen and DbClose pair, as the rest of the test
    // expects them loaded.
    CurrentAdminId = QStringLiteral("A000000001");
    CurrentAdminName = u8("김관리");
    ASSERT_TRUE(DbOpen());
    LoadUserRights();
    DbClose();

    const CarRightCase cases[] = {
        {"Insert", Qt::Key_F2, "[등록권한]"},
        {"Delete", Qt::Key_F4, "[삭제권한]"},
    };
    FrmCAR *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    // With a row active, F4 gets as far as the rights check instead of the no-selection box.
    list->fpSpread->SetActiveRow(1);
    for (const CarRightCase &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Each refused key gives exactly one critical box. The editor is not loaded and the row is
        // still there.
        PressKey(list, c.key);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(u8("【 차종관리 】에 대한 ") + u8(c.refused)));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_FALSE(IsFormLoaded(kEditor));
        EXPECT_EQ(countNamed(u8("모닝")), 1);
    }
    boxes.clear();
}

// ---------------------------------------------------------------- edit dialog

struct LoadCase {
    const char *name;
    QVariant fee;
    QVariant cycle;
    const char *status;
    // nullptr leaves EDIT_DATE unset, and the changed stamp is then empty.
    const char *editDate;
    const char *feeShown;
    const char *cycleShown;
    const char *statusShown;
    const char *editLine;
    QVariant feeSaved; // Null: saved as Null
    // The cycle code written back by the save. Codes the combo cannot show come back as "99".
    const char *cycleSaved;
};

// Each case stores one model, checks what the editor shows, saves it unchanged and reads it back.
// A fee of 0 stays 0 and a Null fee stays Null. Cycles "99", "42" and Null all show the combo
// heading, and "42" and Null are saved back as "99".
TEST_P(CarWindows, LoadShowsTheStoredModelAndSavesItBack)
{
    const LoadCase cases[] = {
        {"FeeZeroStaysZero", 0, u8("01"), "1", nullptr, "0", "주1회", "사용중", "", 0, "01"},
        {"NoFeeStaysEmpty", N, u8("00"), "1", nullptr, "", "임의세차", "사용중", "", N, "00"},
        {"FeeWithSeparators", 1234567, u8("13"), "0", nullptr, "1,234,567", "월4회", "사용중지", "", 1234567, "13"},
        {"NoCycleShowsTheHeading", 18000, u8("99"), "1", nullptr, "18,000", "   --   세차주기   --", "사용중", "",
         18000, "99"},
        {"UnknownCycleShowsTheHeading", 18000, u8("42"), "1", nullptr, "18,000", "   --   세차주기   --", "사용중",
         "", 18000, "99"},
        {"NullCycleShowsTheHeading", 18000, N, "1", "2024-04-01 08:00:00", "18,000", "   --   세차주기   --",
         "사용중", "수정일시 : 2024-04-01 08:00:00, 수정자 : 이수정", 18000, "99"},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a table holding only model 00101.
        exec(QStringLiteral("DELETE FROM CAR_MST"));
        insert({"00101", "B9004", "쏘나타", c.cycle, c.fee, 3, c.status, N});
        if (c.editDate)
            exec(QStringLiteral("UPDATE CAR_MST SET EDIT_DATE = ?, EDIT_ADMIN = 'A000000002'"), {u8(c.editDate)});
        boxes.clear();
        const bool stayed = withEditor(
            [&c](dlgUpdateCAR *d) {
                EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Id]), u8("00101"));
                EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Class]), u8("중형"));
                EXPECT_EQ(d->txtUpdate[dlgUpdateCAR::Box::Class]->property("Tag").toString(), u8("B9004"));
                EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Fee]), u8(c.feeShown));
                EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Order]), u8("3"));
                EXPECT_EQ(d->CB_WASH_TYPE->currentText(), u8(c.cycleShown));
                EXPECT_EQ(d->CbStatus->currentText(), u8(c.statusShown));
                EXPECT_EQ(d->LblRegDt[dlgUpdateCAR::Stamp::Registered]->text(),
                          u8("등록일시 : 2024-03-01 10:00:00, 등록자 : 김관리"));
                EXPECT_EQ(d->LblRegDt[dlgUpdateCAR::Stamp::Changed]->text(), u8(c.editLine));
                PressKey(d, Qt::Key_F2);
            },
            [] { openEdit("00101"); });
        // False means the save closed the dialog.
        EXPECT_FALSE(stayed);
        EXPECT_EQ(boxTexts(boxes), QStringList{u8("정상처리 : 정상적으로 쏘나타의 차량정보를 수정 하였습니다.")});
        const QVariant fee = stored("00101", "CAR_WASH_AMT");
        EXPECT_EQ(fee.isNull(), c.feeSaved.isNull());
        EXPECT_EQ(fee.toInt(), c.feeSaved.toInt());
        EXPECT_EQ(stored("00101", "CAR_WASH_TYPE").toString(), u8(c.cycleSaved));
        EXPECT_EQ(stored("00101", "CAR_STATUS").toString(), u8(c.status));
        EXPECT_EQ(stored("00101", "CAR_MST_TYPE").toString(), u8("B9004"));
        EXPECT_EQ(stored("00101", "EDIT_ADMIN").toString(), QString());
    }
    boxes.clear();
}

struct DuplicateCase {
    const char *name;
    bool add;
    const char *agent; // CurrentAgentId
    // In add cases this is the name typed. In the edit case nothing is typed, and it names the
    // loaded model for the count.
    const char *typed;
    std::optional<MsgAnswer> answer; // the duplicate question was asked, and its answer
    int rowsAfter;                   // models of that name afterwards
    bool checkedBeforeTheTwin = false; // the check ran before another workstation saved the name
};

// The chosen row is deleted behind the list's back, so F3 must report the model missing instead of
// opening the editor.
TEST_P(CarWindows, AModelDeletedMeanwhileIsReportedAndNotOpened)
{
    insert({"00001", "B9001", "모닝", u8("01"), 12000, 1, "1", N});
    FrmCAR *list = openList();
    ASSERT_NE(list, nullptr);
    list->fpSpread->SetActiveRow(1);
    exec(QStringLiteral("DELETE FROM CAR_MST")); // by another workstation
    bool shown = false;
    // Polls every 5 ms for a modal editor and rejects it, so an editor that did open is recorded
    // in `shown` and cannot hang the test.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (auto *d = qobject_cast<dlgUpdateCAR *>(QApplication::activeModalWidget())) {
            shown = true;
            d->reject();
        }
    });
    watch.start();
    PressKey(list, Qt::Key_F3);
    EXPECT_FALSE(shown);
    // find gives null, so the editor was never loaded.
    EXPECT_FALSE(WindowRegistry::instance().find(kEditor));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, u8("차량 수정 : 해당 차종 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."));
    boxes.clear();
}

TEST_P(CarWindows, AStoredRemarkLongerThanTheBoxIsNeverCut)
{
    // 300 Hangul syllables: 600 bytes, more than the box's 250, within the column.
    const QString remark600 = QString(300, QChar(0xAC00));
    // The remark is set afterwards with an UPDATE, because insert does not write REMARK.
    insert({"00101", "B9004", "쏘나타", u8("01"), 18000, 3, "1", N});
    exec(QStringLiteral("UPDATE CAR_MST SET REMARK = ?"), {remark600});
    const bool stayed = withEditor(
        [&remark600](dlgUpdateCAR *d) {
            auto *remark = static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateCAR::Box::Remark]);
            EXPECT_EQ(remark->toPlainText(), remark600);
            remark->setFocus();
            // With the cursor at the end, one more syllable would go after the stored text. The
            // box refuses it and keeps the 600 bytes whole.
            remark->moveCursor(QTextCursor::End);
            typeInto(remark, u8("가"));
            EXPECT_EQ(remark->toPlainText(), remark600);
            PressKey(d, Qt::Key_F2);
        },
        [] { openEdit("00101"); });
    EXPECT_FALSE(stayed);
    EXPECT_EQ(stored("00101", "REMARK").toString(), remark600);
    boxes.clear();

    // Longer than the column: refused with the field named, the row unchanged.
    const QString tooLong = QString(501, QChar(0xAC00));
    const bool kept = withEditor(
        [&tooLong](dlgUpdateCAR *d) {
            BusyFlag = -1; // set as a load sets it
            static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateCAR::Box::Remark])->setPlainText(tooLong);
            BusyFlag = 0;
            PressKey(d, Qt::Key_F2);
        },
        [] { openEdit("00101"); });
    // True means the dialog stayed open after the refused save, with the database error box first.
    EXPECT_TRUE(kept);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.calls()[0].title, kDbErrorTitle);
    EXPECT_TRUE(boxes.calls()[0].text.contains(u8("@REMARK : 입력한 내용이 1002바이트로, 저장할 수 있는 1000바이트를 넘습니다.")))
        << boxes.calls()[0].text.toStdString();
    // The row still holds the 600-byte remark.
    EXPECT_EQ(stored("00101", "REMARK").toString(), remark600);
    boxes.clear();
}

// Cases run in order against the same table, so row counts build up. Yes adds a second O'Neil 카
// (2), the channel case adds a third (3), the edit saves without a new row (3), and the last twin
// case with Yes makes 4. 쏘나타 and O'Neil are each found once.
TEST_P(CarWindows, NewModelWithAKnownNameAsksFirst)
{
    // One head-office model with a quote in its name, and one model belonging to agent 000001.
    insert({"00101", nullptr, "O'Neil 카", u8("01"), 12000, 1, "1", N});
    insert({"00102", nullptr, "쏘나타", u8("01"), 18000, 2, "1", u8("000001")});
    const QString question = u8("차량등록 : 이미 등록된 동일한 차량명칭이 있습니다. 그래도 등록을 계속하시겠습니까?");
    const DuplicateCase cases[] = {
        {"HeadOfficeAnswersNo", true, "", "O'Neil 카", MsgAnswer::No, 1},
        {"HeadOfficeAnswersYes", true, "", "O'Neil 카", MsgAnswer::Yes, 2},
        {"ChannelFindsItsOwn", true, "000001", "쏘나타", MsgAnswer::No, 1},
        {"ChannelIgnoresOthers", true, "000001", "O'Neil 카", std::nullopt, 3},
        {"WholeNamesOnly", true, "", "O'Neil", std::nullopt, 1},
        {"EditNeverAsks", false, "", "O'Neil 카", std::nullopt, 3},
        {"TwinSavedMeanwhileAnswersNo", true, "", "O'Neil 카", MsgAnswer::No, 3, true},
        {"TwinSavedMeanwhileAnswersYes", true, "", "O'Neil 카", MsgAnswer::Yes, 4, true},
    };
    for (const DuplicateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty agent is head office. A channel agent is checked only against its own models,
        // which is why the channel case can add a name head office already has.
        CurrentAgentId = u8(c.agent);
        boxes.clear();
        // An answer is set only for cases where the question is expected.
        if (c.answer)
            boxes.answer(*c.answer);
        // The insert then finds the name, saves nothing and the question comes all the same.
        if (c.checkedBeforeTheTwin)
            RegisterProcedure(QStringLiteral("sR_CAR_MST_SameName"), [](DbSession &, ProcArgs &) {
                return Recordset({QStringLiteral("CAR_TYPE_ID"), QStringLiteral("CAR_TYPE_NM")}, {});
            });
        const bool stayed = withEditor(
            [&c](dlgUpdateCAR *d) {
                if (c.add)
                    typeInto(d->txtUpdate[dlgUpdateCAR::Box::Model], u8(c.typed));
                PressKey(d, Qt::Key_F2);
            },
            [&c] { c.add ? openNew() : openEdit("00101"); });
        // Puts the real procedures back after each case, so the swap does not reach the next case.
        RegisterCodeProcedures();
        // A nullopt answer compares unequal to No, so cases without a question count as accepted.
        const bool refused = c.answer == MsgAnswer::No;
        EXPECT_EQ(stayed, refused);
        QStringList expected;
        if (c.answer)
            expected << question;
        // A save that was not refused always ends with the success box, whether the dialog was
        // adding or editing.
        if (!refused)
            expected << u8("정상처리 : 정상적으로 ") + u8(c.typed) + u8("의 차량정보를 ") + (c.add ? u8("등록") : u8("수정"))
                            + u8(" 하였습니다.");
        EXPECT_EQ(boxTexts(boxes), expected);
        if (c.answer) {
            EXPECT_EQ(boxes.calls()[0].title, u8("중복차량확인 확인!!!"));
            EXPECT_EQ(boxes.calls()[0].buttons, MsgButtons::YesNo);
        }
        EXPECT_EQ(countNamed(u8(c.typed)), c.rowsAfter);
        // Every path, refused or saved, leaves BusyFlag at 0.
        EXPECT_EQ(BusyFlag, 0);
    }
    boxes.clear();
}

TEST_P(CarWindows, ABlankNameOrAFailedSaveKeepsTheDialogOpen)
{
    // A blank name: the required-field box.
    bool stayed = withEditor(
        [](dlgUpdateCAR *d) {
            // Two spaces count as no name. Focus returns to the name box.
            typeInto(d->txtUpdate[dlgUpdateCAR::Box::Model], QStringLiteral("  "));
            PressKey(d, Qt::Key_F2);
            EXPECT_EQ(d->focusWidget(), d->txtUpdate[dlgUpdateCAR::Box::Model]);
        },
        [] { openNew(); });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxTexts(boxes), QStringList{u8("필수항목! : 차량명칭은(는) 필수항목입니다. 반드시 입력하여 주십시오.")});
    boxes.clear();

    // Fees that are no whole number or that the column cannot hold (the same
    // on both engines): refused before the save, naming the field.
    struct FeeCase {
        const char *typed;
        const char *text;
    };
    // "1-2" is not a whole number. 3000000000 is above 2,147,483,647, the highest value a 32-bit
    // int column holds on both engines.
    for (const FeeCase &c : {FeeCase{"1-2", "기본요금 : 숫자만 입력하여 주십시오."},
                             FeeCase{"3000000000", "기본요금 : 입력할 수 있는 범위(0 ~ 2,147,483,647)를 벗어났습니다."}}) {
        stayed = withEditor(
            [&c](dlgUpdateCAR *d) {
                typeInto(d->txtUpdate[dlgUpdateCAR::Box::Model], u8("레이"));
                d->txtUpdate[dlgUpdateCAR::Box::Fee]->setFocus();
                QTest::keyClicks(d->txtUpdate[dlgUpdateCAR::Box::Fee], QString::fromLatin1(c.typed));
                PressKey(d, Qt::Key_F2);
                // The refusal keeps what was typed, moves focus to the fee, and saves nothing.
                EXPECT_EQ(lineText(d->txtUpdate[dlgUpdateCAR::Box::Model]), u8("레이"));
                EXPECT_EQ(d->focusWidget(), d->txtUpdate[dlgUpdateCAR::Box::Fee]);
            },
            [] { openNew(); });
        EXPECT_TRUE(stayed) << c.typed;
        ASSERT_EQ(boxes.count(), 1u) << c.typed;
        EXPECT_EQ(boxes.last().text, u8(c.text));
        EXPECT_EQ(countNamed(u8("레이")), 0);
        boxes.clear();
    }
}

// ---------------------------------------------------------------- picker

struct PickerArgsCase {
    const char *name;
    int classIndex;
    int classData;
    int cycleIndex;
    int cycleData;
    const char *agent;
    const char *text;
    QVariantList expected;
};

// Calls the picker's argument builder directly, with no fixture or window.
TEST(CarPickerArgs, NullsAndCodes)
{
    // A heading at index 0 or no selection at -1 gives Null. Class data 9003 becomes "B9003" and
    // cycle data 8 becomes "08". The agent is trimmed, but the search text keeps its leading
    // space.
    const PickerArgsCase cases[] = {
        {"Headings", 0, 9999, 0, 99, "", "", {N, N, N, N}},
        {"NoSelection", -1, 0, -1, 0, "  ", "", {N, N, N, N}},
        {"ClassAndCycle", 3, 9003, 9, 8, "", "", {u8("B9003"), u8("08"), N, N}},
        {"AgentAndText", 0, 9999, 14, 13, " 000001 ", " O'Neil", {N, u8("13"), u8("000001"), u8(" O'Neil")}},
    };
    for (const PickerArgsCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList args =
            CarPickerArgs(c.classIndex, c.classData, c.cycleIndex, c.cycleData, u8(c.agent), u8(c.text));
        ASSERT_EQ(args.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(args[i].isNull(), c.expected[i].isNull()) << i;
            EXPECT_EQ(args[i].toString(), c.expected[i].toString()) << i;
        }
    }
}

struct CarPickCase {
    const char *name;
    std::function<void(dlgSerchCAR *)> drive;
    // 0 when a model was chosen, 1 when the picker closed without one.
    int result;
    // The expected id of the active row when the result is 0, or empty.
    const char *chosen;
    const char *box; // the one box shown, or none
};

// Four models, one of them (00004) stopped. The picker's default search lists only the three in
// use.
TEST_P(CarWindows, PickerReturnsTheChosenModel)
{
    insert({"00001", "B9001", "모닝", u8("01"), 12000, 1, "1", N});
    insert({"00002", "B9004", "K5", u8("08"), 18000, 2, "1", N});
    insert({"00003", "B9004", "쏘나타", u8("02"), 18000, 3, "1", N});
    insert({"00004", "B9004", "K5 구형", u8("02"), 15000, 4, "0", N});
    // Set to false because the nothing-found case expects a box.
    expectNoBoxes = false;
    const CarPickCase cases[] = {
        {"ActiveRowByF2",
         [](dlgSerchCAR *d) {
             EXPECT_EQ(d->spCAR->MaxRows(), 0); // no search before the user asks
             // It opens ready for the search text, not on the class filter above it.
             EXPECT_EQ(d->focusWidget(), d->txtSerch);
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             ASSERT_EQ(d->spCAR->MaxRows(), 3);
             using Col = dlgSerchCAR::Col;
             const QStringList row{d->spCAR->Text(Col::Cycle, 2), d->spCAR->Text(Col::Class, 2),
                                   d->spCAR->Text(Col::Model, 2), d->spCAR->Text(Col::BaseFee, 2),
                                   d->spCAR->Text(Col::DefaultCycle, 2)};
             // Row 2 is K5. Its cycle "08" is shown as 2주1회(홀수), and the hidden DefaultCycle
             // column holds "8".
             EXPECT_EQ(row, u8s({"2주1회(홀수)", "중형", "K5", "18,000", "8"}));
             EXPECT_TRUE(d->spCAR->ColHidden(dlgSerchCAR::Col::DefaultCycle));
             d->spCAR->SetActiveRow(2);
             PressKey(d, Qt::Key_F2);
         },
         0, "00002", nullptr},
        {"ClassAndTextThenDoubleClick",
         [](dlgSerchCAR *d) {
             // 중형 with the text "K" matches K5 and K5 구형. 구형 is stopped, so one row is left.
             d->cbSerchCd->setCurrentIndex(d->cbSerchCd->findText(u8("중형")));
             typeInto(d->txtSerch, QStringLiteral("K"));
             QTest::keyClick(d->txtSerch, Qt::Key_Return);
             ASSERT_EQ(d->spCAR->MaxRows(), 1);
             emit d->spCAR->cellDoubleClicked(dlgSerchCAR::Col::Model, 1);
         },
         0, "00002", nullptr},
        {"CycleThenEnterInTheGrid",
         [](dlgSerchCAR *d) {
             // Cycle "02" matches 쏘나타 and K5 구형. 구형 is stopped, so 00003 is the only row.
             d->CB_WASH_TYPE->setCurrentIndex(3); // 주2회
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             ASSERT_EQ(d->spCAR->MaxRows(), 1);
             // Return in the grid chooses the active row.
             QTest::keyClick(d->spCAR, Qt::Key_Return);
         },
         0, "00003", nullptr},
        {"EscCancels",
         [](dlgSerchCAR *d) {
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             PressKey(d, Qt::Key_Escape);
         },
         1, "", nullptr},
        {"NothingFoundThenF2",
         [](dlgSerchCAR *d) {
             typeInto(d->txtSerch, u8("없는차"));
             QTest::keyClick(d->txtSerch, Qt::Key_Return);
             // With no rows the choose button is disabled. F2 still gives the notice box, and the
             // picker returns 1.
             EXPECT_FALSE(d->BtnFunc[PickerDialog::Func::Choose]->isEnabled());
             PressKey(d, Qt::Key_F2);
         },
         1, "", "검색된 데이터가 없습니다."},
    };
    for (const CarPickCase &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        QString chosen;
        EXPECT_EQ(pick(c.drive, &chosen), c.result);
        EXPECT_EQ(chosen, u8(c.chosen));
        EXPECT_EQ(boxTexts(boxes), c.box ? QStringList{u8(c.box)} : QStringList());
        if (c.box) {
            EXPECT_EQ(boxes.last().title, u8("알림 - 차종검색"));
        }
    }
    boxes.clear();
}

TEST_P(CarWindows, PickerRegisterGivesZeroOnlyAfterASave)
{
    insert({"00001", "B9001", "모닝", u8("01"), 12000, 1, "1", N});
    insert({"00002", "B9001", "레이", u8("01"), 12000, 2, "1", N});
    FrmCAR *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->lblCnt[FrmCAR::Count::All]->text(), u8("2"));

    struct Case {
        const char *name;
        bool save;
        int result;
        const char *chosen;
    };
    // Closing the editor returns 1 with nothing chosen. Saving returns 0, and the new model is the
    // active row with id 00003, the one after 00001 and 00002.
    const Case cases[] = {{"Closed", false, 1, ""}, {"Saved", true, 0, "00003"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        QString chosen;
        const int result = pick(
            [&c](dlgSerchCAR *d) {
                QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
                d->spCAR->SetActiveRow(1);
                const bool stayed = withEditor(
                    [&c, d](dlgUpdateCAR *e) {
                        // The picker is hidden while the editor it opened is up.
                        EXPECT_FALSE(d->isVisible());
                        EXPECT_TRUE(e->pboolAdd);
                        // pFrm "Serch" marks the editor as opened from the picker, and pboolAdd
                        // puts it in add mode.
                        EXPECT_EQ(e->pFrm, QStringLiteral("Serch"));
                        if (!c.save) {
                            PressKey(e, Qt::Key_Escape);
                            return;
                        }
                        typeInto(e->txtUpdate[dlgUpdateCAR::Box::Model], u8("캐스퍼"));
                        PressKey(e, Qt::Key_F2);
                    },
                    [d] { QTest::mouseClick(d->BtnFunc[PickerDialog::Func::Register], Qt::LeftButton); });
                // The editor closes in both cases, by Escape or by a save.
                EXPECT_FALSE(stayed);
            },
            &chosen);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(chosen, u8(c.chosen));
        EXPECT_FALSE(IsFormLoaded(kEditor));
        // Only the save shows a box, its success notice.
        EXPECT_EQ(boxes.count(), c.save ? 1u : 0u);
    }
    // The picker was refreshed, not the list.
    EXPECT_EQ(list->lblCnt[FrmCAR::Count::All]->text(), u8("2"));
    EXPECT_EQ(countNamed(u8("캐스퍼")), 1);
    boxes.clear();
}

TEST_P(CarWindows, PickerListsAPageOfManyMatchesAndSaysThereAreMore)
{
    // 1200 rows in one transaction, with ids 00001 to 01200 and order i. Odd rows are named 소나타
    // and even rows 아반떼.
    db->run([](DbSession &s) {
        DbTransaction tx(s);
        for (int i = 1; i <= 1200; ++i)
            s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, CAR_STATUS, REG_DATE) "
                                  "VALUES (?, ?, ?, '1', '2024-01-01 00:00:00')"),
                   {QString::number(i).rightJustified(5, QLatin1Char('0')),
                    (i % 2 ? QStringLiteral("소나타 %1") : QStringLiteral("아반떼 %1")).arg(i), i});
        tx.commit();
    });
    QString chosen;
    EXPECT_EQ(pick(
                  [](dlgSerchCAR *d) {
                      QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
                      // The picker shows kPickerRowLimit rows, the last with id 00500, and the
                      // line names 500 as the limit.
                      EXPECT_EQ(d->spCAR->MaxRows(), kPickerRowLimit);
                      EXPECT_EQ(d->spCAR->Text(dlgSerchCAR::Col::Id, kPickerRowLimit), QStringLiteral("00500"));
                      ASSERT_TRUE(d->LimitLine);
                      EXPECT_TRUE(d->LimitLine->isVisible());
                      EXPECT_EQ(d->LimitLine->text().toStdString(),
                                "검색된 자료가 500건을 넘습니다. 검색어를 더 입력하여 범위를 좁혀 주십시오.");
                      // The name column's colour is the column's, on every row.
                      EXPECT_EQ(d->spCAR->CellBackColor(dlgSerchCAR::Col::Model, kPickerRowLimit), QColor(255, 255, 214));

                      // Narrowed below the limit: every match, no line.
                      typeInto(d->txtSerch, QStringLiteral("아반떼 11"));
                      QTest::keyClick(d->txtSerch, Qt::Key_Return);
                      // Even numbers from 110 to 118 make 5 and from 1100 to 1198 make 50, which
                      // gives 55.
                      EXPECT_EQ(d->spCAR->MaxRows(), 55); // 110 to 118 and 1100 to 1198, even
                      EXPECT_FALSE(d->LimitLine->isVisible());
                      // Escape closes the picker, so pick returns 1.
                      PressKey(d, Qt::Key_Escape);
                  },
                  &chosen),
              1);
}

// Runs every CarWindows test once for each engine, naming each run with EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, CarWindows, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
