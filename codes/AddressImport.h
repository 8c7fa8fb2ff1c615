#pragma once

#include <QString>

class DbSession;

// Fields of the public road-name address file (주소DB: one building a line,
// fields separated by "|", UTF-8 or CP949) that the import reads, counted
// from 0. The file's own layout: 0 도로명주소관리번호, 1 법정동코드, 2 시도명,
// 3 시군구명, 4 법정읍면동명, 5 법정리명, …
struct AddressFileLayout {
    int sido = 2;
    int gugun = 3;
    int dong = 4;
};

struct AddressImportResult {
    int lines = 0;   // non-empty lines read
    int added = 0;   // neighbourhoods added to SIDO
    int skipped = 0; // lines without a province or neighbourhood, or too short
    QString error;   // the file could not be read; nothing was added
};

// Adds to table SIDO every province/district/neighbourhood of the file that
// it lacks, in one transaction. Database failures throw DbException.
AddressImportResult ImportAddressFile(DbSession &session, const QString &path, const AddressFileLayout &layout = {});
