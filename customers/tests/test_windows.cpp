/*
 * GUI tests that drive the customer and company list windows and their editor and picker dialogs
 * against a real database, once for each engine in TestEngines(), with one suite also run on its
 * own PostgreSQL server that stops mid-save. Each test opens windows through WindowRegistry and
 * drives them with QTest keys, button clicks and emitted grid signals, often inside
 * WhileDialogShown callbacks. The fixture's boxes recorder captures every message box, and answers
 * to questions are set on it before the action that asks. The tests then check the recorded box
 * texts, titles and icons, the grid contents, the ini column view and the rows left in the
 * database. SetUp starts each test with no open global connection, user or rights, and TearDown
 * unloads all windows and flushes deferred deletes before clearing the same state.
 */
#include "AppState.h"
#include "ColumnView.h"
#include "CurrentUser.h"
#include "CustomersTest.h"
#include "Ini.h"
#include "ListParts.h"
#include "Paths.h"
#include "Rights.h"
#include "ServerStops.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgSerchAgent.h"
#include "dlgSerchCustom.h"
#include "dlgUpdateCompany.h"
#include "dlgUpdateCustomer.h"
#include "dlgUpdateCustomerSub.h"
#include "dlgUpdateView.h"
#include "frmCompany.h"
#include "frmCustomer.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QFrame>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Reads rows 1 through MaxRows inclusive, so an empty grid yields an empty list, and a match
// against a one-element list also proves there is exactly one row.
QStringList gridColumn(const SpreadGrid *grid, int col)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->Text(col, r);
    return out;
}

// Keeps the order in which the boxes were shown, so a whole dialog flow is checked with one list
// comparison; titles and icons are checked through calls() instead.
QStringList boxTexts(const MsgBoxRecorder &boxes)
{
    QStringList out;
    for (const MsgBoxCall &c : boxes.calls())
        out << c.text;
    return out;
}

// Sets the text through RecordDialog::SetBoxText rather than key presses, so any box widget of the
// dialogs takes it; the box's tag is untouched, and coded fields need SetBoxTag as well.
void type(QWidget *box, const QString &text)
{
    RecordDialog::SetBoxText(box, text);
}

// Fixture parameterised by database engine; db, boxes and expectNoBoxes come from CustomersTest.
class Windows : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // With no connection, user or rights left over, rights checks see no user unless a test
        // sets one, as the rights test does before LoadUserRights.
        DbClose();
        ClearCurrentUser();
        ClearUserRights();
    }
    void TearDown() override
    {
        // Windows are unloaded before FlushDeletes runs the pending deletions, so no dialog from
        // one test lives on into CustomersTest::TearDown or the next engine's run.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        ClearCurrentUser();
        ClearUserRights();
        CustomersTest::TearDown();
    }
    void run(const QString &sql) const
    {
        // Runs a statement for setup, or to change data behind an open dialog; any result is
        // discarded.
        db->run([&](DbSession &s) { s.exec(sql); });
    }
    QVariant stored(const QString &sql, const QVariantList &binds = {}) const
    {
        QVariant v;
        // Returns the first value of the query with its binds; the callers run it on tables
        // expected to hold a single row.
        db->run([&](DbSession &s) { v = s.scalar(sql, binds); });
        return v;
    }
    template <class L> L *openList(const QString &name)
    {
        // Callers assert the result against null before using it.
        return ShowActiveWindow<L>(name);
    }
    // 보기설정 of list with column col unticked, saved.
    void hideThroughColumnView(ListScreen *list, int col)
    {
        // The column view dialog is found through the registry by kColumnViewWindow, not returned
        // by the click.
        list->BtnFunc_Click(ListExtraButton::View);
        auto *view = qobject_cast<dlgUpdateView *>(WindowRegistry::instance().find(kColumnViewWindow));
        ASSERT_NE(view, nullptr);
        // Form_Activate is called directly so the boxes are ticked from the saved view before one
        // is unticked; the save then writes the view and applies it to the list.
        view->Form_Activate();
        view->ColumnBox(col)->setChecked(false);
        view->BtnFunc_Click(dlgUpdateView::Func::Save);
        // Drops any boxes the View click or the save raised, so the caller's box checks start
        // empty.
        boxes.clear();
    }
};

// One customer taken through create, search, SMS export, edit with contacts and delete, all on a
// single list window.
TEST_P(Windows, CustomerCreatedFoundEditedWithContactsAndDeleted)
{
    auto *list = openList<frmCustomer>(QStringLiteral("frmCustomer"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), u8("고객관리"));
    // The layout is checked before any data exists: 20 columns, the Spare column hidden and the
    // SMS button enabled.
    EXPECT_EQ(list->fpSpread->MaxCols(), 20);
    EXPECT_TRUE(list->fpSpread->ColHidden(frmCustomer::Col::Spare));
    EXPECT_TRUE(list->BtnFunc[ListExtraButton::Sms]->isEnabled());
    EXPECT_EQ(list->CbCombo[frmCustomer::Combo::Type]->itemText(0), u8(" - 고객타입 -"));

    // 등록: the type goes in by code, the password box echoes and is not kept.
    const bool open = WhileDialogShown<dlgUpdateCustomer>(
        QStringLiteral("dlgUpdateCustomer"),
        [](dlgUpdateCustomer *d) {
            // In add mode the number box shows placeholder text; the real id is read back from the
            // Customer table after the save.
            EXPECT_EQ(d->windowTitle(), u8("고객 등록"));
            EXPECT_EQ(RecordDialog::BoxText(d->txtUpdate[dlgUpdateCustomer::Box::Number]), u8("자동생성"));
            EXPECT_TRUE(d->BtnSMS->isEnabled());
            auto *password = static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateCustomer::Box::Password]);
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            // The password is typed before the name; the count query after the save proves its
            // text reaches neither CUSTNM nor REMARK.
            type(password, QStringLiteral("secret-pw"));
            // Contacts wait for the customer to be saved.
            d->BtnSubFunc[ContactSection::SubFunc::New]->click();
            // The New contact click just before this raises the first expected box, and the dialog
            // stays in add mode.
            type(d->txtUpdate[dlgUpdateCustomer::Box::Name], u8("O'Neil 김"));
            type(d->txtUpdate[dlgUpdateCustomer::Box::CustomerType], u8("개인사업자"));
            // The shown text alone is not what is stored; the tag B6002 is, and the edit below
            // reads it back and CUST_LEVEL holds it.
            RecordDialog::SetBoxTag(d->txtUpdate[dlgUpdateCustomer::Box::CustomerType], QStringLiteral("B6002"));
            // The first F2 save is refused because the mobile is empty, giving the second box; the
            // second F2, after the mobile is typed, succeeds and closes the dialog.
            QTest::keyClick(d->txtUpdate[dlgUpdateCustomer::Box::Name], Qt::Key_F2); // mobile missing
            type(d->txtUpdate[dlgUpdateCustomer::Box::Mobile], QStringLiteral("010-2345-6789"));
            QTest::keyClick(d->txtUpdate[dlgUpdateCustomer::Box::Name], Qt::Key_F2);
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F2); });
    // False means the dialog was no longer shown after the callback, which a successful save
    // causes; the refused saves elsewhere return true.
    EXPECT_FALSE(open);
    EXPECT_EQ(boxTexts(boxes),
              (QStringList{u8("등록모드 : 신규 고객 등록시에는 담당자를 등록 하실수가 없습니다. 저장 하신후 다시 "
                              "사용하여 주십시오."),
                           u8("필수항목! : 휴대번호은(는) 필수항목입니다. 반드시 입력하여 주십시오."),
                           u8("정상처리 : 정상적으로 O'Neil 김님의 고객정보를 등록 하였습니다.")}));
    // Three boxes in order: the contact refusal, the required-field box and the save confirmation,
    // whose title is checked separately.
    EXPECT_EQ(boxes.last().title, u8("고객 등록완료"));
    boxes.clear();
    // The one Customer row holds the generated id used by the search and SMS checks below.
    const QString id = stored(QStringLiteral("SELECT CUSTID FROM Customer")).toString();
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Customer WHERE CUSTNM LIKE '%secret%' OR REMARK LIKE "
                                    "'%secret%'"))
                  .toInt(),
              0);

    // Found by a name with a quote.
    list->txtSerch->setText(u8("O'Neil"));
    // Return in the search box runs the search; the quote in the name must not break the query,
    // and exactly one row with the saved id comes back.
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    ASSERT_EQ(gridColumn(list->fpSpread, frmCustomer::Col::Number), QStringList{id});
    EXPECT_EQ(list->fpSpread->Text(frmCustomer::Col::Type, 1), u8("개인사업자"));
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 1건"));

    // 문자발송: the row goes into SMSData (key, name, mobile), then the sender,
    // which this workstation lacks.
    list->BtnFunc_Click(ListExtraButton::Sms);
    // The file is written before the sender program is found missing, so the single box is the
    // update notice and SMSData is still there to read.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("프로그램 UPDATE"));
    boxes.clear();
    {
        // The file holds one fixed-width record; its length and field offsets are checked as they
        // stand, and trimming drops the padding around the id and the mobile.
        QFile sms(ProgramPath(QStringLiteral("SMSData")));
        ASSERT_TRUE(sms.open(QIODevice::ReadOnly));
        const QByteArray record = sms.readAll();
        ASSERT_EQ(record.size(), 247);
        EXPECT_EQ(record.mid(1, 20).trimmed(), id.toLatin1());
        EXPECT_EQ(record.mid(41, 16).trimmed(), QByteArray("010-2345-6789"));
    }

    // 수정 by double-click: the type round-trips; a contact is added, and a
    // second of the same name is asked about.
    list->fpSpread->SetActiveRow(1);
    // The double-click on the Number cell of row 1, made active just before, opens the editor in
    // edit mode for that customer.
    WhileDialogShown<dlgUpdateCustomer>(
        QStringLiteral("dlgUpdateCustomer"),
        [this, &id](dlgUpdateCustomer *d) {
            EXPECT_EQ(d->windowTitle(), u8("고객 수정"));
            EXPECT_EQ(RecordDialog::BoxTag(d->txtUpdate[dlgUpdateCustomer::Box::CustomerType]),
                      QStringLiteral("B6002"));
            // The password box is blank on reload, matching the check above that its text was
            // never stored.
            EXPECT_EQ(RecordDialog::BoxText(d->txtUpdate[dlgUpdateCustomer::Box::Password]), QString());
            // Round 0 adds a contact; round 1 adds one of the same name and answers No to the
            // duplicate question, so the contact dialog stays open and only one contact is saved.
            for (int round = 0; round < 2; ++round) {
                if (round == 1)
                    boxes.answer(MsgAnswer::No);
                const bool stayed = WhileDialogShown<dlgUpdateCustomerSub>(
                    kContactDialog,
                    [](dlgUpdateCustomerSub *c) {
                        EXPECT_EQ(c->windowTitle(), u8("담당자 등록"));
                        type(c->txtUpdate[dlgUpdateCustomerSub::Box::Name], u8("정하늘"));
                        c->BtnFunc[dlgUpdateCustomerSub::Func::Save]->click();
                    },
                    [d] { d->BtnSubFunc[ContactSection::SubFunc::New]->click(); });
                // Only round 1 leaves the contact dialog shown, because the No answer kept it from
                // saving.
                EXPECT_EQ(stayed, round == 1);
            }
            // In edit mode the customer already exists, so the new contact is saved at once and
            // its CustomerSub row carries the customer's id.
            EXPECT_EQ(gridColumn(d->fpSpread, ContactSection::Col::Name), QStringList{u8("정하늘")});
            EXPECT_EQ(stored(QStringLiteral("SELECT CustID FROM CustomerSub")).toString(), id);
            type(d->txtUpdate[dlgUpdateCustomer::Box::Phone], QStringLiteral("02-555-1234"));
            d->BtnFunc[dlgUpdateCustomer::Func::Save]->click();
        },
        [list] { emit list->fpSpread->cellDoubleClicked(frmCustomer::Col::Number, 1); });
    EXPECT_EQ(boxTexts(boxes), (QStringList{u8("정상처리 : 정상적으로 정하늘님의 담당자 정보를 등록 하였습니다."),
                                            u8("담당자 등록 : 이미 등록된 동일한 담당자명이 있습니다. 그래도 등록을 "
                                               "계속하시겠습니까?"),
                                            u8("정상처리 : 정상적으로 O'Neil 김님의 고객정보를 수정 하였습니다.")}));
    boxes.clear();
    // CUST_LEVEL still holds the tag set at creation, so loading and saving keep the code and not
    // the shown text.
    EXPECT_EQ(stored(QStringLiteral("SELECT CUST_LEVEL FROM Customer")).toString(), QStringLiteral("B6002"));
    EXPECT_EQ(stored(QStringLiteral("SELECT TELNO FROM Customer")).toString(), QStringLiteral("02-555-1234"));
    // The new phone number reaches the list row without another search.
    EXPECT_EQ(list->fpSpread->Text(frmCustomer::Col::Phone, 1), QStringLiteral("02-555-1234"));

    // 삭제: No keeps it, Yes removes it with its contacts.
    boxes.answer(MsgAnswer::No);
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    boxes.answer(MsgAnswer::Yes);
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    EXPECT_EQ(boxTexts(boxes), (QStringList{u8("삭제확인 : O'Neil 김님을 삭제하시겠습니까.?"),
                                            u8("삭제확인 : O'Neil 김님을 삭제하시겠습니까.?"),
                                            u8("삭제완료 : 정상적으로 해당고객이 삭제 되었습니다.")}));
    boxes.clear();
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM CustomerSub")).toInt(), 0);
    // The deleted row also leaves the grid, so MaxRows drops to 0.
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    // BusyFlag back at 0 shows that none of the steps above left the busy state set.
    EXPECT_EQ(BusyFlag, 0);
}

// A customer opened and saved without an edit stays as it was but for its
// change stamps: a full record, and one as a contract makes it (no kind, no
// service flags), whose empty fields must not take the forms' first items.
TEST_P(Windows, CustomerOpenedAndSavedUnchangedStaysTheSame)
{
    // A record with every field set.
    run(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, CUST_STATUS, CUST_TYPE, CUST_LEVEL, TELNO, HTELNO, "
                       "TARGET_NM, TARGET_NO1, TARGET_NO2, ZIPCODE, ADDRESS1, ADDRESS2, EMAIL, CAR_NO, REV_SMS, "
                       "REV_EMAIL, REMARK, REG_DATE) VALUES ('C000000000001', '김전부', '1', '1', 'B6002', "
                       "'02-555-1234', '010-1111-2222', 'B88001', '101', '1203', '06292', '서울 강남구', '대치동 1', "
                       "'kim@example.com', '12가 3456', '0', '1', '경비실 앞', '2024-01-01 09:00:00')"));
    // A minimal record: CUST_TYPE, CUST_LEVEL, REV_SMS and REV_EMAIL stay NULL, and a save must
    // not fill them from the dialog's first combo items.
    run(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, CUST_STATUS, HTELNO, TARGET_NM, TARGET_NO1, TARGET_NO2, "
                       "REMARK, REG_DATE) VALUES ('C000000000002', '이계약', '0', '010-3333-4444', 'B88001', '101', "
                       "'1203', '요청사항', '2024-01-01 09:00:00')"));
    for (const QString &id : {QStringLiteral("C000000000001"), QStringLiteral("C000000000002")}) {
        SCOPED_TRACE(id.toStdString());
        Recordset before;
        // Every column is snapshotted before the dialog loads the record.
        db->run([&](DbSession &s) { before = s.query(QStringLiteral("SELECT * FROM Customer WHERE CUSTID = ?"), {id}); });
        auto *d = qobject_cast<dlgUpdateCustomer *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateCustomer")));
        ASSERT_NE(d, nullptr);
        // Edit mode is set before Sp_GetCustomer loads the record and shows the dialog.
        d->pboolAdd = false;
        EXPECT_TRUE(
            WhileDialogShown<dlgUpdateCustomer>(
                QStringLiteral("dlgUpdateCustomer"),
                [](dlgUpdateCustomer *dd) { QTest::keyClick(dd->txtUpdate[dlgUpdateCustomer::Box::Name], Qt::Key_F2); },
                [d, id] { d->Sp_GetCustomer(id); })
            == false);
        // Exactly one box may come from the save; any extra boxes are printed joined by '|' to
        // show what went wrong.
        ASSERT_EQ(boxes.count(), 1u) << boxTexts(boxes).join(QLatin1Char('|')).toStdString();
        boxes.clear();
        Recordset after;
        db->run([&](DbSession &s) { after = s.query(QStringLiteral("SELECT * FROM Customer WHERE CUSTID = ?"), {id}); });
        // Columns are compared by index and named upper-cased; only those IsChangeStamp accepts
        // may differ.
        for (int f = 0; f < after.FieldCount(); ++f) {
            const QString name = after.FieldName(f).toUpper();
            if (!IsChangeStamp(name)) {
                EXPECT_EQ(after.Rows().front()[f], before.Rows().front()[f]) << name.toStdString();
            }
        }
    }
}

// Every box of the editor fills its panel: no panel shows an empty strip
// beside its box (the narrow 우편번호 included), and no button is stretched.
TEST_P(Windows, EachBoxFillsItsPanel)
{
    // The editor is loaded and shown empty, and waiting for it to be exposed lets the layout
    // settle before widths are measured.
    auto *d = qobject_cast<dlgUpdateCustomer *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateCustomer")));
    ASSERT_NE(d, nullptr);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // Boxes and panels pair by index in txtUpdate and PLtxtBack; null entries and hidden boxes are
    // skipped.
    for (size_t i = 0; i < d->txtUpdate.size(); ++i) {
        QWidget *box = d->txtUpdate[i];
        QFrame *panel = d->PLtxtBack[i];
        if (!box || !panel || !box->isVisible())
            continue;
        SCOPED_TRACE(i);
        // A box may fall short of its panel's contents width by at most 4 pixels: a 200-pixel
        // contents rect accepts a 196-pixel box but not a 195-pixel one.
        EXPECT_GE(box->width(), panel->contentsRect().width() - 4) << "box " << box->width() << " in panel "
                                                                    << panel->width();
    }
    const QWidget *zip = d->PLtxtBack[dlgUpdateCustomer::Box::Zip];
    // The zip panel must be under half the address panel's width.
    EXPECT_LT(zip->width(), d->PLtxtBack[dlgUpdateCustomer::Box::Address]->width() / 2) << "narrow";
    // The address search button is no wider than its size hint and starts at most 8 pixels right
    // of the zip panel.
    EXPECT_LE(d->BtnSerchJuSo->width(), d->BtnSerchJuSo->sizeHint().width());
    EXPECT_LE(d->BtnSerchJuSo->x() - zip->geometry().right(), 8) << "the button stands beside its box";
    // Loaded directly rather than through WhileDialogShown, so it is unloaded here.
    WindowRegistry::instance().unload(QStringLiteral("dlgUpdateCustomer"));
}

TEST_P(Windows, MissingRecordsAreNotOpenedAndFailedSavesKeepTheInput)
{
    auto *list = openList<frmCustomer>(QStringLiteral("frmCustomer"));
    ASSERT_NE(list, nullptr);
    auto *d = qobject_cast<dlgUpdateCustomer *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateCustomer")));
    ASSERT_NE(d, nullptr);
    // No row has this id: one box titled for the edit is shown, and the dialog is never made
    // visible.
    d->Sp_GetCustomer(QStringLiteral("C000000000404"));
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("고객 수정"));
    boxes.clear();
    WindowRegistry::instance().unload(QStringLiteral("dlgUpdateCustomer"));

    // A customer removed while its dialog is open: one box, the dialog stays.
    run(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, REG_DATE) VALUES ('C000000000001', 'a', "
                        "'010-1', '2024-01-01 00:00:00')"));
    // The search lists the inserted row, so row 1 can be made active and edited.
    list->BtnSerch_Click();
    list->fpSpread->SetActiveRow(1);
    expectNoBoxes = false;
    const bool stayed = WhileDialogShown<dlgUpdateCustomer>(
        QStringLiteral("dlgUpdateCustomer"),
        [this](dlgUpdateCustomer *e) {
            // The row is deleted after the dialog has loaded it, so the save finds no customer.
            run(QStringLiteral("DELETE FROM Customer"));
            type(e->txtUpdate[dlgUpdateCustomer::Box::Name], u8("바뀐이름"));
            e->BtnFunc[dlgUpdateCustomer::Func::Save]->click();
            // Two boxes, the database layer's and the editor's, and the typed name stays in its
            // box.
            EXPECT_EQ(boxes.count(), 2u);
            EXPECT_EQ(RecordDialog::BoxText(e->txtUpdate[dlgUpdateCustomer::Box::Name]), u8("바뀐이름"));
            // An over-long plate is refused by name, not cut.
            type(e->txtUpdate[dlgUpdateCustomer::Box::Plate], QString(21, QLatin1Char('9')));
            e->BtnFunc[dlgUpdateCustomer::Func::Save]->click();
        },
        [list] { list->BtnFunc_Click(ListButton::Edit); });
    // True because neither failed save closed the dialog.
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, u8("경고 :\r\n\r\n해당 고객 정보가 없습니다."));
    // The editor's own failure box follows the database layer's.
    EXPECT_EQ(boxes.calls()[1].text,
              u8("저장실패 : 바뀐이름님의 고객정보를 수정에 실패 하였습니다. 해당 정보를 다시 확인하여 주십시오."));
    EXPECT_EQ(boxes.calls()[1].title, u8("고객 수정실패"));
    // The failure box uses the information icon, not a warning.
    EXPECT_EQ(boxes.calls()[1].icon, MsgIcon::Information);
    EXPECT_EQ(boxes.calls()[2].title, u8("차량번호"));
    boxes.clear();
}

// A channel pick in the customer editor keeps the lower channel levels, and a date's clear button
// empties the date.
TEST_P(Windows, CustomerChannelChoiceKeepsTheLowerLevelsAndDatesClear)
{
    const bool stayed = WhileDialogShown<dlgUpdateCustomer>(
        QStringLiteral("dlgUpdateCustomer"),
        [](dlgUpdateCustomer *d) {
            // The branch office is set by text and tag before the group is picked, so the check
            // afterwards shows whether the pick cleared it.
            type(d->txtUpdate[dlgUpdateCustomer::Box::BranchOffice], u8("강남지사"));
            RecordDialog::SetBoxTag(d->txtUpdate[dlgUpdateCustomer::Box::BranchOffice], QStringLiteral("G00001"));
            // The picker runs its own modal loop inside the click, so a 5 ms timer polls for a
            // visible dlgSerchAgent; it stops itself first so it acts once, searches, selects the
            // H00001 row and confirms with F2.
            QTimer picker;
            picker.setInterval(5);
            QObject::connect(&picker, &QTimer::timeout, [&picker] {
                auto *p = qobject_cast<dlgSerchAgent *>(QApplication::activeModalWidget());
                if (!p || !p->isVisible())
                    return;
                picker.stop();
                QTest::mouseClick(p->BtnSerch, Qt::LeftButton);
                SpreadGrid *g = p->fpSpread;
                for (int row = 1; row <= g->MaxRows(); ++row)
                    if (g->Text(AgentPickCol::Id, row).trimmed() == QLatin1String("H00001"))
                        g->SetActiveRow(row);
                QTest::keyClick(p, Qt::Key_F2);
            });
            picker.start();
            // The click returns only after the picker has been closed by the timer.
            d->BtnSelect[dlgUpdateCustomer::Pick::SalesGroup]->click();
            // Unlike the contract's, the customer's channel page keeps what
            // the levels below the chosen group held.
            EXPECT_EQ((QStringList{RecordDialog::BoxText(d->txtUpdate[dlgUpdateCustomer::Box::SalesGroup]),
                                   RecordDialog::BoxTag(d->txtUpdate[dlgUpdateCustomer::Box::SalesGroup]),
                                   RecordDialog::BoxText(d->txtUpdate[dlgUpdateCustomer::Box::BranchOffice]),
                                   RecordDialog::BoxTag(d->txtUpdate[dlgUpdateCustomer::Box::BranchOffice])}),
                      (QStringList{u8("서울그룹"), u8("H00001"), u8("강남지사"), u8("G00001")}));

            // The clear button of a date closes its calendar and empties the date.
            d->BtnTabControl_Click(dlgUpdateCustomer::Page::MoreInfo);
            // The first click opens the calendar; Today writes the current date as yyyy-MM-dd and
            // moves focus to the SMS service check box.
            d->BtnRentDt[dlgUpdateCustomer::DatePick::Anniversary]->click();
            EXPECT_TRUE(d->PlMonthView->isVisible());
            QTest::mouseClick(d->btnMonthView[dlgUpdateCustomer::CalendarButton::Today], Qt::LeftButton);
            EXPECT_EQ(RecordDialog::BoxText(d->txtUpdate[dlgUpdateCustomer::Box::Anniversary]),
                      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_EQ(d->focusWidget(), d->ChkService[dlgUpdateCustomer::Service::Sms]);
            // The calendar is opened again, and its clear button both closes it and empties the
            // date.
            d->BtnRentDt[dlgUpdateCustomer::DatePick::Anniversary]->click();
            d->BtnRentDtCancel[dlgUpdateCustomer::DatePick::Anniversary]->click();
            EXPECT_FALSE(d->PlMonthView->isVisible());
            EXPECT_EQ(RecordDialog::BoxText(d->txtUpdate[dlgUpdateCustomer::Box::Anniversary]), QString());
        },
        [] {
            // The opener loads the dialog in add mode and runs it modally; the callback acts while
            // it is shown, and closing is left to the test.
            auto *d = qobject_cast<dlgUpdateCustomer *>(
                WindowRegistry::instance().load(QStringLiteral("dlgUpdateCustomer")));
            d->pboolAdd = true;
            d->exec();
        });
    // The dialog is still shown after the callback, because nothing saved or closed it.
    EXPECT_TRUE(stayed);
}

// The channel picker opens in its search box, by its button and by Enter in
// the sales group box alike: typed text is not lost in the grid.
TEST_P(Windows, ChannelPickerOpensInItsSearchBox)
{
    // Both ways of opening the picker run, each on a fresh add-mode editor.
    const std::pair<const char *, std::function<void(dlgUpdateCustomer *)>> openings[] = {
        {"button", [](dlgUpdateCustomer *d) { QTest::mouseClick(d->BtnSelect[dlgUpdateCustomer::Pick::SalesGroup], Qt::LeftButton); }},
        {"Enter", [](dlgUpdateCustomer *d) {
             QWidget *group = d->txtUpdate[dlgUpdateCustomer::Box::SalesGroup];
             group->setFocus();
             QTest::keyClick(group, Qt::Key_Return);
         }},
    };
    for (const auto &opening : openings) {
        SCOPED_TRACE(opening.first);
        const auto &open = opening.second;
        QString focused;
        QString typed;
        WhileDialogShown<dlgUpdateCustomer>(
            QStringLiteral("dlgUpdateCustomer"),
            [&](dlgUpdateCustomer *d) {
                QTimer picker;
                picker.setInterval(5);
                // The picker is waited for until it is active and its opening search has filled
                // spAgent, so focus has settled; abc is then typed into whatever holds focus, and
                // Escape closes the picker.
                QObject::connect(&picker, &QTimer::timeout, [&] {
                    auto *p = qobject_cast<dlgSerchAgent *>(QApplication::activeModalWidget());
                    // Awaits the opening search, which lists the groups.
                    if (!p || !p->isVisible() || !p->isActiveWindow() || p->spAgent->MaxRows() == 0)
                        return;
                    picker.stop();
                    QWidget *f = QApplication::focusWidget();
                    // The focused widget's object and class names go into the failure message
                    // only.
                    focused = f ? f->objectName() + QLatin1Char(':') + QString::fromLatin1(f->metaObject()->className())
                                : QStringLiteral("none");
                    if (f)
                        QTest::keyClicks(f, QStringLiteral("abc"));
                    typed = p->txtSerch->text();
                    PressKey(p, Qt::Key_Escape);
                });
                picker.start();
                open(d);
                // Stopping again covers a picker that never appeared, so no tick runs after the
                // dialog is gone.
                picker.stop();
            },
            [] {
                auto *d = qobject_cast<dlgUpdateCustomer *>(
                    WindowRegistry::instance().load(QStringLiteral("dlgUpdateCustomer")));
                d->pboolAdd = true;
                d->exec();
            });
        // abc lands in txtSerch only if the search box held focus when the picker opened.
        EXPECT_EQ(typed, QStringLiteral("abc")) << "focus was on " << focused.toStdString();
    }
}

// A company is created, refused as a duplicate or on bad fields, edited with a contact, and then
// its column view is changed.
TEST_P(Windows, CompanyWithContactsDuplicatesMaskAndColumnView)
{
    auto *list = openList<frmCompany>(QStringLiteral("frmCompany"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), u8("거래처관리"));
    EXPECT_EQ(list->TabControl->tabText(0), u8("     전 체     "));
    EXPECT_EQ(list->TabControl->tabText(2), u8("   매입처   "));
    // 31 columns, and the status filter starts on its normal value.
    EXPECT_EQ(list->fpSpread->MaxCols(), 31);
    EXPECT_EQ(list->CbCombo[frmCompany::Combo::Status]->currentText(), u8("정상"));

    // Fills a valid company, shared by both add dialogs: the kind by text and code B8002, a
    // registration number, a mobile and a depositor birth value.
    const auto fill = [](dlgUpdateCompany *d, const QString &name, const QString &regNo) {
        type(d->txtUpdate[dlgUpdateCompany::Box::Name], name);
        type(d->txtUpdate[dlgUpdateCompany::Box::Kind], u8("매입처"));
        RecordDialog::SetBoxTag(d->txtUpdate[dlgUpdateCompany::Box::Kind], QStringLiteral("B8002"));
        type(d->txtUpdate[dlgUpdateCompany::Box::RegNo], regNo);
        type(d->txtUpdate[dlgUpdateCompany::Box::Mobile], QStringLiteral("010-7001-4500"));
        type(d->txtUpdate[dlgUpdateCompany::Box::DepositorBirth], QStringLiteral("701215-1234567"));
    };
    WhileDialogShown<dlgUpdateCompany>(
        QStringLiteral("dlgUpdateCompany"),
        [&fill](dlgUpdateCompany *d) {
            EXPECT_EQ(d->windowTitle(), u8("업체 등록"));
            EXPECT_EQ(d->CbStatus->currentText(), u8("운영중"));
            fill(d, u8("(주)클린케미칼"), QStringLiteral("214-86-12345"));
            // "오늘로" writes yyyy-mm-dd into the user date.
            d->BtnRentDt[dlgUpdateCompany::DatePick::UserDate1]->click();
            EXPECT_TRUE(d->PlMonthView->isVisible());
            d->btnMonthView[dlgUpdateCompany::CalendarButton::Today]->click();
            EXPECT_EQ(RecordDialog::BoxText(d->txtUpdate[dlgUpdateCompany::Box::UserDate1]),
                      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_FALSE(d->PlMonthView->isVisible());
            d->BtnFunc[dlgUpdateCompany::Func::Save]->click();
        },
        [list] { list->BtnFunc_Click(ListButton::New); });
    // The confirmation text is checked as the editor shows it, double space included.
    EXPECT_EQ(boxTexts(boxes), QStringList{u8("정상적으로 (주)클린케미칼에 대한 거래처를  등록 하였습니다.")});
    boxes.clear();
    const QString id = stored(QStringLiteral("SELECT CorpID FROM Company")).toString();
    EXPECT_EQ(stored(QStringLiteral("SELECT UserFiled1 FROM Company")).toString(),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_EQ(gridColumn(list->fpSpread, frmCompany::Col::Number), QStringList{id});
    // The list masks the part after the dash, while the editor below shows it whole.
    EXPECT_EQ(list->fpSpread->Text(frmCompany::Col::DepositorBirth, 1), QStringLiteral("701215-*******"));

    // The same digits without dashes, letters pasted, a long depositor: refused, input kept.
    const bool stayed = WhileDialogShown<dlgUpdateCompany>(
        QStringLiteral("dlgUpdateCompany"),
        [&fill](dlgUpdateCompany *d) {
            fill(d, u8("복제상사"), QStringLiteral("2148612345"));
            d->BtnFunc[dlgUpdateCompany::Func::Save]->click();
            type(d->txtUpdate[dlgUpdateCompany::Box::RegNo], QStringLiteral("214-86-1234O"));
            d->BtnFunc[dlgUpdateCompany::Func::Save]->click();
            type(d->txtUpdate[dlgUpdateCompany::Box::RegNo], QStringLiteral("999-99-99999"));
            type(d->txtUpdate[dlgUpdateCompany::Box::Depositor], u8("가나다라마바사아자차카타파하거너"));
            d->BtnFunc[dlgUpdateCompany::Func::Save]->click();
            EXPECT_EQ(RecordDialog::BoxText(d->txtUpdate[dlgUpdateCompany::Box::Name]), u8("복제상사"));
        },
        [list] { list->BtnFunc_Click(ListButton::New); });
    EXPECT_TRUE(stayed);
    // Boxes for the duplicate, the number field and the depositor field, each titled by its check.
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, u8("거래처 등록 : 이미 등록된 사업자번호입니다.. 확인하여 주십시오.!"));
    EXPECT_EQ(boxes.calls()[0].title, u8("기 등록된 거래처"));
    EXPECT_EQ(boxes.calls()[1].title, u8("생일/사업자"));
    EXPECT_EQ(boxes.calls()[2].title, u8("예금주명"));
    boxes.clear();
    // None of the refused saves added a row.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Company")).toInt(), 1);

    // Edit keeps its own number; a contact is added and deleted.
    list->fpSpread->SetActiveRow(1);
    WhileDialogShown<dlgUpdateCompany>(
        QStringLiteral("dlgUpdateCompany"),
        [this](dlgUpdateCompany *d) {
            EXPECT_EQ(d->windowTitle(), u8("업체 수정"));
            EXPECT_EQ(RecordDialog::BoxText(d->txtUpdate[dlgUpdateCompany::Box::DepositorBirth]),
                      QStringLiteral("701215-1234567"));
            // The company editor uses the same contact dialog; one contact is added, then deleted
            // with a Yes answer, leaving the grid empty before the save.
            WhileDialogShown<dlgUpdateCustomerSub>(
                kContactDialog,
                [](dlgUpdateCustomerSub *c) {
                    type(c->txtUpdate[dlgUpdateCustomerSub::Box::Name], u8("서지민"));
                    c->BtnFunc[dlgUpdateCustomerSub::Func::Save]->click();
                },
                [d] { d->BtnSubFunc[ContactSection::SubFunc::New]->click(); });
            ASSERT_EQ(gridColumn(d->fpSpread, ContactSection::Col::Name), QStringList{u8("서지민")});
            d->fpSpread->SetActiveRow(1);
            boxes.answer(MsgAnswer::Yes);
            d->BtnSubFunc[ContactSection::SubFunc::Delete]->click();
            EXPECT_EQ(d->fpSpread->MaxRows(), 0);
            d->BtnFunc[dlgUpdateCompany::Func::Save]->click();
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F3); });
    EXPECT_EQ(boxTexts(boxes).last(), u8("정상적으로 (주)클린케미칼에 대한 거래처를  수정 하였습니다."));
    boxes.clear();
    // The edit save sets UpdateDt.
    EXPECT_FALSE(stored(QStringLiteral("SELECT UpdateDt FROM Company")).isNull());

    // 보기설정 writes this list's own key, Corp, and hides the column.
    hideThroughColumnView(list, frmCompany::Col::Kind);
    // Under Corp there is one digit per column, 0 for hidden, and it starts 110 once Kind is
    // hidden; Cust stays empty, so the two lists keep separate views.
    EXPECT_TRUE(ReadColumnView(QStringLiteral("Corp")).startsWith(QStringLiteral("110")));
    EXPECT_TRUE(ReadColumnView(QStringLiteral("Cust")).isEmpty());
    EXPECT_TRUE(list->fpSpread->ColHidden(frmCompany::Col::Kind));
    // A new search keeps Kind hidden.
    list->BtnSerch_Click();
    EXPECT_TRUE(list->fpSpread->ColHidden(frmCompany::Col::Kind));
}

// The list reads its column view from ZerAvav.ini when it opens and when the
// column view dialog saves it, not on every search: a file changed behind
// the list's back shows from the list's next opening.
TEST_P(Windows, TheColumnViewIsReadWhenTheListOpensAndWhenTheDialogSavesIt)
{
    const QString ini = ProgramPath(QStringLiteral("ZerAvav.ini"));
    // Writes the view string under kColumnViewSection in the program's ini file.
    const auto writeView = [&ini](const char *view) {
        ASSERT_TRUE(WriteIniValue(kColumnViewSection, QStringLiteral("Cust"), QString::fromLatin1(view), ini));
    };
    writeView("0111");
    auto *list = openList<frmCustomer>(QStringLiteral("frmCustomer"));
    ASSERT_NE(list, nullptr);
    // Builds the view of columns 1 to 4 in the file's form: 1 if shown, 0 if hidden.
    const auto shown = [&list] {
        QString out;
        for (int c = 1; c <= 4; ++c)
            out += list->fpSpread->ColHidden(c) ? QLatin1Char('0') : QLatin1Char('1');
        return out;
    };
    EXPECT_EQ(shown(), QStringLiteral("0111"));
    writeView("1011");
    // The file now holds 1011, but the search shows 0111, so searching does not reread the file.
    list->BtnSerch_Click();
    EXPECT_EQ(shown(), QStringLiteral("0111"));
    // The dialog ticks what the file holds; its save shows at once and stays.
    hideThroughColumnView(list, frmCustomer::Col::Kind);
    EXPECT_EQ(shown(), QStringLiteral("1001"));
    list->BtnSerch_Click();
    EXPECT_EQ(shown(), QStringLiteral("1001"));
    writeView("0000");
    // Unloading and flushing the deletes destroys the list, so the reopened list reads the 0000
    // written behind its back.
    WindowRegistry::instance().unload(QStringLiteral("frmCustomer"));
    FlushDeletes();
    list = openList<frmCustomer>(QStringLiteral("frmCustomer"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shown(), QStringLiteral("0000"));
}

TEST_P(Windows, PickerNeedsTwoBytesAndReturnsTheCustomer)
{
    run(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, REG_DATE) VALUES ('C000000000001', "
                        "'김민준', '010-2345-6789', '2024-01-01 00:00:00'), ('C000000000002', 'Kim Lee', NULL, "
                        "'2024-01-01 00:00:00')"));
    // The customer picker returns the chosen customer only after a search of at least two bytes.
    auto *picker = qobject_cast<dlgSerchCustom *>(WindowRegistry::instance().load(QStringLiteral("dlgSerchCustom")));
    ASSERT_NE(picker, nullptr);
    // The type filter is set before DoModal.
    picker->BTYPE(QStringLiteral("0"));
    // The zero-delay shot runs once DoModal's loop is running, so the dialog is up when the search
    // is typed.
    QTimer::singleShot(0, picker, [this, picker] {
        // It opens ready for the search text, not on the type filter above it.
        EXPECT_EQ(picker->focusWidget(), picker->txtSerch);
        // One Latin letter is refused with the minimum-length box; one Hangul syllable passes, and
        // only the first customer's name contains it.
        picker->txtSerch->setText(QStringLiteral("K"));
        picker->BtnSerch_Click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, u8("검색어는 최소 2자(한글1자) 이상 입력하여 주십시오."));
        EXPECT_EQ(boxes.last().title, u8("경고 - 고객찾기"));
        boxes.clear();
        picker->txtSerch->setText(u8("민"));
        QTest::keyClick(picker->txtSerch, Qt::Key_Return);
        ASSERT_EQ(picker->spCustomer->MaxRows(), 1);
        picker->spCustomer->SetActiveRow(1);
        // F2 on the selected row closes the picker, and DoModal returns 0.
        QTest::keyClick(picker->spCustomer, Qt::Key_F2);
    });
    EXPECT_EQ(picker->DoModal(), 0);
    // The grid outlives the modal loop, so the chosen row stays active and readable; the Kind
    // column is hidden.
    EXPECT_EQ(picker->spCustomer->Text(CustomerPickCol::Id, picker->spCustomer->ActiveRow()), QStringLiteral("C000000000001"));
    EXPECT_EQ(picker->spCustomer->Text(CustomerPickCol::Name, 1), u8("김민준"));
    EXPECT_EQ(picker->spCustomer->Text(CustomerPickCol::Mobile, 1), QStringLiteral("010-2345-6789"));
    EXPECT_TRUE(picker->spCustomer->ColHidden(CustomerPickCol::Kind));
}

TEST_P(Windows, RightsGuardInsertPrintAndColumnView)
{
    // This admin has only read and delete rights on module C0000; IsReadSum, IsInsert, IsUpdate
    // and IsPrint are all 0.
    run(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, "
                        "IsPrint, IsEtcService) VALUES ('A000000001', 'C0000', '1', '0', '0', '0', '1', '0', '0')"));
    CurrentAdminId = QStringLiteral("A000000001");
    CurrentAdminName = u8("김관리");
    // A connection is opened just for LoadUserRights and closed, so the windows use no global
    // connection.
    ASSERT_TRUE(DbOpen());
    LoadUserRights();
    DbClose();
    auto *list = openList<frmCustomer>(QStringLiteral("frmCustomer"));
    ASSERT_NE(list, nullptr);
    list->BtnSerch_Click();
    EXPECT_FALSE(list->lblCnt[frmCustomer::Count::All]->isVisible()); // no right S
    // New, Excel, Print and View are each refused with one box, so neither the editor nor the
    // column view is loaded.
    for (int button : {int(ListButton::New), int(ListButton::Excel), int(ListButton::Print), int(ListExtraButton::View)})
        list->BtnFunc_Click(button);
    EXPECT_EQ(boxes.count(), 4u);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("dlgUpdateCustomer")));
    EXPECT_FALSE(IsFormLoaded(kColumnViewWindow));
    boxes.clear();
}
} // namespace

// Each test runs once per engine, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, Windows, testing::ValuesIn(TestEngines()), EngineParamName);

// Another workstation saves the customer while this one has it open.
TEST_P(Windows, ACustomerChangedSinceItWasLoadedIsOverwrittenOnlyAfterAsking)
{
    // Another workstation changes the customer while this one has it open; the save overwrites it
    // only after a Yes answer.
    run(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, REG_DATE) VALUES ('C000000000001', '김민준', "
                       "'010-1111-2222', '2024-01-01 00:00:00')"));
    auto *list = openList<frmCustomer>(QStringLiteral("frmCustomer"));
    ASSERT_NE(list, nullptr);
    list->BtnSerch_Click();
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    list->fpSpread->SetActiveRow(1);
    const QString name = QStringLiteral("SELECT CUSTNM FROM Customer WHERE CUSTID = 'C000000000001'");
    const QString question = u8("다른 사용자가 먼저 수정하였습니다. 저장하시겠습니까?");
    expectNoBoxes = false;
    WhileDialogShown<dlgUpdateCustomer>(
        QStringLiteral("dlgUpdateCustomer"),
        [&](dlgUpdateCustomer *d) {
            // The other workstation's save, through the same procedure.
            db->run([](DbSession &s) {
                ProcArgs a(QVector<DbParam>{
                    DbParam{QStringLiteral("@CUSTID"), DbType::Char, ParamDir::Input, 13, QStringLiteral("C000000000001")},
                    DbParam{QStringLiteral("@CUSTNM"), DbType::VarChar, ParamDir::Input, 80, u8("다른사람이바꾼이름")},
                    DbParam{QStringLiteral("@HTELNO"), DbType::VarChar, ParamDir::Input, 15, QStringLiteral("010-1111-2222")}});
                for (const char *n : {"@CUST_STATUS", "@CUST_TYPE", "@CUST_LEVEL", "@TELNO", "@TARGET_NM", "@TARGET_NO1",
                                      "@TARGET_NO2", "@ZIPCODE", "@ADDRESS1", "@ADDRESS2", "@EMAIL", "@CAR_TYPE_ID",
                                      "@CAR_NO", "@REV_SMS", "@REV_EMAIL", "@REMARK", "@REG_ADMIN"})
                    a.setOutput(QString::fromLatin1(n), QVariant());
                DbTransaction tx(s);
                CallProcedure(s, QStringLiteral("sU_Customer"), a);
                tx.commit();
            });
            type(d->txtUpdate[dlgUpdateCustomer::Box::Name], u8("내가바꾼이름"));
            // The save answered No leaves the dialog open with the typed name and the other
            // workstation's name in the table.
            boxes.answer(MsgAnswer::No);
            d->BtnFunc[dlgUpdateCustomer::Func::Save]->click();
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text, question);
            EXPECT_EQ(boxes.last().icon, MsgIcon::Question);
            EXPECT_TRUE(d->isVisible()) << "No keeps the dialog with what was typed";
            EXPECT_EQ(stored(name).toString(), u8("다른사람이바꾼이름"));
            boxes.clear();
            // Yes overwrites, so only the question and the completion box are recorded in all.
            boxes.answer(MsgAnswer::Yes);
            d->BtnFunc[dlgUpdateCustomer::Func::Save]->click();
        },
        [list] { list->BtnFunc_Click(ListButton::Edit); });
    ASSERT_EQ(boxes.count(), 2u) << boxTexts(boxes).join(u'|').toStdString();
    EXPECT_EQ(boxes.calls()[0].text, question);
    EXPECT_EQ(boxes.calls()[1].title, u8("고객 수정완료"));
    EXPECT_EQ(stored(name).toString(), u8("내가바꾼이름"));
    boxes.clear();
}

// The customer editor on a PostgreSQL server of its own that stops while a
// customer is open.
class CustomerServerStops : public OnOwnPgServer<Windows> {};

// For each case in kServerStops the record is opened in a fresh edit dialog; the first F2 runs
// while the server stops and ends at the server box, the dialog keeps the typed name, and a second
// F2 saves it.
TEST_P(CustomerServerStops, ASaveEndsAtTheServerBoxAndTheNextSaveWorks)
{
    run(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, REG_DATE) VALUES ('C000000000001', '김민준', "
                       "'010-1111-2222', '2024-01-01 00:00:00')"));
    const QString name = QStringLiteral("SELECT CUSTNM FROM Customer WHERE CUSTID = 'C000000000001'");
    for (const ServerStopCase &c : kServerStops) {
        SCOPED_TRACE(c.name);
        // The first letter of the case name is appended, so each case's saved name differs from
        // the previous case's.
        const QString typed = u8("바뀐이름") + QString::fromLatin1(c.name).left(1);
        auto *d = qobject_cast<dlgUpdateCustomer *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateCustomer")));
        ASSERT_NE(d, nullptr);
        d->pboolAdd = false;
        WhileDialogShown<dlgUpdateCustomer>(
            QStringLiteral("dlgUpdateCustomer"),
            [&](dlgUpdateCustomer *dd) {
                QWidget *box = dd->txtUpdate[dlgUpdateCustomer::Box::Name];
                type(box, typed);
                ExpectTheSaveEndedAtTheServerBox(
                    ActWhileTheServerStops(*server, boxes, c.how, [box] { QTest::keyClick(box, Qt::Key_F2); }),
                    QString());
                EXPECT_TRUE(dd->isVisible()) << "the dialog keeps what was typed";
                QTest::keyClick(box, Qt::Key_F2);
            },
            [d] { d->Sp_GetCustomer(QStringLiteral("C000000000001")); });
        WindowRegistry::instance().unload(QStringLiteral("dlgUpdateCustomer"));
        // Only the completion box of the second save is left recorded.
        ASSERT_EQ(boxes.count(), 1u) << boxTexts(boxes).join(u'|').toStdString();
        EXPECT_EQ(boxes.last().title, u8("고객 수정완료"));
        boxes.clear();
        EXPECT_EQ(stored(name).toString(), typed);
    }
}

// This suite runs only on PostgreSQL through QPSQL.
INSTANTIATE_TEST_SUITE_P(Postgres, CustomerServerStops,
                         testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}), EngineParamName);
