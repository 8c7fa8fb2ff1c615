#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <functional>

// The electronic tax invoice service on loopback, on a thread of its own: POST
// /issue, /delete and /state with form-encoded fields, plain-text answers.
// By default it issues numbers "DOC0001", "DOC0002"... and answers "0000".
class FakeTaxService : public QThread {
public:
    struct Request {
        QByteArray path;    // "/issue"
        QByteArray target;  // the request line's target, query included
        QHash<QString, QString> fields;
    };
    using Responder = std::function<QByteArray(const Request &)>;

    FakeTaxService();
    ~FakeTaxService() override;

    QString url() const; // http://127.0.0.1:port
    void setResponder(Responder responder);
    // Answers with this HTTP status line instead of 200.
    void setStatus(const QByteArray &status);
    QList<Request> requests() const;
    int count(const char *path) const;

protected:
    void run() override;

private:
    QByteArray respond(const QByteArray &request);

    mutable QMutex m_mutex;
    Responder m_responder;
    QByteArray m_status = "200 OK";
    QList<Request> m_requests;
    int m_issued = 0;
    std::atomic<quint16> m_port{0};
};
