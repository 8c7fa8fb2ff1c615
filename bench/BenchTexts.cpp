/*
 * Builds SQL expression texts that turn a row number into varied Korean catalog texts inside bulk
 * INSERT … SELECT statements. Each text starts from hash(i, k), the row number times one of seven
 * large odd constants modulo 999,983. The methods then take mixed-radix digits of that number (h %
 * a, (h / a) % b, …) and use them to index fixed word lists through CASE expressions built by
 * pick, weighted and skewed. The list sizes must agree with the moduli written in each method.
 */
#include "BenchTexts.h"

#include "Codes.h"
#include "Db.h"
#include "ListBench.h"

#include <QStringList>

#include <utility>
#include <vector>

const char *const kBenchTextsVersion = "t2";

const QString kBenchCommonName = QStringLiteral("김민준");
const QString kBenchRareName = QStringLiteral("보수연");
const QString kBenchOrdinaryName = QStringLiteral("이서진");

namespace {

// Odd multipliers above 2^31, so that PostgreSQL multiplies in bigint.
const char *const kMultipliers[] = {"2654435761", "2246822519", "3266489917", "3674653429",
                                    "2860486313", "3037000493", "4294967291"};

// Wraps the text in single quotes as an SQL string literal and inserts it as it is; none of the
// lists below contains a quote mark.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// items[index], index an expression of 0 … items.size() - 1.
QString pick(const QStringList &items, const QString &index)
{
    // With items a, b, c and index x the text is CASE x WHEN 0 THEN 'a' WHEN 1 THEN 'b' WHEN 2
    // THEN 'c' END. An index outside the range matches no WHEN and gives NULL, so each list's size
    // must match the modulus its caller applies.
    QString sql = QStringLiteral("CASE ") + index;
    for (qsizetype k = 0; k < items.size(); ++k)
        sql += QStringLiteral(" WHEN %1 THEN ").arg(k) + quoted(items.at(k));
    return sql + QStringLiteral(" END");
}

// An item by its weight (weights summing to 100), percent of 0 … 99.
QString weighted(const std::vector<std::pair<QString, int>> &items, const QString &percent)
{
    // The WHENs test running totals and CASE takes the first one that holds. For kSurnames the
    // bounds are 21, 36, 44, 49, 54, …, 100, so percent 40 fails 21 and 36 and yields the third
    // surname. There is no ELSE, so weights summing below 100 would leave the top percents NULL.
    QString sql = QStringLiteral("CASE");
    int upTo = 0;
    for (const auto &[item, weight] : items) {
        upTo += weight;
        sql += QStringLiteral(" WHEN %1 < %2 THEN ").arg(percent).arg(upTo) + quoted(item);
    }
    return sql + QStringLiteral(" END");
}

// items picked by the product of two uniform numbers: the first items often,
// the last ones rarely.
QString skewed(const QStringList &items, const QString &h)
{
    // Splits h into a = h % n and b = (h / n) % n and indexes with a * b / n, evaluated left to
    // right. For n = 40 and h = 1234, a = 34, b = 30 and the index is 1020 / 40 = 25. Every pair
    // whose product is below n gives index 0.
    const QString n = QString::number(items.size());
    return pick(items, QStringLiteral("((%1) % %2) * (((%1) / %2) % %2) / %2").arg(h, n));
}

QStringList words(const char *spaced)
{
    // Splits on single spaces, so the literals that continue on the next line must join with
    // exactly one space.
    return QString::fromUtf8(spaced).split(QLatin1Char(' '));
}

// Five weighted surnames (54 in all), ten at 2 (20) and twenty-six at 1 make the total of 100 that
// weighted needs.
const std::vector<std::pair<QString, int>> kSurnames = [] {
    std::vector<std::pair<QString, int>> s{{QStringLiteral("김"), 21}, {QStringLiteral("이"), 15},
                                           {QStringLiteral("박"), 8},  {QStringLiteral("최"), 5},
                                           {QStringLiteral("정"), 5}};
    for (const QString &name : words("강 조 윤 장 임 한 오 서 신 권"))
        s.emplace_back(name, 2);
    for (const QString &name : words("황 안 송 류 전 홍 고 문 양 손 배 백 허 유 남 심 노 하 곽 성 차 주 우 구 민 진"))
        s.emplace_back(name, 1);
    return s;
}();
// No 민준 among them, nor 준 among the second syllables: kBenchCommonName
// comes from its own share only.
const QStringList kGivenNames = words("서준 도윤 하준 시우 은우 지호 예준 유준 주원 지우 서연 서윤 지유 하윤 서현 "
                                      "하은 민서 지민 수아 윤서 영수 영호 영식 정숙 영희 순자 미경 상철 성호 현우 "
                                      "지훈 동현 준호 민지 수빈 은지 혜진 지영 성민 재현");
const QStringList kFirstSyllables = words("가 건 경 다 도 동 명 미 민 보 상 서 선 성 소 수 승 시 아 연 영 예 용 은");
const QStringList kSecondSyllables = words("경 규 나 린 리 빈 석 선 아 연 영 온 우 원 윤 율 은 인 재 주 지 진 하 희");

// These sizes match the moduli their callers use: 20 prefixes and 10 kinds, 25 districts, 30
// neighbourhoods, 20 roads, 30 car letters, and 24 in each syllable list.
const QStringList kCompanyPrefixes = words("한빛 대한 신성 동양 세종 미래 우리 태양 금강 한길 새롬 푸른 다온 하나 "
                                           "백두 청솔 누리 한결 가온 솔빛");
const QStringList kCompanyKinds = words("물류 물산 운수 상사 렌터카 건설 산업 식품 유통 전자");

// kProvinces, kChannels and kApartments each sum to 100, as weighted requires.
const std::vector<std::pair<QString, int>> kProvinces{
    {QStringLiteral("서울특별시"), 40}, {QStringLiteral("경기도"), 30},     {QStringLiteral("인천광역시"), 10},
    {QStringLiteral("부산광역시"), 8},  {QStringLiteral("대구광역시"), 5}, {QStringLiteral("대전광역시"), 4},
    {QStringLiteral("광주광역시"), 3}};
const QStringList kDistricts = words("강남구 서초구 송파구 강동구 마포구 용산구 성동구 광진구 노원구 분당구 수지구 "
                                     "일산동구 연수구 해운대구 수성구 유성구 남동구 부평구 영통구 덕양구 중구 동구 "
                                     "서구 남구 북구");
const QStringList kNeighbourhoods = words("역삼 대치 잠실 가락 반포 서교 합정 상계 정자 서현 죽전 마두 송도 우 범어 "
                                          "봉명 구월 삼산 매탄 화정 신림 목 중계 방배 도곡 개포 문정 둔촌 공덕 한남");
const QStringList kRoads = words("테헤란로 도산대로 올림픽로 강남대로 봉은사로 판교역로 중앙로 시청로 번영로 "
                                 "해안로 달구벌대로 대학로 경인로 월드컵로 양재대로 동탄대로 충장로 계백로 "
                                 "송파대로 백제고분로");
const QStringList kCarLetters = words("가 나 다 라 마 거 너 더 러 머 버 서 어 저 고 노 도 로 모 보 소 오 조 구 누 두 "
                                      "루 무 부 수");
const QStringList kSides = words("옆 앞 뒤 맞은편");
const QStringList kWeekdays = words("월 화 수 목 금 토 일");
const QStringList kRequests{QStringLiteral("실내 매트 세척 부탁드립니다"), QStringLiteral("유리 발수 코팅 요청"),
                            QStringLiteral("휠 세척 꼼꼼히"),            QStringLiteral("방향제 교체 요청"),
                            QStringLiteral("트렁크 정리 금지"),          QStringLiteral("블랙박스 전원 유지"),
                            QStringLiteral("주차 위치 바뀌면 연락 요망"), QStringLiteral("외부만 세차"),
                            QStringLiteral("유아 카시트 있음"),          QStringLiteral("반려동물 털 청소"),
                            QStringLiteral("광택 작업 희망"),            QStringLiteral("비 오는 날은 건너뜀")};
const QStringList kTitles = words("과장 대리 팀장 실장 소장 주임 부장 사원");
const QStringList kMemos{QStringLiteral("결제일 변경 문의"), QStringLiteral("차량 교체 예정"),
                         QStringLiteral("법인카드 결제"),    QStringLiteral("세금계산서 발행"),
                         QStringLiteral("재계약 안내 완료"), QStringLiteral("야간 출입 등록"),
                         QStringLiteral("관리실 협조 요청"), QStringLiteral("할인 적용 검토")};
const QStringList kModels = words("쏘나타 그랜저 아반떼 K5 K8 G80 싼타페 투싼 쏘렌토 스포티지 카니발 팰리세이드 "
                                  "모닝 레이 스타리아 셀토스 코나 K3 캐스퍼 니로 아이오닉5 EV6 G90 GV80 GV70 "
                                  "티볼리 토레스 QM6 XM3 트레일블레이저 E클래스 5시리즈 A6 모델3 XC60 ES300h "
                                  "쿠퍼 포터2 봉고3 스타렉스");
const QStringList kTrims = words("스마트 모던 프리미엄 인스퍼레이션 익스클루시브 캘리그래피 노블레스 시그니처 "
                                 "프레스티지 트렌디 럭셔리 베이직");
const QStringList kEngines{QStringLiteral("1.6 가솔린"), QStringLiteral("2.0 가솔린"), QStringLiteral("2.5 터보"),
                           QStringLiteral("3.5 가솔린"), QStringLiteral("2.2 디젤"),   QStringLiteral("1.6 하이브리드"),
                           QStringLiteral("LPG"),        QStringLiteral("전기")};
const QStringList kColours = words("흰색 검정 은색 회색 진주색 남색 빨강 파랑 갈색 녹색");
const QStringList kCarNotes{QStringLiteral("루프박스 주의"), QStringLiteral("썬팅 필름 손상 주의"),
                            QStringLiteral("전동 사이드미러"), QStringLiteral("광각 카메라 부착"),
                            QStringLiteral("스포일러 장착"),   QStringLiteral("자동세차 불가"),
                            QStringLiteral("손세차 전용"),     QStringLiteral("하부 세차 포함")};
const std::vector<std::pair<QString, int>> kChannels{
    {QStringLiteral("B7001"), 38}, {QStringLiteral("B7002"), 24}, {QStringLiteral("B7004"), 14},
    {QStringLiteral("B7008"), 10}, {QStringLiteral("B7003"), 6},  {QStringLiteral("B7007"), 4},
    {QStringLiteral("B7005"), 3},  {QStringLiteral("B7006"), 1}};
const std::vector<std::pair<QString, int>> kApartments{
    {QStringLiteral("B88001"), 30}, {QStringLiteral("B88002"), 22}, {QStringLiteral("B88003"), 16},
    {QStringLiteral("B88004"), 12}, {QStringLiteral("B88005"), 9},  {QStringLiteral("B88006"), 6},
    {QStringLiteral("B88007"), 3},  {QStringLiteral("B88008"), 2}};

} // namespace

// The row expression is parenthesised before multiplying, so i + 333333 stays whole. With i = 1
// and k = 0 the value is 2,654,435,761 % 999,983 = 480,879. k indexes kMultipliers and must be 0 …
// 6.
QString BenchTexts::hash(const QString &i, int k) const
{
    return QStringLiteral("((%1) * %2 % 999983)").arg(i, QLatin1String(kMultipliers[k]));
}

// Three separate hashes choose the branch, the surname and the given name. Rows with i % 100000 =
// 7 (7, 100007, …) get the rare name first; otherwise h0 % 1000 below 16 gives the common one. An
// even h2 takes a skewed given name from h2 / 2. An odd h2 joins syllables (h2 / 2) % 24 and (h2 /
// 48) % 24, which are two base-24 digits: h2 = 1001 gives indexes 20 and 20.
QString BenchTexts::personName(const QString &i) const
{
    const QString h0 = hash(i, 0);
    const QString h1 = hash(i, 1);
    const QString h2 = hash(i, 2);
    const QString given = QStringLiteral("CASE WHEN %1 % 2 = 0 THEN ").arg(h2)
                          + skewed(kGivenNames, QStringLiteral("%1 / 2").arg(h2)) + QStringLiteral(" ELSE ")
                          + pick(kFirstSyllables, QStringLiteral("(%1 / 2) % 24").arg(h2)) + QStringLiteral(" || ")
                          + pick(kSecondSyllables, QStringLiteral("(%1 / 48) % 24").arg(h2)) + QStringLiteral(" END");
    return QStringLiteral("CASE WHEN (%1) % 100000 = 7 THEN ").arg(i) + quoted(kBenchRareName)
           + QStringLiteral(" WHEN %1 % 1000 < 16 THEN ").arg(h0) + quoted(kBenchCommonName) + QStringLiteral(" ELSE ")
           + weighted(kSurnames, QStringLiteral("(%1 % 100)").arg(h1)) + QStringLiteral(" || ") + given
           + QStringLiteral(" END");
}

QString BenchTexts::companyName(const QString &i) const
{
    const QString h = hash(i, 3);
    // Prefix, kind and district are successive digits of one hash in bases 20, 10 and 25 (divisors
    // 20 and 200), so they vary independently.
    return QStringLiteral("'(주)' || ") + pick(kCompanyPrefixes, QStringLiteral("%1 % 20").arg(h))
           + QStringLiteral(" || ") + pick(kCompanyKinds, QStringLiteral("(%1 / 20) % 10").arg(h))
           + QStringLiteral(" || ' ' || ") + pick(kDistricts, QStringLiteral("(%1 / 200) % 25").arg(h))
           + QStringLiteral(" || '지점'");
}

QString BenchTexts::mobile(const QString &i) const
{
    return QStringLiteral("'010-' || ") + BenchPadded(pg, QStringLiteral("%1 % 10000").arg(hash(i, 4)), 4)
           + QStringLiteral(" || '-' || ") + BenchPadded(pg, QStringLiteral("%1 % 10000").arg(hash(i, 5)), 4);
}

QString BenchTexts::carNumber(const QString &i) const
{
    // h = 480,879 gives 10 + 480,879 % 90 = 19, letter index 5,343 % 30 = 3, and 1000 + (3,366,153
    // + 178) % 9000 = 1331; the two numbers always fall in 10 … 99 and 1000 … 9999.
    const QString h = hash(i, 6);
    return QStringLiteral("(10 + %1 % 90) || ").arg(h) + pick(kCarLetters, QStringLiteral("(%1 / 90) % 30").arg(h))
           + QStringLiteral(" || ' ' || (1000 + (%1 * 7 + %1 / 2700) % 9000)").arg(h);
}

QString BenchTexts::streetAddress(const QString &i) const
{
    // Province and district use hash(i, 5) and hash(i, 2) exactly as province and district do, so
    // a row's street address lies in the same district those give. The lane (h / 500) % 60 + 1
    // sits above the 25 × 20 = 500 combinations taken by district and road.
    const QString h = hash(i, 2);
    return weighted(kProvinces, QStringLiteral("(%1 % 100)").arg(hash(i, 5))) + QStringLiteral(" || ' ' || ")
           + pick(kDistricts, QStringLiteral("%1 % 25").arg(h)) + QStringLiteral(" || ' ' || ")
           + pick(kRoads, QStringLiteral("(%1 / 25) % 20").arg(h))
           + QStringLiteral(" || ((%1 / 500) % 60 + 1) || '길 ' || (%2 % 180 + 1)").arg(h, hash(i, 6));
}

QString BenchTexts::flat(const QString &i) const
{
    return building(i) + QStringLiteral(" || '동 ' || ") + flatNumber(i) + QStringLiteral(" || '호'");
}

QString BenchTexts::province(const QString &i) const
{
    return weighted(kProvinces, QStringLiteral("(%1 % 100)").arg(hash(i, 5)));
}

QString BenchTexts::district(const QString &i) const
{
    return pick(kDistricts, QStringLiteral("%1 % 25").arg(hash(i, 2)));
}

QString BenchTexts::neighbourhood(const QString &i) const
{
    const QString h = hash(i, 3);
    // Name index h % 30, then a ward 1 … 4 from (h / 30) % 4, giving texts such as 역삼2동.
    return pick(kNeighbourhoods, QStringLiteral("%1 % 30").arg(h)) + QStringLiteral(" || ((%1 / 30) % 4 + 1) || '동'").arg(h);
}

QString BenchTexts::building(const QString &i) const
{
    return QStringLiteral("CAST(101 + %1 % 30 AS VARCHAR(10))").arg(hash(i, 4));
}

QString BenchTexts::flatNumber(const QString &i) const
{
    const QString h = hash(i, 1);
    // Floor (h / 7) % 25 + 1 times 100, plus unit h % 6 + 1: h = 1000 gives floor 142 % 25 + 1 =
    // 18 and unit 4 + 1 = 5, so 1805.
    return QStringLiteral("CAST(((%1 / 7) % 25 + 1) * 100 + %1 % 6 + 1 AS VARCHAR(10))").arg(h);
}

QString BenchTexts::location(const QString &i) const
{
    const QString h = hash(i, 0);
    // Floor (4 values), zone letter (8), pillar (300) and side (4) are successive digits of h;
    // each divisor is the product of the ranges before it: 4, 32 = 4 × 8, 9600 = 32 × 300.
    return QStringLiteral("'지하' || (%1 % 4 + 1) || '층 ' || ").arg(h)
           + pick(words("A B C D E F G H"), QStringLiteral("(%1 / 4) % 8").arg(h))
           + QStringLiteral(" || '구역 ' || ((%1 / 32) % 300 + 1) || '번 기둥 ' || ").arg(h)
           + pick(kSides, QStringLiteral("(%1 / 9600) % 4").arg(h));
}

QString BenchTexts::request(const QString &i) const
{
    const QString h = hash(i, 1);
    // Weekday h % 7, hour (h / 7) % 15 + 6 (6 … 20) and request (h / 105) % 12, where 105 = 7 ×
    // 15.
    return pick(kWeekdays, QStringLiteral("%1 % 7").arg(h))
           + QStringLiteral(" || '요일 ' || ((%1 / 7) % 15 + 6) || '시 이후, ' || ").arg(h)
           + pick(kRequests, QStringLiteral("(%1 / 105) % 12").arg(h));
}

QString BenchTexts::memo(const QString &i) const
{
    const QString h = hash(i, 4);
    // Surname, both syllables and title are digits of hash(i, 4) in bases 100, 24, 24 and 8 (2400
    // = 100 × 24, 57600 = 2400 × 24). The memo text and the number 1000 … 9999 come from hashes 6
    // and 5.
    return QStringLiteral("'담당 ' || ") + weighted(kSurnames, QStringLiteral("(%1 % 100)").arg(h))
           + QStringLiteral(" || ") + pick(kFirstSyllables, QStringLiteral("(%1 / 100) % 24").arg(h))
           + QStringLiteral(" || ") + pick(kSecondSyllables, QStringLiteral("(%1 / 2400) % 24").arg(h))
           + QStringLiteral(" || ' ' || ") + pick(kTitles, QStringLiteral("(%1 / 57600) % 8").arg(h))
           + QStringLiteral(" || ', ' || ") + pick(kMemos, QStringLiteral("%1 % 8").arg(hash(i, 6)))
           + QStringLiteral(" || ' (' || (%1 % 9000 + 1000) || ')'").arg(hash(i, 5));
}

QString BenchTexts::carModel(const QString &i) const
{
    const QString h = hash(i, 0);
    const QString g = hash(i, 3);
    // Year 2010 … 2024, trim (g / 15) % 12 and engine (g / 180) % 8 are digits of a second hash,
    // where 180 = 15 × 12. The suffix i % 1000 keeps neighbouring rows' names apart.
    return skewed(kModels, h) + QStringLiteral(" || ' ' || (2010 + %1 % 15) || ' ' || ").arg(g)
           + pick(kTrims, QStringLiteral("(%1 / 15) % 12").arg(g)) + QStringLiteral(" || ' ' || ")
           + pick(kEngines, QStringLiteral("(%1 / 180) % 8").arg(g))
           + QStringLiteral(" || ' P' || ((%1) % 1000)").arg(i);
}

QString BenchTexts::carRemark(const QString &i) const
{
    return QStringLiteral("'전장 ' || (4000 + %1 % 1300) || 'mm, ' || ").arg(hash(i, 5))
           + pick(kColours, QStringLiteral("%1 % 10").arg(hash(i, 2))) + QStringLiteral(" || ', ' || ")
           + pick(kCarNotes, QStringLiteral("%1 % 8").arg(hash(i, 4)));
}

QString BenchTexts::channel(const QString &i) const
{
    return weighted(kChannels, QStringLiteral("(%1 % 100)").arg(hash(i, 6)));
}

QString BenchTexts::apartment(const QString &i) const
{
    // Takes the hundreds digits of hash(i, 6), while channel takes its last two, so channel and
    // apartment come from different parts of the number.
    return weighted(kApartments, QStringLiteral("((%1 / 100) % 100)").arg(hash(i, 6)));
}

QString BenchTexts::customerColumns()
{
    // The order must match the four values that customerValues joins.
    return QStringLiteral("CUSTNM, HTELNO, ADDRESS1, ADDRESS2");
}

QString BenchTexts::customerValues(const QString &i) const
{
    // Rows with i % 450 = 0 (450, 900, …) get a company name; these are the rows that
    // contractCustomer's fleet contracts point at.
    return QStringLiteral("CASE WHEN (%1) % 450 = 0 THEN ").arg(i) + companyName(i) + QStringLiteral(" ELSE ")
           + personName(i) + QStringLiteral(" END, ") + mobile(i) + QStringLiteral(", ") + streetAddress(i)
           + QStringLiteral(", ") + flat(i);
}

QString BenchTexts::contractCustomer(const QString &i, int customers) const
{
    // Every 40th contract picks a company: hash(i / 40, 2) modulo customers / 450, plus one, times
    // 450. With 900,000 customers there are 2,000 companies, and a hash of 5 gives customer 2,700.
    // customers must be at least 450, else the modulus is 0. Other contracts take customer i.
    return QStringLiteral("'C' || CASE WHEN (%1) % 40 = 0 THEN ").arg(i)
           + BenchPadded(pg,
                         QStringLiteral("(%1 % %2 + 1) * 450")
                             .arg(hash(QStringLiteral("(%1) / 40").arg(i), 2), QString::number(customers / 450)),
                         12)
           + QStringLiteral(" ELSE ") + BenchPadded(pg, i, 12) + QStringLiteral(" END");
}

QString BenchTexts::contractColumns()
{
    // The order must match the twelve values that contractValues joins.
    return QStringLiteral("TARGET_SIDO, TARGET_GUGUN, TARGET_DONG, TARGET_NM, TARGET_NO1, TARGET_NO2, CAR_TYPE_ID, "
                          "CAR_NO, JOIN_TYPE, REMARK1, REMARK2, REMARK3");
}

QString BenchTexts::contractValues(const QString &i) const
{
    // The car type id is hash(i, 6) % 20000 + 10001, in 10001 … 30000, the same form as the i +
    // 10000 ids that LoadBenchCarModels writes.
    return province(i) + QStringLiteral(", ") + district(i) + QStringLiteral(", ") + neighbourhood(i)
           + QStringLiteral(", ") + apartment(i) + QStringLiteral(", ") + building(i) + QStringLiteral(", ")
           + flatNumber(i) + QStringLiteral(", ")
           + QStringLiteral("CAST(%1 % %2 + 10001 AS VARCHAR(5))").arg(hash(i, 6)).arg(kBenchCarModels)
           + QStringLiteral(", ")
           + carNumber(i) + QStringLiteral(", ") + channel(i) + QStringLiteral(", ") + location(i)
           + QStringLiteral(", ") + request(i) + QStringLiteral(", ") + memo(i);
}

void LoadBenchCarModels(DbSession &s)
{
    // Builds one INSERT … SELECT over a BenchSeries of kBenchCarModels numbers named i. Types run
    // 'B9001' … 'B9009' and prices 10,000 … 59,000 in steps of 1,000. RebuildCarCounts runs after
    // the load so the kept counts cover the new rows.
    const bool pg = s.dialect().isPostgres();
    const BenchTexts t(pg);
    const BenchSeries n(pg, kBenchCarModels);
    BenchLoad(s, n.with
                     + QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_MST_TYPE, CAR_TYPE_NM, CAR_WASH_TYPE, "
                                      "CAR_WASH_AMT, ORDER_BY_SEQ, REMARK, CAR_STATUS, REG_DATE) SELECT ")
                     + QStringLiteral("CAST(i + 10000 AS VARCHAR(5)), 'B900' || (i % 9 + 1), ")
                     + t.carModel(QStringLiteral("i"))
                     + QStringLiteral(", '01', 10000 + (i % 50) * 1000, 1, ") + t.carRemark(QStringLiteral("i"))
                     + QStringLiteral(", '1', '2022-01-01 10:00:00'") + n.from);
    RebuildCarCounts(s);
}
