/*
 * Drives the contract record dialog through its widgets, as a user would, and checks what reaches
 * the database and the recorded message boxes. Each test runs once for every engine from
 * `TestEngines`. The fixture's `openNew` and `openEdit` show the dialog and run a lambda while it
 * is shown. `whenShown` sets a handler for the next picker before the button that opens it is
 * clicked. `stored` reads rows back afterwards. The helpers here search and choose a picker row
 * with F2, read a box's text or tag, insert typed text, and send single keys: F2 in a box saves,
 * Escape closes. Recorded boxes are checked and then cleared, so each test ends with none pending.
 */
#include "ContractDialogTest.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Format.h"
#include "PickerDialog.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgBasicCode.h"
#include "dlgSerchAdmin.h"
#include "dlgSerchAgent.h"
#include "dlgSerchCAR.h"
#include "dlgSerchCustom.h"
#include "dlgUpdateContract.h"
#include "dlgUpdateCustomer.h"
#include "ProcSupport.h"
#include "frmCustomer.h"
#include "WindowTest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using Box = dlgUpdateContract::Box;

// Searches, makes the row whose column col holds value active and chooses it.
void choose(PickerDialog *p, QPushButton *search, int col, const QString &value)
{
    // Clicking search fills the picker's grid. Grid rows count from 1 to `MaxRows`, and cells are
    // compared trimmed, so padded codes still match.
    QTest::mouseClick(search, Qt::LeftButton);
    SpreadGrid *g = p->fpSpread;
    for (int row = 1; row <= g->MaxRows(); ++row) {
        if (g->Text(col, row).trimmed() == value) {
            g->SetActiveRow(row);
            // F2 on the picker chooses the active row; the first row that matches wins.
            QTest::keyClick(p, Qt::Key_F2);
            return;
        }
    }
    // With no match, the failure is recorded and the picker is closed, so the modal lookup returns
    // and the dialog under test is not left waiting.
    ADD_FAILURE() << "no row " << value.toStdString();
    p->close();
}

QString text(dlgUpdateContract *d, int i)
{
    // `i` is a `Box` index into `txtUpdate`; `BoxText` is what the user sees, while `BoxTag` is
    // the code or key stored behind it.
    return RecordDialog::BoxText(d->txtUpdate[size_t(i)]);
}

QString tag(dlgUpdateContract *d, int i)
{
    return RecordDialog::BoxTag(d->txtUpdate[size_t(i)]);
}

// Types as the user does (Hangul arrives from the input method, not as keys).
void type(dlgUpdateContract *d, int i, const QString &t)
{
    // The cast assumes the box is a `QLineEdit`. `insert` adds t at the cursor, so text already in
    // the box stays; tests clear the box first when they mean to replace it.
    auto *line = static_cast<QLineEdit *>(d->txtUpdate[size_t(i)]);
    line->setFocus();
    line->insert(t);
}

void press(QWidget *w, Qt::Key key)
{
    // Sends one press and release to exactly w. F2 goes to a box to save the whole dialog; Escape
    // goes to the dialog to close it.
    QTest::keyClick(w, key);
}

} // namespace

// A new contract entered through every lookup, saved with F2 and reopened, shows each box, tag,
// radio, check and combo as entered.
TEST_P(ContractDialog, NewContractEnteredThroughEveryLookupReloadsAsEntered)
{
    QStringList address;
    openNew([&](dlgUpdateContract *d) {
        // A new dialog shows a placeholder instead of a number, and today's date as the contract
        // date.
        EXPECT_EQ(text(d, Box::Number), u8("자동생성"));
        EXPECT_EQ(text(d, Box::ContractDate), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QTest::mouseClick(d->OPT_STATUS[dlgUpdateContract::Status::Contract], Qt::LeftButton);
        EXPECT_EQ(d->StatusCode(), QStringLiteral("1"));
        // The calendar opens for the start date, and emitting `clicked` sets that date as a click
        // on the calendar would; the same follows for the end date.
        d->BTN_DT_SELECT_Click(dlgUpdateContract::DatePick::Start);
        emit d->MonthView->clicked(QDate(2024, 3, 4));
        d->BTN_DT_SELECT_Click(dlgUpdateContract::DatePick::End);
        emit d->MonthView->clicked(QDate(2025, 3, 3));
        // The handler is set before the click, because the picker is modal and the click does not
        // return until the picker closes.
        whenShown<dlgBasicCode>(
            [](dlgBasicCode *p) { choose(p, p->BtnSerch, BasicCodePickCol::Code, QStringLiteral("B7004")); });
        QTest::mouseClick(d->BTN_BS_SELECT[dlgUpdateContract::Pick::JoinRoute], Qt::LeftButton);
        whenShown<dlgSerchCustom>([this](dlgSerchCustom *p) {
            p->txtSerch->setText(u8("이서연"));
            choose(p, p->BtnSerch, CustomerPickCol::Id, customerId);
        });
        QTest::mouseClick(d->BTN_BS_SELECT[dlgUpdateContract::Pick::Customer], Qt::LeftButton);
        whenShown<dlgSerchCAR>([](dlgSerchCAR *p) { choose(p, p->BtnSerch, CarPickCol::Id, QStringLiteral("00016")); });
        QTest::mouseClick(d->BTN_BS_SELECT[dlgUpdateContract::Pick::Car], Qt::LeftButton);
        // Choosing the car model fills the model, its base fee, and the total. With no discount
        // yet, the total equals the base fee, 22,000.
        EXPECT_EQ(text(d, Box::CarModel), u8("투싼"));
        EXPECT_EQ(text(d, Box::BaseFee), u8("22,000"));
        EXPECT_EQ(text(d, Box::Total), u8("22,000"));
        EXPECT_EQ(d->CbWash[dlgUpdateContract::Wash::Outside]->currentText(), u8("주1회")); // the model's default cycle
        whenShown<dlgBasicCode>(
            [](dlgBasicCode *p) { choose(p, p->BtnSerch, BasicCodePickCol::Code, QStringLiteral("B88002")); });
        QTest::mouseClick(d->BTN_BS_SELECT[dlgUpdateContract::Pick::Apartment], Qt::LeftButton);
        whenShown<dlgSerchAdmin>(
            [](dlgSerchAdmin *p) { choose(p, p->BtnSerch, AdminPickCol::Id, QStringLiteral("A000000001")); });
        QTest::mouseClick(d->BTN_BS_SELECT[dlgUpdateContract::Pick::Manager], Qt::LeftButton);
        whenShown<dlgSerchAgent>([](dlgSerchAgent *p) {
            p->optLevel_Click(dlgSerchAgent::Level::Branch);
            choose(p, p->BtnSerch, AgentPickCol::Id, QStringLiteral("G00002"));
        });
        QTest::mouseClick(d->BTN_BS_SELECT[dlgUpdateContract::Pick::SalesGroup], Qt::LeftButton);
        // Choosing the branch G00002 fills all three levels, following its chain G00002 → G00001 →
        // H00001 as seeded by the fixture.
        EXPECT_EQ((QStringList{text(d, Box::SalesGroup), text(d, Box::BranchOffice), text(d, Box::Branch)}),
                  (QStringList{u8("서울그룹"), u8("강남지사"), u8("대치지점")}));
        type(d, Box::Plate, u8("45나 6789"));
        type(d, Box::Building, QStringLiteral("23"));
        type(d, Box::Unit, QStringLiteral("502"));
        type(d, Box::Location, u8("지상 <b>주차장</b> 'A' 50%"));
        // The typed discount is shown with a thousands separator, and the total is recomputed:
        // 22,000 + (−2,000) = 20,000.
        type(d, Box::Discount, QStringLiteral("-2000"));
        EXPECT_EQ(text(d, Box::Discount), QStringLiteral("-2,000"));
        EXPECT_EQ(text(d, Box::Total), QStringLiteral("20,000"));
        d->Outchk[dlgUpdateContract::Weekday::Wednesday]->setChecked(true);
        d->CbWash[dlgUpdateContract::Wash::Inside]->setCurrentIndex(1); // 임의세차
        d->INchk[dlgUpdateContract::Weekday::Saturday]->setChecked(true);
        // The seeded areas have provinces and districts.
        for (int level = dlgUpdateContract::Level::Province; level <= dlgUpdateContract::Level::District; ++level) {
            // Each address level loads its list on drop-down. The last entry is chosen and its
            // text kept for the reload check. `ASSERT_GT` leaves only this lambda, not the test.
            d->Cb_SIDO_DropDown(level);
            ASSERT_GT(d->Cb_SIDO[size_t(level)]->count(), 0) << level;
            d->Cb_SIDO[size_t(level)]->setCurrentIndex(d->Cb_SIDO[size_t(level)]->count() - 1);
            address << d->Cb_SIDO[size_t(level)]->currentText();
        }
        static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateContract::Box::Requests])
            ->setPlainText(u8("금요일 오전\n세차 희망"));
        static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateContract::Box::Memo])->setPlainText(u8("메모"));
        press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
    });
    // The success message names the apartment box's text, not the customer's name.
    EXPECT_EQ(boxTexts(), QStringList{u8("정상처리 : 정상적으로 잠실엘스님의 계약정보를 등록 하였습니다.")});
    EXPECT_EQ(boxes.last().title, u8("계약 등록완료"));
    boxes.clear();
    // Exactly one contract must have been written, and its generated key is the one the dialog
    // reopens.
    const Recordset ids = stored(QStringLiteral("SELECT CONTRACTID FROM WContract_MST"), {});
    ASSERT_EQ(ids.RecordCount(), 1);
    const QString id = ids.Text(0);

    // `openEdit` returns whether the dialog opened for the key; a missing contract gives false
    // (see below).
    EXPECT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        // Expected text of each reloaded box: the generated number, the dates as picked, and
        // formatted fees. The location's markup, quote and percent sign come back literally.
        const std::pair<int, const char *> texts[] = {
            {Box::Number, "W000000000001"}, {Box::JoinRoute, "지인소개"}, {Box::Start, "2024-03-04"},
            {Box::End, "2025-03-03"}, {Box::CustomerName, "이서연"}, {Box::Mobile, "010-8765-4321"},
            {Box::CarModel, "투싼"}, {Box::Plate, "45나 6789"}, {Box::Apartment, "잠실엘스"}, {Box::Building, "23"},
            {Box::Unit, "502"}, {Box::Location, "지상 <b>주차장</b> 'A' 50%"}, {Box::Manager, "김관리"},
            {Box::BaseFee, "22,000"}, {Box::Discount, "-2,000"}, {Box::Total, "20,000"},
            {Box::Requests, "금요일 오전\n세차 희망"}, {Box::SalesGroup, "서울그룹"}, {Box::BranchOffice, "강남지사"},
            {Box::Branch, "대치지점"}, {Box::Memo, "메모"}};
        for (const auto &[i, t] : texts)
            EXPECT_EQ(text(d, i), u8(t)) << i;
        // The contract date is today's date, which changes from run to run, so it is checked apart
        // from the table.
        EXPECT_EQ(text(d, Box::ContractDate), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // The tags hold the codes and keys behind the shown names, one per lookup that was used
        // above.
        EXPECT_EQ((QStringList{tag(d, Box::JoinRoute), tag(d, Box::CustomerName), tag(d, Box::CarClass),
                               tag(d, Box::Apartment), tag(d, Box::Manager), tag(d, Box::SalesGroup),
                               tag(d, Box::BranchOffice), tag(d, Box::Branch)}),
                  (QStringList{u8("B7004"), customerId, u8("00016"), u8("B88002"), u8("A000000001"), u8("H00001"),
                               u8("G00001"), u8("G00002")}));
        EXPECT_TRUE(d->OPT_STATUS[dlgUpdateContract::Status::Contract]->isChecked());
        EXPECT_EQ(d->CbWash[dlgUpdateContract::Wash::Outside]->currentText(), u8("주1회"));
        EXPECT_EQ(d->CbWash[dlgUpdateContract::Wash::Inside]->currentText(), u8("임의세차"));
        // Only Wednesday is checked outside and only Saturday inside; every other day must be
        // unchecked.
        for (int day = 0; day < int(d->Outchk.size()); ++day) {
            EXPECT_EQ(d->Outchk[size_t(day)]->isChecked(), day == dlgUpdateContract::Weekday::Wednesday);
            EXPECT_EQ(d->INchk[size_t(day)]->isChecked(), day == dlgUpdateContract::Weekday::Saturday);
        }
        EXPECT_EQ((QStringList{d->Cb_SIDO[dlgUpdateContract::Level::Province]->currentText(),
                               d->Cb_SIDO[dlgUpdateContract::Level::District]->currentText()}),
                  address);
        EXPECT_TRUE(d->LblRegDt[dlgUpdateContract::Stamp::Registered]->text().startsWith(u8("등록일시 : ")));
        press(d, Qt::Key_Escape);
    }));
    // Closing the reloaded dialog without an edit raises no box.
    EXPECT_EQ(boxes.count(), 0u);
    // The customer chosen in the picker was updated, not added again.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Customer"), {}).Text(0), QStringLiteral("1"));
}

// The contract dialog shows some of the customer's fields; a save gives back
// to the customer only what the user changed there.
TEST_P(ContractDialog, PickedCustomerKeepsEveryFieldTheUserDidNotChange)
{
    // The seeded customer gets values both in fields the dialog shows and in fields it does not
    // (`REMARK`, `HEAD_ID`, `EMAIL`), so the comparison below covers both kinds.
    ASSERT_TRUE(DbOpen());
    exec(QStringLiteral("UPDATE Customer SET TARGET_NM = 'B88001', TARGET_NO1 = '101', TARGET_NO2 = '1203', "
                        "CAR_TYPE_ID = '00007', CAR_NO = '12가 3456', REMARK = '경비실 앞 주차', HEAD_ID = 'H00001', "
                        "EMAIL = 'lee@example.com' WHERE CUSTID = ?"),
         {customerId});
    DbClose();
    const QString customerRow = QStringLiteral("SELECT * FROM Customer WHERE CUSTID = ?");
    const QVariantList before = stored(customerRow, {customerId}).Rows().front();

    openNew([&](dlgUpdateContract *d) {
        whenShown<dlgSerchCustom>([this](dlgSerchCustom *p) {
            p->txtSerch->setText(u8("이서연"));
            choose(p, p->BtnSerch, CustomerPickCol::Id, customerId);
        });
        QTest::mouseClick(d->BTN_BS_SELECT[dlgUpdateContract::Pick::Customer], Qt::LeftButton);
        // Picking the customer copies its apartment, building, unit, car class and plate into the
        // contract boxes.
        EXPECT_EQ((QStringList{text(d, Box::Apartment), tag(d, Box::Apartment), text(d, Box::Building),
                               text(d, Box::Unit), tag(d, Box::CarClass), text(d, Box::Plate)}),
                  (QStringList{u8("은마아파트"), u8("B88001"), u8("101"), u8("1203"), u8("00007"), u8("12가 3456")}));
        // The plate is cleared before typing, so the new plate replaces the old one. Requests is a
        // contract field and must not reach the customer.
        static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::Plate])->clear();
        type(d, Box::Plate, u8("34나 5678"));
        static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateContract::Box::Requests])->setPlainText(u8("토요일 세차"));
        press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
    });
    ASSERT_EQ(boxTexts(), QStringList{u8("정상처리 : 정상적으로 은마아파트님의 계약정보를 등록 하였습니다.")});
    boxes.clear();
    const Recordset after = stored(customerRow, {customerId});
    // Field by field: `CAR_NO` must hold the new plate. Every other field except the change stamps
    // must equal the snapshot, and `EDIT_DATE` must be set.
    for (int f = 0; f < after.FieldCount(); ++f) {
        const QString name = after.FieldName(f).toUpper();
        if (name == QLatin1String("CAR_NO")) {
            EXPECT_EQ(after.Text(f), u8("34나 5678"));
        } else if (!IsChangeStamp(name)) {
            EXPECT_EQ(after.Rows().front()[f], before[f]) << name.toStdString();
        }
    }
    EXPECT_FALSE(after.IsNull(QStringLiteral("EDIT_DATE")));
    // The contract took the apartment code and unit from the customer, the new plate, and the
    // requests as `REMARK2`.
    const Recordset contract = stored(QStringLiteral("SELECT TARGET_NM, TARGET_NO2, CAR_NO, REMARK2 FROM WContract_MST"), {});
    EXPECT_EQ((QStringList{contract.Text(0), contract.Text(1), contract.Text(2), contract.Text(3)}),
              (QStringList{u8("B88001"), u8("1203"), u8("34나 5678"), u8("토요일 세차")}));
}

// A contract opened and saved without an edit stays as it was but for the
// change stamps, and so does its customer; a level of the address stored
// empty is shown empty, not as the first name of the list.
TEST_P(ContractDialog, OpenedAndSavedUnchangedStaysTheSame)
{
    // A null province or district here is stored as SQL NULL, through the `value` lambda below.
    struct Case {
        const char *name;
        const char *status;
        const char *province;
        const char *district;
    };
    // The cases cover an address with only a province, none at all, both levels, and a district
    // missing from the combo's list. Statuses 1 and 0 alternate.
    const Case cases[] = {{"province without district", "1", "서울특별시", nullptr},
                          {"no address", "0", nullptr, nullptr},
                          {"province and district", "1", "서울특별시", "강남구"},
                          {"district not in the list", "0", "서울특별시", "없는구"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = [](const char *v) { return v ? QVariant(u8(v)) : QVariant(); };
        const QString id = storeContract(QString::fromLatin1(c.status), value(c.province), value(c.district),
                                         u8("2024-03-01"), u8("2025-02-28"));
        const QString contractRow = QStringLiteral("SELECT * FROM WContract_MST WHERE CONTRACTID = ?");
        const QString customerRow = QStringLiteral("SELECT * FROM Customer WHERE CUSTID = ?");
        // The snapshots are taken before opening and compared after a save with no edits.
        const Recordset before = stored(contractRow, {id});
        const QVariantList customerBefore = stored(customerRow, {customerId}).Rows().front();
        EXPECT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
            // With no district stored, the district combo must show empty rather than the first
            // name of its list.
            if (!c.district) {
                EXPECT_EQ(d->Cb_SIDO[dlgUpdateContract::Level::District]->currentText(), QString());
            }
            press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
        }));
        EXPECT_EQ(boxes.count(), 1u);
        boxes.clear();
        const Recordset after = stored(contractRow, {id});
        for (int f = 0; f < after.FieldCount(); ++f) {
            const QString name = after.FieldName(f).toUpper();
            if (!IsChangeStamp(name)) {
                EXPECT_EQ(after.Rows().front()[f], before.Rows().front()[f]) << name.toStdString();
            }
        }
        // The customer row must match exactly, stamps included, and no log row is written when
        // nothing changed.
        EXPECT_EQ(stored(customerRow, {customerId}).Rows().front(), customerBefore);
        EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM RContract_Log WHERE CONTRACTID = ?"), {id}).Text(0),
                  QStringLiteral("0"));
    }
}

// The customer's editor and a contract of the same customer, each open on
// the customer as loaded: the later save of the customer's fields asks
// before it writes over the earlier one's, through either dialog. No keeps
// the stored row; the contract then saves what it changed, nothing more.
TEST_P(ContractDialog, CustomerChangedByTheOtherDialogIsAskedBeforeItIsOverwritten)
{
    // The district is stored as NULL; the customer starts with an empty plate, which is the null
    // that `customer()` reads below.
    const QString id = storeContract(QStringLiteral("1"), u8("서울특별시"), QVariant(), u8("2024-03-01"), u8("2025-02-28"));
    const auto customer = [this] {
        const Recordset r = stored(QStringLiteral("SELECT HTELNO, CAR_NO FROM Customer WHERE CUSTID = ?"), {customerId});
        return QStringList{r.Text(0), r.Text(1)};
    };
    const QString changedText = u8("다른 사용자가 먼저 수정하였습니다. 저장하시겠습니까?");
    // Opens the customer editor on the customer; drive runs while it shows.
    const auto customerEditor = [this](const std::function<void(dlgUpdateCustomer *)> &drive) {
        // The editor is loaded through the registry in edit mode. It loads the customer as it is
        // shown, runs `drive`, and is unloaded afterwards. `ASSERT_NE` leaves only the lambda.
        auto *c = qobject_cast<dlgUpdateCustomer *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateCustomer")));
        ASSERT_NE(c, nullptr);
        c->pboolAdd = false;
        WhileDialogShown<dlgUpdateCustomer>(QStringLiteral("dlgUpdateCustomer"), drive,
                                            [c, this] { c->Sp_GetCustomer(customerId); });
        WindowRegistry::instance().unload(QStringLiteral("dlgUpdateCustomer"));
    };
    // Unlike `type`, this clears the box first, so t replaces the box's text.
    const auto retype = [](QWidget *w, const QString &t) {
        auto *line = static_cast<QLineEdit *>(w);
        line->setFocus();
        line->clear();
        line->insert(t);
    };

    // The contract open first, the customer's mobile saved in its editor.
    EXPECT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        // Round one: the editor saves a new mobile while the contract still holds the customer as
        // loaded earlier.
        customerEditor([&](dlgUpdateCustomer *c) {
            retype(c->txtUpdate[dlgUpdateCustomer::Box::Mobile], u8("010-1111-2222"));
            press(c->txtUpdate[dlgUpdateCustomer::Box::Mobile], Qt::Key_F2);
        });
        ASSERT_EQ(boxes.count(), 1u);
        boxes.clear();
        retype(d->txtUpdate[dlgUpdateContract::Box::Plate], u8("34나 5678"));
        // No keeps the stored customer: it has the editor's mobile and still an empty plate, and
        // the dialog stays open.
        boxes.answer(MsgAnswer::No);
        press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
        EXPECT_EQ(boxTexts(), QStringList{changedText});
        boxes.clear();
        EXPECT_EQ(customer(), (QStringList{u8("010-1111-2222"), QString()}));
        // Yes raises the same question once more and then saves. That makes two boxes, the
        // question and the success message, and only the plate is written.
        boxes.answer(MsgAnswer::Yes);
        press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.calls().front().text, changedText);
        boxes.clear();
    }));
    // Only the plate the contract changed: the editor's mobile stays.
    EXPECT_EQ(customer(), (QStringList{u8("010-1111-2222"), u8("34나 5678")}));

    // The customer editor open first, the contract's save of a plate between.
    customerEditor([&](dlgUpdateCustomer *c) {
        // Round two: the contract saves a plate first, so the editor's later save sees a changed
        // customer.
        EXPECT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
            retype(d->txtUpdate[dlgUpdateContract::Box::Plate], u8("56다 7890"));
            press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
        }));
        ASSERT_EQ(boxes.count(), 1u);
        boxes.clear();
        retype(c->txtUpdate[dlgUpdateCustomer::Box::Mobile], u8("010-3333-4444"));
        // No in the editor keeps the contract's plate and round one's mobile.
        boxes.answer(MsgAnswer::No);
        press(c->txtUpdate[dlgUpdateCustomer::Box::Mobile], Qt::Key_F2);
        EXPECT_EQ(boxTexts(), QStringList{changedText});
        boxes.clear();
    });
    EXPECT_EQ(customer(), (QStringList{u8("010-1111-2222"), u8("56다 7890")}));

    // The lost update is refused by the procedure too, whatever the dialog asked.
    ASSERT_TRUE(DbOpen());
    // `@ROW_VERSION` 0 no longer matches the stored row, so the procedure itself fails. `DbRun`
    // returns false and reports one box that contains the row-changed text.
    EXPECT_FALSE(DbRun([&](DbSession &s) {
        ProcArgs a(QVector<DbParam>{
            DbParam{QStringLiteral("@CUSTID"), DbType::VarChar, ParamDir::Input, 0, customerId},
            DbParam{QStringLiteral("@REG_ADMIN"), DbType::VarChar, ParamDir::Input, 0, {}},
            DbParam{QStringLiteral("@CAR_NO"), DbType::VarChar, ParamDir::Input, 0, u8("00가 0000")},
            DbParam{QStringLiteral("@ROW_VERSION"), DbType::Integer, ParamDir::Input, 0, 0}});
        CallProcedure(s, QStringLiteral("sU_WCONTRACT__CUSTOMER"), a);
    }));
    DbClose();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(kRowChangedText)) << boxes.last().text.toStdString();
    boxes.clear();
}

// A customer named by contracts is not deleted: the list's delete says why
// with the count, and the database refuses a delete that bypasses the list.
TEST_P(ContractDialog, CustomerWithContractsIsNotDeleted)
{
    // Two contracts for the one seeded customer, so the refusal names the count 2.
    storeContract(QStringLiteral("0"), QVariant(), QVariant());
    storeContract(QStringLiteral("0"), QVariant(), QVariant());
    auto *list = ShowActiveWindow<frmCustomer>(QStringLiteral("frmCustomer"));
    ASSERT_TRUE(list);
    list->BtnSerch_Click();
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    list->fpSpread->SetActiveRow(1);
    boxes.answer(MsgAnswer::Yes);
    // F4 on the grid asks to delete the active row, and the queued Yes confirms. The second box
    // then refuses with the contract count.
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    EXPECT_EQ(boxTexts(), (QStringList{u8("삭제확인 : 이서연님을 삭제하시겠습니까.?"),
                                       u8("경고 :\r\n\r\n삭제불가 : 해당 고객에 계약 2건이(가) 남아 있어 삭제할 수 "
                                          "없습니다. 먼저 정리하여 주십시오.")}));
    boxes.clear();
    WindowRegistry::instance().unload(QStringLiteral("frmCustomer"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Customer"), {}).Text(0), QStringLiteral("1"));

    ASSERT_TRUE(DbOpen());
    // A direct delete that bypasses the list is refused by the database. `DbRun` returns false
    // with one box, and the customer row remains.
    EXPECT_FALSE(DbRun([&](DbSession &s) { s.exec(QStringLiteral("DELETE FROM Customer WHERE CUSTID = ?"), {customerId}); }));
    DbClose();
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Customer"), {}).Text(0), QStringLiteral("1"));
}

// The fee boxes take no more digits than their columns hold, and a value out
// of range is refused naming the field instead of being stored as 0.
TEST_P(ContractDialog, AmountTooLargeIsRefusedNamingTheField)
{
    const QString id = storeContract(QStringLiteral("0"), QVariant(), QVariant());
    const QString amounts = QStringLiteral("SELECT BASE_AMT, DOWN_AMT, TOTAL_AMT FROM WContract_MST WHERE CONTRACTID = ?");
    const QVariantList before = stored(amounts, {id}).Rows().front();
    EXPECT_TRUE(openEdit(id, [](dlgUpdateContract *d) {
        auto *fee = static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::BaseFee]);
        fee->setFocus();
        fee->selectAll();
        // Twenty typed nines keep 18 digits. The total is the base fee plus the stored discount:
        // 999,999,999,999,999,999 − 5,000 = 999,999,999,999,994,999.
        QTest::keyClicks(fee, QStringLiteral("99999999999999999999"));
        EXPECT_EQ(text(d, Box::BaseFee), QStringLiteral("999,999,999,999,999,999"));
        EXPECT_EQ(text(d, Box::Total), QStringLiteral("999,999,999,999,994,999"));
        // A value from elsewhere than the keyboard is checked at the save.
        RecordDialog::SetBoxText(fee, QStringLiteral("99999999999999999999"));
        press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
        EXPECT_TRUE(d->isVisible());
        press(d, Qt::Key_Escape);
    }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("기본요금 : 입력할 수 있는 범위(-999,999,999,999,999,999 ~ 999,999,999,999,999,999)를 "
                                    "벗어났습니다."));
    boxes.clear();
    EXPECT_EQ(stored(amounts, {id}).Rows().front(), before);
}

// Stamps are the database's clock: with the server in a time zone far from
// the workstation's they follow the server, not the workstation.
TEST_P(ContractDialog, StampsComeFromTheDatabaseClock)
{
    bool server = false;
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // Only on Postgres is the server moved to a zone far from local time (`Etc/GMT-14` is
        // UTC+14 under the POSIX sign rule). Other engines check only nearness to the database
        // clock.
        server = s.dialect().isPostgres();
        if (server) {
            // For this session (kept between operations) and any later one.
            s.exec(QStringLiteral("SET TIME ZONE 'Etc/GMT-14'"));
            // The database default applies to sessions opened later, such as those the dialog's
            // save uses.
            s.exec(QStringLiteral("ALTER DATABASE \"%1\" SET timezone TO 'Etc/GMT-14'")
                       .arg(s.scalar(QStringLiteral("SELECT current_database()")).toString()));
        }
    }));
    DbClose();
    const QString id = storeContract(QStringLiteral("0"), QVariant(), QVariant());
    EXPECT_TRUE(openEdit(id, [](dlgUpdateContract *d) {
        type(d, Box::Location, u8("지하 2층"));
        press(d->txtUpdate[dlgUpdateContract::Box::Location], Qt::Key_F2);
    }));
    boxes.clear();
    QString dbNow;
    ASSERT_TRUE(DbOpen());
    // `nowText` is the dialect's current-time expression, read after the save so both stamps
    // precede it.
    ASSERT_TRUE(DbRun([&](DbSession &s) { dbNow = s.scalar(QStringLiteral("SELECT ") + s.dialect().nowText()).toString(); }));
    DbClose();
    const Recordset row =
        stored(QStringLiteral("SELECT REG_DATE, EDIT_DATE FROM WContract_MST WHERE CONTRACTID = ?"), {id});
    const auto at = [](const QString &t) { return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
    const QDateTime database = at(dbNow);
    ASSERT_TRUE(database.isValid()) << dbNow.toStdString();
    // Both `REG_DATE` and `EDIT_DATE` must be within 600 s of the database clock. On Postgres they
    // must also be at least 3600 s from the workstation clock, showing the workstation's time was
    // not used.
    for (int f = 0; f < 2; ++f) {
        const QDateTime stamp = at(row.Text(f));
        ASSERT_TRUE(stamp.isValid()) << f;
        EXPECT_LE(std::abs(stamp.secsTo(database)), 600) << f;
        if (server) {
            EXPECT_GE(std::abs(stamp.secsTo(QDateTime::currentDateTime())), 3600) << f;
        }
    }
}

// The contract's dates are typed as well as picked: Enter takes the typed day
// and moves on; a text that names no day is refused and the date kept.
TEST_P(ContractDialog, DatesAreTypedAndEnterMovesOn)
{
    openNew([](dlgUpdateContract *d) {
        auto *start = static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::Start]);
        auto *end = static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::End]);
        EXPECT_FALSE(start->isReadOnly());
        start->setFocus();
        // Compact digits such as "20240304" are normalized to "2024-03-04". Enter then moves focus
        // to the end date without opening the calendar.
        QTest::keyClicks(start, QStringLiteral("20240304"));
        press(start, Qt::Key_Return);
        EXPECT_EQ(start->text(), QStringLiteral("2024-03-04"));
        EXPECT_EQ(d->focusWidget(), end);
        EXPECT_FALSE(d->PlMonthView->isVisible());
        // A two-digit year with dots, "25.3.3", is read as 2025-03-03; Enter moves on to the
        // customer name.
        QTest::keyClicks(end, QStringLiteral("25.3.3"));
        press(end, Qt::Key_Return);
        EXPECT_EQ(end->text(), QStringLiteral("2025-03-03"));
        EXPECT_EQ(d->focusWidget(), d->txtUpdate[dlgUpdateContract::Box::CustomerName]);

        // No such day: the box, the date kept, the focus stays.
        end->setFocus();
        end->selectAll();
        // Month 13 names no day: the invalid-date box is shown, the previous date is restored, and
        // focus stays on the box.
        QTest::keyClicks(end, QStringLiteral("20251345"));
        press(end, Qt::Key_Return);
        EXPECT_EQ(end->text(), QStringLiteral("2025-03-03"));
        EXPECT_EQ(d->focusWidget(), end);

        // An empty date still opens the calendar.
        end->clear();
        // Enter on an empty date opens the calendar instead of moving on.
        press(end, Qt::Key_Return);
        EXPECT_TRUE(d->PlMonthView->isVisible());
        d->PlMonthView->hide();
        press(d, Qt::Key_Escape);
    });
    // The invalid date is the only case that raised a box.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, kInvalidDateText);
    boxes.clear();
}

// A date's calendar covers none of the fields below its box.
TEST_P(ContractDialog, ACalendarCoversNoFieldBelowItsDate)
{
    openNew([](dlgUpdateContract *d) {
        // The dialog is laid out at its natural size, so positions reflect the real layout.
        d->resize(d->sizeHint());
        using DatePick = dlgUpdateContract::DatePick;
        const std::pair<int, int> pickers[] = {
            {DatePick::ContractDate, Box::ContractDate}, {DatePick::Start, Box::Start}, {DatePick::End, Box::End}};
        // For each date, the calendar opens, and every visible input outside the calendar whose
        // top is at or below the date box's bottom must not overlap it. Clicking the same button
        // again closes the calendar.
        for (const auto &[tag, box] : pickers) {
            SCOPED_TRACE(tag);
            d->BTN_DT_SELECT_Click(tag);
            ASSERT_TRUE(d->PlMonthView->isVisible());
            const QRect calendar(d->PlMonthView->mapTo(d, QPoint(0, 0)), d->PlMonthView->size());
            const QWidget *date = d->txtUpdate[size_t(box)];
            // `below` is the date box's bottom edge in dialog coordinates; fields above it may
            // overlap, for example the date row's neighbours.
            const int below = date->mapTo(d, QPoint(0, date->height())).y();
            for (QWidget *field : d->findChildren<QWidget *>()) {
                const bool input = qobject_cast<QLineEdit *>(field) || qobject_cast<QCheckBox *>(field)
                                   || qobject_cast<QComboBox *>(field) || qobject_cast<QPlainTextEdit *>(field)
                                   || qobject_cast<QRadioButton *>(field);
                if (!input || !field->isVisible() || d->PlMonthView->isAncestorOf(field))
                    continue;
                const QRect r(field->mapTo(d, QPoint(0, 0)), field->size());
                if (r.top() >= below) {
                    EXPECT_FALSE(calendar.intersects(r)) << field->objectName().toStdString() << " at "
                                                         << r.top();
                }
            }
            d->BTN_DT_SELECT_Click(tag); // closes it
        }
        press(d, Qt::Key_Escape);
    });
    boxes.clear();
}

// Each "..." opens the calendar just below its own date box, at the box's
// left; the rows it pushed down come back when it closes.
TEST_P(ContractDialog, EachCalendarOpensJustBelowItsDate)
{
    openNew([](dlgUpdateContract *d) {
        using DatePick = dlgUpdateContract::DatePick;
        const std::pair<int, int> pickers[] = {
            {DatePick::ContractDate, Box::ContractDate}, {DatePick::Start, Box::Start}, {DatePick::End, Box::End}};
        const QWidget *customer = d->txtUpdate[Box::CustomerName];
        // The customer box's position is taken before any calendar opens, as the reference for
        // push-down and restore.
        const int customerTop = customer->mapTo(d, QPoint(0, 0)).y();
        for (const auto &[tag, box] : pickers) {
            SCOPED_TRACE(tag);
            QTest::mouseClick(d->BTN_DT_SELECT[size_t(tag)], Qt::LeftButton);
            ASSERT_TRUE(d->PlMonthView->isVisible());
            EXPECT_EQ(d->PlMonthView->Tag(), tag);
            const QWidget *date = d->txtUpdate[size_t(box)];
            const QPoint calendar = d->PlMonthView->mapToGlobal(QPoint(0, 0));
            const QPoint under = date->mapToGlobal(QPoint(0, date->height()));
            // The calendar's top must lie from 0 to 4 px below the date box's bottom, and its left
            // within 4 px of the box's left.
            EXPECT_GE(calendar.y(), under.y());
            EXPECT_LE(calendar.y(), under.y() + 4);
            EXPECT_LE(std::abs(calendar.x() - under.x()), 4);
            // (The dialog itself need not be the active window.)
            QWidget *focused = d->focusWidget();
            // Focus moves into the calendar, so the keyboard works there at once.
            EXPECT_TRUE(focused == d->MonthView || d->MonthView->isAncestorOf(focused));
            // Rows are pushed down by at least the calendar's height, because the calendar takes
            // layout space rather than covering the fields. Closing must restore the exact
            // position.
            EXPECT_GE(customer->mapTo(d, QPoint(0, 0)).y(), customerTop + d->PlMonthView->height());
            QTest::mouseClick(d->BTN_DT_SELECT[size_t(tag)], Qt::LeftButton); // closes it
            EXPECT_FALSE(d->PlMonthView->isVisible());
            EXPECT_EQ(customer->mapTo(d, QPoint(0, 0)).y(), customerTop);
        }
        press(d, Qt::Key_Escape);
    });
    boxes.clear();
}

// Saves again and again, filling one missing field at a time. Each F2 must give exactly the next
// message in order, and nothing may be written.
TEST_P(ContractDialog, MissingFieldsAreNamedInOrderAndNothingIsWritten)
{
    openNew([](dlgUpdateContract *d) {
        QWidget *w = d->txtUpdate[dlgUpdateContract::Box::Number];
        // Clearing the contract date makes it the first missing field.
        d->BTN_DT_CANCEL_Click(dlgUpdateContract::DatePick::ContractDate);
        press(w, Qt::Key_F2);
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::ContractDate], QStringLiteral("2024-05-01"));
        press(w, Qt::Key_F2);
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::CustomerName], u8("새고객"));
        press(w, Qt::Key_F2);
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::Mobile], u8("010-1234-5678"));
        press(w, Qt::Key_F2);
        // The car class needs both its shown text and its code tag.
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::CarClass], u8("중형"));
        RecordDialog::SetBoxTag(d->txtUpdate[dlgUpdateContract::Box::CarClass], u8("00007"));
        press(w, Qt::Key_F2);
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::Plate], u8("1가 1"));
        // Choosing the Contract status makes the start date, end date and outside wash cycle
        // required.
        QTest::mouseClick(d->OPT_STATUS[dlgUpdateContract::Status::Contract], Qt::LeftButton);
        press(w, Qt::Key_F2);
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::Start], QStringLiteral("2024-05-01"));
        press(w, Qt::Key_F2);
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::End], QStringLiteral("2025-04-30"));
        press(w, Qt::Key_F2);
        // A cycle of three a week with two days checked gives the count message; adding Friday
        // satisfies it.
        d->CbWash[dlgUpdateContract::Wash::Outside]->setCurrentIndex(4); // 주3회
        d->Outchk[dlgUpdateContract::Weekday::Monday]->setChecked(true);
        d->Outchk[dlgUpdateContract::Weekday::Wednesday]->setChecked(true);
        press(w, Qt::Key_F2);
        // An inside cycle with no inside day checked gives the last message.
        d->Outchk[dlgUpdateContract::Weekday::Friday]->setChecked(true);
        d->CbWash[dlgUpdateContract::Wash::Inside]->setCurrentIndex(9); // 2주1회(홀수)
        press(w, Qt::Key_F2);
        // After ten refusals the dialog is still open; Escape closes it.
        EXPECT_TRUE(d->isVisible());
        press(w, Qt::Key_Escape);
    });
    const auto required = [](const char *f) {
        return u8("필수항목! : ") + u8(f) + u8("은(는) 필수항목입니다. 반드시 입력하여 주십시오.");
    };
    // The ten messages come in field order. The titles of the last three tell apart the status
    // check and the outside and inside wash checks.
    EXPECT_EQ(boxTexts(),
              (QStringList{required("계약일시"), required("고객성명"), required("휴대번호"), required("차종선택"),
                           required("차량번호"), required("계약시작일"), required("계약종료일"),
                           u8("필수항목 : 계약시 외부 세차주기는 필수 항목입니다. 선택하여 주십시오.!"),
                           u8("세차횟수 (주3회) : 해당 주기의 횟수에 맞게 세차요일을 선택 하여 주십시오."),
                           u8("세차횟수 (2주1회(홀수)) : 해당 주기의 횟수에 맞게 세차요일을(1회만) 선택 하여 주십시오.")}));
    EXPECT_EQ(boxes.calls()[7].title, u8("계약등록"));
    EXPECT_EQ(boxes.calls()[8].title, u8("외부세차"));
    EXPECT_EQ(boxes.calls()[9].title, u8("내부세차"));
    // No contract was written, and the typed new customer was not added.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM WContract_MST"), {}).Text(0), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Customer"), {}).Text(0), QStringLiteral("1"));
}

// Ending the contract and editing the plate and discount writes one log row per changed field, and
// keeps an address that the empty combos never showed.
TEST_P(ContractDialog, EditLogsEachEditedFieldAndKeepsAnAddressTheCombosDidNotShow)
{
    // A district is stored without a province, so the combos stay empty and must not clear the
    // stored levels on save.
    const QString id = storeContract(QStringLiteral("0"), QVariant(), u8("강남구"));
    EXPECT_TRUE(openEdit(id, [](dlgUpdateContract *d) {
        EXPECT_EQ(d->Cb_SIDO[dlgUpdateContract::Level::District]->count(), 0); // no province: the lists stay empty
        EXPECT_EQ(d->CbWash[dlgUpdateContract::Wash::Outside]->currentText(), u8("주5회"));
        QTest::mouseClick(d->OPT_STATUS[dlgUpdateContract::Status::Ended], Qt::LeftButton);
        static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::Plate])->clear();
        type(d, Box::Plate, u8("99허 9999"));
        static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::Discount])->clear();
        type(d, Box::Discount, QStringLiteral("-7000"));
        // The stored base fee is 30,000, so 30,000 − 7,000 = 23,000.
        EXPECT_EQ(text(d, Box::Total), QStringLiteral("23,000"));
        press(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
    }));
    EXPECT_EQ(boxTexts(), QStringList{u8("정상처리 : 정상적으로 은마아파트님의 계약정보를 수정 하였습니다.")});
    boxes.clear();
    const Recordset row = stored(QStringLiteral("SELECT TARGET_SIDO, TARGET_GUGUN, TARGET_DONG, CON_STATUS FROM "
                                                "WContract_MST WHERE CONTRACTID = ?"),
                                 {id});
    // The NULL province, the district and the seeded dong all survive the save, and the Ended
    // status is stored as "2".
    EXPECT_TRUE(row.IsNull(QStringLiteral("TARGET_SIDO")));
    EXPECT_EQ(row.Text(QStringLiteral("TARGET_GUGUN")), u8("강남구"));
    EXPECT_EQ(row.Text(QStringLiteral("TARGET_DONG")), u8("대치동"));
    EXPECT_EQ(row.Text(QStringLiteral("CON_STATUS")), QStringLiteral("2"));
    const Recordset log = stored(
        QStringLiteral("SELECT LOG_TYPE, OLD_VALUE, NEW_VALUE FROM RContract_Log WHERE CONTRACTID = ? ORDER BY LOG_SEQ"),
        {id});
    // Each log row is joined as type|old|new in `LOG_SEQ` order. Status, plate, discount and total
    // each log once, with values as shown text.
    QStringList rows;
    for (const QVariantList &r : log.Rows())
        rows << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
    EXPECT_EQ(rows, (QStringList{u8("01|상담|종료"), u8("09|12가 3456|99허 9999"), u8("11|-5,000|-7,000"),
                                 u8("12|25,000|23,000")}));
}

TEST_P(ContractDialog, StoppedContractOpensAndMissingOneDoesNot)
{
    // Status "4" matches no radio button: none is checked, the stop label shows instead, and
    // saving a location edit keeps "4".
    const QString id = storeContract(QStringLiteral("4"), u8("서울특별시"), u8("강남구"));
    EXPECT_TRUE(openEdit(id, [](dlgUpdateContract *d) {
        for (QRadioButton *o : d->OPT_STATUS)
            EXPECT_FALSE(o->isChecked());
        EXPECT_TRUE(d->LblStatusStop->isVisible());
        EXPECT_EQ(d->Cb_SIDO[dlgUpdateContract::Level::Province]->currentText(), u8("서울특별시"));
        EXPECT_EQ(d->Cb_SIDO[dlgUpdateContract::Level::District]->currentText(), u8("강남구"));
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::Location], u8("위치"));
        press(d->txtUpdate[dlgUpdateContract::Box::Location], Qt::Key_F2);
    }));
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
    EXPECT_EQ(stored(QStringLiteral("SELECT CON_STATUS FROM WContract_MST WHERE CONTRACTID = ?"), {id}).Text(0),
              QStringLiteral("4"));

    // A key that matches no contract and a blank key both fail to open; between them they raise
    // one box.
    for (const QString &missing : {QStringLiteral("W000000000099"), QStringLiteral("   ")}) {
        EXPECT_FALSE(openEdit(missing, [](dlgUpdateContract *d) { d->close(); }));
    }
    EXPECT_EQ(boxTexts(), QStringList{u8("계약 수정 : 해당 계약 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오.")});
    // `BusyFlag` must return to 0 after the failed opens.
    EXPECT_EQ(BusyFlag, 0);
}

TEST_P(ContractDialog, FailedSaveKeepsTheDialogOpenAndWritesNoCustomer)
{
    // The contract is deleted while the dialog is open, as another workstation would do it.
    const QString id = storeContract(QStringLiteral("0"), QVariant(), QVariant());
    EXPECT_TRUE(openEdit(id, [this, id](dlgUpdateContract *d) {
        // Another workstation deletes the contract meanwhile.
        ASSERT_TRUE(DbOpen());
        exec(QStringLiteral("DELETE FROM WContract_MST WHERE CONTRACTID = ?"), {id});
        DbClose();
        // The name box's text changes while its tag still holds the customer's key.
        static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::CustomerName])->setText(u8("바뀐이름"));
        press(d->txtUpdate[dlgUpdateContract::Box::CustomerName], Qt::Key_F2);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(text(d, Box::CustomerName), u8("바뀐이름"));
        EXPECT_EQ(tag(d, Box::CustomerName), customerId);
        press(d, Qt::Key_Escape);
    }));
    // The failed save shows the database's warning and then the failure box; the dialog stays open
    // with what was typed.
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, u8("경고 :\r\n\r\n해당 계약 정보가 없습니다."));
    EXPECT_EQ(boxes.calls()[1].text,
              u8("저장실패 : 은마아파트님의 계약정보를 수정에 실패 하였습니다. 해당 정보를 다시 확인하여 주십시오."));
    EXPECT_EQ(boxes.calls()[1].title, u8("계약 수정실패"));
    boxes.clear();
    // The customer keeps its stored name, so the failed save wrote nothing to the customer.
    EXPECT_EQ(stored(QStringLiteral("SELECT CUSTNM FROM Customer WHERE CUSTID = ?"), {customerId}).Text(0), u8("이서연"));
}

// Another workstation saves the contract while this one has it open.
TEST_P(ContractDialog, AContractChangedSinceItWasOpenedIsOverwrittenOnlyAfterAsking)
{
    // Another save runs while the dialog is open, changing the memo and leaving the loaded row
    // version stale.
    const QString id = storeContract(QStringLiteral("0"), QVariant(), QVariant());
    const QString memo = QStringLiteral("SELECT REMARK3 FROM WContract_MST WHERE CONTRACTID = ?");
    EXPECT_TRUE(openEdit(id, [this, id, &memo](dlgUpdateContract *d) {
        db->run([this, id](DbSession &s) {
            QVector<DbParam> v = ContractArgs::contractParams(
                customerId, {{QStringLiteral("@CON_STATUS"), u8("0")}, {QStringLiteral("@REMARK3"), u8("다른 사용자의 메모")}});
            v << ContractArgs::p(QStringLiteral("@CONTRACTID"), id);
            ProcArgs a(v);
            DbTransaction tx(s);
            CallProcedure(s, QStringLiteral("sU_WContract_MST"), a);
            tx.commit();
        });
        // No keeps the dialog and what was typed, and leaves the other save's memo stored.
        boxes.answer(MsgAnswer::No);
        press(d->txtUpdate[dlgUpdateContract::Box::CustomerName], Qt::Key_F2);
        EXPECT_TRUE(d->isVisible()) << "No keeps the dialog with what was typed";
        EXPECT_EQ(stored(memo, {id}).Text(0), u8("다른 사용자의 메모"));
        // Yes asks once more and saves: three boxes in all, the two questions and the completion.
        boxes.answer(MsgAnswer::Yes);
        press(d->txtUpdate[dlgUpdateContract::Box::CustomerName], Qt::Key_F2);
    }));
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, u8("다른 사용자가 먼저 수정하였습니다. 저장하시겠습니까?"));
    EXPECT_EQ(boxes.calls()[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.calls()[1].text, u8("다른 사용자가 먼저 수정하였습니다. 저장하시겠습니까?"));
    EXPECT_EQ(boxes.calls()[2].title, u8("계약 수정완료"));
    // The dialog held an empty memo, so Yes writes that empty memo over the other user's.
    EXPECT_EQ(stored(memo, {id}).Text(0), QString()) << "Yes saves what the dialog holds";
    boxes.clear();
}

// Choosing a higher channel level drops the lower ones. The calendar opens on the stored date;
// Today sets today's date, and Cancel clears the box and hides the calendar.
TEST_P(ContractDialog, ChannelLevelsTodayButtonAndChannelUsers)
{
    openNew([](dlgUpdateContract *d) {
        whenShown<dlgSerchAgent>([](dlgSerchAgent *p) {
            p->optLevel_Click(dlgSerchAgent::Level::Branch);
            choose(p, p->BtnSerch, AgentPickCol::Id, QStringLiteral("G00002"));
        });
        // The branch is chosen first, so all three levels fill, and then the head alone.
        d->BTN_BS_SELECT_Click(dlgUpdateContract::Pick::SalesGroup);
        whenShown<dlgSerchAgent>(
            [](dlgSerchAgent *p) { choose(p, p->BtnSerch, AgentPickCol::Id, QStringLiteral("H00001")); });
        d->BTN_BS_SELECT_Click(dlgUpdateContract::Pick::SalesGroup);
        // A higher level chosen drops the lower ones.
        EXPECT_EQ((QStringList{text(d, Box::SalesGroup), tag(d, Box::SalesGroup), text(d, Box::BranchOffice),
                               tag(d, Box::BranchOffice), text(d, Box::Branch), tag(d, Box::Branch)}),
                  (QStringList{u8("서울그룹"), u8("H00001"), {}, {}, {}, {}}));

        // An end date set in the box is where the calendar opens.
        RecordDialog::SetBoxText(d->txtUpdate[dlgUpdateContract::Box::End], QStringLiteral("2020-01-01"));
        d->BTN_DT_SELECT_Click(dlgUpdateContract::DatePick::End);
        EXPECT_EQ(d->MonthView->selectedDate(), QDate(2020, 1, 1));
        QTest::mouseClick(d->btnMonthView[dlgUpdateContract::CalendarButton::Today], Qt::LeftButton);
        EXPECT_EQ(text(d, Box::End), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        d->BTN_DT_SELECT_Click(dlgUpdateContract::DatePick::End);
        QTest::mouseClick(d->btnMonthView[dlgUpdateContract::CalendarButton::Cancel], Qt::LeftButton);
        EXPECT_EQ(text(d, Box::End), QString());
        EXPECT_FALSE(d->PlMonthView->isVisible());
        press(d, Qt::Key_Escape);
    });
    EXPECT_EQ(boxes.count(), 0u);

    // Signed in as a branch user, the new contract takes the head and branch office tags from the
    // user's chain, without the group's name.
    CurrentAdminId = QStringLiteral("A000000001");
    CurrentAgentId = QStringLiteral("G00002");
    CurrentHeadId = QStringLiteral("H00001");
    CurrentPreAgentId1 = QStringLiteral("G00001");
    openNew([](dlgUpdateContract *d) {
        EXPECT_EQ((QStringList{tag(d, Box::SalesGroup), tag(d, Box::BranchOffice), text(d, Box::SalesGroup)}),
                  (QStringList{u8("H00001"), u8("G00001"), {}}));
        // Choosing or clearing the sales group is refused with one box each, and the tag stays
        // H00001.
        d->BTN_BS_SELECT_Click(dlgUpdateContract::Pick::SalesGroup);
        d->BTN_BS_CANCEL_Click(dlgUpdateContract::Pick::SalesGroup);
        EXPECT_EQ(tag(d, Box::SalesGroup), u8("H00001"));
        press(d, Qt::Key_Escape);
    });
    EXPECT_EQ(boxTexts(), (QStringList{u8("본사전용 : 대리점 사용자는 영업채널 선택이 불가 합니다. "),
                                       u8("본사전용 : 대리점 사용자는 영업채널 선택이 취소가 합니다. ")}));
    EXPECT_EQ(boxes.last().title, u8("계약등록"));
    boxes.clear();
}

// Each test runs once for each engine `TestEngines` lists, with `EngineParamName` naming the
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, ContractDialog, testing::ValuesIn(TestEngines()), EngineParamName);
