/*
 * Registers the cash book dialog and its account subject chooser, and schedules the cash-book demo
 * seed once. SeedDemoCash adds four payment subjects under master code 2, each only when its code
 * is still missing. It then posts two cash-book entries through the sI_CashPayment procedure, the
 * way the dialog would.
 */
#include "TaxEtc.h"

#include "Db.h"
#include "Demo.h"
#include "WindowRegistry.h"
#include "dlgSerchCashCode.h"
#include "dlgUpdateCash.h"
#include "procedures_etc.h"

void RegisterTaxEtcWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    // Each factory returns a new dialog on every call.
    r.registerWindow(QStringLiteral("dlgUpdateCash"), WindowKind::Modal, [] { return new dlgUpdateCash; });
    r.registerWindow(QStringLiteral("dlgSerchCashCode"), WindowKind::Modal, [] { return new dlgSerchCashCode; });
    // After the settings' seed, which names the receipt subjects.
    static const bool seeded = (RegisterDemoSeed(1310, SeedDemoCash), true);
    (void)seeded;
}

void SeedDemoCash(DbSession &s)
{
    const char *const payments[] = {"소모품비", "차량유지비", "임차료", "급여"};
    // Subject codes 1 to 4 follow the array's order. The check before each insert keeps a repeated
    // seed from duplicating subjects.
    for (int i = 0; i < 4; ++i)
        if (!s.scalar(QStringLiteral("SELECT CashSubCd FROM CashCodeSub WHERE CashMstCd = 2 AND CashSubCd = ?"), {i + 1})
                 .isValid())
            s.exec(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubCd, CashSubNm) VALUES (2, ?, ?)"),
                   {i + 1, QString::fromUtf8(payments[i])});
    // Type "1" is a payment, so the amount goes to the out column and the in column gets 0; any
    // other type is the reverse. TaxAmt is integer division by 11, so 33000 gives 3000 and 55000
    // gives 5000.
    const auto entry = [&s](const char *date, const char *type, int subject, qint64 amount, const char *target) {
        const bool payment = QLatin1String(type) == QLatin1String("1");
        ProcArgs args(NamedArgs({{"@CashDt", QString::fromLatin1(date)},
                                 {"@CashType", QString::fromLatin1(type)},
                                 {"@CashTypeCd", subject},
                                 {"@CashIAmt", payment ? 0 : amount},
                                 {"@CashOAmt", payment ? amount : 0},
                                 {"@TaxAmt", amount / 11},
                                 {"@CashPayType", QStringLiteral("B3001")},
                                 {"@CustCd", QVariant()},
                                 {"@CashTargetNm", QString::fromUtf8(target)},
                                 {"@Remark", QVariant()},
                                 {"@AdminCd", QVariant()}}));
        CallProcedure(s, QStringLiteral("sI_CashPayment"), args);
    };
    // One income entry under subject 4 and one payment under subject 1.
    entry("2024-01-25", "0", 4, 33000, "한빛상사");
    entry("2024-01-26", "1", 1, 55000, "세차용품마트");
}
