#include "AdminRights.h"
#include "CurrentUser.h"
#include "FrmLogin.h"
#include "HostileProbe.h"
#include "HostileUser.h"
#include "ListScreen.h"
#include "MDIForm1.h"
#include "ProgramTest.h"
#include "SalesTotals.h"
#include "Password.h"
#include "Rights.h"
#include "Setup.h"
#include "SpreadGrid.h"
#include "StaffWindows.h"
#include "StatisticsScreen.h"
#include "TestSupport.h"
#include "WashCounts.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgSerchCustom.h"
#include "frmContract_Payment_Status.h"
#include "frmTaxReport.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// The rows of the business, one of each owner: head office (HQ), the other
// sales group (SEOUL), the channel user's branch (BRANCH) and another branch
// office of the same group (OTHER). Each marker is in the customer's and the
// invoice's name, so every list that shows a name shows whose row it is.
const QStringList kMarkers{QStringLiteral("HQ"), QStringLiteral("SEOUL"), QStringLiteral("BRANCH"),
                           QStringLiteral("OTHER")};

enum User { HeadOffice, SalesGroup, Channel };

struct Login {
    const char *name;
    const char *loginId;
    const char *agentId; // the staff record's AgentID
};
const Login kLogins[] = {{"headOffice", "hq01", nullptr},
                         {"salesGroup", "gg01", "H00002"},
                         {"channel", "mp01", "G00003"}};
const QString kPassword = QStringLiteral("scope2026");

// Users of the three kinds, made through the staff editor's save and the
// rights matrix's save (read rights only), and the rows of every list.
class Scope : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        ASSERT_TRUE(DbOpen());
        seedOrganisation();
        for (const Login &l : kLogins)
            makeUser(l);
        seedBusiness();
        DbCloseAll();
    }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        ASSERT_TRUE(OpenRun([&](DbSession &s) { s.exec(sql, binds); }))
            << sql.toStdString() << ": " << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    }

    void seedOrganisation()
    {
        const QString stamp = QStringLiteral("2024-01-01 00:00:00");
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', ?, ?), ('H00002', ?, ?)"),
             {u8("서울영업그룹"), stamp, u8("경기영업그룹"), stamp});
        exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgLevel, HeadID, PreAgentID1, PreAgentID2, RegDt) "
                            "VALUES ('G00001', ?, 1, 'H00002', NULL, NULL, ?), "
                            "('G00002', ?, 2, 'H00002', 'G00001', NULL, ?), "
                            "('G00003', ?, 3, 'H00002', 'G00001', 'G00002', ?), "
                            "('G00004', ?, 1, 'H00002', NULL, NULL, ?), "
                            "('G00005', ?, 1, 'H00001', NULL, NULL, ?)"),
             {u8("수원지사"), stamp, u8("영통지점"), stamp, u8("망포대리점"), stamp, u8("성남지사"), stamp,
              u8("강남지사"), stamp});
        // Apartments of no owner, of the other group, of the channel user's
        // branch and of another branch office of the same group.
        exec(QStringLiteral("INSERT INTO BasicCode (BasicCd, BasicType, Value1, IsUse, BASIC_AGENTID, RegDt) VALUES "
                            "('B88901', '88', 'SCOPEAPT1', '1', NULL, ?), ('B88902', '88', 'SCOPEAPT2', '1', 'H00001', ?), "
                            "('B88903', '88', 'SCOPEAPT3', '1', 'G00003', ?), ('B88904', '88', 'SCOPEAPT4', '1', 'G00004', ?)"),
             {stamp, stamp, stamp, stamp});
        // One car model of head office, of each group and of two channels.
        exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, CAR_STATUS, CAR_AGENTID, "
                            "REG_DATE) VALUES ('90001', 'SCOPECAR1', 1, '1', NULL, ?), "
                            "('90002', 'SCOPECAR2', 1, '1', 'H00001', ?), ('90003', 'SCOPECAR3', 1, '1', 'H00002', ?), "
                            "('90004', 'SCOPECAR4', 1, '1', 'G00003', ?), ('90005', 'SCOPECAR5', 1, '1', 'G00004', ?)"),
             {stamp, stamp, stamp, stamp, stamp});
    }

    // sI_Admin as the staff editor calls it, then read rights on every screen.
    void makeUser(const Login &l)
    {
        ASSERT_TRUE(DbOpen());
        DbCommand.Clear();
        DbCommand.CommandText = QStringLiteral("sI_Admin");
        const auto add = [](const char *name, DbType type, int size, const QVariant &value) {
            DbCommand.Append(QString::fromLatin1(name), type, ParamDir::Input, size, value);
        };
        const QVariant none;
        add("@AdminNm", DbType::VarChar, 30, QString::fromLatin1(l.name));
        add("@JuminNo", DbType::VarChar, 50, none);
        add("@LoginID", DbType::VarChar, 20, QString::fromLatin1(l.loginId));
        add("@Passwd", DbType::VarChar, 20, kPassword);
        add("@Approve", DbType::Char, 1, QStringLiteral("1"));
        add("@UseType", DbType::Char, 1, QStringLiteral("0"));
        add("@Buseo", DbType::Char, 10, none);
        add("@Jikwi", DbType::Char, 10, none);
        add("@TelNo", DbType::VarChar, 15, none);
        add("@HPhoneNo", DbType::VarChar, 15, none);
        add("@ZipCode", DbType::Char, 7, none);
        add("@Address1", DbType::VarChar, 80, none);
        add("@Address2", DbType::VarChar, 80, none);
        add("@MailAddr", DbType::VarChar, 80, none);
        add("@Remark", DbType::VarChar, 250, none);
        add("@AgentID", DbType::Char, 6, l.agentId ? QVariant(QString::fromLatin1(l.agentId)) : QVariant());
        ASSERT_TRUE(DbCommand.Execute()) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
        const QString id = DbCommand.Parameter(QStringLiteral("@AdminID")).toString();
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(OpenRun([&](DbSession &s) {
            std::vector<RightsRow> rows;
            const Recordset codes = s.query(QStringLiteral("SELECT ModuleCd FROM AdminModule"));
            for (const QVariantList &row : codes.Rows())
                rows.emplace_back(row[0].toString(), QStringLiteral("1100000"));
            SaveAdminRights(s, id, rows);
        }));
    }

    void seedBusiness()
    {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString now = today + QStringLiteral(" 09:00:00");
        struct Owner {
            const char *head;
            const char *agent1;
            const char *agent2;
            const char *taxAgent;
        };
        const Owner owners[] = {{nullptr, nullptr, nullptr, nullptr},
                                {"H00001", "G00005", nullptr, "H00001"},
                                {"H00002", "G00001", "G00002", "G00003"},
                                {"H00002", "G00004", nullptr, "G00004"}};
        const auto text = [](const char *s) { return s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
        for (int i = 0; i < 4; ++i) {
            const Owner &o = owners[i];
            const QString cust = QStringLiteral("C%1").arg(i + 1, 12, 10, QLatin1Char('0'));
            exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, HTELNO, CUST_STATUS, HEAD_ID, REG_DATE) "
                                "VALUES (?, ?, '010-0000-0000', '0', ?, ?)"),
                 {cust, u8("고객") + kMarkers[i], text(o.head), now});
            // A running contract and an intake request of the same owner.
            for (const char *status : {"1", "0"}) {
                const QString contract =
                    QStringLiteral("W%1").arg(i + 1 + (status[0] == '0' ? 10 : 0), 12, 10, QLatin1Char('0'));
                exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CON_DATE, CON_S_DATE, "
                                    "CON_E_DATE, CUSTID, CAR_NO, BASE_AMT, TOTAL_AMT, cHeadID, cAgentID1, cAgentID2, "
                                    "REG_DATE) VALUES (?, ?, ?, ?, '2099-12-31', ?, ?, 30000, 30000, ?, ?, ?, ?)"),
                     {contract, QString::fromLatin1(status), today, today, cust, kMarkers[i], text(o.head),
                      text(o.agent1), text(o.agent2), now});
            }
            const QString contract = QStringLiteral("W%1").arg(i + 1, 12, 10, QLatin1Char('0'));
            exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, "
                                "REG_DATE) VALUES (?, 1, ?, '0', '0', ?)"),
                 {contract, today, now});
            // One payment paid and one in arrears, both today.
            for (const char *paid : {"1", "0"})
                ASSERT_TRUE(OpenRun([&](DbSession &s) {
                    ProcArgs a(QVariantList{contract, today.left(7), today, QString::fromLatin1(paid),
                                            QStringLiteral("01"), QStringLiteral("1"), 30000, QVariant(), QVariant()});
                    CallProcedure(s, QStringLiteral("sI_Payment_Demo"), a);
                }));
            exec(QStringLiteral("INSERT INTO TaxMst (TaxCd, TMakeType, OwnRegNo, IndexNo, TMakeDt, TVatType, TPutType, "
                                "TTaxType, Tar_CorpNm, ETaxNo, E_Tax_Status, AgentCd, RegDt) "
                                "VALUES (?, '1', '123-45-67890', ?, ?, '0', '0', '0', ?, ?, '1', ?, ?)"),
                 {i + 1, QString::number(i + 1), today, u8("거래") + kMarkers[i],
                  QStringLiteral("DOC%1").arg(i + 1), text(o.taxAgent), now});
        }
        exec(QStringLiteral("INSERT INTO Company (CorpID, CorpNm, CorpStatus, CorpType, RegDt) "
                            "VALUES ('P000000001', 'COMPANY', '1', 'B0801', ?)"),
             {now});
    }

    void logIn(const Login &l) { LoginTest::logIn(QString::fromLatin1(l.loginId), kPassword); }
};

// The markers in the texts of a grid, in marker order.
QString markersIn(const SpreadGrid *grid)
{
    const QString text = GridRows(grid).join(QLatin1Char('\n'));
    QStringList seen;
    for (const QString &m : kMarkers)
        if (text.contains(m))
            seen << m;
    return seen.join(QLatin1Char(','));
}

// A list window opened as the menu opens it, on its all-rows tab and without
// a date filter where it has them, searched.
// name's rows on its 전체 tab, searched for customerName when given (with
// counted, its first counter after the rows: "rows/count").
QString searchList(const QString &name, const QString &customerName = {}, bool counted = false)
{
    auto *list = ShowActiveWindow<ListScreen>(name);
    if (!list)
        return QStringLiteral("not opened");
    if (list->CbDays)
        list->CbDays->setCurrentIndex(0);
    if (list->TabControl)
        for (int i = 0; i < list->TabControl->count(); ++i)
            if (list->TabControl->tabText(i).contains(u8("전  체")) || list->TabControl->tabText(i).contains(u8("전 체")))
                list->TabControl->setCurrentIndex(i);
    if (!customerName.isEmpty()) {
        for (int i = 0; i < list->CbSerch->count(); ++i)
            if (list->CbSerch->itemText(i).contains(u8("고객")))
                list->CbSerch->setCurrentIndex(i);
        list->txtSerch->setText(customerName);
    }
    list->BtnSerch->click();
    const QString rows = markersIn(list->fpSpread);
    list->txtSerch->clear();
    return counted ? rows + QLatin1Char('/') + list->lblCnt.front()->text().remove(QLatin1Char(',')).trimmed() : rows;
}

// A statistics window of the given kind, searched for this month; null when
// it does not load.
StatisticsScreen *searchedStatistics(const QString &name, const char *kind)
{
    auto &r = WindowRegistry::instance();
    r.unload(name);
    auto *w = dynamic_cast<StatisticsScreen *>(r.load(name));
    if (!w)
        return nullptr;
    w->BTYPE(QString::fromLatin1(kind));
    ShowOrRaiseWindow(name);
    w->BtnSerch_Click();
    return w;
}

// A count label of a statistics window of the given kind, for this month.
QString statisticsCount(const QString &name, const char *kind, int countLabel)
{
    StatisticsScreen *w = searchedStatistics(name, kind);
    return w ? w->countLabel(countLabel) : QStringLiteral("not loaded");
}

// A column of the total row of a statistics window of the given kind, for this month.
QString statisticsTotal(const QString &name, const char *kind, int col)
{
    StatisticsScreen *w = searchedStatistics(name, kind);
    if (!w)
        return QStringLiteral("not loaded");
    const int rows = w->fpSpread->MaxRows();
    return rows == 0 ? QStringLiteral("0") : w->fpSpread->Text(col, rows);
}

// The sales groups laid as rows of the sales by group (their keys, before
// the unassigned row and the sum row).
QString salesGroupRows()
{
    auto &r = WindowRegistry::instance();
    const QString name = QStringLiteral("frmTOTAl_CODE");
    r.unload(name);
    auto *w = dynamic_cast<StatisticsScreen *>(r.load(name));
    if (!w)
        return QStringLiteral("not loaded");
    w->BTYPE(QStringLiteral("0"));
    ShowOrRaiseWindow(name);
    w->BtnSerch_Click();
    QStringList keys;
    for (int row = 1; row <= w->fpSpread->MaxRows() - 2; ++row)
        keys << w->fpSpread->Text(SalesCol::Key, row).trimmed();
    return keys.join(QLatin1Char(','));
}

// The total count of the collection summary's total row.
QString summaryCount()
{
    auto *list = ShowActiveWindow<ListScreen>(QStringLiteral("frmContract_Payment_Status"));
    if (!list)
        return QStringLiteral("not opened");
    list->BtnSerch->click();
    const int rows = list->fpSpread->MaxRows();
    return rows == 0 ? QStringLiteral("0") : list->fpSpread->Text(frmContract_Payment_Status::Col::PaidCount, rows);
}

// The arrears list's counter of unpaid payments on its first tab (1회 연체)
// and on [전  체], as "first/all".
QString arrearsCounters()
{
    auto *list = ShowActiveWindow<ListScreen>(QStringLiteral("frmContract_Delay"));
    if (!list || !list->TabControl)
        return QStringLiteral("not opened");
    QStringList seen;
    for (int tab : {0, list->TabControl->count() - 1}) {
        list->TabControl->setCurrentIndex(tab);
        list->BtnSerch->click();
        seen << list->lblCnt.front()->text().trimmed();
    }
    return seen.join(QLatin1Char('/'));
}

QString customerPicker()
{
    auto &r = WindowRegistry::instance();
    auto *picker = dynamic_cast<dlgSerchCustom *>(r.load(QStringLiteral("dlgSerchCustom")));
    if (!picker)
        return QStringLiteral("not loaded");
    picker->show();
    (void)QTest::qWaitForWindowExposed(picker);
    picker->txtSerch->setText(u8("고객"));
    picker->BtnSerch_Click();
    const QString seen = markersIn(picker->spCustomer);
    picker->close();
    r.unload(QStringLiteral("dlgSerchCustom"));
    return seen;
}

// Whether the company list shows the one company.
QString companies()
{
    auto *list = ShowActiveWindow<ListScreen>(QStringLiteral("frmCompany"));
    if (!list)
        return QStringLiteral("not opened");
    list->BtnSerch->click();
    return GridRows(list->fpSpread).join(QLatin1Char('\n')).contains(QStringLiteral("COMPANY")) ? QStringLiteral("COMPANY")
                                                                                              : QString();
}

struct WindowCase {
    const char *window;
    std::function<QString()> seen;
    std::array<const char *, 3> expected; // head office, sales group, channel
};

TEST_P(Scope, EachUserSeesTheRowsOfItsPartOfTheOrganisationInEveryWindow)
{
    const char *all = "HQ,SEOUL,BRANCH,OTHER";
    const auto list = [](const char *name) { return [name] { return searchList(QString::fromLatin1(name)); }; };
    const std::vector<WindowCase> cases{
        // Customers of the user's group and those of no group; companies belong to no group.
        {"customers", list("frmCustomer"), {all, "HQ,BRANCH,OTHER", "HQ,BRANCH,OTHER"}},
        {"customer picker", customerPicker, {all, "HQ,BRANCH,OTHER", "HQ,BRANCH,OTHER"}},
        {"companies", companies, {"COMPANY", "COMPANY", "COMPANY"}},
        {"intake", list("frmContract_Setp1"), {all, "BRANCH,OTHER", "BRANCH"}},
        {"contracts", list("frmContract_Setp2"), {all, "BRANCH,OTHER", "BRANCH"}},
        {"washes", list("frmContract_Setp3"), {all, "BRANCH,OTHER", "BRANCH"}},
        {"schedule", list("frmContract_Setp4"), {all, "BRANCH,OTHER", "BRANCH"}},
        {"payments", list("frmContract_Payment"), {all, "BRANCH,OTHER", "BRANCH"}},
        {"arrears", list("frmContract_Delay"), {all, "BRANCH,OTHER", "BRANCH"}},
        // A name every customer's name holds: the rows and counter of the user's own.
        {"contracts by name", [] { return searchList(QStringLiteral("frmContract_Setp2"), u8("고객"), true); },
         {"HQ,SEOUL,BRANCH,OTHER/4", "BRANCH,OTHER/2", "BRANCH/1"}},
        {"arrears by name", [] { return searchList(QStringLiteral("frmContract_Delay"), u8("고객")); },
         {all, "BRANCH,OTHER", "BRANCH"}},
        // One unpaid payment a running contract: counted from the kept counts.
        {"arrears counters", arrearsCounters, {"4/4", "2/2", "1/1"}},
        // Two payments a contract.
        {"collection summary", summaryCount, {"8", "4", "2"}},
        // The invoice of a group user, of the group's channels; a channel user's, under its branch.
        {"tax invoices", list("frmTaxReport"), {all, "BRANCH,OTHER", "BRANCH"}},
        {"sales statistics",
         [] { return statisticsCount(QStringLiteral("frmTOTAl_DT"), "0", SalesCount::Contracts); },
         {"4", "2", "1"}},
        // No row of another sales group, which could never show figures.
        {"sales by group", salesGroupRows, {"H00002,H00001", "H00002", "H00002"}},
        {"wash statistics",
         [] { return statisticsCount(QStringLiteral("frmContract_Status"), "0", frmContract_Status::Count::Total); },
         {"4", "2", "1"}},
        // Customers signed up this month (가입수 of the total row), as the customer list counts them.
        {"sign-up statistics",
         [] { return statisticsTotal(QStringLiteral("frmCustomerDaySum"), "0", frmCustomerDaySum::Col::SignUps); },
         {"4", "3", "3"}},
    };
    for (int user = HeadOffice; user <= Channel; ++user) {
        const Login &l = kLogins[user];
        logIn(l);
        for (const WindowCase &c : cases) {
            EXPECT_EQ(c.seen(), QString::fromLatin1(c.expected[size_t(user)])) << l.name << " / " << c.window;
            for (const MsgBoxCall &b : boxes.calls())
                ADD_FAILURE() << l.name << " / " << c.window << ": " << b.text.toStdString();
            boxes.clear();
        }
        logOut();
    }
}

// The procedures behind the lists, called as a window asking for the other
// sales group (H00001) would: head office is narrowed to it, the group and
// channel users keep their own part whatever the window sends. A record
// read by its id is found only within the user's part.
TEST_P(Scope, TheProceduresKeepTheUsersScopeWhateverTheWindowSends)
{
    const QVariant other = QStringLiteral("H00001");
    const QVariant null;
    const QString first = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const QString last = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    // The sum of a field over the rows a procedure returns; without a field, the rows.
    const auto total = [](const char *procedure, QVariantList args, const char *field) {
        qlonglong n = 0;
        EXPECT_TRUE(OpenRun([&](DbSession &s) {
            ProcArgs a(args);
            const Recordset r = CallProcedure(s, QString::fromLatin1(procedure), a);
            for (const QVariantList &row : r.Rows())
                n += field ? row.at(r.FieldIndex(QString::fromLatin1(field))).toLongLong() : 1;
        }));
        return QString::number(n);
    };
    // How many of the four owners' records a single-record read gives,
    // asked by key (pattern of the owner's number) and further arguments.
    const auto found = [&total](const char *procedure, const char *pattern, const QVariantList &more) {
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            n += total(procedure, QVariantList{QString::fromLatin1(pattern).arg(i, 12, 10, QLatin1Char('0'))} + more,
                       nullptr)
                     .toInt();
        return QString::number(n);
    };
    QVariantList payments(18);
    payments[8] = other;
    QVariantList washes(29);
    washes[18] = other;
    struct Case {
        const char *name;
        std::function<QString()> seen;
        std::array<const char *, 3> expected; // head office, sales group, channel
    };
    const std::vector<Case> cases{
        {"payments", [&] { return total("sGet_Payment_CTE", payments, "TCnt"); }, {"2", "4", "2"}},
        {"washes", [&] { return total("sGet_WContract_SUB_CTE", washes, "TCnt"); }, {"1", "2", "1"}},
        {"collection summary",
         [&] { return total("sR_Payment_Status", {first, last, null, other, null, null}, "T_CNT"); }, {"2", "4", "2"}},
        {"sales statistics",
         [&] { return total("sR_TOTAL_DT_Status", {QStringLiteral("0"), first, last, other, null, null}, "CONCNT"); },
         {"1", "2", "1"}},
        {"customer picker", [&] { return total("sR_Serch_Customer_QV", {null, other, null, null, u8("고객")}, nullptr); },
         {"2", "3", "3"}},
        // The organisation pickers, asked for every row.
        {"sales group picker", [&] { return total("sR_Serch_Agent", {null, 0, null, null, null}, nullptr); },
         {"2", "1", "1"}},
        {"channel picker", [&] { return total("sR_Serch_Agent", {null, 9, null, null, null}, nullptr); },
         {"5", "4", "2"}},
        {"staff picker", [&] { return total("sR_Serch_Admin", {null, null, null, null, null, null, null}, nullptr); },
         {"3", "2", "1"}},
        {"apartment picker",
         [&] {
             return total("sR_BasicCode", {u8("88"), null, u8("SCOPEAPT"), null, null, null, null, null, null},
                          nullptr);
         },
         {"4", "3", "2"}},
        // Head office's models and those of the user's own group and channel.
        {"car-model picker", [&] { return total("sR_Serch_CAR_QV", {null, null, null, u8("SCOPECAR")}, nullptr); },
         {"5", "2", "3"}},
        // The records the editors open by id, one of each owner asked for.
        {"contract by id", [&] { return found("sGet_WContract_MST", "W%1", {}); }, {"4", "2", "1"}},
        {"customer by id", [&] { return found("sGet_Customer", "C%1", {}); }, {"4", "3", "3"}},
        {"payment by id", [&] { return found("sGet_PAYMENT", "W%1", {1}); }, {"4", "2", "1"}},
        {"wash by id", [&] { return found("sGet_WContract_SUB", "W%1", {1}); }, {"4", "2", "1"}},
        {"tax invoice by id",
         [&] {
             int n = 0;
             for (int i = 1; i <= 4; ++i)
                 n += total("sGet_TaxMst", {i}, nullptr).toInt();
             return QString::number(n);
         },
         {"4", "2", "1"}},
    };
    for (int user = HeadOffice; user <= Channel; ++user) {
        logIn(kLogins[user]);
        for (const Case &c : cases)
            EXPECT_EQ(c.seen(), QString::fromLatin1(c.expected[size_t(user)])) << kLogins[user].name << " / " << c.name;
        logOut();
    }
}

// The tax list's service buttons, pressed by a user who may only read: the
// state refresh asks nothing and writes nothing without the update right; the
// service page needs the print right.
TEST_P(Scope, AReadOnlyUserChangesNothingThroughTheTaxServiceButtons)
{
    logIn(kLogins[SalesGroup]);
    auto *list = ShowActiveWindow<frmTaxReport>(QStringLiteral("frmTaxReport"));
    ASSERT_TRUE(list);
    list->CbDays->setCurrentIndex(0);
    list->BtnSerch->click();
    ASSERT_EQ(list->fpSpread->MaxRows(), 2);
    boxes.clear();
    for (int index : {frmTaxReport::Button::TaxResult, frmTaxReport::Button::TaxService}) {
        list->BtnFunc[size_t(index)]->click();
        ASSERT_EQ(boxes.count(), 1u) << index;
        EXPECT_TRUE(boxes.last().text.contains(index == frmTaxReport::Button::TaxResult ? u8("[수정권한]") : u8("[출력권한]")))
            << boxes.last().text.toStdString();
        boxes.clear();
    }
    QTest::keyClick(list->fpSpread, Qt::Key_F7);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(u8("[출력권한]")));
    boxes.clear();
    logOut();

    // With the update right the refresh asks first; No leaves every state.
    ASSERT_TRUE(OpenRun([](DbSession &s) {
        const QString id =
            s.scalar(QStringLiteral("SELECT AdminID FROM Admin WHERE LoginID = ?"), {QStringLiteral("gg01")}).toString();
        EXPECT_EQ(UpdateAdminView(s, id, QStringLiteral("D0001"), QStringLiteral("1101000")), 1);
    }));
    logIn(kLogins[SalesGroup]);
    list = ShowActiveWindow<frmTaxReport>(QStringLiteral("frmTaxReport"));
    ASSERT_TRUE(list);
    list->CbDays->setCurrentIndex(0);
    list->BtnSerch->click();
    boxes.clear();
    boxes.answer(MsgAnswer::No);
    list->BtnFunc[frmTaxReport::Button::TaxResult]->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("전송결과 반영"));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo);
    boxes.clear();
    ASSERT_TRUE(OpenRun([](DbSession &s) {
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM TaxMst WHERE E_Tax_Status = '1'")).toInt(), 4);
    }));
}

// A user with read rights only presses every button and key of every list
// on its first row, and double-clicks it: no row of the business changes.
TEST_P(Scope, AReadOnlyUserChangesNothingFromAnyList)
{
    logIn(kLogins[SalesGroup]);
    const QStringList before = BusinessRows();
    for (const QString &name : WindowRegistry::instance().registeredNames()) {
        if (WindowRegistry::instance().kind(name) != WindowKind::MdiChild)
            continue;
        auto *list = ShowActiveWindow<ListScreen>(name);
        if (!list)
            continue;
        list->BtnSerch->click();
        if (list->fpSpread->MaxRows() > 0)
            list->fpSpread->SetActiveRow(1);
        {
            const ModalCloser closer;
            for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F6, Qt::Key_F7, Qt::Key_Delete})
                QTest::keyClick(list->fpSpread, key);
            QTest::mouseDClick(list->fpSpread->viewport(), Qt::LeftButton, {},
                               list->fpSpread->visualRect(list->fpSpread->model()->index(0, 1)).center());
        }
        if (IsFormLoaded(name))
            ClickEveryButton(list, {u8("닫기")}, [](const QString &) {});
        boxes.clear();
        WindowRegistry::instance().unload(name);
        FlushDeletes();
    }
    EXPECT_EQ(BusinessRows(), before);
    boxes.clear();
}

// Stored names with markup, after a login through the login window: the main
// window's status bar, the rights matrix's header and the labels of every
// window (each list searched and its first row opened) show them as typed.
TEST_P(Scope, NoLabelShowsStoredMarkup)
{
    const QString name = u8("경기직원<b>x</b>");
    const QString markup = QStringLiteral("<b>x</b>");
    ASSERT_TRUE(OpenRun([&](DbSession &s) {
        s.exec(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm) VALUES ('1234567890', ?)"),
               {u8("세차") + markup});
        // The head-office user becomes a manager with every right, named with markup.
        const QString id =
            s.scalar(QStringLiteral("SELECT AdminID FROM Admin WHERE LoginID = 'hq01'")).toString();
        s.exec(QStringLiteral("UPDATE Admin SET AdminNm = ?, Approve = '0' WHERE AdminID = ?"), {name, id});
        std::vector<RightsRow> rows;
        const Recordset codes = s.query(QStringLiteral("SELECT ModuleCd FROM AdminModule"));
        for (const QVariantList &row : codes.Rows())
            rows.emplace_back(row[0].toString(), kAllRights);
        SaveAdminRights(s, id, rows);
        for (const char *sql : {"UPDATE Customer SET CUSTNM = CUSTNM || ?", "UPDATE Company SET CorpNm = CorpNm || ?",
                                "UPDATE TaxMst SET Tar_CorpNm = Tar_CorpNm || ?",
                                "UPDATE AgentHead SET AgentNm = AgentNm || ?", "UPDATE Agent SET AgentNm = AgentNm || ?",
                                "UPDATE WContract_MST SET REMARK1 = ?", "UPDATE Payment SET REMARK = ?"})
            s.exec(QString::fromLatin1(sql), {markup});
    }));
    logIn(kLogins[HeadOffice]);
    ASSERT_EQ(CurrentAdminName, name);
    QStringList findings;
    for (const QString &l : RichTextLabels(MDIForm1::instance(false)))
        findings << QStringLiteral("MDIForm1: rich label ") + l;

    QStringList matrixLabels;
    DialogsOpenedBy([&] { OpenRightsMatrix(CurrentAdminId, name); }, &matrixLabels);
    for (const QString &l : matrixLabels)
        findings << QStringLiteral("rights matrix: rich label ") + l;

    for (const QString &window : WindowRegistry::instance().registeredNames()) {
        // The main window's own children are walked above.
        if (window == QStringLiteral("MDIForm1"))
            continue;
        for (const QString &f : HostileSweep(window, boxes))
            if (f.contains(QStringLiteral("rich label")))
                findings << f;
        boxes.clear();
    }
    EXPECT_EQ(findings.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Scope, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
