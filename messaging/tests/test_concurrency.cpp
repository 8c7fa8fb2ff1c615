/*
 * Checks that simultaneous inserts of one new name store it once. On each engine, three
 * workstations race over four rounds, first with a fresh category name and then with a fresh
 * template title in category 1. Every round must save exactly once and give the other workstations
 * the taken message.
 */
#include "TestSupport.h"
#include "Workstations.h"
#include "MessagingProcedures.h"

namespace {
class TemplateWorkstations : public BusinessDbTest {};
} // namespace

// Two workstations found a new category name, then a template title, free
// and save at once.
TEST_P(TemplateWorkstations, ANameSavedAtOnceIsStoredOnceTheOthersGetTheMessage)
{
    constexpr int kRounds = 4;
    struct Case {
        const char *procedure;
        QString message;
        std::function<QVariantList(int round)> args;
    };
    const Case cases[] = {
        {"sI_MailGroupMst", kCategoryTakenText, [](int round) { return QVariantList{QStringLiteral("분류%1").arg(round)}; }},
        {"sI_MailGroupSub", kTemplateTakenText,
         [](int round) { return QVariantList{1, QStringLiteral("양식%1").arg(round), QStringLiteral("본문")}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure);
        const Workstations::Race race = Workstations::race(db->target(), 3, kRounds, [&c](Workstations::Context &w) {
            ProcArgs a(c.args(w.round));
            CallProcedure(w.session, QString::fromLatin1(c.procedure), a);
        });
        Workstations::expectOneSavedPerRound(race, 3, kRounds, c.message);
    }
}

// Runs the race once per engine returned by TestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, TemplateWorkstations, testing::ValuesIn(TestEngines()), EngineParamName);
