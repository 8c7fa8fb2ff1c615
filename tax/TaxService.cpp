/*
 * Talks to the electronic tax-invoice service over HTTP. TaxServiceClient turns issue, delete and
 * state requests into form-encoded POSTs to the configured endpoint plus the operation name. It
 * returns the answer text, or on failure records a DbError in m_failure and returns nothing. Every
 * request carries the account's domain, link key and user id and the partner code ahead of its own
 * fields. Free functions read the endpoint and account from settings, vet endpoint URLs, turn
 * result and state codes into messages, and cut the document number out of a successful answer.
 */
#include "TaxService.h"

#include "CurlLibrary.h"
#include "InstallSettings.h"
#include "MsgBox.h"
#include "Setup.h"

#include <QUrl>

#include <arpa/inet.h>

namespace {

// One result code and its message. "0000" carries an empty text, which ShowTaxServiceError takes
// as nothing to report.
struct ResultRow {
    const char *code;
    const char *text;
};

// Compared in order, exactly; the first equal row gives the text.
constexpr ResultRow kResultTexts[] = {
    {"0000", ""},
    {"1000", "기본 항목이 없습니다."},
    {"1001", "하이웍스 개설 도메인 또는 그룹 ID 항목이 없습니다."},
    {"1002", "연동 KEY 항목이 없습니다."},
    {"1003", "사용자 ID 항목이 없습니다."},
    {"1004", "과세/영세 항목이 없습니다."},
    {"1005", "세금계산서/계산서 항목이 없습니다."},
    {"1006", "매출/매입 항목이 없습니다."},
    {"1007", "영수/청구 항목이 없습니다."},
    {"1008", "작성일자 항목이 없습니다."},
    {"1009", "파트너 ID 항목이 없습니다."},
    {"1010", "존재하지 않는 파트너 ID 또는 정지된 파트너 ID 입니다."},
    {"1011", "계산서는 과세방식으로 입력이 불가능합니다."},
    {"1012", "Document_id 배열 항목이 없습니다"},
    {"1050", "작성일자 항목의 형식이 잘못되었습니다. (xxx-xxx 형식입니다)"},
    {"1051", "책 번호 항목의 형식이 잘못되었습니다. (xxx-xxx 형식입니다)"},
    {"1052", "일련번호 항목의 형식이 잘못되었습니다.(xxx-xxx 형식입니다)"},
    {"1053", "이메일 형식이 잘못되었습니다.(예:help@hiworks.co.kr)"},
    {"1054", "담당자명 항목이 없습니다."},
    {"1100", "공급자/ 공급 받는 자 정보가 없습니다."},
    {"1110", "공급자 등록번호 항목이 없습니다."},
    {"1111", "공급자 상호(법인 명) 항목이 없습니다."},
    {"1112", "공급자 성명(대표자) 항목이 없습니다."},
    {"1113", "공급자 주소 항목이 없습니다."},
    {"1114", "공급자 업태 항목이 없습니다."},
    {"1115", "공급자 종목 항목이 없습니다."},
    {"1120", "공급 받는 자 등록번호 항목이 없습니다."},
    {"1121", "공급 받는 자 상호(법인 명) 항목이 없습니다."},
    {"1122", "공급 받는 자 성명(대표자) 항목이 없습니다."},
    {"1123", "공급 받는 자 주소 항목이 없습니다."},
    {"1124", "공급 받는 자 업태 항목이 없습니다."},
    {"1125", "공급 받는 자 종목 항목이 없습니다"},
    {"1200", "세금계산서/계산서 세부항목이 없습니다."},
    {"1201", "월 항목이 없습니다."},
    {"1202", "일 항목이 없습니다."},
    {"1203", "품목 항목이 없습니다."},
    {"1204", "수량 항목이 없습니다."},
    {"1205", "단가 항목이 없습니다."},
    {"1206", "가격 항목이 없습니다."},
    {"1207", "수량 * 단가 계산이 일치하지 않습니다."},
    {"2001", "기본정보 입력이 실패하였습니다."},
    {"2002", "상세정보 입력이 실패하였습니다."},
    {"2003", "서명정보 입력이 실패하였습니다."},
    {"4000", "존재하지 않는 Domain입니다."},
    {"4001", "존재하지 않는 Domain입니다."},
    {"4002", "존재하지 않는 Domain입니다."},
    {"4003", "존재하지 않는 license_id입니다."},
    {"4004", "존재하지 않는 license_id입니다."},
    {"4005", "존재하지 않는 license_id입니다."},
    {"4006", "문서번호를 생성하는데 실패하였습니다."},
    {"4007", "인증이 실패하였습니다."},
    {"4500", "요청하신 문서가 존재하지 않습니다."},
};

// Text for any code that matches no row of kResultTexts.
const char *const kOtherResult = "규정이외 오류가 발생 하였습니다.";

// Bounds on the answer and on the document sent.
// 127.0.0.0/8, ::1 or an IPv4 loopback mapped into IPv6 (QUrl gives hosts
// in their normal form).
bool isLoopbackAddress(const QString &host)
{
    // A host name such as "localhost" fails both parses and gives false; IsAllowedTaxServiceUrl
    // checks that name separately.
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) != 1)
        return false;
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

// Answers longer than 64 KiB make collect abort the transfer.
constexpr qsizetype kMaxAnswerBytes = 64 * 1024;
constexpr int kDocumentNumberLength = 32;

const QString kSection = QStringLiteral("TaxService");

// libcurl write callback. Returning 0 instead of n makes libcurl stop with a write error, which
// post reports as a transport failure, so the answer never grows past kMaxAnswerBytes.
size_t collect(char *data, size_t size, size_t count, void *user)
{
    auto *out = static_cast<QByteArray *>(user);
    const size_t n = size * count;
    if (out->size() + qsizetype(n) > kMaxAnswerBytes)
        return 0;
    out->append(data, qsizetype(n));
    return n;
}

QByteArray formField(const QString &name, const QByteArray &utf8)
{
    // Name and value are both percent-encoded from UTF-8, so '&', '=' or spaces in a value cannot
    // split the form fields.
    return QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(QString::fromUtf8(utf8));
}

} // namespace

QString TaxServiceResultText(const QString &code)
{
    // Codes are compared untrimmed, so " 1000" matches no row and falls through to kOtherResult.
    for (const ResultRow &row : kResultTexts)
        if (code == QLatin1String(row.code))
            return QString::fromUtf8(row.text);
    return QString::fromUtf8(kOtherResult);
}

QString TaxStateName(const QString &state)
{
    static const char *const kNames[] = {"전송대기", "전송중", "전송완료", "전송실패"};
    const QString code = state.trimmed();
    // Only a single digit from 0 to 3 is named. For example, " 2 " trims to "2" and gives the
    // third name; anything else comes back trimmed but unnamed.
    if (code.size() == 1 && code[0] >= u'0' && code[0] <= u'3')
        return QString::fromUtf8(kNames[code[0].unicode() - u'0']);
    return code;
}

void ShowTaxServiceError(const QString &code)
{
    const QString text = TaxServiceResultText(code);
    // Blank text means the success code, so no box is shown.
    if (text.trimmed().isEmpty())
        return;
    MsgBox(QStringLiteral("전송실패 : 오류번호(") + code + QStringLiteral("),  오류메시지 : ") + text, MsgIcon::Critical,
           MsgButtons::OK, QStringLiteral("전자세금계산서 - 오류!!!"));
}

TaxServiceAccount TaxServiceAccountFromSetup()
{
    return {GetTaxDomain(), GetTaxUserId(), GetTaxLinkKey()};
}

QString TaxServiceEndpoint()
{
    // Empty when the setting is absent, which post reports as NotConfigured.
    return InstallSetting(kSection, QStringLiteral("Endpoint")).trimmed();
}

QString TaxServicePartnerCode()
{
    return InstallSetting(kSection, QStringLiteral("PartnerCode"), QStringLiteral("K7316")).trimmed();
}

bool IsAllowedTaxServiceUrl(const QString &url)
{
    const QUrl u(url);
    // Rejects URLs that fail to parse, have no host, or carry any user info.
    if (!u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = u.host().toLower();
    return host == QLatin1String("localhost") || isLoopbackAddress(host);
}

QString TaxDocumentNumber(const QString &answer)
{
    // Any answer that does not begin with kTaxServiceOk yields "".
    if (!answer.startsWith(kTaxServiceOk))
        return {};
    // Skips the first five characters and takes up to 32; a shorter answer gives a shorter number.
    return answer.mid(5, kDocumentNumberLength);
}

TaxServiceClient::TaxServiceClient(QString endpoint, QString partnerCode)
    : m_endpoint(std::move(endpoint))
    , m_partnerCode(std::move(partnerCode))
{
}

void TaxServiceClient::SetTimeouts(int connectSeconds, int callSeconds)
{
    // Seconds, passed straight to CURLOPT_CONNECTTIMEOUT and CURLOPT_TIMEOUT on each post.
    m_connectTimeout = connectSeconds;
    m_callTimeout = callSeconds;
}

std::optional<QString> TaxServiceClient::IssueBill(const TaxServiceAccount &account, const QByteArray &document)
{
    return post("issue", account, {{QStringLiteral("document"), document}});
}

std::optional<QString> TaxServiceClient::CallBeforeDelete(const TaxServiceAccount &account, const QString &documentId)
{
    return post("delete", account, {{QStringLiteral("document_id"), documentId.toUtf8()}});
}

std::optional<QString> TaxServiceClient::QueryState(const TaxServiceAccount &account, const QString &documentId)
{
    return post("state", account,
                {{QStringLiteral("document_id"), documentId.toUtf8()}, {QStringLiteral("count"), QByteArray("1")}});
}

std::optional<QString> TaxServiceClient::post(const char *operation, const TaxServiceAccount &account,
                                              const QList<std::pair<QString, QByteArray>> &fields)
{
    // Cleared on every call, so m_failure describes only the latest request.
    m_failure = DbError{};
    const QString source = QStringLiteral("TaxService/") + QString::fromLatin1(operation);
    if (m_endpoint.isEmpty()) {
        m_failure = {TaxServiceErr::NotConfigured,
                     QStringLiteral("전자세금계산서 서비스의 주소가 설정되지 않았습니다. 설치 설정 [TaxService] Endpoint를 "
                                    "확인하여 주십시오."),
                     source};
        return std::nullopt;
    }
    QString url = m_endpoint;
    if (!url.endsWith(u'/'))
        url += u'/';
    url += QString::fromLatin1(operation);
    // Checked on the full URL after appending, with the same rule callers get from
    // IsAllowedTaxServiceUrl.
    if (!IsAllowedTaxServiceUrl(url)) {
        m_failure = {TaxServiceErr::BadEndpoint,
                     QStringLiteral("전자세금계산서 서비스의 주소를 사용할 수 없습니다. (https 주소만 허용됩니다.)"), source};
        return std::nullopt;
    }

    // Account fields go first, then the operation's own fields in the order given.
    QByteArray body = formField(QStringLiteral("domain"), account.domain.toUtf8()) + '&'
                      + formField(QStringLiteral("license_id"), account.linkKey.toUtf8()) + '&'
                      + formField(QStringLiteral("user_id"), account.userId.toUtf8()) + '&'
                      + formField(QStringLiteral("partner_id"), m_partnerCode.toUtf8());
    for (const auto &[name, value] : fields)
        body += '&' + formField(name, value);

    const CurlApi *api = Curl();
    CURL *curl = api ? api->easy_init() : nullptr;
    if (!curl) {
        m_failure = {TaxServiceErr::Transport, QStringLiteral("전자세금계산서 서비스에 연결할 수 없습니다."), source};
        return std::nullopt;
    }
    QByteArray answer;
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    curl_slist *headers = api->slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    // An empty "Expect:" stops libcurl from sending Expect: 100-continue and waiting for the
    // server before it sends the body.
    headers = api->slist_append(headers, "Expect:");
    CurlSetopt(curl, CURLOPT_URL, address.constData());
    CurlSetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a 3xx answer fails the status check below instead of reaching
    // another host.
    CurlSetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts.
    CurlSetopt(curl, CURLOPT_NOSIGNAL, 1L);
    CurlSetopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    CurlSetopt(curl, CURLOPT_HTTPHEADER, headers);
    // POSTFIELDS does not copy the data, so body must stay alive and unchanged until easy_perform
    // returns. It is wiped only afterwards.
    CurlSetopt(curl, CURLOPT_POSTFIELDS, body.constData());
    CurlSetopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
    CurlSetopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    CurlSetopt(curl, CURLOPT_TIMEOUT, long(m_callTimeout));
    CurlSetopt(curl, CURLOPT_ERRORBUFFER, error);
    CurlSetopt(curl, CURLOPT_WRITEFUNCTION, collect);
    CurlSetopt(curl, CURLOPT_WRITEDATA, &answer);
    const CURLcode rc = api->easy_perform(curl);
    long status = 0;
    // Status stays 0 when no response arrived.
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    long osError = 0;
    api->easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
    // The handle is cleaned up before the header list is freed, because the handle refers to that
    // list until then.
    api->easy_cleanup(curl);
    api->slist_free_all(headers);
    // The body holds the link key: it is dropped here and named nowhere.
    body.fill('\0');

    // Only the endpoint's host appears in the user-facing messages.
    const QString host = QUrl(m_endpoint).host();
    if (rc != CURLE_OK) {
        // The library's English text is kept for the log, never shown.
        const QString detail = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(api->easy_strerror(rc));
        m_failure = {TaxServiceErr::Transport,
                     QStringLiteral("전자세금계산서 서비스(%1) : %2")
                         .arg(host, CurlFailureCause(int(rc), int(osError), QStringLiteral("전자세금계산서 서비스"))),
                     source, detail};
        return std::nullopt;
    }
    // Only 200 counts as success; every other status, redirects included, is a BadAnswer.
    if (status != 200) {
        m_failure = {TaxServiceErr::BadAnswer,
                     QStringLiteral("전자세금계산서 서비스(%1)가 요청을 처리하지 못했습니다. (응답 코드 %2)").arg(host).arg(status),
                     source};
        return std::nullopt;
    }
    // The raw answer text is returned; callers read the result code and document number from it.
    return QString::fromUtf8(answer);
}
