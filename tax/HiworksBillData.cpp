/*
 * Builds the HiworksBillData XML for one invoice into a byte array. BillWriter wraps a
 * QXmlStreamWriter over that array, and its callers open and close elements in matching pairs.
 * writeParty writes the supplier block and then the receiver block. Each item follows as one
 * service_account_array, then the invoice-level elements in a fixed order. Two failures return
 * none: a credit amount outside 32 bits is thrown as AmountError and caught at the end with its
 * element name as the error, and a writer error gives "document".
 */
#include "HiworksBillData.h"

#include <QXmlStreamWriter>

#include <limits>

namespace {

// Each of these characters is written by writeEscaped as a blank text node followed by a CDATA
// section holding only that character.
const QString kSpecial = QStringLiteral("&%@#");

// Thrown from inside the build when an amount does not fit. Its text names the offending element
// and becomes *error.
struct AmountError {
    QString what;
};

// XML 1.0 has no place for most control characters; they carry nothing here.
QString xmlSafe(const QString &text)
{
    // Characters below 0x20 other than tab, LF and CR are dropped, and so are U+FFFE and U+FFFF;
    // every other code unit passes through unchanged. For example, "A", U+0001, "B" becomes "AB".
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

// One blank before a number that is not negative.
QString signedNumber(qint64 n)
{
    // For example, 500 gives " 500", 0 gives " 0" and -500 gives "-500". Amounts written with n()
    // in the builder carry no blank.
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// Thin layer over QXmlStreamWriter. The writer records write failures, and failed() reports them
// after the document is closed.
class BillWriter {
public:
    explicit BillWriter(QByteArray *out)
        : m_xml(out)
    {
        // Keeps newlines and indentation out of the output, so no whitespace appears between
        // elements.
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
    // Ordinary characters collect in run. At each special character the pending run is flushed,
    // then a blank and a one-character CDATA section are written. For example, "A&B" in text mode
    // gives "A", " ", CDATA "&", "B". In CDATA mode the same input gives CDATA "A", " ", CDATA
    // "&", CDATA "B".
    void writeEscaped(const QString &value, bool runsAsCdata)
    {
        QString run;
        bool wroteRun = false;
        // With force, even an empty run is written. This is how an empty value still produces a
        // node.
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
        // Forces a write only when nothing has been written yet. An empty value in CDATA mode
        // therefore yields one empty CDATA section. For "A&", the empty trailing run is skipped.
        flush(!wroteRun);
    }

    QXmlStreamWriter m_xml;
};

// One party: the supplier (prefix s, its address inside CDATA) or the receiver (r).
void writeParty(BillWriter &w, char16_t prefix, const std::array<QString, 6> &fields, bool addressInCdata)
{
    // Fixed element order. Index 1 (name) and index 3 (address) are the ones that go through the
    // special-character escaping.
    static const char *const names[6] = {"number", "name", "master", "address", "condition", "item"};
    w.open("service_info_array");
    for (size_t i = 0; i < 6; ++i) {
        // Builds names such as "s_number" or "r_address" from the prefix character.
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

std::optional<QByteArray> BuildHiworksBillData(const TaxInvoice &inv, QString *error)
{
    QByteArray out;
    try {
        BillWriter w(&out);
        const auto n = [](qint64 v) { return QString::number(v); };
        const bool purchase = inv.isPurchase();
        w.open("HiworksBillData");

        // For a purchase, the counterpart (target) is the supplier and the business is the
        // receiver. Otherwise the roles are reversed, and only the supplier's address is written
        // inside CDATA.
        writeParty(w, u's', purchase ? inv.target : inv.self, true);
        writeParty(w, u'r', purchase ? inv.self : inv.target, false);

        for (const TaxItem &it : inv.items) {
            w.open("service_account_array");
            // Assumes the date is "yyyy-MM-dd": characters 5–6 give the month and 8–9 give the
            // day. A shorter text gives partial or empty values.
            w.text("mm", it.date.mid(5, 2));
            w.text("dd", it.date.mid(8, 2));
            w.text("subject", it.name);
            w.text("form", it.unit);
            w.text("count", n(it.count));
            w.text("oneprice", n(it.unitPrice));
            w.text("price", n(it.supply));
            w.text("tax_row", n(it.vat));
            w.text("etc", QString());
            // The line total carries the sign blank. For example, 30000 + 3000 gives " 33000".
            w.text("sum", signedNumber(it.supply + it.vat));
            w.close();
        }

        // Checked before any invoice-level element is written, and the half-built document is
        // discarded. For example, 3,000,000,000 is above 2,147,483,647, so the result is none with
        // the error "uncollect".
        const qint64 credit = inv.cash[3];
        if (credit > std::numeric_limits<qint32>::max() || credit < std::numeric_limits<qint32>::min())
            throw AmountError{QStringLiteral("uncollect")};

        // A tax type of "0" gives "A", and any other value, blank included, gives "B".
        w.text("kind", inv.taxType == QLatin1String("0") ? QStringLiteral("A") : QStringLiteral("B"));
        w.text("d_type", QStringLiteral("A"));
        w.text("sendtype", purchase ? QStringLiteral("R") : QStringLiteral("S"));
        w.text("book_no", inv.bookNo);
        w.text("serial", inv.indexNo);
        w.text("issue_date", inv.makeDt);
        w.text("supplyprice", signedNumber(inv.putAmt));
        w.text("tax", signedNumber(inv.putVatAmt));
        w.text("remark", inv.remark);
        // A put type of "0" gives "C", and anything else gives "R".
        w.text("p_type", inv.putType == QLatin1String("0") ? QStringLiteral("C") : QStringLiteral("R"));
        w.text("total", signedNumber(inv.putTAmt));
        w.text("money", n(inv.cash[0]));
        w.text("moneycheck", n(inv.cash[1]));
        w.text("bill", n(inv.cash[2]));
        w.text("uncollect", signedNumber(credit));
        w.text("c_email", inv.email);
        w.escaped("c_name", inv.staffNm);
        w.text("c_cell", inv.telNo);
        w.text("memo", QString());
        w.close();
        // Checked only after the root element is closed, so one test covers every write above.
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
