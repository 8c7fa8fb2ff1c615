/*
 * Seeds a shared set of rows for the tax tests in one session. It adds two sales heads with three
 * channels beneath them, two payment kinds, three customers with one rental order each, nine
 * payments on those orders, two companies and four purchased goods. Every registration time uses
 * one stamp, and each statement binds its ? placeholders in the order they appear.
 */
#pragma once

#include "TaxTest.h"

// Customers, a company, channels of two sales groups, rental orders with
// their payments and purchased goods, for the item picker and the list.
inline void SeedTaxTargets(DbSession &s)
{
    const QString stamp = QStringLiteral("2024-01-01 09:00:00");
    s.exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', ?, ?), ('H00002', ?, ?)"),
           {u8("동부"), stamp, u8("서부"), stamp});
    s.exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, HeadID, RegDt) VALUES ('G000000001', ?, 'H00001', ?), "
                          "('G000000002', ?, 'H00001', ?), ('G000000003', ?, 'H00002', ?)"),
           {u8("강남지사"), stamp, u8("송파지점"), stamp, u8("마포지사"), stamp});
    s.exec(QStringLiteral("INSERT INTO BasicPayCode (PayType, PayTypeNm) VALUES (1, ?), (2, ?)"),
           {u8("자동이체"), u8("무통장입금")});
    // C000000000001 has every contact, C000000000002 only a mobile and C000000000003 none. The
    // names hold a quote and a percent sign, which SQL literals and LIKE patterns treat specially.
    s.exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, TELNO, HTELNO, EMAIL, REG_DATE) VALUES "
                          "('C000000000001', ?, '02-555-0101', '010-1111-2222', 'kim@ex.kr', ?), "
                          "('C000000000002', ?, NULL, '010-3333-4444', NULL, ?), "
                          "('C000000000003', '100% Corp', NULL, NULL, NULL, ?)"),
           {u8("O'Neil 김"), stamp, u8("박고객"), stamp, stamp});
    // R1 belongs to C000000000001 with good GD1 and a guarantor under channel G000000001, so P1,
    // P2 and P6 to P8 reach head H00001 through it. R2 and R3 leave the good and end date empty,
    // and R3 also leaves out the start date. R3's channel is the only one under H00002.
    s.exec(QStringLiteral("INSERT INTO RentOrder (RentKey, CustCd, RType, RGoodCd, RentCnt, S_Dt, E_Dt, B_CustNm, "
                          "B_TelNo, RAgentCd, RegDt) VALUES "
                          "('R1', 'C000000000001', '1', 'GD1', 2, '2024-01-01', '2024-12-31', ?, '010-9999-0000', "
                          "'G000000001', ?), "
                          "('R2', 'C000000000002', '1', NULL, 1, '2024-01-01', NULL, NULL, NULL, 'G000000002', ?), "
                          "('R3', 'C000000000003', '1', NULL, 1, NULL, NULL, NULL, NULL, 'G000000003', ?)"),
           {u8("보증인"), stamp, stamp, stamp});
    // P1..P3 paid and not issued, P4 issued, P5 unpaid, P6 card, P7 without a
    // payment kind, P8 the day after the range, P9 refunded.
    s.exec(QStringLiteral(
        "INSERT INTO OrderPayment (OrderPayID, RentKey, ReqMonth, PayStatus, PayType, PaidType, PaidDt, PaidAmt, "
        "TaxStatus, Remark) VALUES "
        "('P1', 'R1', '202403', '0', 1, 1, '2024-03-10', 11000, '0', NULL), "
        "('P2', 'R1', '202404', '0', 1, 1, '2024-04-30', 33000, '0', 'x'), "
        "('P3', 'R2', '202404', '0', NULL, 2, '2024-04-01', 0, '0', NULL), "
        "('P4', 'R2', '202403', '0', 1, 1, '2024-03-05', 5500, '1', NULL), "
        "('P5', 'R3', '202404', '1', 1, 1, '2024-04-02', 7700, '0', NULL), "
        "('P6', 'R1', '202404', '0', 1, 64, '2024-04-03', 9900, '0', NULL), "
        "('P7', 'R1', '202404', '0', 1, NULL, '2024-04-04', 9900, '0', NULL), "
        "('P8', 'R1', '202405', '0', 1, 1, '2024-05-01', 9900, '0', NULL), "
        "('P9', 'R3', '202402', '2', 1, 1, '2024-02-02', 4400, '0', NULL)"));
    // Both companies are of type B01. Only P000000001 has a phone, and its registration number is
    // the buyer's number in SampleInvoice.
    s.exec(QStringLiteral("INSERT INTO Company (CorpID, CorpNm, CorpType, OwnRegNo, RepreNm, TelNo1, RegDt) VALUES "
                          "('P000000001', ?, 'B01', '214-86-12345', ?, '02-777-8888', ?), "
                          "('P000000002', ?, 'B01', '105-81-00001', ?, NULL, ?)"),
           {u8("한빛상사"), u8("박한빛"), stamp, u8("세차용품"), u8("이용품"), stamp});
    // GD1 and GD2 come from P000000001, GD3 from P000000002 and GD4 from no company, and only GD1
    // and GD3 have a channel. The five binds fill GD1's name, GD2's name and remark, then GD3's
    // and GD4's names.
    s.exec(QStringLiteral("INSERT INTO Good_Sub (GoodCd, BuyDt, BuyCorpCd, GoodMNo, GoodNm, SerialNo, BuyVat, BuyAmt, "
                          "GoodAgentCd, Remark) VALUES "
                          "('GD1', '2024-04-10', 'P000000001', 'M-1', ?, 'S1', '1', 11000, 'G000000001', NULL), "
                          "('GD2', '2024-04-11', 'P000000001', 'M-2', ?, 'S2', '2', 11000, NULL, ?), "
                          "('GD3', '2024-04-12', 'P000000002', 'M-3', ?, 'S3', '0', 5000, 'G000000003', NULL), "
                          "('GD4', '2024-04-13', NULL, 'M-4', ?, 'S4', '2', 100, NULL, NULL)"),
           {u8("고압세척기"), u8("광택기"), u8("메모"), u8("타월"), u8("무소속")});
}
