#include "HiworksBillData.h"

#include "Db.h"
#include "Format.h"

#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

namespace {

const QString kSpecial = QStringLiteral("&%@#");

struct AmountError {
    QString what;
};

// XML 1.0 has no place for most control characters; they carry nothing here.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(c);
    }
    return out;
}

// The plain amount: "", "0" and "-" give "0", a number its plain digits.
QString plainAmount(const QString &text, const char *what)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    try {
        return FormatAmountText(text, QString());
    } catch (const DbException &) {
        throw AmountError{QString::fromLatin1(what)};
    }
}

qint64 wholeAmount(const QString &plain, const char *what)
{
    bool ok = false;
    const qint64 n = plain.toLongLong(&ok);
    if (ok)
        return n;
    // A fraction is rounded as the service's whole won.
    const double d = plain.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 9e15)
        throw AmountError{QString::fromLatin1(what)};
    return qint64(std::nearbyint(d));
}

// One blank before a number that is not negative.
QString signedNumber(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

class BillWriter {
public:
    explicit BillWriter(QByteArray *out)
        : m_xml(out)
    {
        m_xml.setAutoFormatting(false);
    }

    void open(const char *name) { m_xml.writeStartElement(QString::fromLatin1(name)); }
    void close() { m_xml.writeEndElement(); }

    void text(const char *name, const QString &value)
    {
        open(name);
        m_xml.writeCharacters(xmlSafe(value));
        close();
    }

    // A blank and a CDATA section for each of the four characters.
    void escaped(const char *name, const QString &value)
    {
        open(name);
        writeEscaped(xmlSafe(value), false);
        close();
    }

    // The supplier's address inside CDATA; a special character closes the
    // section and is sent as its own section, so the document stays well formed.
    void escapedInCdata(const char *name, const QString &value)
    {
        open(name);
        writeEscaped(xmlSafe(value), true);
        close();
    }

    bool failed() const { return m_xml.hasError(); }

private:
    void writeEscaped(const QString &value, bool runsAsCdata)
    {
        QString run;
        bool wroteRun = false;
        const auto flush = [&](bool force) {
            if (run.isEmpty() && !force)
                return;
            if (runsAsCdata)
                m_xml.writeCDATA(run);
            else
                m_xml.writeCharacters(run);
            run.clear();
            wroteRun = true;
        };
        for (const QChar c : value) {
            if (kSpecial.contains(c)) {
                flush(false);
                m_xml.writeCharacters(QStringLiteral(" "));
                m_xml.writeCDATA(QString(c));
                wroteRun = true;
            } else {
                run.append(c);
            }
        }
        flush(!wroteRun);
    }

    QXmlStreamWriter m_xml;
};

// One party: the supplier (prefix s, its address inside CDATA) or the receiver (r).
void writeParty(BillWriter &w, char16_t prefix, const std::array<QString, 6> &fields, bool addressInCdata)
{
    static const char *const names[6] = {"number", "name", "master", "address", "condition", "item"};
    w.open("service_info_array");
    for (size_t i = 0; i < 6; ++i) {
        const QByteArray name = QString(QChar(prefix)).toLatin1() + '_' + names[i];
        const QString value = fields[i].trimmed();
        if (i == 3 && addressInCdata)
            w.escapedInCdata(name.constData(), value);
        else if (i == 1 || i == 3)
            w.escaped(name.constData(), value);
        else
            w.text(name.constData(), value);
    }
    w.close();
}

} // namespace

std::optional<QByteArray> BuildHiworksBillData(const ETaxForm &f, QString *error)
{
    QByteArray out;
    try {
        BillWriter w(&out);
        const auto t = [](const QString &s) { return s.trimmed(); };
        w.open("HiworksBillData");

        writeParty(w, u's', f.supplier, true);
        writeParty(w, u'r', f.receiver, false);

        for (const auto &row : f.items) {
            if (row[0].trimmed().isEmpty())
                continue;
            const QString price = plainAmount(row[5], "price");
            const QString vat = plainAmount(row[6], "tax_row");
            w.open("service_account_array");
            w.text("mm", row[0].left(2));
            w.text("dd", row[0].right(2));
            w.text("subject", t(row[1]));
            w.text("form", t(row[2]));
            w.text("count", plainAmount(row[3], "count"));
            w.text("oneprice", plainAmount(row[4], "oneprice"));
            w.text("price", price);
            w.text("tax_row", vat);
            w.text("etc", QString());
            w.text("sum", signedNumber(wholeAmount(price, "price") + wholeAmount(vat, "tax_row")));
            w.close();
        }

        QString serial;
        for (const QString &digit : f.serial)
            serial += digit;
        const qint64 credit = wholeAmount(plainAmount(f.payments[3], "uncollect"), "uncollect");
        if (credit > std::numeric_limits<qint32>::max() || credit < std::numeric_limits<qint32>::min())
            throw AmountError{QStringLiteral("uncollect")};

        w.text("kind", f.taxable ? QStringLiteral("A") : QStringLiteral("B"));
        w.text("d_type", QStringLiteral("A"));
        w.text("sendtype", f.purchase ? QStringLiteral("R") : QStringLiteral("S"));
        w.text("book_no", f.book0 + f.book1);
        w.text("serial", serial);
        w.text("issue_date", f.issueDate.toString(QStringLiteral("yyyy-MM-dd")));
        w.text("supplyprice", signedNumber(wholeAmount(plainAmount(t(f.supplyTag), "supplyprice"), "supplyprice")));
        w.text("tax", signedNumber(wholeAmount(plainAmount(t(f.vatTag), "tax"), "tax")));
        w.text("remark", t(f.remark));
        w.text("p_type", f.claim ? QStringLiteral("C") : QStringLiteral("R"));
        w.text("total", signedNumber(wholeAmount(plainAmount(t(f.totalTag), "total"), "total")));
        w.text("money", plainAmount(f.payments[0], "money"));
        w.text("moneycheck", plainAmount(f.payments[1], "moneycheck"));
        w.text("bill", plainAmount(f.payments[2], "bill"));
        w.text("uncollect", signedNumber(credit));
        w.text("c_email", t(f.email));
        w.escaped("c_name", t(f.contactName));
        w.text("c_cell", t(f.mobile));
        w.text("memo", QString());
        w.close();
        if (w.failed()) {
            if (error)
                *error = QStringLiteral("document");
            return std::nullopt;
        }
    } catch (const AmountError &e) {
        if (error)
            *error = e.what;
        return std::nullopt;
    }
    return out;
}
