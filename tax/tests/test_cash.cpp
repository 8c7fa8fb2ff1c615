/*
 * Tests the cash book end to end on each database engine. The insert, update and read procedures
 * round-trip an entry and refuse bad input with distinct error numbers. The entry dialog saves new
 * and edited entries under the user's rights and keeps its input when a save fails, and its
 * calendar and key handling are checked too. CashVatPart takes the VAT out of an amount.
 */
#include "CurrentUser.h"
#include "Rights.h"
#include "TaxTest.h"
#include "WindowTest.h"
#include "dlgSerchCashCode.h"
#include "dlgUpdateCash.h"
#include "procedures_etc.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "SpreadGrid.h"

namespace {

class CashBook : public TaxDbTest {
protected:
    // Subject codes 3 and 4 of master 1 and code 1 of master 2 have names, while code 5 has an
    // empty one. The tests below show receipts taking master 1 subjects and payments taking master
    // 2 subjects, and the receipt chooser lists only the two named rows.
    void SetUp() override
    {
        TaxDbTest::SetUp();
        ASSERT_TRUE(DbRun([](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubCd, CashSubNm) VALUES "
                                  "(1, 3, ?), (1, 4, ?), (1, 5, ''), (2, 1, ?)"),
                   {u8("주차료"), u8("광택"), u8("소모품비")});
            s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) VALUES "
                                  "('A000000001', ?, 'kim', 'x', '2024-01-01 00:00:00'), "
                                  "('A000000002', ?, 'lee', 'x', '2024-01-01 00:00:00')"),
                   {u8("김등록"), u8("이수정")});
        }));
    }
    void TearDown() override
    {
        // Clears the admin set by the dialog test so no later test runs as that clerk.
        CurrentAdminId.clear();
        TaxDbTest::TearDown();
    }

    static QVector<DbParam> entry(const char *type, const QVariant &subject, const QString &amount)
    {
        // Positions are fixed and the tests edit them by index: 0 date, 1 type, 2 subject, 3
        // receipt amount, 4 payment amount, 5 tax, 6 payment method, 7 customer, 8 target, 9
        // remark, 10 admin. Type "1" is a payment and puts the amount in @CashOAmt with "0" in
        // @CashIAmt, and any other type does the reverse.
        const bool payment = QLatin1String(type) == QLatin1String("1");
        return NamedArgs({{"@CashDt", QStringLiteral("2014-08-19")},
                          {"@CashType", QString::fromLatin1(type)},
                          {"@CashTypeCd", subject},
                          {"@CashIAmt", payment ? QStringLiteral("0") : amount},
                          {"@CashOAmt", payment ? amount : QStringLiteral("0")},
                          {"@TaxAmt", QVariant()},
                          {"@CashPayType", QStringLiteral("B3001")},
                          {"@CustCd", QVariant()},
                          {"@CashTargetNm", u8("O'Neil <상사>")},
                          {"@Remark", u8("100% 확인")},
                          {"@AdminCd", QStringLiteral("A000000001")}});
    }
    static Recordset get(const QString &key)
    {
        // Reads by the key passed as the single positional argument and moves to the first row
        // when there is one, so callers can read fields directly. With no row, the recordset is
        // returned unmoved.
        Recordset r;
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs args(QVariantList{key});
            r = CallProcedure(s, QStringLiteral("sGet_CashPayment"), args);
        }));
        if (r.RecordCount() > 0)
            r.MoveFirst();
        return r;
    }
};

TEST_P(CashBook, ProceduresRoundTripNewAndEditedEntries)
{
    QString key;
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        ProcArgs args(entry("0", 3, QStringLiteral("1,500")));
        CallProcedure(s, QStringLiteral("sI_CashPayment"), args);
        // The insert hands the new key back through the @CashCd argument, which entry() does not
        // pass in.
        key = args.value(QStringLiteral("@CashCd")).toString();
    }));
    EXPECT_EQ(key.size(), 13);
    Recordset r = get(key);
    ASSERT_EQ(r.RecordCount(), 1);
    // The read joins in the names of the subject, the payment method B3001 and the registering
    // admin. The comma in "1,500" is dropped when stored.
    EXPECT_EQ(r.Text(QStringLiteral("CashSubNm")), u8("주차료"));
    EXPECT_EQ(r.Text(QStringLiteral("CashPayTypeNm")), u8("현금"));
    EXPECT_EQ(r.Text(QStringLiteral("AdminNm")), u8("김등록"));
    EXPECT_EQ(r.Value(QStringLiteral("CashIAmt")).toLongLong(), 1500);
    EXPECT_EQ(r.Value(QStringLiteral("CashOAmt")).toLongLong(), 0);
    EXPECT_TRUE(r.Value(QStringLiteral("TaxAmt")).isNull());
    EXPECT_EQ(r.Text(QStringLiteral("CashTargetNm")), u8("O'Neil <상사>"));
    // UpdateDt stays null until the entry is edited.
    EXPECT_TRUE(r.Value(QStringLiteral("UpdateDt")).isNull());

    // Edited into a payment: the receipt amount goes to 0, the updater is kept apart.
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // Builds a payment whose amount sits at index 4, then replaces the "-" with "2,000" and
        // the admin at the end with the second admin. @CashCd is then put first, which shifts
        // every other index by one for the update call.
        QVector<DbParam> p = entry("1", 1, QStringLiteral("-"));
        p[4].value = QStringLiteral("2,000");
        p.back().value = QStringLiteral("A000000002");
        DbParam k;
        k.name = QStringLiteral("@CashCd");
        k.value = key;
        p.prepend(k);
        ProcArgs args(p);
        CallProcedure(s, QStringLiteral("sU_CashPayment"), args);
    }));
    r = get(key);
    EXPECT_EQ(r.Text(QStringLiteral("CashType")), QStringLiteral("1"));
    EXPECT_EQ(r.Text(QStringLiteral("CashSubNm")), u8("소모품비"));
    EXPECT_EQ(r.Value(QStringLiteral("CashIAmt")).toLongLong(), 0);
    EXPECT_EQ(r.Value(QStringLiteral("CashOAmt")).toLongLong(), 2000);
    // The registrar stays the first admin, while UpdateAdminNm names the editor.
    EXPECT_EQ(r.Text(QStringLiteral("AdminNm")), u8("김등록"));
    EXPECT_EQ(r.Text(QStringLiteral("UpdateAdminNm")), u8("이수정"));
    EXPECT_FALSE(r.Value(QStringLiteral("UpdateDt")).isNull());
}

TEST_P(CashBook, ProceduresRefuseWhatTheyCannotStore)
{
    // Each case spoils one argument of a valid receipt by its index in entry(). Subject problems
    // are raised by the procedure as DbErr::Raised, while bad amounts, bad dates, methods of
    // another type and blank targets fail as DbErr::CantConvert.
    const struct {
        const char *name;
        std::function<void(QVector<DbParam> &)> spoil;
        quint32 number;
    } cases[] = {
        {"subject of the other kind", [](QVector<DbParam> &p) { p[2].value = 1; }, DbErr::Raised},
        {"subject without a name", [](QVector<DbParam> &p) { p[2].value = 99; }, DbErr::Raised},
        {"no subject", [](QVector<DbParam> &p) { p[2].value = QVariant(); }, DbErr::Raised},
        {"amount no number", [](QVector<DbParam> &p) { p[3].value = QStringLiteral("1/2"); }, DbErr::CantConvert},
        {"no amount", [](QVector<DbParam> &p) { p[3].value = QVariant(); }, DbErr::CantConvert},
        {"bad date", [](QVector<DbParam> &p) { p[0].value = QStringLiteral("2014-02-30"); }, DbErr::CantConvert},
        {"payment method of another type", [](QVector<DbParam> &p) { p[6].value = QStringLiteral("B0001"); },
         DbErr::CantConvert},
        {"no target", [](QVector<DbParam> &p) { p[8].value = QStringLiteral("  "); }, DbErr::CantConvert},
    };
    for (const auto &c : cases) {
        QVector<DbParam> p = entry("0", 3, QStringLiteral("1500"));
        c.spoil(p);
        quint32 number = 0;
        // db->run is expected to throw DbException here. When nothing throws, number stays 0 and
        // the case fails.
        try {
            db->run([&](DbSession &s) {
                ProcArgs args(p);
                CallProcedure(s, QStringLiteral("sI_CashPayment"), args);
            });
        } catch (const DbException &e) {
            number = e.error().number;
        }
        EXPECT_EQ(number, c.number) << c.name;
    }
    // No refused insert may leave a row behind.
    EXPECT_EQ(count("CashPayment"), 0);
    quint32 number = 0;
    try {
        db->run([&](DbSession &s) {
            QVector<DbParam> p = entry("0", 3, QStringLiteral("1"));
            DbParam k;
            k.name = QStringLiteral("@CashCd");
            // A well-formed key that no row holds, so the update raises with kCashNotFoundText.
            k.value = QStringLiteral("CP99999999999");
            p.prepend(k);
            ProcArgs args(p);
            CallProcedure(s, QStringLiteral("sU_CashPayment"), args);
        });
    } catch (const DbException &e) {
        number = e.error().number;
        EXPECT_EQ(e.error().description, kCashNotFoundText);
    }
    EXPECT_EQ(number, DbErr::Raised);
}

TEST_P(CashBook, DialogEntersEditsAndKeepsAFailedSave)
{
    CurrentAdminId = QStringLiteral("A000000001");
    // The clerk may enter, not change, the screens' entries.
    ASSERT_TRUE(DbRun([](DbSession &s) {
        s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsInsert, IsUpdate) "
                              "VALUES ('A000000001', 'D0001', '1', '0')"));
    }));
    // Rights are read once here, so the later change to AdminView needs another LoadUserRights
    // call.
    LoadUserRights();
    {
        dlgUpdateCash d;
        // pboolAdd puts the dialog into new-entry mode. The date box's Tag starts at today's ISO
        // date, and the amount label is the receipt one.
        d.pboolAdd = true;
        int accepted = 0;
        QObject::connect(&d, &QDialog::accepted, [&] { ++accepted; });
        EXPECT_EQ(d.txtUpdate[dlgUpdateCash::Box::Date]->property("Tag").toString(),
                  QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(d.LblTypeNm->text(), u8("수입금액"));

        // The chooser lists the named receipt subjects; pick the second.
        WhileDialogShown<dlgSerchCashCode>(
            QStringLiteral("dlgSerchCashCode"),
            [](dlgSerchCashCode *c) {
                ASSERT_EQ(c->spCashCode->MaxRows(), 2);
                c->spCashCode->SetActiveRow(2);
                c->BtnFunc[dlgSerchCashCode::Func::Choose]->click();
            },
            [&] { d.BtnSelect[dlgUpdateCash::Pick::Subject]->click(); });
        EXPECT_EQ(static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Subject])->text(), u8("광택"));
        EXPECT_EQ(d.txtUpdate[dlgUpdateCash::Box::Subject]->property("Tag").toString(), QStringLiteral("4"));

        static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Target])->setText(u8("한빛상사"));
        d.txtUpdate[dlgUpdateCash::Box::Amount]->setFocus();
        // Typed digits are shown with thousands separators.
        QTest::keyClicks(d.txtUpdate[dlgUpdateCash::Box::Amount], QStringLiteral("11000"));
        EXPECT_EQ(static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Amount])->text(), QStringLiteral("11,000"));
        // Check1 fills in the VAT contained in 11,000: 11000 / 11 = 1000, the same figure
        // CashVatPart gives.
        d.Check1->click();
        EXPECT_EQ(static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Vat])->text(), QStringLiteral("1,000"));

        // The payment method is required.
        d.BtnFunc_Click(dlgUpdateCash::Func::Save);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, u8("결제방식"));
        boxes.clear();
        static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::PayType])->setText(u8("현금"));
        // Both the shown name and the code in Tag are set, as the other boxes keep their codes
        // there too.
        d.txtUpdate[dlgUpdateCash::Box::PayType]->setProperty("Tag", QStringLiteral("B3001"));

        // A subject removed meanwhile: the save fails and the dialog keeps the input.
        ASSERT_TRUE(DbRun([](DbSession &s) { s.exec(QStringLiteral("DELETE FROM CashCodeSub WHERE CashSubCd = 4")); }));
        // The insert fails in the database, so the box is the database error box and accepted
        // stays 0.
        d.BtnFunc_Click(dlgUpdateCash::Func::Save);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, kDbErrorTitle);
        boxes.clear();
        EXPECT_EQ(accepted, 0);
        EXPECT_EQ(static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Target])->text(), u8("한빛상사"));

        ASSERT_TRUE(DbOpen()); // the error box closed the connection
        ASSERT_TRUE(DbRun([](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubCd, CashSubNm) VALUES (1, 4, ?)"),
                   {u8("광택")});
        }));
        // With subject 4 back, the same dialog saves, accepts once and exposes the new key.
        d.BtnFunc_Click(dlgUpdateCash::Func::Save);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, u8("현금출납정보 등록완료"));
        EXPECT_EQ(boxes.last().text, u8("정상적으로 현금출납정보를 등록 하였습니다."));
        boxes.clear();
        EXPECT_EQ(accepted, 1);
        ASSERT_FALSE(d.savedKey().isEmpty());
    }
    // CashPayment has one row, so these queries need no WHERE. The VAT from Check1 was stored.
    const QString key = scalar(QStringLiteral("SELECT CashCd FROM CashPayment")).toString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TaxAmt FROM CashPayment")).toLongLong(), 1000);

    // Loaded, switched to a payment with its own subject, saved as an edit.
    dlgUpdateCash e;
    // Loading fills the boxes back in the dialog's formats. The change stamp stays empty because
    // the entry was never updated.
    ASSERT_TRUE(e.LoadCashPayment(key));
    EXPECT_EQ(static_cast<QLineEdit *>(e.txtUpdate[dlgUpdateCash::Box::Amount])->text(), QStringLiteral("11,000"));
    EXPECT_EQ(static_cast<QLineEdit *>(e.txtUpdate[dlgUpdateCash::Box::PayType])->text(), u8("현금"));
    EXPECT_TRUE(e.LblRegDt[dlgUpdateCash::Stamp::Registered]->text().endsWith(u8(", 등록자 : 김등록")));
    EXPECT_TRUE(e.LblRegDt[dlgUpdateCash::Stamp::Changed]->text().isEmpty());
    // A payment needs a master 2 subject, so the subject box is switched to code 1 along with the
    // kind.
    e.OptType[dlgUpdateCash::Kind::Payment]->click();
    EXPECT_EQ(e.LblTypeNm->text(), u8("지출금액"));
    static_cast<QLineEdit *>(e.txtUpdate[dlgUpdateCash::Box::Subject])->setText(u8("소모품비"));
    e.txtUpdate[dlgUpdateCash::Box::Subject]->setProperty("Tag", QStringLiteral("1"));
    static_cast<QPlainTextEdit *>(e.txtUpdate[dlgUpdateCash::Box::Remark])->setPlainText(u8("둘째 줄\n포함"));
    e.BtnFunc_Click(dlgUpdateCash::Func::Save);
    ASSERT_EQ(boxes.count(), 1u); // no update right
    boxes.clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashType FROM CashPayment")).toString(), QStringLiteral("0"));
    // Granting the update right and reloading it lets the same dialog save, and the 11000 moves
    // from the receipt column to the payment column.
    ASSERT_TRUE(DbRun([](DbSession &s) { s.exec(QStringLiteral("UPDATE AdminView SET IsUpdate = '1'")); }));
    LoadUserRights();
    e.BtnFunc_Click(dlgUpdateCash::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("현금출납정보 수정완료"));
    boxes.clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashOAmt FROM CashPayment")).toLongLong(), 11000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashIAmt FROM CashPayment")).toLongLong(), 0);

    dlgUpdateCash missing;
    // An unknown key loads nothing, returns false and shows one box.
    EXPECT_FALSE(missing.LoadCashPayment(QStringLiteral("CP00000000099")));
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
}

TEST_P(CashBook, CalendarKeysAndAmountsThatHoldNoNumber)
{
    dlgUpdateCash d;
    d.pboolAdd = true;
    // Shown so that isVisible on the calendar panel reflects the panel itself.
    d.show();
    // Enter in the date opens the calendar; a day click takes the day.
    QTest::keyClick(d.txtUpdate[dlgUpdateCash::Box::Date], Qt::Key_Return);
    ASSERT_TRUE(d.PlMonthView->isVisible());
    // Emitting clicked acts as a click on that day. The box shows the long form and keeps the ISO
    // date in Tag.
    emit d.MonthView->clicked(QDate(2014, 8, 19));
    EXPECT_FALSE(d.PlMonthView->isVisible());
    EXPECT_EQ(static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Date])->text(), u8("2014년 08월 19일 화요일"));
    EXPECT_EQ(d.txtUpdate[dlgUpdateCash::Box::Date]->property("Tag").toString(), QStringLiteral("2014-08-19"));
    // Two clicks on the date button leave the panel closed and the date unchanged.
    d.BtnDtSelect.front()->click();
    d.BtnDtSelect.front()->click();
    EXPECT_FALSE(d.PlMonthView->isVisible());
    EXPECT_EQ(d.txtUpdate[dlgUpdateCash::Box::Date]->property("Tag").toString(), QStringLiteral("2014-08-19"));

    // Letters never reach the amount; "1/2" passes the keys and is refused at the save.
    auto *amount = static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Amount]);
    QTest::keyClicks(amount, QStringLiteral("1a/2"));
    // The key filter drops the letter but lets "/" through.
    EXPECT_EQ(amount->text(), QStringLiteral("1/2"));
    static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Subject])->setText(u8("주차료"));
    d.txtUpdate[dlgUpdateCash::Box::Subject]->setProperty("Tag", QStringLiteral("3"));
    // Markup, a percent sign and a quote are stored as typed, as the last checks show.
    static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::Target])->setText(QStringLiteral("<b>%'"));
    static_cast<QLineEdit *>(d.txtUpdate[dlgUpdateCash::Box::PayType])->setText(u8("현금"));
    d.txtUpdate[dlgUpdateCash::Box::PayType]->setProperty("Tag", QStringLiteral("B3001"));
    // F2 in a box runs the save, which refuses "1/2" with a box titled like the amount label and
    // writes no row.
    QTest::keyClick(d.txtUpdate[dlgUpdateCash::Box::Target], Qt::Key_F2);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("수입금액"));
    boxes.clear();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(count("CashPayment"), 0);

    // Enter in the remark adds a line; "-" is stored as 0.
    amount->setText(QStringLiteral("-"));
    QTest::keyClicks(d.txtUpdate[dlgUpdateCash::Box::Remark], QStringLiteral("a"));
    QTest::keyClick(d.txtUpdate[dlgUpdateCash::Box::Remark], Qt::Key_Return);
    QTest::keyClicks(d.txtUpdate[dlgUpdateCash::Box::Remark], QStringLiteral("b"));
    EXPECT_EQ(static_cast<QPlainTextEdit *>(d.txtUpdate[dlgUpdateCash::Box::Remark])->toPlainText(),
              QStringLiteral("a\nb"));
    d.BtnFunc_Click(dlgUpdateCash::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashIAmt FROM CashPayment")).toLongLong(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashTargetNm FROM CashPayment")).toString(), QStringLiteral("<b>%'"));
    // The stored date comes from the calendar click, not from today.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashDt FROM CashPayment")).toString(), QStringLiteral("2014-08-19"));
}

TEST(CashBookVat, PartOfTheAmount)
{
    // The VAT inside a VAT-included amount is one eleventh, rounded to the nearest unit: 10000 /
    // 11 = 909.09 gives 909, 1000 / 11 = 90.9 gives 91 and 5 / 11 = 0.45 gives 0. Empty or
    // non-numeric text gives no value.
    const struct {
        const char *amount;
        std::optional<qint64> vat;
    } cases[] = {{"11,000", 1000}, {"10000", 909}, {"1000", 91}, {"5", 0}, {"", std::nullopt}, {"1/2", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(CashVatPart(QString::fromLatin1(c.amount)), c.vat) << c.amount;
}

// Every CashBook test runs once for each engine TestEngines() returns, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, CashBook, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
