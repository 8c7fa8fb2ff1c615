/*
 * Checks the XML document built for the bill service against golden files, including how special
 * characters are encoded, the 32-bit limit on the credit amount, the texts for result codes, the
 * error box and how a document number is read from an answer. The helpers build one sales and one
 * purchase invoice that hold awkward characters. golden reads a file from the VELMORIX_TAX_GOLDEN
 * directory, and elementTexts parses a built document back to decoded element texts, so the
 * assertions compare values as the service would read them.
 */
#include "HiworksBillData.h"
#include "TaxService.h"
#include "TestSupport.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Builds one item row from the given values; the caller supplies supply and vat, and nothing here
// derives them from count and price.
TaxItem item(const char *date, const char *name, const char *unit, qint64 count, qint64 price, qint64 supply,
             qint64 vat)
{
    TaxItem it;
    it.date = u8(date);
    it.name = u8(name);
    it.unit = u8(unit);
    it.count = count;
    it.unitPrice = price;
    it.supply = supply;
    it.vat = vat;
    return it;
}

// A sales invoice as the form holds it, special characters in the parties.
TaxInvoice SalesInvoice()
{
    // The parties hold &, <, >, %, # and @, and the receiver's address holds "]]>", which would
    // close a CDATA section if it were copied in unchanged.
    TaxInvoice inv;
    inv.kind = u8("OUT");
    inv.self = {u8("123-45-67890"), u8("데모 세차 & <광택>"), u8("김세차"), u8("서울 강남구 100% #1 @타워"),
                u8("서비스"), u8("출장세차")};
    // The receiver's registration number has a blank on each side.
    inv.target = {u8(" 214-86-12345 "), u8("O'Neil \"상사\""), u8("박대표"), u8("부산 A&B빌딩 ]]> 3층"), u8("도소매"),
                  u8("용품")};
    inv.items = {item("2014-08-01", "세차 & 광택", "EA", 2, 10000, 20000, 2000),
                 item("2014-08-03", "코팅", "", 1, 1000, 1000, 0)};
    inv.taxType = u8("0");
    inv.bookNo = u8("20140008");
    inv.indexNo = u8("000042");
    inv.makeDt = u8("2014-08-19");
    // The totals agree with the rows: 20000 + 1000 = 21000 supply, 2000 + 0 = 2000 VAT and 21000 +
    // 2000 = 23000 in all.
    inv.putAmt = 21000;
    inv.putVatAmt = 2000;
    inv.putTAmt = 23000;
    inv.remark = u8("비고 <b>");
    inv.putType = u8("1");
    // The whole 23000 goes in the first payment slot; the fourth slot is the one written as
    // uncollect.
    inv.cash = {23000, 0, 0, 0};
    inv.email = u8("tax@example.com");
    inv.staffNm = u8("A&B 담당");
    inv.telNo = u8("010-2345-6789");
    return inv;
}

// A purchase invoice: tax-free, a claim, a plain supplier address.
TaxInvoice PurchaseInvoice()
{
    TaxInvoice inv;
    inv.kind = u8("IN");
    inv.target = {u8("214-86-12345"), u8("한빛#상사"), u8("박한빛"), u8("서울특별시 서초구 반포대로 45"), u8("도소매"),
                  u8("자동차용품")};
    inv.self = {u8("123-45-67890"), u8("데모 세차"), u8("김세차"), u8("서울 강남구 @본사"), u8("서비스"),
                u8("출장세차")};
    inv.items = {item("2014-12-31", "고압세척기", "WX", 1, 550000, 550000, 0)};
    inv.taxType = u8("1");
    inv.bookNo = u8("20140012");
    inv.indexNo = u8("000001");
    inv.makeDt = u8("2014-12-31");
    inv.putAmt = 550000;
    // Tax-free, so the total equals the supply of 550000 and the VAT stays 0.
    inv.putTAmt = 550000;
    inv.putType = u8("0");
    // The whole amount is in the fourth slot, the credit.
    inv.cash = {0, 0, 0, 550000};
    inv.email = u8("buy@example.com");
    inv.staffNm = u8("이담당");
    return inv;
}

QByteArray golden(const char *name)
{
    // The path is the compiled-in golden directory plus the file name.
    QFile f(QStringLiteral(VELMORIX_TAX_GOLDEN "/") + QString::fromLatin1(name));
    // A file that fails to open is reported here, and the empty array returned then fails the
    // comparison.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    // Trimmed so that a trailing newline in the golden file does not count.
    return f.readAll().trimmed();
}

// The decoded text of every element, in document order.
QStringList elementTexts(const QByteArray &xml, const QString &name)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // readElementText resolves entities and CDATA and includes the text of child elements, so
        // each entry is the decoded value, not the raw markup.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name)
            out << r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // A parse error makes the test fail even when the texts read before the error matched.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

TEST(HiworksBillData, SalesAndPurchaseDocumentsMatchGoldenFiles)
{
    const struct {
        const char *file;
        TaxInvoice invoice;
    } cases[] = {{"etax_sales.xml", SalesInvoice()}, {"etax_purchase.xml", PurchaseInvoice()}};
    for (const auto &c : cases) {
        // An empty optional means the builder refused the invoice.
        const std::optional<QByteArray> xml = BuildHiworksBillData(c.invoice);
        ASSERT_TRUE(xml) << c.file;
        EXPECT_EQ(*xml, golden(c.file)) << c.file << "\n" << xml->toStdString();
    }
}

TEST(HiworksBillData, WellFormedWithTheValuesTheServiceReads)
{
    const QByteArray xml = *BuildHiworksBillData(SalesInvoice());
    // The document starts straight at its root element, with no XML declaration.
    EXPECT_FALSE(xml.startsWith("<?xml"));
    // The decoded name gains a blank before the &, so two blanks end up between the words.
    EXPECT_EQ(elementTexts(xml, u8("s_name")), QStringList{u8("데모 세차  & <광택>")});
    // The supplier's address decodes like the receiver's: a blank before each special character.
    EXPECT_EQ(elementTexts(xml, u8("s_address")), QStringList{u8("서울 강남구 100 %  #1  @타워")});
    // The "]]>" comes through intact, so the encoding did not break its CDATA section.
    EXPECT_EQ(elementTexts(xml, u8("r_address")), QStringList{u8("부산 A &B빌딩 ]]> 3층")});
    EXPECT_EQ(elementTexts(xml, u8("r_name")), QStringList{u8("O'Neil \"상사\"")});
    EXPECT_EQ(elementTexts(xml, u8("subject")), (QStringList{u8("세차 & 광택"), u8("코팅")}));
    EXPECT_EQ(elementTexts(xml, u8("c_name")), QStringList{u8("A &B 담당")});
    // Each row's sum is supply plus VAT with a leading blank: 20000 + 2000 gives " 22000" and 1000
    // + 0 gives " 1000".
    EXPECT_EQ(elementTexts(xml, u8("sum")), (QStringList{u8(" 22000"), u8(" 1000")}));
    EXPECT_EQ(elementTexts(xml, u8("uncollect")), QStringList{u8(" 0")});
    EXPECT_EQ(elementTexts(xml, u8("bill")), QStringList{u8("0")});
    EXPECT_EQ(elementTexts(xml, u8("issue_date")), QStringList{u8("2014-08-19")});
    EXPECT_TRUE(xml.contains("<etc></etc>"));
    EXPECT_TRUE(xml.contains("<memo></memo>"));

    TaxInvoice plain = PurchaseInvoice();
    // An address with no special character is written as one CDATA section, unchanged.
    EXPECT_TRUE(BuildHiworksBillData(plain)->contains(
        u8("<s_address><![CDATA[서울특별시 서초구 반포대로 45]]></s_address>").toUtf8()));
    plain.items.clear();
    // With no item rows the element is left out entirely rather than written empty.
    EXPECT_FALSE(BuildHiworksBillData(plain)->contains("service_account_array"));
}

// The service reads the credit amount as 32 bits; the form's own texts that
// hold no number are refused by the form (ETaxIssue tests).
TEST(HiworksBillData, ACreditBeyond32BitsIssuesNothing)
{
    TaxInvoice beyond = SalesInvoice();
    // 2147483648 is 2^31, one more than the largest signed 32-bit value; the builder refuses it
    // and names the field.
    beyond.cash[3] = qint64(2147483648);
    QString error;
    EXPECT_FALSE(BuildHiworksBillData(beyond, &error));
    EXPECT_EQ(error, QStringLiteral("uncollect"));
    TaxInvoice negative = SalesInvoice();
    // -2^31 is the smallest signed 32-bit value and is still written as it is.
    negative.cash[3] = -qint64(2147483648);
    EXPECT_TRUE(BuildHiworksBillData(negative)->contains("<uncollect>-2147483648</uncollect>"));
}

TEST(TaxServiceResults, TextsAndTheErrorBox)
{
    const struct {
        const char *code;
        const char *text;
    } cases[] = {
        {"0000", ""},
        {"1002", "연동 KEY 항목이 없습니다."},
        {"1125", "공급 받는 자 종목 항목이 없습니다"},
        {"4001", "존재하지 않는 Domain입니다."},
        {"4005", "존재하지 않는 license_id입니다."},
        {"4500", "요청하신 문서가 존재하지 않습니다."},
        {"1013", "규정이외 오류가 발생 하였습니다."},
        {"4001 ", "규정이외 오류가 발생 하였습니다."},
        {"", "규정이외 오류가 발생 하였습니다."},
    };
    // The lookup is exact: "0000" gives an empty text, while the unlisted "1013", the code with a
    // trailing blank and the empty code all get the same default text.
    for (const auto &c : cases)
        EXPECT_EQ(TaxServiceResultText(QString::fromUtf8(c.code)), u8(c.text)) << c.code;
    // Only the start of code 1053's text is compared.
    EXPECT_TRUE(TaxServiceResultText(u8("1053")).startsWith(u8("이메일 형식이 잘못되었습니다.(예:")));

    MsgBoxRecorder boxes;
    ShowTaxServiceError(u8("0000"));
    // Success shows no box; every other code, the empty one included, shows one critical box.
    EXPECT_EQ(boxes.count(), 0u);
    ShowTaxServiceError(u8("4001"));
    ShowTaxServiceError(QString());
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, u8("전송실패 : 오류번호(4001),  오류메시지 : 존재하지 않는 Domain입니다."));
    EXPECT_EQ(boxes.calls()[0].title, u8("전자세금계산서 - 오류!!!"));
    EXPECT_EQ(boxes.calls()[0].icon, MsgIcon::Critical);
    // An empty code leaves the parentheses empty and shows the default text.
    EXPECT_EQ(boxes.calls()[1].text, u8("전송실패 : 오류번호(),  오류메시지 : 규정이외 오류가 발생 하였습니다."));
}

TEST(TaxServiceResults, DocumentNumberOfAnAnswer)
{
    // Only code 0000 yields a number; it is whatever follows the four digits and one separator
    // character.
    EXPECT_EQ(TaxDocumentNumber(u8("0000-DOC1")), u8("DOC1"));
    EXPECT_EQ(TaxDocumentNumber(u8("0000")), QString());
    EXPECT_EQ(TaxDocumentNumber(u8("4007-XYZ")), QString());
    // The separator may be a blank; 45 characters minus the first 5 leaves 40 nines, which are cut
    // to 32.
    EXPECT_EQ(TaxDocumentNumber(u8("0000 ") + QString(40, u'9')), QString(32, u'9'));
}

} // namespace
