/*
 * Drives the contract list windows through their own widgets against a seeded database: the intake
 * list, contract list, change log and notes list, plus the search panel, the sort dialog and the
 * contract edit dialog. Each test is instantiated once per engine from TestEngines. Tests open
 * windows through WindowRegistry by name and press buttons, keys and combos, then check grid ids,
 * counts, colours and message-box texts. TearDown unloads every window by name so nothing carries
 * into the next run. The two export tests seed thousands of extra contracts, save an .xlsx with
 * F6, read it back with XlsxReadBack and compare it cell by cell with the fully fetched grid.
 * Modal dialogs are read and rejected from a short polling QTimer while the key press that opened
 * them waits.
 */
#include "ListsTest.h"

#include "ExcelExport.h"
#include "LaunchRecorder.h"
#include "SpreadGrid.h"
#include "SpreadModel.h"
#include "WindowRegistry.h"
#include "XlsxReadBack.h"
#include "dlgContract_Mst_Serch.h"
#include "dlgContract_Sub_OrderBy.h"
#include "dlgUpdateContract.h"
#include "frmContract_Change.h"
#include "frmContract_DayReport.h"
#include "frmContract_Setp1.h"
#include "frmContract_Setp2.h"
#include "frmMaininformation.h"

#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

template <class T> T *openList(const QString &name)
{
    // Show followed by Form_Activate mirrors opening the form; the tests read grid rows right
    // after this returns, so the first search has already filled the grid by then.
    auto *list = qobject_cast<T *>(WindowRegistry::instance().load(name));
    list->show();
    list->Form_Activate();
    return list;
}

std::vector<std::string> gridIds(SpreadGrid *g)
{
    // Reads rows 1 to MaxRows, since grid rows are 1-based, and keeps them in grid order so
    // comparisons with ids() also check the ordering.
    std::vector<std::string> out;
    for (int r = 1; r <= g->MaxRows(); ++r)
        out.push_back(g->Text(ContractMstList::Col::Key, r).toStdString());
    return out;
}

// The contract list's [전체] tab, every row in view ("전체").
frmContract_Setp2 *openEveryContract()
{
    auto *list = openList<frmContract_Setp2>(QStringLiteral("frmContract_Setp2"));
    // The last view-count entry is 전체. setCurrentIndex alone does not apply it, because QComboBox
    // emits activated only for a user's choice, so the signal is emitted by hand to run the list's
    // handler.
    list->TabControl->setCurrentIndex(frmContract_Setp2::Tab::All);
    list->cbViewCount->setCurrentIndex(list->cbViewCount->count() - 1);
    emit list->cbViewCount->activated(list->cbViewCount->count() - 1);
    return list;
}

// The file the Excel button (F6) saves for grid, answering 예 and choosing
// folder; empty unless exactly one file was saved and that file was opened.
QString exportWithF6(SpreadGrid *grid, MsgBoxRecorder &boxes, const QString &folder)
{
    // The recorder captures what the export asks to open, so the check below can require that the
    // saved file, and nothing else, was opened.
    LaunchRecorder launcher;
    const QStringList saved =
        SaveWithExcelButton(launcher, boxes, folder, [grid] { QTest::keyClick(grid, Qt::Key_F6); });
    // For example, two saved files, or one saved file that was never opened, both give an empty
    // string, and every caller asserts against that.
    return saved.size() == 1 && launcher.opened == saved ? saved[0] : QString();
}

int rowOf(SpreadGrid *g, const QString &id)
{
    // A result of 0 means the id is not in the grid, because real rows start at 1.
    for (int r = 1; r <= g->MaxRows(); ++r)
        if (g->Text(ContractMstList::Col::Key, r) == id)
            return r;
    return 0;
}

class ContractListWindows : public ContractLists {
protected:
    void SetUp() override
    {
        ContractLists::SetUp();
        // These tests raise message boxes on purpose (delete confirmations, the export's
        // question), so the base fixture must not fail on them. The connection is closed here and
        // reopened by a test only around its own seeding.
        expectNoBoxes = false;
        DbClose();
    }
    void TearDown() override
    {
        // This list includes the search panel and sort dialog as well as the lists, because a
        // window left loaded would answer to its name in the next parameterised run.
        for (const char *n : {"frmContract_Setp1", "frmContract_Setp2", "frmContract_Change", "frmContract_DayReport",
                              "dlgContract_Mst_Serch",
                              "dlgContract_Sub_OrderBy", "dlgUpdateContract"})
            WindowRegistry::instance().unload(QString::fromLatin1(n));
        ContractLists::TearDown();
    }
};

// The dashboard's 계약현황 is what the contract list's 계약 tab counts.
TEST_P(ContractListWindows, DashboardContractFigureIsTheContractTabsCount)
{
    auto *list = openList<frmContract_Setp2>(QStringLiteral("frmContract_Setp2"));
    const int rows = list->fpSpread->MaxRows();
    ASSERT_GT(rows, 0);
    frmMaininformation dashboard;
    dashboard.show();
    dashboard.Form_Activate();
    // The figure is derived from the contract tab's row count. For example, the 6 rows the 계약 tab
    // shows give "(6건)".
    EXPECT_EQ(dashboard.LblCount[frmMaininformation::Figure::Contracts]->text(), QStringLiteral("(%1건)").arg(rows));
}

TEST_P(ContractListWindows, ContractListSearchesWithItsBarAndThePanel)
{
    auto *list = openList<frmContract_Setp2>(QStringLiteral("frmContract_Setp2"));
    // The first tab: 계약.
    EXPECT_EQ(gridIds(list->fpSpread), ids({11, 10, 4, 3, 2, 1}));
    // The list has 58 columns; the status code is hidden, leaving 56 visible, the number the
    // export tests expect.
    EXPECT_EQ(list->fpSpread->MaxCols(), 58);
    EXPECT_TRUE(list->fpSpread->ColHidden(ContractMstList::Col::StatusCode));
    EXPECT_EQ(list->lblCnt[frmContract_Setp2::Count::All]->text(), u8("6"));
    EXPECT_EQ(list->lblCnt[frmContract_Setp2::Count::PaidAmount]->text(), u8("55,000"));
    EXPECT_EQ(list->CbSerch->currentText(), u8("고객성명"));

    // Spaces around the term do not stop the match, and a part of the name still matches: " 서연 "
    // finds the three 이서연 contracts 10, 4 and 1.
    list->txtSerch->setText(u8(" 서연 "));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    EXPECT_EQ(gridIds(list->fpSpread), ids({10, 4, 1}));
    list->txtSerch->clear();

    // The panel records its opener as its Tag, which is how its search finds the list it fills.
    list->BtnSerchSub->click();
    auto *panel = qobject_cast<dlgContract_Mst_Serch *>(WindowRegistry::instance().find(kContractPanel));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Tag(), u8("frmContract_Setp2"));
    // The first criterion becomes branch 강남지사 with code G00001, which narrows the list to
    // contracts 3, 2 and 1.
    panel->SetBox(1, u8("강남지사"), u8("G00001"));
    panel->BtnFunc[SearchPanel::Func::Search]->click();
    EXPECT_EQ(gridIds(list->fpSpread), ids({3, 2, 1}));
    // A channel user's own scope wins over the panel.
    CurrentHeadId = u8("H00001");
    CurrentPreAgentId1 = u8("G00002");
    // With the user limited to G00002, F5 reruns the panel's G00001 search inside that scope, and
    // no row satisfies both.
    QTest::keyClick(panel, Qt::Key_F5);
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    ClearCurrentUser();
    // The user is cleared before F2 so later steps run unscoped; F2 empties the panel's criteria,
    // including their codes.
    QTest::keyClick(panel, Qt::Key_F2);
    EXPECT_TRUE(panel->BoxTag(1).isEmpty());
    // Closing the list closes the panel, whose criteria then count no more.
    list->BtnFunc_Click(ListButton::Close);
    // Processing events lets the deferred close of the panel run before its loaded state is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(IsFormLoaded(kContractPanel));
}

TEST_P(ContractListWindows, IntakeListShowsCancelledRowsInMagentaAndDeletesAfterAsking)
{
    auto *list = openList<frmContract_Setp1>(QStringLiteral("frmContract_Setp1"));
    // The first search keeps this month's intakes only.
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    EXPECT_TRUE(list->fpSpread->ColHidden(ContractMstList::Col::OuterSunday + 2) && list->fpSpread->ColHidden(ContractMstList::Col::ArrearsAmount)
                && !list->fpSpread->ColHidden(ContractMstList::Col::JoinPath));
    // The first day-range choice and the 전체 tab together bring the seeded intakes 9, 8 and 7 into
    // view.
    list->CbDays->setCurrentIndex(0);
    list->TabControl->setCurrentIndex(frmContract_Setp1::Tab::All);
    EXPECT_EQ(gridIds(list->fpSpread), ids({9, 8, 7}));
    const int cancelled = rowOf(list->fpSpread, cid(9));
    // Only the cancelled intake, 9, gets magenta (255, 0, 255) in its status cell; intake 8 is the
    // contrast case.
    EXPECT_EQ(list->fpSpread->CellForeColor(ContractMstList::Col::Status, cancelled), QColor(255, 0, 255));
    EXPECT_NE(list->fpSpread->CellForeColor(ContractMstList::Col::Status, rowOf(list->fpSpread, cid(8))), QColor(255, 0, 255));

    list->fpSpread->SetActiveRow(rowOf(list->fpSpread, cid(8)));
    // Answering No must leave all three rows. The confirmation names the customer with the _ and %
    // exactly as stored.
    boxes.answer(MsgAnswer::No);
    list->BtnFunc_Click(ListButton::Delete);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("삭제확인 : 박_지%훈님에 대한 접수내역을 삭제하시겠습니까.?"));
    EXPECT_EQ(list->fpSpread->MaxRows(), 3);
    // Clearing the box record makes the later count of 2 mean one confirmation plus one completion
    // notice.
    boxes.clear();
    list->fpSpread->SetActiveRow(rowOf(list->fpSpread, cid(8)));
    boxes.answer(MsgAnswer::Yes);
    list->BtnFunc_Click(ListButton::Delete);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, u8("삭제완료 : 정상적으로 해당 접수내역을 삭제 되었습니다."));
    EXPECT_EQ(gridIds(list->fpSpread), ids({9, 7}));
}

// "전체" of more rows than the grid reads at once (500) and the export reads
// in one batch (2,000): the Excel file holds exactly the rows the list shows
// once scrolled to its end, in its order, each once, every shown column with
// the grid's value (amounts as numbers), the payments of the contracts on
// either side of each batch's edge included, and the names of codes, car
// models, staff and groups whether their keys are known, unknown, empty or
// Null (the export reads them with its rows, the grid page by page).
TEST_P(ContractListWindows, AllRowsExportAsTheListShowsThemAcrossBatches)
{
    if (const QString why = XlsxReadBack::unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // 2,600 rows exceed both the grid's 500-row page and the export's 2,000-row batch. Inserts go
    // in chunks of 500 values per statement.
    constexpr int kMore = 2600;
    ASSERT_TRUE(DbOpen());
    for (int from = 0; from < kMore; from += 500) {
        QStringList contracts, payments;
        QVariantList contractBinds, paymentBinds;
        for (int i = from; i < std::min(from + 500, kMore); ++i) {
            contracts << QStringLiteral("(?, '1', '2024-05-01', ?, ?, ?, ?, ?, 'G00001', '2024-05-01 10:00:00', ?, ?, ?, "
                                        "?, ?, ?)");
            // Named keys: known, unknown, empty and Null in turn.
            const auto key = [i](int step, const QString &known, const QString &unknown) {
                const QVariant keys[] = {known, unknown, QString(""), QVariant()};
                // The key cycles known, unknown, empty, Null every step rows. With step 2: i 0–1
                // known, 2–3 unknown, 4–5 empty, 6–7 Null, 8 known again. Steps of 1, 2, 3, 5, 7
                // and 11 keep the columns out of phase, so many combinations occur.
                return keys[(i / step) % 4];
            };
            // Ids start at cid(100) to keep clear of the base contracts. The customer rotates over
            // three ids, and both amounts are 20000 + i.
            contractBinds << cid(100 + i) << QStringLiteral("C00000000%1").arg(i % 3 + 1)
                          << QStringLiteral("%1다 %2").arg(10 + i % 90).arg(i) << QString::number(i % 40)
                          << qlonglong(20000 + i) << qlonglong(20000 + i)
                          << key(1, QStringLiteral("B88001"), QStringLiteral("B99999"))
                          << key(2, QStringLiteral("00005"), QStringLiteral("99999"))
                          << key(3, QStringLiteral("B1002"), QStringLiteral("B1999"))
                          << key(5, QStringLiteral("A000000001"), QStringLiteral("A000000999"))
                          << key(7, QStringLiteral("H00001"), QStringLiteral("H99999"))
                          << key(11, QStringLiteral("A000000001"), QStringLiteral("A000000998"));
            // Every third contract gets a paid May payment and every fourth an unpaid June one
            // with a NULL date, so multiples of 12 get both.
            if (i % 3 == 0) {
                payments << QStringLiteral("(?, 1, '2024-05', '2024-05-10', '1', ?)");
                paymentBinds << cid(100 + i) << qlonglong(1000 + i);
            }
            if (i % 4 == 0) {
                payments << QStringLiteral("(?, 2, '2024-06', NULL, '0', ?)");
                paymentBinds << cid(100 + i) << qlonglong(500 + i);
            }
        }
        insertRows(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, CAR_NO, "
                                  "TARGET_NO1, BASE_AMT, TOTAL_AMT, cAgentID1, REG_DATE, TARGET_NM, CAR_TYPE_ID, "
                                  "JOIN_TYPE, cAdminID, cHeadID, EDIT_ADMIN) VALUES "),
                   contracts, contractBinds);
        insertRows(kPaymentRows, payments, paymentBinds);
    }
    DbClose();

    SpreadGrid *grid = openEveryContract()->fpSpread;
    // The 2,600 new contracts plus the 9 base contracts the 전체 tab shows.
    const int total = kMore + 9;
    ASSERT_EQ(grid->MaxRows(), 500);
    // Only the first page is loaded, and the model reports more, so the export must read rows the
    // grid has not read.
    ASSERT_TRUE(grid->HasMoreRows());

    QTemporaryDir out;
    const QString file = exportWithF6(grid, boxes, out.path());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(grid->MaxRows(), 500); // the export did not fill the grid
    const XlsxReadBack book(file);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const XlsxReadSheet &sheet = book.sheet();

    // What the list shows, scrolled to its end.
    while (grid->spreadModel()->canFetchMore({}))
        grid->spreadModel()->fetchMore({});
    ASSERT_EQ(grid->MaxRows(), total);
    std::vector<int> shown;
    QStringList headings;
    for (int c = 1; c <= grid->MaxCols(); ++c)
        if (!grid->ColHidden(c)) {
            shown.push_back(c);
            headings << grid->ColHeader(c).trimmed();
        }
    ASSERT_EQ(shown.size(), 56u);
    // Sheet row 1 holds the headings, so data row r of the grid is sheet row r + 1.
    ASSERT_EQ(sheet.maxRow, total + 1);
    EXPECT_EQ(sheet.rowTexts(1), headings);
    QSet<QString> seen;
    QString previous;
    for (int r = 1; r <= total; ++r) {
        QStringList expected;
        for (int c : shown) {
            const QString text = grid->Text(c, r);
            // Non-empty number cells are expected as "n:" plus the digits without separators, e.g.
            // "55,000" gives "n:55000". Empty number cells compare as plain empty text.
            const bool amount = grid->CellType(c, r) == SpreadCellType::Number && !text.isEmpty();
            expected << (amount ? QStringLiteral("n:") + QString(text).remove(QLatin1Char(',')) : text);
        }
        const QStringList row = sheet.rowTexts(r + 1);
        ASSERT_EQ(row, expected) << "row " << r;
        // The first cell must fall strictly from row to row, so a repeated or misplaced row fails
        // here, and the set then confirms every id appears once.
        EXPECT_TRUE(previous.isEmpty() || row[0] < previous) << "row " << r;
        previous = row[0];
        seen.insert(row[0]);
    }
    EXPECT_EQ(seen.size(), total);
    // The contracts at the batch edges with their payments.
    for (int i : {kMore - 500, kMore - 501, kMore - 2500, kMore - 2501}) {
        const int r = rowOf(grid, cid(100 + i));
        ASSERT_GT(r, 0) << i;
        EXPECT_EQ(sheet.rowTexts(r + 1).value(38), i % 3 == 0 ? QStringLiteral("n:1") : QStringLiteral("n:0")) << i;
        EXPECT_EQ(sheet.rowTexts(r + 1).value(40), i % 4 == 0 ? QStringLiteral("n:1") : QStringLiteral("n:0")) << i;
    }
    boxes.clear();
}

// Awkward values export the same from a row the grid had read as from one
// the page procedure streamed (each contract has a twin past the grid's
// first 500 rows): Null and empty, markup, quotes, line breaks and control
// characters, characters beyond the Basic Multilingual Plane, long texts,
// formulas and leading zeros, and negative, zero and large amounts.
TEST_P(ContractListWindows, StreamedRowsExportAsTheGridsRowsForAwkwardValues)
{
    if (const QString why = XlsxReadBack::unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    struct Awkward {
        QVariant text, longText, carNo, amount;
    };
    // The cases are Null, empty, markup, quotes and formula text, line breaks with a very long
    // text, and control characters with non-BMP symbols, paired with amounts of 0, negatives and
    // 9,000,000,000,000.
    const Awkward cases[] = {
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {QString(""), QString(""), QString(""), qlonglong(0)},
        {QStringLiteral("<b>굵게</b> & <i>"), QStringLiteral("\"큰따옴표\" 'small' &amp;"), QStringLiteral("=1+2"),
         qlonglong(-1234567)},
        {QStringLiteral("첫줄\r\n둘째줄\t탭"), QString(2000, u'가'), QStringLiteral("00123"), qlonglong(9000000000000)},
        {QStringLiteral("\x01제어\x1f"), QStringLiteral("😀 𝄞 한"), QStringLiteral(" 12가 3456 "), qlonglong(-1)},
    };
    // The early twins 1000 + k sort first. The 520 fillers 200–719 push the late twins 100 + k
    // past row 500, which the checks after opening confirm.
    constexpr int kFill = 520, kLate = 100, kEarly = 1000;
    ASSERT_TRUE(DbOpen());
    QStringList rows;
    QVariantList binds;
    const auto add = [&](int id, const Awkward &a) {
        rows << QStringLiteral("(?, '1', '2024-05-01', 'C000000001', ?, ?, ?, ?, ?, ?, 'G00001', '2024-05-01 10:00:00')");
        // The bind order follows the column list: id, CAR_NO, TARGET_SIDO, BASE_AMT, then
        // REMARK1–3 as text, long text, long text.
        binds << cid(id) << a.carNo << a.text << a.amount << a.text << a.longText << a.longText;
    };
    for (int k = 0; k < int(std::size(cases)); ++k) {
        add(kLate + k, cases[k]);
        add(kEarly + k, cases[k]);
    }
    for (int i = 0; i < kFill; ++i)
        add(kLate + 100 + i, cases[1]);
    insertRows(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, CAR_NO, TARGET_SIDO, "
                              "BASE_AMT, REMARK1, REMARK2, REMARK3, cAgentID1, REG_DATE) VALUES "),
               rows, binds);
    DbClose();

    SpreadGrid *grid = openEveryContract()->fpSpread;
    ASSERT_EQ(grid->MaxRows(), 500);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        EXPECT_GT(rowOf(grid, cid(kEarly + k)), 0) << k;
        EXPECT_EQ(rowOf(grid, cid(kLate + k)), 0) << k;
    }
    QTemporaryDir out;
    const QString file = exportWithF6(grid, boxes, out.path());
    ASSERT_FALSE(file.isEmpty());
    const XlsxReadBack book(file);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const XlsxReadSheet &sheet = book.sheet();
    ASSERT_EQ(sheet.maxCol, 56);
    std::map<QString, QStringList> byId;
    // The id is taken off each row and used as the key, so twins with different ids compare on
    // every other cell.
    for (int r = 2; r <= sheet.maxRow; ++r) {
        QStringList texts = sheet.rowTexts(r);
        byId[texts.takeFirst()] = texts;
    }
    for (int k = 0; k < int(std::size(cases)); ++k) {
        ASSERT_TRUE(byId.count(cid(kEarly + k)) && byId.count(cid(kLate + k))) << k;
        EXPECT_EQ(byId[cid(kLate + k)], byId[cid(kEarly + k)]) << k;
    }
    const int remark = 42; // REMARK1 among the sheet's columns after the id
    // The expected text drops the carriage return and line feed but keeps the tab. The
    // 2,000-character text survives whole, and the symbols beyond the Basic Multilingual Plane
    // come through unchanged.
    EXPECT_EQ(byId[cid(kLate + 3)].value(remark), QStringLiteral("첫줄둘째줄\t탭"));
    EXPECT_EQ(byId[cid(kLate + 3)].value(remark + 1), QString(2000, u'가'));
    EXPECT_EQ(byId[cid(kLate + 4)].value(remark + 2), QStringLiteral("😀 𝄞 한"));
    boxes.clear();
}

TEST_P(ContractListWindows, EditOpensTheContractDialogAndItsSaveRefreshesTheList)
{
    auto *list = openList<frmContract_Setp2>(QStringLiteral("frmContract_Setp2"));
    const int row = rowOf(list->fpSpread, cid(4));
    list->fpSpread->SetActiveRow(row);
    QString shownId, caption, pFrm;
    // Polls every 5 ms until the edit dialog is visible as the active modal widget, copies what it
    // shows and rejects it, so the F3 key press can return.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto *d = qobject_cast<dlgUpdateContract *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        shownId = RecordDialog::BoxText(d->txtUpdate[dlgUpdateContract::Box::Number]);
        caption = d->windowTitle();
        pFrm = d->pFrm;
        d->reject();
    });
    timer->start();
    QTest::keyClick(list->fpSpread, Qt::Key_F3);
    delete timer;
    EXPECT_EQ(shownId, cid(4));
    EXPECT_EQ(caption, u8("계약 수정"));
    EXPECT_EQ(pFrm, u8("frmContract_Setp2"));
    // The list remembers the edited row so it can put the cursor back there after a refresh.
    EXPECT_EQ(list->EditRow, row);
    // The dialog's refresh after a save finds the list by name.
    ASSERT_TRUE(DbOpen());
    // Status '4' takes contract 4 off the 계약 tab. RefreshListWindow finds the open list by its
    // name and requeries it.
    exec(QStringLiteral("UPDATE WContract_MST SET CON_STATUS = '4' WHERE CONTRACTID = ?"), {cid(4)});
    DbClose();
    EXPECT_TRUE(RefreshListWindow(QStringLiteral("frmContract_Setp2")));
    EXPECT_EQ(rowOf(list->fpSpread, cid(4)), 0); // 중지 now, off the 계약 tab
    // The active row index stays where it was, even though the contract at that row has left.
    EXPECT_EQ(list->fpSpread->ActiveRow(), row);
}

TEST_P(ContractListWindows, SortDialogAppliesExactlyItsKeysToAnOpenList)
{
    auto *list = openList<frmContract_Setp2>(QStringLiteral("frmContract_Setp2"));
    list->BtnFunc_Click(ContractListButton::Sort);
    auto *sort = qobject_cast<dlgContract_Sub_OrderBy *>(WindowRegistry::instance().find(kSortDialog));
    ASSERT_TRUE(sort);
    sort->AddKey();
    sort->AddKey();
    // The first key row is labelled 정렬 기준 and later ones 다음 기준. Each column combo offers all 58
    // grid columns.
    EXPECT_EQ(sort->spBasicCode->Text(dlgContract_Sub_OrderBy::Col::Label, 1), u8("정렬 기준"));
    EXPECT_EQ(sort->spBasicCode->Text(dlgContract_Sub_OrderBy::Col::Label, 2), u8("다음 기준"));
    EXPECT_EQ(sort->ColumnCombo(1)->count(), 58);
    sort->ColumnCombo(1)->setCurrentIndex(9); // 고객성명
    sort->ColumnCombo(2)->setCurrentIndex(0); // 계약번호
    sort->OrderCombo(2)->setCurrentIndex(1);  // descending
    QTest::keyClick(sort, Qt::Key_F5);
    // On the 계약 tab: 김민준 3; 박_지%훈 11, 2; 이서연 10, 4, 1.
    EXPECT_EQ(gridIds(list->fpSpread), ids({3, 11, 2, 10, 4, 1}));
    // One key left: the removed one no longer counts.
    sort->spBasicCode->SetActiveRow(1);
    // Removing the active row 1 leaves a single key. After resetting it to 계약번호 ascending, the ids
    // run 1, 2, 3, 4, 10, 11.
    sort->RemoveKey();
    ASSERT_EQ(sort->KeyCount(), 1);
    sort->OrderCombo(1)->setCurrentIndex(0);
    sort->ColumnCombo(1)->setCurrentIndex(0);
    sort->BtnFunc_Click(dlgContract_Sub_OrderBy::Func::Sort);
    EXPECT_EQ(gridIds(list->fpSpread), ids({1, 2, 3, 4, 10, 11}));
    // Without the list the dialog sorts nothing and opens nothing.
    WindowRegistry::instance().unload(QStringLiteral("frmContract_Setp2"));
    // With the list unloaded, Sort neither sorts nor reloads the list by name.
    sort->BtnFunc_Click(dlgContract_Sub_OrderBy::Func::Sort);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmContract_Setp2")));
}

TEST_P(ContractListWindows, ChangeLogAllTabDropsTheDateCondition)
{
    auto *list = openList<frmContract_Change>(QStringLiteral("frmContract_Change"));
    QVariantList a = list->QueryArguments();
    // Arguments are read by position through ChangeLogArg, so their count must match exactly.
    ASSERT_EQ(a.size(), ChangeLogArg::Count);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(a[ChangeLogArg::DateFrom].toString(), today);
    EXPECT_EQ(a[ChangeLogArg::DateTo].toString(), today);
    list->TabControl->setCurrentIndex(frmContract_Change::Tab::All);
    a = list->QueryArguments();
    // The 전체 tab passes Null for both dates rather than a wide range.
    EXPECT_TRUE(a[ChangeLogArg::DateFrom].isNull() && a[ChangeLogArg::DateTo].isNull());
    list->TabControl->setCurrentIndex(frmContract_Change::Tab::Month);
    a = list->QueryArguments();
    EXPECT_EQ(a[ChangeLogArg::DateFrom].toString(),
              QDate::currentDate().addDays(1 - QDate::currentDate().day()).toString(QStringLiteral("yyyyMMdd")));
}

// The contract id shown by the contract dialog that act opens (and closes).
QString contractOpenedBy(const std::function<void()> &act)
{
    // Same polling as the edit test, but the timer lives on the stack. The result stays empty if
    // no dialog appears before act returns.
    QString shown;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *d = qobject_cast<dlgUpdateContract *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer.stop();
        shown = RecordDialog::BoxText(d->txtUpdate[dlgUpdateContract::Box::Number]);
        d->reject();
    });
    timer.start();
    act();
    return shown;
}

TEST_P(ContractListWindows, NoteAndChangeLogListsOpenTheirContracts)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    ASSERT_TRUE(DbOpen());
    // Both rows are dated today, so the default search of each list finds exactly one row.
    exec(QStringLiteral("INSERT INTO RContract_Report (IDX, ContractID, ReportDt, ReportType, Report, AdminID, RegDt) "
                        "VALUES (1, ?, ?, 'B26001', '방문 상담', 'A000000001', ?)"),
         {cid(5), today, today + u8(" 10:00:00")});
    exec(QStringLiteral("INSERT INTO RContract_Log (LOG_NO, LOG_SEQ, CONTRACTID, LOG_TYPE, OLD_VALUE, NEW_VALUE, "
                        "LOG_DATE, LOG_ADMIN) VALUES (1, 1, ?, '09', '1', '2', ?, 'A000000001')"),
         {cid(11), today + u8(" 08:00:00")});
    DbClose();
    auto *notes = openList<frmContract_DayReport>(QStringLiteral("frmContract_DayReport"));
    ASSERT_EQ(notes->fpSpread->MaxRows(), 1);
    notes->fpSpread->SetActiveRow(1);
    // F3 on the notes list opens the contract of the selected note.
    EXPECT_EQ(contractOpenedBy([&] { QTest::keyClick(notes->fpSpread, Qt::Key_F3); }), cid(5));
    auto *log = openList<frmContract_Change>(QStringLiteral("frmContract_Change"));
    ASSERT_EQ(log->fpSpread->MaxRows(), 1);
    log->fpSpread->SetActiveRow(1);
    // Double-clicking the Change column opens the logged contract.
    EXPECT_EQ(contractOpenedBy([&] { emit log->fpSpread->cellDoubleClicked(frmContract_Change::Col::Change, 1); }), cid(11));
}

// Each test runs once per engine, named through EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, ContractListWindows, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
