/*
 * Fills one business catalog with a fixed month of data for the statistics tests, through one
 * DbSession whose exec takes SQL and positional binds. Reference rows come first (sales groups,
 * apartment codes, one car model), then customers, then contracts that name them, then payments
 * and washes that name contracts, so every key exists before a row points at it. Null pointers in
 * the tables below become SQL NULL, which the procedures report under N000 or the unassigned name.
 * The tests' expected counts are worked out by hand from exactly these rows, so any change here
 * changes them.
 */
#pragma once

#include "Db.h"

#include <QString>
#include <QStringList>

// A small month of business (May 2024) whose figures the tests count by hand:
// two sales groups, two apartments, four customers, five contracts (one a
// consultation, one in June), four payments and seven washes.
inline void SeedStatisticsMonth(DbSession &s)
{
    // One registration stamp for the reference rows and contracts; only customers carry their own
    // dates, because sign-up counts are keyed by them.
    const QString at = QStringLiteral("2024-01-01 00:00:00");
    const auto run = [&](const char *sql, const QVariantList &binds) { s.exec(QString::fromUtf8(sql), binds); };
    for (const auto &[id, name] : {std::pair{"H00001", "강남그룹"}, std::pair{"H00002", "분당그룹"}})
        run("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES (?, ?, ?)",
            {QString::fromUtf8(id), QString::fromUtf8(name), at});
    // Type 88 codes are the apartments: contracts name them by code in TARGET_NM, and the wash
    // totals show them by Value1.
    run("INSERT INTO BasicCode (BasicCd, BasicType, Value1, IsUse, OrderKey, RegDt) VALUES (?, '88', ?, '1', ?, ?)",
        {QStringLiteral("B8801"), QStringLiteral("래미안"), 1, at});
    run("INSERT INTO BasicCode (BasicCd, BasicType, Value1, IsUse, OrderKey, RegDt) VALUES (?, '88', ?, '1', ?, ?)",
        {QStringLiteral("B8802"), QStringLiteral("자이"), 2, at});
    run("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, REG_DATE) VALUES ('C0001', ?, ?)", {QStringLiteral("소나타"), at});

    struct Customer {
        const char *id, *type, *address, *head, *reg;
    };
    // K4 signs up on 30 April, so month views show it in a month of its own; K3 has no address and
    // no group and lands under the unassigned name; K2 is the only one of type 3.
    const Customer customers[] = {
        {"K1", "0", "서울특별시 강남구 테헤란로 1", "H00001", "2024-05-03 10:00:00"},
        {"K2", "3", "경기도 성남시 분당구", "H00002", "2024-05-03 11:00:00"},
        {"K3", "0", nullptr, nullptr, "2024-05-20 09:00:00"},
        {"K4", "0", "서울특별시 중구", nullptr, "2024-04-30 18:00:00"},
    };
    // A null pointer becomes a null QVariant, so the column gets SQL NULL rather than an empty
    // string.
    const auto text = [](const char *v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
    for (const Customer &c : customers)
        run("INSERT INTO Customer (CUSTID, CUSTNM, CUST_TYPE, ADDRESS1, HEAD_ID, REG_DATE) VALUES (?, ?, ?, ?, ?, ?)",
            {text(c.id), text(c.id), text(c.type), text(c.address), text(c.head), text(c.reg)});

    struct Contract {
        const char *id, *status, *date, *cust, *apartment, *sido, *join, *head;
        qint64 base, down, total;
    };
    // W3 has status 0 and is left out of the sales counts; W4 has no grouping at all and counts
    // under N000; W5 falls in June, so month views put it in its own month.
    const Contract contracts[] = {
        {"W1", "1", "2024-05-03", "K1", "B8801", "서울특별시", "B7001", "H00001", 50000, 5000, 45000},
        {"W2", "1", "2024-05-03", "K2", "B8802", "경기도", nullptr, "H00002", 40000, 0, 40000},
        {"W3", "0", "2024-05-20", "K3", nullptr, nullptr, nullptr, nullptr, 99000, 0, 99000},
        {"W4", "2", "2024-05-31", "K3", nullptr, nullptr, nullptr, nullptr, 30000, 0, 30000},
        {"W5", "1", "2024-06-01", "K1", "B8801", "서울특별시", "B7001", "H00001", 70000, 0, 70000},
    };
    for (const Contract &c : contracts)
        run("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, TARGET_NM, TARGET_SIDO, JOIN_TYPE, "
            "cHeadID, CAR_TYPE_ID, BASE_AMT, DOWN_AMT, TOTAL_AMT, REG_DATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'C0001', ?, ?, ?, ?)",
            {text(c.id), text(c.status), text(c.date), text(c.cust), text(c.apartment), text(c.sido), text(c.join),
             text(c.head), c.base, c.down, c.total, at});

    struct Pay {
        const char *id;
        int seq;
        const char *date, *status, *type;
        qint64 amount;
    };
    // Status 1 counts as paid and 0 as delayed: W1's two payments of 10 May give 55000 due, 45000
    // paid and 10000 delayed. W2's second payment is in June.
    const Pay payments[] = {
        {"W1", 1, "2024-05-10", "1", "01", 45000},
        {"W1", 2, "2024-05-10", "0", "02", 10000},
        {"W2", 1, "2024-05-31", "1", "03", 5000},
        {"W2", 2, "2024-06-01", "1", "01", 40000},
    };
    for (const Pay &p : payments)
        run("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, PAY_TYPE, PAID_TYPE, PAID_AMT) "
            "VALUES (?, ?, ?, ?, ?, ?, '1', ?)",
            {text(p.id), p.seq, QString::fromLatin1(p.date).left(7), text(p.date), text(p.status), text(p.type), p.amount});

    struct Wash {
        const char *id;
        int seq;
        const char *date, *status, *type;
    };
    // Type 0 shows as an outside wash and 1 as an inside one, and status 1 counts in WaskOKCnt; W3
    // has no wash, and W5's one wash is in June.
    const Wash washes[] = {
        {"W1", 1, "2024-05-03", "1", "0"}, {"W1", 2, "2024-05-03", "0", "1"}, {"W1", 3, "2024-05-10", "1", "0"},
        {"W1", 4, "2024-05-14", "1", "0"}, {"W2", 1, "2024-05-03", "0", "0"}, {"W4", 1, "2024-05-31", "1", "1"},
        {"W5", 1, "2024-06-01", "1", "0"},
    };
    for (const Wash &w : washes)
        run("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES (?, ?, ?, ?, ?)",
            {text(w.id), w.seq, text(w.date), text(w.status), text(w.type)});
}
