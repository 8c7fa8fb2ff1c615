/*
 * Registers the customers module: its schema and a schema step hook, its procedures, a demo seed,
 * and the list and dialog windows with WindowRegistry. The demo seed writes its records through
 * the same insert procedures the dialogs call. save() turns name/value pairs into VarChar input
 * parameters and reads back the key under a given name. The generated customer and company keys
 * are collected in array order, and contact persons are then attached to chosen entries by index.
 * All seed writes share one transaction that commits at the end.
 */
#include "Customers.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "WindowRegistry.h"
#include "dlgSerchCustom.h"
#include "dlgUpdateCompany.h"
#include "dlgUpdateCustomer.h"
#include "dlgUpdateCustomerSub.h"
#include "frmCompany.h"
#include "frmCustomer.h"
#include "CustomerProcedures.h"

#include <initializer_list>
#include <utility>

// Schema script of the customers module, handed to RegisterSchema below.
extern const char *const kCustomersSchema;

namespace {
using Fields = std::initializer_list<std::pair<const char *, const char *>>;

// Calls a save procedure with named text parameters, as the dialogs do.
QString save(DbSession &s, const char *procedure, Fields fields, const char *keyOut)
{
    QVector<DbParam> params;
    for (const auto &[name, value] : fields)
        params << DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0,
                          value ? QVariant(QString::fromUtf8(value)) : QVariant()};
    ProcArgs args(params);
    CallProcedure(s, QString::fromLatin1(procedure), args);
    return args.text(QString::fromLatin1(keyOut));
}

// Phone number and remark are always Null, and an empty admin ID is also sent as Null.
void contact(DbSession &s, const char *procedure, const char *ownerParam, const QString &owner, const char *name,
             const char *dept, const char *position, const char *mobile, const char *mail, const QString &admin)
{
    // The UTF-8 buffers are kept in locals so their constData pointers stay valid for the whole
    // save call.
    const QByteArray ownerUtf8 = owner.toUtf8();
    const QByteArray adminUtf8 = admin.toUtf8();
    save(s, procedure,
         {{ownerParam, ownerUtf8.constData()},
          {"@SustNm", name},
          {"@SBuseo", dept},
          {"@SJikwi", position},
          {"@STelNo", nullptr},
          {"@SHPhoneNo", mobile},
          {"@SMailAddr", mail},
          {"@SRemark", nullptr},
          {"@AdminID", admin.isEmpty() ? nullptr : adminUtf8.constData()}},
         ownerParam);
}

// A few customers and trading partners with their contact persons, saved
// through the procedures the dialogs use, by the demo manager.
void seedDemoCustomers(DbSession &s)
{
    // The alphabetically first admin becomes the registering staff. If the lookup comes back
    // empty, by is null and REG_ADMIN/AdminID are sent as Null.
    const QString admin =
        s.scalar(QStringLiteral("SELECT AdminID FROM Admin ORDER BY AdminID LIMIT 1")).toString().trimmed();
    // adminUtf8 lives until the function ends, which keeps the by pointer valid for every save
    // below.
    const QByteArray adminUtf8 = admin.toUtf8();
    const char *by = admin.isEmpty() ? nullptr : adminUtf8.constData();
    // Nothing is committed until tx.commit() at the end of the seed.
    DbTransaction tx(s);
    struct Customer {
        const char *name, *kind, *level, *tel, *mobile, *apt, *dong, *ho, *car, *plate, *address, *email, *remark;
    };
    // A nullptr member is sent as Null for that parameter.
    const Customer customers[] = {
        {"김민준", "0", "B6001", "02-555-1234", "010-2345-6789", "B88001", "101", "1203", "00007", "12가 3456",
         "서울 강남구 삼성로 212", "minjun.kim@example.com", "주 1회 외부세차 선호"},
        {"이서연", "0", "B6004", "02-418-7788", "010-8765-4321", "B88002", "23", "502", "00016", "45나 6789",
         "서울 송파구 올림픽로 99", "seoyeon@example.com", nullptr},
        {"(주)한빛물류", "3", "B6003", "031-712-3300", "010-3131-2020", nullptr, nullptr, nullptr, "00022",
         "78다 1122", "경기 성남시 분당구 판교로 256", "fleet@hanbit-logis.example.com", "법인차량 5대 계약 상담"},
        {"박지훈", "1", "B6002", nullptr, "010-5050-7070", nullptr, nullptr, nullptr, "00024", "33라 4455",
         "인천 연수구 송도과학로 32", nullptr, "수입차 실내세차 요청"},
        {"최유나", "0", "B6001", nullptr, "010-9090-1212", "B88001", "105", "801", "00014", "90마 7788",
         "서울 강남구 삼성로 212", "yuna.choi@example.com", nullptr},
    };
    // IDs are appended in array order, so customerIds[2] is the key of the third customer row.
    QStringList customerIds;
    for (const Customer &c : customers)
        customerIds << save(s, "sI_Customer",
                            {{"@CUSTNM", c.name},      {"@CUST_STATUS", "0"},    {"@CUST_TYPE", c.kind},
                             {"@CUST_LEVEL", c.level}, {"@TELNO", c.tel},        {"@HTELNO", c.mobile},
                             {"@TARGET_NM", c.apt},    {"@TARGET_NO1", c.dong},  {"@TARGET_NO2", c.ho},
                             {"@ZIPCODE", nullptr},    {"@ADDRESS1", c.address}, {"@ADDRESS2", nullptr},
                             {"@EMAIL", c.email},      {"@CAR_TYPE_ID", c.car},  {"@CAR_NO", c.plate},
                             {"@REV_SMS", "1"},        {"@REV_EMAIL", "1"},      {"@REMARK", c.remark},
                             {"@REG_ADMIN", by}},
                            "@CUSTID");
    // Both contact persons belong to the third customer, through the key sI_Customer returned for
    // it.
    contact(s, "sI_CustomerSub", "@CustID", customerIds[2], "정하늘", "B16002", "B17004", "010-4411-2233",
            "sky.jung@hanbit-logis.example.com", admin);
    contact(s, "sI_CustomerSub", "@CustID", customerIds[2], "오세훈", "B16001", "B17003", "010-6622-1100", nullptr,
            admin);

    struct Company {
        const char *name, *kind, *regNo, *owner, *tel, *mobile, *uptae, *jongmok, *address, *bank, *account,
            *depositor, *depNo, *payDay;
    };
    // The third company has no account details or pay day, so those parameters go in as Null.
    const Company companies[] = {
        {"(주)클린케미칼", "B8002", "214-86-12345", "윤정호", "02-2631-4500", "010-7001-4500", "제조업", "세차용품",
         "서울 구로구 디지털로 300", "B62002", "110-234-567890", "(주)클린케미칼", nullptr, "B63002"},
        {"래미안대치팰리스 관리사무소", "B8004", "120-82-54321", "한영수", "02-561-0900", "010-3300-0900",
         "서비스업", "공동주택관리", "서울 강남구 삼성로 51길 37", "B62001", "004-21-0456-789", "한영수",
         "701215-1234567", "B63005"},
        {"스마트주차(주)", "B8003", "617-81-77889", "강도윤", "031-8017-2200", "010-2200-8017", "서비스업",
         "주차장운영", "경기 성남시 분당구 정자일로 95", "B62004", nullptr, nullptr, nullptr, nullptr},
    };
    // companyIds[0] and companyIds[1] are used for the contacts below and follow the array order.
    QStringList companyIds;
    for (const Company &c : companies)
        companyIds << save(s, "sI_Company",
                           {{"@AgentID", nullptr},   {"@CorpNm", c.name},       {"@CorpStatus", "1"},
                            {"@CorpType", c.kind},   {"@OwnRegNo", c.regNo},    {"@RepreNm", c.owner},
                            {"@TelNo1", c.tel},      {"@TelNo2", nullptr},      {"@HPhoneNo", c.mobile},
                            {"@FaxNo", nullptr},     {"@UpTae", c.uptae},       {"@JongMok", c.jongmok},
                            {"@ZipCode", nullptr},   {"@Address1", c.address},  {"@Address2", nullptr},
                            {"@EMail", nullptr},     {"@HomePage", nullptr},    {"@BankCd", c.bank},
                            {"@AccountNo", c.account}, {"@DepJuminNo", c.depNo}, {"@Depositer", c.depositor},
                            {"@PayDay", c.payDay},   {"@PayRemark", nullptr},   {"@UserFiled1", nullptr},
                            {"@UserFiled2", nullptr}, {"@UserFiled3", nullptr}, {"@UserFiled4", nullptr},
                            {"@Remark", nullptr},    {"@AdminID", by}},
                           "@CorpID");
    contact(s, "sI_CompanySub", "@CorpID", companyIds[0], "서지민", "B16001", "B17005", "010-7001-4511",
            "jimin.seo@cleanchem.example.com", admin);
    contact(s, "sI_CompanySub", "@CorpID", companyIds[1], "문경희", "B16002", "B17006", "010-3300-0911", nullptr,
            admin);
    contact(s, "sI_CompanySub", "@CorpID", companyIds[1], "임태현", "B16005", "B17002", "010-3300-0922", nullptr,
            admin);
    tx.commit();
}
} // namespace

// Registers the schema as "customers" with order 400, and runs AddCompanyRegNoIndex at step 2 of
// that schema.
void RegisterCustomers()
{
    RegisterSchema(400, QStringLiteral("customers"), kCustomersSchema);
    RegisterSchemaStepHook(QStringLiteral("customers"), 2, AddCompanyRegNoIndex);
    RegisterCustomerProcedures();
    // After the demo manager login (staff), who registers them.
    static const bool seeded = (RegisterDemoSeed(1040, seedDemoCustomers), true);
    // The function-local static registers the demo seed only on the first call, even if
    // RegisterCustomers runs again. The comma expression registers and then yields true.
    Q_UNUSED(seeded);

    // Each window is built by its factory lambda when loaded. The lists are MDI children and the
    // rest are modal dialogs.
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(QStringLiteral("frmCustomer"), WindowKind::MdiChild, [] { return new frmCustomer; });
    r.registerWindow(QStringLiteral("frmCompany"), WindowKind::MdiChild, [] { return new frmCompany; });
    r.registerWindow(QStringLiteral("dlgSerchCustom"), WindowKind::Modal, [] { return new dlgSerchCustom; });
    r.registerWindow(QStringLiteral("dlgUpdateCustomer"), WindowKind::Modal, [] { return new dlgUpdateCustomer; });
    r.registerWindow(QStringLiteral("dlgUpdateCompany"), WindowKind::Modal, [] { return new dlgUpdateCompany; });
    r.registerWindow(kContactDialog, WindowKind::Modal, [] { return new dlgUpdateCustomerSub; });
}
