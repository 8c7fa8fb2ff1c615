#include "CarCatalog.h"

#include "BenchTexts.h"
#include "Codes.h"
#include "Db.h"
#include "ListBench.h"

#include <QDate>

namespace {

// Part of the catalog's name: a change of the rows' shape below changes it.
const char *const kCarCatalogShape = "m2";
// Of every 100,000 models, those registered in the month the catalog was
// made (5.8 %, as an office registering models steadily sees them pile up
// toward the present).
constexpr int kMonthShare = 5800;
// Owners beside head office: ten sales groups and 50 channels.
constexpr int kOwners = 60;

} // namespace

// The models, registered over the three years before the month the catalog
// is made in (more of them lately) and, kMonthShare in 100,000, in that
// month up to today by the database's clock; most in use and of head
// office, the others of a sales group or a channel, so that the kept counts
// hold some 80,000 rows of status, owner and day.
void GenerateBenchCars(DbSession &s, int models)
{
    const bool pg = s.dialect().isPostgres();
    const BenchTexts t(pg);
    const QString i = QStringLiteral("i");
    // Days before the month's first: 1 … 1,094, three times denser near
    // the month than three years before it.
    const QString u = QStringLiteral("(%1 % 1000)").arg(t.hash(i, 6));
    const QString daysBack = QStringLiteral("(1 + %1 * (%1 + 1000) * 1095 / 2000000)").arg(u);
    const QString inMonth = QStringLiteral("%1 % 100000 < %2").arg(t.hash(i, 1)).arg(kMonthShare);
    const QString dayOfMonth = QStringLiteral("%1 % %2").arg(t.hash(i, 5));
    const QString seconds = QStringLiteral("(%1 % 36000)").arg(t.hash(i, 4));
    const QString day =
        pg ? QStringLiteral("to_char(date_trunc('month', LOCALTIMESTAMP) + CASE WHEN %1 THEN (%2 * interval '1 day') "
                            "ELSE (-%3 * interval '1 day') END + interval '8 hours' + %4 * interval '1 second', "
                            "'YYYY-MM-DD HH24:MI:SS')")
                 .arg(inMonth, dayOfMonth.arg(QStringLiteral("extract(day FROM LOCALTIMESTAMP)::int")), daysBack,
                      seconds)
           : QStringLiteral("datetime('now', 'localtime', 'start of month', CASE WHEN %1 THEN '+' || %2 ELSE '-' || "
                            "%3 END || ' days', '+' || (28800 + %4) || ' seconds')")
                 .arg(inMonth,
                      dayOfMonth.arg(QStringLiteral("CAST(strftime('%d', 'now', 'localtime') AS INTEGER)")),
                      daysBack, seconds);
    // One model in four belongs to a sales group ("H00001" …) or a channel.
    const QString owner = QStringLiteral("CASE WHEN %1 % 4 <> 0 THEN NULL WHEN %1 / 4 % %2 < 10 THEN 'H' || %3 ELSE %4 END")
                              .arg(t.hash(i, 2))
                              .arg(kOwners)
                              .arg(BenchPadded(pg, QStringLiteral("1 + %1 / 4 % %2").arg(t.hash(i, 2)).arg(kOwners), 5),
                                   BenchPadded(pg, QStringLiteral("100 + %1 / 4 % %2").arg(t.hash(i, 2)).arg(kOwners),
                                               6));
    const QString values = QStringLiteral("%1, 'B900' || (i % 9 + 1), ") + t.carModel(i)
                           + QStringLiteral(", '01', 10000 + (i % 50) * 1000, "
                                            "CASE WHEN i % 7 = 0 THEN NULL WHEN i % 3 <> 0 THEN 1 ELSE i % 1000 END, ")
                           + t.carRemark(i)
                           + QStringLiteral(", CASE WHEN i % 10 = 0 THEN '0' ELSE '1' END, %2, %3, NULL, NULL, NULL");
    const QString columns = QStringLiteral(
        "INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_MST_TYPE, CAR_TYPE_NM, CAR_WASH_TYPE, CAR_WASH_AMT, ORDER_BY_SEQ, "
        "REMARK, CAR_STATUS, CAR_AGENTID, REG_DATE, REG_ADMIN, EDIT_DATE, EDIT_ADMIN) ");
    // Ids of seven digits: more models than the program numbers.
    if (pg) {
        s.exec(QStringLiteral("SET statement_timeout = 0"));
        s.exec(QStringLiteral("ALTER TABLE CAR_MST ALTER COLUMN CAR_TYPE_ID TYPE VARCHAR(7)"));
        // The statements the schema's install prepared read the id as it was.
        DbForgetStatements(s.database().connectionName());
    }
    const BenchSeries n(pg, models);
    // The kept counts are made once after the load, by the program's own
    // rebuild, not also by the triggers.
    if (pg)
        s.exec(QStringLiteral("ALTER TABLE CAR_MST DISABLE TRIGGER USER"));
    BenchLoad(s, n.with + columns + QStringLiteral("SELECT ") + values.arg(BenchPadded(pg, i, 7), owner, day) + n.from);
    RebuildCarCounts(s);
    if (pg)
        s.exec(QStringLiteral("ALTER TABLE CAR_MST ENABLE TRIGGER USER"));
}

QString CarCatalogName(int models)
{
    return QStringLiteral("cars_%1_%2_%3_%4")
        .arg(models)
        .arg(QDate::currentDate().toString(QStringLiteral("yyyyMM")), QLatin1String(kCarCatalogShape),
             QLatin1String(kBenchTextsVersion));
}
