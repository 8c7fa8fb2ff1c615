#include "Payments.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "ProcSupport.h"
#include "WindowRegistry.h"
#include "dlgContract_Etc_Serch.h"
#include "frmContract_Delay.h"
#include "frmContract_Payment.h"
#include "frmContract_Payment_Status.h"
#include "procedures.h"

#include <QDate>

#include <algorithm>
#include <utility>

extern const char *const kPaymentsSchema;

namespace {
// Monthly fees of the demo contracts that ran, inserted through our own
// sI_Payment_Demo: paid on the contract's day of the month by rotating
// methods, the latest month of the first contract in arrears, and an inside
// wash now and then.
void seedDemoPayments(DbSession &s)
{
    const QVariant admin = ArgText(s.scalar(QStringLiteral("SELECT AdminID FROM Admin ORDER BY AdminID LIMIT 1")));
    const Recordset contracts = s.query(QStringLiteral(
        "SELECT CONTRACTID, CON_S_DATE, CON_STATUS, COALESCE(TOTAL_AMT, 0) FROM WContract_MST "
        "WHERE CON_STATUS IN ('1', '3') AND CON_S_DATE IS NOT NULL ORDER BY CONTRACTID"));
    const QDate today = QDate::currentDate();
    DbTransaction tx(s);
    int n = 0;
    bool first = true;
    for (const QVariantList &c : contracts.Rows()) {
        const QString id = c.at(0).toString();
        const QDate start = QDate::fromString(c.at(1).toString(), Qt::ISODate);
        // A cancelled contract paid its first three months.
        const QDate end = c.at(2).toString() == QLatin1String("3") ? std::min(start.addMonths(2), today) : today;
        const qint64 fee = c.at(3).toLongLong();
        const bool lateLast = std::exchange(first, false);
        for (QDate due = start; due <= end; due = due.addMonths(1)) {
            const bool late = lateLast && due.addMonths(1) > end;
            const auto add = [&](const char *type, qint64 amount, const char *remark) {
                ProcArgs a(QVariantList{id, due.toString(QStringLiteral("yyyy-MM")), IsoDate(due),
                                        late ? QStringLiteral("0") : QStringLiteral("1"), QString::fromLatin1(type),
                                        late ? QVariant() : QVariant(QString::number(1 + (n % 6))), amount,
                                        QString::fromUtf8(remark), admin});
                CallProcedure(s, QStringLiteral("sI_Payment_Demo"), a);
                ++n;
            };
            add("01", fee, late ? "이번 달 자동이체 실패" : "월 세차비");
            if (due.month() % 3 == 0)
                add("02", 15000, "실내세차 추가");
        }
    }
    tx.commit();
}
} // namespace

void RegisterPayments()
{
    RegisterSchema(550, QStringLiteral("payments"), kPaymentsSchema);
    RegisterPaymentProcedures();
    static const bool seeded = (RegisterDemoSeed(1060, seedDemoPayments), true);
    Q_UNUSED(seeded);
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(kEtcSearchPanel, WindowKind::Modeless, [] { return new dlgContract_Etc_Serch; });
    r.registerWindow(QStringLiteral("frmContract_Payment"), WindowKind::MdiChild, [] { return new frmContract_Payment; });
    r.registerWindow(QStringLiteral("frmContract_Delay"), WindowKind::MdiChild, [] { return new frmContract_Delay; });
    r.registerWindow(QStringLiteral("frmContract_Payment_Status"), WindowKind::MdiChild,
                     [] { return new frmContract_Payment_Status; });
}
