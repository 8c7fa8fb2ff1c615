#include "CarModelFind.h"
#include "CodeProcedures.h"
#include "Codes.h"
#include "ProcSupport.h"
#include "TestSupport.h"
#include "Workstations.h"

#include <QElapsedTimer>
#include <QMutex>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

DbParam param(const char *name, const QVariant &value)
{
    return DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, value};
}

// Workstations saving new codes and car models at the same moment, each on
// its own connection to one catalog.
class ConcurrentKeys : public BusinessDbTest {};

TEST_P(ConcurrentKeys, EverySaveGetsItsOwnKey)
{
    constexpr int kWorkstations = 4;
    constexpr int kSavesEach = 25;
    const DbTarget target = db->target();
    QMutex failuresLock;
    QStringList failures;
    QElapsedTimer clock;
    clock.start();

    std::vector<std::thread> workstations;
    for (int w = 0; w < kWorkstations; ++w) {
        workstations.emplace_back([&, w] {
            try {
                WithDbConnection(target, [&](DbSession &s) {
                    for (int i = 0; i < kSavesEach; ++i) {
                        const QString name = QStringLiteral("W%1-%2").arg(w).arg(i);
                        ProcArgs car(QVector<DbParam>{
                            param("@CAR_STATUS", QStringLiteral("1")), param("@CAR_WASH_TYPE", QStringLiteral("01")),
                            param("@CAR_MST_TYPE", QVariant()), param("@CAR_TYPE_NM", name),
                            param("@CAR_WASH_AMT", 10000), param("@ORDER_BY_SEQ", i), param("@REMARK", QVariant()),
                            param("@CAR_AGENTID", QVariant()), param("@REG_ADMIN", QVariant())});
                        ProcArgs code(QVector<DbParam>{
                            param("@BasicType", QStringLiteral("11")), param("@Value1", name),
                            param("@Value2", QVariant()), param("@IsUse", QStringLiteral("1")),
                            param("@OrderKey", i), param("@BASIC_AGENTID", QVariant()),
                            param("@AdminID", QVariant())});
                        for (auto [proc, args] : {std::pair{"sI_CAR_MST", &car}, std::pair{"sI_BasicCode", &code}}) {
                            DbTransaction tx(s);
                            CallProcedure(s, QString::fromLatin1(proc), *args);
                            tx.commit();
                        }
                    }
                });
            } catch (const DbException &e) {
                const QMutexLocker lock(&failuresLock);
                failures << e.error().description;
            }
        });
    }
    for (std::thread &t : workstations)
        t.join();

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // Waits behind another save's lock, never the lock timeout.
    EXPECT_LT(clock.elapsed(), 60000);
    db->run([](DbSession &s) {
        const int total = kWorkstations * kSavesEach;
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM CAR_MST WHERE CAR_TYPE_NM LIKE 'W%'")).toInt(), total);
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(DISTINCT CAR_TYPE_ID) FROM CAR_MST WHERE CAR_TYPE_NM LIKE "
                                          "'W%'"))
                      .toInt(),
                  total);
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(DISTINCT BasicCd) FROM BasicCode WHERE Value1 LIKE 'W%'"))
                      .toInt(),
                  total);
    });
}

// Two workstations stopping the same model at once, a third starting it
// again: the kept counts move once per real change of status.
TEST_P(ConcurrentKeys, KeptCarCountsStayExactWhenOneModelIsEditedAtOnce)
{
    constexpr int kRounds = 20;
    const QStringList failures = Workstations::run(db->target(), 3, [&](Workstations::Context &w) {
        for (int round = 0; round < kRounds; ++round) {
            const QString id = QStringLiteral("%1").arg(round % 25 + 1, 5, 10, QLatin1Char('0'));
            w.sync();
            ProcArgs car(QVector<DbParam>{
                param("@CAR_TYPE_ID", id), param("@CAR_STATUS", w.index < 2 ? QStringLiteral("0") : QStringLiteral("1")),
                param("@CAR_WASH_TYPE", QStringLiteral("01")), param("@CAR_MST_TYPE", QVariant()),
                param("@CAR_TYPE_NM", QStringLiteral("M%1").arg(round)), param("@CAR_WASH_AMT", 10000),
                param("@ORDER_BY_SEQ", round), param("@REMARK", QVariant()), param("@CAR_AGENTID", QVariant()),
                param("@REG_ADMIN", QVariant())});
            DbTransaction tx(w.session);
            CallProcedure(w.session, QStringLiteral("sU_CAR_MST"), car);
            tx.commit();
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    db->run([](DbSession &s) {
        ProcArgs none;
        EXPECT_EQ(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0)
            << "kept counts differ from a recount";
        // A kept row gone wrong is found and repaired.
        s.exec(QStringLiteral("UPDATE CAR_MST_CNT SET CNT = CNT + 1 WHERE CAR_STATUS = '1'"));
        EXPECT_GT(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0);
        EXPECT_EQ(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0);
    });
}

// A car model's save as its editor sends it; an id makes it an update.
QVector<DbParam> carParams(const QString &name, const QString &status, const QVariant &id = QVariant(),
                           const QVariant &owner = QVariant())
{
    QVector<DbParam> p{param("@CAR_STATUS", status), param("@CAR_WASH_TYPE", QStringLiteral("01")),
                       param("@CAR_MST_TYPE", QVariant()), param("@CAR_TYPE_NM", name),
                       param("@CAR_WASH_AMT", 10000), param("@ORDER_BY_SEQ", QVariant()),
                       param("@REMARK", QVariant()), param("@CAR_AGENTID", owner),
                       param("@REG_ADMIN", QVariant())};
    if (id.isValid())
        p.prepend(param("@CAR_TYPE_ID", id));
    return p;
}

// The car-model list's counters of a name searched alone.
Recordset nameCounters(DbSession &s, const char *text)
{
    QVector<DbParam> filters(CarListArg::Count, param("@FILTER", QVariant()));
    filters[CarListArg::Name] = param("@CAR_TYPE_NM", QString::fromUtf8(text));
    ProcArgs count(filters);
    return CallProcedure(s, QStringLiteral("sGet_CAR_MST_CTE"), count);
}

// Four models of one owner and one day of registration, so that they share
// their two kept rows, saved on four workstations at once, half of them
// stopped while the other half are started again, then the other way round.
TEST_P(ConcurrentKeys, OppositeStatusChangesAtOnceAllSaveAndCountsStayExact)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "the embedded engine has one writer at a time";
    constexpr int kWorkstations = 4;
    constexpr int kSavesEach = 200;
    QStringList ids;
    db->run([&](DbSession &s) {
        for (int m = 0; m < kWorkstations; ++m) {
            ProcArgs car(carParams(QStringLiteral("S%1").arg(m), m % 2 ? QStringLiteral("0") : QStringLiteral("1")));
            DbTransaction tx(s);
            CallProcedure(s, QStringLiteral("sI_CAR_MST"), car);
            tx.commit();
            ids << car.text(QStringLiteral("@CAR_TYPE_ID"));
        }
        s.exec(QStringLiteral("UPDATE CAR_MST SET REG_DATE = '2026-01-05 09:00:00' WHERE CAR_TYPE_NM LIKE 'S%'"));
        ProcArgs none;
        CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none);
    });
    const Workstations::Race race
        = Workstations::race(db->target(), kWorkstations, kSavesEach, [&](Workstations::Context &w) {
              const bool stop = (w.index + w.round) % 2 == 0;
              ProcArgs car(carParams(QStringLiteral("S%1").arg(w.index), stop ? QStringLiteral("0") : QStringLiteral("1"),
                                     ids.at(w.index)));
              CallProcedure(w.session, QStringLiteral("sU_CAR_MST"), car);
          });
    EXPECT_TRUE(race.failures.isEmpty()) << race.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(race.refused.isEmpty()) << race.refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(race.saved, kWorkstations * kSavesEach);
    db->run([](DbSession &s) {
        ProcArgs none;
        EXPECT_EQ(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0)
            << "kept counts differ from a recount";
    });
}

// Workstations adding and renaming models whose names share their pieces
// (and stopping and starting them) at the same moment: every save goes
// through, and the counts of the names' pieces equal a recount, so that a
// name's counters equal what LIKE finds.
TEST_P(ConcurrentKeys, ModelsSharingPiecesOfTheirNamesSavedAtOnceKeepTheirCounts)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "the embedded engine has one writer at a time";
    constexpr int kWorkstations = 4;
    const QStringList names{QStringLiteral("쏘나타 2019 프리미엄"), QStringLiteral("뉴 쏘나타 2020 프리미엄"),
                            QStringLiteral("프리미엄 쏘나타 쏘나타"), QStringLiteral("G80 2019 Premium"),
                            QStringLiteral("g80 2019 premium 50%_")};
    QStringList ids;
    db->run([&](DbSession &s) {
        for (int m = 0; m < kWorkstations; ++m) {
            ProcArgs car(carParams(names.at(m), QStringLiteral("1")));
            DbTransaction tx(s);
            CallProcedure(s, QStringLiteral("sI_CAR_MST"), car);
            tx.commit();
            ids << car.text(QStringLiteral("@CAR_TYPE_ID"));
        }
    });
    const Workstations::Race race = Workstations::race(db->target(), kWorkstations, 40, [&](Workstations::Context &w) {
        const QString name = names.at((w.index + w.round) % names.size());
        const QString status = (w.index + w.round) % 3 ? QStringLiteral("1") : QStringLiteral("0");
        const bool add = w.round % 4 == 3;
        ProcArgs car(carParams(name, status, add ? QVariant() : QVariant(ids.at(w.index))));
        CallProcedure(w.session, add ? QStringLiteral("sI_CAR_MST") : QStringLiteral("sU_CAR_MST"), car);
    });
    EXPECT_TRUE(race.failures.isEmpty()) << race.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(race.refused.isEmpty()) << race.refused.join(QLatin1Char('\n')).toStdString();
    db->run([](DbSession &s) {
        ProcArgs none;
        EXPECT_EQ(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0)
            << "kept counts differ from a recount";
        for (const char *text : {"쏘나타", "엄 쏘나", "g80 2019", "G80 2019 P", "0%_", "쏘나타 쏘나타"}) {
            const Recordset counters = nameCounters(s, text);
            SqlFilter f;
            f.contains(s, QStringLiteral("CAR_TYPE_NM"), QString::fromUtf8(text));
            const Recordset liked = s.query(QStringLiteral("SELECT count(*), sum(CASE WHEN CAR_STATUS = '1' THEN 1 ELSE 0 "
                                                           "END) FROM CAR_MST")
                                                + f.where(),
                                            f.binds);
            EXPECT_EQ(counters.Value(QStringLiteral("TCnt")).toLongLong(), liked.Value(0).toLongLong()) << text;
            EXPECT_EQ(counters.Value(QStringLiteral("CAR_STATUS1")).toLongLong(), liked.Value(1).toLongLong()) << text;
        }
        // A piece's count gone wrong is found and repaired.
        s.exec(QStringLiteral("UPDATE CAR_MST_NamePart SET CNT = CNT + 1 WHERE PART = '쏘나타'"));
        EXPECT_GT(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0);
        EXPECT_EQ(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0);
    });
}

// The count check run as the program runs it (DbOpenProc) on this
// workstation while two others save car models whose names share pieces
// with each other: one stops and starts a model again and again, the other
// adds models. The check takes its locks in the saves' order (the model,
// its name's pieces, then CAR_MST_CNT), so no one waits in a circle: every
// save and every check goes through without a box, each check finds the
// counts exact, and rows made wrong on purpose are reported and repaired.
TEST_P(ConcurrentKeys, CountCheckBesideCarModelSavesLosesNoSaveAndReportsItsFigures)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "the embedded engine has one writer at a time";
    constexpr int kRounds = 100;
    const QStringList names{QStringLiteral("쏘나타 2020 프리미엄"), QStringLiteral("뉴 쏘나타 프리미엄"),
                            QStringLiteral("프리미엄 쏘나타 2021")};
    const QString sonatas = QStringLiteral("SELECT count(*) FROM CAR_MST WHERE CAR_TYPE_NM LIKE '%쏘나타%'");
    QString id;
    qint64 before = 0;
    db->run([&](DbSession &s) {
        ProcArgs car(carParams(names.at(0), QStringLiteral("1")));
        DbTransaction tx(s);
        CallProcedure(s, QStringLiteral("sI_CAR_MST"), car);
        tx.commit();
        id = car.text(QStringLiteral("@CAR_TYPE_ID"));
        before = s.scalar(sonatas + QStringLiteral(" AND CAR_STATUS = '1'")).toLongLong();
    });
    ASSERT_TRUE(DbOpen());
    std::atomic<bool> saving{true};
    Workstations::Race race;
    std::thread others([&] {
        race = Workstations::race(db->target(), 2, kRounds, [&](Workstations::Context &w) {
            if (w.index == 0) {
                ProcArgs car(carParams(names.at(0), w.round % 2 ? QStringLiteral("1") : QStringLiteral("0"), id));
                CallProcedure(w.session, QStringLiteral("sU_CAR_MST"), car);
            } else {
                ProcArgs car(carParams(names.at(w.round % names.size()), QStringLiteral("1")));
                CallProcedure(w.session, QStringLiteral("sI_CAR_MST"), car);
            }
        });
        saving = false;
    });
    int checks = 0;
    while (saving.load()) {
        if (!DbOpenProc(QStringLiteral("sU_CAR_MST_CNT_Check")))
            break;
        EXPECT_EQ(DbRecordset.Value(QStringLiteral("DIFF_CNT")).toLongLong(), 0) << "check " << checks;
        ++checks;
    }
    others.join();
    for (const MsgBoxCall &box : boxes.calls())
        ADD_FAILURE() << "box: " << box.text.toStdString();
    EXPECT_GT(checks, 0);
    EXPECT_TRUE(race.failures.isEmpty()) << race.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(race.refused.isEmpty()) << race.refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(race.saved, 2 * kRounds);
    db->run([&](DbSession &s) {
        // Every model added, the one stopped and started last started.
        EXPECT_EQ(s.scalar(sonatas).toLongLong(), before + kRounds);
        EXPECT_EQ(s.scalar(sonatas + QStringLiteral(" AND CAR_STATUS = '1'")).toLongLong(), before + kRounds);
    });

    // Rows made wrong past the triggers: a piece counted twice over, a
    // piece's rows gone, a piece no model holds, a kept count off by one.
    qint64 wrong = 0;
    for (const char *sql : {"UPDATE CAR_MST_NamePart SET CNT = CNT * 2 WHERE PART = '쏘나타' AND CNT <> 0",
                            "DELETE FROM CAR_MST_NamePart WHERE PART = '프리미엄' AND CNT <> 0",
                            "INSERT INTO CAR_MST_NamePart (PART, CAR_STATUS, CNT) VALUES ('없는말', '1', 3)",
                            "UPDATE CAR_MST_CNT SET CNT = CNT + 1 WHERE CAR_STATUS = '1'"}) {
        db->run([&](DbSession &s) { wrong += s.exec(QString::fromUtf8(sql)); });
    }
    ASSERT_GE(wrong, 4);
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sU_CAR_MST_CNT_Check")));
    EXPECT_EQ(DbRecordset.Value(QStringLiteral("DIFF_CNT")).toLongLong(), wrong);
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sU_CAR_MST_CNT_Check")));
    EXPECT_EQ(DbRecordset.Value(QStringLiteral("DIFF_CNT")).toLongLong(), 0);
    DbClose();
}

// An embedded catalog in the write-ahead log's mode, as the program keeps a
// business catalog: a reader then holds no writer back.
void keepWriteAheadLog(const ScratchDb &db, bool server)
{
    if (!server)
        db.run([](DbSession &s) { ASSERT_EQ(s.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(), "wal"); });
}

// The pieces' check reads the models a few at a time and holds no save
// back: between its ranges another workstation renames, stops, adds and
// deletes models, in ranges read and still to be read, and each save goes
// through at once. The check still finds just the row made wrong before it
// began, repairs it, and the counts end equal to a recount.
TEST_P(ConcurrentKeys, NamePartsCheckGoesByRangesOfModelsWhileSavesGoOn)
{
    const bool server = GetParam().driver == QLatin1String("QPSQL");
    keepWriteAheadLog(*db, server);
    constexpr int kModelsPerRange = 4;
    QStringList ids;
    db->run([&](DbSession &s) {
        for (Recordset r = s.query(QStringLiteral("SELECT CAR_TYPE_ID FROM CAR_MST ORDER BY CAR_TYPE_ID")); !r.Eof();
             r.MoveNext())
            ids << r.Text(0);
        // One kept row off by two in each table (the server's pieces by
        // status too), and a row by month gone.
        if (server) {
            EXPECT_EQ(s.exec(QStringLiteral("UPDATE CAR_MST_NamePart SET CNT = CNT + 2 WHERE PART = '쏘나타' AND "
                                            "CAR_STATUS = '1'")),
                      1);
        }
        EXPECT_EQ(s.exec(QStringLiteral("UPDATE CAR_MST_NamePartMonth SET CNT = CNT + 2 WHERE PART = '쏘나타' AND "
                                        "CAR_STATUS = '1' AND REG_MONTH = (SELECT max(REG_MONTH) FROM "
                                        "CAR_MST_NamePartMonth WHERE PART = '쏘나타' AND CAR_STATUS = '1')")),
                  1);
        EXPECT_EQ(s.exec(QStringLiteral("DELETE FROM CAR_MST_NamePartMonth WHERE (PART, REG_MONTH, CAR_STATUS) IN (SELECT "
                                        "PART, REG_MONTH, CAR_STATUS FROM CAR_MST_NamePartMonth WHERE PART <> '쏘나타' "
                                        "AND CNT <> 0 ORDER BY 1, 2, 3 LIMIT 1)")),
                  1);
    });
    ASSERT_GT(ids.size(), 4 * kModelsPerRange);
    const auto save = [](const char *procedure, QVector<DbParam> params) {
        return [procedure, params](DbSession &s) {
            ProcArgs args(params);
            CallProcedure(s, QString::fromLatin1(procedure), args);
        };
    };
    struct Case {
        const char *name;
        std::function<void(DbSession &)> save;
    };
    // One after each range, from the first on.
    const QString stopped = QStringLiteral("0"), inUse = QStringLiteral("1");
    const Case cases[]{
        {"StopsAModelStillToBeRead", save("sU_CAR_MST", carParams(QStringLiteral("쏘나타"), stopped, ids.at(6)))},
        {"RenamesAModelRead", save("sU_CAR_MST", carParams(QStringLiteral("쏘나타 뉴 라이즈"), inUse, ids.at(1)))},
        {"AddsAModel", save("sI_CAR_MST", carParams(QStringLiteral("쏘나타 하이브리드"), inUse))},
        {"DeletesAModelRead",
         [&](DbSession &s) {
             ProcArgs args(QVariantList{ids.at(2)});
             CallProcedure(s, QStringLiteral("sD_CAR_MST"), args);
         }},
        {"StopsAndRenamesAModelRead", save("sU_CAR_MST", carParams(QStringLiteral("모닝 쏘나타"), stopped, ids.at(0)))},
    };
    size_t ranges = 0;
    qint64 found = -1;
    WithDbConnection(db->target(), [&](DbSession &other) {
        db->run([&](DbSession &s) {
            found = CheckCarNameParts(s, {kModelsPerRange, [&](const QString &) {
                if (ranges < std::size(cases)) {
                    SCOPED_TRACE(cases[ranges].name);
                    try {
                        DbTransaction tx(other);
                        cases[ranges].save(other);
                        tx.commit();
                    } catch (const DbException &e) {
                        ADD_FAILURE() << e.error().description.toStdString();
                    }
                }
                ++ranges;
            }});
        });
    });
    EXPECT_GE(ranges, size_t(ids.size() / kModelsPerRange));
    db->run([&](DbSession &s) {
        const QString months = QStringLiteral("SELECT PART, REG_MONTH, CAR_STATUS, CNT FROM CAR_MST_NamePartMonth WHERE "
                                              "CNT <> 0 ORDER BY 1, 2, 3");
        const std::vector<QVariantList> kept = s.query(months).Rows();
        RebuildCarNamePartMonths(s);
        EXPECT_EQ(kept, s.query(months).Rows()) << "the pieces' counts by month differ from a recount";
    });
    EXPECT_EQ(found, server ? 3 : 2);
    db->run([](DbSession &s) { EXPECT_EQ(CheckCarNameParts(s, {kModelsPerRange}), 0) << "a second check"; });
    if (!server)
        return;
    db->run([](DbSession &s) {
        const QString kept = QStringLiteral("SELECT PART, CAR_STATUS, CNT FROM CAR_MST_NamePart WHERE CNT <> 0");
        const QString real = QStringLiteral("SELECT P.PART, C.CAR_STATUS, count(*) FROM CAR_MST C CROSS JOIN LATERAL "
                                            "CarNameParts(C.CAR_TYPE_NM) P (PART) GROUP BY P.PART, C.CAR_STATUS");
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM ((%1 EXCEPT %2) UNION ALL (%2 EXCEPT %1)) D")
                               .arg(kept, real))
                      .toLongLong(),
                  0)
            << "the pieces' counts differ from a recount";
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT sum(CNT) FROM CAR_MST_NamePart WHERE PART = '쏘나타'")).toLongLong(),
                  s.scalar(QStringLiteral("SELECT count(*) FROM CAR_MST WHERE CAR_TYPE_NM LIKE '%쏘나타%'")).toLongLong());
    });
}

// Two workstations checking at once: while one counts, the other finds the
// same wrong rows and repairs them. The first one's errors are then of a
// moment before that repair: it finds that out when it comes to repair,
// counts again and adds nothing twice. Pieces by month off, gone and
// counted for no model, and a day's count off, all end equal to a recount.
TEST_P(ConcurrentKeys, TwoChecksAtOnceRepairEachWrongRowOnce)
{
    const bool server = GetParam().driver == QLatin1String("QPSQL");
    keepWriteAheadLog(*db, server);
    db->run([](DbSession &s) {
        for (const char *name : {"쏘나타 2019 프리미엄", "뉴 쏘나타 2020", "G80 2019 Premium", "g80 2019 50%_", "모닝"}) {
            ProcArgs car(carParams(QString::fromUtf8(name), QStringLiteral("1")));
            DbTransaction tx(s);
            CallProcedure(s, QStringLiteral("sI_CAR_MST"), car);
            tx.commit();
        }
    });
    const QString months = QStringLiteral("SELECT PART, REG_MONTH, CAR_STATUS, CNT FROM CAR_MST_NamePartMonth WHERE CNT "
                                          "<> 0 ORDER BY 1, 2, 3");
    const QString days = QStringLiteral("SELECT CAR_STATUS, CAR_AGENTID, REG_DAY, CNT FROM CAR_MST_CNT WHERE CNT <> 0 "
                                        "ORDER BY 1, 2, 3");
    std::vector<QVariantList> exactMonths, exactDays;
    qint64 wrong = 0;
    db->run([&](DbSession &s) {
        exactMonths = s.query(months).Rows();
        exactDays = s.query(days).Rows();
        for (const char *sql : {"UPDATE CAR_MST_NamePartMonth SET CNT = CNT + 2 WHERE PART = '쏘나타'",
                                "DELETE FROM CAR_MST_NamePartMonth WHERE PART = 'g80'",
                                "INSERT INTO CAR_MST_NamePartMonth (PART, REG_MONTH, CAR_STATUS, CNT) VALUES ('없는말', "
                                "'2020-01', '1', 3)",
                                "UPDATE CAR_MST_CNT SET CNT = CNT + 1 WHERE CAR_STATUS = '1'"})
            wrong += s.exec(QString::fromUtf8(sql));
        if (server)
            wrong += s.exec(QStringLiteral("UPDATE CAR_MST_NamePart SET CNT = CNT - 1 WHERE PART = '모닝'"));
    });
    ASSERT_GE(wrong, server ? 5 : 4);
    qint64 first = -1, other = -1;
    bool repairedMeanwhile = false;
    WithDbConnection(db->target(), [&](DbSession &checking) {
        db->run([&](DbSession &s) {
            first = CheckCarNameParts(s, {2, [&](const QString &) {
                if (repairedMeanwhile)
                    return;
                repairedMeanwhile = true;
                ProcArgs none;
                other = CallProcedure(checking, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong();
            }});
        });
    });
    ASSERT_TRUE(repairedMeanwhile);
    // The other check repaired every table: when the first came to repair
    // what it had found, those rows were right again.
    EXPECT_EQ(other, wrong);
    EXPECT_EQ(first, 0);
    db->run([&](DbSession &s) {
        EXPECT_EQ(s.query(months).Rows(), exactMonths) << "the pieces' counts by month differ from a recount";
        EXPECT_EQ(s.query(days).Rows(), exactDays);
        ProcArgs none;
        EXPECT_EQ(CallProcedure(s, QStringLiteral("sU_CAR_MST_CNT_Check"), none).Value(0).toLongLong(), 0);
    });
}

// A recount on another workstation between a check's moment and its
// repair, for each kept table in turn: what the check found wrong is of a
// moment before the recount wrote every count afresh, so the check counts
// again instead of adding it to the fresh counts, and every table ends equal
// to a recount.
TEST_P(ConcurrentKeys, ARecountWhileACheckCountsLeavesEveryKeptTableExact)
{
    const bool server = GetParam().driver == QLatin1String("QPSQL");
    keepWriteAheadLog(*db, server);
    db->run([](DbSession &s) {
        for (const char *name : {"쏘나타 2019 프리미엄", "뉴 쏘나타 2020", "G80 2019 Premium", "모닝"}) {
            ProcArgs car(carParams(QString::fromUtf8(name), QStringLiteral("1")));
            DbTransaction tx(s);
            CallProcedure(s, QStringLiteral("sI_CAR_MST"), car);
            tx.commit();
        }
    });
    QStringList tables{QStringLiteral("CAR_MST_NamePartMonth"), QStringLiteral("CAR_MST_CNT"),
                       QStringLiteral("CAR_MST_Owner_CNT")};
    if (server)
        tables.prepend(QStringLiteral("CAR_MST_NamePart"));
    const auto counts = [&](DbSession &s) {
        std::vector<std::vector<QVariantList>> rows;
        for (const QString &t : tables)
            rows.push_back(s.query(QStringLiteral("SELECT * FROM %1 WHERE CNT <> 0 ORDER BY 1, 2, 3").arg(t)).Rows());
        return rows;
    };
    for (const QString &table : tables) {
        SCOPED_TRACE(table.toStdString());
        db->run([&](DbSession &s) { ASSERT_GT(s.exec(QStringLiteral("UPDATE %1 SET CNT = CNT + 2").arg(table)), 0); });
        bool recounted = false;
        WithDbConnection(db->target(), [&](DbSession &other) {
            db->run([&](DbSession &s) {
                CheckCarCounts(s, {2, [&](const QString &checked) {
                                       if (checked != table || recounted)
                                           return;
                                       recounted = true;
                                       DbTransaction tx(other);
                                       RebuildCarCounts(other);
                                       tx.commit();
                                   }});
            });
        });
        ASSERT_TRUE(recounted);
        db->run([&](DbSession &s) {
            const auto checked = counts(s);
            RebuildCarCounts(s);
            EXPECT_EQ(checked, counts(s)) << "a kept table differs from a recount";
        });
    }
}

// Workstations of several owners adding models this month, renaming,
// stopping and deleting them at the same moment, beside models of earlier
// months holding the same names: every save goes through, the counts by
// status and owner and the pieces' counts by month equal a recount, and a
// name's counter of the month equals what LIKE finds among the month's
// models.
TEST_P(ConcurrentKeys, ModelsOfTheMonthSavedAtOnceKeepTheirOwnerAndMonthCounts)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "the embedded engine has one writer at a time";
    constexpr int kWorkstations = 4;
    const QStringList names{QStringLiteral("쏘나타 2019 프리미엄"), QStringLiteral("뉴 쏘나타 2020"),
                            QStringLiteral("G80 2019 Premium"), QStringLiteral("g80 2019 50%_")};
    const QVariant owners[] = {QVariant(), QStringLiteral("000001"), QStringLiteral("H00001"), QVariant()};
    const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    std::vector<QStringList> ids(kWorkstations);
    db->run([&](DbSession &s) {
        s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, CAR_STATUS, CAR_AGENTID, REG_DATE) SELECT "
                              "lpad(i::text, 5, '0'), (ARRAY[?, ?, ?, ?])[i % 4 + 1], (i % 2)::text, CASE WHEN i % 3 = 0 "
                              "THEN '000001' END, ? FROM generate_series(900, 959) i"),
               QVariantList(names.begin(), names.end())
                   << first.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
        RebuildCarCounts(s);
        for (int w = 0; w < kWorkstations; ++w) {
            ProcArgs car(carParams(names.at(w), QStringLiteral("1"), QVariant(), owners[w]));
            DbTransaction tx(s);
            CallProcedure(s, QStringLiteral("sI_CAR_MST"), car);
            tx.commit();
            ids[size_t(w)] << car.text(QStringLiteral("@CAR_TYPE_ID"));
        }
    });
    const Workstations::Race race = Workstations::race(db->target(), kWorkstations, 40, [&](Workstations::Context &w) {
        QStringList &mine = ids[size_t(w.index)];
        const QString name = names.at((w.index + w.round) % names.size());
        const QString status = (w.index + w.round) % 3 ? QStringLiteral("1") : QStringLiteral("0");
        if (w.round % 4 == 3) {
            ProcArgs car(carParams(name, status, QVariant(), owners[w.index]));
            CallProcedure(w.session, QStringLiteral("sI_CAR_MST"), car);
            mine << car.text(QStringLiteral("@CAR_TYPE_ID"));
        } else if (w.round % 4 == 1 && mine.size() > 1) {
            ProcArgs id(QVector<DbParam>{param("@CAR_TYPE_ID", mine.takeFirst())});
            CallProcedure(w.session, QStringLiteral("sD_CAR_MST"), id);
        } else {
            ProcArgs car(carParams(name, status, mine.back(), owners[w.index]));
            CallProcedure(w.session, QStringLiteral("sU_CAR_MST"), car);
        }
    });
    EXPECT_TRUE(race.failures.isEmpty()) << race.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(race.refused.isEmpty()) << race.refused.join(QLatin1Char('\n')).toStdString();
    db->run([&](DbSession &s) {
        const auto rowsOf = [&](const QString &sql) { return s.query(sql).Rows(); };
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT CAR_STATUS, CAR_AGENTID, CNT FROM CAR_MST_Owner_CNT WHERE CNT <> 0 ORDER "
                                        "BY 1, 2")),
                  rowsOf(QStringLiteral("SELECT CAR_STATUS, COALESCE(CAR_AGENTID, ''), count(*) FROM CAR_MST GROUP BY 1, "
                                        "2 ORDER BY 1, 2")));
        const QString months = QStringLiteral("SELECT PART, REG_MONTH, CAR_STATUS, CNT FROM CAR_MST_NamePartMonth WHERE "
                                              "CNT <> 0 ORDER BY 1, 2, 3");
        const std::vector<QVariantList> kept = rowsOf(months);
        RebuildCarNamePartMonths(s);
        EXPECT_EQ(kept, rowsOf(months)) << "the pieces' counts by month differ from a recount";
        for (const char *text : {"쏘나타", "g80 2019", "0%_", "프리미엄", "2019"}) {
            const Recordset counters = nameCounters(s, text);
            SqlFilter f;
            f.contains(s, QStringLiteral("CAR_TYPE_NM"), QString::fromUtf8(text));
            f.conditions << QStringLiteral("REG_DATE >= ?") << QStringLiteral("REG_DATE < ?");
            f.binds << IsoDate(first) << IsoDate(first.addMonths(1));
            EXPECT_EQ(counters.Value(QStringLiteral("ToMonthCnt")).toLongLong(),
                      s.scalar(QStringLiteral("SELECT count(*) FROM CAR_MST") + f.where(), f.binds).toLongLong())
                << text;
        }
    });
}

// Two workstations adding one new name at the same moment, each as its
// editor does: the duplicate-name check, then the insert, which (the name
// found free) checks again once it holds its key. Exactly one of the two is
// asked the duplicate question; answered Yes, both rows are saved.
TEST_P(ConcurrentKeys, TwoAddingOneNameAtOnceGetOneQuestion)
{
    struct NamedInsert {
        const char *sameName;
        const char *insert;
        const char *table;
        const char *nameColumn;
        std::function<QVariantList(const QString &)> sameNameArgs;
        std::function<QVector<DbParam>(const QString &)> params;
    };
    const NamedInsert kinds[] = {
        {"sR_CAR_MST_SameName", "sI_CAR_MST", "CAR_MST", "CAR_TYPE_NM",
         [](const QString &name) { return QVariantList{name, QVariant()}; },
         [](const QString &name) { return carParams(name, QStringLiteral("1")); }},
        {"sR_BasicCode_SameName", "sI_BasicCode", "BasicCode", "Value1",
         [](const QString &name) { return QVariantList{QStringLiteral("11"), name, QVariant()}; },
         [](const QString &name) {
             return QVector<DbParam>{param("@BasicType", QStringLiteral("11")), param("@Value1", name),
                                     param("@Value2", QVariant()), param("@IsUse", QStringLiteral("1")),
                                     param("@OrderKey", QVariant()), param("@BASIC_AGENTID", QVariant()),
                                     param("@AdminID", QVariant())};
         }},
    };
    constexpr int kRounds = 30;
    for (const NamedInsert &kind : kinds) {
        SCOPED_TRACE(kind.insert);
        std::array<std::atomic<int>, kRounds> questions{};
        const QStringList failures = Workstations::run(db->target(), 2, [&](Workstations::Context &w) {
            const auto insert = [&](QVector<DbParam> params) {
                ProcArgs args(std::move(params));
                DbTransaction tx(w.session);
                CallProcedure(w.session, QString::fromLatin1(kind.insert), args);
                tx.commit();
                return args;
            };
            for (int round = 0; round < kRounds; ++round) {
                const QString name = QStringLiteral("Twin %1").arg(round);
                w.sync();
                ProcArgs check(kind.sameNameArgs(name));
                const bool free = CallProcedure(w.session, QString::fromLatin1(kind.sameName), check).RecordCount() == 0;
                if (!free) {
                    ++questions[size_t(round)];
                    insert(kind.params(name));
                    continue;
                }
                QVector<DbParam> params = kind.params(name);
                params << DbParam{kSameNameParam, DbType::Char, ParamDir::InputOutput, 1, QStringLiteral("0")};
                if (insert(params).text(kSameNameParam) == QLatin1String("1")) {
                    ++questions[size_t(round)];
                    insert(kind.params(name));
                }
            }
        });
        EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        for (int round = 0; round < kRounds; ++round)
            EXPECT_EQ(questions[size_t(round)].load(), 1) << "round " << round;
        db->run([&](DbSession &s) {
            EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 LIKE 'Twin %'")
                                   .arg(QString::fromLatin1(kind.table), QString::fromLatin1(kind.nameColumn)))
                          .toInt(),
                      2 * kRounds);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentKeys, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
