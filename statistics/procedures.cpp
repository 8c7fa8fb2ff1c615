#include "StatisticsProcedures.h"

#include "CurrentUser.h"
#include "Db.h"
#include "ProcSupport.h"
#include "StatisticsLogic.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace {

const QString kUnassignedCode = QStringLiteral("N000");
const QString kUnassignedName = QStringLiteral("미지정");
// Contracts that count as sales: not a consultation ("0") nor cancelled ("3").
const QString kSoldContract = QStringLiteral("W.CON_STATUS NOT IN ('0', '3')");

QVariant countValue(const QVariant &v)
{
    return v.isNull() ? QVariant(qint64(0)) : QVariant(v.toLongLong());
}

// Length of the period key within "yyyy-MM-dd": '0' days, '1' months, '2' years.
int keyLength(const QString &kind)
{
    return kind == QLatin1String("1") ? 7 : kind == QLatin1String("2") ? 4 : 10;
}

QString dateArg(const ProcArgs &args, int index)
{
    const std::optional<QDate> d = ArgDate(args, index);
    if (!d)
        RaiseError(QStringLiteral("기간이 올바르지 않습니다."));
    return IsoDate(*d);
}

// The channel conditions on contract alias W: the sales group, branch office
// and branch sent.
void channelFilter(SqlFilter &f, const QVariantList &channel)
{
    ScopeContracts(f, {QStringLiteral("W.cHeadID"), QStringLiteral("W.cAgentID1"), QStringLiteral("W.cAgentID2")},
                   channel);
}

QString nameOf(DbSession &s, const QString &table, const QString &idColumn, const QVariant &id)
{
    if (id.isNull())
        return QString();
    return s.scalar(QStringLiteral("SELECT AgentNm FROM ") + table + QStringLiteral(" WHERE ") + idColumn
                        + QStringLiteral(" = ?"),
                    {id})
        .toString();
}

// Contract sales and payments grouped by `groupExpr` (an expression over
// contract W, payment P) in [first, last]; the key of each row is the group.
Recordset salesTotals(DbSession &s, ProcArgs &args, const QString &keyField, const QString &contractKey,
                      const QString &paymentKey, bool paymentsNeedContract)
{
    namespace Arg = SalesTotalArg;
    const QString first = dateArg(args, Arg::First);
    const QString last = dateArg(args, Arg::Last);
    SqlFilter channel;
    channelFilter(channel, {args.at(Arg::Head), args.at(Arg::Agent1), args.at(Arg::Agent2)});

    struct Totals {
        QVariantList values = QVariantList(18, qint64(0));
    };
    std::map<QString, Totals> byKey;

    SqlFilter contracts = channel;
    contracts.add(QStringLiteral("W.CON_DATE BETWEEN ? AND ?"), {first, last});
    contracts.add(kSoldContract);
    const Recordset c = s.query(QStringLiteral("SELECT ") + contractKey
                                    + QStringLiteral(" AS K, COUNT(*), SUM(W.BASE_AMT), SUM(W.DOWN_AMT), "
                                                     "SUM(W.TOTAL_AMT) FROM WContract_MST W")
                                    + contracts.where() + QStringLiteral(" GROUP BY ") + contractKey,
                                contracts.binds);
    for (const QVariantList &row : c.Rows()) {
        Totals &t = byKey[row[0].toString()];
        for (int i = 0; i < 4; ++i)
            t.values[i] = countValue(row[i + 1]);
    }

    SqlFilter payments = channel;
    payments.add(QStringLiteral("P.PAID_DATE BETWEEN ? AND ?"), {first, last});
    QString sums = QStringLiteral("COUNT(*), SUM(P.PAID_AMT)");
    for (const char *type : {"01", "02", "03", "04"})
        sums += QStringLiteral(", SUM(CASE WHEN P.PAY_TYPE = '%1' THEN 1 ELSE 0 END), "
                               "SUM(CASE WHEN P.PAY_TYPE = '%1' THEN P.PAID_AMT ELSE 0 END)")
                    .arg(QLatin1String(type));
    for (const char *status : {"1", "0"})
        sums += QStringLiteral(", SUM(CASE WHEN P.PAID_STATUS = '%1' THEN 1 ELSE 0 END), "
                               "SUM(CASE WHEN P.PAID_STATUS = '%1' THEN P.PAID_AMT ELSE 0 END)")
                    .arg(QLatin1String(status));
    const bool join = paymentsNeedContract || !channel.conditions.isEmpty();
    const Recordset p = s.query(QStringLiteral("SELECT ") + paymentKey + QStringLiteral(" AS K, ") + sums
                                    + QStringLiteral(" FROM Payment P")
                                    + (join ? QStringLiteral(" JOIN WContract_MST W ON W.CONTRACTID = P.CONTRACTID")
                                            : QString())
                                    + payments.where() + QStringLiteral(" GROUP BY ") + paymentKey,
                                payments.binds);
    for (const QVariantList &row : p.Rows()) {
        Totals &t = byKey[row[0].toString()];
        for (int i = 0; i < 14; ++i)
            t.values[4 + i] = countValue(row[i + 1]);
    }

    const ListScope own = CurrentListScope();
    const QString headNm =
        nameOf(s, QStringLiteral("AgentHead"), QStringLiteral("HeadID"), ScopedArgument(own.head, args.at(Arg::Head)));
    const QString pre1Nm =
        nameOf(s, QStringLiteral("Agent"), QStringLiteral("AgentID"), ScopedArgument(own.agent1, args.at(Arg::Agent1)));
    const QString pre2Nm =
        nameOf(s, QStringLiteral("Agent"), QStringLiteral("AgentID"), ScopedArgument(own.agent2, args.at(Arg::Agent2)));
    std::vector<QVariantList> rows;
    for (const auto &[key, t] : byKey) {
        QVariantList row{key, headNm, pre1Nm, pre2Nm};
        row += t.values;
        rows.push_back(row);
    }
    QStringList fields{keyField,
                       QStringLiteral("cHeadNm"),
                       QStringLiteral("PreAgentNm1"),
                       QStringLiteral("PreAgentNm2"),
                       QStringLiteral("CONCNT"),
                       QStringLiteral("T_BASE_AMT"),
                       QStringLiteral("T_DOWN_AMT"),
                       QStringLiteral("T_TOTAL_AMT"),
                       QStringLiteral("T_P_CNT"),
                       QStringLiteral("T_P_AMT")};
    for (const char *type : {"01", "02", "03", "04"})
        fields << QStringLiteral("T_PAY_TYPE_%1_CNT").arg(QLatin1String(type))
               << QStringLiteral("T_PAY_TYPE_%1_AMT").arg(QLatin1String(type));
    fields << QStringLiteral("T_PAID_CNT") << QStringLiteral("T_PAID_AMT") << QStringLiteral("T_DELAY_CNT")
           << QStringLiteral("T_DELAY_AMT");
    return Recordset(fields, std::move(rows));
}

// (kind, first, last, head, branch office, branch): one row per period unit.
Recordset totalByDate(DbSession &s, ProcArgs &args)
{
    const QString n = QString::number(keyLength(args.text(SalesTotalArg::Kind).trimmed()));
    return salesTotals(s, args, QStringLiteral("T_CON_DATE"), QStringLiteral("SUBSTR(W.CON_DATE, 1, %1)").arg(n),
                       QStringLiteral("SUBSTR(P.PAID_DATE, 1, %1)").arg(n), false);
}

// The contract column a grouping kind reads: 0 sales group, 1 apartment,
// 2 province, 3 join route.
QString groupColumn(const QString &kind)
{
    if (kind == QLatin1String("1"))
        return QStringLiteral("W.TARGET_NM");
    if (kind == QLatin1String("2"))
        return QStringLiteral("W.TARGET_SIDO");
    if (kind == QLatin1String("3"))
        return QStringLiteral("W.JOIN_TYPE");
    return QStringLiteral("W.cHeadID");
}

// (kind, first, last, head, branch office, branch): one row per group; sales
// without a group under "N000".
Recordset totalByCode(DbSession &s, ProcArgs &args)
{
    const QString column = groupColumn(args.text(SalesTotalArg::Kind).trimmed());
    const QString key = QStringLiteral("COALESCE(NULLIF(%1, ''), '%2')").arg(column, kUnassignedCode);
    return salesTotals(s, args, QStringLiteral("T_CODE_ID"), key, key, true);
}

// The group values' names of a wash grouping by the code the contract holds,
// each distinct name numbered: a tab may have a hundred thousand values, so
// the totals are keyed by numbers, not texts. The codes and names are kept
// as UTF-8 in one buffer; the lists grow in place (a QList of plain entries
// is reallocated, not copied).
class GroupNames {
public:
    GroupNames(DbSession &s, int grouping)
        : m_grouping(grouping)
    {
        QString sql;
        switch (grouping) {
        case 2: sql = QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '88'"); break;
        case 3:
            // SQLite reads them through the index the window has just read
            // for its columns, whose pages the connection holds; the server
            // scans the table.
            sql = QStringLiteral("SELECT CAR_TYPE_ID, CAR_TYPE_NM FROM CAR_MST");
            if (!s.dialect().isPostgres())
                sql += QStringLiteral(" ORDER BY ORDER_BY_SEQ");
            break;
        case 4: sql = QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '07'"); break;
        case 6: sql = QStringLiteral("SELECT HeadID, AgentNm FROM AgentHead"); break;
        default: return;
        }
        s.forEachText(sql, {}, [this](DbTextRow row) {
            m_listed.append({m_text.size(), int(row[0].size()), int(row[1].size()), 0});
            m_text.append(row[0].data(), qsizetype(row[0].size()));
            m_text.append(row[1].data(), qsizetype(row[1].size()));
            return true;
        });
        // Numbered once all are read (the buffer stays as it is from now on),
        // in tables sized for them; a code listed twice keeps its last name.
        m_texts.reserve(size_t(m_listed.size()) + 1);
        m_ids.reserve(m_listed.size() + 1);
        m_codes.reserve(m_listed.size());
        for (qsizetype i = 0; i < m_listed.size(); ++i) {
            m_listed[i].name = intern(nameOf(m_listed.at(i)));
            m_codes.insert(int(i), true);
        }
    }

    // The number of the name of a code, trimmed as QString::trimmed() does;
    // codes without a name of their kind, and blank names, fall under
    // "미지정".
    int idOf(std::string_view code)
    {
        std::string buffer;
        code = trimmed(code, buffer);
        if (const int listed = m_codes.find(code); listed >= 0)
            return m_listed.at(listed).name;
        const QString text = QString::fromUtf8(code.data(), qsizetype(code.size()));
        auto other = m_unlisted.constFind(text);
        if (other == m_unlisted.constEnd())
            other = m_unlisted.insert(text, intern(m_unlistedNames.emplace_back(nameOfUnlisted(text).toStdString())));
        return *other;
    }
    std::string_view text(int id) const { return m_texts[size_t(id)]; }
    // Made on first use: of a hundred thousand listed names, a month's
    // washes may name a few.
    const QString &name(int id)
    {
        m_names.resize(m_texts.size());
        QString &name = m_names[size_t(id)];
        if (name.isNull())
            name = QString::fromUtf8(m_texts[size_t(id)].data(), qsizetype(m_texts[size_t(id)].size()));
        return name;
    }

private:
    struct Listed {
        qsizetype at; // of the code in m_text, its name right after it
        int codeSize;
        int nameSize;
        int name; // its number
    };
    std::string_view codeOf(const Listed &l) const { return {m_text.constData() + l.at, size_t(l.codeSize)}; }
    std::string_view nameOf(const Listed &l) const
    {
        return {m_text.constData() + l.at + l.codeSize, size_t(l.nameSize)};
    }

    // text without the blanks around it; blanks other than ASCII ones are
    // left to QString (the result then kept in buffer).
    static std::string_view trimmed(std::string_view text, std::string &buffer)
    {
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!text.empty() && blank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && blank(text.back()))
            text.remove_suffix(1);
        if (!text.empty() && (uchar(text.front()) >= 0x80 || uchar(text.back()) >= 0x80)) {
            buffer = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toStdString();
            return buffer;
        }
        return text;
    }
    QString nameOfUnlisted(const QString &code) const
    {
        if (m_grouping == 1)
            return code == QLatin1String("1") ? QStringLiteral("내부세차") : QStringLiteral("외부세차");
        return m_grouping == 5 ? code : QString();
    }
    // The number of a name by its UTF-8 text, which stays in place while
    // the names are kept.
    int intern(std::string_view listed)
    {
        static const std::string unassigned = kUnassignedName.toStdString();
        std::string buffer;
        const std::string_view name = trimmed(listed, buffer).empty() ? std::string_view(unassigned) : listed;
        if (const int id = m_ids.find(name); id >= 0)
            return id;
        m_texts.push_back(name);
        return m_ids.insert(int(m_texts.size()) - 1);
    }

    int m_grouping;
    QByteArray m_text; // the listed codes and names, one after the other
    QList<Listed> m_listed; // as listed
    KeyIndex<std::string_view> m_codes{[this](int i) { return codeOf(m_listed.at(i)); }}; // m_listed by code
    QHash<QString, int> m_unlisted; // codes met that are not listed
    std::deque<std::string> m_unlistedNames; // a deque keeps them in place
    std::vector<std::string_view> m_texts; // the names by number
    KeyIndex<std::string_view> m_ids{[this](int id) { return m_texts[size_t(id)]; }}; // their numbers by name
    std::vector<QString> m_names; // by number, made when first asked for
};

// (from, to, kind, grouping 1..6, head, branch office, branch, manager): one
// row per period and group value with the total, done and pending counts.
// nMonth is the period's key ("yyyy-MM-dd", "yyyy-MM" or "yyyy").
Recordset washTotal(DbSession &s, ProcArgs &args)
{
    namespace Arg = WashTotalArg;
    const QString from = dateArg(args, Arg::From);
    const QString to = dateArg(args, Arg::To);
    const QString n = QString::number(keyLength(args.text(Arg::Kind).trimmed()));
    const int grouping = args.text(Arg::Grouping).trimmed().toInt();
    static const QString codes[] = {QString(),
                                    QStringLiteral("S.WASH_TYPE"),
                                    QStringLiteral("W.TARGET_NM"),
                                    QStringLiteral("W.CAR_TYPE_ID"),
                                    QStringLiteral("W.JOIN_TYPE"),
                                    QStringLiteral("W.TARGET_SIDO"),
                                    QStringLiteral("W.cHeadID")};
    if (grouping < 1 || grouping > 6)
        RaiseError(QStringLiteral("구분이 올바르지 않습니다."));
    SqlFilter f;
    f.add(QStringLiteral("S.WASH_DATE BETWEEN ? AND ?"), {from, to});
    channelFilter(f, {args.at(Arg::Head), args.at(Arg::Agent1), args.at(Arg::Agent2)});
    f.equal(QStringLiteral("W.cAdminID"), ArgText(args.at(Arg::Manager)));
    const bool join = grouping != 1 || f.conditions.size() > 1;
    const QString period = QStringLiteral("SUBSTR(S.WASH_DATE, 1, %1)").arg(n);
    const QString code = codes[grouping];

    GroupNames names(s, grouping);
    // Codes of one name are summed under it. Rows come by name, in the order
    // the names were listed, then by period: a tab may have a hundred
    // thousand, and the window places them by key, looking first at the
    // column after the last one.
    struct Totals {
        int period;
        int name;
        qint64 counts[3];
    };
    QList<Totals> totals; // grows in place
    // Periods are few, and where the engine groups by sorting the rows of
    // one come together: the last period is looked at first.
    std::map<std::string, int, std::less<>> periodIds;
    std::vector<std::string_view> periods; // the keys of periodIds, which stay in place
    const std::pair<const std::string, int> *lastPeriod = nullptr;
    s.forEachText(
        QStringLiteral("SELECT ") + period + QStringLiteral(", ") + code
            + QStringLiteral(", COUNT(*), SUM(CASE WHEN S.WASH_STATUS = '1' THEN 1 ELSE 0 END), "
                             "SUM(CASE WHEN S.WASH_STATUS = '1' THEN 0 ELSE 1 END) FROM WContract_SUB S")
            + (join ? QStringLiteral(" JOIN WContract_MST W ON W.CONTRACTID = S.CONTRACTID") : QString()) + f.where()
            + QStringLiteral(" GROUP BY ") + period + QStringLiteral(", ") + code,
        f.binds, [&](DbTextRow row) {
            if (!lastPeriod || lastPeriod->first != row[0]) {
                auto at = periodIds.find(row[0]);
                if (at == periodIds.end()) {
                    at = periodIds.emplace(std::string(row[0]), int(periods.size())).first;
                    periods.push_back(at->first);
                }
                lastPeriod = &*at;
            }
            totals.push_back({lastPeriod->second, names.idOf(row[1]),
                              {CountNumber(row[2]), CountNumber(row[3]), CountNumber(row[4])}});
            return true;
        });

    // Sorted, then the rows of one period and name summed.
    std::sort(totals.begin(), totals.end(), [](const Totals &a, const Totals &b) {
        return a.name != b.name ? a.name < b.name : a.period < b.period;
    });
    // Handed to the caller's sink as texts where it streams them, else kept.
    const DbRowFn &sink = args.rowSink();
    std::vector<QVariantList> out;
    std::vector<QString> periodTexts;
    if (!sink) {
        out.reserve(size_t(totals.size()));
        for (const std::string_view p : periods)
            periodTexts.push_back(QString::fromUtf8(p.data(), qsizetype(p.size())));
    }
    std::array<std::string_view, 5> cells;
    std::array<std::array<char, 24>, 3> digits;
    for (qsizetype i = 0; i < totals.size();) {
        Totals sum = totals[i];
        for (++i; i < totals.size() && totals[i].name == sum.name && totals[i].period == sum.period; ++i)
            for (int c = 0; c < 3; ++c)
                sum.counts[c] += totals[i].counts[c];
        if (!sink) {
            out.push_back({names.name(sum.name), periodTexts[size_t(sum.period)], sum.counts[0], sum.counts[1],
                           sum.counts[2]});
            continue;
        }
        cells[WashValueNm] = names.text(sum.name);
        cells[WashPeriod] = periods[size_t(sum.period)];
        for (size_t c = 0; c < 3; ++c) {
            const char *end = std::to_chars(digits[c].data(), digits[c].data() + digits[c].size(), sum.counts[c]).ptr;
            cells[WashTotal + c] = {digits[c].data(), size_t(end - digits[c].data())};
        }
        if (!sink(cells))
            break;
    }
    return Recordset(WashTotalFields(), std::move(out));
}

// The sign-up period: a month of days (mode "1") or a year of months.
struct SignUpPeriod {
    QString first;
    QString last;
    int keyLength;
};

SignUpPeriod signUpPeriod(const ProcArgs &args)
{
    const QString period = args.text(SignUpArg::Period).trimmed();
    const QDate month = QDate::fromString(period + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (period.size() != 6 || !month.isValid())
        RaiseError(QStringLiteral("기간이 올바르지 않습니다."));
    if (args.text(SignUpArg::Mode).trimmed() == QLatin1String("1"))
        return {IsoDate(month), IsoDate(month.addDays(month.daysInMonth() - 1)), 10};
    return {IsoDate(QDate(month.year(), 1, 1)), IsoDate(QDate(month.year(), 12, 31)), 7};
}

QString rateText(qint64 contracts, qint64 total)
{
    if (total <= 0 || contracts <= 0)
        return QStringLiteral("0");
    return QString::number(double(contracts) * 100.0 / double(total), 'f', 1);
}

// Customers registered in the period with the facts the sign-up tabs group by.
Recordset signUps(DbSession &s, const SignUpPeriod &p)
{
    SqlFilter f;
    f.add(QStringLiteral("C.REG_DATE >= ? AND C.REG_DATE < ?"),
          {p.first, QDate::fromString(p.last, Qt::ISODate).addDays(1).toString(Qt::ISODate)});
    ScopeOwners(f, QStringLiteral("C.HEAD_ID"), OwnerColumn::Group, true);
    // The latest sold contract of each customer gives its join route and manager.
    return s.query(
        QStringLiteral(
            "SELECT SUBSTR(C.REG_DATE, 1, %1), C.CUST_TYPE, C.ADDRESS1, H.AgentNm, "
            "(SELECT J.Value1 FROM WContract_MST W JOIN BasicCode J ON J.BasicCd = W.JOIN_TYPE "
            " WHERE W.CUSTID = C.CUSTID AND %2 ORDER BY W.CON_DATE DESC, W.CONTRACTID DESC LIMIT 1), "
            "(SELECT A.AdminNm FROM WContract_MST W JOIN Admin A ON A.AdminID = W.cAdminID "
            " WHERE W.CUSTID = C.CUSTID AND %2 AND SUBSTR(A.AgentID, 1, 1) = 'H' "
            " ORDER BY W.CON_DATE DESC, W.CONTRACTID DESC LIMIT 1), "
            "(SELECT COUNT(*) FROM WContract_MST W WHERE W.CUSTID = C.CUSTID AND %2) "
            "FROM Customer C LEFT JOIN AgentHead H ON H.HeadID = C.HEAD_ID")
                .arg(QString::number(p.keyLength), kSoldContract)
            + f.where(),
        f.binds);
}

// (period "yyyyMM", mode): sign-ups per day or month. The customer record has
// no sex or birth date, so those bands stay 0; 기업 counts corporate customers.
Recordset customerDaySum(DbSession &s, ProcArgs &args)
{
    const SignUpPeriod p = signUpPeriod(args);
    std::map<QString, std::array<qint64, 3>> byKey; // total, corporate, contracted
    const Recordset customers = signUps(s, p);
    for (const QVariantList &row : customers.Rows()) {
        auto &t = byKey[row[0].toString()];
        ++t[0];
        if (row[1].toString().trimmed() == QLatin1String("3"))
            ++t[1];
        if (row[6].toLongLong() > 0)
            ++t[2];
    }
    std::vector<QVariantList> out;
    for (const auto &[key, t] : byKey)
        out.push_back({key, t[0], 0, 0, 0, 0, 0, 0, 0, 0, 0, t[1], t[2], rateText(t[2], t[0])});
    return Recordset({QStringLiteral("nMonth"), QStringLiteral("TotalCnt"), QStringLiteral("MCnt"),
                      QStringLiteral("WCnt"), QStringLiteral("age10"), QStringLiteral("age20"),
                      QStringLiteral("age30"), QStringLiteral("age40"), QStringLiteral("age50"),
                      QStringLiteral("age60"), QStringLiteral("age70"), QStringLiteral("ageElse"),
                      QStringLiteral("ConCnt"), QStringLiteral("percentage")},
                     std::move(out));
}

// (period, mode, tab 1..5, Null): sign-ups per period and region, customer
// type, join route, sales group or managing staff. A value that is not one of
// the tab's own names counts as "미지정".
Recordset customerDaySum2(DbSession &s, ProcArgs &args)
{
    const SignUpPeriod p = signUpPeriod(args);
    const int tab = args.text(SignUpArg::Tab).trimmed().toInt();
    if (tab < 1 || tab > 5)
        RaiseError(QStringLiteral("구분이 올바르지 않습니다."));
    QStringList known;
    const char *const lookups[] = {
        "",
        "SELECT DISTINCT SIDO FROM SIDO",
        "SELECT Value1 FROM BasicCode WHERE BasicType = '06'",
        "SELECT Value1 FROM BasicCode WHERE BasicType = '20'",
        "SELECT AgentNm FROM AgentHead",
        "SELECT AdminNm FROM Admin WHERE SUBSTR(AgentID, 1, 1) = 'H'",
    };
    const Recordset lookup = s.query(QString::fromLatin1(lookups[tab]));
    for (const QVariantList &row : lookup.Rows())
        known << row[0].toString().trimmed();
    static const QString kinds[] = {QStringLiteral("개인"), QStringLiteral("영세"), QStringLiteral("일반"),
                                    QStringLiteral("법인"), QStringLiteral("기타")};

    std::map<std::pair<QString, QString>, std::array<qint64, 2>> groups; // total, contracted
    const Recordset customers = signUps(s, p);
    for (const QVariantList &row : customers.Rows()) {
        QString name;
        switch (tab) {
        case 1: {
            const QString address = row[2].toString().trimmed();
            for (const QString &province : known)
                if (!province.isEmpty() && address.startsWith(province)) {
                    name = province;
                    break;
                }
            break;
        }
        case 2: {
            const int kind = row[1].toString().trimmed().toInt();
            if (!row[1].toString().trimmed().isEmpty() && kind >= 0 && kind < 5)
                name = kinds[kind];
            break;
        }
        case 3: name = row[4].toString().trimmed(); break;
        case 4: name = row[3].toString().trimmed(); break;
        case 5: name = row[5].toString().trimmed(); break;
        }
        if (name.isEmpty() || !known.contains(name))
            name = kUnassignedName;
        auto &g = groups[{row[0].toString(), name}];
        ++g[0];
        if (row[6].toLongLong() > 0)
            ++g[1];
    }
    std::vector<QVariantList> out;
    for (const auto &[key, g] : groups)
        out.push_back({key.second, key.first, g[0], g[1], rateText(g[1], g[0])});
    return Recordset({QStringLiteral("ValueNm"), QStringLiteral("nMonth"), QStringLiteral("TotalCnt"),
                      QStringLiteral("ConCnt"), QStringLiteral("percentage")},
                     std::move(out));
}

} // namespace

void RegisterStatisticsProcedures()
{
    RegisterProcedure(QStringLiteral("sR_TOTAL_DT_Status"), totalByDate);
    RegisterProcedure(QStringLiteral("sR_TOTAL_CODE_Status"), totalByCode);
    RegisterProcedure(QStringLiteral("sGet_WContract_SUB_TOTAL"), washTotal, ProcRun::Streams);
    RegisterProcedure(QStringLiteral("sGet_CustomerDaySum"), customerDaySum);
    RegisterProcedure(QStringLiteral("sGet_CustomerDaySum2"), customerDaySum2);
}
