/*
 * Turns the staff list and login-history search bars into positional procedure arguments, checks
 * the password rule, and models the rights matrix grid. RightsMatrix keeps an eight-slot array per
 * row: slot 0 is the 전체 cell and slots 1 to 7 are the rights, so grid column c maps to slot c −
 * kAllCol. setRows fills the arrays from stored flags, the double-click and select-box methods
 * change them, and flags reads back the seven-character text for the save.
 */
#include "StaffLogic.h"
#include "ProcSupport.h"

QVariantList StaffListArguments(const StaffListSearch &search)
{
    using namespace StaffArg;
    PositionalArgs<Index> args;
    args.setChosen(Name, Remark, search.field, ArgText(search.text));
    // useType 0 leaves UseType unset (any); 1 maps to "0" and 2 maps to "1", one below the combo's
    // numbering.
    if (search.useType == 1 || search.useType == 2)
        args[UseType] = search.useType == 1 ? QStringLiteral("0") : QStringLiteral("1");
    // Role tabs 1 to 3 become "0" to "2" (e.g. tab 3 sends "2"); tab 0, all, leaves the argument
    // unset.
    if (search.role >= 1 && search.role <= 3)
        args[Role] = QString::number(search.role - 1);
    args[Buseo] = ArgText(search.buseo);
    args[Jikwi] = ArgText(search.jikwi);
    args[Agent] = ArgText(search.agentId);
    // Only the date pair that matches dateKind is filled, so kind 0 leaves all four date arguments
    // unset.
    const auto dates = [&](int kind, Index from, Index to) {
        if (search.dateKind == kind) {
            args[from] = search.from.toString(QStringLiteral("yyyyMMdd"));
            args[to] = search.to.toString(QStringLiteral("yyyyMMdd"));
        }
    };
    dates(1, RegDateFrom, RegDateTo);
    dates(2, EditDateFrom, EditDateTo);
    if (search.userLevel == QLatin1String("1"))
        args[OwnAgent] = ArgText(search.userAgentId);
    return args.list();
}

bool PasswordFollowsRule(const QString &password)
{
    // Counts code points after trimming, so a surrogate pair counts as one character; e.g.
    // "abc12345" passes, while "abcdefgh" fails for want of a digit.
    const QList<uint> chars = password.trimmed().toUcs4();
    if (chars.size() < 8)
        return false;
    bool digit = false;
    bool letter = false;
    for (const uint c : chars) {
        digit = digit || (c >= '0' && c <= '9');
        letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    return digit && letter;
}

QVariantList LoginHistoryArguments(const LoginHistorySearch &search)
{
    using namespace LoginHistoryArg;
    PositionalArgs<Index> args;
    args.setChosen(Name, Host, search.field, ArgText(search.text));
    if (search.datesOn) {
        args[From] = search.from.toString(QStringLiteral("yyyyMMdd"));
        args[To] = search.to.toString(QStringLiteral("yyyyMMdd"));
    }
    const QString tag = search.typeTag.trimmed();
    // An empty tag or "99" leaves Type unset (both kinds); any other tag sends its last character,
    // e.g. "1" sends "1".
    if (!tag.isEmpty() && tag != QLatin1String("99"))
        args[Type] = tag.right(1);
    return args.list();
}

bool RightsMatrix::FlagTicked(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return false;
    const QString t = stored.toString().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

void RightsMatrix::setRows(const std::vector<std::array<QVariant, kRights>> &flags)
{
    m_rows.clear();
    m_rows.reserve(flags.size());
    for (const auto &row : flags) {
        // Value-initialised to false. After the loop, slot 0 is set to whether all seven flags are
        // ticked.
        std::array<bool, kRights + 1> cells{};
        bool all = true;
        for (int i = 0; i < kRights; ++i) {
            cells[size_t(i + 1)] = FlagTicked(row[size_t(i)]);
            all = all && cells[size_t(i + 1)];
        }
        cells[0] = all;
        m_rows.push_back(cells);
    }
}

bool RightsMatrix::ticked(int col, int row) const
{
    // Rows outside 1..rowCount and columns outside 3..10 read as false instead of indexing out of
    // range.
    if (row < 1 || row > rowCount() || col < kAllCol || col > kLastRightCol)
        return false;
    return m_rows[size_t(row - 1)][size_t(col - kAllCol)];
}

bool RightsMatrix::doubleClick(int col, int row)
{
    if (row < 1 || row > rowCount() || col < kAllCol || col > kLastRightCol)
        return false;
    auto &cells = m_rows[size_t(row - 1)];
    if (col == kAllCol) {
        // Sets all eight slots, 전체 included, to the inverse of the 전체 cell: a ticked row is
        // cleared, any other row is fully ticked.
        const bool on = !cells[0];
        cells.fill(on);
    } else {
        // A single right is toggled without recomputing slot 0, so 전체 can disagree with the seven
        // rights.
        cells[size_t(col - kAllCol)] = !cells[size_t(col - kAllCol)];
    }
    return true;
}

void RightsMatrix::markAll(bool on)
{
    // Unlike markRight, this also sets slot 0.
    for (auto &cells : m_rows)
        cells.fill(on);
}

void RightsMatrix::markRight(int right, bool on)
{
    // right is 0-based and maps to slot right + 1; e.g. right 0 is IsRead in grid column 4.
    if (right < 0 || right >= kRights)
        return;
    for (auto &cells : m_rows)
        cells[size_t(right + 1)] = on;
}

QString RightsMatrix::flags(int row) const
{
    QString out;
    // Reads columns 4 to 10 through ticked, so a row out of range yields "0000000".
    for (int col = kFirstRightCol; col <= kLastRightCol; ++col)
        out += ticked(col, row) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
