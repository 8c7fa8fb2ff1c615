#include "AdminRights.h"
#include "ProcSupport.h"
#include "TestSupport.h"
#include "Workstations.h"

namespace {
class StaffWorkstations : public BusinessDbTest {};

// The editor's parameters of a new staff member with the given login ID.
ProcArgs newStaff(const QString &name, const QString &loginId)
{
    QVector<DbParam> v;
    const auto add = [&v](const char *n, const QVariant &value) {
        v << DbParam{QString::fromLatin1(n), DbType::VarChar, ParamDir::Input, 0, value};
    };
    add("@AdminNm", name);
    add("@JuminNo", {});
    add("@LoginID", loginId);
    add("@Passwd", QStringLiteral("secret1"));
    add("@Approve", QStringLiteral("1"));
    add("@UseType", QStringLiteral("0"));
    for (const char *n : {"@Buseo", "@Jikwi", "@TelNo", "@HPhoneNo", "@ZipCode", "@Address1", "@Address2", "@MailAddr",
                          "@Remark", "@AgentID"})
        add(n, {});
    return ProcArgs(v);
}
} // namespace

// Two workstations checked the same free login ID and save at once.
TEST_P(StaffWorkstations, OneLoginIdSavedAtOnceIsTakenOnceTheOthersGetTheMessage)
{
    // Few rounds: every save hashes a password, which takes its time.
    constexpr int kRounds = 2;
    const Workstations::Race race = Workstations::race(db->target(), 2, kRounds, [](Workstations::Context &w) {
        ProcArgs a = newStaff(QStringLiteral("직원%1").arg(w.index), QStringLiteral("same%1").arg(w.round));
        CallProcedure(w.session, QStringLiteral("sI_Admin"), a);
    });
    Workstations::expectOneSavedPerRound(
        race, 2, kRounds, QStringLiteral("중복 ID : 이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffWorkstations, testing::ValuesIn(TestEngines()), EngineParamName);

// Both workstations loaded one staff record and save it at the same moment.
TEST_P(StaffWorkstations, TwoSavesOfOneLoadedStaffRecordAtOnceTheLaterIsToldItChanged)
{
    constexpr int kRounds = 6;
    QString id;
    db->run([&](DbSession &s) {
        ProcArgs a = newStaff(QStringLiteral("직원"), QStringLiteral("shared"));
        DbTransaction tx(s);
        CallProcedure(s, QStringLiteral("sI_Admin"), a);
        tx.commit();
        id = a.text(QStringLiteral("@AdminID"));
    });
    const Workstations::Race race = Workstations::saveLoadedAtOnce(
        db->target(), kRounds, QStringLiteral("sGet_Admin"), id, [&](Workstations::Context &w, const QVariant &version) {
            ProcArgs a = newStaff(QStringLiteral("직원%1-%2").arg(w.round).arg(w.index), QStringLiteral("shared"));
            a.setOutput(QStringLiteral("@AdminID"), id);
            a.setOutput(QStringLiteral("@ROW_VERSION"), version);
            a.setOutput(QStringLiteral("@Passwd"), QVariant()); // an empty box keeps the password
            CallProcedure(w.session, QStringLiteral("sU_Admin"), a);
        });
    Workstations::expectOneSavedPerRound(race, 2, kRounds, kRowChangedText);
}

// The last two staff members with the staff-management right are deleted
// from two workstations at once: one delete goes through, the other is
// refused, so someone can still manage the staff.
TEST_P(StaffWorkstations, TheLastTwoManagersDeletedAtOnceLeaveOne)
{
    for (int round = 0; round < 3; ++round) {
        QString ids[2];
        db->run([&](DbSession &s) {
            DbTransaction tx(s);
            s.exec(QStringLiteral("DELETE FROM AdminView"));
            s.exec(QStringLiteral("DELETE FROM Admin"));
            for (int i = 0; i < 2; ++i) {
                ProcArgs a = newStaff(QStringLiteral("관리자%1").arg(i), QStringLiteral("boss%1r%2").arg(i).arg(round));
                CallProcedure(s, QStringLiteral("sI_Admin"), a);
                ids[i] = a.text(QStringLiteral("@AdminID"));
                s.exec(QStringLiteral("UPDATE Admin SET Approve = '0' WHERE AdminID = ?"), {ids[i]});
                UpdateAdminView(s, ids[i], QStringLiteral("Z0002"), kAllRights);
            }
            tx.commit();
        });
        const Workstations::Race race = Workstations::race(db->target(), 2, 1, [&](Workstations::Context &w) {
            ProcArgs a(QVariantList{ids[w.index]});
            CallProcedure(w.session, QStringLiteral("sD_Admin"), a);
        });
        Workstations::expectOneSavedPerRound(
            race, 2, 1,
            QStringLiteral("삭제불가 : 직원관리 권한을 가진 마지막 관리자는 삭제할 수 없습니다. 먼저 다른 직원에게 "
                           "권한을 주십시오."));
        db->run([](DbSession &s) { EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 1); });
    }
}
