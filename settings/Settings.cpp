/*
 * Registers the settings schema and the settings dialog, and seeds a demo business's setup values
 * and other charges through SaveSettings. The schema and the demo seed are registered under the
 * same number, 1300.
 */
#include "Settings.h"

#include "DbSchema.h"
#include "Demo.h"
#include "SetupStore.h"
#include "WindowRegistry.h"
#include "dlgSetup.h"

extern const char *const kSettingsSchema;

void RegisterSettings()
{
    RegisterSchema(1300, QStringLiteral("settings"), kSettingsSchema);
}

void RegisterSettingsWindows()
{
    WindowRegistry::instance().registerWindow(QStringLiteral("dlgSetup"), WindowKind::Modal,
                                              [] { return new dlgSetup; });
    // A function-local static is initialised only once, so the demo seed is registered on the
    // first call even if this function runs again. The comma operator discards the result of the
    // registration call.
    static const bool seeded = (RegisterDemoSeed(1300, SeedDemoSettings), true);
    (void)seeded;
}

void SeedDemoSettings(DbSession &s)
{
    SettingsSave save;
    // add appends one column/value pair to the setup values; text wraps add for UTF-8 literals so
    // that Korean values keep their characters.
    const auto add = [&save](const char *column, const QVariant &value) {
        save.setup.push_back(SetupValue{QString::fromLatin1(column), value});
    };
    const auto text = [&add](const char *column, const char *value) { add(column, QString::fromUtf8(value)); };
    text("OwnRegNo", "123-45-67890");
    text("CompanyNm", "데모 세차");
    text("RepreNm", "김세차");
    text("Zipcode", "06236");
    text("Address1", "서울특별시 강남구 테헤란로 123");
    text("Address2", "세차빌딩 2층");
    text("Uptae", "서비스");
    text("JongMok", "출장세차");
    text("TelNo", "02-555-1234");
    text("FaxNo", "02-555-1235");
    text("Homepage", "www.example.com");
    text("Remark", "office@example.com");
    add("UsePoint", 0);
    text("BankNm1", "국민은행");
    text("Despoiter1", "데모 세차");
    text("AccountNo1", "123456-01-234567");
    text("RFTP_HOST", "127.0.0.1");
    text("RFTP_USER", "demo");
    add("RFTP_PORT", 21);
    text("RFTP_PASSIVE", "1");
    // Writes SMS_Auto1 to SMS_Auto8, each as the text "0".
    for (int i = 1; i <= 8; ++i)
        add(QStringLiteral("SMS_Auto%1").arg(i).toLatin1().constData(), QStringLiteral("0"));
    text("AutoOrderNo", "1");
    add("AutoOrderLen", 14);
    text("T_man", "김세차");
    text("T_Tel", "02-555-1234");
    text("T_Email", "office@example.com");
    text("TAX_RATE", "4.5");
    const char *const charges[kOtherChargeCount] = {"주차료", "출장비", "실내크리닝", "광택", "유리막코팅", ""};
    const qint64 amounts[kOtherChargeCount] = {3000, 5000, 30000, 50000, 150000, 0};
    // Charges pair with amounts by index. A 0 amount becomes a null QVariant, so the sixth entry,
    // with a blank name and 0, is saved with no amount.
    for (int i = 0; i < kOtherChargeCount; ++i)
        save.charges[size_t(i)] = OtherCharge{QString::fromUtf8(charges[i]),
                                              amounts[i] ? QVariant(amounts[i]) : QVariant()};
    SaveSettings(s, save);
}
