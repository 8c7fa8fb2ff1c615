/*
 * Registers the shell with the database layer: its schema and its demo seed, both under the number
 * 200, and its stored procedures. The demo seed inserts a fixed list of notices whose registration
 * times are set relative to the moment of seeding. NoticeAgeHours turns such a registration time
 * back into an age in whole hours.
 */
#include "Shell.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"

#include <algorithm>

extern const char *const kShellSchema;

namespace {
struct DemoNotice {
    const char *board;
    int postNo;
    const char *subject;
    int hoursAgo;
};

// Each hoursAgo becomes RegDt = now minus that many hours. Against kRecentNoticeHours (48), the
// posts at 3, 5, 20 and 40 hours are recent when seeded, and the others are not.
const DemoNotice kDemoNotices[] = {
    {"0", 12, "설 연휴 고객센터 운영 안내", 3},
    {"0", 11, "세차 요금표 개정 안내", 40},
    {"0", 10, "개인정보 처리방침 변경 안내", 120},
    {"1", 7, "3월 채널 영업 목표 공유", 20},
    {"1", 6, "신규 아파트 단지 영업 지침", 200},
    {"2", 31, "장마철 외부 세차 일정 조정", 52},
    {"2", 30, "세차 용품 발주 방법", 300},
    {"3", 88, "이번 주 회식 장소 추천 받습니다", 5},
    {"3", 87, "주차장 세차 시 유의사항 공유", 70},
};

void seedDemoNotices(DbSession &s)
{
    const QDateTime now = QDateTime::currentDateTime();
    // All nine inserts share one transaction, and commit is reached only after the last exec.
    DbTransaction tx(s);
    for (const DemoNotice &n : kDemoNotices)
        s.exec(QStringLiteral("INSERT INTO Notice (BoardType, PostNo, Subject, RegDt) VALUES (?, ?, ?, ?)"),
               {QString::fromLatin1(n.board), n.postNo, QString::fromUtf8(n.subject),
                now.addSecs(-3600LL * n.hoursAgo).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    tx.commit();
}
} // namespace

int NoticeAgeHours(const QString &regDt, const QDateTime &now)
{
    const QDateTime at = QDateTime::fromString(regDt.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!at.isValid())
        return -1;
    // Integer division truncates: 2 h 59 min ago gives 10740 / 3600 = 2. A future time gives a
    // negative secsTo, which is clamped to 0.
    return int(std::max<qint64>(0, at.secsTo(now) / 3600));
}

void RegisterShell()
{
    RegisterSchema(200, QStringLiteral("shell"), kShellSchema);
    RegisterShellProcedures();
    // The static is initialised once, so repeated calls register the demo seed only once. The
    // schema and procedures are registered on every call.
    static const bool seeded = (RegisterDemoSeed(200, seedDemoNotices), true);
    Q_UNUSED(seeded);
}
