/*
 * Tests saving, loading and deleting tax invoices against each database engine. The cases cover a
 * round trip that then edits the stored invoice, uniqueness of book and serial number within a
 * month, rollback when an item insert fails, and refusals of bad input. A failing DbRun shows one
 * message box, which each test counts and clears, and DbOpen is called again before the database
 * is used further. Expected values come from SampleInvoice and are read back with scalar and
 * count.
 */
#include "TaxTest.h"

#include "TaxProcedures.h"

namespace {

// Adds nothing to TaxDbTest; it names the suite for the engine instantiation.
class TaxStorage : public TaxDbTest {};

TEST_P(TaxStorage, SaveLoadAndUpdateRoundTrip)
{
    qint64 key = 0;
    // Key 0 saves a new invoice. The fifth argument becomes AdminCd, and the empty fourth leaves
    // AgentCd Null.
    ASSERT_TRUE(DbRun([&](DbSession &s) { key = SaveTaxInvoice(s, SampleInvoice(), 0, QString(), u8("A000000001")); }));
    EXPECT_GT(key, 0);
    // References are text ids, Null when empty.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT AgentCd FROM TaxMst WHERE TaxCd = ?"), {key}).isValid()
                 && !scalar(QStringLiteral("SELECT AgentCd FROM TaxMst WHERE TaxCd = ?"), {key}).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdminCd FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("A000000001"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CorpCd FROM TaxMst WHERE TaxCd = ?"), {key}).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Tar_JongMok FROM TaxMst WHERE TaxCd = ?"), {key}).isNull());
    // Stored as given, surrounding spaces included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT OwnRegNo FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral(" 123-45-67890 "));
    // The new sample invoice stores TMakeType 1; after the edit below sets kind to IN, it reads 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TMakeType FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("1"));

    std::optional<TaxInvoice> inv;
    ASSERT_TRUE(DbRun([&](DbSession &s) { inv = LoadTaxInvoice(s, key); }));
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->target[1], u8("O'Neil 상사"));
    EXPECT_EQ(inv->telNo, QStringLiteral("010-2345-6789"));
    EXPECT_EQ(inv->remark, u8("100% 확인"));
    ASSERT_EQ(inv->items.size(), 3u);
    EXPECT_EQ(inv->items[1].date, QStringLiteral("2024-08-02")); // the century is added
    EXPECT_EQ(inv->items[0].unit, QStringLiteral("EA"));
    EXPECT_EQ(inv->putTAmt, 28600);

    // An edit replaces the items and keeps the creator.
    TaxInvoice edited = *inv;
    edited.items.resize(1);
    edited.kind = QStringLiteral("IN");
    // Passing the stored key as the third argument makes this an edit, which returns that same
    // key. The fourth argument becomes AgentCd and the fifth UpdateAdminCd, while AdminCd keeps
    // the creator.
    ASSERT_TRUE(DbRun([&](DbSession &s) { EXPECT_EQ(SaveTaxInvoice(s, edited, key, u8("H00001"), u8("A000000002")), key); }));
    // Three items before and one after: the edit replaces the item rows instead of adding to them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TaxSub WHERE TaxCd = ?"), {key}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AdminCd FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("A000000001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UpdateAdminCd FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("A000000002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AgentCd FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("H00001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TMakeType FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              QStringLiteral("0"));
}

TEST_P(TaxStorage, BookAndSerialUniquePerMonth)
{
    qint64 first = 0;
    ASSERT_TRUE(DbRun([&](DbSession &s) { first = SaveTaxInvoice(s, SampleInvoice(), 0, {}, {}); }));
    // Another month takes the same pair.
    TaxInvoice other = SampleInvoice();
    // SampleInvoice falls in August 2024, so moving the copy to 2024-09-01 lets the same book and
    // serial save again.
    other.makeDt = QStringLiteral("2024-09-01");
    qint64 second = 0;
    ASSERT_TRUE(DbRun([&](DbSession &s) { second = SaveTaxInvoice(s, other, 0, {}, {}); }));
    EXPECT_NE(first, second);
    // The same month is refused, for a new invoice and for an edit.
    EXPECT_FALSE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, SampleInvoice(), 0, {}, {}); }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(kTaxNumberTakenText));
    boxes.clear();
    // Each failed DbRun is followed by DbOpen before the next database access.
    ASSERT_TRUE(DbOpen());
    other.makeDt = QStringLiteral("2024-08-30");
    // Moving the September invoice back into August is refused too, and its stored date stays
    // 2024-09-01.
    EXPECT_FALSE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, other, second, {}, {}); }));
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(scalar(QStringLiteral("SELECT TMakeDt FROM TaxMst WHERE TaxCd = ?"), {second}).toString(),
              QStringLiteral("2024-09-01"));
    // The index holds even when a writer skips the check.
    EXPECT_FALSE(DbRun([&](DbSession &s) {
        s.exec(QStringLiteral("UPDATE TaxMst SET TMakeDt = '2024-08-05' WHERE TaxCd = ?"), {second});
    }));
    // The database's refusal surfaces as one message box, like the refusals from SaveTaxInvoice.
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
}

TEST_P(TaxStorage, FailedThirdItemLeavesDatabaseAsItWas)
{
    qint64 key = 0;
    ASSERT_TRUE(DbRun([&](DbSession &s) { key = SaveTaxInvoice(s, SampleInvoice(), 0, {}, {}); }));
    const int mst = count("TaxMst");
    ProcFn real;
    // Replaces the item insert. Argument 0 is the TaxCd and argument 1 the sort index, so items 1
    // and 2 go in and item 3 raises.
    RegisterProcedure(QStringLiteral("sI_TaxSub"), [](DbSession &s, ProcArgs &a) -> Recordset {
        if (a.at(1).toInt() == 3)
            RaiseError(QStringLiteral("injected"));
        ProcArgs copy = a;
        s.exec(QStringLiteral("INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, RegDt) VALUES (?, ?, '2024-08-01', "
                              "'2024-08-01 00:00:00')"),
               {copy.at(0), copy.at(1)});
        return {};
    });
    TaxInvoice edited = SampleInvoice();
    edited.target[1] = u8("바뀐 상호");
    // An edit of the stored invoice that renames the counterpart; it fails at its third item.
    const bool editSaved = DbRun([&](DbSession &s) { SaveTaxInvoice(s, edited, key, {}, {}); });
    ASSERT_TRUE(DbOpen());
    // A fresh serial keeps the new save clear of the number check, so it too fails only at the
    // injected third item.
    edited.indexNo = QStringLiteral("000099");
    const bool newSaved = DbRun([&](DbSession &s) { SaveTaxInvoice(s, edited, 0, {}, {}); });
    // Restores the real procedures, so the injected insert does not reach later tests.
    RegisterTaxProcedures(); // the real item insert back
    ASSERT_TRUE(DbOpen());
    EXPECT_FALSE(editSaved);
    EXPECT_FALSE(newSaved);
    EXPECT_EQ(boxes.count(), 2u);
    boxes.clear();
    // Both saves were rolled back whole: there is no extra header, the stored invoice keeps its
    // three items, and its counterpart name is unchanged.
    EXPECT_EQ(count("TaxMst"), mst);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TaxSub WHERE TaxCd = ?"), {key}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tar_CorpNm FROM TaxMst WHERE TaxCd = ?"), {key}).toString(),
              u8("O'Neil 상사"));
}

TEST_P(TaxStorage, ProcedureEdges)
{
    // A load of a missing key reads nothing; a bad item date is refused.
    std::optional<TaxInvoice> inv;
    ASSERT_TRUE(DbRun([&](DbSession &s) { inv = LoadTaxInvoice(s, 999); }));
    EXPECT_FALSE(inv);
    TaxInvoice bad = SampleInvoice();
    // A date without a year is refused with kTaxItemDateText, and no header row remains
    // afterwards.
    bad.items[0].date = QStringLiteral("08-01");
    EXPECT_FALSE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, bad, 0, {}, {}); }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(kTaxItemDateText));
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(count("TaxMst"), 0);
    // An update of a key that is not there changes nothing and fails.
    EXPECT_FALSE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, SampleInvoice(), 77, {}, {}); }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(kTaxNotFoundText));
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    // A company counterpart leaves CustCd Null; sD_TAX removes header and items.
    TaxInvoice corp = SampleInvoice();
    // With a company code set, the save leaves CustCd Null.
    corp.corpCd = QStringLiteral("P000000001");
    qint64 key = 0;
    ASSERT_TRUE(DbRun([&](DbSession &s) { key = SaveTaxInvoice(s, corp, 0, {}, {}); }));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CustCd FROM TaxMst WHERE TaxCd = ?"), {key}).isNull());
    // sD_TAX with the key deletes the header and its items, leaving both tables empty.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_TAX"), {key}));
    EXPECT_EQ(count("TaxMst"), 0);
    EXPECT_EQ(count("TaxSub"), 0);
}

// One run of each test for every engine in TestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, TaxStorage, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
