/*
 * Tests the schedule stored procedures, and the holiday and board-category procedures, once for
 * each database engine. Before each test the fixture opens the connection. Its helpers insert an
 * entry through sI_DaysMonth, read every DaysMonth row in day order, and list rows through
 * sR_DaysMonth using the shared DbRecordset. Entries that already exist are saved again through
 * FillScheduleCommand and the shared DbCommand, and the entry's scope string picks which linked
 * rows an edit or delete reaches. The tests cover monthly repetition, scoped edit and delete, who
 * can see personal entries, refusal of bad days and times, and the holiday and category queries.
 */
#include "ScheduleArgs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class SchedulePro : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test runs without
        // an open connection.
        ASSERT_TRUE(DbOpen());
    }

    // Inserts through the procedure; the first entry's key.
    QString add(ScheduleEntry e)
    {
        // Stays empty if DbRun fails; EXPECT rather than ASSERT lets the caller go on with an
        // empty key.
        QString id;
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs args = ScheduleArgs(e);
            CallProcedure(s, QStringLiteral("sI_DaysMonth"), args);
            // The key is read from args after the call, so the procedure's output parameter comes
            // back through the same argument set.
            id = args.text(QStringLiteral("@MonthID"));
        }));
        return id;
    }

    // "day subject" of every row, by day.
    QStringList rows()
    {
        QStringList out;
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            // Rows on the same day have no set order among themselves, which is why the tests sort
            // before they compare.
            for (Recordset r = s.query(QStringLiteral("SELECT MonthDt, SubJect FROM DaysMonth ORDER BY MonthDt"));
                 !r.Eof(); r.MoveNext())
                out << r.Text(0) + u' ' + r.Text(1);
        }));
        return out;
    }

    // Uses the same "day subject" format as rows(). The tests pass type "0" with a "yyyy-MM" month
    // and "1" with a full day. The result is empty if the procedure cannot be opened.
    QStringList listed(const QString &date, const QString &type, const QString &admin)
    {
        QStringList out;
        if (DbOpenProc(QStringLiteral("sR_DaysMonth"), {date, type, admin}))
            for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext())
                out << DbRecordset.Text(QStringLiteral("MonthDt")) + u' ' + DbRecordset.Text(QStringLiteral("SubJect"));
        return out;
    }

    // Builds a repeating 09:30 entry; callers override fields to get single, personal or renamed
    // entries.
    static ScheduleEntry series(const QString &day, const QString &end)
    {
        ScheduleEntry e;
        e.day = day;
        e.time = QStringLiteral("09:30");
        e.repeated = true;
        e.endDay = end;
        e.subject = QStringLiteral("월례회의");
        e.content = QStringLiteral("안건");
        return e;
    }
};

TEST_P(SchedulePro, MonthlySeriesRepeatsUpToItsEndWithTheWholeKeyAsLink)
{
    // Worked example: a series from 2024-01-31 that ends on 2024-05-30 gives Jan 31, Feb 29 (a
    // leap year), Mar 31 and Apr 30. May 31 falls after the end day, so it is not stored.
    const QString first = add(series(QStringLiteral("2024-01-31"), QStringLiteral("2024-05-30")));
    ASSERT_EQ(first.size(), 13);
    // Months without the 31st take their last day; the end day bounds the series.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2024-01-31 월례회의"), QStringLiteral("2024-02-29 월례회의"),
                                   QStringLiteral("2024-03-31 월례회의"), QStringLiteral("2024-04-30 월례회의")}));
    for (const char *month : {"2024-02", "2024-03", "2024-04"})
        EXPECT_EQ(listed(QString::fromLatin1(month), QStringLiteral("0"), QString()).size(), 1) << month;
    EXPECT_TRUE(listed(QStringLiteral("2024-05"), QStringLiteral("0"), QString()).isEmpty());

    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // All four rows, the first one included, carry the first entry's key in MstMonthID.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM DaysMonth WHERE MstMonthID = ?"), {first}).toInt(), 4);
    }));
    // The link read back passes through the save's parameter whole.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sGet_DaysMonth"), {first}));
    ScheduleEntry e = series(QStringLiteral("2024-01-31"), QStringLiteral("2024-05-30"));
    e.monthId = first;
    // The text is trimmed before it is compared with the 13-character key.
    e.seriesId = DbRecordset.Text(QStringLiteral("MstMonthID")).trimmed();
    EXPECT_EQ(e.seriesId, first);
    // A row that has never been edited has no update time.
    EXPECT_TRUE(DbRecordset.IsNull(QStringLiteral("UpdateDt")));
    e.scope = QStringLiteral("0");
    FillScheduleCommand(DbCommand, e);
    // Saving with the link read back must succeed, so the full key has to fit the save command's
    // parameter.
    EXPECT_TRUE(DbCommand.Execute());
}

TEST_P(SchedulePro, EditAndDeleteTouchExactlyTheirScope)
{
    // Scope "0" and the empty scope touch only the picked entry, "1" touches it and the later
    // months, and "2" touches the whole series.
    struct Case {
        const char *scope;
        int pickedMonth; // 0-based entry of the five-month series
        QStringList changed; // days changed or left after delete
    };
    const Case cases[] = {
        {"0", 2, {QStringLiteral("2024-03-10")}},
        {"", 2, {QStringLiteral("2024-03-10")}},
        {"1", 2, {QStringLiteral("2024-03-10"), QStringLiteral("2024-04-10"), QStringLiteral("2024-05-10")}},
        {"2", 2,
         {QStringLiteral("2024-01-10"), QStringLiteral("2024-02-10"), QStringLiteral("2024-03-10"),
          QStringLiteral("2024-04-10"), QStringLiteral("2024-05-10")}},
    };
    const QStringList all{QStringLiteral("2024-01-10"), QStringLiteral("2024-02-10"), QStringLiteral("2024-03-10"),
                          QStringLiteral("2024-04-10"), QStringLiteral("2024-05-10")};
    for (const Case &c : cases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.scope) + (deleting ? " delete" : " edit"));
            // The table is emptied before each of the eight runs, so every run starts from the
            // same six rows.
            ASSERT_TRUE(DbRun([](DbSession &s) { s.exec(QStringLiteral("DELETE FROM DaysMonth")); }));
            add(series(QStringLiteral("2024-01-10"), QStringLiteral("2024-05-10")));
            // A single entry on the same day as the picked month must never be changed or deleted
            // by any scope.
            ScheduleEntry other = series(QStringLiteral("2024-03-10"), QString());
            other.repeated = false;
            other.subject = QStringLiteral("다른 일정");
            add(other);
            QString picked;
            ASSERT_TRUE(DbRun([&](DbSession &s) {
                // The lookup matches on the subject as well as the day, because the other entry
                // shares 2024-03-10.
                picked = s.scalar(QStringLiteral("SELECT MonthID FROM DaysMonth WHERE MonthDt = ? AND SubJect = ?"),
                                  {all[c.pickedMonth], QStringLiteral("월례회의")})
                             .toString();
            }));
            if (deleting) {
                ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_DaysMonth"), {picked, QString::fromLatin1(c.scope)}));
                QStringList left;
                for (const QString &day : all)
                    if (!c.changed.contains(day))
                        left << day + QStringLiteral(" 월례회의");
                // The unrelated entry must always survive the delete.
                left.insert(left.size(), QStringLiteral("2024-03-10 다른 일정"));
                QStringList got = rows();
                got.sort();
                left.sort();
                EXPECT_EQ(got, left);
            } else {
                ScheduleEntry e = series(all[c.pickedMonth], QStringLiteral("2024-05-10"));
                e.monthId = picked;
                e.subject = QStringLiteral("변경");
                e.scope = QString::fromLatin1(c.scope);
                FillScheduleCommand(DbCommand, e);
                ASSERT_TRUE(DbCommand.Execute());
                QStringList expected;
                for (const QString &day : all)
                    expected << day + (c.changed.contains(day) ? QStringLiteral(" 변경") : QStringLiteral(" 월례회의"));
                expected << QStringLiteral("2024-03-10 다른 일정");
                QStringList got = rows();
                got.sort();
                expected.sort();
                EXPECT_EQ(got, expected);
                // An edit stamps the update time and records "Master" as the editor's name.
                ASSERT_TRUE(DbOpenProc(QStringLiteral("sGet_DaysMonth"), {picked}));
                EXPECT_FALSE(DbRecordset.IsNull(QStringLiteral("UpdateDt")));
                EXPECT_EQ(DbRecordset.Text(QStringLiteral("UptAdminNm")), QStringLiteral("Master"));
            }
        }
    }
}

TEST_P(SchedulePro, PersonalEntriesShowOnlyToTheirOwner)
{
    // Three single entries fall on the same day: a personal one owned by A000000001, a copy of it
    // with an empty admin id that stands for the master login, and a shared one owned by
    // A000000002.
    ScheduleEntry mine = series(QStringLiteral("2024-06-03"), QString());
    mine.repeated = false;
    mine.personal = true;
    mine.subject = QStringLiteral("내 일정");
    mine.adminId = QStringLiteral("A000000001");
    add(mine);
    ScheduleEntry master = mine;
    master.adminId.clear();
    master.subject = QStringLiteral("마스터 일정");
    add(master);
    ScheduleEntry shared = mine;
    shared.personal = false;
    shared.adminId = QStringLiteral("A000000002");
    shared.subject = QStringLiteral("공유 일정");
    add(shared);

    const auto subjects = [&](const QString &date, const QString &type, const QString &admin) {
        QStringList s;
        for (const QString &row : listed(date, type, admin))
            s << row.mid(11);
        s.sort();
        return s;
    };
    for (const QString &date : {QStringLiteral("2024-06"), QStringLiteral("2024-06-03")}) {
        // The month form uses type "0" and the day form uses type "1", so both listing modes apply
        // the same visibility rule.
        const QString type = date.size() == 7 ? QStringLiteral("0") : QStringLiteral("1");
        EXPECT_EQ(subjects(date, type, QStringLiteral("A000000001")),
                  (QStringList{QStringLiteral("공유 일정"), QStringLiteral("내 일정")}));
        EXPECT_EQ(subjects(date, type, QStringLiteral("A000000002")), QStringList{QStringLiteral("공유 일정")});
        EXPECT_EQ(subjects(date, type, QString()), (QStringList{QStringLiteral("공유 일정"), QStringLiteral("마스터 일정")}));
    }
}

TEST_P(SchedulePro, AnEntryNeedsARealDayAndTime)
{
    // Each bad input must raise exactly one message box, so boxes are allowed here and cleared
    // before each case.
    expectNoBoxes = false;
    struct Bad {
        const char *day;
        const char *time;
        const char *end;
    };
    for (const Bad &b : {Bad{"", "09:00", ""}, Bad{"2024-02-30", "09:00", ""}, Bad{"내일", "09:00", ""},
                         Bad{"2024-02-01", "25:00", ""}, Bad{"2024-02-01", "09:00", "2024-13-01"}}) {
        SCOPED_TRACE(b.day);
        ScheduleEntry e = series(QString::fromUtf8(b.day), QString::fromLatin1(b.end));
        e.time = QString::fromLatin1(b.time);
        FillScheduleCommand(DbCommand, e);
        boxes.clear();
        EXPECT_FALSE(DbCommand.Execute());
        EXPECT_EQ(boxes.count(), 1u);
        // Reopens the connection in case a failed save left it closed.
        ASSERT_TRUE(DbIsOpen() || DbOpen());
    }
    // None of the refused entries may have been stored.
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(SchedulePro, HolidaysAndCategories)
{
    // 2024-05-05 is saved twice, and the second save replaces its name instead of adding a row.
    for (const auto &[day, name] : {std::pair{"2024-05-05", "어린이날"}, std::pair{"2024-01-01", "신정"},
                                    std::pair{"2024-05-05", "어린이 날"}}) {
        ASSERT_TRUE(DbOpenProc(QStringLiteral("sS_Holiday"), {QString::fromLatin1(day), QString::fromUtf8(name)}));
    }
    // A null filter lists every holiday.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_Holiday"), {QVariant()}));
    ASSERT_EQ(DbRecordset.RecordCount(), 2);
    EXPECT_EQ(DbRecordset.Text(0), QStringLiteral("2024-05-05")); // newest first
    EXPECT_EQ(DbRecordset.Text(1), QStringLiteral("일"));
    EXPECT_EQ(DbRecordset.Text(2), QStringLiteral("어린이 날"));
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_Holiday"), {QStringLiteral("2024-01")}));
    EXPECT_EQ(DbRecordset.RecordCount(), 1);

    // Builds the sI_BoardCode call by hand, with VarChar inputs of width 15 for the board and 60
    // for the name.
    const auto insert = [](const char *board, const QString &name) {
        DbCommand.Clear();
        DbCommand.CommandText = QStringLiteral("sI_BoardCode");
        DbCommand.Append(QStringLiteral("@BBS_CODE"), DbType::VarChar, ParamDir::Input, 15, QString::fromLatin1(board));
        DbCommand.Append(QStringLiteral("@CATE_NAME"), DbType::VarChar, ParamDir::Input, 60, name);
        return DbCommand.Execute();
    };
    // The name contains a quote and a percent sign, and the same name is accepted under two
    // boards.
    ASSERT_TRUE(insert("B0000001", QStringLiteral("인사's 100%")));
    ASSERT_TRUE(insert("B0000002", QStringLiteral("인사's 100%")));
    ASSERT_TRUE(insert("B0000001", QStringLiteral("영업")));
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_BoardCategory"), {QStringLiteral("B0000001"), QVariant()}));
    ASSERT_EQ(DbRecordset.RecordCount(), 2);
    // Each category row carries its board's name.
    EXPECT_EQ(DbRecordset.Text(QStringLiteral("BBS_NAME")), QStringLiteral("본사 공지사항"));
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_BoardCategory"), {QStringLiteral("B0000001"), QStringLiteral("인사")}));
    // The name filter is used as a pattern as given, so "인사" matches only a name that equals it
    // exactly.
    EXPECT_EQ(DbRecordset.RecordCount(), 0); // no wildcards added
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_BoardCategory"), {QStringLiteral("B0000001"), QStringLiteral("인사%")}));
    ASSERT_EQ(DbRecordset.RecordCount(), 1);
    const QString code = DbRecordset.Text(QStringLiteral("CATE_CODE"));
    // Counts categories on the board with the same name. The third argument excludes one category
    // code, so a category does not clash with itself.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_BoardCategorySame"),
                           {QStringLiteral("B0000001"), QStringLiteral("인사's 100%"), QVariant()}));
    EXPECT_EQ(DbRecordset.RecordCount(), 1);
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_BoardCategorySame"),
                           {QStringLiteral("B0000001"), QStringLiteral("인사's 100%"), code}));
    EXPECT_EQ(DbRecordset.RecordCount(), 0);
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_BBS_CATEGORY"), {code}));
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sR_BoardCategory"), {QVariant(), QVariant()}));
    // After the delete, the null board filter lists the two categories that remain across both
    // boards.
    EXPECT_EQ(DbRecordset.RecordCount(), 2);
}

// Runs every test once for each engine that TestEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, SchedulePro, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
