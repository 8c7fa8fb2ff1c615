/*
 * Runs three workstations through five rounds in which all of them save an invoice with the same
 * book and serial, then checks that each round stores exactly one invoice and the others get the
 * number-taken message.
 */
#include "TaxTest.h"
#include "Workstations.h"
#include "TaxProcedures.h"

namespace {
class TaxWorkstations : public TaxDbTest {};
} // namespace

// Two workstations were offered the same next serial and register at once.
TEST_P(TaxWorkstations, OneBookAndSerialRegisteredAtOnceIsStoredOnceTheOthersGetTheMessage)
{
    constexpr int kRounds = 5;
    DbClose();
    const Workstations::Race race = Workstations::race(db->target(), 3, kRounds, [](Workstations::Context &w) {
        TaxInvoice inv = SampleInvoice();
        // Zero-padded to six digits, so round 2 gives serial 000102 on all three workstations in
        // that round.
        inv.indexNo = QStringLiteral("%1").arg(100 + w.round, 6, 10, QLatin1Char('0'));
        SaveTaxInvoice(w.session, inv, 0, QString(), QStringLiteral("A000000001"));
    });
    Workstations::expectOneSavedPerRound(race, 3, kRounds, kTaxNumberTakenText);
    EXPECT_EQ(count("TaxMst"), kRounds);
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxWorkstations, testing::ValuesIn(TestEngines()), EngineParamName);
