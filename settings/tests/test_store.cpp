/*
 * Exercises SaveSettings, which writes one settings save into Setup, the charge tables
 * BasicPayCode and CashCodeSub, and CMS_SETUP, on every test engine. Each test builds a save with
 * companySave, runs SaveSettings in a session, then reads the tables back. The first save inserts
 * the Setup row and returns true, and later saves update it. Charges map to fixed codes that are
 * created or overwritten, and a failure leaves every table empty. A plain test checks the helpers
 * that clean dialog text and turn stored values back into positions, flags and amounts, and a last
 * test races four workstations saving at once.
 */
#include "SettingsTest.h"
#include "TestSupport.h"
#include "SetupStore.h"
#include "Workstations.h"

#include <gtest/gtest.h>

namespace {
// Setup entries are a name and a value, optionally followed by two flags. Per the first test, the
// third flag set makes GoodEtc1 insert-only, and the fourth keeps RFTP_PASS when the box comes
// back empty.
SettingsSave companySave(const QString &name)
{
    SettingsSave save;
    save.setup = {{QStringLiteral("CompanyNm"), name},
                  {QStringLiteral("RFTP_PASS"), QStringLiteral("pw1"), false, true},
                  {QStringLiteral("GoodEtc1"), QStringLiteral("first"), true},
                  {QStringLiteral("UsePoint"), 1500}};
    // Charge i gets the name "charge i" and amount 100*i, so charge 2 carries 200.
    for (int i = 0; i < kOtherChargeCount; ++i)
        save.charges[size_t(i)] = OtherCharge{QStringLiteral("charge %1").arg(i), qint64(100 * i)};
    return save;
}

using Store = SettingsTest;

TEST_P(Store, FirstSaveInsertsLaterSavesUpdateAndKeepWhatOnlyTheFirstWrites)
{
    // The name mixes Hangul with single and doubled quotes to check that it is stored exactly as
    // given.
    SettingsSave save = companySave(u8("반짝 'O''Neil' 세차"));
    bool inserted = false;
    db->run([&](DbSession &s) { inserted = SaveSettings(s, save); });
    EXPECT_TRUE(inserted);

    // Indices follow the initializer order: 0 is CompanyNm, 1 is RFTP_PASS, 2 is GoodEtc1.
    save.setup[0].value = QStringLiteral("second");
    save.setup[1].value = QVariant(); // an empty password box
    save.setup[2].value = QStringLiteral("changed");
    db->run([&](DbSession &s) { inserted = SaveSettings(s, save); });
    EXPECT_FALSE(inserted);

    const Recordset r = rows(QStringLiteral("SELECT CompanyNm, RFTP_PASS, GoodEtc1, UsePoint, RegDt, UpdateDt FROM Setup"));
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.Text(0), QStringLiteral("second"));
    EXPECT_EQ(r.Text(1), QStringLiteral("pw1"));
    EXPECT_EQ(r.Text(2), QStringLiteral("first"));
    EXPECT_EQ(r.Value(3).toLongLong(), 1500);
    // RegDt and UpdateDt are not part of the save, yet both must be filled after the update.
    EXPECT_FALSE(r.Text(4).isEmpty());
    EXPECT_FALSE(r.Text(5).isEmpty());
}

TEST_P(Store, EachChargeGoesToItsOwnRowsWhichAreCreatedWhenMissing)
{
    // PayType 5 and CashCodeSub (1,5) collide with charge 2's code and must be overwritten, while
    // PayType 1 and CashMstCd 2 lie outside the charge codes and must survive.
    exec(QStringLiteral("INSERT INTO BasicPayCode (PayType, PayTypeNm, PayAmt) VALUES (1, 'rent', 9), (5, 'old', 1)"));
    exec(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubCd, CashSubNm) VALUES (1, 5, 'old'), (2, 3, 'other')"));
    SettingsSave save = companySave(QStringLiteral("x"));
    // The name keeps its spaces untrimmed, and the null amount must be stored as NULL.
    save.charges[0] = OtherCharge{QStringLiteral("  parking "), QVariant()};
    save.charges[5] = OtherCharge{QString(), qint64(0)};
    db->run([&](DbSession &s) { SaveSettings(s, save); });

    Recordset pay = rows(QStringLiteral("SELECT PayType, PayTypeNm, PayAmt FROM BasicPayCode ORDER BY PayType"));
    // charges[0] lands on code 3 and charges[2] on 5, so charge i uses code i+3; codes 3 to 8 plus
    // the kept code 1 give seven rows.
    ASSERT_EQ(pay.RecordCount(), 7);
    EXPECT_EQ(pay.Text(1), QStringLiteral("rent")); // PayType 1 untouched
    pay.MoveNext();
    EXPECT_EQ(pay.Value(0).toInt(), 3);
    EXPECT_EQ(pay.Text(1), QStringLiteral("  parking "));
    EXPECT_TRUE(pay.IsNull(QStringLiteral("PayAmt")));
    pay.MoveNext();
    pay.MoveNext();
    EXPECT_EQ(pay.Value(0).toInt(), 5);
    EXPECT_EQ(pay.Text(1), QStringLiteral("charge 2"));
    EXPECT_EQ(pay.Value(2).toLongLong(), 200);
    // Skips PayTypes 6 and 7 to reach charges[5] at 8.
    for (int i = 0; i < 3; ++i)
        pay.MoveNext();
    EXPECT_EQ(pay.Value(0).toInt(), 8);
    EXPECT_FALSE(pay.IsNull(QStringLiteral("PayTypeNm"))); // an empty name is text, not NULL
    EXPECT_EQ(pay.Value(2).toLongLong(), 0);

    // Under CashMstCd 1 the six codes 3 to 8 exist once each, with the old code 5 renamed rather
    // than duplicated.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CashCodeSub WHERE CashMstCd = 1")).toInt(), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashSubNm FROM CashCodeSub WHERE CashMstCd = 1 AND CashSubCd = 5")).toString(),
              QStringLiteral("charge 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CashSubNm FROM CashCodeSub WHERE CashMstCd = 2")).toString(),
              QStringLiteral("other"));
}

TEST_P(Store, TheTransferRowIsCreatedThenUpdatedAndLeftAloneWithoutAnInstitution)
{
    SettingsSave save = companySave(QStringLiteral("x"));
    save.cms = {{QStringLiteral("CMSID"), QStringLiteral("9912345678")}, {QStringLiteral("InDay"), 3}};
    db->run([&](DbSession &s) { SaveSettings(s, save); });
    // Changing InDay to 5 must update the one row, not add a second.
    save.cms[1].second = 5;
    db->run([&](DbSession &s) { SaveSettings(s, save); });
    // An empty cms list must leave the existing row as it is.
    save.cms.clear();
    db->run([&](DbSession &s) { SaveSettings(s, save); });
    const Recordset r = rows(QStringLiteral("SELECT CMSID, InDay FROM CMS_SETUP"));
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.Text(0), QStringLiteral("9912345678"));
    EXPECT_EQ(r.Value(1).toInt(), 5);
}

TEST_P(Store, AFailureLateInTheSaveWritesNothing)
{
    SettingsSave save = companySave(QStringLiteral("x"));
    // Setup and charges are valid; only the CMS column is unknown, so the failure comes after the
    // other writes.
    save.cms = {{QStringLiteral("NoSuchColumn"), 1}};
    bool failed = false;
    db->run([&](DbSession &s) {
        try {
            SaveSettings(s, save);
        } catch (const DbException &) {
            failed = true;
        }
    });
    EXPECT_TRUE(failed);
    // Zero counts mean the earlier Setup and charge writes did not survive the failure.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BasicPayCode")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CashCodeSub")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Store, testing::ValuesIn(TestEngines()), EngineParamName);

TEST(SetupValues, FormsOfTheSaveAndOfTheLoad)
{
    // SetupText trims, turns blank text into NULL and keeps inner quotes unchanged.
    EXPECT_TRUE(SetupText(QStringLiteral("   ")).isNull());
    EXPECT_EQ(SetupText(QStringLiteral(" a'b ")).toString(), QStringLiteral("a'b"));
    // SetupAmount drops thousands commas, reads a lone dash as 0, gives NULL for empty text and
    // throws DbException on any other non-digit.
    EXPECT_TRUE(SetupAmount(QString()).isNull());
    EXPECT_EQ(SetupAmount(QStringLiteral("1,500")).toLongLong(), 1500);
    EXPECT_EQ(SetupAmount(QStringLiteral("-")).toLongLong(), 0);
    EXPECT_THROW(SetupAmount(QStringLiteral("12a")), DbException);

    struct Case {
        QVariant stored;
        int position;
        bool flag;
        const char *amount;
    };
    const Case cases[] = {
        {QVariant(), 7, true, ""},
        {QStringLiteral(" 2 "), 2, true, "2"},
        {QStringLiteral("1"), 1, true, "1"},
        {QStringLiteral("0"), 0, false, "0"},
        {QStringLiteral("x"), 7, true, ""},
        {QStringLiteral("15"), 7, true, "15"},
        {QStringLiteral("-1"), 7, true, "-1"},
        {qint64(1234567), 7, true, "1,234,567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // With 10 and 7, StoredPosition keeps trimmed values 0 to 9 and returns 7 for null, text,
        // "15", "-1" or a number. Among these cases StoredFlag is false only for "0". StoredAmount
        // groups digits with commas and gives empty text for null or non-numbers.
        EXPECT_EQ(StoredPosition(c.stored, 10, 7), c.position);
        EXPECT_EQ(StoredFlag(c.stored, true), c.flag);
        EXPECT_EQ(StoredAmount(c.stored), QString::fromLatin1(c.amount));
    }
}
} // namespace

// Workstations saving the settings of a new business at the same moment.
TEST_P(Store, SavesAtOnceLeaveOneSetupRowAndOneRowPerCharge)
{
    constexpr int kRounds = 5;
    // Each round starts from empty tables, so every round tests creating the first rows.
    for (int round = 0; round < kRounds; ++round) {
        for (const char *table : {"Setup", "BasicPayCode", "CashCodeSub", "CMS_SETUP"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const QStringList failures = Workstations::run(db->target(), 4, [](Workstations::Context &w) {
            SettingsSave save = companySave(QStringLiteral("company %1").arg(w.index));
            save.cms = {{QStringLiteral("CMSID"), QStringLiteral("cms%1").arg(w.index)}};
            // sync lines up the four workstations so their saves start together.
            w.sync();
            SaveSettings(w.session, save);
        });
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
        // Although four first saves race, only one Setup row, one CMS row and one row per charge
        // code may remain.
        EXPECT_EQ(rows(QStringLiteral("SELECT CompanyNm FROM Setup")).RecordCount(), 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM CMS_SETUP")).RecordCount(), 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT PayType FROM BasicPayCode")).RecordCount(), kOtherChargeCount);
        EXPECT_EQ(rows(QStringLiteral("SELECT CashSubCd FROM CashCodeSub")).RecordCount(), kOtherChargeCount);
    }
}
