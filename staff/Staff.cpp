#include "Staff.h"

#include "AdminRights.h"
#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "procedures.h"

extern const char *const kStaffSchema;

namespace {
// A head-office administrator, created as the staff editor creates one and
// granted every right as the rights matrix grants it.
void seedDemoManager(DbSession &s)
{
    const auto text = [](const char *name, const QVariant &value) {
        return DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, value};
    };
    ProcArgs args({
        text("@AdminNm", QStringLiteral("관리자")),
        text("@JuminNo", {}),
        text("@LoginID", kDemoManagerLogin),
        text("@Passwd", kDemoManagerPassword),
        DbParam{QStringLiteral("@Approve"), DbType::Char, ParamDir::Input, 1, QStringLiteral("0")},
        DbParam{QStringLiteral("@UseType"), DbType::Char, ParamDir::Input, 1, QStringLiteral("0")},
        text("@Buseo", {}),
        text("@Jikwi", {}),
        text("@TelNo", {}),
        text("@HPhoneNo", {}),
        text("@ZipCode", {}),
        text("@Address1", {}),
        text("@Address2", {}),
        text("@MailAddr", {}),
        text("@Remark", {}),
        text("@AgentID", {}),
    });
    DbTransaction tx(s);
    CallProcedure(s, QStringLiteral("sI_Admin"), args);
    const QString id = args.text(QStringLiteral("@AdminID"));
    for (Recordset codes = s.query(QStringLiteral("SELECT ModuleCd FROM AdminModule ORDER BY ModuleCd"));
         !codes.Eof(); codes.MoveNext())
        UpdateAdminView(s, id, codes.Text(QStringLiteral("ModuleCd")), kAllRights);
    tx.commit();
}
} // namespace

void RegisterStaff()
{
    RegisterSchema(1000, QStringLiteral("staff"), kStaffSchema);
    RegisterStaffProcedures();
    static const bool seeded = (RegisterDemoSeed(1000, seedDemoManager), true);
    Q_UNUSED(seeded);
}
