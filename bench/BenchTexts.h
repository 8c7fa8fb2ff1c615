#pragma once

// Korean texts for the generated catalogs, as SQL expressions of a row
// number (both engines): names by a real office's frequency, companies,
// telephone and car numbers, addresses, remarks and car-model names that
// differ from row to row, so that no page of a list repeats its neighbour's
// texts.

#include <QString>

// Part of every catalog name whose rows carry these texts: a change of the
// texts below changes it, so that catalogs kept from before are not reused.
extern const char *const kBenchTextsVersion;

// A name held by about 1.6 % of the customers, and one held by ten.
extern const QString kBenchCommonName;
extern const QString kBenchRareName;
// A name held by about one customer in 7,500.
extern const QString kBenchOrdinaryName;

class DbSession;

// The car models that contracts refer to ('10001' …, after the seeded ones).
constexpr int kBenchCarModels = 20000;
// Fills CAR_MST with kBenchCarModels models (and their kept counts).
void LoadBenchCarModels(DbSession &s);

struct BenchTexts {
    explicit BenchTexts(bool postgres)
        : pg(postgres)
    {
    }
    bool pg;

    // Row i's number mixed by multiplier k (0 … 6): 0 … 999,982, a
    // permutation of the rows below 999,983.
    QString hash(const QString &i, int k) const;

    // A person's name: surname by frequency, then a common given name
    // (skewed) or two syllables; kBenchCommonName for 1.6 % of the rows,
    // kBenchRareName for ten rows in a million.
    QString personName(const QString &i) const;
    // A company's name, "(주)한빛물류 강남지점".
    QString companyName(const QString &i) const;
    // "010-1234-5678".
    QString mobile(const QString &i) const;
    // "37가 1234".
    QString carNumber(const QString &i) const;
    // "서울특별시 강남구 테헤란로12길 34" and "101동 1203호".
    QString streetAddress(const QString &i) const;
    QString flat(const QString &i) const;
    // The contract's place: province, district, neighbourhood; building and
    // flat numbers ("101" … "130", "101" … "2506").
    QString province(const QString &i) const;
    QString district(const QString &i) const;
    QString neighbourhood(const QString &i) const;
    QString building(const QString &i) const;
    QString flatNumber(const QString &i) const;
    // A contract's three remarks: where the car stands, the customer's
    // request, the office's memo.
    QString location(const QString &i) const;
    QString request(const QString &i) const;
    QString memo(const QString &i) const;
    // A car model, "쏘나타 2019 프리미엄 2.0 가솔린 P347", and its remark.
    QString carModel(const QString &i) const;
    QString carRemark(const QString &i) const;
    // A sign-up channel (BasicCode group 07), most contracts from few.
    QString channel(const QString &i) const;
    // An apartment (BasicCode group 88), a few large ones holding most.
    QString apartment(const QString &i) const;

    // Customer row i's CUSTNM, HTELNO, ADDRESS1, ADDRESS2: one customer in
    // 450 a company (whose fleet holds many contracts).
    static QString customerColumns();
    QString customerValues(const QString &i) const;
    // The customer of contract i among `customers`: a company's fleet (one
    // customer in 450) for one contract in 40, customer i otherwise.
    QString contractCustomer(const QString &i, int customers) const;
    // Contract row i's place, car (among kBenchCarModels models), channel and
    // remarks.
    static QString contractColumns();
    QString contractValues(const QString &i) const;
};
