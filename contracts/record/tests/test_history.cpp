/*
 * Exercises the contract-history stored procedures directly against each test engine. It covers
 * payment insert, update and delete with their refusals, the per-tab list and summary procedures,
 * the note insert, and the extension procedure that ends a contract. The History fixture adds two
 * helpers to ContractDialog. positional runs a procedure with arguments bound in order and returns
 * its recordset. savePayment calls the insert or update procedure by parameter name and reads the
 * sequence, run flag and message back through out. Each test stores its contracts first, then
 * opens the database and checks recordsets, output parameters and raised messages.
 */
#include "ContractDialogTest.h"

#include "ContractProcedures.h"

#include <QDate>

namespace {
class History : public ContractDialog {
protected:
    // The recordset is assigned inside the DbRun lambda. If DbRun fails, r stays
    // default-constructed and EXPECT_TRUE records the failure without stopping the test.
    Recordset positional(const char *proc, const QVariantList &args)
    {
        Recordset r;
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(args);
            r = CallProcedure(s, QString::fromLatin1(proc), a);
        }));
        return r;
    }
    // A payment save; the outputs land in out.
    void savePayment(bool insert, const QString &id, const QVariant &seq, const char *month, const char *status,
                     const QVariant &paidType, const QVariant &amount, ProcArgs &out, const char *payType = "01")
    {
        // Every plain argument is sent as an input VarChar with size 0; only the sequence and the
        // two outputs need their own types or sizes.
        const auto p = [](const char *n, const QVariant &v) {
            return DbParam{QString::fromLatin1(n), DbType::VarChar, ParamDir::Input, 0, v};
        };
        // @PAYMENT_SEQ is InputOutput: inserts pass an empty value and get the new sequence back,
        // while updates pass the row to change. ASSERT_TRUE inside this void helper only returns
        // from the helper, so the caller goes on and checks out.
        ASSERT_TRUE(callNamed(insert ? u8("sI_Payment") : u8("sU_Payment"),
                              {p("@CONTRACTID", id), DbParam{u8("@PAYMENT_SEQ"), DbType::Integer, ParamDir::InputOutput, 0, seq},
                               p("@PAIDMONTH", u8(month)), p("@PAID_DATE", u8("2026-11-05")), p("@PAID_STATUS", u8(status)),
                               p("@PAY_TYPE", u8(payType)), p("@PAID_TYPE", paidType), p("@PAID_AMT", amount),
                               p("@REMARK", {}), p("@REG_ADMIN", u8("A000000001")),
                               DbParam{u8("@runflag"), DbType::VarChar, ParamDir::Output, 1, {}},
                               DbParam{u8("@retVal"), DbType::VarChar, ParamDir::Output, 200, {}}},
                              &out));
    }
    // Joins the one-character run flag and the message so one comparison covers both: "T" alone
    // for success, "F" followed by the reason for a refusal.
    QString flag(const ProcArgs &a) const { return a.text(u8("@runflag")) + a.text(u8("@retVal")); }
};
} // namespace

TEST_P(History, PaymentsAreNumberedPerContractCheckedSummedAndDeleted)
{
    // Two contracts are stored so that sequence numbering can be shown to restart per contract.
    const QString id = storeContract(u8("1"), {}, {});
    const QString other = storeContract(u8("1"), {}, {});
    ASSERT_TRUE(DbOpen());
    ProcArgs out;
    savePayment(true, id, {}, "2026-11", "1", u8("2"), 30000, out);
    EXPECT_EQ(flag(out), u8("T"));
    EXPECT_EQ(out.value(u8("@PAYMENT_SEQ")).toInt(), 1);
    // In arrears a payment may have no method.
    savePayment(true, id, {}, "2026-12", "0", {}, 25000, out);
    EXPECT_EQ(flag(out), u8("T"));
    EXPECT_EQ(out.value(u8("@PAYMENT_SEQ")).toInt(), 2);
    // The second contract's first payment is numbered 1 again, although the first contract already
    // has payments 1 and 2.
    savePayment(true, other, {}, "2026-12", "1", u8("1"), 10000, out);
    EXPECT_EQ(out.value(u8("@PAYMENT_SEQ")).toInt(), 1);

    struct Refusal {
        const char *contract, *month, *status;
        QVariant paidType;
        const char *payType;
        const char *reason;
    };
    // Each row breaks exactly one input of an otherwise valid save: an unknown contract, month 13,
    // no paid type, paid type 7, and pay type 05. A null contract means the first contract.
    const Refusal refusals[] = {
        {"W999999999999", "2026-12", "1", u8("1"), "01", "해당 계약 정보가 없습니다."},
        {nullptr, "2026-13", "1", u8("1"), "01", "청구월이 올바르지 않습니다."},
        {nullptr, "2026-12", "1", {}, "01", "결제방식이 올바르지 않습니다."},
        {nullptr, "2026-12", "1", u8("7"), "01", "결제방식이 올바르지 않습니다."},
        {nullptr, "2026-12", "1", u8("1"), "05", "납부타입이 올바르지 않습니다."},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.reason);
        savePayment(true, r.contract ? u8(r.contract) : id, {}, r.month, r.status, r.paidType, 1000, out, r.payType);
        EXPECT_EQ(flag(out), u8("F") + u8(r.reason));
    }
    // Only the three accepted inserts are stored; none of the five refusals added a row.
    EXPECT_EQ(scalar(u8("SELECT count(*) FROM Payment")).toInt(), 3);

    // Payment 2 becomes paid, type 3, 26000. Sequence 99 does not exist for this contract, so the
    // update is refused with the not-found message.
    savePayment(false, id, 2, "2026-12", "1", u8("3"), 26000, out);
    EXPECT_EQ(flag(out), u8("T"));
    savePayment(false, id, 99, "2026-12", "1", u8("3"), 26000, out);
    EXPECT_EQ(flag(out), u8("F해당 입금 정보가 없습니다."));

    Recordset pay = positional("sGet_PAYMENT", {id, u8("2")});
    ASSERT_EQ(pay.RecordCount(), 1);
    EXPECT_EQ(pay.Text(u8("PAID_TYPE")), u8("3"));
    EXPECT_EQ(pay.Value(u8("PAID_AMT")).toLongLong(), 26000);
    EXPECT_EQ(pay.Text(u8("EDIT_ADMIN_NM")), u8("김관리"));

    // Tab code "1" lists payments in twelve columns, newest first, with status, type and method
    // shown as names rather than codes.
    const Recordset rows = positional("sGet_WContract_TAB_LIST", {id, u8("1")});
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.FieldCount(), 12);
    EXPECT_EQ(rows.Text(1), u8("2")); // newest first
    EXPECT_EQ(rows.Text(2), u8("수납완료"));
    EXPECT_EQ(rows.Text(4), u8("외부세차비"));
    EXPECT_EQ(rows.Text(5), u8("현금결제"));
    Recordset sum = positional("sGet_WContract_TAB_SUM", {id, u8("1")});
    ASSERT_EQ(sum.RecordCount(), 1);
    // Both payments now count as paid: 30000 + 26000 = 56000. No payment is overdue, since the
    // update moved payment 2 out of arrears.
    EXPECT_EQ(sum.Value(u8("CUR_PAID_CNT")).toInt(), 2);
    EXPECT_EQ(sum.Value(u8("CUR_PAID_AMT")).toLongLong(), 56000);
    EXPECT_EQ(sum.Value(u8("CUR_DELAY_CNT")).toInt(), 0);

    positional("sD_Payment", {id, u8("1")});
    EXPECT_EQ(positional("sGet_WContract_TAB_LIST", {id, u8("1")}).RecordCount(), 1);
    // A second delete of sequence 1 finds nothing and raises the not-found message, which
    // expectRaised checks.
    DbRun([&](DbSession &s) {
        ProcArgs a(QVariantList{id, u8("1")});
        CallProcedure(s, u8("sD_Payment"), a);
    });
    expectRaised(u8("해당 입금 정보가 없습니다."));
    // A number that is no number never reaches a statement.
    DbRun([&](DbSession &s) {
        ProcArgs a(QVariantList{id, u8("1 OR 1=1")});
        CallProcedure(s, u8("sD_Payment"), a);
    });
    // The non-numeric sequence yields one message box. The count of 2 below is the 3 stored
    // payments minus the single successful delete.
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(scalar(u8("SELECT count(*) FROM Payment")).toInt(), 2);
    DbClose();
}

TEST_P(History, WashNoteAndChangeTabsAndTheRenewalEnd)
{
    const QString id = storeContract(u8("1"), {}, {});
    ASSERT_TRUE(DbOpen());
    // Three washes are inserted directly: type 0 done on 12-07, type 1 not done on 12-08, and type
    // 1 done on 12-09.
    exec(u8("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, WASH_EX_ADMIN) "
            "VALUES (?, 1, '2026-12-07', '1', '0', 'A000000001'), (?, 2, '2026-12-08', '0', '1', NULL), "
            "(?, 3, '2026-12-09', '1', '1', 'A000000001')"),
         {id, id, id});
    // Tab code "0" lists washes in nine columns, newest first, so the first row is 12-09, shown
    // with its weekday, type, status and admin as names.
    Recordset washes = positional("sGet_WContract_TAB_LIST", {id, u8("0")});
    ASSERT_EQ(washes.RecordCount(), 3);
    EXPECT_EQ(washes.FieldCount(), 9);
    EXPECT_EQ(washes.Text(2), u8("2026-12-09"));
    EXPECT_EQ(washes.Text(3), u8("수요일"));
    EXPECT_EQ(washes.Text(4), u8("내부세차"));
    EXPECT_EQ(washes.Text(5), u8("완료"));
    EXPECT_EQ(washes.Text(6), u8("김관리"));
    // The summary counts only done washes per type, with the latest date. The undone 12-08 wash is
    // left out, giving one of each.
    Recordset sum = positional("sGet_WContract_TAB_SUM", {id, u8("0")});
    EXPECT_EQ(sum.Value(u8("CUR_WASH_OUT_CNT")).toInt(), 1);
    EXPECT_EQ(sum.Text(u8("CUR_WASH_OUT_DT")), u8("2026-12-07"));
    EXPECT_EQ(sum.Value(u8("CUR_WASH_IN_CNT")).toInt(), 1);
    EXPECT_EQ(sum.Text(u8("CUR_WASH_IN_DT")), u8("2026-12-09"));
    positional("sD_WContract_SUB", {id, u8("2")});
    EXPECT_EQ(positional("sGet_WContract_TAB_LIST", {id, u8("0")}).RecordCount(), 2);

    // Before any note exists, the tab "2" summary returns no row at all.
    EXPECT_EQ(positional("sGet_WContract_TAB_SUM", {id, u8("2")}).RecordCount(), 0);
    ProcArgs note;
    const auto p = [](const char *n, const QVariant &v) {
        return DbParam{QString::fromLatin1(n), DbType::VarChar, ParamDir::Input, 0, v};
    };
    QVector<DbParam> params{p("@ContractID", id),        p("@ReportDt", u8("2026-12-10")), p("@ReportType", u8("B26003")),
                            p("@Report", u8("전화 상담")), p("@FileNm", {}),                p("@Path_Local", {}),
                            p("@Path_Server", {}),      p("@AdminID", u8("A000000001")),
                            DbParam{u8("@IDX"), DbType::BigInt, ParamDir::Output, 0, {}}};
    // @IDX is a BigInt output carrying the new note's key, which the reads below look up by.
    ASSERT_TRUE(callNamed(u8("sI_RContract_Report"), params, &note));
    const QString idx = note.text(u8("@IDX"));
    Recordset read = positional("sGet_RContract_Report", {idx});
    ASSERT_EQ(read.RecordCount(), 1);
    // The stored type code B26003 is read back as its name.
    EXPECT_EQ(read.Text(u8("ReportTypeNm")), u8("전화"));
    EXPECT_EQ(read.Text(u8("AdminNm")), u8("김관리"));
    EXPECT_EQ(positional("sGet_WContract_TAB_LIST", {id, u8("2")}).RecordCount(), 1);
    sum = positional("sGet_WContract_TAB_SUM", {id, u8("2")});
    EXPECT_EQ(sum.Text(u8("IDX")), idx);
    EXPECT_EQ(sum.Text(u8("ReportTypeNm")), u8("전화"));
    // Only the report date changes, to February 30; every other input in params stays valid, so
    // the date check alone refuses the insert.
    params[1].value = u8("2026-02-30");
    EXPECT_FALSE(callNamed(u8("sI_RContract_Report"), params));
    expectRaised(u8("진행일시가 올바르지 않습니다."));

    // Status 2 ends the contract, and the change log under tab code "3" gains one row naming the
    // field, its old value and its new value.
    const QVector<DbParam> extension{p("@ContractID", id), p("@CON_STATUS", u8("2")), p("@AdminID", u8("A000000001"))};
    ASSERT_TRUE(callNamed(u8("sU_WContract_MST_EXTENSION"), extension));
    EXPECT_EQ(scalar(u8("SELECT CON_STATUS FROM WContract_MST WHERE CONTRACTID = ?"), {id}).toString(), u8("2"));
    const Recordset changes = positional("sGet_WContract_TAB_LIST", {id, u8("3")});
    ASSERT_EQ(changes.RecordCount(), 1);
    EXPECT_EQ(changes.Text(3), u8("계약상태"));
    EXPECT_EQ(changes.Text(4), u8("계약"));
    EXPECT_EQ(changes.Text(5), u8("종료"));
    EXPECT_EQ(positional("sGet_WContract_TAB_SUM", {id, u8("3")}).Text(u8("ChangeTypeNm")), u8("계약상태"));
    // An ended contract is not ended again.
    EXPECT_FALSE(callNamed(u8("sU_WContract_MST_EXTENSION"), extension));
    expectRaised(kRenewRunningOnlyText);
    // The refused second call writes no further change row.
    EXPECT_EQ(positional("sGet_WContract_TAB_LIST", {id, u8("3")}).RecordCount(), 1);
    DbClose();
}

// Runs both test suites once per engine returned by TestEngines, named through EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, History, testing::ValuesIn(TestEngines()), EngineParamName);
