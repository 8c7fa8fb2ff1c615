/*
 * Provides a test fixture for the contract dialog. SetUp stores a customer through the customer
 * insert procedure. Helpers open the dialog as a new or an edited contract, store contracts
 * through sI_WContract_MST, and read stored rows and shown message boxes. Because DoModal and
 * Sp_GetContract block in the dialog's event loop, whenShown arms a polling timer first, and the
 * drive callback runs from inside that loop. Each helper closes the database when done.
 */
#pragma once

#include "ContractsTest.h"

#include "CurrentUser.h"
#include "WindowRegistry.h"
#include "dlgUpdateContract.h"

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs fn on the next modal dialog of type T once it shows; the caller may
// delete the returned timer to give up waiting.
template <class T>
QTimer *whenShown(std::function<void(T *)> fn)
{
    // The timer has no parent. It deletes itself after firing, so a caller may delete it only
    // while it has not fired.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        // Polls every 5 ms because the modal loop started afterwards blocks the caller. A modal
        // widget of another type, or a hidden one, keeps it waiting.
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Stopped before fn runs, so it fires at most once even if fn starts a nested loop.
        timer->stop();
        timer->deleteLater();
        fn(d);
    });
    timer->start();
    return timer;
}

class ContractDialog : public ContractsTest {
protected:
    void SetUp() override
    {
        ContractsTest::SetUp();
        expectNoBoxes = false;
        ProcArgs out;
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            // The other seven customer parameters are appended below as null inputs, so only the
            // name and phone carry values.
            ProcArgs a(QVector<DbParam>{
                DbParam{QStringLiteral("@CUSTID"), DbType::VarChar, ParamDir::Output, 0, {}},
                DbParam{QStringLiteral("@CUSTNM"), DbType::VarChar, ParamDir::Input, 0, u8("이서연")},
                DbParam{QStringLiteral("@HTELNO"), DbType::VarChar, ParamDir::Input, 0, u8("010-8765-4321")},
                DbParam{QStringLiteral("@REG_ADMIN"), DbType::VarChar, ParamDir::Input, 0, {}}});
            for (const char *n : {"@TARGET_NM", "@TARGET_NO1", "@TARGET_NO2", "@CAR_TYPE_ID", "@CAR_NO", "@REMARK",
                                  "@cHeadID"})
                a = ProcArgs(a.params() + QVector<DbParam>{DbParam{QString::fromLatin1(n), DbType::VarChar,
                                                                    ParamDir::Input, 0, {}}});
            CallProcedure(s, QStringLiteral("sI_WCONTRACT__CUSTOMER"), a);
            // Kept for storeContract, since a contract save requires an existing customer.
            customerId = a.text(QStringLiteral("@CUSTID"));
        }));
        DbClose();
    }
    void TearDown() override
    {
        WindowRegistry::instance().unload(kContractDialog);
        ClearCurrentUser();
        ContractsTest::TearDown();
    }

    // Opens the dialog as a list does; drive runs while it is shown.
    void openNew(std::function<void(dlgUpdateContract *)> drive)
    {
        // Unloaded first, so each call gets a fresh dialog instance.
        WindowRegistry::instance().unload(kContractDialog);
        auto *d = qobject_cast<dlgUpdateContract *>(WindowRegistry::instance().load(kContractDialog));
        ASSERT_TRUE(d);
        d->pboolAdd = true;
        d->pFrm = QStringLiteral("frmContract_Setp2");
        // Armed before DoModal, which returns only when the dialog closes.
        whenShown<dlgUpdateContract>(drive);
        d->DoModal();
    }
    // Returns whether the dialog was shown.
    bool openEdit(const QString &id, std::function<void(dlgUpdateContract *)> drive)
    {
        WindowRegistry::instance().unload(kContractDialog);
        auto *d = qobject_cast<dlgUpdateContract *>(WindowRegistry::instance().load(kContractDialog));
        bool shown = false;
        d->pboolAdd = false;
        d->pFrm = QStringLiteral("frmContract_Setp2");
        d->setWindowTitle(u8("계약 수정"));
        QTimer *waiting = whenShown<dlgUpdateContract>([&shown, drive](dlgUpdateContract *dd) {
            shown = true;
            drive(dd);
        });
        // Sp_GetContract shows the dialog only when it loads the contract.
        d->Sp_GetContract(id);
        // A timer that never fired is deleted so it cannot drive a later dialog. One that fired
        // has already deleted itself.
        if (!shown)
            delete waiting;
        return shown;
    }
    // A stored contract written through the dialog's procedures.
    QString storeContract(const QString &status, const QVariant &province, const QVariant &district,
                          const QVariant &start = {}, const QVariant &end = {})
    {
        QString id;
        EXPECT_TRUE(DbOpen());
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            QVector<DbParam> v;
            const auto add = [&v](const char *n, const QVariant &value) {
                v << DbParam{QString::fromLatin1(n), DbType::VarChar, ParamDir::Input, 0, value};
            };
            add("@CON_STATUS", status);
            add("@CON_DATE", u8("2024-03-01"));
            add("@CON_S_DATE", start);
            add("@CON_E_DATE", end);
            add("@CUSTID", customerId);
            add("@TARGET_SIDO", province);
            add("@TARGET_GUGUN", district);
            add("@TARGET_DONG", u8("대치동"));
            add("@TARGET_NM", u8("B88001"));
            add("@CAR_TYPE_ID", u8("00007"));
            add("@CAR_NO", u8("12가 3456"));
            add("@BASE_AMT", 30000);
            // The stored amounts are 30000 base and a -5000 discount, giving a 25000 total.
            add("@DOWN_AMT", -5000);
            add("@TOTAL_AMT", 25000);
            add("@WASH_OUT_TYPE", u8("05"));
            for (const char *n : {"@JOIN_TYPE", "@TARGET_NO1", "@TARGET_NO2",
                                  "@WASH_IN_TYPE", "@cHeadID", "@cAgentID1", "@cAgentID2", "@cAdminID", "@REMARK1",
                                  "@REMARK2", "@REMARK3", "@REG_ADMIN"})
                add(n, {});
            // Outside washes run on days 1 to 5; there are no inside washes.
            for (int d = 0; d < 7; ++d) {
                v << DbParam{QStringLiteral("@OUT_%1").arg(d), DbType::VarChar, ParamDir::Input, 0,
                             d >= 1 && d <= 5 ? u8("1") : u8("0")};
                v << DbParam{QStringLiteral("@IN_%1").arg(d), DbType::VarChar, ParamDir::Input, 0, u8("0")};
            }
            ProcArgs a(v);
            // The generated id, read from insertContract's one-row result.
            id = CallProcedure(s, QStringLiteral("sI_WContract_MST"), a).Text(QStringLiteral("CONTRACTID"));
        }));
        DbClose();
        return id;
    }
    Recordset stored(const QString &sql, const QVariantList &binds)
    {
        EXPECT_TRUE(DbOpen());
        Recordset r = query(sql, binds);
        DbClose();
        return r;
    }
    QStringList boxTexts() const
    {
        QStringList out;
        // The text of each recorded box, in the order the boxes were shown.
        for (const MsgBoxCall &c : boxes.calls())
            out << c.text;
        return out;
    }

    QString customerId;
};
