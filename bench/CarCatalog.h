#pragma once

// The car-model catalog of the car-model list's and the maintenance
// benchmarks, of any number of models (GenerateBenchCars gives its shape).

#include <QString>

class DbSession;

constexpr int kBenchCars = 1000000;

void GenerateBenchCars(DbSession &s, int models);

// "cars_<models>_<yyyyMM>_<shape version>_<texts version>": its newest
// models are the month's registrations only while the month lasts.
QString CarCatalogName(int models);
