#include "Tax.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "TaxEtc.h"
#include "TaxStore.h"
#include "WindowRegistry.h"
#include "dlgUpdateTax.h"
#include "procedures.h"
#include "procedures_etc.h"

extern const char *const kTaxSchema;

void RegisterTax()
{
    RegisterSchema(1100, QStringLiteral("tax"), kTaxSchema);
    RegisterTaxProcedures();
    RegisterTaxEtc();
}

void RegisterTaxWindows()
{
    WindowRegistry::instance().registerWindow(QStringLiteral("dlgUpdateTax"), WindowKind::Modal,
                                              [] { return new dlgUpdateTax; });
    RegisterTaxEtcWindows();
    static const bool seeded = (RegisterDemoSeed(1100, SeedDemoTax), true);
    (void)seeded;
}

void SeedDemoTax(DbSession &s)
{
    const auto u8 = [](const char *t) { return QString::fromUtf8(t); };
    s.exec(QStringLiteral("INSERT INTO RentOrder (RentKey, CustCd, RType, RGoodCd, RentCnt, S_Dt, E_Dt, RAgentCd, RegDt) "
                          "VALUES ('R00000000001', NULL, '1', 'G000000001', 1, '2024-01-01', '2024-12-31', NULL, "
                          "'2024-01-01 09:00:00')"));
    s.exec(QStringLiteral("INSERT INTO OrderPayment (OrderPayID, RentKey, ReqMonth, PayStatus, PayType, PaidType, PaidDt, "
                          "PaidAmt, TaxStatus) VALUES ('P00000000001', 'R00000000001', '202401', '0', 3, 1, "
                          "'2024-01-25', 33000, '0'), ('P00000000002', 'R00000000001', '202402', '0', 3, 1, "
                          "'2024-02-25', 33000, '0')"));
    s.exec(QStringLiteral("INSERT INTO Good_Sub (GoodCd, BuyDt, BuyCorpCd, GoodMNo, GoodNm, SerialNo, BuyVat, BuyAmt, "
                          "Remark) VALUES ('G000000001', '2024-01-10', NULL, 'WX-100', ?, 'SN-0001', '1', 550000, NULL)"),
           {u8("고압세척기")});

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
    inv.bookNo = QStringLiteral("20240001");
    inv.indexNo = QStringLiteral("000001");
    inv.makeDt = QStringLiteral("2024-01-31");
    inv.items = {TaxItem{QStringLiteral("2024-01-25"), u8("정기세차 1월"), QString(), 1, 30000, 30000, 3000}};
    inv.putAmt = 30000;
    inv.putVatAmt = 3000;
    inv.putTAmt = 33000;
    inv.cash[0] = 33000;
    SaveTaxInvoice(s, inv, 0, QString(), QString());
}
