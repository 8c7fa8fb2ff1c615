#pragma once

#include "Db.h" // DbError

#include <QByteArray>
#include <QString>

#include <optional>

// The electronic tax invoice service: its result texts and a client of our own
// that talks to it over HTTPS. Every answer begins with a four-character
// result code; "0000" is success.

inline const QString kTaxServiceOk = QStringLiteral("0000");

// The service's text of a result code, exactly as the code is given; empty
// for "0000", the catch-all text for any code the table lacks.
QString TaxServiceResultText(const QString &code);

// The name of a transmission state as the list shows it: '0' 전송대기,
// '1' 전송중, '2' 전송완료, '3' 전송실패; a code outside these shows as
// itself, so that nothing the service stored is hidden; no state, no name.
QString TaxStateName(const QString &state);

// Shows the critical box of a failed call ("전송실패 : 오류번호(...)"); nothing
// for "0000".
void ShowTaxServiceError(const QString &code);

// The account of the Setup row (T_Domain, T_ID, T_KEY). The link key is a
// secret: it travels only in request bodies and never reaches a log, an error
// text or the screen.
struct TaxServiceAccount {
    QString domain;
    QString userId;
    QString linkKey;
};
TaxServiceAccount TaxServiceAccountFromSetup();

// Installation settings, section [TaxService]: Endpoint (the service's base
// address; empty means not configured) and PartnerCode (the program's partner
// code, "K7316" unless set).
QString TaxServiceEndpoint();
QString TaxServicePartnerCode();

// Failure numbers of the client, shown by the error routine as "☞ : " and the
// description.
namespace TaxServiceErr {
constexpr quint32 NotConfigured = 0x80042F11;
constexpr quint32 BadEndpoint = 0x80042F12;
constexpr quint32 Transport = 0x80042F13;
constexpr quint32 BadAnswer = 0x80042F14;
} // namespace TaxServiceErr

// One client per use, as the windows create the component for each call. A
// call gives the service's answer text, or none when the service could not be
// reached or answered outside the protocol (failure() then says why).
//
// The protocol: POST <endpoint>/<operation> with a form-encoded body (domain,
// license_id, user_id, partner_id and the operation's fields); a 200 answer
// whose UTF-8 body is the result text.
class TaxServiceClient {
public:
    explicit TaxServiceClient(QString endpoint = TaxServiceEndpoint(), QString partnerCode = TaxServicePartnerCode());

    // Issues the invoice document; "0000", one skipped character and the
    // document number on success.
    std::optional<QString> IssueBill(const TaxServiceAccount &account, const QByteArray &document);
    // The call made before an issued invoice is deleted.
    std::optional<QString> CallBeforeDelete(const TaxServiceAccount &account, const QString &documentId);
    // The transmission state: the document number, "||" and the state.
    std::optional<QString> QueryState(const TaxServiceAccount &account, const QString &documentId);

    const DbError &failure() const { return m_failure; }

    // Seconds allowed for connecting and for a whole call.
    void SetTimeouts(int connectSeconds, int callSeconds);

private:
    std::optional<QString> post(const char *operation, const TaxServiceAccount &account,
                                const QList<std::pair<QString, QByteArray>> &fields);

    QString m_endpoint;
    QString m_partnerCode;
    DbError m_failure;
    int m_connectTimeout = 15;
    int m_callTimeout = 60;
};

// https to any host; plain http only to the own machine, so the link key never
// crosses a network in clear.
bool IsAllowedTaxServiceUrl(const QString &url);

// The document number of an issue answer ("0000", one character, then at most
// 32 characters); empty for any other answer.
QString TaxDocumentNumber(const QString &answer);
