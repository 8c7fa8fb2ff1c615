/*
 * Wires the tax invoice module into the application. The schema, the procedures and the cash-book
 * part are registered first, then the module's window factories. SeedDemoTax is registered as a
 * demo seed only once, however often the windows are registered. It inserts a rental order, three
 * payments, two purchased goods and one sales invoice, all dated relative to today. This keeps the
 * pickers and the current month's list populated.
 */
#include "Tax.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "ProcSupport.h"
#include "TaxEtc.h"
#include "TaxStore.h"
#include "WindowRegistry.h"
#include "dlgUpdateTax.h"
#include "dlgUpdateTaxTarget.h"
#include "frmTaxReport.h"
#include "TaxProcedures.h"
#include "procedures_etc.h"

#include <QDate>

// The tax tables' schema text handed to RegisterSchema.
extern const char *const kTaxSchema;

void RegisterTax()
{
    RegisterSchema(1100, QStringLiteral("tax"), kTaxSchema);
    // Procedures are registered after the schema, and then the cash-book part.
    RegisterTaxProcedures();
    RegisterTaxEtc();
}

void RegisterTaxWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    // Each factory returns a new window every time it is called.
    r.registerWindow(QStringLiteral("dlgUpdateTax"), WindowKind::Modal, [] { return new dlgUpdateTax; });
    r.registerWindow(QStringLiteral("dlgUpdateTaxTarget"), WindowKind::Modal, [] { return new dlgUpdateTaxTarget; });
    r.registerWindow(QStringLiteral("frmTaxReport"), WindowKind::MdiChild, [] { return new frmTaxReport; });
    RegisterTaxEtcWindows();
    // A function-local static runs RegisterDemoSeed only on the first call to RegisterTaxWindows,
    // so repeated calls never register the seed twice.
    static const bool seeded = (RegisterDemoSeed(1110, SeedDemoTax), true);
    (void)seeded;
}

void SeedDemoTax(DbSession &s)
{
    const auto u8 = [](const char *t) { return QString::fromUtf8(t); };
    // Dated from today, so the item picker's first three months and the
    // list's current month show them.
    const QDate today = QDate::currentDate();
    const auto iso = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    // Takes the smallest existing ids. On an empty table the value is null and the rows below
    // store NULL in that column.
    const QVariant customer = s.scalar(QStringLiteral("SELECT min(CUSTID) FROM Customer"));
    const QVariant company = s.scalar(QStringLiteral("SELECT min(CorpID) FROM Company"));
    const QVariant channel = s.scalar(QStringLiteral("SELECT min(AgentID) FROM Agent"));
    // The rental runs from three months ago to nine months ahead, so it covers every payment date
    // below.
    s.exec(QStringLiteral("INSERT INTO RentOrder (RentKey, CustCd, RType, RGoodCd, RentCnt, S_Dt, E_Dt, B_CustNm, "
                          "B_TelNo, RAgentCd, RegDt) VALUES ('R00000000001', ?, '1', 'G000000001', 1, ?, ?, ?, "
                          "'010-5555-0101', ?, ?)"),
           {customer, iso(today.addMonths(-3)), iso(today.addMonths(9)), u8("최보증"), channel, NowText(s)});
    for (int i = 0; i < 3; ++i) {
        // Payment dates fall 3, 28 and 53 days before today, and ReqMonth is each date's yyyyMM.
        // Only the third payment gets PayStatus "1", and all three have TaxStatus '0', so the
        // payment picker shows them as not yet issued.
        const QDate paid = today.addDays(-25 * i - 3);
        s.exec(QStringLiteral("INSERT INTO OrderPayment (OrderPayID, RentKey, CustCd, ReqMonth, PayStatus, PayType, "
                              "PaidType, PaidDt, PaidAmt, TaxStatus) VALUES (?, 'R00000000001', ?, ?, ?, 1, 1, ?, "
                              "33000, '0')"),
               {QStringLiteral("P0000000000%1").arg(i + 1), customer, paid.toString(QStringLiteral("yyyyMM")),
                i == 2 ? QStringLiteral("1") : QStringLiteral("0"), iso(paid)});
    }
    // Goods with BuyVat '1' (550000) and '2' (120000). Through GoodAmounts these become supply
    // 500000 with VAT 50000, and supply 120000 with VAT 12000.
    s.exec(QStringLiteral("INSERT INTO Good_Sub (GoodCd, BuyDt, BuyCorpCd, GoodMNo, GoodNm, SerialNo, BuyVat, BuyAmt, "
                          "GoodAgentCd, Remark) VALUES ('G000000001', ?, ?, 'WX-100', ?, 'SN-0001', '1', 550000, NULL, "
                          "NULL), ('G000000002', ?, ?, 'PL-20', ?, 'SN-0002', '2', 120000, ?, NULL)"),
           {iso(today.addDays(-10)), company, u8("고압세척기"), iso(today.addDays(-40)), company, u8("광택기"), channel});

    TaxInvoice inv;
    inv.kind = QStringLiteral("OUT");
    inv.ownRegNo = QStringLiteral("123-45-67890");
    inv.self = {QStringLiteral("123-45-67890"), u8("데모 세차"), u8("김세차"), u8("서울특별시 강남구 테헤란로 123"),
                u8("서비스"), u8("출장세차")};
    inv.target = {QStringLiteral("214-86-12345"), u8("한빛상사"), u8("박한빛"), u8("서울특별시 서초구 반포대로 45"),
                  u8("도소매"), u8("자동차용품")};
    inv.staffNm = u8("이담당");
    inv.telNo = QStringLiteral("010-2345-6789");
    inv.email = QStringLiteral("tax@example.com");
    // The year, "00", then the month. For month 3 this gives yyyy0003, which with serial "000001"
    // TaxListNumber shows as yyyy-3-1.
    inv.bookNo = today.toString(QStringLiteral("yyyy")) + QStringLiteral("00") + today.toString(QStringLiteral("MM"));
    inv.indexNo = QStringLiteral("000001");
    inv.makeDt = iso(QDate(today.year(), today.month(), 1));
    // One item of 1 × 30000 with VAT 3000. This matches the totals below, which are paid entirely
    // in cash[0].
    inv.items = {TaxItem{inv.makeDt, u8("정기세차"), QString(), 1, 30000, 30000, 3000, QString()}};
    inv.putAmt = 30000;
    inv.putVatAmt = 3000;
    inv.putTAmt = 33000;
    inv.cash[0] = 33000;
    SaveTaxInvoice(s, inv, 0, QString(), QString());
}
