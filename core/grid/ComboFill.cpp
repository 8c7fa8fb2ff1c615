/*
 * Fills combo boxes and a tab bar from the business database and from the fixed list of wash
 * cycles. Each combo filler first rejects a null combo. It then clears the combo through Refill
 * with signals blocked and reads rows from the shared DbRecordset after DbOpenRecordset. Its last
 * step selects one item, which is the only change signal the owner sees. Item data hold a code's
 * number without its letter, and BasicCodeOfItemData, StaffIdOfItemData and WashCycleCode turn a
 * selection back into a stored code.
 */
#include "ComboFill.h"

#include "CurrentUser.h"
#include "Db.h"

#include <QComboBox>
#include <QTabBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <optional>

namespace {
const QString kBasicCodeHeading = QStringLiteral("- 기초코드 -");
const QString kStaffHeading = QStringLiteral("-  직 원  -");

const std::array<QString, 14> kWashCycleNames{
    QStringLiteral("임의세차"),     QStringLiteral("주1회"),        QStringLiteral("주2회"), QStringLiteral("주3회"),
    QStringLiteral("주4회"),        QStringLiteral("주5회"),        QStringLiteral("주6회"), QStringLiteral("주7회"),
    QStringLiteral("2주1회(홀수)"), QStringLiteral("2주1회(짝수)"), QStringLiteral("월1회"), QStringLiteral("월2회"),
    QStringLiteral("월3회"),        QStringLiteral("월4회")};

// Empties the combo without telling its owner; the final selection is the
// one change the owner sees, as when a list index is set.
class Refill {
public:
    // m_blocker is declared after m_combo, so signals are already blocked when clear runs and the
    // owner sees no change from it. If select is never called, the blocker unblocks when Refill is
    // destroyed.
    explicit Refill(QComboBox *combo)
        : m_combo(combo)
        , m_blocker(combo)
    {
        combo->clear();
    }
    void select(int index)
    {
        // addItem on an empty combo makes index 0 current while signals are blocked. Resetting to
        // -1 first makes selecting 0 still emit a change. select(-1) emits nothing, because the
        // index is already -1.
        m_combo->setCurrentIndex(-1);
        m_blocker.unblock();
        m_combo->setCurrentIndex(index);
    }

private:
    QComboBox *m_combo;
    QSignalBlocker m_blocker;
};

// Returns true after showing an ObjectNotSet error, so each caller returns at once for a null
// combo.
bool reportMissingCombo(const QComboBox *combo, const char *routine)
{
    if (combo)
        return false;
    DbShowError(DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), QString::fromLatin1(routine)});
    return true;
}

// The number of a code or id without its letter; nothing when it is no number.
std::optional<qlonglong> numberOf(QString text, QChar letter)
{
    // remove drops every occurrence of the letter, case-insensitively. For example, " b012 "
    // becomes "012" and gives 12, while "B12x" gives nothing.
    text = text.trimmed();
    text.remove(letter, Qt::CaseInsensitive);
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

// Compares numerically when both sides are numbers, so "B07" matches "7". Otherwise it compares
// the row's trimmed code with the wanted text without its letter.
bool sameCode(const QString &rowCode, const QString &wanted, QChar letter)
{
    const auto a = numberOf(rowCode, letter);
    const auto b = numberOf(wanted, letter);
    if (a && b)
        return *a == *b;
    QString w = wanted.trimmed();
    w.remove(letter, Qt::CaseInsensitive);
    return rowCode.trimmed() == w;
}

// Heading, then one item per row; the wanted row directly under the heading.
// Returns the index to select.
int fillCodes(QComboBox *combo, const QString &heading, const QString &wanted, QChar letter,
              const QString &codeField, const QString &textField, bool opened)
{
    // Each filler's queries strip the letter from the code column, so row codes arrive as plain
    // numbers.
    combo->addItem(heading, kHeadingItemData);
    // A wanted value of "9999" names the heading itself, so no row is moved.
    const bool choose = !wanted.trimmed().isEmpty() && wanted.trimmed() != QString::number(kHeadingItemData);
    bool found = false;
    if (opened) {
        for (Recordset &r = DbRecordset; !r.Eof(); r.MoveNext()) {
            const QString code = r.Text(codeField).trimmed();
            // A code that is not a number gets item data 0, which the ItemData converters turn
            // into "".
            const int data = int(numberOf(code, letter).value_or(0));
            // Only the first matching row moves to index 1; any later match is added in query
            // order.
            if (choose && !found && sameCode(code, wanted, letter)) {
                combo->insertItem(1, r.Text(textField), data);
                found = true;
            } else {
                combo->addItem(r.Text(textField), data);
            }
        }
    }
    // Index 1 is the moved row. Index 0, the heading, is used when nothing matched or the query
    // failed, which leaves only the heading.
    return found ? 1 : 0;
}
} // namespace

void FillAddressCombo(QComboBox *combo, int level, const QString &province, const QString &district,
                      const QString &neighbourhood, int unfiltered)
{
    if (reportMissingCombo(combo, "FillAddressCombo"))
        return;
    Refill refill(combo);
    // A level outside 0 to 2 leaves the combo empty with nothing selected.
    if (level < 0 || level > 2) {
        refill.select(-1);
        return;
    }
    static const QString kColumns[] = {QStringLiteral("SIDO"), QStringLiteral("GUGUN"), QStringLiteral("DONG")};
    const QString values[] = {province.trimmed(), district.trimmed(), neighbourhood.trimmed()};
    QStringList columns;
    // The level picks how many columns are grouped. Level 1, for example, groups by SIDO and
    // GUGUN.
    for (int i = 0; i <= level; ++i)
        columns << kColumns[i];

    // WHERE 1=1 lets every optional filter start with AND.
    QString sql = QStringLiteral("SELECT %1 FROM SIDO AS P WHERE 1=1").arg(columns.join(QStringLiteral(", ")));
    QVariantList binds;
    // Each non-blank value filters, including the value of the level itself. At level 1 with a
    // district given, only that district comes back.
    if (unfiltered == 0) {
        for (int i = 0; i < 3; ++i) {
            if (values[i].isEmpty())
                continue;
            // Column names come from the fixed kColumns array, and the values are bound as
            // parameters.
            sql += QStringLiteral(" AND %1 = ?").arg(kColumns[i]);
            binds << values[i];
        }
    }
    sql += QStringLiteral(" GROUP BY %1").arg(columns.join(QStringLiteral(", ")));
    // On a failed query the combo stays empty, because Refill already cleared it.
    if (!DbOpenRecordset(sql, binds)) {
        refill.select(-1);
        return;
    }

    // Rows come back ordered by the grouped names, whatever order the engine groups in.
    std::vector<QStringList> rows;
    for (Recordset &r = DbRecordset; !r.Eof(); r.MoveNext()) {
        QStringList row;
        for (const QString &c : columns)
            row << r.Text(c);
        rows.push_back(row);
    }
    // Compares rows column by column. All rows have the same length, and QString::compare orders
    // by code unit, case-sensitively.
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        for (int i = 0; i < a.size(); ++i)
            if (const int c = QString::compare(a[i], b[i]); c != 0)
                return c < 0;
        return false;
    });

    const QString &wanted = values[level];
    bool found = false;
    for (const QStringList &row : rows) {
        const QString name = row.at(level).trimmed();
        if (name.isEmpty())
            continue; // a province without districts, a district without neighbourhoods
        if (!wanted.isEmpty() && name == wanted) {
            // The wanted name is inserted at the top once. Equal names from other parents, which
            // are possible when unfiltered, are appended as they come.
            if (!found)
                combo->insertItem(0, name);
            found = true;
        } else {
            combo->addItem(name);
        }
    }
    if (!wanted.isEmpty() && !found)
        combo->insertItem(0, wanted);
    // The top item is either the wanted name or the first sorted name.
    refill.select(combo->count() > 0 ? 0 : -1);
}

void FillBasicCodeCombo(QComboBox *combo, const QString &basicType, const QString &selectCd,
                        const QString &firstText, const QString &inUseOnly)
{
    if (reportMissingCombo(combo, "FillBasicCodeCombo"))
        return;
    Refill refill(combo);
    const QString type = basicType.trimmed();
    // REPLACE strips the "B", so codes are compared and stored as numbers.
    QString sql = QStringLiteral("SELECT REPLACE(P.BasicCd, 'B', '') AS BasicCd, P.Value1, P.Value2 "
                                 "FROM BasicCode AS P WHERE P.BasicType = ?");
    QVariantList binds{type};
    if (inUseOnly.trimmed() == QLatin1String("1"))
        sql += QStringLiteral(" AND P.IsUse = '1'");
    if (type == QLatin1String("88") && !CurrentAgentId.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND P.BASIC_AGENTID = ?");
        binds << CurrentAgentId.trimmed();
    }
    // Codes in use sort first, and codes without an OrderKey come after those that have one, then
    // by code.
    sql += QStringLiteral(" ORDER BY P.IsUse DESC, CASE WHEN P.OrderKey IS NULL THEN 1 ELSE 0 END, P.OrderKey, "
                          "P.BasicCd");
    const bool opened = DbOpenRecordset(sql, binds);
    const QString heading = firstText.trimmed().isEmpty() ? kBasicCodeHeading : firstText;
    refill.select(fillCodes(combo, heading, selectCd, QLatin1Char('B'), QStringLiteral("BasicCd"),
                            QStringLiteral("Value1"), opened));
}

void FillStaffCombo(QComboBox *combo, const QString &selectId, const QString &firstText, const QString &agentId,
                    const QString &useType)
{
    if (reportMissingCombo(combo, "FillStaffCombo"))
        return;
    Refill refill(combo);
    // Only staff whose AgentID starts with "H" are listed. The "A" is stripped from the id so it
    // can be used as numeric item data.
    QString sql = QStringLiteral("SELECT REPLACE(P.AdminID, 'A', '') AS AdminID, P.AdminNm FROM Admin AS P "
                                 "WHERE substr(P.AgentID, 1, 1) = 'H' AND P.UseType = ?");
    QVariantList binds{useType.trimmed()};
    if (!agentId.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND P.AgentID = ?");
        binds << agentId.trimmed();
    }
    sql += QStringLiteral(" ORDER BY P.UseType, P.AdminNm, P.AdminID");
    const bool opened = DbOpenRecordset(sql, binds);
    const QString heading = firstText.trimmed().isEmpty() ? kStaffHeading : firstText;
    refill.select(fillCodes(combo, heading, selectId, QLatin1Char('A'), QStringLiteral("AdminID"),
                            QStringLiteral("AdminNm"), opened));
}

QString BasicCodeOfItemData(int itemData)
{
    // Both zero or less and the heading's 9999 mean no code. For example, 12 gives "B12".
    if (itemData <= 0 || itemData == kHeadingItemData)
        return {};
    return QLatin1Char('B') + QString::number(itemData);
}

QString StaffIdOfItemData(int itemData)
{
    if (itemData <= 0 || itemData == kHeadingItemData)
        return {};
    // Staff ids are zero-padded to nine digits. For example, 42 gives "A000000042".
    return QLatin1Char('A') + QString::number(itemData).rightJustified(9, QLatin1Char('0'));
}

namespace {
// The cycle number of a code, or nothing for "99", empty or unknown codes.
std::optional<int> washCycleNumber(const QString &code)
{
    // "3" and "03" both give 3. "003" is rejected by the length check, and "99" and "-1" fall
    // outside 0 to 13.
    const QString c = code.trimmed();
    bool ok = false;
    const int n = c.toInt(&ok);
    if (!ok || c.size() > 2 || n < 0 || n >= int(kWashCycleNames.size()))
        return std::nullopt;
    return n;
}
} // namespace

QString WashCycleName(const QString &code)
{
    const auto n = washCycleNumber(code);
    return n ? kWashCycleNames[size_t(*n)] : QString();
}

void FillWashCycleCombo(QComboBox *combo, const QString &firstText, const QString &selectCode)
{
    if (reportMissingCombo(combo, "FillWashCycleCombo"))
        return;
    Refill refill(combo);
    // The heading sits at index 0 with data 99 and cycle i at index i+1, so a code n selects index
    // n+1.
    combo->addItem(firstText, kListHeadingItemData);
    for (size_t i = 0; i < kWashCycleNames.size(); ++i)
        combo->addItem(kWashCycleNames[i], int(i));
    const auto n = washCycleNumber(selectCode);
    refill.select(n ? *n + 1 : 0);
}

void SelectWashCycle(QComboBox *combo, const QString &code)
{
    if (reportMissingCombo(combo, "SelectWashCycle"))
        return;
    const auto n = washCycleNumber(code);
    // Signals are not blocked here, so the owner sees the change. An unknown code falls back to
    // the item with the heading data 99.
    const int index = n ? combo->findData(*n) : -1;
    combo->setCurrentIndex(index >= 0 ? index : combo->findData(kListHeadingItemData));
}

QString WashCycleCode(const QComboBox *combo)
{
    if (!combo || combo->currentIndex() < 0)
        return kNoWashCycle;
    bool ok = false;
    // The heading's data 99 fails the range check and yields "99", and 3 yields "03".
    const int n = combo->currentData().toInt(&ok);
    if (!ok || n < 0 || n >= int(kWashCycleNames.size()))
        return kNoWashCycle;
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

void FillBasicCodeTabs(QTabBar *tabs, const QString &allTab, const QString &basicType)
{
    // Tab data keep BasicCd with its letter, unlike the combos' numeric item data. On a failed
    // query only allTab remains.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    tabs->addTab(allTab);
    if (DbOpenRecordset(QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = ? "
                                       "ORDER BY IsUse DESC, CASE WHEN OrderKey IS NULL THEN 1 ELSE 0 END, "
                                       "OrderKey, BasicCd"),
                        {basicType})) {
        for (Recordset &r = DbRecordset; !r.Eof(); r.MoveNext()) {
            const int tab = tabs->addTab(QStringLiteral("   ") + r.Text(QStringLiteral("Value1")) + QStringLiteral("   "));
            tabs->setTabData(tab, r.Text(QStringLiteral("BasicCd")).trimmed());
        }
    }
    tabs->setCurrentIndex(0);
}

void DropDownCombo::showPopup()
{
    // The callback runs before the popup opens, so the owner can refill the items the list will
    // show.
    if (onDropDown)
        onDropDown();
    QComboBox::showPopup();
}

