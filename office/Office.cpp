/*
 * Registers the office tools with the shared start-up registries: the schema under number 1400,
 * the office procedures, a demo seed for that schema, and factories for the schedule, board,
 * board-category and holiday windows, each with its window kind. The demo seed goes through the
 * same procedures and argument builders that the windows use. Its schedule entries are placed
 * relative to the current date, so the demo always shows entries around today.
 */
#include "Office.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "ScheduleArgs.h"
#include "WindowRegistry.h"
#include "dlgHoliday.h"
#include "dlgUpdateBoardCd.h"
#include "dlgUpdateMonth.h"
#include "frmBoard.h"
#include "frmBoardCode.h"
#include "frmMonthDays.h"
#include "OfficeProcedures.h"

#include <QDate>

extern const char *const kOfficeSchema;

namespace {
// A few entries around today, a holiday and the boards' categories, all
// written as the windows write them.
void seedDemoOffice(DbSession &s)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const auto entry = [&](const QDate &day, const char *time, const char *subject, const char *content,
                           bool repeated, bool personal) {
        // The entry is sent through ScheduleArgs with an empty monthId, so each seeded entry goes
        // in through the insert path the entry dialog uses.
        ScheduleEntry e;
        e.day = day.toString(Qt::ISODate);
        e.time = QString::fromLatin1(time);
        e.subject = QString::fromUtf8(subject);
        e.content = QString::fromUtf8(content);
        e.repeated = repeated;
        if (repeated)
            e.endDay = day.addMonths(5).toString(Qt::ISODate);
        e.personal = personal;
        ProcArgs args = ScheduleArgs(e);
        CallProcedure(s, QStringLiteral("sI_DaysMonth"), args);
    };
    // first.addDays(4) is the fifth day of the current month, so the monthly meeting falls in the
    // month on display.
    entry(first.addDays(4), "09:30", "월례회의", "지점별 실적 점검\r\n다음 달 계획", true, false);
    entry(today, "14:00", "신규 계약 방문", "강남구 아파트 관리사무소 방문", false, false);
    entry(today.addDays(2), "10:00", "세차 장비 점검", "고압 세척기 점검 요청", false, false);
    entry(today.addDays(7), "16:30", "개인 메모", "거래처 회신 확인", false, true);

    PositionalArgs<HolidayArg::Index> christmas;
    // Christmas is taken in the current year, so the holiday falls in the year shown by the
    // calendar.
    christmas[HolidayArg::Day] = QDate(today.year(), 12, 25).toString(Qt::ISODate);
    christmas[HolidayArg::Name] = QStringLiteral("성탄절");
    ProcArgs holiday(christmas.list());
    CallProcedure(s, QStringLiteral("sS_Holiday"), holiday);

    const auto category = [&](const char *board, const char *name) {
        // The widths, 15 for the board code and 60 for the name, are the sizes sI_BoardCode is
        // called with here.
        ProcArgs args({DbParam{QStringLiteral("@BBS_CODE"), DbType::VarChar, ParamDir::Input, 15, QString::fromLatin1(board)},
                       DbParam{QStringLiteral("@CATE_NAME"), DbType::VarChar, ParamDir::Input, 60, QString::fromUtf8(name)}});
        CallProcedure(s, QStringLiteral("sI_BoardCode"), args);
    };
    category("B0000001", "인사");
    category("B0000001", "영업지침");
    category("B0000002", "채널 소식");
    category("B0000003", "업무 문의");
    category("B0000004", "자유 주제");
}
} // namespace

void RegisterOffice()
{
    RegisterSchema(1400, QStringLiteral("office"), kOfficeSchema);
    RegisterOfficeProcedures();
    // The initializer of a function-local static runs only on the first call, so calling
    // RegisterOffice again does not register the seed a second time.
    static const bool seeded = (RegisterDemoSeed(1400, seedDemoOffice), true);
    Q_UNUSED(seeded);
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(QStringLiteral("frmMonthDays"), WindowKind::MdiChild, [] { return new frmMonthDays; });
    r.registerWindow(QStringLiteral("dlgUpdateMonth"), WindowKind::Modal, [] { return new dlgUpdateMonth; });
    r.registerWindow(QStringLiteral("frmBoard"), WindowKind::Modal, [] { return new frmBoard; });
    r.registerWindow(QStringLiteral("frmBoardCode"), WindowKind::MdiChild, [] { return new frmBoardCode; });
    r.registerWindow(QStringLiteral("dlgUpdateBoardCd"), WindowKind::Modal, [] { return new dlgUpdateBoardCd; });
    r.registerWindow(QStringLiteral("dlgHoliday"), WindowKind::Modal, [] { return new dlgHoliday; });
}
