/*
 * Checks the contract list's stored procedures directly, without windows. sR_WContract_MST_CTE
 * returns a page of rows and sGet_WContract_MST_CTE the counters for the same argument list;
 * sU_WContract_MST_CNT_Check recounts the kept counter tables and returns how many rows it put
 * right. Most tests start from noFilter(), set a few positions named by ContractListArg, and
 * compare listIds's contract ids, highest id first, with fixture contracts made by cid(n) or with
 * a recount in plain SQL. The user's scope comes from CurrentAgentId and CurrentHeadId set
 * mid-test; exec changes data between reads.
 */
#include "ListsTest.h"

#include "DbConnection.h"
#include "DbSchema.h"
#include "ProcSupport.h"
#include "frmContract_Change.h"
#include "frmContract_DayReport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <map>
#include <tuple>

namespace {
namespace Arg = ContractListArg;
using Col = ContractMstList::Col;

// Each case starts from noFilter() and sets only its own positions, so a result that differs from
// the list shows which argument filters wrongly.
TEST_P(ContractLists, EachArgumentFiltersAndTheCountMatchesTheRows)
{
    struct Case {
        const char *name;
        std::vector<std::pair<Arg::Index, QVariant>> set;
        std::vector<int> expected; // newest first
    };
    // The default status covers the contract statuses (contracts 7 to 9 are intake rows); "3" and
    // "w10" must be padded to the full ids of contracts 3 and 10; name texts carrying LIKE or
    // full-text syntax must match literally or find nothing.
    const Case cases[] = {
        {"contract list statuses", {}, {12, 11, 10, 6, 5, 4, 3, 2, 1}},
        {"intake list statuses", {{Arg::Status, u8("N")}}, {9, 8, 7}},
        {"one status", {{Arg::Status, u8("4")}}, {6}},
        {"contract number typed without zeros", {{Arg::ContractNo, u8("3")}}, {3}},
        {"contract number with prefix", {{Arg::ContractNo, u8("w10")}}, {10}},
        {"customer name, three letters", {{Arg::CustName, u8("김민준")}}, {12, 6, 3}},
        {"customer name, two letters", {{Arg::CustName, u8("서연")}}, {10, 4, 1}},
        {"customer name with LIKE wildcards literally", {{Arg::CustName, u8("_지%")}}, {11, 5, 2}},
        {"name with double quotes and FTS syntax", {{Arg::CustName, u8("\"김\" OR *")}}, {}},
        {"mobile", {{Arg::Mobile, u8("3333-44")}}, {10, 4, 1}},
        {"name and a short mobile together", {{Arg::CustName, u8("김민준")}, {Arg::Mobile, u8("22")}}, {12, 6, 3}},
        {"name and a mobile of another customer", {{Arg::CustName, u8("김민준")}, {Arg::Mobile, u8("44")}}, {}},
        {"car number", {{Arg::CarNo, u8("21가")}}, {11}},
        {"building", {{Arg::Building, u8("110")}}, {10}},
        {"memo with a percent and a quote", {{Arg::Memo, u8("0% 할인 'v")}}, {5}},
        {"outside cycle", {{Arg::OutCycle, u8("02")}}, {12, 10, 6, 4, 2}},
        {"sales group", {{Arg::Head, u8("H00001")}}, {6, 5, 4, 3, 2, 1}},
        {"branch office", {{Arg::Agent1, u8("G00001")}}, {3, 2, 1}},
        {"manager typed as a number", {{Arg::Manager, u8("1")}}, {12, 11, 10, 6, 5, 4, 3, 2, 1}},
        {"contract dates", {{Arg::ConDateFrom, u8("20240302")}, {Arg::ConDateTo, u8("20240304")}}, {4, 3, 2}},
        {"payment dates", {{Arg::PaidDateFrom, u8("20240311")}, {Arg::PaidDateTo, u8("20240331")}}, {2}},
        {"in arrears", {{Arg::Arrears, u8("1")}}, {1}},
        {"without arrears", {{Arg::Arrears, u8("0")}}, {12, 11, 10, 6, 5, 4, 3, 2}},
        {"registered by", {{Arg::RegAdmin, u8("A000000001")}}, {12, 11, 10, 6, 5, 4, 3, 2, 1}},
        {"cancelled by nobody", {{Arg::CancelAdmin, u8("A000000001")}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // noFilter() supplies the full argument list with no condition set; only the positions in
        // c.set are overwritten.
        QVariantList args = noFilter();
        for (const auto &[i, v] : c.set)
            args[i] = v;
        std::vector<std::string> want;
        for (int n : c.expected)
            want.push_back(cid(n).toStdString());
        // listIds also checks the count against the page, as the name-search test's comment below
        // relies on, so each case tests both procedures.
        EXPECT_EQ(listIds(args), want);
    }
}

// The user's scope comes from the login globals and overrides the head and branch arguments a
// window passes.
TEST_P(ContractLists, TheUsersScopeWinsOverTheWindowsArguments)
{
    CurrentAgentId = u8("H00001"); // a group user whose head id the login did not fill
    QVariantList args = noFilter();
    // CurrentAgentId alone restricts the list to sales group H00001, whose contracts are 1 to 6.
    EXPECT_EQ(listIds(args), ids({6, 5, 4, 3, 2, 1}));
    args[Arg::Head] = u8("H99999"); // a window cannot widen or move it
    EXPECT_EQ(listIds(args), ids({6, 5, 4, 3, 2, 1}));
    CurrentHeadId = u8("H00001");
    CurrentPreAgentId1 = u8("G00001");
    args[Arg::Agent1] = u8("G00002");
    // With head and branch set from the login, the window's branch G00002 is ignored and the
    // user's G00001 keeps contracts 3, 2 and 1.
    EXPECT_EQ(listIds(args), ids({3, 2, 1}));
    const Recordset count = proc(QStringLiteral("sGet_WContract_MST_CTE"), noFilter());
    // The counters follow the same scope: with no filter the total is those three contracts.
    EXPECT_EQ(count.Value(QStringLiteral("TCnt")).toLongLong(), 3);
}

TEST_P(ContractLists, KeptCountersFollowEverySaveDeleteAndPayment)
{
    // Reads the eight counter figures as kept in the counter tables when no filter is set.
    const auto counters = [] {
        const Recordset r = proc(QStringLiteral("sGet_WContract_MST_CTE"), noFilter());
        std::vector<long long> v;
        for (const char *f : {"TCnt", "ToMonthCnt", "CON_STATUS0", "CON_STATUS3", "T_PaidCnt", "T_PaidAmt",
                              "T_DelayCnt", "T_DelayAmt"})
            v.push_back(r.Value(QString::fromLatin1(f)).toLongLong());
        return v;
    };
    // Counted by the filtered path (a filter that keeps every row).
    const auto counted = [] {
        // RegDateFrom 19000101 keeps every row but forces the counters through the filtered path,
        // so the two lambdas count the same rows by two roads.
        QVariantList a = noFilter();
        a[Arg::RegDateFrom] = u8("19000101");
        const Recordset r = proc(QStringLiteral("sGet_WContract_MST_CTE"), a);
        std::vector<long long> v;
        for (const char *f : {"TCnt", "ToMonthCnt", "CON_STATUS0", "CON_STATUS3", "T_PaidCnt", "T_PaidAmt",
                              "T_DelayCnt", "T_DelayAmt"})
            v.push_back(r.Value(QString::fromLatin1(f)).toLongLong());
        return v;
    };
    // Fixture figures: 9 contracts in the contract statuses, 2 paid payments worth 55000, and one
    // unpaid payment of 30000.
    EXPECT_EQ(counters(), (std::vector<long long>{9, 1, 6, 2, 2, 55000, 1, 30000}));
    EXPECT_EQ(counters(), counted());
    // Contract 1 changes status and group, its unpaid second payment is paid, and contract 11 goes
    // to status 0, which takes it out of the contract list.
    exec(QStringLiteral("UPDATE WContract_MST SET CON_STATUS = '2', cHeadID = 'H00002' WHERE CONTRACTID = ?"), {cid(1)});
    exec(QStringLiteral("UPDATE Payment SET PAID_STATUS = '1', PAID_DATE = '2024-04-10' WHERE CONTRACTID = ? AND "
                        "PAYMENT_SEQ = 2"),
         {cid(1)});
    exec(QStringLiteral("UPDATE WContract_MST SET CON_STATUS = '0' WHERE CONTRACTID = ?"), {cid(11)});
    EXPECT_EQ(counters(), counted());
    // After those changes: TCnt falls from 9 to 8 with contract 11 gone; the 30000 payment moves
    // from unpaid to paid, so paid becomes 3 payments worth 55000 + 30000 = 85000 and unpaid
    // becomes 0.
    EXPECT_EQ(counters(), (std::vector<long long>{8, 1, 4, 3, 3, 85000, 0, 0}));
    // Deleting contract 1 through the procedure must keep the counters exact and remove its
    // payments with it.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_WContract_MST"), {cid(1)}));
    EXPECT_EQ(counters(), counted());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Payment WHERE CONTRACTID = ?"), {cid(1)}).toInt(), 0);
    // A contract that is not there is a failure, not a silent success.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_WContract_MST"), {cid(1)}));
    // The second delete must raise the procedure's no-contract error text.
    expectRaised(kNoContractText);
}

// Each kept table of the contracts made wrong past its triggers (a count
// off, a row gone, a row of nothing, a contract's figures off, a figures
// row of a contract that is gone): the check reports the rows, puts back
// exactly what a recount gives, and a second check finds nothing.
TEST_P(ContractLists, TheCountCheckRepairsEveryKeptTableMadeWrong)
{
    // On PostgreSQL only three kept tables are damaged and compared; the key-count and figures
    // tables are added only for the other engines, and their damage statements are skipped there.
    const bool server = GetParam().driver == QLatin1String("QPSQL");
    QStringList tables{QStringLiteral("WContract_MST_CNT"), QStringLiteral("WContract_Delay"),
                       QStringLiteral("WContract_Delay_CNT")};
    if (!server)
        tables << QStringLiteral("WContract_MST_KeyCNT") << QStringLiteral("WContract_FindFigures");
    const auto rowsOf = [](const QString &table) {
        std::vector<QVariantList> rows;
        // Ordering by the first three columns makes each snapshot comparable row by row.
        EXPECT_TRUE(DbRun([&](DbSession &s) { rows = s.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(table)).Rows(); }));
        return rows;
    };
    // Exact contents taken before any damage; the check must restore each table to exactly this.
    std::map<QString, std::vector<QVariantList>> exact;
    for (const QString &table : tables)
        exact[table] = rowsOf(table);
    struct Wrong {
        const char *sql;
        bool embedded;
    };
    // Damage covers a count off by one, an amount off, a whole table emptied, an extra count row,
    // and extra or wrong figures rows.
    const Wrong wrongs[] = {
        {"UPDATE WContract_MST_CNT SET CNT = CNT + 1 WHERE CON_STATUS = '1' AND cHeadID = 'H00001'", false},
        {"UPDATE WContract_Delay SET PAID_AMT = PAID_AMT + 500 WHERE CONTRACTID = ?", false},
        {"DELETE FROM WContract_Delay_CNT", false},
        {"INSERT INTO WContract_MST_CNT (CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_MONTH, CNT) VALUES ('9', '', "
         "'', '', '2020-01', 3)",
         false},
        {"UPDATE WContract_MST_KeyCNT SET CNT = CNT + 2", true},
        {"UPDATE WContract_FindFigures SET DELAY_AMT = DELAY_AMT + 1 WHERE FINDID = (SELECT max(FINDID) FROM "
         "WContract_FindFigures)",
         true},
        {"INSERT INTO WContract_FindFigures (FINDID, PAID_CNT, PAID_AMT, DELAY_CNT, DELAY_AMT) VALUES (999999999, 0, 0, "
         "0, 0)",
         true},
    };
    for (const Wrong &w : wrongs) {
        if (w.embedded && server)
            continue;
        const QString sql = QString::fromUtf8(w.sql);
        // Only statements with a placeholder get an argument, the id of contract 2.
        exec(sql, sql.contains(QLatin1Char('?')) ? QVariantList{cid(2)} : QVariantList{});
    }
    // The check's first value is the number of rows it found wrong, at least 3 on the server and 6
    // elsewhere; after it, each table must equal its snapshot and a second check must find 0.
    EXPECT_GE(proc(QStringLiteral("sU_WContract_MST_CNT_Check"), {}).Value(0).toLongLong(), server ? 3 : 6);
    for (const QString &table : tables)
        EXPECT_EQ(rowsOf(table), exact[table]) << table.toStdString();
    EXPECT_EQ(proc(QStringLiteral("sU_WContract_MST_CNT_Check"), {}).Value(0).toLongLong(), 0);
}

TEST_P(ContractLists, MissedPaymentTabsCountExactlyUpToFourAndFourOrMore)
{
    // Unpaid payments: contract 1 one (fixture), 5 two, 3 four, 4 five.
    for (const auto &[n, unpaid] : std::vector<std::pair<int, int>>{{5, 2}, {3, 4}, {4, 5}})
        for (int seq = 1; seq <= unpaid; ++seq)
            exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_STATUS, PAID_AMT) "
                                "VALUES (?, ?, '2024-04', '0', 30000)"),
                 {cid(n), 10 + seq});
    // Restricts the list to contracts in arrears and sets the missed-payment tab; the inserted
    // payments use sequence 11 and up so they do not collide with the fixture's.
    const auto tab = [](const QVariant &missed) {
        QVariantList args = noFilter();
        args[Arg::Arrears] = u8("1");
        args[Arg::Missed] = missed;
        return listIds(args);
    };
    // Tabs 1 to 4 match an exact number of unpaid payments: none has three, so tab 3 is empty and
    // tab 4 holds only contract 3.
    EXPECT_EQ(tab(1), ids({1}));
    EXPECT_EQ(tab(2), ids({5}));
    EXPECT_EQ(tab(3), ids({}));
    EXPECT_EQ(tab(4), ids({3}));
    // Tab 5 means four or more: contract 4 with five and contract 3 with four.
    EXPECT_EQ(tab(5), ids({4, 3}));
    // With no tab set, every contract with an unpaid payment is listed.
    EXPECT_EQ(tab(QVariant()), ids({5, 4, 3, 1}));
}

// The car number of each new contract is a fixed prefix plus the id's last four characters, so
// "W12x" and "0000" each reach a single contract.
TEST_P(ContractLists, TextSearchFindsContractsWhateverTheirIdsLookLike)
{
    // Ids the key routine does not make (brought over from elsewhere), one of
    // them starting like a routine id.
    for (const char *id : {"K2024-0001", "W12x", "W000000000000"})
        exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, CAR_NO, REG_DATE) "
                            "VALUES (?, '1', '2024-03-20', 'C000000002', ?, '2024-03-20 10:00:00')"),
             {u8(id), u8("99바 ") + u8(id).right(4)});
    const auto found = [](Arg::Index arg, const QString &text) {
        QVariantList args = noFilter();
        args[arg] = text;
        return listIds(args);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(found(Arg::CarNo, u8("99바 0001")), V{"K2024-0001"});
    EXPECT_EQ(found(Arg::CarNo, u8("W12x")), V{"W12x"});
    // "0000" must find only the all-zero id, not contracts whose ids merely contain zeros.
    EXPECT_EQ(found(Arg::CarNo, u8("0000")), V{"W000000000000"});
    // One or two characters are too few for the trigram table: the count
    // takes another road than the page and must agree with it.
    for (const char *text : {"99", "9", "바", "9%", "_"}) {
        QVariantList args = noFilter();
        args[Arg::CarNo] = u8(text);
        const V listed = listIds(args);
        // For these short texts the count must still equal the page's row count.
        EXPECT_EQ(proc(QStringLiteral("sGet_WContract_MST_CTE"), args).Value(QStringLiteral("TCnt")).toLongLong(),
                  qlonglong(listed.size()))
            << text;
        if (std::string(text) == "99") {
            // "99" is the car-number prefix of all three new contracts, so at least those three
            // are listed.
            EXPECT_GE(listed.size(), 3u);
        }
        if (std::string(text) == "9%" || std::string(text) == "_") {
            // '%' and '_' are matched literally, and no car number contains them.
            EXPECT_TRUE(listed.empty()) << text;
        }
    }
    // The three new contracts belong to the customer who also holds contracts 1, 4 and 10; ids
    // sort as text, highest first, so "W12x" leads and "K2024-0001" ends the list.
    EXPECT_EQ(found(Arg::CustName, u8("이서연")), (V{"W12x", "W000000000010", "W000000000004", "W000000000001", "W000000000000",
                                        "K2024-0001"}));
    // The new car number replaces the old one in the search: the old text finds nothing and the
    // new text finds the contract.
    exec(QStringLiteral("UPDATE WContract_MST SET CAR_NO = '77마 7777' WHERE CONTRACTID = 'K2024-0001'"));
    EXPECT_EQ(found(Arg::CarNo, u8("99바 0001")), V{});
    EXPECT_EQ(found(Arg::CarNo, u8("77마 7777")), V{"K2024-0001"});
    // Renaming the customer must move all six of their contracts to the new name.
    exec(QStringLiteral("UPDATE Customer SET CUSTNM = '이서윤' WHERE CUSTID = 'C000000002'"));
    EXPECT_EQ(found(Arg::CustName, u8("이서윤")).size(), 6u);
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_WContract_MST"), {u8("K2024-0001")}));
    // Deleting a contract through the procedure removes it from both the name search and the car
    // search.
    EXPECT_EQ(found(Arg::CustName, u8("이서윤")).size(), 5u);
    EXPECT_EQ(found(Arg::CarNo, u8("77마 7777")), V{});
}

// A name search's counters come by another road than its page (the trigram
// table's own copy of the name on SQLite): in each tab, with and without a
// sales group's scope, after payments and after a customer takes the name,
// they equal a recount over the customers' names and the payments.
TEST_P(ContractLists, NameSearchCountersEqualARecountInEachTabAndScope)
{
    // Adds two unpaid payments to contract 3, one paid to contract 9 and one unpaid to contract 6,
    // each of 1000 × (contract + sequence), for example 1000 × (3 + 1) = 4000.
    for (const auto &[n, seq, status] : std::vector<std::tuple<int, int, const char *>>{
             {3, 1, "0"}, {3, 2, "0"}, {9, 1, "1"}, {6, 1, "0"}})
        exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_STATUS, PAID_AMT) "
                            "VALUES (?, ?, '2024-04', ?, ?)"),
             {cid(n), 10 + seq, u8(status), 1000 * (n + seq)});
    // A tab as the list passes it, together with the statuses the recount must use for it.
    struct Tab {
        const char *name;
        QVariant status;
        QVariant arrears;
        QVariant missed;
        const char *statuses; // of the recount
    };
    const Tab tabs[] = {
        {"contract list", u8("C"), {}, {}, "'1', '2', '4'"}, {"intake list", u8("N"), {}, {}, "'0', '3'"},
        {"상담", u8("0"), {}, {}, "'0'"},                     {"계약", u8("1"), {}, {}, "'1'"},
        {"완료", u8("2"), {}, {}, "'2'"},                     {"취소", u8("3"), {}, {}, "'3'"},
        {"중지", u8("4"), {}, {}, "'4'"},                     {"in arrears", u8("C"), u8("1"), {}, "'1', '2', '4'"},
        {"two missed", u8("C"), u8("1"), 2, "'1', '2', '4'"},
    };
    // For each tab, the procedure's counters must equal an independent SQL recount over customers'
    // names, statuses and payments, with scopeCondition adding the user's restriction.
    const auto check = [&](const char *scope, const QString &scopeCondition) {
        for (const Tab &t : tabs) {
            SCOPED_TRACE(std::string(scope) + " / " + t.name);
            QVariantList args = noFilter(t.status);
            args[Arg::CustName] = u8("김민준");
            args[Arg::Arrears] = t.arrears;
            args[Arg::Missed] = t.missed;
            const std::vector<std::string> listed = listIds(args);
            QString matches = QStringLiteral("SELECT W.CONTRACTID FROM WContract_MST W JOIN Customer C ON "
                                             "C.CUSTID = W.CUSTID WHERE C.CUSTNM LIKE '%김민준%' AND W.CON_STATUS IN (")
                              + QString::fromLatin1(t.statuses) + QLatin1Char(')') + scopeCondition;
            // With arrears set, the recount keeps contracts with unpaid payments: exactly two when
            // a missed count is given, any number otherwise.
            if (t.arrears.isValid())
                matches += QStringLiteral(" AND (SELECT count(*) FROM Payment P WHERE P.CONTRACTID = W.CONTRACTID AND "
                                          "P.PAID_STATUS = '0') ")
                           + (t.missed.isValid() ? QStringLiteral("= 2") : QStringLiteral("> 0"));
            // ToMonthCnt counts contracts registered in the current calendar month, compared by
            // the first seven characters of REG_DATE.
            const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
            const auto payments = [&](const char *status, const char *figure) {
                return scalar(QStringLiteral("SELECT %1 FROM Payment WHERE PAID_STATUS = '%2' AND CONTRACTID IN (%3)")
                                  .arg(QLatin1String(figure), QLatin1String(status), matches))
                    .toLongLong();
            };
            const Recordset r = proc(QStringLiteral("sGet_WContract_MST_CTE"), args);
            const auto figure = [&r](const char *name) { return r.Value(QString::fromLatin1(name)).toLongLong(); };
            // TCnt must match both the recount and the number of rows on the page.
            EXPECT_EQ(figure("TCnt"), scalar(QStringLiteral("SELECT count(*) FROM (%1) M").arg(matches)).toLongLong());
            EXPECT_EQ(figure("TCnt"), qlonglong(listed.size()));
            EXPECT_EQ(figure("ToMonthCnt"),
                      scalar(QStringLiteral("SELECT count(*) FROM WContract_MST WHERE substr(REG_DATE, 1, 7) = ? AND "
                                            "CONTRACTID IN (%1)")
                                 .arg(matches),
                             {month})
                          .toLongLong());
            EXPECT_EQ(figure("T_PaidCnt"), payments("1", "count(*)"));
            EXPECT_EQ(figure("T_PaidAmt"), payments("1", "COALESCE(sum(PAID_AMT), 0)"));
            EXPECT_EQ(figure("T_DelayCnt"), payments("0", "count(*)"));
            EXPECT_EQ(figure("T_DelayAmt"), payments("0", "COALESCE(sum(PAID_AMT), 0)"));
        }
    };
    check("everyone", QString());
    // With the fixture's name unchanged, its holders are contracts 12, 6 and 3.
    EXPECT_EQ(listIds([] {
                  QVariantList a = noFilter();
                  a[Arg::CustName] = u8("김민준");
                  return a;
              }()),
              ids({12, 6, 3}));
    // Another customer takes the name: the trigram table's copy follows.
    exec(QStringLiteral("UPDATE Customer SET CUSTNM = '김민준' WHERE CUSTID = 'C000000003'"));
    check("renamed", QString());
    CurrentAgentId = u8("H00001"); // a sales group's user
    // CurrentAgentId stays set for the rest of the test, so the recount adds the same head
    // condition.
    check("sales group", QStringLiteral(" AND W.cHeadID = 'H00001'"));
    // Letters whose case only the trigram table folds: the count agrees with
    // the page's LIKE (listIds compares them).
    exec(QStringLiteral("UPDATE Customer SET CUSTNM = 'Åsa Lee' WHERE CUSTID = 'C000000002'"));
    // The name is searched in different letter cases and with a fragment spanning the space;
    // listIds fails if count and page disagree.
    for (const char *text : {"åsa", "ÅSA", "Åsa", "sa l"}) {
        QVariantList args = noFilter();
        args[Arg::CustName] = u8(text);
        SCOPED_TRACE(text);
        listIds(args);
    }
    // Only contracts 4 and 1 of that customer are found, since contract 10 lies outside the sales
    // group still in scope.
    EXPECT_EQ(listIds([] {
                  QVariantList a = noFilter();
                  a[Arg::CustName] = u8("Åsa");
                  return a;
              }()),
              ids({4, 1}));
}

// A name search's counters follow every change of what they count: a name
// held twice in one name, a rename, a contract moved to another customer, a
// status, a scope, payments paid, added and removed, contracts added and
// deleted. The kept counts stay exact throughout.
TEST_P(ContractLists, NameCountersFollowEveryChangeOfTheirContracts)
{
    // Steps are applied one after another and never undone, so each check sees the sum of every
    // earlier change.
    struct Step {
        const char *name;
        QString sql;
        QVariantList binds;
    };
    const Step steps[] = {
        {"as loaded", {}, {}},
        {"the name twice in one name",
         QStringLiteral("UPDATE Customer SET CUSTNM = '김민준 김민준' WHERE CUSTID = 'C000000002'"), {}},
        {"a contract moved to another customer",
         QStringLiteral("UPDATE WContract_MST SET CUSTID = 'C000000001' WHERE CONTRACTID = ?"), {cid(5)}},
        {"a status changed", QStringLiteral("UPDATE WContract_MST SET CON_STATUS = '4' WHERE CONTRACTID = ?"), {cid(6)}},
        {"a sales group set", QStringLiteral("UPDATE WContract_MST SET cHeadID = 'H00002' WHERE CONTRACTID = ?"),
         {cid(10)}},
        {"a payment paid",
         QStringLiteral("UPDATE Payment SET PAID_STATUS = '1', PAID_DATE = '2024-04-10' WHERE CONTRACTID = ? AND "
                        "PAYMENT_SEQ = 2"),
         {cid(1)}},
        {"a payment added",
         QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_STATUS, PAID_AMT) VALUES (?, 3, "
                        "'2024-05', '0', 20000)"),
         {cid(4)}},
        {"a contract's last payment removed", QStringLiteral("DELETE FROM Payment WHERE CONTRACTID = ?"), {cid(2)}},
        {"the name given back", QStringLiteral("UPDATE Customer SET CUSTNM = '민준' WHERE CUSTID = 'C000000002'"), {}},
        {"a contract numbered otherwise added",
         QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, REG_DATE, REG_ADMIN) "
                        "VALUES ('K2024-0002', '1', '2024-03-21', 'C000000001', '2024-03-21 10:00:00', 'A000000001')"),
         {}},
        {"its payments added",
         QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_STATUS, PAID_AMT) VALUES "
                        "('K2024-0002', 1, '2024-04', '1', 7000), ('K2024-0002', 2, '2024-05', '0', 9000)"),
         {}},
        {"its status changed",
         QStringLiteral("UPDATE WContract_MST SET CON_STATUS = '2' WHERE CONTRACTID = 'K2024-0002'"), {}},
        {"a contract deleted", QStringLiteral("DELETE FROM WContract_MST WHERE CONTRACTID = ?"), {cid(12)}},
        {"a contract added",
         QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, REG_DATE, REG_ADMIN) "
                        "VALUES (?, '1', '2024-03-20', 'C000000003', '2024-03-20 10:00:00', 'A000000001')"),
         {cid(13)}},
    };
    // Texts cover the full name, parts of it, a name plus part of the repeated name, literal LIKE
    // wildcards, and a name nobody holds.
    const char *const texts[] = {"김민준", "민준", "준", "김민준 김", "_지%", "서", "없는이름"};
    const char *const statuses[] = {"C", "N", "1", "4"};
    for (const Step &step : steps) {
        if (!step.sql.isEmpty())
            exec(step.sql, step.binds);
        for (const char *text : texts)
            for (const char *status : statuses) {
                SCOPED_TRACE(std::string(step.name) + " / " + text + " / " + status);
                QVariantList args = noFilter(u8(status));
                args[Arg::CustName] = u8(text);
                const std::vector<std::string> listed = listIds(args);
                // Maps the tab's status code to the statuses it stands for: C to 1, 2 and 4; N to
                // 0 and 3; a single code to itself.
                const QString inStatus = status == std::string("C")   ? QStringLiteral("'1', '2', '4'")
                                         : status == std::string("N") ? QStringLiteral("'0', '3'")
                                                                      : QStringLiteral("'%1'").arg(QLatin1String(status));
                const QString matches = QStringLiteral("SELECT W.CONTRACTID FROM WContract_MST W JOIN Customer C ON "
                                                       "C.CUSTID = W.CUSTID WHERE C.CUSTNM LIKE ? ESCAPE '\\' AND "
                                                       "W.CON_STATUS IN (%1)")
                                            .arg(inStatus);
                // The recount's pattern comes from LikeContains and is matched with backslash as
                // the escape, so wildcards in the text stay literal.
                const QVariantList like{LikeContains(u8(text))};
                const auto payments = [&](const char *paid, const char *figure) {
                    return scalar(QStringLiteral("SELECT %1 FROM Payment WHERE PAID_STATUS = '%2' AND CONTRACTID IN (%3)")
                                      .arg(QLatin1String(figure), QLatin1String(paid), matches),
                                  like)
                        .toLongLong();
                };
                const Recordset r = proc(QStringLiteral("sGet_WContract_MST_CTE"), args);
                const auto figure = [&r](const char *name) { return r.Value(QString::fromLatin1(name)).toLongLong(); };
                EXPECT_EQ(figure("TCnt"), scalar(QStringLiteral("SELECT count(*) FROM (%1) M").arg(matches), like).toLongLong());
                EXPECT_EQ(figure("TCnt"), qlonglong(listed.size()));
                EXPECT_EQ(figure("T_PaidCnt"), payments("1", "count(*)"));
                EXPECT_EQ(figure("T_PaidAmt"), payments("1", "COALESCE(sum(PAID_AMT), 0)"));
                EXPECT_EQ(figure("T_DelayCnt"), payments("0", "count(*)"));
                EXPECT_EQ(figure("T_DelayAmt"), payments("0", "COALESCE(sum(PAID_AMT), 0)"));
            }
    }
    // After all the steps the kept counter tables must still need no repair.
    EXPECT_EQ(proc(QStringLiteral("sU_WContract_MST_CNT_Check"), {}).Value(0).toLongLong(), 0);
}

TEST_P(ContractLists, SeekPagesGiveTheSameRowsAsRowNumbers)
{
    // Each row is read as its key and its row number, the last column, so both the rows and their
    // numbering are compared; mode and key are added only for seek pages.
    const auto page = [](qlonglong first, qlonglong last, const QVariant &mode = {}, const QVariant &key = {}) {
        QVariantList a = noFilter();
        a << first << last;
        if (mode.isValid())
            a << mode << key;
        std::vector<std::string> out;
        const Recordset r = proc(QStringLiteral("sR_WContract_MST_CTE"), a);
        for (const QVariantList &row : r.Rows())
            out.push_back((cell(row, Col::Key).toString() + QLatin1Char('#') + row.last().toString()).toStdString());
        return out;
    };
    // Newest first: 12, 11, 10 | 6, 5, 4 | 3, 2, 1.
    EXPECT_EQ(page(4, 6, u8("N"), cid(10)), page(4, 6));
    // P seeks back from a key: contract 6 starts page two, so rows before it must be rows 1 to 3.
    EXPECT_EQ(page(1, 3, u8("P"), cid(6)), page(1, 3));
    // L reads the last page; no key is given here.
    EXPECT_EQ(page(7, 9, u8("L")), page(7, 9));
    // Rows are numbered across the whole tab: the oldest contract is row 9.
    EXPECT_EQ(page(7, 9).back(), (cid(1) + u8("#9")).toStdString());
}

// Any page of any tab, by its number, counted from the end, or next to a
// page shown, holds the rows and numbers of its slice of the whole tab.
TEST_P(ContractLists, EveryPageOfEveryTabIsItsSliceOfTheWholeTab)
{
    // Unpaid payments: one for contracts 2 to 8, two for 9 and 10.
    for (int i = 2; i <= 10; ++i)
        for (int n = 1; n <= (i >= 9 ? 2 : 1); ++n)
            exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_STATUS, PAID_AMT) "
                                "VALUES (?, ?, '2024-05', '0', 10000)"),
                 {cid(i), 10 + n});
    // A second holder of the name, twice in one name and as the start of a
    // longer one, so a name's pages also pass over names that only begin alike.
    exec(QStringLiteral("UPDATE Customer SET CUSTNM = '김민준서 김민준' WHERE CUSTID = 'C000000002'"));
    // Contracts in other ranges of ids (a far page skips the ranges before
    // it), and ids of other shapes: shorter than a range's prefix, sorting
    // between the others, of another letter.
    const struct {
        // Extra contracts use ids in several ranges and odd shapes; a null head or channel inserts
        // NULL, so those rows fall outside the sales group's scope.
        QString id;
        const char *status, *head, *channel;
    } more[] = {
        {cid(9999), "1", "H00001", "G00001"},
        {cid(10000), "2", nullptr, nullptr},
        {cid(10001), "1", "H00001", nullptr},
        {cid(19999), "4", "H00001", "G00001"},
        {cid(20000), "1", nullptr, nullptr},
        {cid(35000), "3", "H00001", nullptr},
        {cid(35001), "1", "H00001", "G00001"},
        {cid(1000000), "1", nullptr, nullptr},
        {u8("W00000000005x"), "1", "H00001", "G00001"},
        {u8("W0000"), "2", "H00001", "G00001"},
        {u8("W7"), "1", nullptr, nullptr},
        {u8("K2024-0001"), "1", "H00001", nullptr},
    };
    for (const auto &c : more)
        exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CUSTID, cHeadID, cAgentID1, "
                            "REG_DATE, REG_ADMIN) VALUES (?, ?, '2024-03-20', 'C000000001', ?, ?, "
                            "'2024-03-20 10:00:00', 'A000000001')"),
             {c.id, u8(c.status), c.head ? u8(c.head) : QVariant(), c.channel ? u8(c.channel) : QVariant()});
    // Contract 35000 moves from status 3 to 1 after insertion, and 20000 is deleted, leaving a gap
    // in its range.
    exec(QStringLiteral("UPDATE WContract_MST SET CON_STATUS = '1' WHERE CONTRACTID = ?"), {cid(35000)});
    exec(QStringLiteral("DELETE FROM WContract_MST WHERE CONTRACTID = ?"), {cid(20000)});
    // Returns a copy of the arguments with one more position set, so tab rows can combine two
    // conditions.
    const auto also = [](QVariantList a, int arg, const QVariant &value) {
        a[arg] = value;
        return a;
    };
    // Builds a tab's arguments from its status, optionally with one further argument.
    const auto tab = [&also](const QVariant &status, int arg = -1, const QVariant &value = {}) {
        return arg >= 0 ? also(noFilter(status), arg, value) : noFilter(status);
    };
    const struct {
        const char *name;
        QVariantList args;
    } tabs[] = {
        {"contracts", tab(u8("C"))},
        {"one status", tab(u8("1"))},
        {"intake", tab(u8("N"))},
        {"every status", tab(QVariant())},
        {"a branch office's", tab(u8("C"), ContractListArg::Agent1, u8("G00001"))},
        {"one unpaid", tab(QVariant(), ContractListArg::Missed, 1)},
        {"two unpaid", tab(QVariant(), ContractListArg::Missed, 2)},
        {"four or more", tab(QVariant(), ContractListArg::Missed, 5)},
        {"customer name", tab(u8("C"), ContractListArg::CustName, u8("김민준"))},
        {"customer name in one status", tab(u8("1"), ContractListArg::CustName, u8("김민준"))},
        {"customer name in arrears", also(tab(u8("C"), ContractListArg::CustName, u8("김민준")), ContractListArg::Missed, 1)},
        {"longer name beginning alike", tab(QVariant(), ContractListArg::CustName, u8("김민준서"))},
        {"two letters of the name", tab(u8("C"), ContractListArg::CustName, u8("민준"))},
        {"car number", tab(QVariant(), ContractListArg::CarNo, u8("100"))},
    };
    using Rows = std::vector<std::pair<std::string, qlonglong>>;
    // Pairs each row's key with its row number; a mode and key are appended only when a seek is
    // asked for.
    const auto read = [](const QVariantList &args, qlonglong first, qlonglong last, const char *mode = nullptr,
                         const QVariant &key = {}) {
        QVariantList a = args;
        a << first << last;
        if (mode)
            a << u8(mode) << key;
        Rows out;
        const Recordset r = proc(QStringLiteral("sR_WContract_MST_CTE"), a);
        for (const QVariantList &row : r.Rows())
            out.emplace_back(cell(row, Col::Key).toString().toStdString(), row.last().toLongLong());
        return out;
    };
    // Two-row pages make every slice boundary, including a short last page, appear in each tab.
    constexpr qlonglong kSize = 2;
    const auto everyPage = [&](const char *user) {
        for (const auto &t : tabs) {
            SCOPED_TRACE(std::string(user) + " / " + t.name);
            // The whole tab is read in one page; every smaller page must be an exact slice of it.
            const Rows whole = read(t.args, 1, 100000);
            const auto total = qlonglong(whole.size());
            EXPECT_EQ(proc(QStringLiteral("sGet_WContract_MST_CTE"), t.args).Value(QStringLiteral("TCnt")).toLongLong(),
                      total);
            for (qlonglong first = 1; first <= total; first += kSize) {
                SCOPED_TRACE(first);
                const qlonglong last = std::min(first + kSize - 1, total);
                // Slice [first, last] of the 1-based row numbers maps to iterator offsets first -
                // 1 up to last.
                const Rows slice(whole.begin() + first - 1, whole.begin() + last);
                EXPECT_EQ(read(t.args, first, last), slice);
                // The L key is the number of rows after the page; for example, with 20 rows the
                // page 19–20 passes 0.
                EXPECT_EQ(read(t.args, first, last, "L", total - last), slice);
                if (first > 1) {
                    // whole[first - 2] is the row just before the page, the key N seeks past.
                    EXPECT_EQ(read(t.args, first, last, "N", QString::fromStdString(whole[size_t(first - 2)].first)),
                              slice);
                }
                if (last < total) {
                    // whole[last] is the row just after the page, the key P seeks back from.
                    EXPECT_EQ(read(t.args, first, last, "P", QString::fromStdString(whole[size_t(last)].first)), slice);
                }
            }
        }
    };
    everyPage("head office");
    // The head office sees 20 contracts: the fixture's 9 plus the 11 added ones still in statuses
    // 1, 2 or 4 after 20000 is deleted and 35000 changes.
    EXPECT_EQ(read(tab(u8("C")), 1, 100000).size(), 20u);
    CurrentAgentId = u8("H00001"); // a sales group's user
    // The sales group sees 14: the fixture's contracts 1 to 6 plus the 8 added ones with head
    // H00001.
    EXPECT_EQ(read(tab(u8("C")), 1, 100000).size(), 14u);
    everyPage("sales group");
    EXPECT_EQ(proc(QStringLiteral("sU_WContract_MST_CNT_Check"), {}).Value(0).toLongLong(), 0);
}

TEST_P(ContractLists, PageRowsCarryTheGridColumns)
{
    QVariantList a = noFilter(u8("1"));
    a[Arg::ContractNo] = u8("W000000000001");
    a << 1 << 30;
    const Recordset r = proc(QStringLiteral("sR_WContract_MST_CTE"), a);
    ASSERT_EQ(r.RecordCount(), 1);
    // Rows carry at least 58 columns, and the checks below read them at the grid's column
    // positions through cell.
    EXPECT_GE(r.FieldCount(), 58);
    const QVariantList &row = r.Rows().front();
    // Codes arrive already turned into display text, while StatusCode keeps the raw code.
    EXPECT_EQ(cell(row, Col::Status).toString(), u8("계약"));
    EXPECT_EQ(cell(row, Col::Name).toString(), u8("이서연"));
    EXPECT_EQ(cell(row, Col::OuterCycle).toString(), u8("주1회"));
    EXPECT_EQ(cell(row, Col::PaidCount).toLongLong(), 1);
    EXPECT_EQ(cell(row, Col::ArrearsAmount).toLongLong(), 30000);
    EXPECT_EQ(cell(row, Col::StatusCode).toString(), u8("1"));
}

// The last out- and in-wash dates are of washes done (a later planned one,
// or one of the other kind, does not count), the last paid date of payments
// paid; the page and the export's stream give the same.
TEST_P(ContractLists, LastWashAndPaidDatesAreOfWashesDoneAndPaymentsPaid)
{
    // For contract 1, type 0 washes are done on 03-05 and 03-19 and planned on 04-02; type 1 is
    // done on 03-07 and planned on 03-28. Contract 2 has only a planned wash.
    exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES "
                        "(?, 1, '2024-03-05', '1', '0'), (?, 2, '2024-03-19', '1', '0'), (?, 3, '2024-04-02', '0', '0'), "
                        "(?, 4, '2024-03-07', '1', '1'), (?, 5, '2024-03-28', '0', '1'), (?, 1, '2024-03-30', '0', '0')"),
         {cid(1), cid(1), cid(1), cid(1), cid(1), cid(2)});
    // An unpaid payment of contract 1 carries a later date, and a paid one of contract 2 is older
    // than its fixture payment, so neither changes the last paid date.
    exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, PAID_AMT) "
                        "VALUES (?, 3, '2024-05', '2024-05-20', '0', 30000), (?, 2, '2024-04', '2024-03-01', '1', 25000)"),
         {cid(1), cid(2)});
    struct Expected {
        int contract;
        const char *outWash, *inWash, *paid;
    };
    // Contract 1's last washes are the latest done of each type; contract 2's planned wash leaves
    // its dates empty; contract 3 has none of either.
    const Expected cases[] = {{1, "2024-03-19", "2024-03-07", "2024-03-10"},
                              {2, "", "", "2024-03-12"},
                              {3, "", "", ""}};
    const auto lastDates = [](const std::vector<QString> &row) {
        // Col values are 1-based grid columns, hence the - 1 when indexing a row.
        const auto at = [&row](int col) { return row[size_t(col - 1)]; };
        return std::vector<QString>{at(Col::LastOuterWash), at(Col::LastInnerWash), at(Col::LastPaid)};
    };
    QVariantList a = noFilter(u8("1"));
    a << 1 << 30;
    std::map<QString, std::vector<QString>> paged, streamed;
    const Recordset page = proc(QStringLiteral("sR_WContract_MST_CTE"), a);
    for (const QVariantList &row : page.Rows()) {
        std::vector<QString> texts;
        for (const QVariant &v : row)
            texts.push_back(v.toString());
        paged[texts[Col::Key - 1]] = lastDates(texts);
    }
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        ProcArgs args(a);
        // The row sink receives each row as text views, so the export path is checked on the same
        // columns as the page.
        args.setRowSink([&](DbTextRow row) {
            std::vector<QString> texts;
            for (const std::string_view v : row)
                texts.push_back(QString::fromUtf8(v.data(), qsizetype(v.size())));
            streamed[texts[Col::Key - 1]] = lastDates(texts);
            return true;
        });
        CallProcedure(s, QStringLiteral("sR_WContract_MST_CTE"), args);
    }));
    for (const Expected &c : cases) {
        const std::vector<QString> want{u8(c.outWash), u8(c.inWash), u8(c.paid)};
        EXPECT_EQ(paged[cid(c.contract)], want) << c.contract;
        EXPECT_EQ(streamed[cid(c.contract)], want) << c.contract;
    }
}

// The boolean flag turns the date condition on: with false the dates stay unset, so the log row
// from 2024 is listed among today's.
TEST_P(ContractLists, ChangeLogFiltersByPaddedChangerTypeAndDates)
{
    exec(QStringLiteral("INSERT INTO RContract_Log (LOG_NO, LOG_SEQ, CONTRACTID, LOG_TYPE, OLD_VALUE, NEW_VALUE, "
                        "LOG_DATE, LOG_ADMIN) VALUES (1, 1, ?, '01', '상담', '계약', '2024-03-05 10:00:00', 'A000000001'), "
                        "(2, 1, ?, '09', '1', '2', ?, 'A000000001'), (3, 1, ?, '10', '1', '2', ?, 'A000000002')"),
         {cid(1), cid(2), QDate::currentDate().toString(Qt::ISODate) + u8(" 08:00:00"), cid(7),
          QDate::currentDate().toString(Qt::ISODate) + u8(" 09:00:00")});
    // Every filter is checked on both procedures: the count's TCnt must equal the number of rows
    // the page returns.
    const auto rows = [](const QVariantList &args) {
        const Recordset c = proc(QStringLiteral("sGet_RContract_Log_CTE"), args);
        QVariantList all = args;
        all << 1 << 1000;
        const Recordset p = proc(QStringLiteral("sR_RContract_Log_CTE"), all);
        EXPECT_EQ(c.Value(QStringLiteral("TCnt")).toLongLong(), p.RecordCount());
        QStringList out;
        for (const QVariantList &row : p.Rows())
            out << cell(row, frmContract_Change::Col::Contract).toString() + QLatin1Char('/')
                       + cell(row, frmContract_Change::Col::Type).toString();
        return out;
    };
    const ListScope none;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(rows(ChangeLogArguments({}, 0, 0, false, today, today, none)),
              (QStringList{cid(7) + u8("/기본요금"), cid(2) + u8("/차량번호"), cid(1) + u8("/계약상태")}));
    // Changer 1 is padded to the first administrator's id, which drops contract 7's entry.
    EXPECT_EQ(rows(ChangeLogArguments({}, 0, 1, false, today, today, none)),
              (QStringList{cid(2) + u8("/차량번호"), cid(1) + u8("/계약상태")}));
    // Type 1 selects only entries of log type '01'.
    EXPECT_EQ(rows(ChangeLogArguments({}, 1, 0, false, today, today, none)), QStringList{cid(1) + u8("/계약상태")});
    // Contract "2" is padded to a full id, and with the flag set only today's entries count.
    EXPECT_EQ(rows(ChangeLogArguments(u8("2"), 0, 0, true, today, today, none)), QStringList{cid(2) + u8("/차량번호")});
    // With a head scope set, contract 7's entry, outside group H00001, is dropped.
    CurrentHeadId = u8("H00001");
    EXPECT_EQ(rows(ChangeLogArguments({}, 0, 0, false, today, today, none)),
              (QStringList{cid(2) + u8("/차량번호"), cid(1) + u8("/계약상태")}));
}

TEST_P(ContractLists, ProgressNotesFilterByNameNumberTypeRegistrantAndScope)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    exec(QStringLiteral("INSERT INTO RContract_Report (IDX, ContractID, ReportDt, ReportType, Report, AdminID, RegDt) "
                        "VALUES (1, ?, ?, 'B26001', '방문 상담 50%', 'A000000001', ?), "
                        "(2, ?, ?, 'B26002', '전화 안내', 'A000000002', ?), "
                        "(3, ?, '2024-03-05', 'B26001', '세차 확인', 'A000000001', '2024-03-05 10:00:00')"),
         {cid(1), today, today + u8(" 10:00:00"), cid(7), today, today + u8(" 11:00:00"), cid(3)});
    // Both procedures get the same arguments, and the page also gets rows 1 to 1000.
    const auto rows = [](const QVariantList &args) {
        const Recordset c = proc(QStringLiteral("sGet_RContract_Report_CTE"), args);
        QVariantList all = args;
        all << 1 << 1000;
        const Recordset p = proc(QStringLiteral("sR_RContract_Report_CTE"), all);
        EXPECT_EQ(c.Value(QStringLiteral("TCnt")).toLongLong(), p.RecordCount());
        std::vector<std::string> out;
        for (const QVariantList &row : p.Rows())
            out.push_back(cell(row, frmContract_DayReport::Col::Report).toString().toStdString());
        return out;
    };
    const QDate from(2024, 1, 1), to = QDate::currentDate();
    const ListScope none;
    using V = std::vector<std::string>;
    EXPECT_EQ(rows(DayReportArguments(0, {}, 0, 0, from, to, none)), (V{"2", "1", "3"}));
    // Field 0 searches customer names; field 1 searches contract numbers, where "3" is padded to
    // contract 3; field 2 searches note text, where "50%" matches literally.
    EXPECT_EQ(rows(DayReportArguments(0, u8("서연"), 0, 0, from, to, none)), (V{"2", "1"}));
    EXPECT_EQ(rows(DayReportArguments(1, u8("3"), 0, 0, from, to, none)), (V{"3"}));
    EXPECT_EQ(rows(DayReportArguments(2, u8("50%"), 0, 0, from, to, none)), (V{"1"}));
    // Type 26001 selects notes of type B26001, and registrant 2 selects the second administrator's
    // note.
    EXPECT_EQ(rows(DayReportArguments(0, {}, 26001, 0, from, to, none)), (V{"1", "3"}));
    EXPECT_EQ(rows(DayReportArguments(0, {}, 0, 2, from, to, none)), (V{"2"}));
    // A range of today only leaves out the note dated 2024-03-05.
    EXPECT_EQ(rows(DayReportArguments(0, {}, 0, 0, to, to, none)), (V{"2", "1"}));
    const Recordset counters = proc(QStringLiteral("sGet_RContract_Report_CTE"), DayReportArguments(0, {}, 0, 0, from, to, none));
    // ToDayCnt counts the two notes dated today.
    EXPECT_EQ(counters.Value(QStringLiteral("ToDayCnt")).toLongLong(), 2);
    CurrentAgentId = u8("H00001");
    // The sales group's scope drops the note on contract 7.
    EXPECT_EQ(rows(DayReportArguments(0, {}, 0, 0, from, to, none)), (V{"1", "3"}));
}

// An embedded catalog's statistics are gathered again only for tables that
// grew: a second connection to an unchanged catalog writes nothing, the
// full-text index's shadow tables (whose row ids count no rows) included.
TEST_P(ContractLists, ASecondConnectionToAnUnchangedCatalogAnalysesNoTable)
{
    if (GetParam().driver != QLatin1String("QSQLITE"))
        GTEST_SKIP() << "the server keeps its own statistics";
    // The catalog must already hold the shadow-table rows that the test's name mentions.
    ASSERT_GT(scalar(QStringLiteral("SELECT max(id) FROM WContract_Find_data")).toLongLong(), 1LL << 37)
        << "the full-text index holds a segment";
    // The first connection since the contracts came gathers what grew.
    DbCloseAll();
    // This connection gathers statistics for what grew; the next open must find nothing to gather.
    ASSERT_TRUE(DbOpen());
    DbCloseAll();
    {
        // A second, plain Qt connection to the same file watches for commits made by the program's
        // own connection.
        QSqlDatabase watch = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("watch"));
        watch.setDatabaseName(SqliteCatalogPath(db->target().catalog));
        ASSERT_TRUE(watch.open());
        // Changes with each commit of another connection.
        const auto commits = [&watch] {
            QSqlQuery q(QStringLiteral("PRAGMA data_version"), watch);
            return q.next() ? q.value(0).toLongLong() : -1;
        };
        const qint64 before = commits();
        ASSERT_TRUE(DbOpen());
        // Reopening must leave data_version unchanged, meaning the second connection wrote
        // nothing.
        EXPECT_EQ(commits(), before);
        watch.close();
    }
    // The connection is closed and its QSqlDatabase handle is out of scope before removeDatabase,
    // as Qt requires to drop a connection without a warning.
    QSqlDatabase::removeDatabase(QStringLiteral("watch"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ContractLists, testing::ValuesIn(TestEngines()), EngineParamName);

namespace {
class FreshCatalog : public testing::TestWithParam<TestEngine> {
protected:
    // State is reset both before and after, so each install starts from nothing and leaves nothing
    // behind.
    void SetUp() override { ResetDbState(); }
    void TearDown() override { ResetDbState(); }
    TestWorkstation ws;
};
} // namespace

// The program's output carries no Qt warning: a whole schema install, the
// server's name table and its triggers included, prints none.
TEST_P(FreshCatalog, InstallingTheSchemaPrintsNoQtWarning)
{
    const ScratchDb db(GetParam(), QStringLiteral("fresh"));
    // The catcher collects Qt warnings only while it exists, which covers the whole install.
    const QtWarningCatcher warnings;
    try {
        db.installSchema();
    } catch (const DbException &e) {
        // A database error is reported as a test failure and the warning check still runs.
        ADD_FAILURE() << e.error().description.toStdString();
    }
    EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.text();
}

INSTANTIATE_TEST_SUITE_P(Engines, FreshCatalog, testing::ValuesIn(TestEngines()), EngineParamName);

// ---------------------------------------------------------------- arguments

TEST(ContractListArguments, SearchBarAndPanelMapToTheirPositions)
{
    // Search field 1 is the customer name; the text is trimmed, status tag 8 maps to "C", the
    // apartment becomes "B" plus its number, and date field 7 fills the payment dates as yyyyMMdd.
    ContractSearchBar bar;
    bar.searchField = 1;
    bar.searchText = u8("  김민준  ");
    bar.statusTag = 8;
    bar.apartmentIndex = 2;
    bar.apartmentNumber = 88001;
    bar.dateField = 7;
    bar.from = QDate(2024, 3, 1);
    bar.to = QDate(2024, 3, 31);
    namespace Arg = ContractListArg;
    QVariantList a = ContractListArguments(bar, std::nullopt, {});
    ASSERT_EQ(a.size(), Arg::Count);
    EXPECT_EQ(a[Arg::CustName].toString(), u8("김민준"));
    EXPECT_TRUE(a[Arg::ContractNo].isNull() && a[Arg::Mobile].isNull());
    EXPECT_EQ(a[Arg::Status].toString(), u8("C"));
    EXPECT_EQ(a[Arg::Apartment].toString(), u8("B88001"));
    EXPECT_EQ(a[Arg::PaidDateFrom].toString(), u8("20240301"));
    EXPECT_EQ(a[Arg::PaidDateTo].toString(), u8("20240331"));
    for (int i : {Arg::Sido, Arg::Gugun, Arg::Dong, Arg::CarModel, Arg::OutCycle, Arg::InCycle, Arg::Head, Arg::Agent1,
                  Arg::Agent2, Arg::Manager, Arg::ConDateFrom, Arg::Arrears, Arg::Missed, Arg::RegAdmin, Arg::EditAdmin,
                  Arg::CancelAdmin})
        EXPECT_TRUE(a[i].isNull()) << i;

    // A blank text after trimming becomes null rather than an empty search, and intake mode sends
    // status "N" without payment dates.
    bar.intake = true;
    bar.searchText = u8("   ");
    a = ContractListArguments(bar, std::nullopt, {});
    EXPECT_TRUE(a[Arg::CustName].isNull());
    EXPECT_EQ(a[Arg::Status].toString(), u8("N"));
    EXPECT_TRUE(a[Arg::PaidDateFrom].isNull()); // the intake list has no payment dates

    // Outer cycle 13 is sent as "13", inner cycle 1 as "01"; arrears 0 goes out as "0", and user
    // kind index 2 fills EditAdmin only.
    ContractPanelValues panel;
    panel.sido = u8("서울특별시");
    panel.outCycleIndex = 14;
    panel.outCycle = 13;
    panel.inCycleIndex = 2;
    panel.inCycle = 1;
    panel.head = u8("H00001");
    panel.arrearsIndex = 2;
    panel.arrears = 0;
    panel.userKindIndex = 2;
    panel.user = u8("A000000003");
    a = ContractListArguments(bar, panel, {});
    EXPECT_EQ(a[Arg::Sido].toString(), u8("서울특별시"));
    EXPECT_TRUE(a[Arg::Gugun].isNull());
    EXPECT_EQ(a[Arg::OutCycle].toString(), u8("13"));
    EXPECT_EQ(a[Arg::InCycle].toString(), u8("01"));
    EXPECT_EQ(a[Arg::Head].toString(), u8("H00001"));
    EXPECT_EQ(a[Arg::Arrears].toString(), u8("0"));
    EXPECT_TRUE(a[Arg::RegAdmin].isNull() && a[Arg::CancelAdmin].isNull());
    EXPECT_EQ(a[Arg::EditAdmin].toString(), u8("A000000003"));

    // A channel user's own values win over the panel's boxes.
    a = ContractListArguments(bar, panel, {u8("H00002"), u8("G00001"), {}});
    // The third argument, the user's scope, overrides the panel's head and fills the branch; its
    // empty third value leaves Agent2 null.
    EXPECT_EQ(a[Arg::Head].toString(), u8("H00002"));
    EXPECT_EQ(a[Arg::Agent1].toString(), u8("G00001"));
    EXPECT_TRUE(a[Arg::Agent2].isNull());
}

// Digits, with or without the prefix letter, are padded to the given width after the prefix, and
// extra leading zeros are dropped, so "0000000000000123" becomes W000000000123; other ids stay as
// they are.
TEST(ContractListArguments, IdsAreMatchedZeroPadded)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {{"123", "W000000000123"}, {"w123", "W000000000123"}, {"W000000000123", "W000000000123"},
                 {"0000000000000123", "W000000000123"}, {"A12", "A12"}, {"12가", "12가"}};
    for (const auto &c : cases)
        EXPECT_EQ(PaddedId(u8(c.in), QLatin1Char('W'), 12).toString(), u8(c.out)) << c.in;
    EXPECT_EQ(PaddedId(u8("1"), QLatin1Char('A'), 9).toString(), u8("A000000001"));
    // A blank id gives null, so no condition is set.
    EXPECT_TRUE(PaddedId(u8("  "), QLatin1Char('A'), 9).isNull());
}

TEST(ContractListArguments, NotesAndChangeLogPositions)
{
    const QDate d(2024, 3, 5);
    // The note text is trimmed, type 26001 gains the "B" prefix, registrant 3 becomes "A3", dates
    // become yyyyMMdd, and the scope's head fills Head.
    QVariantList a = DayReportArguments(2, u8(" 방문 "), 26001, 3, d, d, {u8("H00001"), {}, {}});
    ASSERT_EQ(a.size(), DayReportArg::Count);
    EXPECT_EQ(a[DayReportArg::Report].toString(), u8("방문"));
    EXPECT_EQ(a[DayReportArg::ReportType].toString(), u8("B26001"));
    EXPECT_EQ(a[DayReportArg::Registrant].toString(), u8("A3"));
    EXPECT_EQ(a[DayReportArg::ReportDateFrom].toString(), u8("20240305"));
    EXPECT_TRUE(a[DayReportArg::RegDateFrom].isNull() && a[DayReportArg::RegDateTo].isNull()
                && a[DayReportArg::Unused].isNull());
    EXPECT_EQ(a[DayReportArg::Head].toString(), u8("H00001"));
    // With the date flag false, both change-log dates stay null, and an empty contract number
    // gives null.
    a = ChangeLogArguments(u8(""), 18, 1, false, d, d, {});
    ASSERT_EQ(a.size(), ChangeLogArg::Count);
    EXPECT_EQ(a[ChangeLogArg::Type].toString(), u8("18"));
    EXPECT_EQ(a[ChangeLogArg::Changer].toString(), u8("1"));
    EXPECT_TRUE(a[ChangeLogArg::ContractNo].isNull() && a[ChangeLogArg::DateFrom].isNull()
                && a[ChangeLogArg::DateTo].isNull());
}
} // namespace
