/*
 * Registers the staff schema, the staff procedures and a demo seed that inserts four staff
 * records. Each record is inserted through the sI_Admin procedure and then gets one rights row per
 * AdminModule code through SaveAdminRights, all inside one transaction per person. An approve
 * value of "0" starts every code with every right, and any other value starts it with none. The
 * rights listed for a person then replace that default for their codes.
 */
#include "Staff.h"

#include "AdminRights.h"
#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "StaffProcedures.h"
#include "ProcSupport.h"

#include <vector>

extern const char *const kStaffSchema;

namespace {
// A staff record as the staff editor saves it, with the rights the matrix gives.
struct DemoStaff {
    const char *name;
    const char *birth;
    QString login;
    QString password;
    const char *approve;
    const char *buseo;
    const char *jikwi;
    const char *mobile;
    const char *remark;
    std::vector<RightsRow> rights; // codes not listed hold no right
};

// Yields Null for a null pointer or an empty text, so optional fields reach the procedure as Null
// rather than as blank strings.
QVariant ArgText(const char *text)
{
    return text && *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// Inserts through sI_Admin and grants through the matrix's save.
void addStaff(DbSession &s, const DemoStaff &d)
{
    // Every text argument is an input VarChar of size 0; only @Approve and @UseType are declared
    // as Char with a length of one.
    const auto text = [](const char *name, const QVariant &value) {
        return DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, value};
    };
    ProcArgs args({
        text("@AdminNm", ArgText(d.name)),
        text("@JuminNo", ArgText(d.birth)),
        text("@LoginID", d.login),
        text("@Passwd", d.password),
        DbParam{QStringLiteral("@Approve"), DbType::Char, ParamDir::Input, 1, ArgText(d.approve)},
        DbParam{QStringLiteral("@UseType"), DbType::Char, ParamDir::Input, 1, QStringLiteral("0")},
        text("@Buseo", ArgText(d.buseo)),
        text("@Jikwi", ArgText(d.jikwi)),
        text("@TelNo", {}),
        text("@HPhoneNo", ArgText(d.mobile)),
        text("@ZipCode", {}),
        text("@Address1", {}),
        text("@Address2", {}),
        text("@MailAddr", {}),
        text("@Remark", ArgText(d.remark)),
        text("@AgentID", {}),
    });
    DbTransaction tx(s);
    CallProcedure(s, QStringLiteral("sI_Admin"), args);
    // The new staff id is read back from the arguments under @AdminID after the call, and it keys
    // every rights row saved below.
    const QString id = args.text(QStringLiteral("@AdminID"));
    std::vector<RightsRow> rows;
    for (Recordset codes = s.query(QStringLiteral("SELECT ModuleCd FROM AdminModule ORDER BY ModuleCd"));
         !codes.Eof(); codes.MoveNext()) {
        const QString code = codes.Text(QStringLiteral("ModuleCd"));
        // With approve "0" each code starts at kAllRights, and with any other value at kNoRights;
        // e.g. the second demo entry has approve "1", so it gets "1111101" on A0001 and "0000000"
        // on any code it does not list.
        QString flags = QString::fromUtf8(d.approve) == QLatin1String("0") ? kAllRights : kNoRights;
        // The loop does not stop at the first match, so a later entry for the same code wins.
        for (const auto &[granted, grantedFlags] : d.rights)
            if (granted == code)
                flags = grantedFlags;
        rows.emplace_back(code, flags);
    }
    // If a rights row is missing, this throws and the tx.commit below is never reached.
    SaveAdminRights(s, id, rows);
    tx.commit();
}

// A head-office administrator, and three office staff with rights of their own.
void seedDemoStaff(DbSession &s)
{
    const auto r = [](const char *code, const char *flags) {
        return RightsRow{QString::fromLatin1(code), QString::fromLatin1(flags)};
    };
    // The first entry has approve "0" and lists no rights, so it holds every right. The last has
    // approve "2" and lists none, so it holds no right.
    const DemoStaff staff[] = {
        {"관리자", nullptr, kDemoManagerLogin, kDemoManagerPassword, "0", nullptr, nullptr, "010-5000-1000", nullptr, {}},
        {"이수진", "880412", QStringLiteral("sujin"), QStringLiteral("sujin2024"), "1", "B16001", "B17002", "010-3141-5926",
         "접수·계약 담당",
         {r("A0000", "1111111"), r("A0001", "1111101"), r("A0008", "1111100"), r("A0009", "1100010"),
          r("C0000", "1111111"), r("C0002", "1101100"), r("B0000", "1100000"), r("X0006", "1111000")}},
        {"박준호", "910203", QStringLiteral("junho"), QStringLiteral("junho2024"), "1", "B16004", "B17001", "010-2718-2818", "수납·연체 관리",
         {r("D0000", "1111110"), r("D0001", "1100110"), r("D0002", "1000010"), r("C0000", "1000000"),
          r("F0000", "1100010"), r("F0001", "1100010")}},
        {"최민석", "790925", QStringLiteral("minseok"), QStringLiteral("minseok2024"), "2", "B16005", nullptr, "010-1618-0339",
         "현장 세차팀장 (연락 전용)", {}},
    };
    for (const DemoStaff &d : staff)
        addStaff(s, d);
}
} // namespace

void RegisterStaff()
{
    RegisterSchema(1000, QStringLiteral("staff"), kStaffSchema);
    RegisterStaffProcedures();
    // The function-local static runs RegisterDemoSeed only on the first call, however often
    // RegisterStaff is called; the comma expression only gives the static a value.
    static const bool seeded = (RegisterDemoSeed(1000, seedDemoStaff), true);
    Q_UNUSED(seeded);
}
