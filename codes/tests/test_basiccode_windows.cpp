/*
 * Drives the basic-code screens as a user would: the list window frmbasicCode with its edit dialog
 * dlgUpdateBasicCd, and the picker dlgBasicCode with its own edit dialog dlgUpdateBasicCode. Two
 * plain tests check the nine search arguments each window builds from its controls.
 * BasicCodeWindows logs in a manager holding every right and opens windows through the registry;
 * each modal dialog is answered by a timer that whenShown sets before the key or click that opens
 * it. The fixture keeps the connection closed between steps, so helpers that read rows open and
 * close it themselves; recorded message boxes are checked with expectBox.
 */
#include "CodesTest.h"

#include "AppState.h"
#include "CodeProcedures.h"
#include "CodeWindows.h"
#include "CurrentUser.h"
#include "ListPaging.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgBasicCode.h"
#include "dlgUpdateBasicCode.h"
#include "frmbasicCode.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Same function as Codes, used for lists of basic codes.
constexpr auto &CodeProcs = Codes;

// The manager is logged in by SetUp; the clerk's rights are set anew for each refusal case.
const QString kManager = QStringLiteral("A000000001");
const QString kClerk = QStringLiteral("A000000002");

// The refusal box of the rights routine for the basic-code screen.
QString refusal(const QString &userName, const char *right)
{
    // The text joins the user's name and the right's name with CRLF line breaks, so a case
    // compares the whole box text, screen name included.
    return u8("※ 해당 메뉴에 대한 사용권한이 없습니다.\r\n\r\n※ 접속자명 : ") + userName
           + u8("\r\n\r\n※ 【 기초코드 】에 대한 [") + u8(right)
           + u8("]이 없습니다. 시스템관리자에게 문의하십시오.\r\n\r\n"
                "※ 권한설정은 [프로그램]-[사용자관리]-[권한설정] 메뉴에서 조정이 가능합니다.\r\n"
                "※ 권한설정은 총괄관리자만이 수정을 하실수가 있습니다.");
}

// Presses a key where the focus is, as the user would.
// Types as the user does: Latin keys as key presses, Hangul as the input
// method commits it, one character at a time.
void typeKeys(QWidget *box, const QString &text)
{
    // Characters below 0x80 go as key presses, so key handlers and validators see them; any other
    // character is sent as a one-character input method commit, as QTest::keyClick takes only a
    // Latin-1 char.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(box, ch.toLatin1());
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(box, &commit);
    }
}

// Clearing by select all and Delete, then typing key by key, lets the box's own limits act on each
// character, as the byte limit does on the 21st syllable.
void typeIntoBox(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(box, text);
}

// Rows and columns are 1-based as in SpreadGrid's Text, the model 0-based; scrolling first puts
// the cell's rect inside the viewport so the click lands on it.
void clickCell(SpreadGrid *grid, int col, int row)
{
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Texts of one column from row 1 to MaxRows.
QStringList gridColumn(const SpreadGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        texts << grid->Text(col, r);
    return texts;
}

// Drives the next modal dialog of class D once it is shown (the windows let
// the event loop run while they connect, so it may come a little later); a
// dialog still open afterwards is a failure and is closed so that the test
// goes on.
template <class D>
void whenShown(std::function<void(D *)> drive, bool staysOpen = false, int triesLeft = 200)
{
    // The first try runs at once and later ones every 10 ms, up to 200 retries, until the active
    // modal widget is a visible D; each retry sets a new timer.
    QTimer::singleShot(triesLeft == 200 ? 0 : 10, [drive, staysOpen, triesLeft] {
        // A QPointer, since the driver may close and delete the dialog; every later use checks it
        // for null.
        QPointer<D> dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (triesLeft > 0) {
                whenShown<D>(drive, staysOpen, triesLeft - 1);
                return;
            }
            ADD_FAILURE() << "the expected dialog is not shown";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        dialog->activateWindow();
        // Activation lets key presses reach the dialog; the wait runs the event loop, during which
        // the dialog may go away.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        if (!dialog)
            return;
        drive(dialog);
        // Unless staysOpen, a dialog the driver left open is a failure and is closed so that
        // DoModal returns and the test goes on.
        if (dialog && dialog->isVisible() && !staysOpen) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->close();
        }
    });
}

// Fails and closes a modal dialog that should not have opened.
void noDialogExpected()
{
    // The timer fires inside the modal loop of any dialog the next action opens; when none opens
    // it finds nothing once the loop runs again.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected dialog " << w->metaObject()->className();
            w->close();
        }
    });
}

// ---------------------------------------------------------------- arguments

TEST(BasicCodeWindowArgs, TheListsSearchBarAsNineArguments)
{
    // Each case sets the list's controls and compares QueryArguments with the nine arguments of
    // sR_BasicCode: type code from CbType, use flag from the tab (null for all), trimmed text into
    // the name or remark slot by CbSerch (blank gives null), and the two dates into the
    // registration or change slots by CbDays.
    struct Case {
        const char *name;
        int type;     // CbType index
        int tab;      // 전체, 사용중, 사용안함
        int field;    // CbSerch: 기초코드, 비고사항
        const char *text;
        int dates;    // CbDays: none, 등록일시, 수정일시
        QVariantList want;
    };
    const QVariant N;
    const QString from = QStringLiteral("20240301");
    const QString to = QStringLiteral("20240331");
    const Case cases[] = {
        {"everythingNull", 0, 0, 0, "", 0, {QStringLiteral("01"), N, N, N, N, N, N, N, N}},
        {"inUseTabAndName", 1, 1, 0, "  현금 ", 0, {QStringLiteral("03"), QStringLiteral("1"), u8("현금"), N, N, N, N, N, N}},
        {"notInUseTabAndRemark", 2, 2, 1, "메모", 0, {QStringLiteral("62"), QStringLiteral("0"), N, u8("메모"), N, N, N, N, N}},
        {"remarkFieldBlankText", 3, 0, 1, "   ", 0, {QStringLiteral("63"), N, N, N, N, N, N, N, N}},
        {"registrationDates", 8, 0, 0, "", 1, {QStringLiteral("09"), N, N, N, from, to, N, N, N}},
        {"changeDates", 9, 0, 0, "", 2, {QStringLiteral("10"), N, N, N, N, N, from, to, N}},
        {"quoteKeptAsTyped", 14, 0, 0, "O'Neil", 0, {QStringLiteral("15"), N, u8("O'Neil"), N, N, N, N, N, N}},
    };
    // Building the arguments must show no box.
    MsgBoxRecorder boxes;
    frmbasicCode list;
    list.Form_Load();
    // Fixed dates give known bound texts: 2024-03-01 becomes 20240301.
    list.DtpDt[ListScreen::DateBox::From]->setDate(QDate(2024, 3, 1));
    list.DtpDt[ListScreen::DateBox::To]->setDate(QDate(2024, 3, 31));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The index maps through the item data, e.g. index 8 holds 9, passed as 09.
        list.CbType->setCurrentIndex(c.type);
        {
            const QSignalBlocker quiet(list.TabControl); // a tab change would search
            list.TabControl->setCurrentIndex(c.tab);
        }
        list.CbSerch->setCurrentIndex(c.field);
        list.txtSerch->setText(u8(c.text));
        list.CbDays->setCurrentIndex(c.dates);
        EXPECT_EQ(list.QueryArguments(), c.want);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// The picker always sends a use flag from its radio buttons; the agent from CurrentAgentId is
// passed only for type 88 and only when non-empty, and the text keeps its apostrophe.
TEST(BasicCodeWindowArgs, ThePickersSearchAsNineArguments)
{
    struct Case {
        const char *name;
        const char *type;
        bool inUse;
        const char *text;
        const char *agent; // CurrentAgentId
        QVariantList want;
    };
    const QVariant N;
    const Case cases[] = {
        {"inUseEmptyBox", "07", true, "", "", {QStringLiteral("07"), QStringLiteral("1"), N, N, N, N, N, N, N}},
        {"notInUseWithText", "07", false, "방문", "", {QStringLiteral("07"), QStringLiteral("0"), u8("방문"), N, N, N, N, N, N}},
        {"apartmentsOfHeadOffice", "88", true, "", "", {QStringLiteral("88"), QStringLiteral("1"), N, N, N, N, N, N, N}},
        {"apartmentsOfAChannel", "88", true, "", "000001",
         {QStringLiteral("88"), QStringLiteral("1"), N, N, N, N, N, N, QStringLiteral("000001")}},
        {"otherTypesIgnoreTheChannel", "06", true, "O'", "000001",
         {QStringLiteral("06"), QStringLiteral("1"), u8("O'"), N, N, N, N, N, N}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // CurrentAgentId is global, so each case sets it and ClearCurrentUser resets it at the
        // end.
        CurrentAgentId = u8(c.agent);
        dlgBasicCode picker;
        picker.BTYPE(u8(c.type), false);
        picker.optLevel[c.inUse ? dlgBasicCode::Use::InUse : dlgBasicCode::Use::NotInUse]->setChecked(true);
        picker.txtSerch->setText(u8(c.text));
        EXPECT_EQ(picker.SearchArguments(), c.want);
    }
    ClearCurrentUser();
}

// ---------------------------------------------------------------- windows

// The code tables with two staff members; the manager holds every right on
// the basic codes and is logged in.
class BasicCodeWindows : public CodesTest {
protected:
    // Window registrations and user state are reset before the base SetUp; the rights rows must
    // exist before logIn loads them, and the connection is closed last, as every test step
    // expects.
    void SetUp() override
    {
        RegisterCodeWindows();
        ClearCurrentUser();
        ClearUserRights();
        CodesTest::SetUp();
        addStaff(kManager, u8("김관리"));
        addStaff(kClerk, u8("이수정"));
        setRights(kManager, "1111111");
        logIn(kManager, u8("김관리"));
        DbClose();
    }
    // Unloading every window and delivering its deferred delete before the base TearDown keeps no
    // window into the next test.
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearCurrentUser();
        ClearUserRights();
        CodesTest::TearDown();
    }

public:
    // Flags R, S, I, U, D, P, E of the user on the basic-code screen.
    static void setRights(const QString &user, const char *flags)
    {
        // One character per right in the order of the AdminView columns, e.g. 1101111 denies only
        // insert.
        const QString f = QString::fromLatin1(flags);
        // Deleting first leaves one row per user for module Z0001 however often this runs.
        exec(QStringLiteral("DELETE FROM AdminView WHERE AdminID = ? AND ModuleCd = 'Z0001'"), {user});
        exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                            "IsDelete, IsPrint, IsEtcService) VALUES (?, 'Z0001', ?, ?, ?, ?, ?, ?, ?)"),
             {user, f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1), f.mid(5, 1), f.mid(6, 1)});
    }
    // Sets the current user globals and loads that user's rights, opening the connection only when
    // closed and leaving it as found.
    static void logIn(const QString &user, const QString &name)
    {
        CurrentAdminId = user;
        CurrentAdminName = name;
        CurrentUserLevel = QStringLiteral("1");
        const bool wasOpen = DbIsOpen();
        if (!wasOpen) {
            ASSERT_TRUE(DbOpen());
        }
        LoadUserRights();
        if (!wasOpen)
            DbClose();
    }
    // Opens, reads and closes, so reads between window actions leave the connection closed as the
    // windows found it.
    static Recordset query(const QString &sql, const QVariantList &binds = {})
    {
        EXPECT_TRUE(DbOpen());
        Recordset r = rows(sql, binds);
        DbClose();
        return r;
    }
    // Every code and its stamps, to show that nothing was written.
    static QStringList snapshot()
    {
        Recordset r = query(QStringLiteral("SELECT BasicCd, Value1, COALESCE(Value2, ''), IsUse, "
                                           "COALESCE(UptRegDt, '') FROM BasicCode ORDER BY BasicCd"));
        QStringList out;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            out << QStringList{r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4)}.join(QLatin1Char('|'));
        return out;
    }

    // Null when the window was not created or did not become active, as after a read refusal
    // closes it.
    frmbasicCode *openList()
    {
        auto *list = dynamic_cast<frmbasicCode *>(ShowOrRaiseWindow(QStringLiteral("frmbasicCode")));
        if (!list)
            return nullptr;
        list->activateWindow();
        if (!QTest::qWaitForWindowActive(list))
            return nullptr;
        return list;
    }
    // The list showing the codes of "부서" (type 09).
    frmbasicCode *openClassList()
    {
        frmbasicCode *list = openList();
        // Index 8 is type 09; choosing it searches, giving 11 rows on the seeded catalog.
        if (list)
            ChooseItem(list->CbType, 8);
        return list;
    }

    // Opens the picker as a caller does; drive works it while DoModal runs.
    int runPicker(const QString &type, bool multi, const std::function<void(dlgBasicCode *)> &drive,
                  dlgBasicCode **left = nullptr)
    {
        // whenShown is set before DoModal so drive runs inside the modal loop; in these tests
        // DoModal gives 0 for a choice and 1 for a cancel. The picker stays loaded, and left
        // receives it for checks afterwards.
        auto *picker = qobject_cast<dlgBasicCode *>(WindowRegistry::instance().load(QStringLiteral("dlgBasicCode")));
        EXPECT_TRUE(picker);
        if (!picker)
            return -1;
        picker->BTYPE(type, multi);
        whenShown<dlgBasicCode>(drive);
        const int result = picker->DoModal();
        if (left)
            *left = picker;
        return result;
    }
    // The chosen row of a single-select caller: name and code.
    static QStringList chosenRow(dlgBasicCode *picker)
    {
        // Column 3 holds the name and column 2 the code, both trimmed; an empty grid gives an
        // empty list.
        SpreadGrid *grid = picker->spBasicCode;
        if (grid->MaxRows() < 1)
            return {};
        const int row = grid->ActiveRow();
        return {GetSpreadCellText(grid, 3, row).trimmed(), GetSpreadCellText(grid, 2, row).trimmed()};
    }
    void expectBox(const QString &text, MsgIcon icon, const QString &title)
    {
        // Exactly one box since the last clear; the clear lets the next check start from zero.
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, text);
        EXPECT_EQ(boxes.last().icon, icon);
        EXPECT_EQ(boxes.last().title, title);
        boxes.clear();
    }
};

TEST_P(BasicCodeWindows, ListShowsTheCodesOfTheChosenTypeAndTab)
{
    frmbasicCode *list = openList();
    ASSERT_NE(list, nullptr);

    // Loading does not search.
    EXPECT_EQ(list->windowTitle(), u8("기초코드"));
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    ASSERT_NE(list->PlMain[frmbasicCode::Summary::Caption], nullptr);
    EXPECT_EQ(list->PlMain[frmbasicCode::Summary::Caption]->text(), u8("기초코드 집계"));
    QStringList types;
    for (int i = 0; i < list->CbType->count(); ++i)
        types << list->CbType->itemText(i) + QLatin1Char('=') + list->CbType->itemData(i).toString();
    // Each item shows name=data; the data are numbers without padding, which BasicType turns into
    // two-digit codes, e.g. 9 into 09.
    EXPECT_EQ(types, CodeProcs({"입금타입=1", "결제방식=3", "결제은행=62", "월출금일=63", "채널구분=4", "관리지역=5",
                        "가입경로=7", "업체구분=8", "부서=9", "직급=10", "구성품분류=11", "브랜드=12", "상품타입=13",
                        "상품규격=14", "상품단위=15"}));
    EXPECT_EQ(list->DtpDt[ListScreen::DateBox::From]->date(), QDate::currentDate());
    EXPECT_EQ(list->DtpDt[ListScreen::DateBox::To]->date(), QDate::currentDate());
    EXPECT_FALSE(list->cbPage->isVisible());

    // "부서" keeps the car-model classes.
    ChooseItem(list->CbType, 8);
    EXPECT_EQ(list->BasicType(), QStringLiteral("09"));
    SpreadGrid *grid = list->fpSpread;
    // The grid's 11 columns match the eleven fields of the search, with the raw use flag hidden.
    ASSERT_EQ(grid->MaxRows(), 11);
    EXPECT_EQ(grid->MaxCols(), 11);
    EXPECT_TRUE(grid->ColHidden(frmbasicCode::Col::Hidden));
    EXPECT_EQ(grid->ColHeader(frmbasicCode::Col::Name), u8("부서"));
    EXPECT_EQ(gridColumn(grid, frmbasicCode::Col::Code).mid(0, 3), CodeProcs({"B9001", "B9002", "B9003"}));
    EXPECT_EQ(grid->Text(frmbasicCode::Col::Kind, 1), u8("차종분류"));
    EXPECT_EQ(grid->Text(frmbasicCode::Col::Name, 1), u8("경차"));
    EXPECT_EQ(grid->Text(frmbasicCode::Col::Remark, 1), u8("1,000cc 미만"));
    EXPECT_EQ(grid->Text(frmbasicCode::Col::InUse, 1), u8("사용중"));
    // In-use text is blue and not-in-use text red, checked further down; kind and name cells have
    // fixed back colours.
    EXPECT_EQ(grid->CellForeColor(frmbasicCode::Col::InUse, 1), QColor(0, 0, 255));
    EXPECT_EQ(grid->CellBackColor(frmbasicCode::Col::Kind, 1), QColor(255, 255, 214));
    EXPECT_EQ(grid->CellBackColor(frmbasicCode::Col::Name, 1), QColor(241, 243, 250));
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 11건"));
    EXPECT_EQ(list->PlMain[frmbasicCode::Summary::Caption]->text(), u8("부서 : 11건"));
    EXPECT_EQ(list->SBarPanel2->text(), u8(" ▷ 접속된 사용자명 : [김관리]    권한상태 : [사용자 권한]"));

    // A code not in use: red under 전체, alone under 사용안함, absent under 사용중.
    ASSERT_TRUE(DbOpen());
    exec(QStringLiteral("UPDATE BasicCode SET IsUse = '0' WHERE BasicCd = 'B9002'"));
    DbClose();
    struct TabCase {
        int tab;
        QStringList firstCodes;
        int rows;
    };
    // Tabs 2, 1 and 0 show not-in-use codes only, in-use only and all; a tab change searches at
    // once, and under all the not-in-use code sorts to row 11.
    const TabCase tabs[] = {{2, CodeProcs({"B9002"}), 1}, {1, CodeProcs({"B9001", "B9003"}), 10}, {0, CodeProcs({"B9001", "B9003"}), 11}};
    for (const TabCase &t : tabs) {
        SCOPED_TRACE(t.tab);
        list->TabControl->setCurrentIndex(t.tab);
        ASSERT_EQ(grid->MaxRows(), t.rows);
        EXPECT_EQ(gridColumn(grid, frmbasicCode::Col::Code).mid(0, int(t.firstCodes.size())), t.firstCodes);
        EXPECT_EQ(list->StatusText(), ListCountText(t.rows));
    }
    EXPECT_EQ(grid->Text(frmbasicCode::Col::Code, 11), QStringLiteral("B9002")); // in use first
    EXPECT_EQ(grid->CellForeColor(frmbasicCode::Col::InUse, 11), QColor(255, 0, 0));

    // Remark search, then a search that finds nothing: no box, zero counts.
    list->CbSerch->setCurrentIndex(1);
    typeIntoBox(list->txtSerch, QStringLiteral("1,600"));
    // Return in the search box searches, and so does F5 on the grid below.
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    EXPECT_EQ(gridColumn(grid, frmbasicCode::Col::Code), CodeProcs({"B9002"}));
    typeIntoBox(list->txtSerch, u8("없는비고"));
    QTest::keyClick(list->fpSpread, Qt::Key_F5);
    EXPECT_EQ(grid->MaxRows(), 0);
    EXPECT_EQ(list->PlMain[frmbasicCode::Summary::Caption]->text(), u8("부서 : 0건"));
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 0건"));
    // BusyFlag back at 0 shows each search ended its busy state.
    EXPECT_EQ(BusyFlag, 0);
}

TEST_P(BasicCodeWindows, ListAddsEditsAndDeletesThroughItsDialog)
{
    frmbasicCode *list = openClassList();
    ASSERT_NE(list, nullptr);
    SpreadGrid *grid = list->fpSpread;
    ASSERT_EQ(grid->MaxRows(), 11);
    const QString name = u8("O'Neil 클래스");

    // New: the dialog of the list, saved with F2 from the order box.
    whenShown<dlgUpdateBasicCd>([&](dlgUpdateBasicCd *d) {
        EXPECT_EQ(d->windowTitle(), u8("기초코드 등록"));
        EXPECT_EQ(d->LblTitle[dlgUpdateBasicCd::Title::TypeName]->text(), u8("부서"));
        EXPECT_EQ(d->lblKey->text(), u8(" 부서"));
        EXPECT_EQ(d->pBasicType, QStringLiteral("09"));
        EXPECT_TRUE(d->OptUseType[dlgUpdateBasicCd::Use::InUse]->isChecked());
        // A 21st Hangul syllable does not fit in 40 bytes.
        typeIntoBox(d->txtUpdate[dlgUpdateBasicCd::Box::Name], QString(21, QChar(0xAC00)));
        EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCd::Box::Name]->text(), QString(20, QChar(0xAC00)));
        typeIntoBox(d->txtUpdate[dlgUpdateBasicCd::Box::Name], name);
        QTest::keyClick(d->txtUpdate[dlgUpdateBasicCd::Box::Name], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->txtUpdate[dlgUpdateBasicCd::Box::Remark]);
        typeKeys(d->txtUpdate[dlgUpdateBasicCd::Box::Remark], u8("따옴표 '포함'"));
        QTest::mouseClick(d->OptUseType[dlgUpdateBasicCd::Use::NotInUse], Qt::LeftButton);
        // The order box keeps only digits, so 1a2 becomes 12.
        typeIntoBox(d->txtUpdate[dlgUpdateBasicCd::Box::Order], QStringLiteral("1a2"));
        EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCd::Box::Order]->text(), QStringLiteral("12"));
        // F2 saves and closes the dialog; the list then shows the success box and searches again.
        PressKey(d, Qt::Key_F2);
    });
    // F2 on the grid opens the new-code dialog for the list's type 09.
    QTest::keyClick(grid, Qt::Key_F2);
    expectBox(u8("정상적으로 기초코드를 등록 하였습니다."), MsgIcon::Information, u8("부서 등록완료"));
    ASSERT_EQ(grid->MaxRows(), 12);
    EXPECT_EQ(grid->Text(frmbasicCode::Col::Name, 12), name); // not in use: last
    EXPECT_EQ(grid->Text(frmbasicCode::Col::RegisteredBy, 12), u8("김관리"));
    const QString code = grid->Text(frmbasicCode::Col::Code, 12);
    Recordset saved = query(QStringLiteral("SELECT BasicType, Value1, Value2, IsUse, OrderKey, BASIC_AGENTID, "
                                           "RegAdminID FROM BasicCode WHERE BasicCd = ?"),
                            {code});
    ASSERT_EQ(saved.RecordCount(), 1);
    EXPECT_EQ(saved.Text(QStringLiteral("BasicType")), QStringLiteral("09"));
    EXPECT_EQ(saved.Text(QStringLiteral("Value1")), name);
    EXPECT_EQ(saved.Text(QStringLiteral("Value2")), u8("따옴표 '포함'"));
    EXPECT_EQ(saved.Text(QStringLiteral("IsUse")), QStringLiteral("0"));
    // The typed order 12 is stored as an integer.
    EXPECT_EQ(saved.Value(QStringLiteral("OrderKey")).toInt(), 12);
    EXPECT_TRUE(saved.IsNull(QStringLiteral("BASIC_AGENTID"))); // head office
    EXPECT_EQ(saved.Text(QStringLiteral("RegAdminID")), kManager);

    // The quoted name is found again.
    typeIntoBox(list->txtSerch, QStringLiteral("O'N"));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    ASSERT_EQ(gridColumn(grid, frmbasicCode::Col::Code), QStringList{code});

    // Edit: the row as loaded; its own name is no duplicate; the list comes
    // back to the edited row.
    list->txtSerch->clear();
    // An empty search brings all 12 rows back, so row 12 is again the new code before F3 edits the
    // active row.
    list->BtnSerch_Click();
    grid->SetActiveRow(12);
    whenShown<dlgUpdateBasicCd>([&](dlgUpdateBasicCd *d) {
        EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCd::Box::Name]->text(), name);
        EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCd::Box::Name]->property("Tag").toString(), code);
        EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCd::Box::Order]->text(), QStringLiteral("12"));
        EXPECT_TRUE(d->OptUseType[dlgUpdateBasicCd::Use::NotInUse]->isChecked());
        EXPECT_TRUE(d->LblRegDt[dlgUpdateBasicCd::Stamp::Registered]->text().startsWith(u8("등록일시 : ")));
        EXPECT_TRUE(d->LblRegDt[dlgUpdateBasicCd::Stamp::Registered]->text().endsWith(u8(", 등록자 : 김관리")));
        EXPECT_EQ(d->LblRegDt[dlgUpdateBasicCd::Stamp::Changed]->text(), QString());
        QTest::mouseClick(d->OptUseType[dlgUpdateBasicCd::Use::InUse], Qt::LeftButton);
        typeIntoBox(d->txtUpdate[dlgUpdateBasicCd::Box::Order], QStringLiteral("3"));
        // Return in the order box saves as F2 does.
        QTest::keyClick(d->txtUpdate[dlgUpdateBasicCd::Box::Order], Qt::Key_Return);
    });
    QTest::keyClick(grid, Qt::Key_F3);
    expectBox(u8("정상적으로 기초코드를 수정 하였습니다."), MsgIcon::Information, u8("부서 수정완료"));
    // After the save the list searches again and keeps the active row number 12, while the edited
    // code, now in use with order 3, moves to row 3.
    EXPECT_EQ(grid->MaxRows(), 12);
    EXPECT_EQ(grid->ActiveRow(), 12);
    EXPECT_EQ(grid->Text(frmbasicCode::Col::Code, 3), code); // in use, order 3, before B9003
    EXPECT_EQ(grid->Text(frmbasicCode::Col::ChangedBy, 3), u8("김관리"));

    // A name that exists under another code asks; No keeps the dialog open.
    const QStringList before = snapshot();
    // No keeps the dialog open with the typed name; Escape then closes it, which is why staysOpen
    // is set, and the snapshot shows nothing was written.
    const auto addTakenNameAnswerNo = [&] {
        boxes.answer(MsgAnswer::No);
        whenShown<dlgUpdateBasicCd>(
            [&](dlgUpdateBasicCd *d) {
                typeIntoBox(d->txtUpdate[dlgUpdateBasicCd::Box::Name], u8("경차"));
                PressKey(d, Qt::Key_F2);
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCd::Box::Name]->text(), u8("경차"));
                PressKey(d, Qt::Key_Escape);
            },
            true);
        QTest::keyClick(grid, Qt::Key_F2);
        expectBox(u8("이미 등록된 동일한 기초코드가 있습니다. 그래도 등록을 계속하시겠습니까?"), MsgIcon::Information,
                  u8("중복명칭 확인!!!"));
        EXPECT_EQ(snapshot(), before);
    };
    addTakenNameAnswerNo();
    // The check ran before another workstation saved the name: the insert
    // finds it, saves nothing, and the question comes all the same.
    RegisterProcedure(QStringLiteral("sR_BasicCode_SameName"),
                      [](DbSession &, ProcArgs &) { return Recordset({QStringLiteral("BasicCd")}, {}); });
    addTakenNameAnswerNo();
    // Registering the real procedures again ends the stub for the rest of the test.
    RegisterCodeProcedures();

    // Delete: No still searches again; Yes deletes.
    grid->SetActiveRow(3);
    const QString question = u8("삭제확인 : O'Neil 클래스을(를) 삭제하시겠습니까.?\r\n\r\n※ 주의 : 이미 사용된 기초코드를 "
                                "삭제 하실 경우 항목명의 표기가 되지 않습니다. \r\n\r\n가급적 '사용안함'처리를 하셔서 "
                                "과거내역을 안전하게 보관하시길 바랍니다. ");
    boxes.answer(MsgAnswer::No);
    // No still searches again, so the grid keeps 12 rows and the active row is set again before
    // the second F4.
    QTest::keyClick(grid, Qt::Key_F4);
    expectBox(question, MsgIcon::Question, u8("기초코드 삭제"));
    EXPECT_EQ(grid->MaxRows(), 12);
    EXPECT_EQ(snapshot(), before);
    grid->SetActiveRow(3);
    // The queued No was used by the first question, so this delete goes ahead and its success box
    // follows the question.
    QTest::keyClick(grid, Qt::Key_F4);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, question);
    EXPECT_EQ(boxes.last().text, u8("삭제완료 : 정상적으로 기초코드가 삭제 되었습니다."));
    EXPECT_EQ(boxes.last().title, u8("삭제완료"));
    boxes.clear();
    EXPECT_EQ(grid->MaxRows(), 11);
    EXPECT_FALSE(gridColumn(grid, frmbasicCode::Col::Code).contains(code));
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM BasicCode WHERE BasicCd = ?"), {code}).Value(0).toInt(), 0);
}

// One refusal: the seven right flags, the right named in the refusal text and the action that
// should meet it.
struct RightCase {
    const char *name;
    const char *flags; // R S I U D P E
    const char *right; // the refusal's right
    std::function<void(BasicCodeWindows *)> act;
};

TEST_P(BasicCodeWindows, RefusesWhatTheUserMayNotDo)
{
    // Opens the type 09 list and makes row 1 active so edit and delete have a row to act on.
    const auto onList = [](std::function<void(frmbasicCode *)> act) {
        return [act](BasicCodeWindows *t) {
            frmbasicCode *list = t->openClassList();
            ASSERT_NE(list, nullptr);
            if (list->fpSpread->MaxRows() > 0)
                list->fpSpread->SetActiveRow(1);
            act(list);
        };
    };
    // The act runs inside a type 07 picker and Escape follows, so each picker case ends cancelled
    // with result 1.
    const auto onPicker = [](std::function<void(dlgBasicCode *)> act) {
        return [act](BasicCodeWindows *t) {
            EXPECT_EQ(t->runPicker(QStringLiteral("07"), false,
                                   [act](dlgBasicCode *p) {
                                       act(p);
                                       PressKey(p, Qt::Key_Escape);
                                   }),
                      1);
        };
    };
    const RightCase cases[] = {
        // A list the user may not read closes after the box.
        {"listRead", "0111111", "조회권한",
         [](BasicCodeWindows *t) {
             EXPECT_EQ(t->openClassList(), nullptr);
             FlushDeletes();
             EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmbasicCode")));
         }},
        {"listNew", "1101111", "등록권한",
         onList([](frmbasicCode *l) {
             // Without the insert right the refusal comes instead of the dialog, which
             // noDialogExpected would fail and close.
             noDialogExpected();
             QTest::keyClick(l->fpSpread, Qt::Key_F2);
         })},
        {"listDelete", "1111011", "삭제권한", onList([](frmbasicCode *l) { QTest::keyClick(l->fpSpread, Qt::Key_F4); })},
        {"listExcel", "1111101", "출력권한", onList([](frmbasicCode *l) { QTest::keyClick(l->fpSpread, Qt::Key_F6); })},
        {"listPrint", "1111101", "출력권한",
         onList([](frmbasicCode *l) {
             noDialogExpected();
             QTest::keyClick(l->fpSpread, Qt::Key_F7);
         })},
        {"listEditSave", "1110111", "수정권한",
         onList([](frmbasicCode *l) {
             // Without the update right the dialog opens but refuses the save and stays open until
             // Escape.
             whenShown<dlgUpdateBasicCd>([](dlgUpdateBasicCd *d) {
                 typeIntoBox(d->txtUpdate[dlgUpdateBasicCd::Box::Name], u8("바뀐이름"));
                 PressKey(d, Qt::Key_F2);
                 EXPECT_TRUE(d->isVisible());
                 PressKey(d, Qt::Key_Escape);
             });
             QTest::keyClick(l->fpSpread, Qt::Key_F3);
         })},
        {"pickerAdd", "1101111", "등록권한",
         onPicker([](dlgBasicCode *p) {
             // The picker's Add button is refused the same way and opens no dialog.
             noDialogExpected();
             QTest::mouseClick(p->BtnSubFunc[dlgBasicCode::SubFunc::Add], Qt::LeftButton);
         })},
        {"pickerDelete", "1111011", "삭제권한", onPicker([](dlgBasicCode *p) { clickCell(p->spBasicCode, dlgBasicCode::Col::Delete, 1); })},
        {"pickerEditSave", "1110111", "수정권한",
         onPicker([](dlgBasicCode *p) {
             whenShown<dlgUpdateBasicCode>([](dlgUpdateBasicCode *d) {
                 typeIntoBox(d->txtUpdate[dlgUpdateBasicCode::Box::Name], u8("바뀐이름"));
                 PressKey(d, Qt::Key_F2);
                 EXPECT_TRUE(d->isVisible());
                 PressKey(d, Qt::Key_Escape);
             });
             clickCell(p->spBasicCode, dlgBasicCode::Col::Edit, 1);
         })},
    };
    // One snapshot for all cases: no refused action may write anything.
    const QStringList before = snapshot();
    for (const RightCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DbOpen());
        // The rights are written with the connection open, then logIn loads them as the clerk.
        setRights(kClerk, c.flags);
        DbClose();
        logIn(kClerk, u8("이수정"));
        c.act(this);
        // Runs queued events so any box due from them is recorded before the check.
        QCoreApplication::processEvents();
        // A refusal is one critical box with the application's fixed title.
        expectBox(refusal(u8("이수정"), c.right), MsgIcon::Critical, QStringLiteral("DODAreru"));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(BusyFlag, 0);
        // Unloading every window between cases makes the next case open fresh ones.
        WindowRegistry::instance().unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---------------------------------------------------------------- picker

struct CodePickCase {
    const char *name;
    const char *type;
    bool multi;
    std::function<void(dlgBasicCode *)> drive;
    // 0 when a row was chosen, 1 when cancelled.
    int result;
    QStringList chosen; // single select: name and code of the active row
    QList<int> marked;  // rows marked when DoModal returned
    const char *box;    // the one box shown, or none
};

TEST_P(BasicCodeWindows, PickerChoosesCancelsAndMarks)
{
    const QList<int> none;
    const CodePickCase cases[] = {
        {"clickedRowChosenWithF2", "07", false,
         [](dlgBasicCode *p) {
             EXPECT_EQ(p->windowTitle(), u8("가입경로"));
             EXPECT_EQ(p->LblTitle[dlgBasicCode::Title::Search]->text(), u8("가입경로"));
             EXPECT_EQ(p->spBasicCode->ColHeader(dlgBasicCode::Col::Name), u8("가입경로"));
             // Type 07 has 8 seeded codes; the count shows in brackets.
             EXPECT_EQ(p->LblCnt->text(), QStringLiteral("(8)"));
             // Single select marks row 1 on opening; a click moves the mark, and its picture shows
             // only on the marked row.
             EXPECT_EQ(p->MarkedRows(), QList<int>{1});
             EXPECT_FALSE(p->spBasicCode->CellPicture(dlgBasicCode::Col::Mark, 1).isNull());
             clickCell(p->spBasicCode, dlgBasicCode::Col::Name, 3);
             EXPECT_EQ(p->MarkedRows(), QList<int>{3});
             EXPECT_TRUE(p->spBasicCode->CellPicture(dlgBasicCode::Col::Mark, 1).isNull());
             EXPECT_EQ(p->spBasicCode->Text(dlgBasicCode::Col::Edit, 3), u8("수정"));
             PressKey(p, Qt::Key_F2);
         },
         0, CodeProcs({"홈페이지", "B7003"}), {3}, nullptr},
        {"downAndEnterInTheGrid", "07", false,
         [](dlgBasicCode *p) {
             // Focus starts in the grid, so arrows move the active row and the mark follows it;
             // Return chooses.
             EXPECT_EQ(QApplication::focusWidget(), p->spBasicCode);
             QTest::keyClick(p->spBasicCode, Qt::Key_Down);
             EXPECT_EQ(p->spBasicCode->ActiveRow(), 2);
             EXPECT_EQ(p->MarkedRows(), QList<int>{2});
             QTest::keyClick(p->spBasicCode, Qt::Key_Return);
         },
         0, CodeProcs({"전화상담", "B7002"}), {2}, nullptr},
        {"upOnTheFirstRowKeepsTheMarks", "07", false,
         [](dlgBasicCode *p) {
             // Up on row 1 stays there and keeps the mark; the Choose button ends the picker as F2
             // does.
             QTest::keyClick(p->spBasicCode, Qt::Key_Up);
             EXPECT_EQ(p->MarkedRows(), QList<int>{1});
             QTest::mouseClick(p->BtnFunc[PickerDialog::Func::Choose], Qt::LeftButton);
         },
         0, CodeProcs({"방문영업", "B7001"}), {1}, nullptr},
        {"escapeCancels", "07", false, [](dlgBasicCode *p) { PressKey(p, Qt::Key_Escape); }, 1, {}, {1}, nullptr},
        {"laterEmptySearchSaysSo", "07", false,
         [](dlgBasicCode *p) {
             // Switching to not in use searches at once and type 07 has no such code: the grid
             // empties, Choose is disabled, focus moves to the search box and the one no-data box
             // appears. F2 on the empty grid then cancels without another box, as in the next
             // case.
             QTest::mouseClick(p->optLevel[dlgBasicCode::Use::NotInUse], Qt::LeftButton);
             EXPECT_EQ(p->spBasicCode->MaxRows(), 0);
             EXPECT_FALSE(p->BtnFunc[PickerDialog::Func::Choose]->isEnabled());
             EXPECT_EQ(QApplication::focusWidget(), p->txtSerch);
             PressKey(p, Qt::Key_F2);
         },
         1, {}, none, "검색된 데이터가 없습니다."},
        {"noTypeNoSearch", "", false,
         [](dlgBasicCode *p) {
             // An empty type gives the generic title and no search; F2 on the empty grid cancels.
             EXPECT_EQ(p->windowTitle(), u8("기초코드"));
             EXPECT_EQ(p->spBasicCode->MaxRows(), 0);
             PressKey(p, Qt::Key_F2);
         },
         1, {}, none, nullptr},
        {"unnamedTypeSearchesSilently", "55", false,
         [](dlgBasicCode *p) {
             // A type with no system name still searches, quietly: empty title and header, (0) and
             // no box.
             EXPECT_EQ(p->windowTitle(), QString());
             EXPECT_EQ(p->spBasicCode->ColHeader(dlgBasicCode::Col::Name), QString());
             EXPECT_EQ(p->LblCnt->text(), QStringLiteral("(0)"));
             PressKey(p, Qt::Key_F2);
         },
         1, {}, none, nullptr},
        {"multiSelectToggles", "06", true,
         [](dlgBasicCode *p) {
             // Multi select starts with row 1 marked and each click toggles a row, so clicks on 3,
             // 5 and 3 leave rows 1 and 5.
             EXPECT_EQ(p->MarkedRows(), QList<int>{1});
             for (int row : {3, 5, 3})
                 clickCell(p->spBasicCode, dlgBasicCode::Col::Name, row);
             PressKey(p, Qt::Key_F2);
         },
         0, {}, {1, 5}, nullptr},
        {"multiSelectSecondSearchClearsTheMarks", "06", true,
         [](dlgBasicCode *p) {
             // A new search drops the earlier marks and marks only its first row; row 2 shows no
             // mark picture.
             for (int row : {3, 5})
                 clickCell(p->spBasicCode, dlgBasicCode::Col::Name, row);
             EXPECT_EQ(p->MarkedRows(), (QList<int>{1, 3, 5}));
             typeIntoBox(p->txtSerch, u8("개인"));
             QTest::keyClick(p->txtSerch, Qt::Key_Return);
             EXPECT_EQ(gridColumn(p->spBasicCode, dlgBasicCode::Col::Name), CodeProcs({"개인", "개인사업자"}));
             EXPECT_EQ(p->MarkedRows(), QList<int>{1});
             EXPECT_TRUE(p->spBasicCode->CellPicture(dlgBasicCode::Col::Mark, 2).isNull());
             PressKey(p, Qt::Key_F2);
         },
         0, {}, {1}, nullptr},
    };
    // Each case loads a picker and checks its result, that the registry still holds it, the chosen
    // row of a single-select choice, the marks and the boxes; unloading at the end makes the next
    // case load a new one.
    for (const CodePickCase &c : cases) {
        SCOPED_TRACE(c.name);
        dlgBasicCode *picker = nullptr;
        const int result = runPicker(u8(c.type), c.multi, c.drive, &picker);
        EXPECT_EQ(result, c.result);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(WindowRegistry::instance().find(QStringLiteral("dlgBasicCode")), picker);
        if (!c.multi && result == 0) {
            EXPECT_EQ(chosenRow(picker), c.chosen);
        }
        EXPECT_EQ(picker->MarkedRows(), c.marked);
        if (c.box) {
            expectBox(u8(c.box), MsgIcon::Information, u8("알림 - 가입경로"));
        } else {
            EXPECT_EQ(boxes.count(), 0u);
            boxes.clear();
        }
        WindowRegistry::instance().unload(QStringLiteral("dlgBasicCode"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(BasicCodeWindows, PickersRegisterButtonChoosesOnlyASavedCode)
{
    struct Case {
        const char *name;
        const char *typed;
        bool answerDuplicate; // the answer to the duplicate question, when asked
        bool save;
        int result;
        int added;
    };
    // The cases share one catalog in order; both duplicate cases type a name seeded under type 07,
    // the first answering the question No, the second letting it go ahead.
    const Case cases[] = {
        {"saved", "아파트 게시판", true, true, 0, 1},
        {"closedWithoutSaving", "취소된 경로", true, false, 1, 0},
        {"duplicateRefused", "방문영업", false, true, 1, 0},
        {"duplicateAccepted", "방문영업", true, true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = query(QStringLiteral("SELECT count(*) FROM BasicCode WHERE BasicType = '07'")).Value(0).toInt();
        // Only the refused duplicate queues a No; in the other duplicate case the question is
        // answered so that the save goes ahead.
        const bool duplicate = u8(c.typed) == u8("방문영업");
        if (duplicate && !c.answerDuplicate)
            boxes.answer(MsgAnswer::No);
        dlgBasicCode *picker = nullptr;
        const int result = runPicker(QStringLiteral("07"), false, [&](dlgBasicCode *p) {
            // staysOpen because a refused duplicate leaves the edit dialog open and the driver
            // closes it itself.
            whenShown<dlgUpdateBasicCode>(
                [&](dlgUpdateBasicCode *d) {
                    EXPECT_TRUE(d->pboolAdd);
                    EXPECT_EQ(d->pFrm, QStringLiteral("dlgBasicCode"));
                    EXPECT_EQ(d->windowTitle(), u8("가입경로 등록"));
                    EXPECT_EQ(d->PlRentKey->text(), u8(" 가입경로"));
                    // A new code shows a placeholder text in the code box until the insert numbers
                    // it.
                    EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCode::Box::Code]->text(), u8("자동생성"));
                    EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCode::Box::Type]->text(), u8("가입경로"));
                    EXPECT_EQ(d->Label2[dlgUpdateBasicCode::TypeTitle::TypeName]->text(), u8("가입경로"));
                    typeIntoBox(d->txtUpdate[dlgUpdateBasicCode::Box::Name], u8(c.typed));
                    PressKey(d, c.save ? Qt::Key_F2 : Qt::Key_Escape);
                    if (d && d->isVisible())
                        PressKey(d, Qt::Key_Escape); // the refused duplicate stays open
                },
                true);
            QTest::mouseClick(p->BtnSubFunc[dlgBasicCode::SubFunc::Add], Qt::LeftButton);
            if (p->isVisible()) {
                EXPECT_EQ(c.result, 1) << "only a saved code ends the picker";
                PressKey(p, Qt::Key_Escape);
            }
        }, &picker);
        EXPECT_EQ(result, c.result);
        const int after = query(QStringLiteral("SELECT count(*) FROM BasicCode WHERE BasicType = '07'")).Value(0).toInt();
        EXPECT_EQ(after - before, c.added);
        // After a save the picker's active row is the new code, and it is the only marked row.
        if (result == 0) {
            const QStringList chosen = chosenRow(picker);
            ASSERT_EQ(chosen.size(), 2);
            EXPECT_EQ(chosen[0], u8(c.typed));
            EXPECT_EQ(query(QStringLiteral("SELECT Value1 FROM BasicCode WHERE BasicCd = ?"), {chosen[1]}).Text(0),
                      u8(c.typed));
            EXPECT_EQ(picker->MarkedRows(), QList<int>{picker->spBasicCode->ActiveRow()});
        }
        // Boxes: the duplicate question when asked, the success box after a save.
        QStringList titles;
        for (const MsgBoxCall &call : boxes.calls())
            titles << call.title;
        QStringList expected;
        if (duplicate)
            expected << u8("중복명칭 확인!!!");
        if (c.added)
            expected << u8("가입경로 등록완료");
        EXPECT_EQ(titles, expected);
        if (duplicate) {
            // The picker's question names the type, where the list's names basic codes.
            EXPECT_EQ(boxes.calls()[0].text,
                      u8("이미 등록된 동일한 가입경로이 있습니다. 그래도 등록을 계속하시겠습니까?"));
        }
        boxes.clear();
        WindowRegistry::instance().unload(QStringLiteral("dlgBasicCode"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(BasicCodeWindows, PickerEditsAndDeletesInPlace)
{
    const int result = runPicker(QStringLiteral("07"), false, [&](dlgBasicCode *p) {
        // Edit row 2 through its button; the picker is searched again.
        whenShown<dlgUpdateBasicCode>([&](dlgUpdateBasicCode *d) {
            EXPECT_FALSE(d->pboolAdd);
            EXPECT_EQ(d->windowTitle(), u8("가입경로 수정"));
            EXPECT_EQ(d->PlRentKey->text(), u8(" 가입경로"));
            // Editing shows the row's code, and the type box keeps the type code in its Tag
            // property.
            EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCode::Box::Code]->text(), QStringLiteral("B7002"));
            EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCode::Box::Type]->text(), u8("가입경로"));
            EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCode::Box::Type]->property("Tag").toString(), QStringLiteral("07"));
            EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCode::Box::Name]->text(), u8("전화상담"));
            EXPECT_EQ(d->txtUpdate[dlgUpdateBasicCode::Box::Order]->text(), QStringLiteral("2"));
            typeIntoBox(d->txtUpdate[dlgUpdateBasicCode::Box::Remark], u8("콜센터"));
            PressKey(d, Qt::Key_F2); // its own name: no question
        });
        // The picker searches again after the save, so row 2 shows the new remark and the picker
        // stays open.
        clickCell(p->spBasicCode, dlgBasicCode::Col::Edit, 2);
        EXPECT_EQ(p->spBasicCode->Text(dlgBasicCode::Col::Remark, 2), u8("콜센터"));
        EXPECT_TRUE(p->isVisible());

        // Delete row 1: No changes nothing, Yes deletes and searches again.
        boxes.answer(MsgAnswer::No);
        // No leaves 8 rows; the second click goes ahead, deletes row 1, and the former row 2 moves
        // up.
        clickCell(p->spBasicCode, dlgBasicCode::Col::Delete, 1);
        EXPECT_EQ(p->spBasicCode->MaxRows(), 8);
        clickCell(p->spBasicCode, dlgBasicCode::Col::Delete, 1);
        EXPECT_EQ(p->spBasicCode->MaxRows(), 7);
        EXPECT_EQ(p->spBasicCode->Text(dlgBasicCode::Col::Name, 1), u8("전화상담"));
        PressKey(p, Qt::Key_Escape);
    });
    EXPECT_EQ(result, 1);
    // Four boxes in order: the edit success, the two delete questions and the delete success,
    // whose text and title differ from the list's.
    ASSERT_EQ(boxes.count(), 4u);
    EXPECT_EQ(boxes.calls()[0].text, u8("정상적으로 기초코드를 수정 하였습니다."));
    EXPECT_EQ(boxes.calls()[0].title, u8("가입경로 수정완료"));
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(boxes.calls()[i].text, u8("삭제확인 : 방문영업을(를) 삭제하시겠습니까.?"));
        EXPECT_EQ(boxes.calls()[i].icon, MsgIcon::Question);
        EXPECT_EQ(boxes.calls()[i].title, u8("가입경로 삭제"));
    }
    EXPECT_EQ(boxes.calls()[3].text, u8("삭제완료 : 정상적으로 해당 항목이 삭제 되었습니다."));
    EXPECT_EQ(boxes.calls()[3].title, u8("가입경로"));
    boxes.clear();
    // The edit stored the new remark and the manager as changer; B7001, the first row, is gone.
    Recordset edited = query(QStringLiteral("SELECT Value2, UptAdminID FROM BasicCode WHERE BasicCd = 'B7002'"));
    EXPECT_EQ(edited.Text(0), u8("콜센터"));
    EXPECT_EQ(edited.Text(1), kManager);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM BasicCode WHERE BasicCd = 'B7001'")).Value(0).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, BasicCodeWindows, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
